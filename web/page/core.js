// The core compiled to WebAssembly: draws frames and gives their numbers back.

// Resolves to the core, or rejects when the module cannot be had or compiled.
// boot.js, which runs first, has started compiling and instantiating it. The
// module imports nothing: the page passes every seed, so the core needs no clock
// or any other service from outside.
export async function loadCore() {
  const instance = await globalThis.ombrixInstance;
  instance.exports._initialize();
  const core = new Core(instance.exports);
  // The compiled module too, for a worker to make a core of its own from.
  core.module = await globalThis.ombrixModule;
  return core;
}

// A core of its own from a compiled module (a worker's).
export async function coreOf(module) {
  const instance = await WebAssembly.instantiate(module, {});
  instance.exports._initialize();
  return new Core(instance.exports);
}

// Draws an order, {request, chart (one of CHART), plotLenslet (0: the core's own
// choice)}, and reads the frame out: {request, image, chart, plot, numbers}, the
// images over the core's memory until its next draw; null when the core refuses it.
export function drawOrder(core, { request, chart, plotLenslet }) {
  if (!core.draw(request, chart)) {
    return null;
  }
  return { request, image: core.imageData(), chart: core.chart(),
    plot: core.plot(plotLenslet > 0 ? plotLenslet : undefined), numbers: core.numbers() };
}

// The rules the module was built with (sensor::rulesJson): {ranges: {lenslets:
// {low, high, initial}, ...}, modes: [{name, amplitude, turbulence, wavefront,
// period, exaggeration}, ...], gainStep: the step of the gain's hundredths,
// photonLadder: the photon counts a detector takes, noiseSources: their names,
// palettes: [{name, field, traces: {incoming, residual}, marks: {bars, reference,
// trueCentre, centroid}, key: [{name, mark, colour}, ...]}, ...], every colour as
// CSS, languages: the codes of the languages the core speaks}.
export function rulesOf(exports) {
  // The pointer first: the first call makes the text and may grow the memory.
  const pointer = exports.ombrix_rules();
  return JSON.parse(textAt(exports, pointer, exports.ombrix_rules_length()));
}

function textAt(exports, pointer, length) {
  return new TextDecoder().decode(new Uint8Array(exports.memory.buffer, pointer, length));
}

// A text of the core in each of its languages: {fr: ..., en: ..., es: ...}, from
// `call(language)` (ombrix_texts or ombrix_description).
function inEveryLanguage(exports, languages, call) {
  return Object.fromEntries(languages.map((code, index) => {
    const pointer = call(index);
    return [code, textAt(exports, pointer, exports.ombrix_text_length())];
  }));
}

// The core's texts the page shows, in each language (sensor::textsJson): {fr:
// {modes: {random: {label, explanation}, ...}, palettes: {classic: label, ...},
// keys: {lenslets: label, ...}}, en: ..., es: ...}.
export function textsOf(exports, rules) {
  const texts = inEveryLanguage(exports, rules.languages, exports.ombrix_texts);
  return Object.fromEntries(Object.entries(texts).map(([code, json]) => [code, JSON.parse(json)]));
}

// What a frame does to the strip chart (the module's OMBRIX_CHART_*).
export const CHART = { keep: 0, add: 1, restart: 2 };

// The one-file page carries the module as base64 in a data block; the site serves it.
export const embeddedModule = () => document.getElementById('ombrix-wasm');

class Core {
  constructor(exports) {
    this.wasm = exports;
    this.rules = rulesOf(exports);
    this.texts = textsOf(exports, this.rules);
    this.maxLenslets = this.rules.ranges.lenslets.high;
  }

  // request: {lenslets, noise, mode, amplitude, dOverR0, wind, period,
  // exaggeration, loop, gain (hundredths), delay, source (a name of
  // rules.noiseSources), photons, readNoise, spotWidth, palette (a name of
  // rules.palettes), seed, frame, displacements (an array, or null for seeded
  // picks)}; chart: one of CHART. False if out of range.
  draw(request, chart = CHART.add) {
    const given = request.displacements ?? [];
    if (given.length > this.maxLenslets) {
      return false;
    }
    // Pointers first: a call may grow the memory and detach any earlier view of it.
    const pointer = this.wasm.ombrix_displacement_buffer();
    new Int32Array(this.wasm.memory.buffer, pointer, this.maxLenslets).set(given);
    // An unknown mode, source or palette goes in as -1, which the core refuses.
    const mode = this.rules.modes.findIndex((rule) => rule.name === request.mode);
    const source = this.rules.noiseSources.indexOf(request.source);
    const palette = this.rules.palettes.findIndex((known) => known.name === request.palette);
    return this.wasm.ombrix_draw(request.lenslets, request.noise, mode,
      request.amplitude, request.dOverR0, request.wind, request.seed >>> 0, request.frame,
      given.length, request.exaggeration, request.loop ? 1 : 0, request.gain, request.delay,
      chart, source, request.photons, request.readNoise, request.spotWidth,
      request.period, palette) === 1;
  }

  // The picture over the module's memory, valid until the next draw.
  imageData() {
    return this.pixels(this.wasm.ombrix_pixels(), this.wasm.ombrix_width(),
      this.wasm.ombrix_height());
  }

  // The strip chart the same way, with its axis: {top, ticks: [{value, row}]} and
  // how many frames it spans.
  chart() {
    const wasm = this.wasm;
    const ticks = [];
    for (let i = 0; i < wasm.ombrix_chart_tick_count(); ++i) {
      ticks.push({ value: wasm.ombrix_chart_tick_value(i), row: wasm.ombrix_chart_tick_row(i) });
    }
    const image = this.pixels(wasm.ombrix_chart_pixels(), wasm.ombrix_chart_width(),
      wasm.ombrix_chart_height());
    return { image, top: wasm.ombrix_chart_top(), ticks, length: wasm.ombrix_chart_length() };
  }

  // One lenslet's window read out (0: the middle one, as the module chooses; a
  // lenslet past the last: the last), for this frame and the next ones:
  // {image, lenslet (0 without a detector), reading: {photons, expectedPhotons,
  // trueDisplacement, centroid, error, countsBottom, countsTop} or null}.
  plot(lenslet) {
    const wasm = this.wasm;
    if (lenslet !== undefined) {
      wasm.ombrix_detector_plot(lenslet);
    }
    const image = this.pixels(wasm.ombrix_plot_pixels(), wasm.ombrix_plot_width(),
      wasm.ombrix_plot_height());
    const shown = wasm.ombrix_plot_lenslet();
    const reading = shown === 0 ? null : {
      photons: wasm.ombrix_plot_photons(),
      expectedPhotons: wasm.ombrix_plot_expected_photons(),
      trueDisplacement: wasm.ombrix_plot_true_displacement(),
      centroid: wasm.ombrix_plot_centroid(),
      error: wasm.ombrix_plot_error(),
      countsBottom: wasm.ombrix_plot_counts_bottom(),
      countsTop: wasm.ombrix_plot_counts_top(),
    };
    return { image, lenslet: shown, reading };
  }

  pixels(pointer, width, height) {
    const bytes = new Uint8ClampedArray(this.wasm.memory.buffer, pointer, width * height * 4);
    return new ImageData(bytes, width, height);
  }

  // The figures are null where they do not apply (NaN from the module);
  // descriptions are the frame's sentence in each language, {fr, en, es}.
  numbers() {
    const wasm = this.wasm;
    const displacements = [];
    for (let i = 1; i <= wasm.ombrix_lenslet_count(); ++i) {
      displacements.push(wasm.ombrix_displacement(i));
    }
    const figure = (value) => (Number.isNaN(value) ? null : value);
    return {
      displacements,
      exaggeration: wasm.ombrix_exaggeration(),
      rmsError: figure(wasm.ombrix_rms_error()),
      incomingRms: figure(wasm.ombrix_incoming_rms()),
      residualRms: figure(wasm.ombrix_residual_rms()),
      strehl: figure(wasm.ombrix_strehl()),
      strehlMarechal: figure(wasm.ombrix_strehl_marechal()),
      clamped: wasm.ombrix_clamped(),
      outOfWindow: wasm.ombrix_out_of_window(),
      photonsPerLenslet: figure(wasm.ombrix_photons_per_lenslet()),
      descriptions: inEveryLanguage(wasm, this.rules.languages, wasm.ombrix_description),
    };
  }
}

// The module is built with WebAssembly SIMD: a browser without it (before Chrome 91,
// Firefox 89, Safari 16.4) refuses the whole module, which this smallest function
// returning a v128 (i32.const 0, i8x16.splat) tells apart from a damaged one.
const SIMD_PROBE = new Uint8Array([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,
  0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7b, 0x03, 0x02, 0x01, 0x00,
  0x0a, 0x08, 0x01, 0x06, 0x00, 0x41, 0x00, 0xfd, 0x0f, 0x0b]);

export function hasSimd() {
  return WebAssembly.validate(SIMD_PROBE);
}

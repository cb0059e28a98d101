// The page: shows the frames the core draws and passes the controls' values to it.

import { showActivities } from './activities_view.js';
import { CHART, embeddedModule, hasSimd, loadCore } from './core.js';
import { PageEngine, WorkerEngine, engineFor } from './engines.js';
import { tickText, whole } from './format.js';
import { detectorReads, linkFor, linkLanguage, modeRule, parseLink, shownKeys } from './link.js';
import { keepFitted, offerFullScreen, savePicture, showPicture } from './picture.js';
import { sameRun } from './reach.js';
import { drawTicks, followPointer, stepLikeDesktop } from './slider.js';
import { LANGUAGES, TEXTS } from './texts.js';

const ANIMATION_MS = 250;
// Long enough to be read, short enough that the notice never tells of a past copy.
const COPIED_MS = 4000;
const byId = (id) => document.getElementById(id);
const ui = {
  image: byId('Image1'), button1: byId('Button1'), button2: byId('Button2'),
  trackBar1: byId('TrackBar1'), trackBar2: byId('TrackBar2'),
  label1: byId('Label1'), label2: byId('Label2'),
  mode: byId('mode'), amplitude: byId('amplitude'), dOverR0: byId('d-over-r0'), wind: byId('wind'),
  amplitudeLabel: byId('amplitude-label'), dOverR0Label: byId('d-over-r0-label'),
  windLabel: byId('wind-label'), explanation: byId('explanation'), rms: byId('rms'),
  exaggeration: byId('exaggeration'), exaggerationLabel: byId('exaggeration-label'),
  loop: byId('loop'), gain: byId('gain'), gainLabel: byId('gain-label'), delay: byId('delay'),
  delayLabel: byId('delay-label'), flatMirror: byId('flat-mirror'), newScreen: byId('new-screen'),
  residual: byId('residual'), incoming: byId('incoming'), strehl: byId('strehl'),
  clamped: byId('clamped'), chart: byId('chart'), chartTicks: byId('chart-ticks'),
  chartFirst: byId('chart-first'), chartLast: byId('chart-last'),
  save: byId('save'), copy: byId('copy'), fullScreen: byId('full-screen'), language: byId('language'),
  notice: byId('notice'), description: byId('description'), status: byId('status'),
  period: byId('period'), periodLabel: byId('period-label'), source: byId('source'),
  detectorSettings: byId('detector-settings'), photons: byId('photons'),
  photonsLabel: byId('photons-label'), readNoise: byId('read-noise'),
  readNoiseLabel: byId('read-noise-label'), spot: byId('spot'), spotLabel: byId('spot-label'),
  outOfWindow: byId('out-of-window'), plotFigure: byId('plot-figure'), plot: byId('plot'),
  plotLenslet: byId('plot-lenslet'), plotLensletLabel: byId('plot-lenslet-label'),
  plotBottom: byId('plot-bottom'), plotTop: byId('plot-top'), plotReading: byId('plot-reading'),
  palette: byId('palette'), colourKey: byId('colour-key'),
};

let core = null;  // the page's own core: null while it loads, and for good when it cannot be had
let loading = true;  // until the core answers or fails
let pageEngine = null;  // draws with that core (engines.js)
let worker;  // the worker for far frames: made on the first, null where none can be
let lang = 'fr';
let current = null;  // the request of the frame on screen
// That frame's engine, chart axis, plot and numbers, as its engine read them out.
let shown = null;
let pending = null;  // a far frame being computed: {order, reached: the frame its run is at}
let plotChoice = 0;  // the lenslet the detector plot follows; 0, the middle one
let waitingLink = null;  // a link given while the core loads, for when it answers
let timer = null;
let ignoredKeys = [];
let message = null;  // what else the notice says: (texts) => text
let noCore = null;  // why there is no core: one of the messages below
let copiedTimer = null;

const text = () => TEXTS[lang];
const NO_CORE = (t) => t.noCore;
const NO_SIMD = (t) => t.noSimd;
const DRAW_FAILED = (t) => t.drawFailed;
const COPIED = (t) => t.copied;

// The link's ignored keys, then the latest message, on one line.
function showNotice() {
  const t = text();
  const parts = ignoredKeys.length ? [t.ignored(ignoredKeys)] : [];
  if (message) {
    parts.push(message(t));
  }
  ui.notice.textContent = parts.join(' ');
}

function say(newMessage) {
  message = newMessage;
  showNotice();
}

// The core's own texts in the page's language: the modes' labels and
// explanations, the palettes' labels, the colour key's.
const coreTexts = () => core.texts[lang];

function freshSeed() {
  return crypto.getRandomValues(new Uint32Array(1))[0];
}

// The photon count the photons slider stands at: it moves along the rules' ladder.
const photonCount = () => core.rules.photonLadder[Number(ui.photons.value)];

// The panel's settings: the wavefront, its exaggeration, the loop, closed only
// where the mode has a wavefront, and the noise source with the detector's settings.
function wavefront() {
  const mode = ui.mode.value;
  return {
    mode,
    amplitude: Number(ui.amplitude.value),
    dOverR0: Number(ui.dOverR0.value),
    wind: Number(ui.wind.value),
    period: Number(ui.period.value),
    exaggeration: Number(ui.exaggeration.value),
    loop: ui.loop.checked && modeRule(core.rules, mode).wavefront,
    gain: Number(ui.gain.value),
    delay: Number(ui.delay.value),
    source: ui.source.value,
    photons: photonCount(),
    readNoise: Number(ui.readNoise.value),
    spotWidth: Number(ui.spot.value),
  };
}

// The sliders' values as a new frame's settings, in the palette chosen.
function controls() {
  return { lenslets: Number(ui.trackBar1.value), noise: Number(ui.trackBar2.value), ...wavefront(),
    palette: ui.palette.value };
}

// The worker for far frames, made when the first is asked for; null where the
// page carries no script for it or the browser will not start it (or it broke
// down): far frames are then computed on the page, as any other.
function farEngine() {
  if (worker === undefined) {
    worker = null;
    const source = document.getElementById('ombrix-worker')?.textContent;
    try {
      worker = source && core.module
        ? new WorkerEngine(source, core.module, (why) => console.warn('ombrix: no worker', why))
        : null;
    } catch (error) {
      console.warn('ombrix: no worker', error);
    }
  }
  return worker?.broken ? null : worker;
}

// The palette's rule: {name, label, field, traces, marks, key}.
const paletteRule = (name) => core.rules.palettes.find((palette) => palette.name === name);

// A far frame on its way is forgotten: a newer request replaces it.
function forgetPending() {
  if (pending) {
    pending = null;
    worker?.cancel();
    showStatus();
  }
}

// chart: what the frame does to the strip chart (CHART in core.js). Draws a frame
// at once, or a far frame in the worker with its progress over the picture.
// True when the frame is on screen, 'pending' when it is on its way; false when
// the core refused it: the notice says why, the picture unchanged.
function draw(request, chart = CHART.add) {
  const order = { request, chart, plotLenslet: plotChoice };
  const engine = engineFor(order, { page: pageEngine, shownBy: shown?.engine, worker: farEngine });
  forgetPending();
  if (engine === pageEngine) {
    return showFrame(pageEngine.draw(order), pageEngine);
  }
  pending = { order, reached: 0 };
  showStatus();
  // The progress is told again at each tenth of the way, so that a screen reader
  // is not flooded.
  const tenths = (reached) => Math.floor((10 * reached) / request.frame);
  engine.draw(order, (reached) => {
    if (pending?.order === order && tenths(reached) > tenths(pending.reached)) {
      pending.reached = reached;
      showStatus();
    }
  }).then((frame) => {
    if (pending?.order !== order) {
      return;  // replaced meanwhile
    }
    pending = null;
    showStatus();
    // A worker that broke down leaves the frame to the page.
    const broken = frame === undefined;
    const wanted = plotChoice;
    showFrame(broken ? pageEngine.draw(order) : frame, broken ? pageEngine : engine);
    describe();
    // The reader chose another lenslet's plot while the frame was on its way.
    if (shown && wanted !== order.plotLenslet) {
      ui.plotLenslet.value = wanted;
      choosePlot();
    }
  });
  return 'pending';
}

// A frame an engine drew (null: refused) on screen, with its chart, plot and
// description. True when there was one.
function showFrame(frame, engine) {
  if (!frame) {
    say(DRAW_FAILED);
    return false;
  }
  if (message === DRAW_FAILED) {
    say(null);
  }
  showPicture(ui.image, frame.image);
  current = frame.request;
  const { image: chartImage, ...chart } = frame.chart;
  shown = { engine, chart, plot: frame.plot, numbers: frame.numbers };
  // As the core does: a lenslet chosen past the frame's last becomes its last.
  plotChoice = Math.min(plotChoice, current.lenslets);
  ui.save.disabled = false;
  ui.copy.disabled = false;
  showChart(chartImage);
  showPlot(frame.plot);
  describe();
  return true;
}

// A frame's detector plot, with the count axis's ends, the slider over the
// frame's lenslets and the reading; shown only when the frame has a detector.
function showPlot(plot) {
  const { image, lenslet, reading } = plot;
  ui.plotFigure.hidden = !reading;
  sizePlot(image);
  showPicture(ui.plot, image);
  ui.plotLenslet.max = current.lenslets;
  if (lenslet > 0) {
    ui.plotLenslet.value = lenslet;
  }
  writePlotTexts();
}

function writePlotTexts() {
  const reading = shown?.plot.reading;
  const t = text();
  ui.plotLensletLabel.textContent = t.plotLenslet(core ? Number(ui.plotLenslet.value) : null);
  ui.plotBottom.textContent = reading ? tickText(lang, reading.countsBottom) : '';
  ui.plotTop.textContent = reading ? tickText(lang, reading.countsTop) : '';
  ui.plotReading.textContent = reading ? t.plotReading(reading) : '';
}

// Another lenslet's plot for the frame on screen, from the engine that drew it;
// a far frame on its way gets it once it is shown.
function choosePlot() {
  plotChoice = Number(ui.plotLenslet.value);
  writePlotTexts();
  const asked = shown;
  if (!asked || pending) {
    return;
  }
  asked.engine.plot(plotChoice, current).then((plot) => {
    if (plot && shown === asked) {
      shown.plot = plot;
      showPlot(plot);
    }
  });
}

// The module's chart as it is, with its axis written beside it.
function showChart(image) {
  sizeChart(image);
  showPicture(ui.chart, image);
  writeChartAxis();
}

function writeChartAxis() {
  const { ticks, length } = shown.chart;
  ui.chartTicks.replaceChildren(...ticks.map(({ value, row }) => {
    const label = document.createElement('span');
    label.textContent = tickText(lang, value);
    label.style.setProperty('--row', row);
    return label;
  }));
  // The newest frame is at the right edge, one frame per step.
  const first = current.frame - (length - 1);
  ui.chartFirst.textContent = first >= 0 ? whole(lang, first) : '';
  ui.chartLast.textContent = whole(lang, current.frame);
}

// What the picture is waiting for, over it: the core while it loads, why there is
// none, or the far frame on its way.
function showStatus() {
  const t = text();
  let why = '';
  if (loading) {
    why = t.loading;
  } else if (noCore) {
    why = noCore(t);
  } else if (pending) {
    why = t.computing(pending.reached, pending.order.request.frame);
  }
  if (ui.status.textContent !== why) {
    ui.status.textContent = why;
  }
  ui.image.setAttribute('aria-busy', String(Boolean(loading || pending)));
}

// No frame on screen: the white picture, an empty chart, nothing to save or copy,
// as when the page opens.
function clearPicture() {
  current = null;
  shown = null;
  const context = ui.image.getContext('2d');
  context.fillStyle = '#fff';
  context.fillRect(0, 0, ui.image.width, ui.image.height);
  for (const canvas of [ui.chart, ui.plot]) {
    canvas.getContext('2d').clearRect(0, 0, canvas.width, canvas.height);
  }
  for (const element of [ui.chartTicks, ui.chartFirst, ui.chartLast, ui.plotBottom, ui.plotTop,
    ui.plotReading]) {
    element.replaceChildren();
  }
  ui.save.disabled = true;
  ui.copy.disabled = true;
  ui.plotFigure.hidden = true;
}

// Outside turbulence and the closed loop every frame has fresh picks; in them the
// seed fixes the screen, and the frame number slides it by the wind. A closed
// loop goes on from the frame on screen when nothing it depends on has changed,
// and starts again from a flat mirror when something has.
function nextRequest() {
  const settings = controls();
  const last = current && current.frame < core.rules.ranges.frame.high;
  if (settings.loop) {
    const next = { ...settings, seed: current?.seed ?? freshSeed(), displacements: null };
    const carryOn = last && sameRun(current, next);
    return [{ ...next, frame: carryOn ? current.frame + 1 : 0 },
      carryOn ? CHART.add : CHART.restart];
  }
  const carryOn = modeRule(core.rules, settings.mode).turbulence && last;
  return [{
    ...settings,
    seed: carryOn ? current.seed : freshSeed(),
    frame: carryOn ? current.frame + 1 : 0,
    displacements: null,
  }, CHART.add];
}

// Without a frame the description says to draw one, unless there is no core to
// draw it, or a far one is on its way: then the words over the picture tell.
function describe() {
  const t = text();
  const numbers = shown?.numbers ?? null;
  ui.rms.textContent = t.rms(numbers ? numbers.rmsError : null);
  ui.residual.textContent = t.residual(numbers ? numbers.residualRms : null);
  ui.incoming.textContent = t.incoming(numbers ? numbers.incomingRms : null);
  ui.strehl.textContent = t.strehl(numbers?.strehl ?? null, numbers?.strehlMarechal ?? null);
  ui.clamped.textContent = numbers?.clamped ? t.clamped(numbers.clamped) : '';
  // Counted in every mode with a wavefront, whatever the noise source.
  ui.outOfWindow.textContent = numbers?.rmsError != null ? t.outOfWindow(numbers.outOfWindow) : '';
  // The core's sentence, as the window says it.
  ui.description.textContent = current ? numbers.descriptions[lang]
    : (core && !pending ? t.noFrame : '');
}

// Each slider's caption with its value; without the core, which gives every
// range and starting value, the caption alone.
function showLabels() {
  const t = text();
  const value = (slider) => (core ? Number(slider.value) : null);
  ui.label1.textContent = t.label1(value(ui.trackBar1));
  ui.label2.textContent = t.label2(value(ui.trackBar2));
  ui.amplitudeLabel.textContent = t.amplitude(value(ui.amplitude));
  ui.dOverR0Label.textContent = t.dOverR0(value(ui.dOverR0));
  ui.windLabel.textContent = t.wind(value(ui.wind));
  ui.exaggerationLabel.textContent = t.exaggeration(value(ui.exaggeration));
  ui.periodLabel.textContent = t.period(value(ui.period));
  ui.photonsLabel.textContent = t.photons(core ? photonCount() : null);
  ui.readNoiseLabel.textContent = t.readNoise(value(ui.readNoise));
  ui.spotLabel.textContent = t.spotWidth(value(ui.spot));
  ui.plotLensletLabel.textContent = t.plotLenslet(value(ui.plotLenslet));
  ui.gainLabel.textContent = t.gain(value(ui.gain));
  ui.delayLabel.textContent = t.delay(value(ui.delay));
  // Without the core a slider is read out as its caption alone, never as the
  // browser's 50; the photons' as the count, not the slider's rung.
  for (const slider of document.querySelectorAll('input[type="range"]')) {
    if (core && slider !== ui.photons) {
      slider.removeAttribute('aria-valuetext');
    } else {
      slider.setAttribute('aria-valuetext', slider.labels[0]?.textContent ?? '');
    }
  }
}

// Only the settings the mode uses are enabled; without the core, nothing that
// draws or has a value (the language and the full screen stay). The loop's own
// settings wait for the loop to be closed.
function showPanel() {
  const rule = core ? modeRule(core.rules, ui.mode.value) : null;
  for (const control of [ui.button1, ui.button2, ui.trackBar1, ui.mode, ui.palette,
    ui.plotLenslet]) {
    control.disabled = !core;
  }
  ui.amplitude.disabled = !rule?.amplitude;
  ui.dOverR0.disabled = !rule?.turbulence;
  ui.wind.disabled = !rule?.turbulence;
  ui.explanation.textContent = rule ? coreTexts().modes[rule.name].explanation : '';
  ui.exaggeration.disabled = !rule?.wavefront;
  ui.loop.disabled = !rule?.wavefront;
  ui.newScreen.disabled = !rule?.wavefront;
  const closed = Boolean(rule?.wavefront) && ui.loop.checked;
  for (const control of [ui.gain, ui.delay, ui.flatMirror]) {
    control.disabled = !closed;
  }
  ui.period.disabled = !rule?.period;
  ui.source.disabled = !rule?.wavefront;
  // The detector replaces the uniform pick: its settings and plot show, the noise
  // no longer applies.
  const detector = Boolean(rule) && detectorReads({ mode: rule.name, source: ui.source.value },
    core.rules);
  ui.detectorSettings.hidden = !detector;
  ui.trackBar2.disabled = !core || detector;
}

// The menus of modes and noise sources, in the page's language; without the core,
// which lists them, one entry saying why they are empty.
function showMenus() {
  const t = text();
  if (!core) {
    for (const menu of [ui.mode, ui.source, ui.palette]) {
      menu.replaceChildren(new Option(loading ? t.menuLoading : t.menuNone, ''));
    }
    return;
  }
  for (const option of ui.mode.options) {
    option.textContent = coreTexts().modes[option.value].label;
  }
  for (const option of ui.source.options) {
    option.textContent = t.sources[option.value];
  }
  for (const option of ui.palette.options) {
    option.textContent = coreTexts().palettes[option.value];
  }
  for (const [item, entry] of keyItems()) {
    item.textContent = coreTexts().keys[entry.name];
  }
}

// Every text in the page's language. The chart's ticks, the plot's counts and the
// description are written in it too, unless `frameJustDrawn`: then they already are.
function showTexts({ frameJustDrawn = false } = {}) {
  const t = text();
  document.documentElement.lang = lang;
  document.title = t.title;
  for (const element of document.querySelectorAll('[data-text]')) {
    element.textContent = t[element.dataset.text];
  }
  ui.image.setAttribute('aria-label', t.image);
  showMenus();
  ui.plot.setAttribute('aria-label', t.plot);
  ui.language.value = lang;
  ui.chart.setAttribute('aria-label', t.chart);
  showFromDisk();
  showStatus();
  showNotice();
  showLabels();
  showPanel();
  if (frameJustDrawn) {
    return;
  }
  if (shown) {
    writeChartAxis();  // the ticks' decimal separator
    writePlotTexts();
  }
  describe();
}

// A screen reader would fall behind a frame every 250 ms: while the animation
// runs the description is kept up to date but not spoken.
function toggleAnimation() {
  if (timer) {
    clearTimeout(timer);
    timer = null;
  } else {
    timer = setTimeout(tick, ANIMATION_MS);
  }
  ui.button2.setAttribute('aria-pressed', String(timer !== null));
  ui.description.setAttribute('aria-live', timer ? 'off' : 'polite');
}

// Armed before drawing: a frame slower than the period delays the next tick
// instead of queueing one behind it.
function tick() {
  timer = setTimeout(tick, ANIMATION_MS);
  draw(...nextRequest());
}

// Opened from disk as a folder whose module the browser would not fetch: the note
// in index.html says to open the one-file page instead, in the page's language.
function showFromDisk() {
  const fromDisk = !core && location.protocol === 'file:' && !embeddedModule();
  document.querySelector('.from-disk').hidden = !fromDisk;
  for (const note of document.querySelectorAll('.from-disk [lang]')) {
    note.hidden = !(fromDisk && note.lang === lang);
  }
}

// Whatever the link, the controls, the picture and its description end up
// agreeing: a link with a frame draws it, a link without one clears the picture.
// While the core loads, a link only sets the language, and waits for the core.
function applyLink(hash) {
  if (!core) {
    lang = linkLanguage(hash) ?? lang;
    waitingLink = loading ? hash : null;
    showTexts();
    return;
  }
  forgetPending();
  const link = parseLink(hash, core.rules);
  ignoredKeys = shownKeys(link.ignored);
  message = null;
  lang = link.lang ?? lang;
  const { settings } = link;
  ui.trackBar1.value = settings.lenslets;
  ui.trackBar2.value = settings.noise;
  ui.mode.value = settings.mode;
  ui.amplitude.value = settings.amplitude;
  ui.dOverR0.value = settings.dOverR0;
  ui.wind.value = settings.wind;
  ui.exaggeration.value = settings.exaggeration;
  ui.loop.checked = settings.loop;
  ui.gain.value = settings.gain;
  ui.delay.value = settings.delay;
  ui.period.value = settings.period;
  ui.source.value = settings.source;
  ui.photons.value = core.rules.photonLadder.indexOf(settings.photons);
  ui.readNoise.value = settings.readNoise;
  ui.spot.value = settings.spotWidth;
  ui.palette.value = settings.palette;
  showPaletteColours();
  // The loop applies only where the mode has a wavefront, as the check box does.
  // A drawn frame replaces the picture, the chart and the plot: no clearing first,
  // which would cost the first frame its canvases' set-up. A far frame on its way
  // leaves the picture white meanwhile.
  const drawn = link.hasFrame && draw({ ...settings, ...wavefront(),
    seed: link.seed ?? freshSeed(), displacements: link.displacements }, CHART.restart);
  if (drawn !== true) {
    clearPicture();
  }
  showTexts({ frameJustDrawn: drawn === true });
}

async function copyLink() {
  const hash = linkFor(current, lang, core.rules);
  history.replaceState(null, '', hash);
  // The page's link is now this clean one: what an earlier link had wrong is past.
  ignoredKeys = [];
  try {
    await navigator.clipboard.writeText(location.href);
    say(COPIED);
    clearTimeout(copiedTimer);
    copiedTimer = setTimeout(() => message === COPIED && say(null), COPIED_MS);
  } catch {
    const { href } = location;
    say((t) => t.copyFailed(href));
  }
}

function connect() {
  ui.button1.addEventListener('click', () => draw(...nextRequest()));
  ui.button2.addEventListener('click', toggleAnimation);
  for (const slider of [ui.trackBar1, ui.trackBar2, ui.amplitude, ui.dOverR0, ui.wind,
    ui.exaggeration, ui.gain, ui.delay, ui.period, ui.photons, ui.readNoise, ui.spot,
    ui.plotLenslet]) {
    stepLikeDesktop(slider);
    followPointer(slider);
  }
  ui.trackBar1.addEventListener('input', showLabels);
  ui.trackBar2.addEventListener('input', showLabels);
  ui.mode.addEventListener('input', () => {
    ui.exaggeration.value = modeRule(core.rules, ui.mode.value).exaggeration;
    panelChanged();
  });
  for (const control of [ui.amplitude, ui.dOverR0, ui.wind, ui.loop, ui.gain, ui.delay,
    ui.period, ui.source, ui.photons, ui.readNoise, ui.spot]) {
    control.addEventListener('input', panelChanged);
  }
  // Only the plot changes: another lenslet of the frame on screen.
  ui.plotLenslet.addEventListener('input', choosePlot);
  ui.exaggeration.addEventListener('input', exaggerationChanged);
  ui.palette.addEventListener('input', paletteChanged);
  // Frame 0 of the loop on screen: the mirror flat again.
  ui.flatMirror.addEventListener('click', () => draw(current
    ? { ...current, frame: 0 } : { ...controls(), seed: freshSeed(), frame: 0, displacements: null },
  CHART.restart));
  ui.newScreen.addEventListener('click', () => draw({ ...controls(), seed: freshSeed(), frame: 0,
    displacements: null }, CHART.restart));
  ui.save.addEventListener('click', () => savePicture(ui.image, fileName(current)));
  ui.copy.addEventListener('click', copyLink);
  offerFullScreen(ui.fullScreen);
  ui.language.addEventListener('input', () => {
    lang = ui.language.value;
    showTexts();
  });
  window.addEventListener('hashchange', () => applyLink(location.hash));
}

// Lenslets, seed and frame number: the frames of one animation each get their own
// name, in the order they were drawn.
function fileName({ lenslets, seed, frame }) {
  return `ombrix-${lenslets}-${seed}-${String(frame).padStart(6, '0')}.png`;
}

// The panel changes the frame on screen, or the far one on its way: same picks,
// same frame number; under a closed loop (or one just opened) the loop starts
// again at frame 0. Either way the chart starts again: its frames so far were of
// other settings.
function panelChanged() {
  showLabels();
  showPanel();
  const changed = pending?.order.request ?? current;
  if (changed) {
    const request = { ...changed, ...wavefront() };
    const restart = request.loop || changed.loop;
    draw(restart ? { ...request, frame: 0 } : request, CHART.restart);
  }
}

// Only the drawing changes: the same frame again, the chart as it is; or the far
// frame on its way, asked for again as it was.
function exaggerationChanged() {
  showLabels();
  const exaggeration = Number(ui.exaggeration.value);
  if (pending) {
    draw({ ...pending.order.request, exaggeration }, pending.order.chart);
  } else if (current) {
    draw({ ...current, exaggeration }, CHART.keep);
  }
}

// The same frame again in the new colours, the chart as it is; the key, the
// chart's and the plot's legends in them too.
function paletteChanged() {
  showPaletteColours();
  if (current) {
    draw({ ...current, palette: ui.palette.value }, CHART.keep);
  }
}

// The colour key's items with their entries, in the key's order.
function keyItems() {
  const entries = paletteRule(ui.palette.value).key;
  return [...ui.colourKey.children].map((item, i) => [item, entries[i]]);
}

// Every colour the page shows beside the module's pixels, from the palette's rule:
// the key's swatches, the legends' and the canvases' field.
function showPaletteColours() {
  const palette = paletteRule(ui.palette.value);
  const root = document.documentElement.style;
  root.setProperty('--field', palette.field);
  root.setProperty('--incoming', palette.traces.incoming);
  root.setProperty('--residual', palette.traces.residual);
  for (const swatch of document.querySelectorAll('[data-mark]')) {
    swatch.style.setProperty('--trace', palette.marks[swatch.dataset.mark]);
  }
  for (const [item, entry] of keyItems()) {
    item.style.setProperty('--colour', entry.colour);
  }
}

// The chart's canvas as large as the module's chart. Not before the first frame:
// the module's first chart call costs more than the frame.
function sizeChart(image) {
  if (ui.chart.width !== image.width || ui.chart.height !== image.height) {
    Object.assign(ui.chart, { width: image.width, height: image.height });
    // On the figure: the tick labels place themselves by the chart's height.
    ui.chart.parentElement.style.setProperty('--chart-width', image.width);
    ui.chart.parentElement.style.setProperty('--chart-height', image.height);
  }
}

// The plot's canvas as large as the module's plot, on first use as the chart's.
function sizePlot(image) {
  if (ui.plot.width !== image.width || ui.plot.height !== image.height) {
    Object.assign(ui.plot, { width: image.width, height: image.height });
    ui.plotFigure.style.setProperty('--plot-width', image.width);
    ui.plotFigure.style.setProperty('--plot-height', image.height);
  }
}

// The sliders' ranges and starting values and the modes, from the core's rules.
function setUpControls(rules) {
  for (const slider of document.querySelectorAll('input[data-range]')) {
    const { low, high, initial } = rules.ranges[slider.dataset.range];
    Object.assign(slider, { min: low, max: high, value: initial });
  }
  ui.gain.step = rules.gainStep;
  ui.exaggeration.value = rules.modes[0].exaggeration;
  const ladder = rules.photonLadder;
  Object.assign(ui.photons, { min: 0, max: ladder.length - 1,
    value: ladder.indexOf(rules.ranges.photons.initial) });
  ui.source.replaceChildren(...rules.noiseSources.map((name) => new Option(name, name)));
  // Their texts in the page's language come after (showMenus).
  ui.mode.replaceChildren(...rules.modes.map((mode) => new Option(mode.name, mode.name)));
  ui.palette.replaceChildren(...rules.palettes.map((palette) => new Option(palette.name, palette.name)));
  ui.colourKey.replaceChildren(...rules.palettes[0].key.map(({ name, mark }) => {
    const item = document.createElement('li');
    Object.assign(item.dataset, { key: name, swatch: mark });
    return item;
  }));
  showPaletteColours();
}

// The marks under the form's two sliders, from the ranges the core gave them.
function drawAllTicks() {
  for (const ticks of document.querySelectorAll('.ticks')) {
    drawTicks(ticks.previousElementSibling, ticks, Number(ticks.dataset.interval));
  }
}

// Each language by its own name, spoken in that language.
function setUpLanguages() {
  ui.language.append(...LANGUAGES.map((code) => {
    const t = TEXTS[code];
    const option = new Option(t.languageName, code);
    option.lang = code;
    return option;
  }));
}

// "Lancer Image" takes the keyboard's focus at start, as in the window, only on a
// page of its own that nobody has focused yet: framed in a course page, the
// reader may be typing in the host's text field.
function takeFocus() {
  const active = document.activeElement;
  if (window.top === window && (active === null || active === document.body)) {
    ui.button1.focus();
  }
}

// Resolves once the browser has painted what is on the page (a hidden page paints
// nothing, and waits for nothing).
function painted() {
  return document.visibilityState === 'visible'
    ? new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)))
    : Promise.resolve();
}

// From the first paint, before the core answers, every text is in the page's
// language, the controls that need the core are disabled and show no value, and
// the picture says that the core is loading. Then the link's frame is drawn (or
// the picture says why there is no core) and painted first; then the rest (the
// ticks, the chart's size, the focus), which would otherwise hold the paint back.
function start() {
  setUpLanguages();
  lang = linkLanguage(location.hash) ?? lang;
  connect();
  clearPicture();
  showActivities(byId('activities'), applyLink);
  showTexts();
  document.documentElement.dataset.texts = 'shown';  // the page may be painted (style.css)
  keepFitted(ui.image);
  answered();
}

async function answered() {
  try {
    core = await loadCore();
    pageEngine = new PageEngine(core);
    setUpControls(core.rules);
  } catch (error) {
    console.warn('ombrix: no core', error);
    core = null;
    noCore = hasSimd() ? NO_CORE : NO_SIMD;
  }
  loading = false;
  document.documentElement.dataset.core = core ? 'ready' : 'none';
  applyLink(waitingLink ?? location.hash);
  await painted();
  if (core) {
    drawAllTicks();
    sizeChart(core.chart().image);
  }
  takeFocus();
  document.body.dataset.ready = 'true';
}

start();

// The page: shows the frames the core draws and passes the controls' values to it.

import { showActivities } from './activities_view.js';
import { CHART, embeddedModule, hasSimd, loadCore } from './core.js';
import { tickText, whole } from './format.js';
import { detectorReads, linkFor, linkLanguage, modeRule, parseLink, shownKeys } from './link.js';
import { keepFitted, offerFullScreen, savePicture, showPicture } from './picture.js';
import { drawTicks, followPointer, stepLikeDesktop } from './slider.js';
import { LANGUAGES, TEXTS, spotsText } from './texts.js';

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
  notice: byId('notice'), description: byId('description'),
  period: byId('period'), periodLabel: byId('period-label'), source: byId('source'),
  detectorSettings: byId('detector-settings'), photons: byId('photons'),
  photonsLabel: byId('photons-label'), readNoise: byId('read-noise'),
  readNoiseLabel: byId('read-noise-label'), spot: byId('spot'), spotLabel: byId('spot-label'),
  outOfWindow: byId('out-of-window'), plotFigure: byId('plot-figure'), plot: byId('plot'),
  plotLenslet: byId('plot-lenslet'), plotLensletLabel: byId('plot-lenslet-label'),
  plotBottom: byId('plot-bottom'), plotTop: byId('plot-top'), plotReading: byId('plot-reading'),
  palette: byId('palette'), colourKey: byId('colour-key'),
};

let core = null;  // stays null when the module cannot be loaded
let lang = 'fr';
let current = null;  // the request of the frame on screen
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

// A control that needs the core says why nothing happens when there is none.
const needingCore = (action) => () => (core ? action() : say(noCore));

// The French label and explanation are the core's; other languages translate them.
function modeLabel(name) {
  const t = text();
  return t.modes?.[name] ?? modeRule(core.rules, name).label;
}

// Likewise the palettes' names and what the colours of the key mark.
function paletteLabel({ name, label }) {
  const t = text();
  return t.palettes?.[name] ?? label;
}

function keyLabel({ name, label }) {
  const t = text();
  return t.keys?.[name] ?? label;
}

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

// The palette's rule: {name, label, field, traces, marks, key}.
const paletteRule = (name) => core.rules.palettes.find((palette) => palette.name === name);

// Everything a closed loop's frames depend on but the frame number: the
// exaggeration only changes how a frame is drawn.
const LOOP_KEYS = ['lenslets', 'noise', 'mode', 'amplitude', 'dOverR0', 'wind', 'period', 'loop',
  'gain', 'delay', 'seed', 'source', 'photons', 'readNoise', 'spotWidth'];
const sameLoop = (a, b) => LOOP_KEYS.every((key) => a[key] === b[key]) &&
  String(a.displacements) === String(b.displacements);

// chart: what the frame does to the strip chart (CHART in core.js).
// True when the frame was drawn; else the notice says why, the picture unchanged.
function draw(request, chart = CHART.add) {
  if (!core.draw(request, chart)) {
    say(DRAW_FAILED);
    return false;
  }
  if (message === DRAW_FAILED) {
    say(null);
  }
  showPicture(ui.image, core.imageData());
  current = request;
  ui.save.disabled = false;
  ui.copy.disabled = false;
  showChart();
  showPlot();
  describe();
  return true;
}

// The module's detector plot of the lenslet it shows (`lenslet` picks another),
// with the count axis's ends, the slider over the frame's lenslets and the
// reading; shown only when the frame on screen has a detector.
function showPlot(lenslet) {
  const { image, lenslet: shown, reading } = core.plot(lenslet);
  ui.plotFigure.hidden = !reading;
  sizePlot(image);
  showPicture(ui.plot, image);
  ui.plotLenslet.max = current.lenslets;
  if (shown > 0) {
    ui.plotLenslet.value = shown;
  }
  const t = text();
  ui.plotLensletLabel.textContent = t.plotLenslet(Number(ui.plotLenslet.value));
  ui.plotBottom.textContent = reading ? tickText(lang, reading.countsBottom) : '';
  ui.plotTop.textContent = reading ? tickText(lang, reading.countsTop) : '';
  ui.plotReading.textContent = reading ? t.plotReading(reading) : '';
}

// The module's chart as it is, with its axis written beside it.
function showChart() {
  const { image, ticks, length } = core.chart();
  sizeChart(image);
  showPicture(ui.chart, image);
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

// No frame on screen: the white picture, an empty chart, nothing to save or copy,
// as when the page opens.
function clearPicture() {
  current = null;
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
    const carryOn = last && sameLoop(current, next);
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

function describe() {
  const t = text();
  const numbers = current ? core.numbers() : null;
  ui.rms.textContent = t.rms(numbers ? numbers.rmsError : null);
  ui.residual.textContent = t.residual(numbers ? numbers.residualRms : null);
  ui.incoming.textContent = t.incoming(numbers ? numbers.incomingRms : null);
  ui.strehl.textContent = t.strehl(numbers?.strehl ?? null, numbers?.strehlMarechal ?? null);
  ui.clamped.textContent = numbers?.clamped ? t.clamped(numbers.clamped) : '';
  // Counted in every mode with a wavefront, whatever the noise source.
  ui.outOfWindow.textContent = numbers?.rmsError != null ? t.outOfWindow(numbers.outOfWindow) : '';
  ui.description.textContent = current ? t.describe({ ...current, ...numbers,
    label: modeLabel(current.mode), spots: spotsText(lang, numbers.displacements) }) : t.noFrame;
}

function showLabels() {
  const t = text();
  ui.label1.textContent = t.label1(Number(ui.trackBar1.value));
  ui.label2.textContent = t.label2(Number(ui.trackBar2.value));
  ui.amplitudeLabel.textContent = t.amplitude(Number(ui.amplitude.value));
  ui.dOverR0Label.textContent = t.dOverR0(Number(ui.dOverR0.value));
  ui.windLabel.textContent = t.wind(Number(ui.wind.value));
  ui.exaggerationLabel.textContent = t.exaggeration(Number(ui.exaggeration.value));
  ui.periodLabel.textContent = t.period(Number(ui.period.value));
  ui.photonsLabel.textContent = t.photons(core ? photonCount() : 0);
  // Read out as the count, not the slider's rung.
  ui.photons.setAttribute('aria-valuetext', ui.photonsLabel.textContent);
  ui.readNoiseLabel.textContent = t.readNoise(Number(ui.readNoise.value));
  ui.spotLabel.textContent = t.spotWidth(Number(ui.spot.value));
  ui.plotLensletLabel.textContent = t.plotLenslet(Number(ui.plotLenslet.value));
  ui.gainLabel.textContent = t.gain(Number(ui.gain.value));
  ui.delayLabel.textContent = t.delay(Number(ui.delay.value));
}

// Only the settings the mode uses are enabled; without the core, none. The loop's
// own settings wait for the loop to be closed.
function showPanel() {
  const rule = core ? modeRule(core.rules, ui.mode.value) : null;
  ui.amplitude.disabled = !rule?.amplitude;
  ui.dOverR0.disabled = !rule?.turbulence;
  ui.wind.disabled = !rule?.turbulence;
  const t = text();
  ui.explanation.textContent = rule ? (t.explanations?.[rule.name] ?? rule.explanation) : '';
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
  ui.trackBar2.disabled = detector;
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
  for (const option of ui.mode.options) {
    option.textContent = modeLabel(option.value);
  }
  for (const option of ui.source.options) {
    option.textContent = t.sources[option.value];
  }
  if (core) {
    for (const option of ui.palette.options) {
      option.textContent = paletteLabel(paletteRule(option.value));
    }
    for (const [item, entry] of keyItems()) {
      item.textContent = keyLabel(entry);
    }
  }
  ui.plot.setAttribute('aria-label', t.plot);
  ui.language.value = lang;
  ui.chart.setAttribute('aria-label', t.chart);
  showFromDisk();
  showNotice();
  showLabels();
  showPanel();
  if (frameJustDrawn) {
    return;
  }
  if (current) {
    showChart();  // the ticks' decimal separator
    showPlot();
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
function applyLink(hash) {
  if (!core) {
    lang = linkLanguage(hash) ?? lang;
    showTexts();
    return;
  }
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
  // which would cost the first frame its canvases' set-up.
  const drawn = link.hasFrame && draw({ ...settings, ...wavefront(),
    seed: link.seed ?? freshSeed(), displacements: link.displacements }, CHART.restart);
  if (!drawn) {
    clearPicture();
  }
  showTexts({ frameJustDrawn: drawn });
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
  ui.button1.addEventListener('click', needingCore(() => draw(...nextRequest())));
  ui.button2.addEventListener('click', needingCore(toggleAnimation));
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
  ui.plotLenslet.addEventListener('input', () => (current
    ? showPlot(Number(ui.plotLenslet.value)) : showLabels()));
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

// The panel changes the frame on screen: same picks, same frame number; under a
// closed loop (or one just opened) the loop starts again at frame 0. Either way
// the chart starts again: its frames so far were of other settings.
function panelChanged() {
  showLabels();
  showPanel();
  if (current) {
    const request = { ...current, ...wavefront() };
    const restart = request.loop || current.loop;
    draw(restart ? { ...request, frame: 0 } : request, CHART.restart);
  }
}

// Only the drawing changes: the same frame again, the chart as it is.
function exaggerationChanged() {
  showLabels();
  if (current) {
    draw({ ...current, exaggeration: Number(ui.exaggeration.value) }, CHART.keep);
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
  ui.source.append(...rules.noiseSources.map((name) => new Option(name, name)));
  ui.mode.append(...rules.modes.map((mode) => new Option(mode.label, mode.name)));
  ui.palette.append(...rules.palettes.map((palette) => new Option(palette.label, palette.name)));
  ui.colourKey.append(...rules.palettes[0].key.map(({ name, mark }) => {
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

// Resolves once the browser has painted what is on the page (a hidden page paints
// nothing, and waits for nothing).
function painted() {
  return document.visibilityState === 'visible'
    ? new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)))
    : Promise.resolve();
}

// Without the core the page still switches language and moves its sliders, and
// the notice says why no frame comes. The link's frame is drawn, the picture
// fitted to the window and painted first; then the rest (the ticks, the chart's
// size, the activities, the focus), which would otherwise hold the paint back.
async function start() {
  setUpLanguages();
  try {
    core = await loadCore();
    setUpControls(core.rules);
  } catch (error) {
    console.warn('ombrix: no core', error);
    core = null;
    noCore = hasSimd() ? NO_CORE : NO_SIMD;
    message = noCore;
    ui.mode.disabled = true;
    ui.palette.disabled = true;
  }
  applyLink(location.hash);
  if (!core) {
    clearPicture();  // with the core, the link has drawn or cleared the picture
  }
  connect();
  keepFitted(ui.image);
  await painted();
  if (core) {
    drawAllTicks();
    sizeChart(core.chart().image);
  }
  showActivities(byId('activities'), applyLink);
  ui.button1.focus();
  document.body.dataset.ready = 'true';
}

start();

// The page: tells the core's run what the user did and shows what it returns.

import { showActivities } from './activities_view.js';
import { embeddedModule, frameOf, hasSimd, loadCore } from './core.js';
import { FAR_FRAMES, PageEngine, WorkerEngine } from './engines.js';
import { tickText, whole } from './format.js';
import { languageIgnored, linkLanguage, shownKeys } from './link.js';
import { fitPicture, keepFitted, offerFullScreen, savePicture, showPicture } from './picture.js';
import { drawTicks, followPointer, stepLikeDesktop } from './slider.js';
import { LANGUAGES, TEXTS } from './texts.js';

const ANIMATION_MS = 250;
// Long enough to be read, short enough that the notice never tells of a past copy.
const COPIED_MS = 4000;
const byId = (id) => document.getElementById(id);
const ui = {
  image: byId('Image1'), button1: byId('Button1'), button2: byId('Button2'),
  trackBar1: byId('TrackBar1'), trackBar2: byId('TrackBar2'),
  mode: byId('mode'), explanation: byId('explanation'), rms: byId('rms'),
  exaggeration: byId('exaggeration'), wind: byId('wind'), loop: byId('loop'),
  flatMirror: byId('flat-mirror'), newScreen: byId('new-screen'),
  residual: byId('residual'), incoming: byId('incoming'), strehl: byId('strehl'),
  clamped: byId('clamped'), worse: byId('worse'), chart: byId('chart'), chartTicks: byId('chart-ticks'),
  chartFirst: byId('chart-first'), chartLast: byId('chart-last'),
  tilt: byId('tilt'), tiltTicks: byId('tilt-ticks'),
  rejectionFigure: byId('rejection-figure'), rejection: byId('rejection'),
  rejectionTicks: byId('rejection-ticks'), rejectionFrequencies: byId('rejection-frequencies'),
  rejectionReading: byId('rejection-reading'),
  save: byId('save'), copy: byId('copy'), fullScreen: byId('full-screen'), language: byId('language'),
  notice: byId('notice'), description: byId('description'), status: byId('status'),
  source: byId('source'), detectorSettings: byId('detector-settings'),
  outOfWindow: byId('out-of-window'), plotFigure: byId('plot-figure'), plot: byId('plot'),
  plotLenslet: byId('plot-lenslet'), plotBottom: byId('plot-bottom'), plotTop: byId('plot-top'),
  plotReading: byId('plot-reading'), palette: byId('palette'), colourKey: byId('colour-key'),
  calibration: byId('calibration'), calibrate: byId('calibrate'),
  calibrationStep: byId('calibration-step'), reconstructor: byId('reconstructor'),
  matrix: byId('matrix'), matrixReading: byId('matrix-reading'), values: byId('values'),
  valuesTicks: byId('values-ticks'), valuesReading: byId('values-reading'),
};
// The controls of the run's settings, by their key in the core's table of settings:
// the panel's (the form's two sliders are read only by a new frame, as the window's).
const settingControls = () => [...document.querySelectorAll('[data-setting]')];

let core = null;  // the page's own core: null while it loads, and for good when it cannot be had
let loading = true;  // until the core answers or fails
let pageEngine = null;  // performs with that core (engines.js)
let worker;  // the worker for far frames: made on the first, null where none can be
let lang = 'fr';
// What is on screen: the engine holding its run and the state the core returned.
let shown = null;
let pending = null;  // a far frame on its way: {action, engine, reached, total}
let waitingLink = null;  // a link given while the core loads, for when it answers
let timer = null;
let ignoredKeys = [];
let message = null;  // what else the notice says: (texts) => text
let noCore = null;  // why there is no core: one of the messages below
let copiedTimer = null;

const text = () => TEXTS[lang];
const NO_CORE = (t) => t.noCore;
const NO_SIMD = (t) => t.noSimd;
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

// The rules' row of a setting ({key, kind, low, high, initial, step, names}) and of
// a mode.
const settingRule = (key) => core.rules.settings.find((row) => row.key === key);
const modeRule = (name) => core.rules.modes.find((mode) => mode.name === name);
const paletteRule = (name) => core.rules.palettes.find((palette) => palette.name === name);

// The core's own texts in the page's language: the modes' labels and
// explanations, the palettes' labels and the colour key's.
const coreTexts = () => core.texts[lang];

function freshSeed() {
  return crypto.getRandomValues(new Uint32Array(1))[0];
}

// A value held in hundredths as the core reads it: -35 is "-0.35".
function hundredthsText(value) {
  const size = Math.abs(value);
  return `${value < 0 ? '-' : ''}${Math.trunc(size / 100)}.${String(size % 100).padStart(2, '0')}`;
}

// A control's value as the core's row holds it: a photon count for the photons'
// rung, a name's index, a flag's 0 or 1, else the slider's own number.
function controlValue(control) {
  const row = settingRule(control.dataset.setting);
  if (control.type === 'checkbox') {
    return control.checked ? 1 : 0;
  }
  if (control.tagName === 'SELECT') {
    return row.names.indexOf(control.value);
  }
  return row.kind === 'ladder' ? core.rules.photonLadder[Number(control.value)]
    : Number(control.value);
}

// The same, as a link's word writes it.
function controlWord(control) {
  const row = settingRule(control.dataset.setting);
  const value = controlValue(control);
  if (row.kind === 'name' || row.kind === 'flag') {
    return row.names[value];
  }
  return row.kind === 'hundredths' ? hundredthsText(value) : String(value);
}

// The panel's settings as a link's words, for the core to read over the frame shown.
function panelWords() {
  return settingControls().map((c) => `${c.dataset.setting}=${controlWord(c)}`).join('&');
}

// Every control as the state says: its value and whether it applies there. A
// setting that the mode does not take at all is hidden; one that waits for another
// (the gain for the loop) is disabled. The form's two sliders take the state's
// values only from a link (`form`): otherwise they hold the next frame's.
function showControls(state, { form = false } = {}) {
  const controls = new Map(state.controls.map((c) => [c.key, c]));
  for (const control of settingControls()) {
    const { value, applies, high } = controls.get(control.dataset.setting);
    const row = settingRule(control.dataset.setting);
    if (high !== undefined) {
      control.max = high;  // before its value, which the old top would cut
    }
    if (control.type === 'checkbox') {
      control.checked = value === 1;
    } else if (control.tagName === 'SELECT') {
      control.value = row.names[value];
    } else {
      control.value = row.kind === 'ladder' ? core.rules.photonLadder.indexOf(value) : value;
    }
    control.disabled = !applies;
  }
  for (const row of document.querySelectorAll('[data-hide-unused]')) {
    row.hidden = !controls.get(row.dataset.hideUnused).applies;
  }
  if (form) {
    ui.trackBar1.value = controls.get('lenslets').value;
    ui.trackBar2.value = controls.get('noise').value;
  }
  ui.trackBar2.disabled = !controls.get('noise').applies;
  ui.detectorSettings.hidden = !controls.get('photons').applies;
  ui.palette.disabled = false;
}

// The worker for far frames, made when the first is asked for; null where the
// page carries no script for it or the browser will not start it (or it broke
// down): far frames are then computed on the page, as any other.
function farEngine() {
  if (worker === undefined) {
    worker = null;
    const source = byId('ombrix-worker')?.textContent;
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

// Where an action goes: a link's frame to the page, or to the worker when it is far
// from where the page's run stands; anything else to the engine holding the run.
function engineOf(action) {
  if (action.type === 'open') {
    return pageEngine.framesToOpen(action.hash) > FAR_FRAMES ? farEngine() ?? pageEngine
      : pageEngine;
  }
  return pending?.engine ?? shown?.engine ?? pageEngine;
}

// A far frame on its way is forgotten: a newer link replaces it.
function forgetPending() {
  if (pending) {
    pending = null;
    worker?.cancel();
    showStatus();
  }
}

// Performs an action at once, or in the worker, a far frame with its progress
// over the picture; what the core then shows goes on screen.
function act(action) {
  if (action.type === 'open') {
    forgetPending();
  }
  const engine = engineOf(action);
  if (engine === pageEngine) {
    showShown(pageEngine.act(action), pageEngine, action);
    return;
  }
  const far = action.type === 'open';
  if (far) {
    // The link's settings on the controls at once, its frame when it comes.
    const linked = core.read(action.hash);
    pending = { action, engine, reached: 0, total: frameOf(linked) };
    showLinked(linked, action);
    clearPicture();
    showStatus();
  }
  // The progress is told again at each tenth of the way, so that a screen reader
  // is not flooded.
  const tenths = (reached) => Math.floor((10 * reached) / pending.total);
  engine.act(action, (reached) => {
    if (pending?.action === action && tenths(reached) > tenths(pending.reached)) {
      pending.reached = reached;
      showStatus();
    }
  }).then((result) => {
    if (far && pending?.action !== action) {
      return;  // replaced meanwhile
    }
    if (far) {
      pending = null;
      showStatus();
    }
    if (result === undefined && engine.broken) {
      // A worker that broke down leaves the run to the page: the frame on screen is
      // opened there again, then the action done.
      if (!far) {
        pageEngine.act({ type: 'open', hash: shown.state.link, seed: 0 });
      }
      showShown(pageEngine.act(action), pageEngine, action);
    } else if (result !== undefined) {
      showShown(result, engine, action);
    }
  });
}

// A link's settings on the controls, the form's two sliders too, and what it had
// wrong in the notice.
function showLinked(state, action) {
  showControls(state, { form: true });
  ignoredKeys = shownKeys([...state.ignored.map(([key]) => key),
    ...(languageIgnored(action.hash) ? ['lang'] : [])]);
  showNotice();
}

// What the core shows after `action`, on screen: the picture, its charts and plots,
// the controls and the description; or, when a link held no frame, no picture.
function showShown({ state, images }, engine, action) {
  // The picture first: what the reader waits for, before the panel's many controls.
  if (state.shown) {
    showPicture(ui.image, images.frame);
  }
  if (action.type === 'open') {
    showLinked(state, action);
  } else {
    showControls(state);
  }
  if (!state.shown) {
    clearPicture();
    showTexts();
    return;
  }
  shown = { engine, state };
  ui.save.disabled = false;
  ui.copy.disabled = false;
  showCanvas(ui.chart, images.chart);
  showCanvas(ui.tilt, images.tilt);
  showPlot(state, images.plot);
  showRejection(state, images.rejection);
  showCalibration(state, images);
  writeAxes();
  showPanel();
  showLabels();
  describe();
}

// A canvas as large as the core's picture for it, then the picture.
function showCanvas(canvas, image) {
  if (canvas.width !== image.width || canvas.height !== image.height) {
    Object.assign(canvas, { width: image.width, height: image.height });
    // On the figure: the stylesheet sizes the canvas and places the tick labels by these.
    canvas.parentElement.style.setProperty('--chart-width', image.width);
    canvas.parentElement.style.setProperty('--chart-height', image.height);
  }
  showPicture(canvas, image);
}

// The detector's plot of one lenslet, shown only when the frame has a detector.
function showPlot(state, image) {
  ui.plotFigure.hidden = !state.plot;
  ui.plotLenslet.max = state.lenslets;
  if (state.plot) {
    showCanvas(ui.plot, image);
    ui.plotLenslet.value = state.plot.lenslet;
  }
}

// The loop's frequency response, with the loop closed: the curve and, for a
// drifting sinusoid, the measured point and the readout beside it.
function showRejection(state, image) {
  ui.rejectionFigure.hidden = !state.rejection;
  if (state.rejection) {
    showCanvas(ui.rejection, image);
  }
}

// The calibration's pictures, while its section is open and the mode has a mirror.
function showCalibration(state, images) {
  const open = Boolean(state.calibration);
  for (const canvas of [ui.matrix, ui.values]) {
    canvas.parentElement.closest('figure').hidden = !open;
  }
  if (open) {
    showCanvas(ui.matrix, images.matrix);
    showCanvas(ui.values, images.values);
  }
}

// Each chart's axis numbers beside it, in the page's language.
function writeAxes() {
  const state = shown?.state;
  const tickLabels = (element, ticks, place = (tick) => tick.row) => {
    element.replaceChildren(...ticks.map((tick) => {
      const span = document.createElement('span');
      span.textContent = tickText(lang, tick.value);
      span.style.setProperty('--row', place(tick));
      return span;
    }));
  };
  if (!state) {
    return;
  }
  tickLabels(ui.chartTicks, state.chart.ticks);
  tickLabels(ui.tiltTicks, state.tiltChart.ticks);
  ui.chartFirst.textContent = whole(lang, state.chart.first);
  ui.chartLast.textContent = whole(lang, state.frame);
  if (state.rejection) {
    tickLabels(ui.rejectionTicks, state.rejection.rejectionTicks, (tick) => tick.position);
    tickLabels(ui.rejectionFrequencies, state.rejection.frequencyTicks, (tick) => tick.position);
  }
  if (state.calibration) {
    tickLabels(ui.valuesTicks, state.calibration.ticks);
  }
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
    why = t.computing(pending.reached, pending.total);
  }
  if (ui.status.textContent !== why) {
    ui.status.textContent = why;
  }
  ui.image.setAttribute('aria-busy', String(Boolean(loading || pending)));
}

// No frame on screen: the white picture, empty charts, nothing to save or copy,
// as when the page opens.
function clearPicture() {
  shown = null;
  const context = ui.image.getContext('2d');
  context.fillStyle = '#fff';
  context.fillRect(0, 0, ui.image.width, ui.image.height);
  for (const canvas of [ui.chart, ui.tilt, ui.plot, ui.rejection, ui.matrix, ui.values]) {
    canvas.getContext('2d').clearRect(0, 0, canvas.width, canvas.height);
  }
  for (const element of [ui.chartTicks, ui.tiltTicks, ui.chartFirst, ui.chartLast, ui.plotBottom,
    ui.plotTop, ui.plotReading, ui.rejectionTicks, ui.rejectionFrequencies, ui.rejectionReading,
    ui.valuesTicks, ui.valuesReading, ui.matrixReading, ui.calibrationStep]) {
    element.replaceChildren();
  }
  ui.save.disabled = true;
  ui.copy.disabled = true;
  ui.plotFigure.hidden = true;
  ui.rejectionFigure.hidden = true;
}

// The control's value as its caption shows it, or null while the core has given
// none.
function captionValue(control) {
  if (!core) {
    return null;
  }
  return control.dataset.setting ? controlValue(control) : Number(control.value);
}

// The figures of the frame shown, its description and the readouts of its plots.
// Without a frame the description says to draw one, unless there is no core to
// draw it, or a far one is on its way: then the words over the picture tell.
function describe() {
  const t = text();
  const state = shown?.state ?? null;
  const numbers = state?.numbers ?? null;
  ui.rms.textContent = t.rms(numbers ? numbers.rmsError : null);
  ui.residual.textContent = t.residual(numbers ? numbers.residualRms : null);
  ui.incoming.textContent = t.incoming(numbers ? numbers.incomingRms : null);
  ui.strehl.textContent = t.strehl(numbers?.strehl ?? null, numbers?.strehlMarechal ?? null);
  ui.clamped.textContent = numbers?.clamped ? t.clamped(numbers.clamped) : '';
  // What does worse than no correction, as the core says (sensor::worseThanNone).
  ui.worse.textContent = numbers?.worse ? t.worse(numbers.worse) : '';
  ui.rms.title = t.rmsHelp;
  ui.residual.title = t.residualHelp;
  ui.strehl.title = t.strehlHelp;
  // Counted in every mode with a wavefront, whatever the noise source.
  ui.outOfWindow.textContent = numbers?.rmsError != null ? t.outOfWindow(numbers.outOfWindow) : '';
  ui.plotReading.textContent = state?.plot ? t.plotReading(state.plot) : '';
  ui.plotBottom.textContent = state?.plot ? tickText(lang, state.plot.countsBottom) : '';
  ui.plotTop.textContent = state?.plot ? tickText(lang, state.plot.countsTop) : '';
  ui.rejectionReading.textContent = state?.rejection ? t.rejectionReading(state.rejection) : '';
  ui.calibrationStep.textContent = state?.calibrationStep != null
    ? t.calibrationStep(state.calibrationStep, state.calibrationSteps) : '';
  ui.valuesReading.textContent = state?.calibration ? t.valuesReading(state.calibration) : '';
  ui.matrixReading.textContent = state?.calibration ? t.matrixReading(state.calibration) : '';
  ui.description.textContent = state ? state.descriptions[lang]
    : (core && !pending ? t.noFrame : '');
}

// Each slider's caption with its value; without the core, which gives every
// range and starting value, the caption alone.
function showLabels() {
  const t = text();
  for (const label of document.querySelectorAll('label[data-caption]')) {
    label.textContent = t[label.dataset.caption](captionValue(byId(label.htmlFor)));
  }
  // Without the core a slider is read out as its caption alone, never as the
  // browser's 50; the photons' and the hundredths' as the caption's value.
  for (const slider of document.querySelectorAll('input[type="range"]')) {
    const row = core && slider.dataset.setting ? settingRule(slider.dataset.setting) : null;
    if (core && !(row && (row.kind === 'ladder' || row.kind === 'hundredths'))) {
      slider.removeAttribute('aria-valuetext');
    } else {
      slider.setAttribute('aria-valuetext', slider.labels[0]?.textContent ?? '');
    }
  }
}

// Without the core nothing that draws or has a value is enabled (the language and
// the full screen stay); with it, the controls are as the state last said.
function showPanel() {
  const rule = core ? modeRule(ui.mode.value) : null;
  for (const control of [ui.button1, ui.button2, ui.trackBar1, ui.mode, ui.palette,
    ui.plotLenslet]) {
    control.disabled = !core;
  }
  if (!core) {
    for (const control of settingControls()) {
      control.disabled = true;
    }
    ui.trackBar2.disabled = true;
  }
  ui.explanation.textContent = rule ? coreTexts().modes[rule.name].explanation : '';
  ui.newScreen.disabled = !rule?.wavefront;
  ui.flatMirror.disabled = !(rule?.wavefront && ui.loop.checked);
  ui.calibrate.disabled = !rule?.wavefront;
}

// The menus, in the page's language; without the core, which lists them, one entry
// saying why they are empty.
function showMenus() {
  const t = text();
  if (!core) {
    for (const menu of [ui.mode, ui.source, ui.palette, ui.reconstructor]) {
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
  for (const option of ui.reconstructor.options) {
    option.textContent = t.reconstructors[option.value];
  }
  for (const option of ui.palette.options) {
    option.textContent = coreTexts().palettes[option.value];
  }
  for (const [item, entry] of keyItems()) {
    item.textContent = coreTexts().keys[entry.name];
  }
}

// Every text in the page's language.
function showTexts() {
  const t = text();
  document.documentElement.lang = lang;
  document.title = t.title;
  for (const element of document.querySelectorAll('[data-text]')) {
    element.textContent = t[element.dataset.text];
  }
  ui.image.setAttribute('aria-label', t.image);
  showMenus();
  ui.plot.setAttribute('aria-label', t.plot);
  ui.chart.setAttribute('aria-label', t.chart);
  ui.tilt.setAttribute('aria-label', t.tiltChart);
  ui.rejection.setAttribute('aria-label', t.rejectionPlot);
  ui.matrix.setAttribute('aria-label', t.matrixTitle);
  ui.values.setAttribute('aria-label', t.valuesTitle);
  ui.language.value = lang;
  ui.fullScreen.title = t.pictureHelp;
  showFromDisk();
  showStatus();
  showNotice();
  showLabels();
  showPanel();
  writeAxes();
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

// The form's settings and a seed for whatever starts afresh.
const formAction = (type) => ({ type, lenslets: Number(ui.trackBar1.value),
  noise: Number(ui.trackBar2.value), seed: freshSeed() });

// The next frame, unless a far one is still on its way.
function nextFrame() {
  if (!pending) {
    act(formAction('next'));
  }
}

// Armed before drawing: a frame slower than the period delays the next tick
// instead of queueing one behind it.
function tick() {
  timer = setTimeout(tick, ANIMATION_MS);
  nextFrame();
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
// agreeing: a link with a frame opens it, a link without one clears the picture.
// While the core loads, a link only sets the language, and waits for the core.
function applyLink(hash) {
  lang = linkLanguage(hash) ?? lang;
  if (!core) {
    waitingLink = loading ? hash : null;
    showTexts();
    return;
  }
  message = null;
  act({ type: 'open', hash, seed: freshSeed() });
  showTexts();
}

// The frame's own link, in the page's language.
function linkShown() {
  return lang === LANGUAGES[0] ? shown.state.link : `${shown.state.link}&lang=${lang}`;
}

async function copyLink() {
  const hash = linkShown();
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

// A panel control changed: the run takes the panel's settings, as its rules say.
function panelChanged() {
  showLabels();
  act({ type: 'change', words: panelWords() });
}

function connect() {
  ui.button1.addEventListener('click', nextFrame);
  ui.button2.addEventListener('click', toggleAnimation);
  for (const slider of document.querySelectorAll('input[type="range"]')) {
    stepLikeDesktop(slider);
    followPointer(slider);
  }
  ui.trackBar1.addEventListener('input', showLabels);
  ui.trackBar2.addEventListener('input', showLabels);
  for (const control of settingControls()) {
    control.addEventListener('input', panelChanged);
  }
  ui.plotLenslet.addEventListener('input', () => {
    showLabels();
    act({ type: 'plot', lenslet: Number(ui.plotLenslet.value) });
  });
  ui.palette.addEventListener('input', showPaletteColours);
  ui.flatMirror.addEventListener('click', () => act(formAction('flatMirror')));
  ui.newScreen.addEventListener('click', () => act(formAction('newScreen')));
  ui.calibrate.addEventListener('click', () => {
    ui.calibration.open = true;
    act({ type: 'calibrate' });
  });
  ui.calibration.addEventListener('toggle', () => {
    if (core) {
      act({ type: 'calibration', shown: ui.calibration.open });
    }
  });
  ui.save.addEventListener('click', () => savePicture(ui.image, fileName(shown.state)));
  ui.copy.addEventListener('click', copyLink);
  offerFullScreen(ui.fullScreen);
  ui.language.addEventListener('input', () => {
    lang = ui.language.value;
    showTexts();
    fitPicture(ui.image);  // the colour key's lines under it may have changed
  });
  window.addEventListener('hashchange', () => applyLink(location.hash));
}

// Lenslets, seed and frame number: the frames of one animation each get their own
// name, in the order they were drawn.
function fileName({ lenslets, seed, frame }) {
  return `ombrix-${lenslets}-${seed}-${String(frame).padStart(6, '0')}.png`;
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

// The sliders' ranges and starting values, the menus' entries, from the core's
// table of settings.
function setUpControls(rules) {
  for (const slider of document.querySelectorAll('input[type="range"][data-setting], input[data-range]')) {
    const row = rules.settings.find((r) => r.key === (slider.dataset.setting ?? slider.dataset.range));
    if (row.kind === 'ladder') {
      Object.assign(slider, { min: 0, max: rules.photonLadder.length - 1, step: 1,
        value: rules.photonLadder.indexOf(row.initial) });
    } else {
      Object.assign(slider, { min: row.low, max: row.high, step: row.step, value: row.initial });
    }
  }
  ui.exaggeration.value = rules.modes[0].exaggeration;
  const options = (select, names, label) => select.replaceChildren(
    ...names.map((name) => new Option(label(name), name)));
  // Their texts in the page's language come after (showMenus).
  options(ui.mode, rules.modes.map((m) => m.name), (name) => name);
  options(ui.source, rules.noiseSources, (name) => name);
  options(ui.reconstructor, rules.reconstructors, (name) => name);
  options(ui.palette, rules.palettes.map((p) => p.name), (name) => name);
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
// ticks, the focus), which would otherwise hold the paint back.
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
  // The colour key under the picture has its items and texts now: less room is left.
  fitPicture(ui.image);
  await painted();
  if (core) {
    drawAllTicks();
  }
  takeFocus();
  document.body.dataset.ready = 'true';
}

start();

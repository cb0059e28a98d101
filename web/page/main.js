// The page: shows the frames the core draws and passes the controls' values to it.

import { loadCore } from './core.js';
import { linkFor, linkLanguage, modeRule, parseLink } from './link.js';
import { showPicture, watchDensity, savePicture } from './picture.js';
import { stepLikeDesktop, drawTicks } from './slider.js';
import { TEXTS } from './texts.js';

const ANIMATION_MS = 250;
const byId = (id) => document.getElementById(id);
const ui = {
  image: byId('Image1'), button1: byId('Button1'), button2: byId('Button2'),
  trackBar1: byId('TrackBar1'), trackBar2: byId('TrackBar2'),
  label1: byId('Label1'), label2: byId('Label2'),
  mode: byId('mode'), amplitude: byId('amplitude'), dOverR0: byId('d-over-r0'), wind: byId('wind'),
  amplitudeLabel: byId('amplitude-label'), dOverR0Label: byId('d-over-r0-label'),
  windLabel: byId('wind-label'), explanation: byId('explanation'), rms: byId('rms'),
  save: byId('save'), copy: byId('copy'), language: byId('language'),
  notice: byId('notice'), description: byId('description'),
};

let core = null;  // stays null when the module cannot be loaded
let lang = 'fr';
let current = null;  // the request of the frame on screen
let timer = null;
let ignoredKeys = [];
let message = null;  // what else the notice says: (texts) => text

const text = () => TEXTS[lang];
const NO_CORE = (t) => t.noCore;
const DRAW_FAILED = (t) => t.drawFailed;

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
const needingCore = (action) => () => (core ? action() : say(NO_CORE));

// The French label and explanation are the core's; other languages translate them.
function modeLabel(name) {
  return text().modes?.[name] ?? modeRule(core.rules, name).label;
}

function freshSeed() {
  return crypto.getRandomValues(new Uint32Array(1))[0];
}

function wavefront() {
  return {
    mode: ui.mode.value,
    amplitude: Number(ui.amplitude.value),
    dOverR0: Number(ui.dOverR0.value),
    wind: Number(ui.wind.value),
  };
}

function draw(request) {
  if (!core.draw(request)) {
    say(DRAW_FAILED);
    return;
  }
  if (message === DRAW_FAILED) {
    say(null);
  }
  showPicture(ui.image, core.imageData());
  current = request;
  ui.save.disabled = false;
  ui.copy.disabled = false;
  describe();
}

// Outside turbulence every frame has fresh picks; in it the seed fixes the
// screen, and the frame number slides it by the wind.
function nextRequest() {
  const settings = {
    lenslets: Number(ui.trackBar1.value), noise: Number(ui.trackBar2.value), ...wavefront(),
  };
  const carryOn = modeRule(core.rules, settings.mode).turbulence && current &&
    current.frame < core.rules.ranges.frame.high;
  return {
    ...settings,
    seed: carryOn ? current.seed : freshSeed(),
    frame: carryOn ? current.frame + 1 : 0,
    displacements: null,
  };
}

function describe() {
  const t = text();
  const numbers = current ? core.numbers() : null;
  ui.rms.textContent = t.rms(numbers ? numbers.rmsError : null);
  ui.description.textContent = current
    ? t.describe({ ...current, ...numbers, label: modeLabel(current.mode) }) : t.noFrame;
}

function showLabels() {
  const t = text();
  ui.label1.textContent = t.label1(ui.trackBar1.value);
  ui.label2.textContent = t.label2(ui.trackBar2.value);
  ui.amplitudeLabel.textContent = t.amplitude(ui.amplitude.value);
  ui.dOverR0Label.textContent = t.dOverR0(ui.dOverR0.value);
  ui.windLabel.textContent = t.wind(ui.wind.value);
}

// Only the settings the mode uses are enabled; without the core, none.
function showPanel() {
  const rule = core ? modeRule(core.rules, ui.mode.value) : null;
  ui.amplitude.disabled = !rule?.amplitude;
  ui.dOverR0.disabled = !rule?.turbulence;
  ui.wind.disabled = !rule?.turbulence;
  ui.explanation.textContent = rule ? (text().explanations?.[rule.name] ?? rule.explanation) : '';
}

function showTexts() {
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
  ui.language.textContent = t.language;
  ui.language.lang = lang === 'fr' ? 'en' : 'fr';
  ui.language.setAttribute('aria-label', t.languageName);
  showNotice();
  showLabels();
  showPanel();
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
  draw(nextRequest());
}

function applyLink(hash) {
  if (!core) {
    lang = linkLanguage(hash) ?? lang;
    showTexts();
    return;
  }
  const link = parseLink(hash, core.rules);
  ignoredKeys = link.ignored.map((key) => key.slice(0, 24));
  message = null;
  lang = link.lang ?? lang;
  const { settings } = link;
  ui.trackBar1.value = settings.lenslets;
  ui.trackBar2.value = settings.noise;
  ui.mode.value = settings.mode;
  ui.amplitude.value = settings.amplitude;
  ui.dOverR0.value = settings.dOverR0;
  ui.wind.value = settings.wind;
  if (link.hasFrame) {
    current = null;
    draw({ ...settings, seed: link.seed ?? freshSeed(), displacements: link.displacements });
  }
  showTexts();
}

async function copyLink() {
  const hash = linkFor(current, lang, core.rules);
  history.replaceState(null, '', hash);
  // The page's link is now this clean one: what an earlier link had wrong is past.
  ignoredKeys = [];
  try {
    await navigator.clipboard.writeText(location.href);
    say((t) => t.copied);
  } catch {
    const { href } = location;
    say((t) => t.copyFailed(href));
  }
}

function connect() {
  ui.button1.addEventListener('click', needingCore(() => draw(nextRequest())));
  ui.button2.addEventListener('click', needingCore(toggleAnimation));
  for (const slider of [ui.trackBar1, ui.trackBar2, ui.amplitude, ui.dOverR0, ui.wind]) {
    stepLikeDesktop(slider);
  }
  ui.trackBar1.addEventListener('input', showLabels);
  ui.trackBar2.addEventListener('input', showLabels);
  for (const control of [ui.mode, ui.amplitude, ui.dOverR0, ui.wind]) {
    control.addEventListener('input', panelChanged);
  }
  ui.save.addEventListener('click', () => savePicture(ui.image, `ombrix-${current.lenslets}-${current.seed}.png`));
  ui.copy.addEventListener('click', copyLink);
  ui.language.addEventListener('click', () => {
    lang = lang === 'fr' ? 'en' : 'fr';
    showTexts();
  });
  window.addEventListener('hashchange', () => applyLink(location.hash));
}

// The panel changes the frame on screen: same picks, same frame number.
function panelChanged() {
  showLabels();
  showPanel();
  if (current) {
    draw({ ...current, ...wavefront() });
  }
}

// The sliders' ranges and starting values and the modes, from the core's rules.
function setUpControls(rules) {
  for (const slider of document.querySelectorAll('input[data-range]')) {
    const { low, high, initial } = rules.ranges[slider.dataset.range];
    Object.assign(slider, { min: low, max: high, value: initial });
  }
  for (const ticks of document.querySelectorAll('.ticks')) {
    drawTicks(ticks.previousElementSibling, ticks, Number(ticks.dataset.interval));
  }
  ui.mode.append(...rules.modes.map((mode) => new Option(mode.label, mode.name)));
}

// Without the core the page still switches language and moves its sliders, and
// the notice says why no frame comes.
async function start() {
  const loading = loadCore();
  watchDensity(ui.image);
  ui.image.getContext('2d').fillStyle = '#fff';
  ui.image.getContext('2d').fillRect(0, 0, ui.image.width, ui.image.height);
  try {
    core = await loading;
    setUpControls(core.rules);
  } catch (error) {
    console.warn('ombrix: no core', error);
    core = null;
    message = NO_CORE;
    ui.mode.disabled = true;
  }
  connect();
  applyLink(location.hash);
  ui.button1.focus();
  document.body.dataset.ready = 'true';
}

start();

// The page: shows the frames the core draws and passes the controls' values to it.

import { loadCore, MODES } from './core.js';
import { parseLink, linkFor, usesAmplitude, LIMITS } from './link.js';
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

let core = null;
let lang = 'fr';
let current = null;  // the request of the frame on screen
let timer = null;
let ignoredKeys = [];

const text = () => TEXTS[lang];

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
    return;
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
  const carryOn = settings.mode === 'turbulence' && current && current.frame < LIMITS.frame[1];
  return {
    ...settings,
    seed: carryOn ? current.seed : freshSeed(),
    frame: carryOn ? current.frame + 1 : 0,
    displacements: null,
  };
}

function describe() {
  const t = text();
  ui.rms.textContent = t.rms(current ? core.numbers().rmsError : null);
  ui.description.textContent = current
    ? t.describe({ ...current, ...core.numbers() }) : t.noFrame;
}

function showLabels() {
  const t = text();
  ui.label1.textContent = t.label1(ui.trackBar1.value);
  ui.label2.textContent = t.label2(ui.trackBar2.value);
  ui.amplitudeLabel.textContent = t.amplitude(ui.amplitude.value);
  ui.dOverR0Label.textContent = t.dOverR0(ui.dOverR0.value);
  ui.windLabel.textContent = t.wind(ui.wind.value);
}

function showPanel() {
  const mode = ui.mode.value;
  ui.amplitude.disabled = !usesAmplitude(mode);
  ui.dOverR0.disabled = mode !== 'turbulence';
  ui.wind.disabled = mode !== 'turbulence';
  ui.explanation.textContent = text().explanations[mode];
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
    option.textContent = t.modes[option.value];
  }
  ui.language.textContent = t.language;
  ui.language.lang = lang === 'fr' ? 'en' : 'fr';
  ui.language.setAttribute('aria-label', t.languageName);
  ui.notice.textContent = ignoredKeys.length ? t.ignored(ignoredKeys) : '';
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
  const link = parseLink(hash);
  ignoredKeys = link.ignored.map((key) => key.slice(0, 24));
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
  const hash = linkFor(current, lang);
  history.replaceState(null, '', hash);
  try {
    await navigator.clipboard.writeText(location.href);
    ui.notice.textContent = text().copied;
  } catch {
    ui.notice.textContent = text().copyFailed(location.href);
  }
}

function connect() {
  ui.button1.addEventListener('click', () => draw(nextRequest()));
  ui.button2.addEventListener('click', toggleAnimation);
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

async function start() {
  const loading = loadCore();
  for (const ticks of document.querySelectorAll('.ticks')) {
    drawTicks(ticks.previousElementSibling, ticks, Number(ticks.dataset.interval));
  }
  ui.mode.append(...MODES.map((mode) => new Option(mode, mode)));
  watchDensity(ui.image);
  ui.image.getContext('2d').fillStyle = '#fff';
  ui.image.getContext('2d').fillRect(0, 0, ui.image.width, ui.image.height);
  core = await loading;
  connect();
  applyLink(location.hash);
  ui.button1.focus();
  document.body.dataset.ready = 'true';
}

start();

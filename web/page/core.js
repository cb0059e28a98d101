// The core compiled to WebAssembly: a running lesson that the page tells what the
// user did, in a link's words, and whose state and pictures it reads back.

import { useCoreNumbers } from './format.js';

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

// The rules the module was built with (sensor::rulesJson): {ranges: {lenslets:
// {low, high, initial}, ...}, settings: the table of settings ([{key, option, kind,
// low, high, initial, step, names}, ...]), modes: [{name, amplitude, turbulence,
// wavefront, period, drifts, wind, exaggeration}, ...], gainStep,
// misregistrationStep, photonLadder, noiseSources, reconstructors, palettes: [{name,
// field, traces, marks, key: [{name, mark, colour}, ...]}, ...], every colour as CSS,
// languages: the codes of the languages the core speaks}.
export function rulesOf(exports) {
  // The pointer first: the first call makes the text and may grow the memory.
  const pointer = exports.ombrix_rules();
  return JSON.parse(textAt(exports, pointer, exports.ombrix_rules_length()));
}

const decoder = new TextDecoder();

function textAt(exports, pointer, length) {
  return decoder.decode(new Uint8Array(exports.memory.buffer, pointer, length));
}

// The text that ombrix_texts, ombrix_description or ombrix_number made, from the
// pointer it returned: the call first, since it may grow the memory.
const lastText = (exports, pointer) => textAt(exports, pointer, exports.ombrix_text_length());

// A text of the core in each of its languages: {fr: ..., en: ..., es: ...}, from
// `call(language)` (ombrix_texts or ombrix_description).
function inEveryLanguage(exports, languages, call) {
  return Object.fromEntries(languages.map((code, index) => [code, lastText(exports, call(index))]));
}

// The core's texts the page shows, in each language (sensor::textsJson): {fr:
// {modes: {random: {label, explanation}, ...}, palettes: {classic: label, ...},
// keys: {lenslets: label, ...}}, en: ..., es: ...}.
export function textsOf(exports, rules) {
  const texts = inEveryLanguage(exports, rules.languages, exports.ombrix_texts);
  return Object.fromEntries(Object.entries(texts).map(([code, json]) => [code, JSON.parse(json)]));
}

// The pictures the core draws, by their index in the module (OMBRIX_IMAGE_*).
export const IMAGES = ['frame', 'chart', 'tilt', 'plot', 'rejection', 'matrix', 'values'];

// The one-file page carries the module as base64 in a data block; the site serves it.
export const embeddedModule = () => document.getElementById('ombrix-wasm');

// What a user did, as an action either engine performs the same way (engines.js):
// {type: 'open', hash, seed}, {type: 'next', lenslets, noise, seed}, {type:
// 'change', words}, {type: 'flatMirror' or 'newScreen', lenslets, noise, seed},
// {type: 'calibrate'}, {type: 'plot', lenslet}, {type: 'calibration', shown}.
// Returns what the core then shows: {state, images}, the images over the core's
// memory until its next action (see Core.shown).
export function perform(core, action) {
  const { type } = action;
  if (type === 'open') {
    core.open(action.hash, action.seed);
  } else if (type === 'next') {
    core.wasm.ombrix_next(action.lenslets, action.noise, action.seed >>> 0);
  } else if (type === 'change') {
    core.wasm.ombrix_change(core.input(action.words));
  } else if (type === 'flatMirror') {
    core.wasm.ombrix_flat_mirror(action.lenslets, action.noise, action.seed >>> 0);
  } else if (type === 'newScreen') {
    core.wasm.ombrix_new_screen(action.lenslets, action.noise, action.seed >>> 0);
  } else if (type === 'calibrate') {
    core.wasm.ombrix_calibrate();
  } else if (type === 'plot') {
    core.wasm.ombrix_plot_lenslet(action.lenslet);
  } else if (type === 'calibration') {
    core.wasm.ombrix_show_calibration(action.shown ? 1 : 0);
  }
  return core.shown();
}

// The frame number in a state's controls: for a link read, the frame it asks for.
export const frameOf = (state) => state.controls.find((control) => control.key === 'frame').value;

class Core {
  constructor(exports) {
    this.wasm = exports;
    this.rules = rulesOf(exports);
    this.texts = textsOf(exports, this.rules);
    this.encoder = new TextEncoder();
    const { languages } = this.rules;
    useCoreNumbers((value, decimals, fixed, lang) => lastText(exports,
      exports.ombrix_number(value, decimals, fixed ? 1 : 0, languages.indexOf(lang))));
  }

  // Writes `text` where the module reads its next text; returns its length in bytes.
  input(text) {
    const bytes = this.encoder.encode(text);
    // The pointer first: asking for room may grow the memory and detach older views.
    const pointer = this.wasm.ombrix_input(bytes.length);
    new Uint8Array(this.wasm.memory.buffer, pointer, bytes.length).set(bytes);
    return bytes.length;
  }

  // Opens a link's frame (`seed` its seed when the link gives none); false when
  // the link holds no setting.
  open(hash, seed) {
    return this.wasm.ombrix_open(this.input(hash), seed >>> 0) === 1;
  }

  // The link's settings as the controls would show them, and what it had wrong, read
  // without opening it: {shown: false, ignored, controls}.
  read(hash) {
    this.wasm.ombrix_read(this.input(hash));
    return this.shown().state;
  }

  // Makes the link's frame `frame` without drawing it: a slice of a far frame.
  warm(hash, frame) {
    this.wasm.ombrix_warm(this.input(hash), frame);
  }

  // The frames opening the link runs through from where this core's run stands.
  framesToOpen(hash) {
    return this.wasm.ombrix_frames_to_open(this.input(hash));
  }

  // The state after the last action (ombrix_web.h), with the frame's sentence in
  // each language (descriptions: {fr, en, es}), and its pictures.
  shown() {
    const wasm = this.wasm;
    const state = JSON.parse(textAt(wasm, wasm.ombrix_state(), wasm.ombrix_state_length()));
    const images = {};
    if (state.shown) {
      state.descriptions = inEveryLanguage(wasm, this.rules.languages, wasm.ombrix_description);
      IMAGES.forEach((name, i) => {
        images[name] = this.image(i);
      });
    }
    return { state, images };
  }

  // An ImageData where there is one (a page, a worker), else its fields (node's tests).
  image(which) {
    const wasm = this.wasm;
    const width = wasm.ombrix_image_width(which);
    const height = wasm.ombrix_image_height(which);
    const bytes = new Uint8ClampedArray(wasm.memory.buffer, wasm.ombrix_image_pixels(which),
      width * height * 4);
    return globalThis.ImageData ? new ImageData(bytes, width, height)
      : { data: bytes, width, height };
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

// The desktop's pixels for a frame: from ombrix-frame when the build has it (it
// takes every option a link does but the loop's and the exaggeration), otherwise
// and for those from web_native_frame (the same core and canvas, built natively
// without Qt).

import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { readPpm } from './images.mjs';

const exporter = process.env.OMBRIX_FRAME;
const tool = process.env.OMBRIX_NATIVE_FRAME;

// A frame: {mode, lenslets, noise, seed or displacements, amplitude, dOverR0,
// wind, period, frame, source, photons, readNoise, spotWidth, palette, exaggeration, gain
// (hundredths) and delay with loop: true}; unset options take the page's
// defaults, and a frame with a detector leaves the noise unset.
// [field, key in a link and on a case line, the exporter's option where it differs]
const OPTIONS = [['amplitude', 'amplitude'], ['dOverR0', 'd-over-r0'], ['wind', 'wind'],
  ['period', 'period'], ['frame', 'frame'], ['source', 'source', 'noise-source'],
  ['photons', 'photons'], ['readNoise', 'read-noise'], ['spotWidth', 'spot', 'spot-factor'],
  ['palette', 'palette']];

// The gain as a link writes it, from hundredths.
const gainText = (g) => `${Math.trunc(g / 100)}.${String(g % 100).padStart(2, '0')}`;

// The loop's and the exaggeration's [key, value in a link, value on a case line].
function drawing(frame) {
  const loop = frame.loop ? [['loop', 1, 1], ['gain', gainText(frame.gain), frame.gain],
    ['delay', frame.delay, frame.delay]] : [];
  const exaggeration = frame.exaggeration === undefined ? []
    : [['exaggeration', frame.exaggeration, frame.exaggeration]];
  return [...loop, ...exaggeration];
}

// Given displacements, a seed, or both (the turbulence screen keeps its seed).
function picks(frame) {
  const given = frame.displacements ? [['displacements', frame.displacements.join(',')]] : [];
  return frame.seed === undefined ? given : [...given, ['seed', frame.seed]];
}

function known(frame) {
  return OPTIONS.filter(([field]) => frame[field] !== undefined)
    .map(([field, name, option = name]) => [name, frame[field], option]);
}

const noise = (frame) => (frame.noise === undefined ? [] : [['noise', frame.noise]]);

export function hashOf(frame) {
  const parts = [['lenslets', frame.lenslets], ...noise(frame), ...picks(frame),
    ['wavefront', frame.mode], ...known(frame), ...drawing(frame).map(([key, value]) => [key, value])];
  return `#${parts.map(([key, value]) => `${key}=${value}`).join('&')}`;
}

function exporterArgs(frame, output) {
  const args = ['--lenslets', frame.lenslets,
    ...[...noise(frame), ...picks(frame)].flatMap(([key, value]) => [`--${key}`, value])];
  if (frame.mode !== 'random') {
    args.push('--wavefront', frame.mode);
  }
  args.push(...known(frame).flatMap(([, value, option]) => [`--${option}`, value]));
  return [...args.map(String), '--output', output];
}

function caseLine(frame) {
  const options = [...picks(frame), ...known(frame),
    ...drawing(frame).map(([key, , value]) => [key, value])];
  // The noise is a case's third word, whether it applies or not.
  return [frame.mode, frame.lenslets, frame.noise ?? 0, ...options.map(([k, v]) => `${k}=${v}`)]
    .join(' ');
}

// Which program draws this frame natively, for the test's name.
export function nativeSource(frame = {}) {
  return exporter && drawing(frame).length === 0 ? 'ombrix-frame' : 'web_native_frame';
}

// RGB samples, top row first.
export function nativePixels(frame) {
  const folder = mkdtempSync(join(tmpdir(), 'ombrix-native-'));
  try {
    const output = join(folder, 'frame.ppm');
    if (nativeSource(frame) === 'ombrix-frame') {
      execFileSync(exporter, exporterArgs(frame, output));
    } else {
      execFileSync(tool, [caseLine(frame), output]);
    }
    return readPpm(readFileSync(output)).rgb;
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The frame's sentence in language `lang` as the window says it (the core's,
// natively).
export function nativeDescription(frame, lang) {
  return execFileSync(tool, [caseLine(frame), '--describe', lang], { encoding: 'utf8' });
}

// The strip chart of frames 0 to frame.frame, each added in turn, drawn at
// width x height: RGB samples, top row first.
export function nativeChart(frame, width, height) {
  const folder = mkdtempSync(join(tmpdir(), 'ombrix-chart-'));
  try {
    const output = join(folder, 'chart.ppm');
    execFileSync(tool, [caseLine(frame), output, '--chart', String(width), String(height)]);
    return readPpm(readFileSync(output)).rgb;
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The exporter's exit status for `args` with an --output of its own; null when
// the build has no exporter.
export function exporterStatus(args) {
  if (!exporter) {
    return null;
  }
  const folder = mkdtempSync(join(tmpdir(), 'ombrix-status-'));
  try {
    const output = join(folder, 'frame.ppm');
    return spawnSync(exporter, [...args.map(String), '--output', output]).status;
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The exporter's success line for `args` with an --output of its own; null when
// the build has no exporter.
export function exporterLine(args) {
  if (!exporter) {
    return null;
  }
  const folder = mkdtempSync(join(tmpdir(), 'ombrix-line-'));
  try {
    const output = join(folder, 'frame.ppm');
    return execFileSync(exporter, [...args.map(String), '--output', output], { encoding: 'utf8' });
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The exporter's table of the frame (ombrix-frame --table), one object per
// lenslet keyed by the header's columns, every value a string; null when the build
// has no exporter.
export function exporterTable(frame) {
  if (!exporter) {
    return null;
  }
  const folder = mkdtempSync(join(tmpdir(), 'ombrix-table-'));
  try {
    const table = join(folder, 'frame.csv');
    execFileSync(exporter, [...exporterArgs(frame, join(folder, 'frame.ppm')), '--table', table]);
    const [header, ...rows] = readFileSync(table, 'utf8').trim().split('\n')
      .map((line) => line.split(','));
    return rows.map((row) => Object.fromEntries(header.map((column, i) => [column, row[i]])));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

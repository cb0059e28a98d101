// The desktop's pixels for a frame: from ombrix-frame when the build has it,
// otherwise from web_native_frame (the same core and canvas, built natively
// without Qt), which also writes the exporter's arguments for a link.

import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { readPpm } from './images.mjs';

const exporter = process.env.OMBRIX_FRAME;
const tool = process.env.OMBRIX_NATIVE_FRAME;

// `use(folder)` in a fresh temporary folder, removed after; returns what it returns.
export function inFreshFolder(prefix, use) {
  const folder = mkdtempSync(join(tmpdir(), prefix));
  try {
    return use(folder);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// A CSV table the exporter wrote, one object per row keyed by the header's columns,
// every value a string.
export function csvRows(path) {
  const [header, ...rows] = readFileSync(path, 'utf8').trim().split('\n')
    .map((line) => line.split(','));
  return rows.map((row) => Object.fromEntries(header.map((column, i) => [column, row[i]])));
}

// A frame is a link's hash, or an object of a link's words ({lenslets: 12,
// wavefront: 'defocus', displacements: [1, 2, 3], ...}); the core reads it (the
// page's and the native tool's alike), so no test holds a copy of its table.
export function hashOf(frame) {
  if (typeof frame === 'string') {
    return frame;
  }
  const words = Object.entries(frame).map(([key, value]) =>
    `${key}=${Array.isArray(value) ? value.join(',') : value}`);
  return `#${words.join('&')}`;
}

// The exporter's arguments for the frame, as the core writes them, with `output`.
export function exporterArgs(frame, output) {
  const words = execFileSync(tool, ['--command', hashOf(frame)], { encoding: 'utf8' })
    .trim().split('\n');
  return [...words.slice(0, -1), output];
}

// Which program draws this frame natively, for the test's name.
export function nativeSource() {
  return exporter ? 'ombrix-frame' : 'web_native_frame';
}

// RGB samples, top row first.
export function nativePixels(frame) {
  return inFreshFolder('ombrix-native-', (folder) => {
    const output = join(folder, 'frame.ppm');
    if (exporter) {
      execFileSync(exporter, exporterArgs(frame, output));
    } else {
      execFileSync(tool, [hashOf(frame), output]);
    }
    return readPpm(readFileSync(output)).rgb;
  });
}

// The frame's sentence in language `lang` as the window says it (the core's,
// natively).
export function nativeDescription(frame, lang) {
  return execFileSync(tool, [hashOf(frame), '--describe', lang], { encoding: 'utf8' });
}

// The strip chart the run shows at the frame, as the page draws it: RGB samples,
// top row first.
export function nativeChart(frame) {
  return inFreshFolder('ombrix-chart-', (folder) => {
    const output = join(folder, 'chart.ppm');
    execFileSync(tool, [hashOf(frame), output, '--chart']);
    return readPpm(readFileSync(output)).rgb;
  });
}

// The exporter's exit status for `args` with an --output of its own; null when
// the build has no exporter.
export function exporterStatus(args) {
  if (!exporter) {
    return null;
  }
  return inFreshFolder('ombrix-status-', (folder) => spawnSync(exporter,
    [...args.map(String), '--output', join(folder, 'frame.ppm')]).status);
}

// The exporter's success line for `args` with an --output of its own; null when
// the build has no exporter.
export function exporterLine(args) {
  if (!exporter) {
    return null;
  }
  return inFreshFolder('ombrix-line-', (folder) => execFileSync(exporter,
    [...args.map(String), '--output', join(folder, 'frame.ppm')], { encoding: 'utf8' }));
}

// The exporter's table of the frame (ombrix-frame --table), one object per
// lenslet keyed by the header's columns, every value a string; null when the build
// has no exporter.
export function exporterTable(frame) {
  if (!exporter) {
    return null;
  }
  return inFreshFolder('ombrix-table-', (folder) => {
    const table = join(folder, 'frame.csv');
    execFileSync(exporter, [...exporterArgs(frame, join(folder, 'frame.ppm')), '--table', table]);
    return csvRows(table);
  });
}

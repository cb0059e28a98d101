// The guided activities under node: docs/activities.md is made from them, each
// link sets a whole frame through the page's link parser, each exporter command
// runs as written, and the exporter measures the figures the answers quote. Run
// with node --test.

import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { ACTIVITIES, ACTIVITY_LANGUAGES, ACTIVITY_WORDS } from '../page/activities.js';
import { linkLanguage } from '../page/link.js';
import { DOC_PATH, activitiesMarkdown } from '../tools/activities-doc.mjs';
import { csvRows, inFreshFolder } from './native.mjs';
import { moduleCore } from './rules.mjs';
import { EigenvalueDecomposition, Matrix } from 'ml-matrix';

let core;
before(async () => {
  core = await moduleCore();
});

const TEXT_FIELDS = ['title', 'goal', 'steps', 'look', 'question', 'answer'];
const FILE_OPTIONS = new Set(['--output', '--table', '--series', '--calibration']);

// The detector instead of the uniform picks, with light enough to read every spot.
const PHOTONS = { '--noise': null, '--noise-source': 'photons', '--photons': '1000000' };
// The photons activity's last setting: starved turbulence, 400 frames of a fast screen.
const STARVED = {
  '--wavefront': 'turbulence', '--wind': '40', '--photons': '100', '--read-noise': '3',
  '--frame': '399', '--series': 'starved.csv',
};

const same = (count, value) => Array(count).fill(value);
const alternating = (count, value) => same(count, 0).map((_, i) => String(i % 2 ? value : -value));

// Columns of a table the command writes, as the answers read them: [activity,
// options changed (see commandWords), column, values].
const TABLE_ANSWERS = [
  ['reading', {}, 'v', ['8', '8', '0']],
  ['modes', {}, 'd', same(16, '38')],
  // The blind periods of a 30-row pitch: s, s/2, s/3 at any phase, 2s, 2s/3, 2s/5 at
  // 0 and 180 degrees; at 90 degrees 2s moves every spot, inside its window.
  ['cannot-see', {}, 'd', same(16, '0')],
  ['cannot-see', { '--phase': '45' }, 'd', same(16, '0')],
  ['cannot-see', { '--period': '15', '--phase': '45' }, 'd', same(16, '0')],
  ['cannot-see', { '--period': '10', '--phase': '135' }, 'd', same(16, '0')],
  ['cannot-see', { '--period': '60' }, 'd', same(16, '0')],
  ['cannot-see', { '--period': '60', '--phase': '180' }, 'd', same(16, '0')],
  ['cannot-see', { '--period': '20' }, 'd', same(16, '0')],
  ['cannot-see', { '--period': '12', '--phase': '180' }, 'd', same(16, '0')],
  ['cannot-see', { '--period': '60', '--phase': '90' }, 'd', alternating(16, 127)],
  ['cannot-see', { ...PHOTONS, '--period': '60', '--phase': '90' }, 'in_window', same(16, '1')],
  ['cannot-see', { ...PHOTONS, '--period': '12', '--phase': '90' }, 'in_window', same(16, '1')],
  // The alias's spots, with the mirror still flat, inside their windows with photons.
  ['alias-loop', { ...PHOTONS, '--frame': '0', '--table': 'open.csv' }, 'in_window', same(16, '1')],
];

function csvColumn(path, name) {
  const rows = csvRows(path);
  assert.ok(name in rows[0], `${path} has no column ${name}`);
  return rows.map((row) => row[name]);
}

// What the answers read from the series: a figure at a frame, the root of the mean
// square over frames from..to, the measured rejection there (the page pools its
// last 100 frames the same way), the growth per frame from one frame to another,
// the first frame with an actuator at its stroke.
const frames = (files, from, to) => csvRows(files['--series'])
  .filter((row) => Number(row.frame) >= from && Number(row.frame) <= to);
const atFrame = (column, frame) => (files) => Number(frames(files, frame, frame)[0][column]);
const pooled = (column, from, to) => (files) => {
  const rows = frames(files, from, to);
  assert.equal(rows.length, to - from + 1, 'every frame written');
  return Math.sqrt(rows.reduce((sum, row) => sum + Number(row[column]) ** 2, 0) / rows.length);
};
const rejectionOver = (from, to) => (files) =>
  pooled('residual_rms_rad', from, to)(files) / pooled('incoming_rms_rad', from, to)(files);
const growthPerFrame = (from, to) => (files) => (atFrame('residual_rms_rad', to)(files) /
  atFrame('residual_rms_rad', from)(files)) ** (1 / (to - from));
const firstClamped = (files) =>
  Number(csvRows(files['--series']).find((row) => Number(row.clamped_actuators) > 0).frame);

// The measured interaction matrix, and the singular modes of M: the eigenvectors of
// M^T M, the values rising, each value the square of M's singular value. The first
// is the one shape no spot sees.
const matrixOf = (files) =>
  csvRows(files['--calibration']).map((row) => Object.values(row).slice(1).map(Number));
function singularModes(files) {
  const m = matrixOf(files);
  const n = m[0].length;
  const gram = Array.from({ length: n },
    (_, i) => Array.from({ length: n }, (__, j) => m.reduce((sum, row) => sum + row[i] * row[j], 0)));
  // ml-matrix, not the core's own decomposition: the answers are checked apart from it.
  const eigen = new EigenvalueDecomposition(new Matrix(gram), { assumeSymmetric: true });
  const vectors = eigen.eigenvectorMatrix;
  return eigen.realEigenvalues
    .map((value, k) => ({ value: Math.max(value, 0), vector: vectors.getColumn(k) }))
    .sort((a, b) => a.value - b.value);
}
const singularValue = (rank) => (files) => {
  const modes = singularModes(files);
  return Math.sqrt(modes[rank < 0 ? modes.length + rank : rank].value);
};
const conditionNumber = (files) => singularValue(-1)(files) / singularValue(1)(files);
// The smallest seen value's shape, asserted one slow half-wave (rising or falling
// throughout): the size of its end actuator.
function slowestShapeEnd(files) {
  const shape = singularModes(files)[1].vector;
  const steps = shape.slice(1).map((x, i) => Math.sign(x - shape[i]));
  assert.ok(steps.every((step) => step === steps[0] && step !== 0), `one half-wave: ${shape}`);
  return Math.abs(shape[0]);
}
// trace((M^T M)^+) over the `kept` largest modes, in px^2 per px^2 as the page gives it.
const noiseTrace = (kept) => (files) =>
  singularModes(files).slice(-kept).reduce((sum, mode) => sum + 1 / mode.value, 0);
// How many spots an actuator pattern moves, by the measured matrix.
const spotsMovedBy = (pattern) => (files) => matrixOf(files)
  .filter((row) => Math.abs(row.reduce((sum, x, k) => sum + x * pattern(k), 0)) > 1e-9).length;
const spotsOut = (files) => csvColumn(files['--table'], 'in_window').filter((v) => v === '0').length;

const RESIDUAL = 'residual_rms_rad';
const INCOMING = 'incoming_rms_rad';
const ERROR = 'error_rms_rad';
const MEASURED = { '--reconstructor': 'measured' };

// The figures the answers quote, each measured by the exporter with the activity's
// command: [activity, options changed, what is read, the figure as the English text
// writes it]. The run is deterministic, so the figure is the measurement rounded as
// written; the French and Spanish texts write it with a decimal comma.
const MEASURED_ANSWERS = [
  ['gain-and-delay', {}, pooled(ERROR, 10, 30), '0.71'],
  ['gain-and-delay', {}, pooled(RESIDUAL, 10, 30), '0.37'],
  ['gain-and-delay', {}, atFrame(RESIDUAL, 60), '21.70'],
  ['gain-and-delay', {}, growthPerFrame(60, 79), '1.09'],
  ['gain-and-delay', {}, firstClamped, '68'],
  ['frequency-response', {}, rejectionOver(201, 300), '0.40'],
  ['frequency-response', { '--delay': '2' }, rejectionOver(201, 300), '0.43'],
  ['frequency-response', { '--wind': '16' }, rejectionOver(201, 300), '0.71'],
  ['frequency-response', { '--wind': '16', '--delay': '2' }, rejectionOver(201, 300), '0.97'],
  ['frequency-response', { '--wind': '17', '--delay': '2' }, rejectionOver(201, 300), '1.06'],
  ['frequency-response', { '--wind': '24' }, rejectionOver(201, 300), '0.93'],
  ['frequency-response', { '--wind': '24', '--delay': '2' }, rejectionOver(201, 300), '1.69'],
  ['frequency-response', { '--wind': '27' }, rejectionOver(201, 300), '0.986'],
  ['frequency-response', { '--wind': '28' }, rejectionOver(201, 300), '1.004'],
  ['frequency-response', { ...PHOTONS, '--wind': '28', '--delay': '2' }, rejectionOver(201, 300), '2.01'],
  ['frequency-response', { ...PHOTONS, '--wind': '28', '--delay': '2', '--table': 'r.csv' }, spotsOut, '0'],
  ['fitting-error', {}, atFrame(RESIDUAL, 30), '1.37'],
  ['photons', { ...STARVED }, pooled(ERROR, 0, 399), '20.38'],
  ['photons', { ...STARVED }, pooled(INCOMING, 0, 399), '3.91'],
  ['photons', { ...STARVED, '--lenslets': '3' }, pooled(ERROR, 0, 399), '4.54'],
  ['photons', { ...STARVED, '--loop': '' }, pooled(RESIDUAL, 50, 399), '71.44'],
  ['photons', { ...STARVED, '--loop': '' }, pooled(INCOMING, 50, 399), '4.04'],
  ['photons', { ...STARVED, '--loop': '', '--lenslets': '3' }, pooled(RESIDUAL, 50, 399), '2.84'],
  ['alias-loop', {}, atFrame(INCOMING, 60), '28.25'],
  ['alias-loop', {}, atFrame(RESIDUAL, 60), '39.53'],
  ['alias-loop', { '--period': '28' }, atFrame(RESIDUAL, 60), '38.89'],
  ['alias-loop', { '--period': '30' }, atFrame(RESIDUAL, 60), '28.25'],
  ['singular-values', {}, singularValue(1), '2.34'],
  ['singular-values', {}, singularValue(-1), '25.23'],
  ['singular-values', {}, conditionNumber, '10.79'],
  ['singular-values', {}, slowestShapeEnd, '0.34'],
  ['singular-values', {}, spotsMovedBy(() => 1), '0'],
  ['singular-values', {}, noiseTrace(16), '0.30'],
  ['singular-values', {}, noiseTrace(15), '0.12'],
  ['singular-values', {}, atFrame(INCOMING, 30), '11.57'],
  ['singular-values', { '--modes': '15' }, atFrame(RESIDUAL, 30), '11.76'],
  ['singular-values', {}, atFrame(RESIDUAL, 30), '0.24'],
  ['singular-values', { '--modes': '15', '--wavefront': 'defocus' }, atFrame(RESIDUAL, 30), '0.10'],
  ['singular-values', { '--modes': '14', '--wavefront': 'defocus' }, atFrame(RESIDUAL, 30), '12.29'],
  ['slipped-mirror', {}, atFrame(RESIDUAL, 0), '11.57'],
  ['slipped-mirror', {}, atFrame(RESIDUAL, 60), '1.99'],
  ['slipped-mirror', { '--misregistration': '0.65' }, atFrame(RESIDUAL, 10), '7.69'],
  ['slipped-mirror', { '--misregistration': '0.65' }, atFrame(RESIDUAL, 30), '92.27'],
  ['slipped-mirror', { '--misregistration': '0.65' }, atFrame('clamped_actuators', 30), '5'],
  ['slipped-mirror', { ...MEASURED, '--misregistration': '0.65' }, atFrame(RESIDUAL, 1), '5.63'],
  ['slipped-mirror', { ...MEASURED, '--misregistration': '0.65' }, atFrame(RESIDUAL, 2), '2.88'],
  ['slipped-mirror', { ...MEASURED, '--misregistration': '0.65' }, atFrame(RESIDUAL, 60), '1.65'],
  ['slipped-mirror', { ...MEASURED, '--misregistration': '0.65' }, atFrame('strehl', 60), '0.60'],
  ['slipped-mirror', { ...MEASURED, '--misregistration': '0.65' }, atFrame('strehl_marechal', 60), '0.07'],
  ['slipped-mirror', { '--misregistration': '0.5' }, singularValue(1), '1.17'],
  ['slipped-mirror', { '--misregistration': '0.5' }, spotsMovedBy((k) => (k % 2 ? 0 : 1)), '0'],
  ['slipped-mirror', { '--misregistration': '0.5' }, spotsMovedBy(() => 1), '1'],
];

// The activity's command as words with `changes` made: {option: value} sets an
// option's value or adds it, {option: ''} adds a flag, {option: null} takes the
// option out with its value.
function commandWords(item, changes = {}) {
  const [program, ...words] = item.command.split(' ');
  assert.equal(program, 'ombrix-frame');
  const options = [];
  for (const word of words) {
    if (word.startsWith('--')) {
      options.push([word]);
    } else {
      options[options.length - 1].push(word);
    }
  }
  for (const [option, value] of Object.entries(changes)) {
    const at = options.findIndex(([name]) => name === option);
    const entry = value === null ? null : [option, ...(value === '' ? [] : [value])];
    if (at < 0) {
      assert.ok(entry, `${item.id} has no ${option} to take out`);
      options.push(entry);
    } else {
      options.splice(at, 1, ...(entry ? [entry] : []));
    }
  }
  return options.flat();
}

// Runs the exporter on `words` in a fresh folder and gives `read` the files it
// wrote, by option ({'--series': path, ...}); returns what `read` returns.
function exported(words, read) {
  const exporter = process.env.OMBRIX_FRAME;
  assert.ok(exporter, 'OMBRIX_FRAME names the built ombrix-frame');
  return inFreshFolder('ombrix-activity-', (dir) => {
    const files = {};
    const args = words.map((word, i) => {
      if (!FILE_OPTIONS.has(words[i - 1])) {
        return word;
      }
      files[words[i - 1]] = join(dir, word);
      return files[words[i - 1]];
    });
    const run = spawnSync(exporter, args, { encoding: 'utf8' });
    assert.equal(run.status, 0, run.stderr);
    for (const file of Object.values(files)) {
      assert.ok(existsSync(file), file);
    }
    return read(files);
  });
}

const activity = (id) => ACTIVITIES.find((item) => item.id === id);
const decimals = (figure) => (figure.split('.')[1] ?? '').length;

// Whether a language's texts of the activity write the figure, as a number of its own.
function writes(item, lang, figure) {
  const written = lang === 'en' ? figure : figure.replace('.', ',');
  const text = TEXT_FIELDS.map((field) => item[lang][field]).join(' ');
  return new RegExp(`(^|[^\\d.,])${written.replace('.', '\\.')}(?![\\d])`).test(text);
}

test('docs/activities.md is the one the activities make', () => {
  assert.equal(readFileSync(DOC_PATH, 'utf8'), activitiesMarkdown(),
    'run: node web/tools/activities-doc.mjs');
});

test('eight activities or more, each with every text in every language', () => {
  assert.ok(ACTIVITIES.length >= 8);
  assert.equal(new Set(ACTIVITIES.map((item) => item.id)).size, ACTIVITIES.length);
  for (const lang of ACTIVITY_LANGUAGES) {
    assert.deepEqual(Object.keys(ACTIVITY_WORDS[lang]).sort(),
      Object.keys(ACTIVITY_WORDS.fr).sort(), lang);
    for (const item of ACTIVITIES) {
      for (const field of TEXT_FIELDS) {
        assert.ok(item[lang]?.[field]?.trim(), `${item.id}: ${lang}.${field}`);
      }
    }
  }
});

test('every link sets a whole frame: no key ignored, its picks fixed', async (t) => {
  for (const item of ACTIVITIES) {
    await t.test(item.id, () => {
      assert.deepEqual(core.read(item.link).ignored, [], item.link);
      assert.ok(core.open(item.link, 1), 'a frame');
      assert.equal(linkLanguage(item.link), null, 'a link keeps the reader\'s language');
      const words = new URLSearchParams(item.link.slice(1));
      assert.ok(words.has('seed') || words.has('displacements'), 'the same frame every time');
    });
  }
});

test('every command runs as written and writes its files', async (t) => {
  for (const item of ACTIVITIES) {
    await t.test(item.id, () => {
      exported(commandWords(item), () => {});
    });
  }
});

test('the tables hold the answers\' columns', async (t) => {
  for (const [id, changes, column, values] of TABLE_ANSWERS) {
    const words = commandWords(activity(id), changes);
    await t.test(`${id} ${JSON.stringify(changes)} ${column}`, () => {
      exported(words, (files) => {
        assert.deepEqual(csvColumn(files['--table'], column), values);
      });
    });
  }
});

test('every figure the answers quote is the exporter\'s, in every language', async (t) => {
  for (const [id, changes, read, figure] of MEASURED_ANSWERS) {
    const item = activity(id);
    const words = commandWords(item, changes);
    await t.test(`${id} ${JSON.stringify(changes)} ${figure}`, () => {
      const measured = exported(words, read);
      assert.equal(measured.toFixed(decimals(figure)), figure, `measured ${measured}`);
      // A one-digit count is written out in words.
      for (const lang of figure.length > 1 ? ACTIVITY_LANGUAGES : []) {
        assert.ok(writes(item, lang, figure), `${lang} writes ${figure}`);
      }
    });
  }
});

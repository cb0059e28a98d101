// The guided activities under node: docs/activities.md is made from them, each
// link sets a whole frame through the page's link parser, and each exporter
// command runs as written. Run with node --test.

import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { ACTIVITIES, ACTIVITY_LANGUAGES, ACTIVITY_WORDS } from '../page/activities.js';
import { linkLanguage } from '../page/link.js';
import { DOC_PATH, activitiesMarkdown } from '../tools/activities-doc.mjs';
import { moduleCore } from './rules.mjs';

let core;
before(async () => {
  core = await moduleCore();
});

const TEXT_FIELDS = ['title', 'goal', 'steps', 'look', 'question', 'answer'];
const FILE_OPTIONS = new Set(['--output', '--table', '--series']);

// Answers read straight from a table the command writes: [activity, column, values].
const TABLE_ANSWERS = [
  ['reading', 'v', ['8', '8', '0']],
  ['modes', 'd', Array(16).fill('38')],
  ['cannot-see', 'd', Array(16).fill('0')],
];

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

function csvColumn(path, name) {
  const [header, ...rows] = readFileSync(path, 'utf8').trim().split('\n').map((r) => r.split(','));
  const column = header.indexOf(name);
  assert.ok(column >= 0, `${path} has no column ${name}`);
  return rows.map((row) => row[column]);
}

test('every command runs as written and writes its files', async (t) => {
  const exporter = process.env.OMBRIX_FRAME;
  assert.ok(exporter, 'OMBRIX_FRAME names the built ombrix-frame');
  for (const item of ACTIVITIES) {
    await t.test(item.id, () => {
      const [program, ...words] = item.command.split(' ');
      assert.equal(program, 'ombrix-frame');
      const dir = mkdtempSync(join(tmpdir(), 'ombrix-activity-'));
      try {
        const files = [];
        const args = words.map((word, i) => {
          if (!FILE_OPTIONS.has(words[i - 1])) {
            return word;
          }
          files.push(join(dir, word));
          return files[files.length - 1];
        });
        const run = spawnSync(exporter, args, { encoding: 'utf8' });
        assert.equal(run.status, 0, run.stderr);
        for (const file of files) {
          assert.ok(existsSync(file), file);
        }
        for (const [id, column, values] of TABLE_ANSWERS) {
          if (id === item.id) {
            const table = files.find((file) => file.endsWith('.csv'));
            assert.deepEqual(csvColumn(table, column), values, `column ${column}`);
          }
        }
      } finally {
        rmSync(dir, { recursive: true, force: true });
      }
    });
  }
});

// How many frames a core must run through to make a frame, from the last one it
// made, and the slices a far frame is reached by: under node, with the rules of
// the built module. Run with node --test.

import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import { initialSettings } from '../page/link.js';
import { FAR_FRAMES, SLICE_FRAMES, framesToRun, slices } from '../page/reach.js';
import { moduleRules } from './rules.mjs';

let rules;
let loop;
before(async () => {
  rules = await moduleRules();
  loop = { ...initialSettings(rules), wavefront: 'turbulence', loop: 1, seed: 5, frame: 0,
    displacements: null };
});

test('a run goes on from the frame it made; anything else starts again, or costs nothing', () => {
  const at = (frame, changed = {}) => ({ ...loop, frame, ...changed });
  const cases = [
    // [made, asked, frames to run]
    [null, at(100000), 100000],
    [at(99990), at(100000), 10],
    [at(99990), at(99990, { exaggeration: 7 }), 0],  // only the drawing changes
    [at(99990), at(99989), 99989],  // no way back: from frame 0
    [at(99990), at(100000, { seed: 6 }), 100000],
    [at(99990), at(100000, { gain: '0.55' }), 100000],
    [at(99990), at(100000, { displacements: [1, 2, 3] }), 100000],
    // Open, drifting turbulence slides its screen the same way.
    [at(10, { loop: false }), at(5000, { loop: false }), 4990],
    // Neither loop nor turbulence: the frame number only seeds the picks.
    [null, at(100000, { wavefront: 'tilt', loop: false }), 0],
    [null, at(100000, { wavefront: 'random', loop: false }), 0],
  ];
  for (const [made, asked, frames] of cases) {
    assert.equal(framesToRun(made, asked, rules), frames, JSON.stringify([made?.frame, asked]));
  }
});

test('a far frame is reached slice by slice, its own frame last', () => {
  const far = { ...loop, frame: 3 * SLICE_FRAMES + 7 };
  assert.deepEqual(slices(null, far, rules),
    [SLICE_FRAMES, 2 * SLICE_FRAMES, 3 * SLICE_FRAMES, far.frame]);
  assert.deepEqual(slices({ ...loop, frame: SLICE_FRAMES + 500 }, far, rules),
    [2 * SLICE_FRAMES + 500, far.frame]);
  assert.deepEqual(slices(null, { ...far, frame: SLICE_FRAMES }, rules), [SLICE_FRAMES]);
  assert.deepEqual(slices(null, { ...far, wavefront: 'coma', loop: false }, rules), [far.frame]);
  // A slice is never longer than what the page would compute at once.
  assert.ok(SLICE_FRAMES <= FAR_FRAMES);
});

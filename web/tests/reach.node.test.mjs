// How many frames the page's core runs through to open a link from where its run
// stands, and the slices a far frame is reached by: under node, through the built
// module. Run with node --test.

import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import { perform } from '../page/core.js';
import { FAR_FRAMES, SLICE_FRAMES, slices } from '../page/engines.js';
import { moduleCore } from './rules.mjs';

let core;
before(async () => {
  core = await moduleCore();
});

const LOOP = '#lenslets=3&noise=70&seed=5&wavefront=turbulence&loop=1';
const at = (frame, extra = '', base = LOOP) => `${base}${extra}&frame=${frame}`;
const OPEN = '#lenslets=3&noise=70&seed=5&wavefront=turbulence';

test('a run goes on from the frame it holds; anything else starts again, or costs nothing', () => {
  const cases = [
    // [the link the run holds, or none; the link asked; frames to run through]
    [null, at(100000), 100000],
    [at(99990), at(100000), 10],
    [at(99990), at(99990, '&exaggeration=7'), 0],  // only the drawing changes
    [at(99990), at(99989), 99989],  // no way back: from frame 0
    [at(99990), at(100000, '&seed=6'), 100000],
    [at(99990), at(100000, '&gain=0.55'), 100000],
    // A change of gain after the frame it holds: the same run, going on.
    [at(99990), at(100000, '&gain=0.50,99995:1.00'), 10],
    [at(99990, '&gain=0.50,500:1.00'), at(100000, '&gain=0.50,500:1.00'), 10],
    // Open, drifting turbulence slides its screen the same way.
    [at(10, '', OPEN), at(5000, '', OPEN), 4990],
    // Neither loop nor turbulence: the frame number only seeds the picks.
    [null, at(100000, '', '#lenslets=3&seed=5&wavefront=tilt'), 0],
    [null, at(100000, '', '#lenslets=3&seed=5'), 0],
  ];
  for (const [held, asked, frames] of cases) {
    perform(core, { type: 'open', hash: held ?? '#lenslets=4&seed=1', seed: 1 });
    assert.equal(core.framesToOpen(asked), frames, `${held} then ${asked}`);
  }
});

test('a far frame is reached slice by slice, its own frame last', () => {
  const far = 3 * SLICE_FRAMES + 7;
  assert.deepEqual(slices(0, far), [SLICE_FRAMES, 2 * SLICE_FRAMES, 3 * SLICE_FRAMES, far]);
  assert.deepEqual(slices(SLICE_FRAMES + 500, far), [2 * SLICE_FRAMES + 500, far]);
  assert.deepEqual(slices(0, SLICE_FRAMES), [SLICE_FRAMES]);
  assert.deepEqual(slices(far, far), [far]);
  // A slice is never longer than what the page would compute at once.
  assert.ok(SLICE_FRAMES <= FAR_FRAMES);
});

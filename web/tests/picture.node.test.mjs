// The picture's side for a room: whole device pixels per raster pixel when that
// fills seven eighths of the room, otherwise the room itself, nearest-neighbour.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { pictureSide } from '../page/picture.js';

test('whole factors where they nearly fill the room, the room itself otherwise', () => {
  const cases = [
    // [room (CSS px), device pixels per CSS px, side (CSS px), why]
    [480, 1, 480, 'exactly one factor'],
    [548, 1, 480, 'one factor fills 7/8 of 548'],
    [549, 1, 549, 'one factor would leave more than 1/8 empty'],
    [1000, 1, 960, 'two factors on a 1080-line projector'],
    [374, 3, 374, '1122 device px: two factors (960) leave too much'],
    [396, 2.625, 960 / 2.625, 'two factors fill 1039 device px'],
    [320, 1, 320, 'a narrow screen: smaller than the raster'],
    [547, 1.5, 820 / 1.5, 'zoomed to 150 %: the room in whole device pixels'],
    [640, 1.5, 640, '960 device px: exactly two factors'],
  ];
  for (const [room, density, side, why] of cases) {
    assert.ok(Math.abs(pictureSide(room, density, 480) - side) < 1e-9, why);
  }
});

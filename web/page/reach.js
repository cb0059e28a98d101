// How far a frame is from what a core has made: a closed loop's frame K is the
// loop run from frame 0, and drifting turbulence's is its screen slid K times, so
// such a frame costs every frame before it unless the core has just made an
// earlier frame of the same run (it keeps the run's mirror and screen, and goes
// on from there). Any other frame costs one frame: its number only seeds it.

// Everything a run's frames depend on but the frame number: the exaggeration
// only changes how a frame is drawn.
const RUN_KEYS = ['lenslets', 'noise', 'mode', 'amplitude', 'dOverR0', 'wind', 'period', 'loop',
  'gain', 'delay', 'seed', 'source', 'photons', 'readNoise', 'spotWidth'];

export const sameRun = (a, b) => RUN_KEYS.every((key) => a[key] === b[key]) &&
  String(a.displacements) === String(b.displacements);

// More frames to run than this and a frame is computed off the page's main thread
// (some 25 ms of a closed loop of 64 lenslets in a wind of 40, one run).
export const FAR_FRAMES = 1000;
// A far frame is reached in slices of this many frames, each telling its progress.
export const SLICE_FRAMES = 1000;

// The frame a core that last made `made` (a request, or null) goes on from to
// make `request`: that request's frame when it is of the same run and not later,
// else 0; null when the request is no run's.
export function runStart(made, request, rules) {
  if (!request.loop && !rules.modes.find((mode) => mode.name === request.mode)?.turbulence) {
    return null;
  }
  return made && sameRun(made, request) && made.frame <= request.frame ? made.frame : 0;
}

// The frames a core that last made `made` runs through to make `request`.
export function framesToRun(made, request, rules) {
  const start = runStart(made, request, rules);
  return start === null ? 0 : request.frame - start;
}

// The frames a far frame is reached by: every SLICE_FRAMES from where the run
// stands, the request's own last.
export function slices(made, request, rules) {
  const start = runStart(made, request, rules) ?? request.frame;
  const frames = [];
  for (let frame = start + SLICE_FRAMES; frame < request.frame; frame += SLICE_FRAMES) {
    frames.push(frame);
  }
  return [...frames, request.frame];
}

// Who performs what the user did: the page's own core, at once, or for a far frame
// (a closed loop's or drifting turbulence's, thousands of frames from where the
// page's core stands) a worker with a core of its own, so that the page keeps
// answering meanwhile. Both give the same pixels and numbers, since a frame and its
// history depend on its request alone; the run then stays with the engine that
// holds it, for the next frames and changes.

import { perform } from './core.js';

// More frames to run than this and a link's frame is computed off the page's main
// thread (some 25 ms of a closed loop of 64 lenslets in a wind of 40, one run).
export const FAR_FRAMES = 1000;
// A far frame is reached in slices of this many frames, each telling its progress.
export const SLICE_FRAMES = 1000;

// The frames a far frame is reached by, from `start` to the link's `frame`: every
// SLICE_FRAMES, the last one the frame's own.
export function slices(start, frame) {
  const frames = [];
  for (let at = start + SLICE_FRAMES; at < frame; at += SLICE_FRAMES) {
    frames.push(at);
  }
  return [...frames, frame];
}

// The page's core: performs an action and returns what it shows, at once.
export class PageEngine {
  constructor(core) {
    this.core = core;
  }

  framesToOpen(hash) {
    return this.core.framesToOpen(hash);
  }

  act(action) {
    return perform(this.core, action);
  }
}

// A worker with a core of its own (worker.js), made from `source`, the worker's
// script, and the page's compiled module. Its act resolves to what its core then
// shows ({state, images}, the images copied), or undefined when a newer action
// replaced it; `progress(frame)` hears of each slice of a far frame on the way.
export class WorkerEngine {
  constructor(source, module, failed) {
    const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    this.worker = new Worker(url);
    URL.revokeObjectURL(url);
    this.worker.postMessage({ module });
    this.waiting = new Map();  // id: {resolve, progress}
    this.nextId = 1;
    this.broken = false;
    const fail = (error) => {
      this.broken = true;
      this.forgetWaiting();
      failed(error);
    };
    this.worker.onmessage = ({ data }) => {
      if (data.failed) {
        fail(data.failed);
        return;
      }
      const waiting = this.waiting.get(data.id);
      if (data.progress !== undefined) {
        waiting?.progress(data.progress);
      } else if (waiting) {
        this.waiting.delete(data.id);
        waiting.resolve(data.shown);
      }
    };
    this.worker.onerror = (event) => fail(event.message);
  }

  // A newer far frame replaces an older one still on its way; any other action
  // queues behind what the worker is doing.
  act(action, progress = () => {}) {
    if (action.type === 'open') {
      this.forgetWaiting();
    }
    const id = this.nextId++;
    return new Promise((resolve) => {
      this.waiting.set(id, { resolve, progress });
      this.worker.postMessage({ id, action });
    });
  }

  // Nothing it is computing is wanted any more: it stops at its next slice.
  cancel() {
    this.forgetWaiting();
    this.worker.postMessage({ id: this.nextId++, cancel: true });
  }

  forgetWaiting() {
    for (const { resolve } of this.waiting.values()) {
      resolve(undefined);
    }
    this.waiting.clear();
  }
}

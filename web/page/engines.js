// Who draws a frame: the page's own core, at once, or for a far frame (a closed
// loop's or drifting turbulence's, thousands of frames from where the page's
// core stands) a worker with a core of its own, so that the page keeps answering
// meanwhile. Both give the same pixels and numbers, since a frame depends on its
// request alone; only the strip chart depends on the frames drawn before it, so
// a frame that adds to the chart, or keeps it, is drawn where the frame on screen
// was.

import { CHART, drawOrder } from './core.js';
import { FAR_FRAMES, framesToRun } from './reach.js';

// The page's core: draws an order and returns its frame (or null), at once.
export class PageEngine {
  constructor(core) {
    this.core = core;
    this.made = null;  // the request it made last
  }

  framesToRun(request) {
    return framesToRun(this.made, request, this.core.rules);
  }

  draw(order) {
    const frame = drawOrder(this.core, order);
    if (frame) {
      this.made = order.request;
    }
    return frame;
  }

  // The plot of another lenslet of the frame it drew last.
  plot(lenslet) {
    return Promise.resolve(this.core.plot(lenslet));
  }
}

// A worker with a core of its own (worker.js), made from `source`, the worker's
// script, and the page's compiled module. Its draw resolves to the frame, null
// when the core refused it, or undefined when a newer order replaced it;
// `progress(frame)` hears of each slice on the way.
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
        waiting.resolve(data.frame ?? data.plot ?? null);
      }
    };
    this.worker.onerror = (event) => fail(event.message);
  }

  send(message, progress = () => {}) {
    const id = this.nextId++;
    return new Promise((resolve) => {
      this.waiting.set(id, { resolve, progress });
      this.worker.postMessage({ id, ...message });
    });
  }

  // A newer order replaces every older one still waiting.
  draw(order, progress) {
    this.forgetWaiting();
    return this.send({ order }, progress);
  }

  // The plot of another lenslet of `request`'s frame, the one it drew last.
  plot(lenslet, request) {
    return this.send({ plot: lenslet, request });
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

// The engine for an order: where the frame on screen was drawn (`shownBy`) when
// the order adds to its chart or keeps it; else the page, unless the frame is far
// from where the page's core stands and `worker()` gives a worker.
export function engineFor(order, { page, shownBy, worker }) {
  if (order.chart !== CHART.restart && shownBy && !shownBy.broken) {
    return shownBy;
  }
  return page.framesToRun(order.request) > FAR_FRAMES ? worker() ?? page : page;
}

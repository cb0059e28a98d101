// The worker that computes far frames (engines.js starts it): a core of its own,
// made from the page's compiled module, draws each order it is sent and hands the
// frame back; a far one is reached slice by slice, each slice telling its
// progress, and a newer order stops an older one between two slices.
//
// Messages in: {module} first, then {id, order} (drawOrder's), {id, plot: a
// lenslet, request} (another lenslet's plot of the frame it handed over last, that
// request's) and {id, cancel} (no order before it is wanted any more). Out: {id,
// progress: the frame its run has reached} after each slice; {id, frame} (null when
// the core refused it); {id, plot}; {failed} when no core could be made.

import { CHART, coreOf, drawOrder } from './core.js';
import { slices } from './reach.js';

let core = null;
let made = null;  // the request the core made last: where its run stands
let drawn = null;  // the request of the last frame it handed over
let newest = 0;  // the id of the newest order, or of the cancel that came after it

// Every message, even one sent while the core is still being made, waits for it.
let coreReady = null;

// Lets the messages that came in meanwhile be read: a message on a channel of
// its own is a task of its own, unlike a promise, and is never throttled, unlike
// a timer.
const channel = new MessageChannel();
const resumes = [];
channel.port1.onmessage = () => resumes.shift()();
const nextTask = () => new Promise((resume) => {
  resumes.push(resume);
  channel.port2.postMessage(null);
});

// The frame's images copied out of the core's memory, to be handed over whole.
function handedOver(frame) {
  const copy = (image) => new ImageData(new Uint8ClampedArray(image.data), image.width,
    image.height);
  const out = { ...frame, image: copy(frame.image), chart: { ...frame.chart,
    image: copy(frame.chart.image) }, plot: { ...frame.plot, image: copy(frame.plot.image) } };
  return [out, [out.image, out.chart.image, out.plot.image].map((image) => image.data.buffer)];
}

async function draw(id, order) {
  await coreReady;
  if (!core) {
    return;
  }
  const { request } = order;
  for (const frame of slices(made, request, core.rules).slice(0, -1)) {
    // Only the run moves on: the chart keeps its frames.
    if (core.draw({ ...request, frame }, CHART.keep)) {
      made = { ...request, frame };
    }
    postMessage({ id, progress: frame });
    await nextTask();
    if (id !== newest) {
      return;
    }
  }
  const frame = drawOrder(core, order);
  if (!frame) {
    postMessage({ id, frame: null });
    return;
  }
  made = request;
  drawn = request;
  const [out, buffers] = handedOver(frame);
  postMessage({ id, frame: out }, buffers);
}

// Another lenslet's plot of a frame it handed over: drawn again first if an
// order since has moved the core on.
async function plot(id, lenslet, request) {
  await coreReady;
  if (!core) {
    return;
  }
  if (made !== drawn && core.draw(request, CHART.keep)) {
    made = request;
    drawn = request;
  }
  const { image, ...rest } = core.plot(lenslet);
  const copy = new ImageData(new Uint8ClampedArray(image.data), image.width, image.height);
  postMessage({ id, plot: { ...rest, image: copy } }, [copy.data.buffer]);
}

globalThis.onmessage = ({ data }) => {
  if (data.module) {
    coreReady = coreOf(data.module).then((own) => {
      core = own;
    }, (error) => postMessage({ failed: String(error) }));
  } else if (data.order) {
    newest = data.id;
    draw(data.id, data.order);
  } else if (data.plot !== undefined) {
    plot(data.id, data.plot, data.request);
  } else if (data.cancel) {
    newest = data.id;
  }
};

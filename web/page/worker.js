// The worker that computes far frames (engines.js starts it): a core of its own,
// made from the page's compiled module, performs each action it is sent and hands
// back what it then shows; a far link's frame is reached slice by slice, each
// slice telling its progress, and a newer action stops an older one between two
// slices. Once it has a frame, the run stays here: the page sends it the next
// frames and changes too.
//
// Messages in: {module} first, then {id, action} (core.js's perform) and {id,
// cancel} (no action before it is wanted any more). Out: {id, progress: the frame
// the run has reached} after each slice; {id, shown: {state, images}}; {failed}
// when no core could be made.

import { coreOf, frameOf, perform } from './core.js';
import { slices } from './engines.js';

let core = null;
let newest = 0;  // the id of the newest far frame, or of the cancel that came after it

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

// What the core shows, its images copied out of the core's memory to be handed
// over whole.
function handedOver(shown) {
  const images = {};
  const buffers = [];
  for (const [name, image] of Object.entries(shown.images)) {
    images[name] = new ImageData(new Uint8ClampedArray(image.data), image.width, image.height);
    buffers.push(images[name].data.buffer);
  }
  return [{ state: shown.state, images }, buffers];
}

// A far link's frame: the slices before it first, between each of which a newer
// action may take its place.
async function reach(id, action) {
  const frames = core.framesToOpen(action.hash);
  const target = frameOf(core.read(action.hash));
  for (const frame of slices(Math.max(0, target - frames), target).slice(0, -1)) {
    core.warm(action.hash, frame);
    postMessage({ id, progress: frame });
    await nextTask();
    if (id !== newest) {
      return false;
    }
  }
  return true;
}

async function act(id, action) {
  await coreReady;
  if (!core) {
    return;
  }
  if (action.type === 'open') {
    newest = id;
    if (!(await reach(id, action))) {
      return;
    }
  }
  const [shown, buffers] = handedOver(perform(core, action));
  postMessage({ id, shown }, buffers);
}

globalThis.onmessage = ({ data }) => {
  if (data.module) {
    coreReady = coreOf(data.module).then((own) => {
      core = own;
    }, (error) => postMessage({ failed: String(error) }));
  } else if (data.action) {
    act(data.id, data.action);
  } else if (data.cancel) {
    newest = data.id;
  }
};

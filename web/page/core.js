// The core compiled to WebAssembly: draws frames and gives their numbers back.

export const MODES = ['random', 'flat', 'tilt', 'defocus', 'coma', 'spherical', 'turbulence'];

const MAX_LENSLETS = 64;

export async function loadCore() {
  let memory = null;
  // The only system call the module links: the clock behind the core's own seeds.
  // The page always passes seeds, so it is there to satisfy the import.
  const wasi = {
    clock_time_get(id, precision, out) {
      const nanoseconds = BigInt(Math.round(performance.now() * 1e6));
      new DataView(memory.buffer).setBigUint64(out, nanoseconds, true);
      return 0;
    },
  };
  const { instance } = await WebAssembly.instantiate(await wasmBytes(), {
    wasi_snapshot_preview1: wasi,
  });
  memory = instance.exports.memory;
  instance.exports._initialize();
  return new Core(instance.exports);
}

// The one-file page carries the module as base64 in a data block; the site serves it.
async function wasmBytes() {
  const embedded = document.getElementById('ombrix-wasm');
  if (embedded) {
    return decodeBase64(embedded.textContent.trim());
  }
  const response = await fetch('ombrix.wasm');
  return response.arrayBuffer();
}

// A plain loop: Uint8Array.from with a mapping function takes tens of
// milliseconds over the module's 80,000 characters, on the way to the first frame.
function decodeBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) {
    bytes[i] = binary.charCodeAt(i);
  }
  return bytes;
}

class Core {
  constructor(exports) {
    this.wasm = exports;
  }

  // request: {lenslets, noise, mode, amplitude, dOverR0, wind, seed, frame,
  // displacements (an array, or null for seeded picks)}. False if out of range.
  draw(request) {
    const given = request.displacements ?? [];
    if (given.length > MAX_LENSLETS) {
      return false;
    }
    // Pointers first: a call may grow the memory and detach any earlier view of it.
    const pointer = this.wasm.ombrix_displacement_buffer();
    new Int32Array(this.wasm.memory.buffer, pointer, MAX_LENSLETS).set(given);
    return this.wasm.ombrix_draw(request.lenslets, request.noise, MODES.indexOf(request.mode),
      request.amplitude, request.dOverR0, request.wind, request.seed >>> 0, request.frame,
      given.length) === 1;
  }

  // The picture over the module's memory, valid until the next draw.
  imageData() {
    const width = this.wasm.ombrix_width();
    const height = this.wasm.ombrix_height();
    const pointer = this.wasm.ombrix_pixels();
    const bytes = new Uint8ClampedArray(this.wasm.memory.buffer, pointer, width * height * 4);
    return new ImageData(bytes, width, height);
  }

  numbers() {
    const displacements = [];
    for (let i = 1; i <= this.wasm.ombrix_lenslet_count(); ++i) {
      displacements.push(this.wasm.ombrix_displacement(i));
    }
    const error = this.wasm.ombrix_rms_error();
    return { displacements, rmsError: Number.isNaN(error) ? null : error };
  }
}

// Runs first, before anything is laid out or drawn: starts compiling and
// instantiating the module. The one-file page carries it as base64 in a data
// block at the top of its head, with this script inline right after it; the
// served folder streams it (preloaded from the head), compiling as the bytes
// arrive. core.js picks the instance up from globalThis.ombrixInstance.

globalThis.ombrixInstance = (() => {
  // The browser's own decoder where there is one; else a plain loop (Uint8Array.from
  // with a mapping function takes tens of milliseconds over the module's characters).
  const decodeBase64 = (text) => {
    if (Uint8Array.fromBase64) {
      return Uint8Array.fromBase64(text);
    }
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) {
      bytes[i] = binary.charCodeAt(i);
    }
    return bytes;
  };

  // A host that serves the module without its type (application/wasm) cannot
  // stream it: compile the whole body then.
  const streamed = async () => {
    const response = await fetch('ombrix.wasm');
    if (!response.ok) {
      throw new Error(`ombrix.wasm: HTTP ${response.status}`);
    }
    if (response.headers.get('content-type')?.startsWith('application/wasm')) {
      return WebAssembly.compileStreaming(response);
    }
    return WebAssembly.compile(await response.arrayBuffer());
  };

  const embedded = document.getElementById('ombrix-wasm');
  // In a promise, so that a damaged block rejects it rather than throwing here.
  const compiling = embedded
    ? Promise.resolve().then(() => WebAssembly.compile(decodeBase64(embedded.textContent.trim())))
    : streamed();
  // The module imports nothing: the page passes every seed.
  const instance = compiling.then((module) => WebAssembly.instantiate(module, {}));
  // A failure is the page's to tell, once it asks; not an unhandled rejection before.
  instance.catch(() => {});
  compiling.catch(() => {});
  // The compiled module too, for the worker that computes far frames (core.js).
  globalThis.ombrixModule = compiling;
  return instance;
})();

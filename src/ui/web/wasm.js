// The module's WebAssembly, put here as base64 as the site is put
// together (so that the page also runs opened from a folder, from where a
// browser fetches nothing), as the bytes that page.js gives the module.
// The browser's own decoder reads it where it has one: a loop of script
// over every byte takes longer on a first visit than the module's
// compilation.
const termwiseWasm = (() => {
  "use strict";
  const base64 = "@WASM@";
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64);
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let at = 0; at < text.length; ++at) bytes[at] = text.charCodeAt(at);
  return bytes;
})();

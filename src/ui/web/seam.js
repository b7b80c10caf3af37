// The page's half of the seam (seam.cpp holds C++'s): the core's
// WebAssembly, put in as base64 as the site is put together (a page opened
// from a folder fetches nothing), the module that runs it, and the texts'
// conversions. The browser's own base64 decoder is quicker, where it has
// one, than a loop of script over every byte.
const termwiseWasm = (() => {
  "use strict";
  const base64 = "@WASM@";
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64);
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let at = 0; at < text.length; ++at) bytes[at] = text.charCodeAt(at);
  return bytes;
})();

// The core's module, made by the page with what the page gives it
// (`Module`), and its one entry, `run`, which runs a command of the
// window's table as far as the page's answers take it (seam.h). The
// runtime shares this function's scope with the conversions below, which
// seam.cpp's EM_JS functions call.
function createTermwise(Module) {
  // The runtime starts the WebAssembly with WebAssembly.instantiate, whose
  // promise answers only once the browser has done other work; on a first
  // visit that is later than compiling the module (it is small) then and
  // there. So here it is compiled and started at once, and the runtime's
  // callback runs before instantiate returns: the module works once this
  // function has returned. No setting of emscripten's does this for the
  // minimal runtime (docs/DESIGN.md); should its call change, the check
  // below ends the start at once.
  const WebAssembly = {
    instantiate(bytes, imports) {
      const engine = globalThis.WebAssembly;
      const instance = new engine.Instance(new engine.Module(bytes), imports);
      return { then: (started) => started({ instance }) };
    },
  };

  // Texts cross code unit for code unit, NULs and lone surrogates too.
  // A string of the `length` code units at `start`:
  function termwiseText(start, length) {
    const units = HEAPU16.subarray(start >> 1, (start >> 1) + length);
    let text = "";
    for (let at = 0; at < units.length; at += 8192) {
      text += String.fromCharCode.apply(null, units.subarray(at, at + 8192));
    }
    return text;
  }

  // The page's text that C++ takes next: held, its length told (-1 for
  // none), until C++ has made room for it.
  let termwiseHeld = "";
  function termwiseHold(text) {
    if (text === null) return -1;
    termwiseHeld = text;
    return text.length;
  }

  function termwiseTake(room) {
    const at = room >> 1;
    for (let i = 0; i < termwiseHeld.length; ++i) HEAPU16[at + i] = termwiseHeld.charCodeAt(i);
    termwiseHeld = "";
  }

@RUNTIME@
  // The runtime's callback has run by now and set the module's entry: a
  // module that did not start fails here, before the buttons take it.
  if (typeof _termwise_run !== "function") throw new Error("the core's module did not start");
  Module.run = _termwise_run;
  return Module;
}

// The core's module, made by the page (page.js) with what the page gives
// it (`Module`): emscripten's minimal runtime for the core's WebAssembly
// (it takes the placeholder's place as the site is put together), and its
// one entry, `run`, which runs a command of the window's table as far as
// the page's answers take it (seam.h).
function createTermwise(Module) {
  // The runtime starts the WebAssembly with WebAssembly.instantiate, whose
  // promise answers only once the browser has done other work; on a first
  // visit that is later than compiling the module (it is small) then and
  // there. So here it is compiled and started at once, and the runtime's
  // callback runs before instantiate returns: the module works once this
  // function has returned.
  const WebAssembly = {
    instantiate(bytes, imports) {
      const engine = globalThis.WebAssembly;
      const instance = new engine.Instance(new engine.Module(bytes), imports);
      return { then: (started) => started({ instance }) };
    },
  };
@RUNTIME@
  // The runtime's callback has run by now and set the module's entry: a
  // module that did not start fails here, before the buttons take it.
  if (typeof _termwise_run !== "function") throw new Error("the core's module did not start");
  Module.run = _termwise_run;
  return Module;
}

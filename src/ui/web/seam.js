// The module's half of the seam with the page, run inside the module (as
// emcc's --pre-js): UTF-16 texts between C++'s memory and the page's
// strings, code unit for code unit, so that NULs and lone surrogates
// cross unchanged.

// A string of the `length` code units at `start`.
function termwiseText(start, length) {
  const units = HEAPU16.subarray(start >> 1, (start >> 1) + length);
  let text = "";
  for (let at = 0; at < units.length; at += 8192) {
    text += String.fromCharCode.apply(null, units.subarray(at, at + 8192));
  }
  return text;
}

// A copy of `text` in malloc's memory, its length in the first two units
// (the C++ side takes and frees it); 0 when memory ran out.
function termwiseCopy(text) {
  const copy = _malloc(2 * text.length + 4);
  if (!copy) return 0;
  const at = copy >> 1;
  HEAPU16[at] = text.length & 0xffff;
  HEAPU16[at + 1] = text.length >>> 16;
  for (let i = 0; i < text.length; ++i) HEAPU16[at + 2 + i] = text.charCodeAt(i);
  return copy;
}

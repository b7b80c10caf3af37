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

// The page's text that C++ is to take next: held, and its length told,
// until C++ has made room for it (termwiseTake). -1 for no text.
let termwiseHeld = "";
function termwiseHold(text) {
  if (text === null) return -1;
  termwiseHeld = text;
  return text.length;
}

// Copies the held text to `room`, where C++ has made room for it.
function termwiseTake(room) {
  const at = room >> 1;
  for (let i = 0; i < termwiseHeld.length; ++i) HEAPU16[at + i] = termwiseHeld.charCodeAt(i);
  termwiseHeld = "";
}

// The bare page's buttons work once this has run: the mark says when.
"use strict";
for (const button of document.querySelectorAll("button")) {
  button.addEventListener("click", () => button.blur());
}
performance.mark("bare:ready");

// The page's behaviour: the window's buttons run their commands, and the
// two dialogs ask and tell as the desktop's do. The commands themselves
// are the core's, in WebAssembly (the module, which comes first in
// termwise.js, after its WebAssembly): the module is made here with the
// three things it asks of the page (its half of the seam is in seam.js
// and seam.cpp), and nothing else of it is reached. The page's performance
// timeline marks when the buttons work ("termwise:ready") and when a
// prompt opens ("termwise:prompt"), for whoever profiles it (bench/web
// does).
//
// The script runs once the page has been read in (it is deferred), and
// before anything else is done with it: the browser runs a deferred
// script at once, where an async one waits behind the page's first
// layout and focus on a first visit. The module is made, and the buttons
// take their commands, then and there.
"use strict";

(() => {
  const element = (id) => document.getElementById(id);

  // The user's decimal separator, from the browser's locale: the languages
  // the user prefers, as the browser tells every page (its language
  // settings), first of all.
  function decimalSeparator() {
    const part = new Intl.NumberFormat(navigator.languages).formatToParts(1.5)
      .find((p) => p.type === "decimal");
    return part ? part.value : ".";
  }

  // The prompt: its text as the field's label, the field empty and with
  // the focus. OK and Enter give the field's text; Cancel and Escape give
  // the empty answer. Nothing typed stays once it has closed.
  function askForText(text) {
    const dialog = element("prompt");
    const answer = element("prompt-answer");
    return new Promise((resolve) => {
      element("prompt-label").textContent = text;
      answer.value = "";
      dialog.returnValue = "";
      dialog.addEventListener("close", () => {
        const given = dialog.returnValue === "ok" ? answer.value : "";
        answer.value = "";
        resolve(given);
      }, { once: true });
      dialog.showModal();
      answer.focus();
      performance.mark("termwise:prompt");
    });
  }

  // The message: an alert, whose one button, OK, has the focus; Enter,
  // Space and Escape close it.
  function showInformation(text) {
    const dialog = element("message");
    const shown = element("message-text");
    return new Promise((resolve) => {
      shown.textContent = text;
      dialog.addEventListener("close", () => {
        shown.textContent = "";
        resolve();
      }, { once: true });
      dialog.showModal();
      element("message-ok").focus();
    });
  }

  // The command that runs, as far as the user has answered it: the
  // decimal separator, read once as it starts, and what each dialog it
  // has shown gave (a prompt its answer, a message nothing), in order.
  // Each run of the command takes them in turn (seam.h says why it runs
  // again), and the first dialog with none left is the one to show next.
  let conversation = null;
  function reply(dialog, text) {
    if (conversation.at < conversation.given.length) return conversation.given[conversation.at++];
    conversation.next = { dialog, text };
    return null;
  }
  const answer = (prompt) => reply(askForText, prompt);
  const shown = (message) => reply(showInformation, message) !== null;

  // Runs the command of the table's row `row` to its end: run by the core
  // up to its next dialog, that dialog shown, and again, until a run ends
  // with no dialog left to show.
  async function converse(module, row) {
    conversation = { separator: decimalSeparator(), given: [] };
    try {
      for (;;) {
        conversation.at = 0;
        conversation.next = null;
        module.run(row);
        const next = conversation.next;
        if (!next) return;
        conversation.given.push(await next.dialog(next.text));
      }
    } finally {
      conversation = null;
    }
  }

  // The module is made as this runs, from its WebAssembly (wasm.js), and
  // works from then on (module.js).
  const termwise = createTermwise({
    answer, shown, decimalSeparator: () => conversation.separator, wasm: termwiseWasm,
  });

  function start() {
    // The message's text can be selected with the mouse and copied; the
    // copy key with nothing of it selected copies the whole message. The
    // text never keeps the focus: OK has it back after every click, so
    // that Enter, Space and Escape close the message whatever was clicked.
    const message = element("message");
    const text = element("message-text");
    message.addEventListener("copy", (event) => {
      const selection = document.getSelection();
      if (selection && !selection.isCollapsed && text.contains(selection.anchorNode)) return;
      event.clipboardData.setData("text/plain", text.textContent);
      event.preventDefault();
    });
    message.addEventListener("mouseup", () => element("message-ok").focus());

    // One command at a time: the dialogs are modal, and a click that comes
    // while a command runs starts nothing. Once it has ended, the focus is
    // back on the button that ran it.
    let running = false;
    for (const button of document.querySelectorAll("#frmMain button")) {
      button.addEventListener("click", async () => {
        if (running) return;
        running = true;
        try {
          await converse(termwise, Number(button.dataset.row));
        } finally {
          running = false;
          button.focus();
        }
      });
    }
    performance.mark("termwise:ready");

    // The browser takes some 20 ms to set up the locale's number formats
    // the first time a page asks for one, which would delay the first
    // prompt by as much: the separator is asked for once as soon as the
    // browser is idle after the page has loaded. Each command still reads
    // it afresh as it starts.
    window.addEventListener("load", () => {
      if ("requestIdleCallback" in window) requestIdleCallback(decimalSeparator);
      else setTimeout(decimalSeparator);
    }, { once: true });

    // Installable, and offline once visited: the web app's manifest, and
    // the service worker that keeps the site's own files, both once the
    // page has loaded (which waits for this script), so that neither
    // delays the buttons on a first visit. A page opened from a folder has
    // neither, and needs neither (a browser reads no manifest from a
    // folder).
    if (location.protocol !== "file:") window.addEventListener("load", installable, { once: true });
  }

  function installable() {
    const manifest = document.createElement("link");
    manifest.rel = "manifest";
    manifest.href = "manifest.webmanifest";
    document.head.append(manifest);
    if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js");
  }

  start();
})();

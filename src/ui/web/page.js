// The page's behaviour: the window's buttons run their commands, and the
// two dialogs ask and tell as the desktop's do. The commands themselves
// are the core's, in WebAssembly (termwise.js): the module is made here
// with the three things it asks of the page (its half of the seam is in
// seam.js and main.cpp), and nothing else of it is reached.
"use strict";

(() => {
  const element = (id) => document.getElementById(id);
  const prompt = {
    dialog: element("prompt"),
    label: element("prompt-label"),
    answer: element("prompt-answer"),
  };
  const message = { dialog: element("message"), text: element("message-text"), ok: element("message-ok") };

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
    return new Promise((resolve) => {
      prompt.label.textContent = text;
      prompt.answer.value = "";
      prompt.dialog.returnValue = "";
      prompt.dialog.addEventListener("close", () => {
        const answer = prompt.dialog.returnValue === "ok" ? prompt.answer.value : "";
        prompt.answer.value = "";
        resolve(answer);
      }, { once: true });
      prompt.dialog.showModal();
      prompt.answer.focus();
      performance.mark("termwise:prompt");
    });
  }

  // The message: an alert, whose one button, OK, has the focus; Enter,
  // Space and Escape close it.
  function showInformation(text) {
    return new Promise((resolve) => {
      message.text.textContent = text;
      message.dialog.addEventListener("close", () => {
        message.text.textContent = "";
        resolve();
      }, { once: true });
      message.dialog.showModal();
      message.ok.focus();
    });
  }

  // The message's text can be selected with the mouse and copied; the
  // copy key with nothing of it selected copies the whole message. The
  // text never keeps the focus: OK has it back after every click, so that
  // Enter, Space and Escape close the message whatever was clicked.
  message.dialog.addEventListener("copy", (event) => {
    const selection = document.getSelection();
    if (selection && !selection.isCollapsed && message.text.contains(selection.anchorNode)) return;
    event.clipboardData.setData("text/plain", message.text.textContent);
    event.preventDefault();
  });
  message.dialog.addEventListener("mouseup", () => message.ok.focus());

  const termwise = createTermwise({ askForText, showInformation, decimalSeparator }).then((module) => {
    performance.mark("termwise:ready");
    return module;
  });

  // One command at a time: the dialogs are modal, and a click that comes
  // while a command runs starts nothing. Once it has ended, the focus is
  // back on the button that ran it.
  let running = false;
  for (const button of document.querySelectorAll("#frmMain button")) {
    button.addEventListener("click", async () => {
      if (running) return;
      running = true;
      try {
        const module = await termwise;
        await module.ccall("termwise_run", null, ["number"], [Number(button.dataset.row)],
                           { async: true });
      } finally {
        running = false;
        button.focus();
      }
    });
  }

  // Installable, and offline once visited: the web app's manifest, and the
  // service worker that keeps the site's own files. A page opened from a
  // folder has neither, and needs neither (a browser reads no manifest
  // from a folder).
  if (location.protocol !== "file:") {
    const manifest = document.createElement("link");
    manifest.rel = "manifest";
    manifest.href = "manifest.webmanifest";
    document.head.append(manifest);
    if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js");
  }
})();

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
//
// No key is lost between two dialogs, as none is on the desktop, whose
// system queues the keys typed ahead for the next dialog: the key, click
// or tap that answers a dialog runs the command on to its next dialog and
// shows it, or ends the command, within the same event, so that the next
// key already finds the next dialog (or the window) with the focus where
// it belongs. A prompt that follows a prompt is the same dialog, kept
// open, with the next prompt's text.
"use strict";

(() => {
  const element = (id) => document.getElementById(id);
  const prompt = element("prompt");
  const label = element("prompt-label");
  const field = element("prompt-answer");
  const message = element("message");
  const messageText = element("message-text");
  const messageOk = element("message-ok");

  // The user's decimal separator, from the browser's locale: the languages
  // the user prefers, as the browser tells every page (its language
  // settings), first of all.
  function decimalSeparator() {
    const part = new Intl.NumberFormat(navigator.languages).formatToParts(1.5)
      .find((p) => p.type === "decimal");
    return part ? part.value : ".";
  }

  // The prompt: its text as the field's label, the field empty and with
  // the focus. The label is a polite live region, so that a screen reader
  // says each prompt that follows another in the open dialog, as it says
  // the first when the focus comes into the dialog.
  function askForText(text) {
    if (message.open) message.close();
    label.textContent = text;
    field.value = "";
    if (!prompt.open) prompt.showModal();
    field.focus();
    performance.mark("termwise:prompt");
  }

  // The message: an alert, its text with the lines it has, and OK with the
  // focus, which a modal dialog gives its only control as it opens.
  function showInformation(text) {
    if (prompt.open) prompt.close();
    field.value = "";
    messageText.textContent = text;
    message.showModal();
  }

  // The command that runs, as far as the user has answered it: its row
  // and button, the decimal separator, read once as it starts, and what
  // each dialog it has shown gave (a prompt its answer, a message nothing),
  // in order. Each run of the command takes them in turn (seam.h says
  // why it runs again), and the first dialog with none left is the one to
  // show next. Null while no command runs.
  let conversation = null;
  function reply(show, text) {
    if (conversation.at < conversation.given.length) return conversation.given[conversation.at++];
    conversation.next = { show, text };
    return null;
  }
  const answer = (text) => reply(askForText, text);
  const shown = (text) => reply(showInformation, text) !== null;

  // The module is made as this runs, from its WebAssembly, and works from
  // then on (seam.js).
  const termwise = createTermwise({
    answer, shown, decimalSeparator: () => conversation.separator, wasm: termwiseWasm,
  });

  // Runs the command from its start with the answers given so far, up to
  // its next dialog, which it shows; a run that shows no dialog has ended
  // the command. A module that fails ends the command too, and its error
  // stays in the console.
  function goOn() {
    conversation.at = 0;
    conversation.next = null;
    try {
      termwise.run(conversation.row);
    } catch (error) {
      end();
      throw error;
    }
    if (!conversation.next) end();
    else conversation.next.show(conversation.next.text);
  }

  // The user's answer to the dialog that is up: the prompt's text (empty
  // for Cancel), or anything for the message.
  function answered(given) {
    if (!conversation) return;
    conversation.given.push(given);
    goOn();
  }

  // The command has ended: the window is idle again, with the focus on the
  // button that ran it.
  function end() {
    const button = conversation.button;
    conversation = null;
    if (prompt.open) prompt.close();
    if (message.open) message.close();
    messageText.textContent = "";
    button.focus();
  }

  // The element of a dialog that the keyboard's focus goes to next, in
  // the dialog's own order and round again: Tab and Shift+Tab stay in a
  // modal dialog, as they do on the desktop.
  function nextInDialog(dialog, backwards) {
    const stops = [...dialog.querySelectorAll("input, button")].filter(
      (stop) => stop.tabIndex >= 0 && !stop.disabled && stop.getClientRects().length > 0);
    const at = stops.indexOf(document.activeElement);
    const step = backwards ? -1 : 1;
    return stops[(at + step + stops.length) % stops.length] || null;
  }

  // What a dialog does with the keyboard and with close requests: Escape
  // is Cancel for the prompt and OK for the message, and Tab goes round
  // the dialog. `show` is what shows it.
  function keysOf(dialog, escape, show) {
    dialog.addEventListener("keydown", (event) => {
      if (event.key === "Escape") {
        event.preventDefault();
        escape();
      } else if (event.key === "Tab" && !event.altKey && !event.ctrlKey && !event.metaKey) {
        event.preventDefault();
        const next = nextInDialog(dialog, event.shiftKey);
        if (next) next.focus();
      }
    });
    // A close request that is no key (a phone's back gesture) answers as
    // Escape does. The browser may close the dialog all the same (it lets
    // a page refuse a close request only once after each of the user's
    // actions): the dialog that the command then waits on is shown again.
    dialog.addEventListener("cancel", (event) => {
      event.preventDefault();
      escape();
    });
    dialog.addEventListener("close", () => {
      const next = conversation && conversation.next;
      if (next && next.show === show && !dialog.open) show(next.text);
    });
  }

  function start() {
    // The prompt: OK and Enter give the field's text, Cancel and Escape
    // the empty answer. A click or tap anywhere in it but the field takes
    // no focus from the field (its buttons still work), so that typing
    // always goes there.
    prompt.addEventListener("submit", (event) => {
      event.preventDefault();
      answered(event.submitter && event.submitter.value === "cancel" ? "" : field.value);
    });
    keysOf(prompt, () => answered(""), askForText);
    prompt.addEventListener("mousedown", (event) => {
      if (event.target !== field) event.preventDefault();
    });
    // The minus key types a minus sign where the field's caret is, as the
    // keyboard's own key does.
    element("prompt-minus").addEventListener("click", () => {
      const { selectionStart: from, selectionEnd: to } = field;
      if (field.value.length - (to - from) >= field.maxLength) return;
      field.setRangeText("-", from, to, "end");
      field.dispatchEvent(new Event("input", { bubbles: true }));
      field.focus();
    });

    // The message: OK, Enter, Space and Escape close it. Its text can be
    // selected with the mouse and copied; the copy key copies the part of
    // the text selected, or the whole message when none of it is. Nothing
    // else in it is selected, and the text never keeps the focus: OK has
    // it back after every click, so that Enter, Space and Escape close the
    // message whatever was clicked.
    message.addEventListener("submit", (event) => {
      event.preventDefault();
      answered(true);
    });
    keysOf(message, () => answered(true), showInformation);
    message.addEventListener("mousedown", (event) => {
      if (!messageText.contains(event.target)) event.preventDefault();
      selecting = event.button === 0 && messageText.contains(event.target);
    });
    message.addEventListener("mousemove", (event) => {
      if (selecting && event.buttons & 1) selectTo(event);
    });
    // The button may come up past the dialog, where a drag ends.
    window.addEventListener("mouseup", () => {
      selecting = false;
      if (message.open) messageOk.focus();
    });
    message.addEventListener("copy", (event) => {
      event.clipboardData.setData("text/plain", selectedOfMessage() || messageText.textContent);
      event.preventDefault();
    });

    // One command at a time: the dialogs are modal, and a click that comes
    // while a command runs starts nothing.
    for (const button of document.querySelectorAll("#frmMain button")) {
      button.addEventListener("click", () => {
        if (conversation) return;
        conversation = { row: Number(button.dataset.row), button, separator: decimalSeparator(),
                         given: [] };
        goOn();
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

  // A selection begun in the message's text with the mouse, which a drag
  // past the text extends to the point of the text nearest the pointer,
  // and never to the rest of the dialog (the browser's own choice past the
  // dialog's edge is its title). It is extended once the pointer's move
  // has been handled: Chromium sends no mouseup at all for a button held
  // while the selection changed inside its mousemove.
  let selecting = false;
  function selectTo(event) {
    const box = messageText.getBoundingClientRect();
    const x = Math.min(Math.max(event.clientX, box.left), box.right - 1);
    const y = Math.min(Math.max(event.clientY, box.top), box.bottom - 1);
    if (x === event.clientX && y === event.clientY) return;
    const caret = document.caretPositionFromPoint ? document.caretPositionFromPoint(x, y)
      : document.caretRangeFromPoint(x, y);
    const node = caret && (caret.offsetNode || caret.startContainer);
    if (!node || !messageText.contains(node)) return;
    const offset = caret.offsetNode ? caret.offset : caret.startOffset;
    setTimeout(() => document.getSelection().extend(node, offset));
  }

  // The part of the message's text that the selection holds.
  function selectedOfMessage() {
    const selection = document.getSelection();
    if (!selection || selection.rangeCount === 0) return "";
    const range = selection.getRangeAt(0).cloneRange();
    const text = document.createRange();
    text.selectNodeContents(messageText);
    if (range.compareBoundaryPoints(Range.END_TO_START, text) >= 0 ||
        range.compareBoundaryPoints(Range.START_TO_END, text) <= 0) return "";
    if (range.compareBoundaryPoints(Range.START_TO_START, text) < 0) {
      range.setStart(text.startContainer, text.startOffset);
    }
    if (range.compareBoundaryPoints(Range.END_TO_END, text) > 0) {
      range.setEnd(text.endContainer, text.endOffset);
    }
    return range.toString();
  }

  function installable() {
    const manifest = document.createElement("link");
    manifest.rel = "manifest";
    manifest.href = "manifest.webmanifest";
    document.head.append(manifest);
    if ("serviceWorker" in navigator) updates(navigator.serviceWorker);
  }

  // The service worker keeps this release for offline use. A page that a
  // worker already served may find a newer release: the new worker then
  // fetches and keeps it, takes over, and the page says that the next
  // visit opens it, with a button that opens it now.
  function updates(workers) {
    const served = workers.controller !== null;
    workers.addEventListener("controllerchange", () => {
      if (served) element("update").hidden = false;
    });
    element("update-reload").addEventListener("click", () => location.reload());
    workers.register("sw.js");
  }

  start();
})();

"""A command run on the page from its button to its message, as a user
runs it: each prompt answered by keys, a paste or a click, and the
message dismissed."""
from selenium.webdriver.common.keys import Keys


def first_run(expected):
    """The first button and its session conversation (the expected texts
    have one for each button): (button, prompts, replies, message)."""
    button = expected["buttons"][0]
    for c in expected["session_conversations"]:
        if c["button"] == button["name"]:
            return button["name"], button["prompts"], c["replies"], c["message"]
    raise ValueError(f"the expected texts have no session conversation for {button['name']}")


def answer(page, reply):
    """Answers the open prompt as a user gives the reply (expected.h's
    kinds): typed key by key or pasted, then OK clicked; or Cancel clicked,
    or Escape pressed (the close box of a desktop's prompt), with or
    without something typed first."""
    kind, text = reply["kind"], reply["text"]
    if kind.startswith("typed"):
        page.keys(text)
    elif kind == "pasted":
        page.put_on_clipboard(text)
        page.chord(Keys.CONTROL, "v")
    if kind in ("typed", "pasted"):
        page.click("prompt-ok")
    elif kind in ("cancelled", "typed then cancelled"):
        page.click("prompt-cancel")
    elif kind in ("closed", "typed then closed"):
        page.keys(Keys.ESCAPE)
    else:
        raise ValueError(f"a reply of no kind known here: {kind}")


class Seen:
    """What a conversation showed: each prompt's label, title, focus and
    field as it opened, and the message."""

    def __init__(self):
        self.prompts, self.message = [], None


def converse(page, button, prompts, replies, start=None, dismiss=None, answer=answer):
    """Runs the button's command with the replies, one for each prompt in
    `prompts` (the ones it must ask, in order), each given by
    `answer(page, reply)` (as a user gives it with the mouse, unless it
    says otherwise), and dismisses its message (by clicking OK, unless
    `dismiss` does it another way). `start` starts the command (a click on
    the button, unless it says otherwise). The one prompt dialog serves
    every prompt, so the next prompt is known by its text, which must
    differ from the one before."""
    seen = Seen()
    (start or (lambda: page.click(button)))()
    previous = None
    for number, reply in enumerate(replies):
        expected = prompts[number] if number < len(prompts) else None
        if expected is not None and expected == previous:
            raise ValueError(f"{button} asks {expected!r} twice in a row, which this driver "
                             "cannot tell apart")

        def wrong(s, expected=expected, previous=previous):
            if s["prompt"] and s["label"] not in (expected, previous):
                return f"the prompt {s['label']!r} instead"
            return None
        # The first prompt waits for the page's module; the others follow
        # at once.
        state = page.wait_for_state(lambda s: s["message"] or (s["prompt"] and s["label"] == expected),
                                    f"prompt {number + 1} of {button} ({expected!r})",
                                    seconds=10 if number == 0 else 5, wrong=wrong)
        if state["message"]:
            break
        seen.prompts.append({"label": state["label"], "title": state["promptTitle"],
                             "focus": state["active"], "field": state["field"]})
        answer(page, reply)
        previous = expected
    state = page.wait_for_state(lambda s: s["message"], f"the message of {button}", seconds=5,
                                wrong=lambda s: s["prompt"] and s["label"] != previous and
                                f"another prompt, {s['label']!r}")
    seen.message = {"text": state["messageText"], "title": state["messageTitle"],
                    "focus": state["active"]}
    (dismiss or (lambda: page.click("message-ok")))()
    page.wait_for_state(lambda s: not s["message"] and not s["prompt"] and s["active"] == button,
                        f"the message closed and the focus back on {button}")
    return seen

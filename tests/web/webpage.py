"""What the web tests share: the site served on 127.0.0.1 from a folder,
Debian's Chromium (headless) worked through chromedriver with WebDriver's
own keys and clicks, as a user works the page, and read as a screen reader
reads it (the DevTools protocol's accessibility tree) and as a developer
reads its console. Nothing here calls the page's own functions.

Chromium runs with a profile of its own for each browser, so that tests
run side by side and share nothing, and without the background services
that reach for the network; as root, without its sandbox (which refuses
root), and only then.
"""
import contextlib
import functools
import http.server
import io
import os
import shutil
import socket
import tempfile
import threading
from pathlib import Path

from PIL import Image, UnidentifiedImageError
from selenium import webdriver
from selenium.common.exceptions import TimeoutException, WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.wait import WebDriverWait

Keys = Keys

# Content types a static host gives the site's files.
TYPES = {".html": "text/html", ".js": "text/javascript", ".css": "text/css",
         ".svg": "image/svg+xml", ".png": "image/png", ".woff2": "font/woff2",
         ".webmanifest": "application/manifest+json", ".txt": "text/plain"}


class NotUnderstood(Exception):
    """A browser's report that says nothing this reader can read."""


class Site:
    """A folder served over HTTP on 127.0.0.1, on a free port, until stopped:
    at the server's root, or under `prefix` (a sub-path such as "apps/x/",
    as a site hosted beside others is), each answer with `headers` added
    (such as Cache-Control). Stopping it closes the connections that the
    browser keeps open too, so that nothing is served after it, as from a
    host that has gone away."""

    def __init__(self, folder, prefix="", headers=None):
        connections = self.connections = set()
        lock = self.lock = threading.Lock()

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
            # Connections kept open between requests, and each answer sent
            # at once, as any web server does (without TCP_NODELAY, a kept
            # connection waits for the delayed acknowledgement of the
            # answer's headers before its body goes).
            protocol_version = "HTTP/1.1"
            disable_nagle_algorithm = True

            def setup(self):
                super().setup()
                with lock:
                    connections.add(self.connection)

            def finish(self):
                with lock:
                    connections.discard(self.connection)
                super().finish()

            def log_message(self, *args):
                pass

            def translate_path(self, path):
                if not path.startswith("/" + prefix):
                    return str(Path(folder) / "no such file")
                return super().translate_path("/" + path[len(prefix) + 1:])

            def end_headers(self):
                for name, value in (headers or {}).items():
                    self.send_header(name, value)
                super().end_headers()

        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Handler, directory=str(folder)))
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/{prefix}"

    def stop(self):
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            with self.lock:
                for connection in self.connections:
                    with contextlib.suppress(OSError):
                        connection.shutdown(socket.SHUT_RDWR)
            self.server = None

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()


def _tool(name):
    found = shutil.which(name)
    if not found:
        raise RuntimeError(f"{name} is missing (Debian: chromium, chromium-driver); "
                           "scripts/install-deps installs it")
    return found


def chromium_arguments():
    """How the tests start Chromium: headless, and without the background
    services that reach for the network; as root, without its sandbox
    (which refuses root), and only then."""
    arguments = ["--headless=new", "--disable-gpu", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-quic", "--disable-default-apps"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        arguments.append("--no-sandbox")
    return arguments


# The phone that the tests stand for: a screen of 360 x 640 CSS px at 3
# pixels to the CSS px, touched, as Chromium's device emulation makes it.
PHONE = {"deviceMetrics": {"width": 360, "height": 640, "pixelRatio": 3.0, "touch": True}}


@contextlib.contextmanager
def browser(language=None, scale=None, size=(800, 600), environment=None, phone=False):
    """A Page in a headless Chromium of its own, with the language given as
    the one the user prefers (as the browser's language settings give it)
    and at the device scale given (as a browser zoomed to that factor lays
    the page out), with `environment` added to its own; with `phone`, as
    a phone's browser (PHONE)."""
    profile = tempfile.mkdtemp(prefix="termwise-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = _tool("chromium")
    for argument in chromium_arguments() + [f"--user-data-dir={profile}",
                                            f"--window-size={size[0]},{size[1]}"]:
        options.add_argument(argument)
    if language:
        # The browser's languages, as a user sets them in its settings.
        options.add_argument(f"--lang={language}")
        options.add_argument(f"--accept-lang={language}")
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
    if scale:
        options.add_argument(f"--force-device-scale-factor={scale}")
    if phone:
        options.add_experimental_option("mobileEmulation", PHONE)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    service = Service(executable_path=_tool("chromedriver"),
                      env=dict(os.environ, **environment) if environment else None)
    driver = webdriver.Chrome(options=options, service=service)
    try:
        yield Page(driver)
    finally:
        driver.quit()
        # A chromedriver that outlives its test keeps its browser, which
        # writes into the profile after it has gone.
        if service.process is not None and service.process.poll() is None:
            raise RuntimeError("chromedriver still runs after the browser quit")
        shutil.rmtree(profile, ignore_errors=True)


class Page:
    def __init__(self, driver):
        self.driver = driver
        self._read = []  # console entries read before console_problems asked

    def wait_until_working(self, seconds=10):
        """Returns once the page's buttons work (its core made: the mark
        "termwise:ready"); an error in the console before then fails at
        once, with what it says."""
        def ready(driver):
            self._fail_on_errors("the page failed as it started")
            return driver.execute_script(
                "return performance.getEntriesByName('termwise:ready').length > 0")
        self._until(ready, seconds, 0.01, lambda: f"the page's buttons did not work within {seconds} s")

    def open(self, url):
        self.driver.get(url)

    def element(self, id):
        return self.driver.find_element(By.ID, id)

    def active(self):
        """The id of the element with the keyboard focus."""
        return self.driver.switch_to.active_element.get_attribute("id")

    # The pointer moves at once: WebDriver's actions would otherwise take a
    # quarter of a second for each move.
    def actions(self):
        return ActionChains(self.driver, duration=0)

    def keys(self, *keys):
        """Keys pressed on whatever has the focus, as a keyboard sends them."""
        self.actions().send_keys(*keys).perform()

    def chord(self, modifier, key):
        self.actions().key_down(modifier).send_keys(key).key_up(modifier).perform()

    def click(self, id):
        """A mouse click on the element's middle."""
        self.actions().move_to_element(self.element(id)).click().perform()

    def point_at(self, x, y):
        """The mouse moved to a point of the page."""
        actions = ActionBuilder(self.driver, duration=0)
        actions.pointer_action.move_to_location(x, y)
        actions.perform()

    def tap(self, id):
        """A finger's tap on the element's middle, as a touch screen sends it."""
        actions = ActionBuilder(self.driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"),
                                duration=0)
        actions.pointer_action.move_to(self.element(id)).pointer_down().pointer_up()
        actions.perform()

    def click_at(self, x, y):
        """A mouse click at a point of the page, whatever is there."""
        actions = ActionBuilder(self.driver, duration=0)
        actions.pointer_action.move_to_location(x, y)
        actions.pointer_action.click()
        actions.perform()

    STATE = """
        const element = (id) => document.getElementById(id);
        return {prompt: element("prompt").open, message: element("message").open,
                label: element("prompt-label").textContent,
                promptTitle: element("prompt-title").textContent,
                field: element("prompt-answer").value,
                messageText: element("message-text").innerText,
                messageTitle: element("message-title").textContent,
                active: document.activeElement ? document.activeElement.id : ""};"""

    def state(self):
        """What the page shows, read in one go (each question to the
        browser is a round trip): which dialog is open, the prompt's label,
        title and field, the message's text as it is shown (its lines and
        blanks as they are drawn) and its title, and the id of the element
        with the focus."""
        return self.driver.execute_script(self.STATE)

    def wait(self, ready, what, seconds=10):
        self._until(lambda _: ready(), seconds, 0.01, lambda: f"{what} did not happen within {seconds} s")

    def _until(self, reached, seconds, every, what):
        """What `reached` returns once it is something, asked every `every`
        seconds; TimeoutError saying `what`() after `seconds`."""
        try:
            return WebDriverWait(self.driver, seconds, poll_frequency=every).until(reached)
        except TimeoutException:
            raise TimeoutError(what()) from None

    def _fail_on_errors(self, what):
        """Fails at once when the console has taken an error, with what it
        says; the entries stay for console_problems."""
        self._read += self.driver.get_log("browser")
        errors = [e.get("message") for e in self._read if e.get("level") == "SEVERE"]
        if errors:
            raise ValueError(f"{what}: {errors[:3]}")

    def wait_for_state(self, ready, what, seconds=10, wrong=None, after_error=False):
        """The page's state once `ready` holds for it. A state that `wrong`
        says can never lead there fails at once, and so does an error in
        the console (a command that failed shows no dialog, ever); unless
        `after_error`, which waits for the error: the state once `ready`
        holds or the console has shown an error, the page then as the
        failed event's handler left it (the entries stay for
        console_problems)."""
        seen = {}

        def reached(_):
            seen["state"] = state = self.state()
            if ready(state):
                return state
            if wrong and wrong(state):
                raise ValueError(f"{what} cannot happen now: {wrong(state)} (the page: {state})")
            try:
                self._fail_on_errors(f"{what} cannot happen now, the console shows an error")
            except ValueError:
                if not after_error:
                    raise
                return self.state()
            return None

        return self._until(reached, seconds, 0.005,
                           lambda: f"{what} did not happen within {seconds} s (the page: {seen.get('state')})")

    def text(self, id):
        return self.element(id).get_attribute("textContent")

    def allow_clipboard(self):
        if not getattr(self, "_clipboard_allowed", False):
            self.driver.execute_cdp_cmd("Browser.grantPermissions", {
                "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
            self._clipboard_allowed = True

    def put_on_clipboard(self, text):
        """Text on the clipboard, as another program leaves it there. It
        crosses to the browser as its UTF-16 code units, so that lone
        surrogates, which WebDriver's JSON does not carry, come through."""
        self.allow_clipboard()
        encoded = text.encode("utf-16-le", "surrogatepass")
        units = [int.from_bytes(encoded[at:at + 2], "little") for at in range(0, len(encoded), 2)]
        failure = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "let text = '';"
            "for (let at = 0; at < arguments[0].length; at += 8192)"
            "  text += String.fromCharCode.apply(null, arguments[0].slice(at, at + 8192));"
            "navigator.clipboard.writeText(text).then(() => done(''), (e) => done(String(e)));",
            units)
        if failure:
            raise RuntimeError(f"the clipboard could not be written: {failure}")

    def clipboard(self):
        """What the clipboard holds, as another program would paste it."""
        self.allow_clipboard()
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(done, (e) => done('<unreadable: ' + e + '>'));")

    # --- What a developer reads in the console ---------------------------

    MARKER = "termwise-test: the console is read"

    def console_problems(self):
        """The errors and warnings the console took since it was last read,
        Content-Security-Policy violations among them. A marker logged
        first must come through, or the console was not read at all."""
        try:
            self.driver.execute_script(f"console.info({self.MARKER!r})")
            entries, self._read = self._read + self.driver.get_log("browser"), []
        except WebDriverException as error:
            raise NotUnderstood(f"the browser's console could not be read ({error.msg})") from error
        return problems_in(entries, self.MARKER)

    # --- What a screen reader gets ----------------------------------------

    def accessibility(self):
        """The page's accessibility tree as the DevTools protocol gives it:
        the nodes that are not ignored, each {role, name, description,
        children, properties}."""
        self.driver.execute_cdp_cmd("Accessibility.enable", {})
        tree = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})
        return nodes_in(tree)

    def fonts_of(self, id):
        """The fonts that the element's text is drawn in, as the DevTools
        protocol reports them: [(family, whether the page brought it)]."""
        for domain in ("DOM.enable", "CSS.enable"):
            self.driver.execute_cdp_cmd(domain, {})
        root = self.driver.execute_cdp_cmd("DOM.getDocument", {})["root"]["nodeId"]
        node = self.driver.execute_cdp_cmd("DOM.querySelector", {"nodeId": root, "selector": f"#{id}"})
        fonts = self.driver.execute_cdp_cmd("CSS.getPlatformFontsForNode", {"nodeId": node["nodeId"]})
        return [(f["familyName"], f["isCustomFont"]) for f in fonts.get("fonts", [])]

    def screenshot(self, path):
        png = self.driver.get_screenshot_as_png()
        Path(path).write_bytes(png)
        return Picture(png)


def problems_in(entries, marker):
    """The console entries that are errors, warnings or CSP reports, from
    the entries chromedriver gave; NotUnderstood when the marker is not
    among them (a console that was not read)."""
    if not isinstance(entries, list) or not any(
            isinstance(e, dict) and marker in str(e.get("message", "")) for e in entries):
        raise NotUnderstood(f"the console's entries hold no marker ({len(entries or [])} entries)")
    return [f"{e.get('level')}: {e.get('message')}" for e in entries
            if e.get("level") in ("SEVERE", "WARNING") or "Content Security Policy" in
            str(e.get("message", ""))]


def _value(field):
    return field.get("value") if isinstance(field, dict) else None


def nodes_in(tree):
    """The nodes of Accessibility.getFullAXTree's answer that are not
    ignored; NotUnderstood when it holds none."""
    raw = tree.get("nodes") if isinstance(tree, dict) else None
    if not raw:
        raise NotUnderstood("the accessibility tree holds no node")
    # A node's children are the nodes below it that are not ignored, also
    # through the ignored ones between (a plain <div> is one).
    ignored = {node["nodeId"]: node.get("childIds", []) for node in raw if node.get("ignored")}

    def shown(children):
        return [c for child in children
                for c in (shown(ignored[child]) if child in ignored else [child])]
    nodes = {}
    for node in raw:
        if node.get("ignored"):
            continue
        nodes[node["nodeId"]] = {
            "role": _value(node.get("role")), "name": _value(node.get("name")) or "",
            "description": _value(node.get("description")) or "",
            "children": shown(node.get("childIds", [])),
            "properties": {p["name"]: _value(p.get("value")) for p in node.get("properties", [])},
            "id": node["nodeId"],
        }
    if not nodes or all(n["role"] in (None, "RootWebArea", "none", "generic") for n in nodes.values()):
        raise NotUnderstood(f"the accessibility tree holds no node of the page ({len(raw)} read)")
    return nodes


def descendants(nodes, node):
    """Every node below `node` that is not ignored."""
    found = []
    for child in node["children"]:
        if child in nodes:
            found.append(nodes[child])
            found += descendants(nodes, nodes[child])
    return found


# What each state of the page must hold for a screen reader; each gives
# what is wrong, empty when nothing is.

def by_role(nodes, role):
    return [n for n in nodes.values() if n["role"] == role]


def window_problems(nodes, expected):
    """What the tree at the start lacks; empty when it is right."""
    problems = []
    roots = by_role(nodes, "RootWebArea")
    if [r["name"] for r in roots] != [expected["window_caption"]]:
        problems.append(f"the document is named {[r['name'] for r in roots]}")
    buttons = [(b["name"], b["description"]) for b in by_role(nodes, "button")]
    wanted = [(b["caption"], b["description"]) for b in expected["buttons"]]
    if buttons != wanted:
        problems.append(f"the buttons are {buttons}")
    focused = [n["name"] for n in nodes.values() if n["properties"].get("focused") and n["role"] == "button"]
    if focused != [expected["buttons"][0]["caption"]]:
        problems.append(f"the focused buttons are {focused}")
    return problems


def prompt_problems(nodes, expected, prompt):
    problems = []
    dialogs = by_role(nodes, "dialog")
    if len(dialogs) != 1 or dialogs[0]["name"] != expected["title"] or not dialogs[0]["properties"].get("modal"):
        problems.append(f"the dialogs are {[(d['name'], d['properties'].get('modal')) for d in dialogs]}")
        return problems
    inside = descendants(nodes, dialogs[0])
    fields = [n for n in inside if n["role"] == "textbox"]
    if [(f["name"], bool(f["properties"].get("focused"))) for f in fields] != [(prompt, True)]:
        problems.append(f"the fields are {[(f['name'], f['properties'].get('focused')) for f in fields]}")
    names = sorted(n["name"] for n in by_role(nodes, "button"))
    if names != ["Cancel", "OK"]:
        problems.append(f"the buttons are {names}")
    # The prompt's text is said when it changes in the open dialog: it is
    # in a live region.
    live = [n for n in inside if n["properties"].get("live") in ("polite", "assertive")]
    if not any(prompt in [d["name"] for d in descendants(nodes, n)] for n in live):
        problems.append(f"the prompt is in no live region ({[n['role'] for n in live]})")
    # The prompts that size the dialog are unseen and unheard.
    others = {p for b in expected["buttons"] for p in b["prompts"]} - {prompt}
    heard = sorted({n["name"] for n in inside if n["role"] == "StaticText"} & others)
    if heard:
        problems.append(f"it also reads out {heard}")
    return problems


def spoken(text):
    """A text as an accessible name or description holds it: its blanks and
    line breaks each run made one space, none at either end."""
    return " ".join(text.split())


def message_problems(nodes, expected, message):
    """What the tree with the message up lacks: a modal alert named by the
    title and described by the message (which a screen reader says as the
    alert opens, its lines run together), holding the message's text with
    its lines, as a screen reader reads it line by line."""
    problems = []
    alerts = by_role(nodes, "alertdialog")
    if len(alerts) != 1 or alerts[0]["name"] != expected["title"] or \
            alerts[0]["description"] != spoken(message) or not alerts[0]["properties"].get("modal"):
        problems.append(f"the alerts are {[(a['name'], a['description']) for a in alerts]}")
        return problems
    inside = descendants(nodes, alerts[0])
    texts = [n["name"] for n in inside if n["role"] == "StaticText"]
    if message not in texts:
        problems.append(f"the message's text is not in the alert as it is ({texts})")
    if [n["name"] for n in inside if n["role"] == "image"] != [expected["information_icon"]]:
        problems.append(f"the icons are {[n['name'] for n in inside if n['role'] == 'image']}")
    buttons = [(n["name"], bool(n["properties"].get("focused"))) for n in by_role(nodes, "button")]
    if buttons != [("OK", True)]:
        problems.append(f"the buttons are {buttons}")
    return problems


class Picture:
    """A picture's pixels as RGB, read by Pillow from the bytes of any
    picture it reads (screenshots are PNGs); NotUnderstood for bytes that
    are none."""

    def __init__(self, data):
        try:
            with Image.open(io.BytesIO(data)) as image:
                self.image = image.convert("RGB")
        except (UnidentifiedImageError, OSError) as error:
            raise NotUnderstood(f"no picture ({error})") from error
        self.width, self.height = self.image.size

    def pixel(self, x, y):
        return self.image.getpixel((x, y))


# --- A command from its button to its message ------------------------------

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

"""Debian's Chromium (headless) worked through chromedriver with
WebDriver's own keys and clicks, as a user works the page, and asked for
what a screen reader and a developer read of it (readers.py reads the
answers). Nothing here calls the page's own functions. The site's server
is webserver.py, and a command's whole conversation talk.py.

Chromium runs with a profile of its own for each browser, so that tests
run side by side and share nothing, and without the background services
that reach for the network; as root, without its sandbox (which refuses
root), and only then.
"""
import contextlib
import os
import shutil
import tempfile
from pathlib import Path

from selenium import webdriver
from selenium.common.exceptions import TimeoutException, WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.support.wait import WebDriverWait

from readers import NotUnderstood, Picture, nodes_in, problems_in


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

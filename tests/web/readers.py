"""Readers of what Chromium reports about the page: its console, its
accessibility tree (the DevTools protocol's, read as a screen reader
reads it, and checked against the expected texts) and its pictures (read
by Pillow). Each raises NotUnderstood where the report says nothing it
can read."""
import io

from PIL import Image, UnidentifiedImageError


class NotUnderstood(Exception):
    """A browser's report that says nothing this reader can read."""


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

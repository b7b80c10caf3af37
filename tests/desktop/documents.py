"""What the user documents say of the window's commands, read as a user
reads each: the README's table of commands, the manual page, the AppStream
metadata, and the command list in the Debian description's and the
Windows README's forms (as command_list prints them for those); the
templates that the generated ones are made from; and whether a document
tells how many buttons, commands, numbers or prompts there are, which it
must not (that follows the table)."""
import html
import re

PLACEHOLDER = "@TERMWISE_COMMANDS@"
COUNTED = re.compile(r"\b(two|three|four|five|six|seven|eight|nine|ten|\d+)\s+(whole\s+)?"
                     r"(buttons|commands|numbers|prompts)\b", re.IGNORECASE)


class NotUnderstood(Exception):
    """A document in which no command list was found."""


def readme_commands(text):
    """The captions of the README's table under "## What it does"."""
    section = re.search(r"^## What it does\n(.*?)(?=^## |\Z)", text, re.MULTILINE | re.DOTALL)
    if not section:
        raise NotUnderstood("the README has no section \"What it does\"")
    rows = re.findall(r"^\| `([^`]+)` \|", section.group(1), re.MULTILINE)
    if not rows:
        raise NotUnderstood("the README's \"What it does\" has no table of commands")
    return rows


def man_commands(text):
    """The captions of the manual page's list: each .TP's .B line."""
    rows = re.findall(r"^\.TP\n\.B (.+)$", text, re.MULTILINE)
    if not rows:
        raise NotUnderstood("the manual page lists no command")
    return [row.replace("\\-", "-").replace("\\e", "\\") for row in rows]


def metainfo_commands(text):
    rows = re.findall(r"<li>(.+?): ", text)
    if not rows:
        raise NotUnderstood("the metadata lists no command")
    return [html.unescape(row) for row in rows]


def debian_commands(text):
    rows = re.findall(r"^ - (.+?): ", text, re.MULTILINE)
    if not rows:
        raise NotUnderstood("the description lists no command")
    return rows


def text_commands(text):
    rows = re.findall(r"^  (\S(?:\S| (?! ))*) {2,}\S", text, re.MULTILINE)
    if not rows:
        raise NotUnderstood("the text lists no command")
    return rows


def counts_told(text):
    """The places where a text tells how many buttons, commands, numbers or
    prompts there are."""
    return [m.group(0) for m in COUNTED.finditer(text)]


def list_problems(what, found, captions):
    """What is wrong with a list of captions against the table's."""
    problems = []
    missing = [c for c in captions if c not in found]
    extra = [c for c in found if c not in captions]
    if missing:
        problems.append(f"{what} lacks {missing}")
    if extra:
        problems.append(f"{what} names {extra}, which the window has not")
    if not missing and not extra and found != captions:
        problems.append(f"{what} lists them in another order than the window's ({found})")
    return problems

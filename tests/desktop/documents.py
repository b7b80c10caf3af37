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


def listed(pattern, text, nothing):
    """Each match of the pattern's group in text; NotUnderstood, saying
    `nothing`, where there is none."""
    rows = re.findall(pattern, text, re.MULTILINE)
    if not rows:
        raise NotUnderstood(nothing)
    return rows


def readme_commands(text):
    """The captions of the README's table under "## What it does"."""
    section = re.search(r"^## What it does\n(.*?)(?=^## |\Z)", text, re.MULTILINE | re.DOTALL)
    if not section:
        raise NotUnderstood("the README has no section \"What it does\"")
    return listed(r"^\| `([^`]+)` \|", section.group(1),
                  "the README's \"What it does\" has no table of commands")


def man_commands(text):
    """The captions of the manual page's list: each .TP's .B line."""
    return [row.replace("\\-", "-").replace("\\e", "\\")
            for row in listed(r"^\.TP\n\.B (.+)$", text, "the manual page lists no command")]


def metainfo_commands(text):
    return [html.unescape(row)
            for row in listed(r"<li>(.+?): ", text, "the metadata lists no command")]


def debian_commands(text):
    return listed(r"^ - (.+?): ", text, "the description lists no command")


def text_commands(text):
    return listed(r"^  (\S(?:\S| (?! ))*) {2,}\S", text, "the text lists no command")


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

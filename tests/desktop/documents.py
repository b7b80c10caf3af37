"""What the user documents say of the window's commands, read as a user
reads each: the README's table of commands, the manual page, the AppStream
metadata, and the command list in the Debian description's and the
Windows README's forms (as table_printer prints them for those); the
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


def unroff(text):
    """Roff text as it reads: a minus sign as a hyphen-minus, \\e as a
    backslash, no zero-width guard in front."""
    text = text[2:] if text.startswith("\\&") else text
    return text.replace("\\-", "-").replace("\\(dq", '"').replace("\\e", "\\")


def man_entries(text):
    """[(caption, description, prompts)] of the manual page's list: each
    .TP's .B line, the sentence after it, and the prompts that the next
    sentence quotes."""
    entries = re.findall(r"^\.TP\n\.B ([^\n]+)\n([^\n]+)\.\nIt asks(.*?\\\(rq)\.$", text,
                         re.MULTILINE | re.DOTALL)
    if not entries:
        raise NotUnderstood("the manual page lists no command")
    return [(unroff(caption), unroff(description),
             [unroff(prompt) for prompt in re.findall(r"\\\(lq(.*?)\\\(rq", asks)])
            for caption, description, asks in entries]


def man_commands(text):
    """The captions of the manual page's list."""
    return [caption for caption, _, _ in man_entries(text)]


def metainfo_commands(text):
    return [html.unescape(row)
            for row in listed(r"<li>(.+?): ", text, "the metadata lists no command")]


# The plain-text lists are wrapped within this many columns.
WIDTH = 78


def wrapped_entries(text, row, indent=None):
    """([(caption, text)], problems) of a list in which each row is a line
    that `row` matches (its groups the caption and the start of its text),
    and the text goes on in lines indented by `indent` blanks, or, by
    default, to the column where the rows' texts start, which must be the
    same in every row. The problems: a line wider than WIDTH, a line that
    breaks before a word that would fit on it, rows whose texts start in
    different columns, a line that is neither a row nor the next line of
    one."""
    entries, columns, problems = [], [], []
    for number, line in enumerate(text.splitlines(), 1):
        if len(line) > WIDTH:
            problems.append(f"line {number} is {len(line)} columns wide")
        found = re.match(row, line)
        if found:
            entries.append((found.group(1), [found.group(2)]))
            columns.append(found.start(2))
            previous = line
            continue
        lead = len(line) - len(line.lstrip(" "))
        if entries and line.strip() and lead == (columns[-1] if indent is None else indent):
            entries[-1][1].append(line.strip())
            if len(previous) + 1 + len(line.split()[0]) <= WIDTH:
                problems.append(f"line {number - 1} breaks early: {line.split()[0]!r} fits on it")
            previous = line
        else:
            problems.append(f"line {number} is neither a row nor its next line: {line!r}")
    if indent is None and len(set(columns)) > 1:
        problems.append(f"the rows' texts start in different columns ({columns})")
    if not entries:
        raise NotUnderstood("the text lists no command")
    return [(caption, " ".join(parts)) for caption, parts in entries], problems


def debian_entries(text):
    """The Debian description's list: " - CAPTION: text", the text going on
    in lines indented by four blanks."""
    return wrapped_entries(text, r"^ - (.+?): (\S.*)$", indent=4)


def text_entries(text):
    """The Windows README's list: the captions in a column, their texts in
    the next."""
    return wrapped_entries(text, r"^  (\S(?:\S| (?! ))*) {2,}(\S.*)$")


def debian_commands(text):
    return [caption for caption, _ in debian_entries(text)[0]]


def text_commands(text):
    return [caption for caption, _ in text_entries(text)[0]]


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

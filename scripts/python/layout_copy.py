"""Copies of the window's table (src/ui/layout.h) with texts or places
changed, for the checks that build something from such a copy: the rows
found by their buttons' names, each row's caption and description as the
first and second strings after its name, its place as the braces after
them."""
import re

PLACE = re.compile(r"\{\s*(-?\d+)\s*,\s*(-?\d+)\s*,\s*(-?\d+)\s*,\s*(-?\d+)\s*\}")


class NotFound(Exception):
    """The header holds no table as this module knows it."""


def rows(header):
    """[(name, (start, end) of its place in the text, place)] of the table,
    in order."""
    if "kButtons[] = {" not in header:
        raise NotFound("the header has no kButtons[]")
    table = header[header.index("kButtons[] = {"):]
    offset = len(header) - len(table)
    found = []
    for name in re.finditer(r'\{\s*"(cmd\w+)"', table):
        place = PLACE.search(table, name.end())
        if not place:
            break
        found.append((name.group(1), (offset + place.start(), offset + place.end()),
                      tuple(int(v) for v in place.groups())))
    if not found:
        raise NotFound("the table's rows were not found")
    return found


def constant(header, name):
    """The value of an integer constant of the header."""
    return int(re.search(rf"\b{name}\s*=\s*(\d+)", header).group(1))


def cpp_string(text):
    """text as the body of a C++ string literal."""
    return text.replace("\\", "\\\\").replace('"', '\\"')


def with_row_text(header, name, which, text):
    """The header with the row's caption (which=0) or description (which=1)
    holding text, a C++ literal's body."""
    at = header.index(f'"{name}"') + len(name) + 2
    for _ in range(which + 1):
        start = header.index('u"', at) + 2
        at = start
        while header[at] != '"':
            at += 2 if header[at] == "\\" else 1
        at += 1
    return header[:start] + text + header[at - 1:]


def with_literal(header, name, text):
    """The header with the string constant `name` holding text, a C++
    literal's body."""
    opening = f"{name} = u\""
    start = header.index(opening) + len(opening)
    at = start
    while header[at] != '"':
        at += 2 if header[at] == "\\" else 1
    return header[:start] + text + header[at:]


def moved(header, row, place):
    """The header with the row (one of rows()) at another place."""
    start, end = row[1]
    return header[:start] + "{" + ", ".join(map(str, place)) + "}" + header[end:]

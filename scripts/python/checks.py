"""The tally that the checks written in Python keep: each check prints
"ok:" or "FAIL:" with what it checked, and the run ends with the plain
"N passed, N failed" line and a status that fails on any failure or on
nothing checked at all; a check that ends without its tally (its main()
never called, or an early exit that counts nothing) fails too. Also
stand-ins for tools that print saved output, for the tests of the checks
that read a tool's report, and a process's state as /proc gives it."""
import atexit
import os
import shlex
import sys
from pathlib import Path

failures = []
passes = []
tallied = False


# Run last of the exit handlers (the first one registered): a check that
# ends without its closing line, whatever its exit status would be, fails.
@atexit.register
def _ended_without_tally():
    if not tallied:
        sys.stdout.flush()
        print("FAIL: the check ended without its tally: what it checked was not counted",
              file=sys.stderr, flush=True)
        os._exit(1)


def check(ok, what):
    print(("ok:   " if ok else "FAIL: ") + what, flush=True)
    (passes if ok else failures).append(what)
    return ok


def tally():
    """Prints the closing line; the exit status to return."""
    global tallied
    tallied = True
    print(f"{len(passes)} passed, {len(failures)} failed", flush=True)
    if not passes and not failures:
        print("FAIL: nothing was checked", file=sys.stderr)
        return 1
    return 1 if failures else 0



def saved_output_tool(folder, name, output, status=0):
    """A stand-in for a tool, made in `folder`: whatever it is asked, it
    prints the saved `output` (a file; None or "" for nothing) and ends with
    `status`; asked for --version, it says what it stands in for. Returns
    its path."""
    source = Path(output) if output else Path(os.devnull)
    tool = Path(folder) / name
    tool.write_text("#!/bin/sh\n"
                    f'[ "${{1:-}}" = --version ] && {{ echo {shlex.quote(f"{name}, saved: {source.name}")}; exit 0; }}\n'
                    f"cat {shlex.quote(str(source))}\n"
                    f"exit {int(status)}\n")
    tool.chmod(0o755)
    return tool


def process_state(pid):
    """A process's state letter (R, S, Z, ...), or None when it is gone.
    It is the field after the name in brackets, which may hold spaces and
    brackets of its own; a file read otherwise raises, rather than pass
    for a process that has gone."""
    try:
        stat = Path(f"/proc/{pid}/stat").read_text()
    except OSError:
        return None
    return stat.rsplit(")", 1)[1].split()[0]


def running(pid):
    """Whether the process runs: one that is gone has ended, and so has a
    zombie (Z, or X as it goes), which waits only for its parent (or init)
    to collect it."""
    return process_state(pid) not in (None, "Z", "X")

"""The tally that the checks written in Python keep: each check prints
"ok:" or "FAIL:" with what it checked, and the run ends with the plain
"N passed, N failed" line and a status that fails on any failure or on
nothing checked at all."""
import sys

failures = []
passes = []


def check(ok, what):
    print(("ok:   " if ok else "FAIL: ") + what, flush=True)
    (passes if ok else failures).append(what)
    return ok


def tally():
    """Prints the closing line; the exit status to return."""
    print(f"{len(passes)} passed, {len(failures)} failed", flush=True)
    if not passes and not failures:
        print("FAIL: nothing was checked", file=sys.stderr)
        return 1
    return 1 if failures else 0

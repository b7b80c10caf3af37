"""A Wine prefix of the project's own, for running the Windows build.

Prefix(path) makes the prefix once (wineboot takes 8 to 25 s), sets it up
for a display with no window manager, and, used as a context manager,
keeps one wineserver running for everything started inside, ending it
with `wineserver -k` on leaving. Wine is found as `wine64` or `wine` on
PATH, or in Debian's /usr/lib/wine; WINE overrides the choice.
"""
import os
import shutil
import subprocess
import tempfile
from pathlib import Path


def _find(names, fallback):
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    return fallback


WINE = os.environ.get("WINE") or _find(["wine64", "wine"], "/usr/lib/wine/wine64")
# The wineserver that belongs to that Wine sits beside it.
_BESIDE = Path(WINE).resolve().parent / "wineserver"
WINESERVER = os.environ.get("WINESERVER") or (
    str(_BESIDE) if _BESIDE.exists() else _find(["wineserver"], "/usr/lib/wine/wineserver"))


class Prefix:
    def __init__(self, path):
        self.path = Path(path).resolve()
        self.env = dict(os.environ)
        self.env.update({
            "WINEPREFIX": str(self.path),
            "WINEARCH": "win64",
            "WINEDEBUG": "-all",
            # No Mono or Gecko: there is nothing to download them from, and
            # their installers would wait for an answer. No menu builder:
            # shortcuts that installers make stay inside the prefix, off
            # the Linux desktop's menus.
            "WINEDLLOVERRIDES": "mscoree=;mshtml=;winemenubuilder.exe=d",
        })

    def command(self, exe, *args):
        return [WINE, str(exe), *map(str, args)]

    def run(self, *args, timeout=120, **kwargs):
        """Runs a Windows program; returns its CompletedProcess.

        Output is never read through a pipe: the helper processes that
        Wine starts in the background inherit it, so a pipe would stay
        open after the program itself has ended. Pass stdout/stderr as
        files or DEVNULL; by default they go where this process's go.
        """
        return subprocess.run([WINE, *map(str, args)], env=self.env,
                              stdin=subprocess.DEVNULL, timeout=timeout, **kwargs)

    def run_captured(self, *args, timeout=120):
        """Runs a Windows program; returns (exit status, its output)."""
        with tempfile.TemporaryFile(mode="w+", encoding="utf-8", errors="replace") as out:
            status = self.run(*args, timeout=timeout, stdout=out,
                              stderr=subprocess.STDOUT).returncode
            out.seek(0)
            return status, out.read()

    def _create(self):
        self.path.parent.mkdir(parents=True, exist_ok=True)
        self.run("wineboot", "-i", timeout=300, stdout=subprocess.DEVNULL,
                 stderr=subprocess.DEVNULL, check=True)
        # With no window manager, Wine waits about 2 s whenever it shows or
        # hides a managed window; unmanaged windows are shown at once.
        self.run("reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed",
                 "/t", "REG_SZ", "/d", "N", "/f", stdout=subprocess.DEVNULL,
                 stderr=subprocess.DEVNULL, check=True)
        # Comic Sans MS is not on Linux; let Wine draw Comic Neue for it, as
        # the Qt front end does, so pictures of the window look alike.
        self.run("reg", "add", r"HKCU\Software\Wine\Fonts\Replacements", "/v",
                 "Comic Sans MS", "/t", "REG_SZ", "/d", "Comic Neue", "/f",
                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        subprocess.run([WINESERVER, "-w"], env=self.env, timeout=120)
        (self.path / ".termwise-ready").touch()

    def __enter__(self):
        if not (self.path / ".termwise-ready").exists():
            shutil.rmtree(self.path, ignore_errors=True)
            self._create()
        subprocess.run([WINESERVER, "-p"], env=self.env, check=True, timeout=60)
        return self

    def __exit__(self, *exc):
        subprocess.run([WINESERVER, "-k"], env=self.env, timeout=60,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return False

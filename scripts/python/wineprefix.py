"""Wine prefixes of the project's own, for running the Windows builds.

A build keeps one template prefix, made once (wineboot takes 8 to 25 s)
for 64-bit and, where Wine has it, 32-bit programs (WoW64). Each run gets
a scratch copy of it, so that runs never see each other's windows,
clipboard or registry and can go side by side: the 1.2 GB of Wine's own
DLLs are hard links to the template's, which nothing writes, and the rest
(the registry, drive C's folders) is copied.

The template records which Wine made it and for which architectures; a
template that no longer matches (Wine upgraded, or 32-bit Wine added after
it was made) is made again.

Wine's loaders are Debian's /usr/lib/wine/wine64 and /usr/lib/wine/wine,
else wine64 and wine on PATH. A program runs under the loader of its own
architecture, so a 32-bit reg.exe never stands in for the 64-bit one;
WINE names one loader for everything.
"""
import contextlib
import fcntl
import functools
import json
import os
import re
import shutil
import signal
import struct
import subprocess
import tempfile
import time
from pathlib import Path
from xml.sax.saxutils import escape

import xvfb


# The Wine desktop that the prefixes' programs run in (use_wine_desktop).
DESKTOP = "Default"


def virtual_display():
    """A display for Wine programs, which with its Wine processes keeps to
    one CPU (see xvfb.virtual_display)."""
    return xvfb.virtual_display(one_cpu=True)


def _first(*candidates, elf_class=None):
    """The first candidate that is an executable, optionally an ELF program
    of the class given (1: 32-bit, 2: 64-bit) rather than a script."""
    for candidate in candidates:
        found = candidate if os.path.isabs(candidate) else shutil.which(candidate)
        if not found or not os.access(found, os.X_OK):
            continue
        if elf_class:
            with open(found, "rb") as f:
                if f.read(5) != b"\x7fELF" + bytes([elf_class]):
                    continue
        return found
    return None


LOADER64 = os.environ.get("WINE") or _first("/usr/lib/wine/wine64", "wine64", elf_class=2)
LOADER32 = os.environ.get("WINE") or _first("/usr/lib/wine/wine", "wine", elf_class=1)


# Every Wine process starts without address randomization, and the ones
# it starts inherit that. Debian's Wine has no preloader, the part that
# would keep Linux from placing anything at Windows' fixed addresses before
# Wine runs. So Linux puts a 64-bit loader's heap anywhere in the gigabyte
# after the loader (0x7d000000), and now and then the heap covers
# 0x7ffe0000, where Wine must map the shared user data. That process then
# ends before running any of its code ("failed to map the shared user
# data"; by the sizes, about one 64-bit start in five thousand): a program
# that never starts, and with it whatever it would have started. Without
# randomization the heap starts right after the loader, far below. Where
# that cannot be asked for (a container whose seccomp filter refuses it),
# processes start as before, and win32.*.address_layout says so.
@functools.cache
def no_address_randomization():
    """The command that starts a program without address randomization,
    as a prefix to its own; empty where this machine refuses that."""
    try:
        refused = subprocess.run(["setarch", "-R", "true"], stdin=subprocess.DEVNULL,
                                 **_QUIET).returncode
    except OSError:
        refused = True
    return [] if refused else ["setarch", "-R"]


# The wineserver that belongs to the loaders sits beside them.
WINESERVER = os.environ.get("WINESERVER") or _first(
    str(Path(LOADER64 or "/nonexistent").resolve().parent / "wineserver"),
    "/usr/lib/wine/wineserver", "wineserver")

# Folders of the template that hold only Wine's own programs and DLLs.
_LINKED = ("drive_c/windows/system32", "drive_c/windows/syswow64", "drive_c/windows/winsxs")
_MARKER = ".termwise-ready"
# Raised whenever _make_template sets a prefix up differently, so that
# templates made the old way are made again.
SETUP = 4
# Wine's own fonts, in its data folder beside its programs' folder.
WINE_FONTS = Path(os.environ.get("TERMWISE_WINE_FONTS") or
                  Path(LOADER64 or "/usr/lib/wine/wine64").resolve().parent / "../../share/wine/fonts"
                  ).resolve()

_QUIET = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}


def machine(program):
    """A PE file's machine, "x86" or "x64"; None for a name such as "reg"."""
    try:
        with open(program, "rb") as f:
            header = f.read(4096)
    except OSError:
        return None
    if header[:2] != b"MZ" or len(header) < 64:
        return None
    offset = struct.unpack_from("<I", header, 0x3C)[0]
    if offset + 6 > len(header) or header[offset:offset + 4] != b"PE\0\0":
        return None
    kind = struct.unpack_from("<H", header, offset + 4)[0]
    return {0x14C: "x86", 0x8664: "x64"}.get(kind)


def loader_for(program):
    """The loader for a Windows program: 32-bit Wine for a 32-bit program,
    64-bit Wine for anything else, Wine's own tools among them."""
    if machine(program) == "x86":
        if not LOADER32:
            raise RuntimeError("32-bit Wine is missing (Debian: wine32:i386); "
                               "scripts/install-deps installs it")
        return LOADER32
    if not LOADER64:
        raise RuntimeError("Wine is missing (Debian: wine64); scripts/install-deps installs it")
    return LOADER64


def wanted_build():
    """What a template must have been made with to be used now."""
    version = subprocess.run([LOADER64, "--version"], capture_output=True, text=True,
                             check=True).stdout.strip()
    architectures = ["win64", "win32"] if LOADER32 else ["win64"]
    # SETUP counts the changes to what _make_template does.
    return {"wine": version, "architectures": architectures, "setup": SETUP}


class RegistryNotUnderstood(Exception):
    """reg.exe could not run, or said what this reader cannot read."""


# What reg.exe says of a key that is not there (Wine 8 and 10 alike).
_NO_SUCH_KEY = "reg: Unable to find the specified registry key"
_ROOTS = {"HKLM": "HKEY_LOCAL_MACHINE", "HKCU": "HKEY_CURRENT_USER",
          "HKCR": "HKEY_CLASSES_ROOT", "HKU": "HKEY_USERS", "HKCC": "HKEY_CURRENT_CONFIG"}


class RegistryKey:
    """A key as `reg query` lists it: its values {name: data} and the full
    names of its subkeys."""

    def __init__(self, values, subkeys):
        self.values, self.subkeys = values, subkeys


def full_key_name(key):
    """A key's name as reg.exe prints it: HKLM\\... as HKEY_LOCAL_MACHINE\\..."""
    root, _, rest = key.partition("\\")
    return _ROOTS.get(root.upper(), root) + ("\\" + rest if rest else "")


def read_reg_query(key, status, output):
    """What `reg query KEY` printed (its standard output) and its exit
    status, read: a RegistryKey, or None when the key is missing.

    Raises RegistryNotUnderstood on anything else: a reg.exe that could
    not run (whose exit status may well be that of a missing key) or a
    line that is neither the key's name, a value of it nor a subkey, so
    that neither can pass for a missing key or an empty one.
    """
    lines = [line.rstrip("\r") for line in output.splitlines()]
    text = "\n".join(line for line in lines if line.strip())
    if status == 1 and text == _NO_SUCH_KEY:
        return None
    if status != 0:
        raise RegistryNotUnderstood(
            f"reg query {key} could not run (exit status {status}): {text or '(nothing said)'}")
    name = full_key_name(key).upper()
    values, subkeys = {}, []
    for line in lines:
        if not line.strip() or line.upper() == name:
            continue
        if line.upper().startswith(name + "\\"):
            subkeys.append(line)
            continue
        # A value: "    NAME    TYPE    DATA", the data possibly empty.
        parts = line[4:].split("    ", 2) if line.startswith("    ") else []
        if len(parts) >= 2 and parts[1].startswith("REG_"):
            values[parts[0]] = parts[2] if len(parts) == 3 else ""
            continue
        raise RegistryNotUnderstood(f"reg query {key} said what this reader cannot read: {line!r}")
    return RegistryKey(values, subkeys)


class RegistryFile:
    """One of a stopped prefix's registry files (system.reg for HKLM,
    user.reg for HKCU), edited as text. Wine's own processes write the
    registry as they start (explorer.exe's font code updates the font keys,
    for one), so a setting made with reg.exe in a prefix that is starting
    up races with them; one written into the file before any Wine process
    runs there is simply what Wine finds.

    A key is a section "[Path\\\\To\\\\Key] TIME", its values the lines
    after it up to a blank line, each "NAME"=DATA, DATA possibly carried on
    by indented lines.
    """

    def __init__(self, path):
        self.path = Path(path)
        self.lines = self.path.read_text(encoding="utf-8").split("\n")

    @staticmethod
    def _quoted(text):
        return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'

    def _section(self, key):
        """The index of the key's header line, made when it is missing."""
        header = "[" + key.replace("\\", "\\\\") + "]"
        for at, line in enumerate(self.lines):
            if line == header or line.startswith(header + " "):
                return at
        self.lines += [f"{header} 0", ""]
        return len(self.lines) - 2

    def _values(self, key):
        """[(first line, end line, name)] of the key's values."""
        at = self._section(key) + 1
        found = []
        while at < len(self.lines) and self.lines[at].strip():
            line = self.lines[at]
            end = at + 1
            while end < len(self.lines) and self.lines[end].startswith("  "):
                end += 1
            if line.startswith('"'):
                name = line[1:line.index('"=', 1)].replace('\\"', '"').replace("\\\\", "\\")
                found.append((at, end, name))
            at = end
        return found

    def names(self, key):
        return [name for _, _, name in self._values(key)]

    def remove(self, key, wanted):
        """Removes the key's values whose names `wanted` accepts."""
        for start, end, name in reversed(self._values(key)):
            if wanted(name):
                del self.lines[start:end]

    def set(self, key, name, data):
        """Sets a value; data is a str (REG_SZ) or an int (REG_DWORD)."""
        self.remove(key, lambda found: found == name)
        text = self._quoted(data) if isinstance(data, str) else f"dword:{data:08x}"
        at = self._section(key) + 1
        while at < len(self.lines) and self.lines[at].startswith("#"):
            at += 1
        self.lines.insert(at, f"{self._quoted(name)}={text}")

    def save(self):
        self.path.write_text("\n".join(self.lines), encoding="utf-8")


def base_env(path):
    # Without TMPDIR: Debian 13's Wine (10.0) aborts at start whenever it is
    # set, whatever it names ("free(): invalid pointer"), so Wine keeps its
    # server's folder in /tmp on either release.
    env = {k: v for k, v in os.environ.items() if k != "TMPDIR"}
    env.update({
        "WINEPREFIX": str(path),
        "WINEARCH": "win64",
        "WINEDEBUG": "-all",
        # No Mono or Gecko: there is nothing to download them from, and
        # their installers would wait for an answer. No menu builder:
        # shortcuts that installers make stay inside the prefix, off the
        # Linux desktop's menus.
        "WINEDLLOVERRIDES": "mscoree=;mshtml=;winemenubuilder.exe=d",
    })
    return env


class Prefix:
    """A Wine prefix and the environment to run programs in it."""

    def __init__(self, path):
        self.path = Path(path).resolve()
        self.env = base_env(self.path)
        self.desktop = None  # the Wine desktop's process, once start_desktop has started it

    def show_on(self, display):
        """Shows the prefix's windows on the X display named, and only there."""
        self.env["DISPLAY"] = display
        self.env.pop("WAYLAND_DISPLAY", None)

    def use_wine_desktop(self):
        """Runs the prefix's windows inside a Wine desktop as large as the
        virtual display's screen; call it before anything runs in the
        prefix.

        On an X display with no window manager, Wine would otherwise leave
        the keyboard focus to the X server. When a window that has the X
        focus closes, the server gives the focus to the screen's root at
        once, and Wine's request to give it to the window that Windows
        activates next carries the time of the message being handled, which
        can be earlier: the server then ignores it, and Wine, reading the
        focus as gone to another program, makes the desktop the foreground
        window. Inside a Wine desktop, Wine moves the focus itself, as
        Windows does.
        """
        user = RegistryFile(self.path / "user.reg")
        user.set(r"Software\Wine\Explorer", "Desktop", DESKTOP)
        user.set(r"Software\Wine\Explorer\Desktops", DESKTOP, "{}x{}".format(*xvfb.SIZE))
        user.save()

    def start_desktop(self, timeout=120):
        """Starts the Wine desktop (use_wine_desktop) on the prefix's display,
        as Wine starts it for a program's first window, and returns once the
        desktop's window is there.

        Wine has a program's first window wait 10 s for its desktop
        (explorer.exe) to come up, and makes no window when it comes up
        later, as it may on a busy machine: neither that window nor, with
        Wine 8, any other of the program's. Started and waited for here,
        the desktop is there before any program is.
        """
        self.desktop = subprocess.Popen(
            self.command("explorer.exe", "/desktop={},{}x{}".format(DESKTOP, *xvfb.SIZE)),
            env=self.env, stdin=subprocess.DEVNULL, **_QUIET)
        # The desktop's X window: a top-level window of explorer.exe's (its X
        # class names the program), as large as the desktop. The program's
        # other windows, which come first, are 1x1.
        window = re.compile(r'\("explorer\.exe" "explorer\.exe"\)\s+{}x{}\+'.format(*xvfb.SIZE))
        end = time.monotonic() + timeout
        while True:
            listing = subprocess.run(["xwininfo", "-root", "-children", "-display",
                                      self.env["DISPLAY"]], capture_output=True, text=True)
            if listing.returncode == 0 and window.search(listing.stdout):
                return
            if self.desktop.poll() is not None:
                raise RuntimeError(f"the Wine desktop ended before its window showed (exit status "
                                   f"{self.desktop.returncode})")
            if time.monotonic() > end:
                raise RuntimeError(f"the Wine desktop's window did not show within {timeout} s")
            time.sleep(0.05)

    def command(self, program, *args):
        return [*no_address_randomization(), loader_for(program), str(program), *map(str, args)]

    def run(self, program, *args, timeout=120, **kwargs):
        """Runs a Windows program; returns its CompletedProcess.

        Output is never read through a pipe: the helper processes that
        Wine starts in the background inherit it, so a pipe would stay
        open after the program itself has ended. Pass stdout/stderr as
        files or DEVNULL; by default they go where this process's go.
        """
        return subprocess.run(self.command(program, *args), env=self.env,
                              stdin=subprocess.DEVNULL, timeout=timeout, **kwargs)

    def run_captured(self, program, *args, timeout=120):
        """Runs a Windows program; returns (exit status, its output)."""
        with tempfile.TemporaryFile(mode="w+", encoding="utf-8", errors="replace") as out:
            status = self.run(program, *args, timeout=timeout, stdout=out,
                              stderr=subprocess.STDOUT).returncode
            out.seek(0)
            return status, out.read()

    def reg(self, *args, view=64, check=True):
        """reg.exe of the registry view named (64 or 32), quietly."""
        return self.run("reg", *args, f"/reg:{view}", check=check, **_QUIET)

    def query(self, key, view=64):
        """One key of one registry view (64 or 32): a RegistryKey, or None
        when the key is missing; RegistryNotUnderstood when reg.exe could
        not run. Only reg.exe's own output is read: what Wine's other
        processes say on its standard error stays out of it."""
        with tempfile.TemporaryFile(mode="w+", encoding="utf-8", errors="replace") as out, \
                tempfile.TemporaryFile(mode="w+", encoding="utf-8", errors="replace") as err:
            status = self.run("reg", "query", key, f"/reg:{view}", stdout=out,
                              stderr=err).returncode
            out.seek(0)
            err.seek(0)
            said = out.read()
            if status not in (0, 1) or (status == 1 and _NO_SUCH_KEY not in said):
                said += err.read()
            return read_reg_query(key, status, said)

    # The settings below are written into the prefix's registry files, so
    # they are made before any Wine process has run in the prefix (as
    # wine-run makes them in a fresh scratch copy), or with its wineserver
    # stopped.

    def set_dpi(self, dpi):
        user = RegistryFile(self.path / "user.reg")
        user.set(r"Control Panel\Desktop", "LogPixels", int(dpi))
        user.save()

    def hide_fonts(self, families):
        """Makes the machine's fonts of the families named invisible to
        Wine in this prefix, as on a Windows that lacks them. Wine reads the
        machine's fonts folder by folder, from fontconfig's folders, and
        keeps a list of them in the registry: fontconfig is given the other
        folders only, and the list forgets the hidden ones."""
        listing = subprocess.run(["fc-list", "--format", "%{family[0]}\t%{file}\n"],
                                 capture_output=True, text=True, check=True).stdout
        hidden, shown = set(), set()
        for line in listing.splitlines():
            family, _, file = line.partition("\t")
            (hidden if family in families else shown).add(os.path.dirname(file))
        config = self.path / "fonts.conf"
        config.write_text(
            '<?xml version="1.0"?>\n<fontconfig>\n' +
            "".join(f"  <dir>{escape(d)}</dir>\n" for d in sorted(shown - hidden)) +
            f"  <cachedir>{escape(str(self.path / 'fontconfig'))}</cachedir>\n</fontconfig>\n")
        self.env["FONTCONFIG_FILE"] = str(config)

        def of_a_hidden_family(name):
            return any(name.startswith(family + " ") for family in families)
        for file, keys in (("system.reg", (r"Software\Microsoft\Windows NT\CurrentVersion\Fonts",
                                           r"Software\Microsoft\Windows\CurrentVersion\Fonts")),
                           ("user.reg", (r"Software\Wine\Fonts\External Fonts",))):
            registry = RegistryFile(self.path / file)
            for key in keys:
                registry.remove(key, of_a_hidden_family)
            registry.save()

    def add_fonts(self, files):
        """Installs font files in this prefix alone, as Windows has them:
        in its Fonts folder, each listed in the registry by its family."""
        fonts = self.path / "drive_c" / "windows" / "Fonts"
        fonts.mkdir(parents=True, exist_ok=True)
        machine_keys = RegistryFile(self.path / "system.reg")
        for file in map(Path, files):
            shutil.copy(file, fonts / file.name)
            family = subprocess.run(["fc-scan", "--format", "%{fullname[0]}", str(file)],
                                    capture_output=True, text=True, check=True).stdout
            if not family:
                raise RuntimeError(f"{file} is not a font that fontconfig can read")
            machine_keys.set(r"Software\Microsoft\Windows NT\CurrentVersion\Fonts",
                             f"{family} (TrueType)", file.name)
        machine_keys.save()

    def keep_server(self):
        """Keeps one wineserver running for everything started from now on
        (until stop), so that no start pays for starting the server."""
        subprocess.run([WINESERVER, "-p"], env=self.env, check=True, timeout=60)

    def stop(self):
        """Ends the prefix's wineserver and every Wine process in it, and
        every other process that runs with it (processes()), and removes
        the server's folder of the temporary folder."""
        subprocess.run([WINESERVER, "-k"], env=self.env, timeout=60, **_QUIET)
        subprocess.run([WINESERVER, "-w"], env=self.env, timeout=60, **_QUIET)
        # The server ends the Wine processes that it knows of. A program of
        # the machine's that a Windows program started (start /unix), or a
        # Wine program that started as the server ended (an rpcss.exe was
        # once left so, waiting on a server that had gone), outlives it.
        for pid in self.processes():
            with contextlib.suppress(ProcessLookupError):
                os.kill(pid, signal.SIGKILL)
        if self.desktop:
            self.desktop.wait(timeout=60)
            self.desktop = None
        # Debian's Wine keeps the server's socket and lock in a folder of
        # /tmp that the prefix's file "wineserver" names, made at the
        # server's first start and left behind when it ends; the next start
        # makes it again.
        folder = self.server_folder()
        if folder:
            shutil.rmtree(folder, ignore_errors=True)

    def processes(self):
        """The processes, this one aside, that run with this prefix: whose
        environment's WINEPREFIX names it, as it does for every process
        that Wine or a program of its starts."""
        mine = b"WINEPREFIX=" + os.fsencode(str(self.path))
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open(f"/proc/{entry}/environ", "rb") as environ:
                    if mine in environ.read().split(b"\0"):
                        found.append(int(entry))
            except OSError:  # gone, or another user's
                continue
        return found

    def server_folder(self):
        """The folder of /tmp where the prefix's wineserver keeps its
        socket, or None where the prefix names none."""
        try:
            name = (self.path / "wineserver").read_text().strip()
        except FileNotFoundError:
            return None
        if not name or "/" in name or name in (".", ".."):
            return None
        return Path("/tmp") / name


def _make_template(path):
    """Boots a new prefix at path and sets it up for a display with no
    window manager."""
    prefix = Prefix(path)
    path.mkdir(parents=True)
    prefix.run("wineboot", "-i", timeout=600, check=True, **_QUIET)
    prefix.stop()
    # With no window manager, Wine waits about 2 s whenever it shows or
    # hides a managed window; unmanaged windows are shown at once.
    user = RegistryFile(path / "user.reg")
    user.set(r"Software\Wine\X11 Driver", "Managed", "N")
    user.save()
    # Wine's own fonts (Debian's fonts-wine: Tahoma, Marlett and the rest),
    # which this Wine does not load from its data folder by itself, are
    # installed as Windows has them, so that dialogs are drawn and sized
    # with the fonts Windows has rather than the machine's.
    wine_fonts = sorted(WINE_FONTS.glob("*.ttf")) if WINE_FONTS.is_dir() else []
    if not wine_fonts:
        raise RuntimeError(f"Wine's own fonts are missing from {WINE_FONTS} "
                           "(Debian: fonts-wine); scripts/install-deps installs them")
    prefix.add_fonts(wine_fonts)
    prefix.stop()
    if "win32" in wanted_build()["architectures"] and not (
            path / "drive_c/windows/syswow64/kernel32.dll").exists():
        raise RuntimeError(f"{path}: Wine made no 32-bit part (drive_c/windows/syswow64)")


def ensure_template(path):
    """The template prefix at path, made (again) when missing or stale."""
    path = Path(path).resolve()
    path.parent.mkdir(parents=True, exist_ok=True)
    wanted = wanted_build()
    with open(path.parent / (path.name + ".lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        try:
            made = json.loads((path / _MARKER).read_text())
        except (OSError, ValueError):
            made = None
        if made == wanted:
            return path
        fresh = path.parent / (path.name + ".new")
        shutil.rmtree(fresh, ignore_errors=True)
        _make_template(fresh)
        (fresh / _MARKER).write_text(json.dumps(wanted))
        # Copies of the old template keep their files: they are links.
        shutil.rmtree(path, ignore_errors=True)
        fresh.rename(path)
    return path


def _copy_prefix(template, copy):
    for folder, subfolders, files in os.walk(template):
        relative = os.path.relpath(folder, template)
        target = copy / relative
        linked = any(relative == p or relative.startswith(p + "/") for p in _LINKED)
        for name in subfolders[:]:
            source = os.path.join(folder, name)
            if os.path.islink(source):
                os.symlink(os.readlink(source), target / name)
                subfolders.remove(name)
            else:
                (target / name).mkdir()
        for name in files:
            source = os.path.join(folder, name)
            if relative == "." and name in (_MARKER, "wineserver"):
                continue
            if os.path.islink(source):
                os.symlink(os.readlink(source), target / name)
            elif linked:
                os.link(source, target / name)
            else:
                shutil.copy2(source, target / name)


@contextlib.contextmanager
def scratch(template):
    """A throwaway copy of the template prefix, removed with everything
    Wine ran in it on leaving."""
    template = ensure_template(template)
    copy = Path(tempfile.mkdtemp(prefix=template.name + ".scratch-", dir=template.parent))
    prefix = Prefix(copy)
    try:
        _copy_prefix(template, copy)
        yield prefix
    finally:
        prefix.stop()
        shutil.rmtree(copy, ignore_errors=True)

"""A virtual X display of the tests' own: Xvfb on a free display number,
ready when its DISPLAY is handed out and ended afterwards."""
import contextlib
import os
import signal
import subprocess

# The screen of every virtual display, in pixels.
SIZE = (1280, 800)
# The X resources that a Debian X session merges into its display at the
# start (x11-common's): a desktop's display always has some. Xlib reads
# them from the display once; a display with none makes it look for
# ~/.Xdefaults and ~/.Xdefaults-HOST again each time a program asks for a
# default (Wine's programs do, some 1,200 times a second in the Windows
# long session, which takes a tenth more CPU time for it).
RESOURCES = "*customization:\t-color\n"


def _one_cpu(number):
    """One of the CPUs this process may use, chosen by the display number,
    so that displays that run at the same time get different CPUs."""
    allowed = sorted(os.sched_getaffinity(0))
    return allowed[int(number) % len(allowed)]


@contextlib.contextmanager
def virtual_display(one_cpu=False):
    """DISPLAY of an Xvfb of its own, ended on leaving.

    With one_cpu, the display, this process and everything it starts until
    leaving share one CPU. Wine programs pass every window operation
    through the wineserver and the X server, one round trip at a time; on
    different CPUs of a virtual machine each round trip wakes another CPU,
    which costs more than the work (the Windows long session: about 180 s
    spread over the CPUs, 40 s on one).
    """
    before = os.sched_getaffinity(0)
    read_end, write_end = os.pipe()
    # Xvfb writes its display number to the descriptor once it is ready.
    # -noreset: by default an X server starts afresh whenever its last
    # client leaves, and drops a client that connects meanwhile ("could
    # not connect to display"), as when a program starts just after a
    # helper that looked at the display has gone.
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SIZE[0]}x{SIZE[1]}x24",
         "-nolisten", "tcp", "-noreset"], pass_fds=[write_end], stdin=subprocess.DEVNULL,
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        with os.fdopen(read_end) as ready:
            number = ready.readline().strip()
        if not number:
            raise RuntimeError("the virtual display did not start")
        subprocess.run(["xprop", "-display", f":{number}", "-root", "-f", "RESOURCE_MANAGER", "8s",
                        "-set", "RESOURCE_MANAGER", RESOURCES], check=True, timeout=30,
                       stdin=subprocess.DEVNULL)
        if one_cpu:
            cpu = {_one_cpu(number)}
            os.sched_setaffinity(server.pid, cpu)
            os.sched_setaffinity(0, cpu)
        yield f":{number}"
    finally:
        os.sched_setaffinity(0, before)
        server.send_signal(signal.SIGTERM)
        server.wait(timeout=30)

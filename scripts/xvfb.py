"""A virtual X display of the tests' own: Xvfb on a free display number,
ready when its DISPLAY is handed out and ended afterwards."""
import contextlib
import os
import signal
import subprocess


@contextlib.contextmanager
def virtual_display():
    """DISPLAY of an Xvfb of its own, ended on leaving."""
    read_end, write_end = os.pipe()
    # Xvfb writes its display number to the descriptor once it is ready.
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24",
         "-nolisten", "tcp"], pass_fds=[write_end], stdin=subprocess.DEVNULL,
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        with os.fdopen(read_end) as ready:
            number = ready.readline().strip()
        if not number:
            raise RuntimeError("the virtual display did not start")
        yield f":{number}"
    finally:
        server.send_signal(signal.SIGTERM)
        server.wait(timeout=30)

#!/usr/bin/env python3
"""The window as a user meets it.

    window_in_x_server.py OMBRIX
        Starts OMBRIX in its own X server (Xvfb, no window manager), finds its window,
        checks its place, size and empty picture, clicks "Lancer Image" with xdotool,
        captures the window with ImageMagick's import until the frame shows, then
        switches the animation on, waits for a new frame and closes the window as a
        window manager's close box does (a WM_DELETE_WINDOW message), expecting exit
        code 0.

    window_in_x_server.py --screens OMBRIX
        Starts OMBRIX in X servers of 1366 x 768 and 1920 x 1080 and, from the keyboard
        as a user would, asks for each zoom and opens the "Front d'onde" tool window,
        then photons, the loop closed and "Calibrer" in it: both windows must stay
        whole on the screen, the tool window beside the main one at each step; x2
        must be refused on the small screen and shown
        on the large one. Then opens a list in the tool window and presses Escape,
        which must close the list alone, and Escape again, which must close the tool
        window and give the X input focus back to the main window.

    window_in_x_server.py --no-display OMBRIX
        Starts OMBRIX with no display at all, with a display that nothing serves, with
        an X server that requires an authorisation it is not given, and with a stale
        forwarded display (localhost:N.0, nothing listening); each time expects exit
        code 2 and one line saying how to run it, naming the program as it was
        started (also when started through PATH).

Exit code 0: passed; 1: failed; 77: skipped because Xvfb, xdotool or import is missing.
Every wait polls with a deadline; nothing depends on how fast the machine is.
"""

import ctypes
import os
import select
import shutil
import socket
import subprocess
import sys
import tempfile
import time

SKIP = 77
TIMEOUT = 60.0  # seconds, for each wait
PICTURE = (8, 8)  # the picture's top-left corner in the client area
BUTTON1 = (8 + 124, 496 + 12)  # the middle of "Lancer Image"
BUTTON2 = (256 + 116, 496 + 12)  # the middle of "Lancer Animation"
WINDOW_PLACE = (436, 122)
CLIENT_SIZE = (494, 592)

BLACK = (0, 0, 0)
AQUA = (0, 255, 255)
GREEN = (0, 128, 0)
LIME = (0, 255, 0)


def no_display_line(started_as):
    return ("ombrix: no display found; run it in a desktop session, "
            "or under Xvfb: xvfb-run %s\n" % started_as)


class Failure(Exception):
    pass


def poll(what, probe, timeout=TIMEOUT, pause=0.1):
    """Calls probe() until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(pause)


class Image:
    """A binary PPM (P6, 8 bits per channel) as ImageMagick writes it."""

    def __init__(self, data):
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos) + 1
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure("unexpected capture format %r" % fields)
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[pos + 1:]
        if len(self.pixels) < self.width * self.height * 3:
            raise Failure("short capture")

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def picture(self, x, y):
        return self.at(PICTURE[0] + x, PICTURE[1] + y)


class XServer:
    """An Xvfb on a display number it picks itself (-displayfd)."""

    def __init__(self, *options, size="1024x768"):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size + "x24",
             "-nolisten", "tcp", *options],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + TIMEOUT
        while not number.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not select.select([read_end], [], [], remaining)[0]:
                raise Failure("Xvfb did not start")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise Failure("Xvfb exited before it was ready")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=TIMEOUT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def send_wm_delete_window(display, window):
    """What a window manager's close box does: a WM_PROTOCOLS client message that
    carries WM_DELETE_WINDOW."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class XClientMessageEvent(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class XEvent(ctypes.Union):
        _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]

    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        raise Failure("cannot open display " + display)
    try:
        event = XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
        event.xclient.data[1] = 0  # CurrentTime
        if not x11.XSendEvent(connection, window, 0, 0, ctypes.byref(event)):
            raise Failure("XSendEvent failed")
        x11.XFlush(connection)
    finally:
        x11.XCloseDisplay(connection)


def frame_problems(image):
    """What is missing from a frame in the capture; empty when it shows one."""
    problems = []
    for x, y in [(200, 2), (10, 80), (85, 80)]:
        if image.picture(x, y) != BLACK:
            problems.append("field at %d,%d is %s, not black" % (x, y, image.picture(x, y)))
    # The plane, except row 0 where the first edge ray starts; lenslet 1 lies above 160.
    for y in range(1, 160):
        if image.picture(100, y) != AQUA:
            problems.append("plane at x 100, y %d is %s" % (y, image.picture(100, y)))
            break
    for x in range(101, 140):
        if image.picture(x, 80) != AQUA:
            problems.append("lens 1 at %d,80 is %s" % (x, image.picture(x, 80)))
            break
    edge = {image.picture(x, y) for x in range(475, 480) for y in range(480)}
    for colour, name in [(GREEN, "green"), (LIME, "lime")]:
        if colour not in edge:
            problems.append("no %s spot at the right edge" % name)
    return problems


def run_in_x_server(ombrix):
    tools = ["Xvfb", "xdotool", "import"]
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        return SKIP

    server = XServer()
    program = None
    log = tempfile.TemporaryFile()
    runtime = tempfile.TemporaryDirectory()
    try:
        env = {k: v for k, v in os.environ.items()
               if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
        env["DISPLAY"] = server.display
        env["XDG_RUNTIME_DIR"] = runtime.name

        def tool(*args):
            return subprocess.run(list(args), env=env, capture_output=True, check=True,
                                  timeout=TIMEOUT).stdout

        program = subprocess.Popen([ombrix], env=env, stdout=log, stderr=log)
        found = tool("xdotool", "search", "--sync", "--onlyvisible", "--name", "^Ombrix$")
        window = found.split()[0].decode()

        geometry = tool("xdotool", "getwindowgeometry", "--shell", window).decode()
        values = dict(line.split("=", 1) for line in geometry.split())
        place = (int(values["X"]), int(values["Y"]))
        size = (int(values["WIDTH"]), int(values["HEIGHT"]))
        if place != WINDOW_PLACE or size != CLIENT_SIZE:
            raise Failure("window at %s, size %s" % (place, size))

        def capture():
            return Image(tool("import", "-silent", "-window", window, "-depth", "8", "ppm:-"))

        # Before the first frame the picture shows the window background, never white.
        def painted():
            image = capture()
            background = image.at(2, 2)
            return image if background != BLACK else None

        image = poll("the window to be painted", painted)
        background = image.at(2, 2)
        for x, y in [(0, 0), (240, 240), (479, 479)]:
            if image.picture(x, y) != background:
                raise Failure("picture at %d,%d shows %s before the first frame, "
                              "not the background %s" % (x, y, image.picture(x, y), background))

        tool("xdotool", "mousemove", "--window", window, str(BUTTON1[0]), str(BUTTON1[1]),
             "click", "1")
        last = []

        def frame_shown():
            last[:] = frame_problems(capture())
            return not last

        try:
            poll("the frame to show", frame_shown)
        except Failure:
            raise Failure("no frame after the click: " + "; ".join(last))

        # Close it mid-animation: switch the animation on and wait for a new frame.
        shown = capture()
        tool("xdotool", "mousemove", "--window", window, str(BUTTON2[0]), str(BUTTON2[1]),
             "click", "1")
        poll("an animated frame", lambda: capture().pixels != shown.pixels)

        send_wm_delete_window(server.display, int(window))
        try:
            code = program.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("still running after WM_DELETE_WINDOW")
        if code != 0:
            raise Failure("exit code %d after closing the window" % code)
        print("passed: window at %s, %s; frame shown; closed mid-animation with exit code 0"
              % (place, size))
        return 0
    finally:
        if program is not None and program.poll() is None:
            program.kill()
            program.wait()
        server.stop()
        runtime.cleanup()
        log.seek(0)
        output = log.read().decode(errors="replace").strip()
        if output:
            print("ombrix said:\n" + output)


class Rect:
    """A window's or a screen's rectangle, in screen pixels."""

    def __init__(self, x, y, width, height):
        self.x, self.y, self.width, self.height = x, y, width, height

    def within(self, other):
        return (self.x >= other.x and self.y >= other.y
                and self.x + self.width <= other.x + other.width
                and self.y + self.height <= other.y + other.height)

    def intersects(self, other):
        return (self.x < other.x + other.width and other.x < self.x + self.width
                and self.y < other.y + other.height and other.y < self.y + self.height)

    def __eq__(self, other):
        return isinstance(other, Rect) and vars(self) == vars(other)

    def __repr__(self):
        return "%dx%d+%d+%d" % (self.width, self.height, self.x, self.y)


def check_on_screen(ombrix, size, log):
    """One screen of `size` (width, height): the zooms, the tool window, Escape."""
    server = XServer(size="%dx%d" % size)
    program = None
    runtime = tempfile.TemporaryDirectory()
    screen = Rect(0, 0, *size)
    name = "%dx%d" % size
    try:
        env = {k: v for k, v in os.environ.items()
               if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "LANGUAGE", "LC_ALL")}
        env.update(DISPLAY=server.display, XDG_RUNTIME_DIR=runtime.name, LANG="fr_FR.UTF-8")

        def tool(*args):
            return subprocess.run(list(args), env=env, capture_output=True, check=True,
                                  timeout=TIMEOUT).stdout.decode()

        def geometry(window):
            values = dict(line.split("=", 1)
                          for line in tool("xdotool", "getwindowgeometry", "--shell",
                                           window).split())
            return Rect(int(values["X"]), int(values["Y"]), int(values["WIDTH"]),
                        int(values["HEIGHT"]))

        def visible(title):
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                                   env=env, capture_output=True, timeout=TIMEOUT)
            return found.stdout.split()

        def mapped_windows():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(program.pid)], env=env, capture_output=True,
                                   timeout=TIMEOUT)
            return len(found.stdout.split())

        def keys(*names):
            tool("xdotool", "key", "--delay", "50", *names)

        def settled(window):
            """The window's geometry once it has held still for a moment."""
            last = [None]

            def still():
                time.sleep(0.2)
                now = geometry(window)
                if now == last[0]:
                    return now
                last[0] = now
                return None
            return poll("the window to hold still", still)

        program = subprocess.Popen([ombrix], env=env, stdout=log, stderr=log)
        main = tool("xdotool", "search", "--sync", "--onlyvisible", "--name",
                    "^Ombrix$").split()[0]
        start = settled(main)
        if start != Rect(WINDOW_PLACE[0], WINDOW_PLACE[1], *CLIENT_SIZE):
            raise Failure("%s: the window starts at %s" % (name, start))
        tool("xdotool", "windowfocus", "--sync", main)

        # The picture's menu, its "Zoom" submenu (the third item from the end, above
        # "Palette" and "Langue"), then the item `steps` below x1; items that are
        # greyed out are passed over.
        for steps, zoom in [(1, 2), (2, 3)]:
            keys("shift+F10")
            poll("the picture's menu", lambda: mapped_windows() >= 2)
            keys("Up", "Up", "Up", "Right", *(["Down"] * steps), "Return")
            poll("the menu to close", lambda: mapped_windows() == 1)
            shown = settled(main)
            if not shown.within(screen):
                raise Failure("%s: asked for x%d, the window is %s" % (name, zoom, shown))
            if zoom == 2:
                fits = size[1] >= CLIENT_SIZE[1] + 480
                expected = (CLIENT_SIZE[0] + 480, CLIENT_SIZE[1] + 480) if fits else CLIENT_SIZE
                if (shown.width, shown.height) != expected:
                    raise Failure("%s: at x2 the window is %s, not %dx%d"
                                  % (name, shown, expected[0], expected[1]))

        # "Front d'onde…", the menu's first item; then Basculement (two down) and, past
        # the amplitude, photons as the noise source; past the detector's four sliders
        # and the exaggeration, "Boucle fermée"; past the loop's four controls, the
        # detector's lenslet and the mirror's shift, push and reconstructor,
        # "Calibrer", which starts a run and shows its calibration; back on the
        # reconstructor's list.
        keys("shift+F10")
        poll("the picture's menu", lambda: mapped_windows() >= 2)
        keys("Down", "Return")
        title = "^Front d'onde$"
        wavefront = poll("the tool window", lambda: visible(title))[0]
        steps = [("opened", []),
                 ("with photons", ["Down", "Down", "Tab", "Tab", "Down"]),
                 ("with the loop closed", ["Tab"] * 6 + ["space"]),
                 ("calibrated", ["Tab"] * 9 + ["space", "shift+Tab"])]
        for step, presses in steps:
            if presses:
                keys(*presses)
            placed = settled(wavefront)
            beside = geometry(main)
            if not placed.within(screen) or placed.intersects(beside):
                raise Failure("%s: the tool window %s is %s, the main window %s"
                              % (name, step, placed, beside))

        # A list open, then Escape: the list alone closes.
        before = mapped_windows()
        keys("alt+Down")
        poll("the list to open", lambda: mapped_windows() > before)
        keys("Escape")
        poll("the list to close", lambda: mapped_windows() == before)
        time.sleep(0.5)
        if not visible(title):
            raise Failure("%s: Escape in the open list closed the tool window" % name)
        keys("Escape")
        poll("the tool window to close", lambda: not visible(title))
        poll("the focus back on the main window",
             lambda: tool("xdotool", "getwindowfocus").split() == [main])
        return name
    finally:
        if program is not None and program.poll() is None:
            program.kill()
            program.wait()
        server.stop()
        runtime.cleanup()


def run_on_screens(ombrix):
    missing = [tool for tool in ["Xvfb", "xdotool"] if shutil.which(tool) is None]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        return SKIP
    log = tempfile.TemporaryFile()
    try:
        done = [check_on_screen(ombrix, size, log) for size in [(1366, 768), (1920, 1080)]]
    finally:
        log.seek(0)
        output = log.read().decode(errors="replace").strip()
        if output:
            print("ombrix said:\n" + output)
    print("passed on %s: zooms that fit, the tool window beside, Escape and the focus"
          % ", ".join(done))
    return 0


def unserved_display():
    """A local display number that no X server listens on."""
    for number in range(64000, 64100):
        path = "/tmp/.X11-unix/X%d" % number
        served = False
        for address in (path, "\0" + path):
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
                try:
                    probe.connect(address)
                    served = True
                except OSError:
                    pass
        if not served:
            return ":%d" % number
    raise Failure("no free display number")


def stale_forwarded_display():
    """localhost:N.0 with nothing on TCP port 6000 + N, as ssh -X leaves it behind."""
    for number in range(10, 100):
        with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as probe:
            if probe.connect_ex(("127.0.0.1", 6000 + number)) != 0:
                return "localhost:%d.0" % number
    raise Failure("no free TCP display port")


class RefusingXServer(XServer):
    """An Xvfb that admits only clients holding its cookie; the program is not given it."""

    def __init__(self, work_dir):
        self.cookie_file = os.path.join(work_dir, "server-cookie")
        cookie = os.urandom(16).hex()
        subprocess.run(["xauth", "-f", self.cookie_file, "add", ":0", ".", cookie],
                       check=True, capture_output=True, timeout=TIMEOUT)
        super().__init__("-auth", self.cookie_file)
        # The client's copy names this server's display, so a check can show that the
        # server is up and the cookie is all it wants.
        self.client_cookie = os.path.join(work_dir, "client-cookie")
        subprocess.run(["xauth", "-f", self.client_cookie, "add", self.display, ".", cookie],
                       check=True, capture_output=True, timeout=TIMEOUT)

    def admits(self, authority):
        env = dict(os.environ, DISPLAY=self.display, XAUTHORITY=authority)
        return subprocess.run(["xdpyinfo"], env=env, capture_output=True,
                              timeout=TIMEOUT).returncode == 0


def expect_no_display(name, command, started_as, env):
    result = subprocess.run(command, env=env, capture_output=True, timeout=TIMEOUT)
    said = result.stderr.decode(errors="replace")
    if result.returncode != 2:
        raise Failure("%s: exit code %d, expected 2; it said:\n%s"
                      % (name, result.returncode, said))
    if said != no_display_line(started_as) or result.stdout:
        raise Failure("%s: printed %r%r" % (name, result.stdout, said))


def run_without_display(ombrix):
    missing = [tool for tool in ["Xvfb", "xauth", "xdpyinfo"] if shutil.which(tool) is None]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        return SKIP
    base = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY")}
    with tempfile.TemporaryDirectory() as work_dir:
        base["XAUTHORITY"] = os.path.join(work_dir, "no-such-file")
        server = RefusingXServer(work_dir)
        try:
            if not server.admits(server.client_cookie) or server.admits(base["XAUTHORITY"]):
                raise Failure("the Xvfb started with -auth does not check authorisation")
            cases = [("no display", base),
                     ("a display nobody serves", dict(base, DISPLAY=unserved_display())),
                     ("a server that refuses us", dict(base, DISPLAY=server.display)),
                     ("a stale forwarded display", dict(base, DISPLAY=stale_forwarded_display()))]
            for name, env in cases:
                expect_no_display(name, [ombrix], ombrix, env)
            # The hint repeats the arguments given.
            expect_no_display("with arguments", [ombrix, "--lang=en"], ombrix + " --lang=en", base)
            # Started by name through PATH, as an installed copy is.
            on_path = os.path.join(work_dir, "bin")
            os.mkdir(on_path)
            os.symlink(os.path.abspath(ombrix), os.path.join(on_path, "ombrix"))
            expect_no_display("started through PATH", ["ombrix"], "ombrix",
                              dict(base, PATH=on_path + os.pathsep + base.get("PATH", "")))
        finally:
            server.stop()
    print("passed: exit code 2 and one line for %d kinds of unusable display, and with arguments"
          % (len(cases) + 1))
    return 0


def main(argv):
    try:
        if len(argv) == 3 and argv[1] == "--no-display":
            return run_without_display(argv[2])
        if len(argv) == 3 and argv[1] == "--screens":
            return run_on_screens(argv[2])
        if len(argv) == 2:
            return run_in_x_server(argv[1])
        print(__doc__)
        return 1
    except (Failure, subprocess.SubprocessError) as error:
        print("FAILED: %s" % error)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))

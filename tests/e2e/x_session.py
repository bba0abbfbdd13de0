"""A user's session with the real memefinder program on a real X server.

XSession starts Xvfb, openbox and the local gallery, then the program with a fresh run
folder. It acts only through the X server (xdotool), reads the clipboard through xclip,
window state through xprop and xwininfo, and looks at the screen through import.
Nothing inside the program is reached: every check is what a user or another program sees.
"""

import os
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

SOURCE_DIR = os.environ.get("MEMEFINDER_SOURCE_DIR") or os.path.abspath(
    os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "gallery"))
from gallery_fixture import GalleryServer  # noqa: E402

PROGRAM = os.environ.get("MEMEFINDER_PROGRAM") or os.path.join(SOURCE_DIR, "build", "app", "memefinder")
SCREENSHOT_DIR = os.environ.get("MEMEFINDER_E2E_SCREENSHOTS") or os.path.join(SOURCE_DIR, "build", "e2e-screenshots")
SCREEN = (1024, 768)
# How long a wait may last before it counts as a hang: the session's steps take a second or
# two on a loaded machine, and a step that never happens is the fault waited for.
HANG_SECONDS = 30
# What a session runs besides the program: without one of them it cannot run and skips.
X_TOOLS = ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "xclip", "import", "convert", "stdbuf")

# Tab pages lie at 6,56 in MainWindow; list controls are placed within them.
PAGE = (6, 56)
GRID_BOXES = {  # the eight picture boxes (146x180) of the search tab; the other tabs sit 40 higher
    "ss": [(2, 72), (160, 72), (322, 72), (482, 72), (2, 272), (160, 272), (320, 272), (480, 272)],
    "tt": [(2, 32), (160, 32), (322, 32), (482, 32), (2, 272), (160, 272), (320, 272), (480, 272)],
    "sc": [(2, 32), (160, 32), (322, 32), (482, 32), (2, 272), (160, 272), (320, 272), (480, 272)],
}
BOX_SIZE = (146, 180)


def wait_until(condition, timeout, what):
    """Polls condition until it gives a true value, which is returned; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("waited %.1f s for %s" % (timeout, what))
        time.sleep(0.05)


def unread_connections(ports):
    """The server side of the loopback TCP connections on these ports that the server has not
    closed yet: open, or ended by the client and not yet read to their end (/proc/net/tcp)."""
    ends = {"0100007F:%04X" % port for port in ports}
    with open("/proc/net/tcp") as table:
        rows = [line.split() for line in table.readlines()[1:]]
    # 01 established, 03 SYN received, 08 closed by the client but not yet by the server.
    return [row for row in rows if row[1] in ends and row[3] in ("01", "03", "08")]


def run(command, timeout=10, **keywords):
    return subprocess.run(command, capture_output=True, timeout=timeout, **keywords)


class Screen:
    """A picture of the root window, from import's binary PPM dump."""

    def __init__(self, dump):
        fields = dump.split(maxsplit=4)
        if fields[0] != b"P6" or fields[3] != b"255":
            raise AssertionError("import gave no 8-bit PPM picture")
        self.width, self.height = int(fields[1]), int(fields[2])
        self._pixels = fields[4]
        self.dump = dump

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self._pixels[at:at + 3])

    def colours(self, left, top, width, height, step=3):
        """The distinct colours in a rectangle, sampled every few pixels."""
        seen = set()
        for y in range(max(top, 0), min(top + height, self.height), step):
            for x in range(max(left, 0), min(left + width, self.width), step):
                seen.add(self.pixel(x, y))
        return seen


class GridLook:
    """What the eight boxes of a tab showed in one look at the screen, with the window's place
    then. Two looks show the same page when at least SAME boxes agree: GIFs move, and the still
    pictures are at least five of any eight. They show other pages when fewer than OTHER agree."""

    SAME = 5
    OTHER = 3

    def __init__(self, boxes, place, screen):
        self.boxes = boxes
        self.place = place
        self.screen = screen

    def alike(self, other):
        """How many boxes show the same in both looks."""
        return sum(a == b for a, b in zip(self.boxes, other.boxes))


class XSession(unittest.TestCase):
    """Base of the session tests: one X server, window manager, gallery and program per test."""

    gallery_arguments = ()
    run_folder_name = "run"  # the program's folder, as the user unpacked it

    def setUp(self):
        # Cleanups, unlike tearDown, also run when setUp fails part way (no window manager).
        self._screenshots = 0
        self._scratch = tempfile.mkdtemp(prefix="memefinder-e2e-")
        self.addCleanup(shutil.rmtree, self._scratch, ignore_errors=True)
        self.run_dir = os.path.join(self._scratch, self.run_folder_name)
        os.mkdir(self.run_dir)
        self._start_x()
        self.gallery = GalleryServer(*self.gallery_arguments)
        self.addCleanup(self.gallery.stop)
        self.program = None
        self.addCleanup(self._end_program)
        self.start_program()

    def tearDown(self):
        # A warning of Qt or of the program (a cross-thread object, an X error, a failed
        # write) is a fault that the screen may not show.
        with open(os.path.join(self._scratch, "program.log"), "rb") as log:
            said = log.read().decode("utf-8", "replace")
        self.assertEqual(said, "", "the program wrote to its standard output or error")

    def _end_program(self):
        if self._failed():
            self.screenshot("failed")
        if self.program is not None and self.program.poll() is None:
            self.program.kill()
            self.program.wait()

    def _failed(self):
        outcome = getattr(self, "_outcome", None)
        if outcome is None:
            return False
        result = getattr(outcome, "result", None)
        if result is not None and any(test is self for test, _ in result.failures + result.errors):
            return True
        return not getattr(outcome, "success", True)

    # The display, its window manager, the environment of the program.

    def _start_x(self):
        missing = [tool for tool in X_TOOLS if shutil.which(tool) is None]
        if missing:
            raise unittest.SkipTest("not installed: " + ", ".join(missing))
        # -noreset: by default the server resets when its last client leaves, and a reset
        # drops every client still in its connection setup. The probe below is such a last
        # client, and openbox, connecting as it leaves, was dropped ("Failed to open the
        # display") on a busy machine.
        read_end, write_end = os.pipe()
        with open(os.path.join(self._scratch, "xvfb.log"), "wb") as log:
            self._xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0", "%dx%dx24" % SCREEN,
                 "-nolisten", "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=log)
        os.close(write_end)
        self.addCleanup(self._end, self._xvfb)
        with os.fdopen(read_end) as announced:
            # Xvfb writes its display number once it listens; it ends the line or closes the pipe.
            if not select.select([announced], [], [], HANG_SECONDS)[0]:
                self.fail("Xvfb gave no display number within %d s%s" % (HANG_SECONDS, self._log_of("xvfb.log")))
            number = announced.readline().strip()
        if not number:
            self.fail("Xvfb ended at start (exit code %s)%s" % (self._xvfb.poll(), self._log_of("xvfb.log")))
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display)
        wait_until(lambda: run(["xprop", "-root", "-len", "0"], env=self.env).returncode == 0, HANG_SECONDS,
                   "the X server to take clients")
        self._start_window_manager()

    def _start_window_manager(self):
        """Starts openbox and returns once it manages the display's windows."""
        with open(os.path.join(self._scratch, "openbox.log"), "wb") as log:
            openbox = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=log, stderr=subprocess.STDOUT)
        self.addCleanup(self._end, openbox)

        def managing():
            if openbox.poll() is not None:
                self.fail("openbox ended at start (exit code %s)%s%s" % (
                    openbox.returncode, self._log_of("openbox.log"), self._log_of("xvfb.log")))
            return "window id #" in self.x(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"])
        wait_until(managing, HANG_SECONDS, "openbox to manage the display")

    def _log_of(self, name):
        with open(os.path.join(self._scratch, name), "rb") as log:
            said = log.read().decode("utf-8", "replace").strip()
        return "; %s says: %s" % (name, said) if said else ""

    @staticmethod
    def _end(process):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def x(self, command, timeout=10):
        """Runs an X client on the session's display; its standard output as text."""
        return run(command, env=self.env, timeout=timeout).stdout.decode("utf-8", "replace")

    def program_env(self):
        info = self.gallery.info
        http = "http://127.0.0.1:%d" % info["http_port"]
        https = "https://127.0.0.1:%d" % info["https_port"]
        runtime_dir = os.path.join(self._scratch, "xdg-runtime")
        os.makedirs(runtime_dir, mode=0o700, exist_ok=True)
        return dict(self.env, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime_dir, MEMEFINDER_RUN_DIR=self.run_dir,
                    MEMEFINDER_GALLERY_HTTP=http, MEMEFINDER_GALLERY_HTTPS=https,
                    MEMEFINDER_NOTICE_URL=http + "/", MEMEFINDER_FORUM_URL=http + "/forum",
                    MEMEFINDER_COUNTER_URL=http + "/myutil/count", MEMEFINDER_SHARE_LINK=https + "/s/",
                    MEMEFINDER_GROUP_LINK=https + "/wpa/qunwpa?idkey=", MEMEFINDER_CA_FILE=info["ca_file"])

    def start_program(self):
        """Starts the program and waits for its main window and the end of the start-up work."""
        self.launch_program()
        self.wait_for_start_up()

    def launch_program(self):
        """Starts the program and waits for its main window only."""
        self.assertTrue(os.access(PROGRAM, os.X_OK), "no program at " + PROGRAM)
        with open(os.path.join(self._scratch, "program.log"), "ab") as log:
            self.program = subprocess.Popen([PROGRAM], env=self.program_env(), stdout=log, stderr=subprocess.STDOUT)
        self.window = wait_until(self._find_main_window, HANG_SECONDS, "the main window on the screen")

    def wait_for_start_up(self):
        wait_until(lambda: self.requests("/myutil/count"), HANG_SECONDS, "the start-up work to reach the usage counter")

    def _find_main_window(self):
        found = self.x(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid)]).split()
        for window in found:
            if self.geometry(window)[2:] == (653, 653):
                return window
        if self.program.poll() is not None:
            raise AssertionError("the program ended with %s before it showed its window" % self.program.returncode)
        return None

    # What the screen and the window manager show.

    def geometry(self, window=None):
        """(left, top, width, height) of a window on the screen, from xwininfo."""
        info = self.x(["xwininfo", "-id", str(window or self.window)])
        values = {}
        for line in info.splitlines():
            name, _, value = line.strip().partition(":")
            values[name] = value.strip()
        try:
            return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                    int(values["Width"]), int(values["Height"]))
        except KeyError:
            return None

    def map_state(self, window=None):
        for line in self.x(["xwininfo", "-id", str(window or self.window)]).splitlines():
            if "Map State:" in line:
                return line.split(":", 1)[1].strip()
        return None

    def wm_state(self):
        return self.x(["xprop", "-id", str(self.window), "WM_STATE", "_NET_WM_STATE"])

    def spy_wm_state(self):
        """Records every value _NET_WM_STATE takes on the window from now on, for a state the
        program holds only until its next timer tick, which a poll may miss under load. Returns
        a function giving what was recorded; the spy ends with the test."""
        mark = "MEMEFINDER_SPY_MARK"

        def set_mark(value):
            self.x(["xprop", "-id", str(self.window), "-f", mark, "8s", "-set", mark, value])
        set_mark("before")  # xprop watches only names the server knows when it starts
        # Line-buffered, as xprop would otherwise keep what it saw until it ends.
        spy = subprocess.Popen(["stdbuf", "-oL", "xprop", "-spy", "-id", str(self.window), "_NET_WM_STATE", mark],
                               env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        lines, lock = [], threading.Lock()

        def read():
            for line in spy.stdout:
                with lock:
                    lines.append(line.decode("utf-8", "replace"))
        reader = threading.Thread(target=read, daemon=True)
        reader.start()
        # Cleanups run last first: the spy ends, its reader sees the end, the pipe closes.
        self.addCleanup(spy.stdout.close)
        self.addCleanup(reader.join, 5)
        self.addCleanup(self._end, spy)

        def said():
            with lock:
                return "".join(lines)
        # xprop watches for changes only after it has shown the present values: a change of the
        # mark that it reports shows that it watches.
        wait_until(lambda: '"before"' in said(), HANG_SECONDS, "xprop to start")

        def marked():
            set_mark("watched")
            return '"watched"' in said()
        wait_until(marked, HANG_SECONDS, "xprop to watch the window")

        def recorded():
            text = said()
            return text[text.index('"watched"'):]
        return recorded

    def screen(self):
        return Screen(run(["import", "-display", self.display, "-window", "root", "-depth", "8", "ppm:-"],
                          timeout=20).stdout)

    def screenshot(self, name):
        """Saves the whole screen into the build folder and prints its path."""
        os.makedirs(SCREENSHOT_DIR, exist_ok=True)
        self._screenshots += 1
        path = os.path.join(SCREENSHOT_DIR, "%s-%d-%s.png" % (self._testMethodName, self._screenshots, name))
        run(["import", "-display", self.display, "-window", "root", path], timeout=20)
        print("screenshot:", path, file=sys.stderr)
        return path

    def look_at_grid(self, tab):
        """One look at the eight boxes of a tab, or None while a box is blank or the window
        moves: the window's place is read before and after the screen, and a look is only
        taken where both agree, so that no box is sampled where the window no longer stands."""
        place = self.window_place()
        screen = self.screen()
        if self.window_place() != place:
            return None
        boxes = []
        for number in range(1, 9):
            left, top = self.place_of(tab, number, place)
            boxes.append(frozenset(screen.colours(left + 20, top + 20, BOX_SIZE[0] - 40, BOX_SIZE[1] - 40)))
        if not all(box - {(255, 255, 255)} for box in boxes):
            return None
        return GridLook(boxes, place, screen)

    def grid_look(self, tab):
        """The first look at a tab's boxes with a picture in every one: for a grid that can
        show one page only (a first load into blank boxes), or as a wait for pictures."""
        return wait_until(lambda: self.look_at_grid(tab), HANG_SECONDS, "eight pictures drawn in the %s boxes" % tab)

    def wait_for_grid(self, tab, page, message="the grid does not show the page it should"):
        """Waits until the tab's boxes show the page of an earlier look; the look."""
        return self._wait_for_look(tab, lambda look: look.alike(page) >= GridLook.SAME, page, message)

    def wait_for_other_grid(self, tab, page, message="the grid still shows the same pictures"):
        """Waits until the tab's boxes show another page than an earlier look; the look. Two
        looks in a row must show it, so that a page still being drawn is not taken for it."""
        seen = []

        def other(look):
            seen.append(look.alike(page) < GridLook.OTHER)
            return seen[-2:] == [True, True]
        return self._wait_for_look(tab, other, page, message)

    def _wait_for_look(self, tab, wanted, reference, message):
        last = []

        def found():
            look = self.look_at_grid(tab)
            if look is None:
                return None
            last[:] = [look]
            return look if wanted(look) else None
        try:
            return wait_until(found, HANG_SECONDS, message)
        except AssertionError:
            compared = "the look compared with (window at %s): %s" % (reference.place, self.save_look(reference, "compared"))
            if last:
                seen = "the last look (window at %s, %d of 8 boxes alike): %s" % (
                    last[0].place, last[0].alike(reference), self.save_look(last[0], "last"))
            else:
                seen = "no look with eight pictures"
            raise AssertionError("%s within %d s; %s; %s" % (message, HANG_SECONDS, compared, seen)) from None

    def save_look(self, look, name):
        """Saves the screen of a look beside the screenshots; its path."""
        os.makedirs(SCREENSHOT_DIR, exist_ok=True)
        self._screenshots += 1
        path = os.path.join(SCREENSHOT_DIR, "%s-%d-%s.png" % (self._testMethodName, self._screenshots, name))
        run(["convert", "ppm:-", path], input=look.screen.dump, timeout=20)
        print("look:", path, file=sys.stderr)
        return path

    # Input through the X server.

    def window_place(self):
        left, top, _, _ = self.geometry()
        return left, top

    def place_of(self, tab, number, window_place=None):
        """Screen place of grid box number (1-8) of a tab: "ss", "tt" or "sc"."""
        left, top = window_place or self.window_place()
        box_left, box_top = GRID_BOXES[tab][number - 1]
        return left + PAGE[0] + box_left, top + PAGE[1] + box_top

    def xdotool(self, *arguments):
        result = run(["xdotool", *map(str, arguments)], env=self.env, timeout=20)
        self.assertEqual(result.returncode, 0, result.stderr.decode(errors="replace"))

    def click_at(self, x, y, button=1):
        self.xdotool("mousemove", x, y, "sleep", "0.05", "click", button)

    def click(self, left, top, button=1, in_page=False):
        """A click at a place in MainWindow (in its tab page when in_page)."""
        window_left, window_top = self.window_place()
        if in_page:
            left, top = left + PAGE[0], top + PAGE[1]
        self.click_at(window_left + left, window_top + top, button)

    def click_box(self, tab, number, button=1):
        left, top = self.place_of(tab, number)
        self.click_at(left + BOX_SIZE[0] // 2, top + BOX_SIZE[1] // 2, button)

    def type_into(self, left, top, text, in_page=True):
        """Clicks an edit box, selects what it holds and types text, then Enter."""
        self.click(left, top, in_page=in_page)
        self.xdotool("key", "ctrl+a", "BackSpace")
        self.xdotool("type", "--delay", "20", text)
        self.xdotool("key", "Return")

    def paste(self, text):
        """Pastes text through the clipboard, served by another program (xclip) as a user's
        browser would. Text outside the keyboard map is not typed with xdotool: it remaps a key
        for each such character, and a client may read the key before it sees the new map."""
        owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"], env=self.env,
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self._end, owner)
        owner.stdin.write(text.encode("utf-8"))
        owner.stdin.close()
        wait_until(lambda: self.clipboard("UTF8_STRING") == text.encode("utf-8"), HANG_SECONDS,
                   "xclip to own the clipboard")
        self.xdotool("key", "ctrl+v")

    # What the gallery saw.

    def requests(self, prefix=""):
        return [entry["target"] for entry in self.gallery.log() if entry["target"].startswith(prefix)]

    def final_requests(self, prefix=""):
        """The requests of the program once it has ended and the gallery has read all that it
        was sent, so that a request missing here never came: the gallery logs each request
        before it reads on, and closes a connection once it has read the client's end. A
        request the gallery holds keeps its connection open: release it first."""
        self.assertIsNotNone(self.program.poll(), "the program is still running")
        ports = (self.gallery.info["http_port"], self.gallery.info["https_port"])
        wait_until(lambda: not unread_connections(ports), HANG_SECONDS,
                   "the gallery to read every connection to its end")
        return self.requests(prefix)

    def pictures_since(self, mark):
        """The picture paths requested after the mark (a length of the log), in order."""
        return [target for target in self.requests()[mark:] if target.startswith("/img/")]

    def log_mark(self):
        return len(self.gallery.log())

    def wait_for_requests(self, mark, prefix, count, timeout=HANG_SECONDS):
        def enough():
            found = [target for target in self.requests()[mark:] if target.startswith(prefix)]
            return found if len(found) >= count else None
        return wait_until(enough, timeout, "%d requests for %s" % (count, prefix))

    # The clipboard as another program reads it.

    def clipboard(self, target):
        result = run(["xclip", "-selection", "clipboard", "-t", target, "-o"], env=self.env, timeout=10)
        return result.stdout if result.returncode == 0 else None

    def clipboard_targets(self):
        data = self.clipboard("TARGETS")
        return data.decode("latin-1").split() if data else []

    # Ending.

    def wait_for_exit(self, timeout=HANG_SECONDS):
        """The program's exit code once it has ended. Its lowest-priority threads must each have
        a processor once more to end, which a busy machine may make them wait seconds for."""
        try:
            return self.program.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program was still running %.1f s after its window closed" % timeout)

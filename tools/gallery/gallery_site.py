"""The gallery site: which path gets which answer, shared by the HTTP and the HTTPS port."""

import threading

import admin
import faults
from catalogue import LISTS_BY_PATH, NO_ANSWER_KEYWORD
from list_pages import first_result_page, list_page, more_results_page
from pictures import picture_for_path
from site_pages import SiteState, charset_page, forum_page, notice_page
from wire import Response, ascii_number, write_response

_HTML = ("Content-Type", "text/html; charset=gbk")


# A page number longer than this many digits lies past the end of every list.
_PAGE_DIGITS = 9


def _site_page_number(request):
    """The "page" parameter as the gallery reads it: anything that is not a number from 1 up in
    ASCII digits means site page 1; a number too long to read is a page past every list."""
    text = request.query().get("page", "")
    number = ascii_number(text, _PAGE_DIGITS)
    if number is None and text.isascii() and text.isdigit() and text.strip("0"):
        return 10 ** _PAGE_DIGITS
    return number if number is not None and number >= 1 else 1


def _not_found():
    return Response(404, [_HTML], "<html><body>404 页面不存在</body></html>".encode("gbk"))


class _Hold:
    """One armed hold: the prefix it was armed with and, once a request took it, that request."""

    def __init__(self, prefix):
        self.prefix = prefix
        self.target = None      # the held request's target; None while the hold waits for one
        self.taken = 0          # the order in which it took its request, 1 for the first
        self.released = threading.Event()


class Holds:
    """Holds requests whose target starts with a prefix, once they are logged, until a test
    releases them: a client is then certainly waiting for that answer, however fast the machine.
    Each armed hold takes one request; several can be armed or holding at once, and each is
    released on its own, so a test can keep two clients waiting and let them go in any order."""

    def __init__(self, stop):
        self._stop = stop
        self._lock = threading.Lock()
        self._holds = []        # armed or holding, in arming order
        self._taken = 0

    def arm(self, prefix):
        """Arms a hold for the next request whose target starts with prefix and that no hold armed
        earlier takes; while a hold for prefix still waits for its request, it stays the only one."""
        with self._lock:
            if not any(hold.prefix == prefix and hold.target is None for hold in self._holds):
                self._holds.append(_Hold(prefix))

    def release(self, prefix=None):
        """Lets the requests held by the holds armed with exactly prefix be answered and disarms
        those not yet taken; every hold when prefix is None."""
        with self._lock:
            chosen = [hold for hold in self._holds if prefix is None or hold.prefix == prefix]
            self._holds = [hold for hold in self._holds if hold not in chosen]
        for hold in chosen:
            hold.released.set()

    def state(self):
        with self._lock:
            holding = sorted((hold for hold in self._holds if hold.target is not None),
                             key=lambda hold: hold.taken)
            return {"armed": [hold.prefix for hold in self._holds if hold.target is None],
                    "held": len(holding), "holding": [hold.target for hold in holding]}

    def wait_if_claimed(self, target):
        """Waits while the earliest armed hold that matches holds this request; False when the
        server stops while the request is held."""
        with self._lock:
            hold = next((hold for hold in self._holds
                         if hold.target is None and target.startswith(hold.prefix)), None)
            if hold is None:
                return True
            self._taken += 1
            hold.target, hold.taken = target, self._taken
        try:
            while not hold.released.wait(0.05):
                if self._stop.is_set():
                    return False
            return True
        finally:
            with self._lock:
                if hold in self._holds:
                    self._holds.remove(hold)


class GallerySite:
    def __init__(self, connection_delay_ms=0, response_delay_ms=0):
        self.stop = threading.Event()
        self.state = SiteState()
        self.recorder = admin.Recorder()
        self.holds = Holds(self.stop)
        # Requests whose target starts with this prefix find the gallery absent: their
        # connection ends unanswered. None: the gallery answers everything.
        self.absent_prefix = None
        # (prefix, n): list and search pages whose target starts with the prefix hold only
        # their first n pictures. None: every page holds all of its own. One tuple, so a
        # request reads the prefix and the count of the same setting.
        self.short = None
        # (prefix, status): requests whose target starts with the prefix are answered with that
        # error status and its page instead of what their path gives. None: no target fails.
        self.failing = None
        self._ports = {}
        self._connection_delay_ms = connection_delay_ms
        self.response_delay_ms = response_delay_ms

    def set_ports(self, http, https):
        self._ports = {"http": http, "https": https}

    def port(self, scheme):
        return self._ports[scheme]

    def pause_for_new_connection(self):
        return not self.stop.wait(self._connection_delay_ms / 1000)

    def handle(self, request, conn):
        """Answers one request; False when the connection is to end."""
        if request.path.startswith("/_admin/"):
            return write_response(conn, request, admin.handle(self, request))
        self.recorder.record(request)
        absent = self.absent_prefix
        if absent is not None and request.target.startswith(absent):
            return False
        if not self.holds.wait_if_claimed(request.target):
            return False
        delay_ms = self.response_delay_ms
        if delay_ms and not conn.pause(delay_ms):
            return False
        response = self._answer(request, conn)
        return response is not None and write_response(conn, request, response)

    def _answer(self, request, conn):
        """The answer to a request that the gallery answers: a failing target's error, else what
        its path gives. None when the connection is to end without one (a fault path may have
        written on it itself)."""
        failing = self.failing
        if failing is not None and request.target.startswith(failing[0]):
            return faults.status_page(failing[1])
        if request.path.startswith("/fault/"):
            return faults.handle(self, request, conn)
        return self._page(request)

    def _most_pictures(self, request):
        """How many pictures the page of this request holds at most; None for all of them."""
        short = self.short
        if short is not None and request.target.startswith(short[0]):
            return short[1]
        return None

    def _page(self, request):
        path = request.path
        http_port, https_port = self._ports["http"], self._ports["https"]
        if path in ("/", "/notice"):
            return Response(200, [_HTML], notice_page(self.state))
        if path == "/forum":
            return Response(200, [_HTML], forum_page(self.state))
        if path == "/myutil/count":
            self.recorder.count_usage()
            return Response(200, [("Content-Type", "text/plain")], b"ok")
        if path in LISTS_BY_PATH:
            lst = LISTS_BY_PATH[path]
            page = list_page(lst, _site_page_number(request), http_port, self._most_pictures(request))
            return Response(200, [_HTML], page)
        if path == "/search":
            query = request.query()
            keyword = query.get("keyword", "")
            if keyword == NO_ANSWER_KEYWORD:
                return None
            if query.get("more") == "1":
                page = more_results_page(keyword, _site_page_number(request), http_port, https_port,
                                         self._most_pictures(request))
            else:
                page = first_result_page(keyword, http_port, https_port, self._most_pictures(request))
            return Response(200, [_HTML], page)
        if path.startswith("/img/"):
            picture = picture_for_path(path)
            if picture:
                return Response(200, [("Content-Type", picture[0])], picture[1])
        if path.startswith("/charset/"):
            page = charset_page(path[len("/charset/"):])
            if page is not None:
                return Response(200, [("Content-Type", "text/html")], page)
        return _not_found()

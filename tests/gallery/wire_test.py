"""Connections, TLS, the fault paths, the request log, delays and shutdown."""

import http.client
import json
import os
import signal
import socket
import ssl
import threading
import time
import unittest
import urllib.error
import urllib.parse
import urllib.request

from gallery_fixture import GalleryServer, module_server, read_head, read_to_end

server = None  # the module's server while its tests run
# The bound on a wait for a state that must come; it only guards against a hang.
HANG_SECONDS = 30
setUpModule, tearDownModule = module_server(globals())


class ConnectionTest(unittest.TestCase):
    def test_keep_alive_serves_several_requests_on_one_connection(self):
        for scheme in ("http", "https"):
            with self.subTest(scheme=scheme):
                server.clear_log()
                conn = server.connection(scheme)
                for target in ("/photo/list/?page=1", "/img/photo/1/1.gif", "/"):
                    conn.request("GET", target)
                    answer = conn.getresponse()
                    self.assertEqual(answer.status, 200)
                    answer.read()
                conn.close()
                log = server.log()
                self.assertEqual([entry["target"] for entry in log],
                                 ["/photo/list/?page=1", "/img/photo/1/1.gif", "/"])
                self.assertEqual({entry["connection"] for entry in log}, {log[0]["connection"]})
                self.assertEqual({entry["scheme"] for entry in log}, {scheme})

    def test_connection_close_and_http_1_0_end_the_connection(self):
        for request in (b"GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", b"GET / HTTP/1.0\r\n\r\n"):
            with self.subTest(request=request):
                with server.raw_socket() as sock:
                    sock.sendall(request)
                    head, _ = read_head(sock)
                    self.assertIn(b"\r\nConnection: close", head)
                    read_to_end(sock)  # ends because the server closes

    def test_certificate_holds_for_127_0_0_1_and_localhost_and_only_with_the_ca(self):
        for name in ("127.0.0.1", "localhost"):
            with self.subTest(name=name):
                with socket.create_connection(("127.0.0.1", server.port["https"]), timeout=10) as sock:
                    with server.tls.wrap_socket(sock, server_hostname=name) as tls:
                        self.assertIsNotNone(tls.getpeercert())
        with socket.create_connection(("127.0.0.1", server.port["https"]), timeout=10) as sock:
            with self.assertRaises(ssl.SSLCertVerificationError):
                ssl.create_default_context().wrap_socket(sock, server_hostname="127.0.0.1")

    def test_malformed_request_gets_400(self):
        with server.raw_socket() as sock:
            sock.sendall(b"NONSENSE\r\n\r\n")
            head, _ = read_head(sock)
        self.assertTrue(head.startswith(b"HTTP/1.1 400 "))


class RequestLogTest(unittest.TestCase):
    REQUEST = (b"GET /photo/list/?page=2 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Zeta: 1\r\n"
               b"accept: */*\r\nX-ALPHA:  spaced \r\nCookie: a=1; b=2\r\n\r\n")

    def test_log_keeps_header_lines_in_order_and_the_raw_head(self):
        server.clear_log()
        with server.raw_socket() as sock:
            sock.sendall(self.REQUEST)
            read_head(sock)
        entry, = server.log()
        self.assertEqual(entry["method"], "GET")
        self.assertEqual(entry["target"], "/photo/list/?page=2")
        self.assertEqual(entry["headers"], [["Host", "127.0.0.1"], ["X-Zeta", "1"], ["accept", "*/*"],
                                            ["X-ALPHA", "spaced"], ["Cookie", "a=1; b=2"]])
        self.assertEqual(entry["raw"].encode("latin-1"), self.REQUEST)

    def test_clear_empties_log_and_counters_and_wants_post(self):
        server.fetch("/myutil/count")
        self.assertEqual(server.admin("log/clear")[0], 405)
        server.clear_log()
        self.assertEqual(server.log(), [])
        counters = server.admin("counters")[1]
        self.assertEqual((counters["requests"], counters["counter_hits"]), (0, 0))

    def test_connections_are_counted_per_scheme(self):
        server.clear_log()
        for scheme in ("https", "https"):
            server.fetch("/", scheme=scheme)
        self.assertEqual(server.admin("counters")[1]["connections"]["https"], 2)


class FaultTest(unittest.TestCase):
    def exchange(self, target, scheme="http", timeout=10):
        sock = server.raw_socket(scheme, timeout=timeout)
        sock.sendall(f"GET {target} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n".encode())
        return sock

    def test_status_pages_come_with_bodies(self):
        for code, text in ((404, "页面不存在"), (500, "服务器内部错误")):
            with self.subTest(code=code):
                status, _, body = server.fetch(f"/fault/status/{code}")
                self.assertEqual(status, code)
                self.assertIn(text, body.decode("gbk"))

    def test_redirect_chain_of_three_hops(self):
        server.clear_log()
        with urllib.request.urlopen(f"http://127.0.0.1:{server.port['http']}/fault/redirect/3") as answer:
            self.assertIn("跳转结束", answer.read().decode("gbk"))
        self.assertEqual([entry["path"] for entry in server.log()],
                         ["/fault/redirect/3", "/fault/redirect/2", "/fault/redirect/1", "/fault/redirect/0"])

    def test_redirect_loop_points_at_itself(self):
        with self.assertRaises(urllib.error.HTTPError) as raised:
            urllib.request.urlopen(f"http://127.0.0.1:{server.port['http']}/fault/redirect-loop")
        self.assertIn("redirect", str(raised.exception).lower())

    def test_redirect_to_any_location(self):
        for location in ("file:///etc/hostname", "ftp://127.0.0.1/x", "/fault/landed"):
            with self.subTest(location=location):
                status, headers, _ = server.fetch("/fault/redirect-to?location=" + urllib.parse.quote(location, safe=""))
                self.assertEqual((status, dict(headers)["Location"]), (302, location))

    def test_https_redirects_to_http(self):
        status, headers, _ = server.fetch("/fault/to-http", scheme="https")
        self.assertEqual(status, 302)
        self.assertEqual(dict(headers)["Location"], f"http://127.0.0.1:{server.port['http']}/fault/landed")

    def test_header_lines_exactly_as_written(self):
        # (path, lines the head must hold, in this order)
        cases = [
            ("/fault/cookies", [b"Set-Cookie: alpha=1; path=/", b"set-cookie: beta=2", b"SET-COOKIE: gamma=3; HttpOnly"]),
            ("/fault/two-locations", [b"Location: /fault/redirect/0", b"Location: /fault/landed"]),
        ]
        for path, lines in cases:
            with self.subTest(path=path):
                with self.exchange(path) as sock:
                    head, _ = read_head(sock)
                head_lines = head.split(b"\r\n")
                self.assertEqual([line for line in head_lines if line in lines], lines)

    def test_big_headers_exceed_5000_bytes(self):
        with self.exchange("/fault/big-headers") as sock:
            head, _ = read_head(sock)
        self.assertGreater(len(head), 5000)
        self.assertIn(b"\r\nSet-Cookie: big=1", head)

    def test_body_with_a_nul_byte(self):
        self.assertEqual(server.fetch("/fault/nul")[2], b"before\x00after")

    def test_echo_returns_the_request_bytes(self):
        request = b"GET /fault/echo HTTP/1.1\r\nHost: h\r\nb-second: 2\r\nA-First: 1\r\n\r\n"
        with server.raw_socket() as sock:
            sock.sendall(request)
            _, body = read_head(sock)
            while len(body) < len(request):
                body += sock.recv(65536)
        self.assertEqual(body, request)

    def test_post_body_echoed_after_100_continue(self):
        head = b"POST /fault/echo HTTP/1.1\r\nHost: h\r\nContent-Length: 5\r\nExpect: 100-continue\r\n\r\n"
        with server.raw_socket() as sock:
            sock.sendall(head)
            interim, _ = read_head(sock)
            self.assertEqual(interim, b"HTTP/1.1 100 Continue")
            sock.sendall(b"hello")
            final, body = read_head(sock)
            while len(body) < len(head) + 5:
                body += sock.recv(65536)
        self.assertTrue(final.startswith(b"HTTP/1.1 200 "))
        self.assertEqual(body, head + b"hello")

    # The stalls last seconds, so that the client's look at the quiet connection comes in time
    # however long a busy machine keeps it from the processor.
    def test_stall_before_headers_then_answer(self):
        with self.exchange("/fault/stall-headers?ms=5000", timeout=0.2) as sock:
            with self.assertRaises(socket.timeout):
                sock.recv(1)
            sock.settimeout(10)
            head, _ = read_head(sock)
        self.assertTrue(head.startswith(b"HTTP/1.1 200 "))

    def test_stall_in_the_body_then_the_rest(self):
        with self.exchange("/fault/stall-body?ms=5000") as sock:
            head, body = read_head(sock)
            while len(body) < 10:
                body += sock.recv(100)
            sock.settimeout(0.2)
            with self.assertRaises(socket.timeout):
                sock.recv(100)
            sock.settimeout(10)
            body += read_to_end(sock)
        self.assertEqual(body, b"0123456789abcdefghij")

    def test_reset_in_the_body_after_100_bytes(self):
        for scheme in ("http", "https"):
            with self.subTest(scheme=scheme):
                with self.exchange("/fault/reset", scheme) as sock:
                    head, body = read_head(sock)
                    self.assertIn(b"Content-Length: 1000", head)
                    try:
                        body += read_to_end(sock)
                        ending = "end"
                    except ConnectionResetError:
                        ending = "reset"
                self.assertEqual(body, b"r" * 100)
                # Python's TLS layer reports a reset after the data as the end of the stream.
                if scheme == "http":
                    self.assertEqual(ending, "reset")

    def test_extra_answer_right_behind_the_first(self):
        with self.exchange("/fault/extra-answer") as sock:
            data = b""
            while not data.endswith(b"stray answer"):
                data += sock.recv(65536)
            first, _, rest = data.partition(b"first answer")
            self.assertIn(b"Content-Length: 12", first)
            self.assertTrue(rest.startswith(b"HTTP/1.1 200 OK\r\n"))
            self.assert_serves_another_request(sock)

    def test_late_answer_once_the_connection_is_idle(self):
        sent_before = server.admin("counters")[1]["late_answers"]
        with self.exchange("/fault/late-answer?ms=3000", timeout=0.15) as sock:
            data = b""
            while not data.endswith(b"first answer"):
                data += sock.recv(65536)
            with self.assertRaises(socket.timeout):
                sock.recv(1)
            sock.settimeout(10)
            head, body = read_head(sock)
            self.assertTrue(head.startswith(b"HTTP/1.1 200 OK"))
            while len(body) < 12:
                body += sock.recv(65536)
            self.assertEqual(body, b"stray answer")
            # Counted just after it went out: the count may come a moment after the bytes.
            deadline = time.monotonic() + 10
            while server.admin("counters")[1]["late_answers"] == sent_before and time.monotonic() < deadline:
                time.sleep(0.01)
            self.assertEqual(server.admin("counters")[1]["late_answers"], sent_before + 1)
            self.assert_serves_another_request(sock)

    def assert_serves_another_request(self, sock):
        sock.sendall(b"GET /fault/landed HTTP/1.1\r\nHost: h\r\n\r\n")
        head, body = read_head(sock)
        while not body.endswith(b"</html>"):
            body += sock.recv(65536)
        self.assertIn(b"landed over http", body)

    def test_close_without_answer(self):
        with self.exchange("/fault/close") as sock:
            self.assertEqual(read_to_end(sock), b"")

    def test_trickle_sends_the_body_a_byte_at_a_time(self):
        with self.exchange("/fault/trickle?ms=40&bytes=5") as sock:
            _, body = read_head(sock)
            reads = 0
            while len(body) < 5:
                body += sock.recv(100)
                reads += 1
        self.assertEqual(body, b"abcde")
        self.assertGreater(reads, 1)


ARM, RELEASE, RELEASE_ALL = "arm", "release", "release all"
HELD, ANSWERED, STATE, DONE = "held", "answered", "state", "done"
IMG, LIST = "/img/photo/", "/photo/list/"
PICTURE, SECOND_PICTURE, PAGE = "/img/photo/1/1.gif", "/img/photo/1/2.png", "/photo/list/?page=1"


class HoldTest(unittest.TestCase):
    """Several holds at once, each released on its own. A case is a list of steps:
    (ARM, prefix) and (RELEASE, prefix) through the admin endpoints, (RELEASE_ALL,);
    (HELD, target): a request that the gallery must hold; (ANSWERED, target): one it must answer
    at once; (STATE, armed, holding): the hold state now; (DONE, targets): the held requests
    answered by now, each with 200, and only those."""

    CASES = {
        "two held, the first one released first": [
            (ARM, IMG), (ARM, LIST), (STATE, [IMG, LIST], []),
            (HELD, PICTURE), (HELD, PAGE), (STATE, [], [PICTURE, PAGE]),
            (RELEASE, IMG), (DONE, [PICTURE]), (STATE, [], [PAGE]),
            (RELEASE, LIST), (DONE, [PICTURE, PAGE]), (STATE, [], []),
        ],
        "two held, the second one released first": [
            (ARM, IMG), (ARM, LIST), (HELD, PICTURE), (HELD, PAGE),
            (RELEASE, LIST), (DONE, [PAGE]), (STATE, [], [PICTURE]),
            (RELEASE, IMG), (DONE, [PAGE, PICTURE]), (STATE, [], []),
        ],
        "holding is in the order taken, armed in the order armed": [
            (ARM, IMG), (ARM, LIST), (ARM, "/zz/"), (HELD, PAGE), (STATE, [IMG, "/zz/"], [PAGE]),
            (HELD, PICTURE), (STATE, ["/zz/"], [PAGE, PICTURE]),
        ],
        "a hold not yet taken released by its prefix is disarmed": [
            (ARM, IMG), (ARM, LIST), (RELEASE, IMG), (STATE, [LIST], []),
            (ANSWERED, PICTURE), (HELD, PAGE), (STATE, [], [PAGE]),
        ],
        "release by a prefix that only starts a hold's prefix releases nothing": [
            (ARM, IMG), (HELD, PICTURE), (RELEASE, "/img/"), (STATE, [], [PICTURE]), (DONE, []),
        ],
        "release without a target ends every hold, held or armed": [
            (ARM, IMG), (ARM, LIST), (HELD, PICTURE), (RELEASE_ALL,), (STATE, [], []),
            (DONE, [PICTURE]), (ANSWERED, PAGE), (ANSWERED, SECOND_PICTURE),
        ],
        "the same prefix armed twice is one hold": [
            (ARM, IMG), (ARM, IMG), (STATE, [IMG], []),
            (HELD, PICTURE), (ANSWERED, SECOND_PICTURE), (STATE, [], [PICTURE]),
        ],
        "a prefix armed again while its hold holds takes the next request": [
            (ARM, IMG), (HELD, PICTURE), (ARM, IMG), (STATE, [IMG], [PICTURE]),
            (HELD, SECOND_PICTURE), (STATE, [], [PICTURE, SECOND_PICTURE]),
            (RELEASE, IMG), (DONE, [PICTURE, SECOND_PICTURE]),
        ],
        "a hold armed while a request is held leaves that request releasable": [
            (ARM, IMG), (HELD, PICTURE), (ARM, LIST), (RELEASE_ALL,), (DONE, [PICTURE]),
            (ANSWERED, PAGE),
        ],
        "the earliest armed hold that matches takes the request": [
            (ARM, "/img/"), (ARM, IMG), (HELD, PICTURE), (STATE, [IMG], [PICTURE]),
            (RELEASE, "/img/"), (DONE, [PICTURE]), (HELD, SECOND_PICTURE),
        ],
    }

    def test_holds_taken_and_released_one_by_one(self):
        for name, steps in self.CASES.items():
            with self.subTest(name):
                self.waiters = {}  # target: (its thread, the statuses it was answered with)
                try:
                    for step in steps:
                        getattr(self, "step_" + step[0].replace(" ", "_"))(*step[1:])
                finally:
                    server.admin("hold/release", method="POST")
                    for waiter, _ in self.waiters.values():
                        waiter.join(HANG_SECONDS)

    def step_arm(self, prefix):
        self.assertEqual(server.admin("hold", method="POST", target=prefix)[0], 200)

    def step_release(self, prefix):
        self.assertEqual(server.admin("hold/release", method="POST", target=prefix)[0], 200)

    def step_release_all(self):
        self.assertEqual(server.admin("hold/release", method="POST"), (200, {"armed": [], "held": 0, "holding": []}))

    def step_held(self, target):
        answers = []
        # The answer comes only once a later step releases it, so the client waits as long as
        # a hang takes to show.
        waiter = threading.Thread(
            target=lambda: answers.append(server.fetch(target, timeout=HANG_SECONDS)[0]))
        waiter.start()
        self.waiters[target] = (waiter, answers)
        give_up = time.monotonic() + HANG_SECONDS
        while target not in server.admin("hold")[1]["holding"] and waiter.is_alive():
            self.assertLess(time.monotonic(), give_up, f"{target} was never held")
            time.sleep(0.01)
        self.assertEqual(answers, [], f"{target} was answered at once")

    def step_answered(self, target):
        self.assertEqual(server.fetch(target)[0], 200)

    def step_state(self, armed, holding):
        self.assertEqual(server.admin("hold")[1], {"armed": armed, "held": len(holding), "holding": holding})

    def step_done(self, targets):
        for target in targets:
            waiter, answers = self.waiters[target]
            waiter.join(HANG_SECONDS)
            self.assertEqual(answers, [200], f"{target} was not answered")
        self.assertEqual({target: answers for target, (_, answers) in self.waiters.items() if answers},
                         {target: [200] for target in targets}, "answered before its release")


class FailingTest(unittest.TestCase):
    """Targets that answer an error status, as a gallery that fails a page and comes back."""

    def setUp(self):
        self.addCleanup(server.admin, "failing", method="POST", target="")
        self.addCleanup(server.admin, "absent", method="POST", target="")
        self.addCleanup(server.admin, "hold/release", method="POST")

    def test_a_list_page_fails_with_the_status_page_until_it_comes_back(self):
        for status, text in ((404, "页面不存在"), (500, "服务器内部错误"), (503, "503 错误")):
            with self.subTest(status=status):
                server.clear_log()
                self.assertEqual(server.admin("failing", method="POST", target=PAGE, status=str(status)),
                                 (200, {"failing": PAGE, "status": status}))
                fault_page = server.fetch(f"/fault/status/{status}")
                answer = server.fetch(PAGE)
                self.assertEqual((answer[0], answer[2]), (status, fault_page[2]))
                self.assertIn(text, answer[2].decode("gbk"))
                self.assertEqual(server.fetch("/photo/list/?page=2")[0], 200, "only the targets named fail")
                server.clear_log()
                server.admin("notice", reset="1")
                self.assertEqual(server.fetch(PAGE)[0], status, "a cleared log or notice keeps it")
                self.assertEqual(server.admin("failing", target=""), (200, {"failing": None, "status": None}))
                self.assertIn("/img/photo/1/1.gif", server.page(PAGE))
                self.assertEqual([entry["target"] for entry in server.log()], [PAGE, PAGE])

    def test_bad_settings_get_400_and_keep_the_one_before(self):
        kept = {"failing": "/zz/", "status": 503}
        server.admin("failing", method="POST", target="/zz/", status="503")
        bad_settings = [{"target": "/photo/", "status": status}
                        for status in ("399", "600", "50", "0500", "５００", "5x0", "")]
        bad_settings += [{"target": "/photo/"}, {"status": "500"}, {"target": "photo/", "status": "500"}]
        for settings in bad_settings:
            with self.subTest(**settings):
                self.assertEqual(server.admin("failing", method="POST", **settings)[0], 400)
                self.assertEqual(server.admin("failing"), (200, kept))
        self.assertEqual(server.fetch(PAGE)[0], 200)
        self.assertEqual(server.fetch("/zz/list?page=1")[0], 503)

    def test_an_absent_target_stays_absent_and_a_held_one_is_held_first(self):
        server.admin("failing", method="POST", target="/photo/", status="500")
        server.admin("absent", method="POST", target="/photo/list/?page=2")
        with self.assertRaises((http.client.RemoteDisconnected, ConnectionError)):
            server.fetch("/photo/list/?page=2")
        server.admin("hold", method="POST", target=LIST)
        answers = []
        waiter = threading.Thread(
            target=lambda: answers.append(server.fetch(PAGE, timeout=HANG_SECONDS)[0]))
        waiter.start()
        give_up = time.monotonic() + HANG_SECONDS
        while server.admin("hold")[1]["holding"] != [PAGE] and waiter.is_alive():
            self.assertLess(time.monotonic(), give_up, "the failing page was never held")
            time.sleep(0.01)
        self.assertEqual(answers, [], "answered before its hold was released")
        server.admin("hold/release", method="POST", target=LIST)
        waiter.join(HANG_SECONDS)
        self.assertEqual(answers, [500])


class OddInputTest(unittest.TestCase):
    """Whatever a client sends, the server answers it and writes no traceback."""

    def answer_status(self, head):
        with server.raw_socket() as sock:
            sock.sendall(head)
            answer, _ = read_head(sock)
        return int(answer.split(b" ")[1])

    def test_bad_numbers_in_the_path_or_the_head_get_400(self):
        long_number = b"9" * 5000
        heads = {
            "status in other digits": b"GET /fault/status/\xb2 HTTP/1.1\r\nHost: h\r\n\r\n",
            "status too long": b"GET /fault/status/" + long_number + b" HTTP/1.1\r\nHost: h\r\n\r\n",
            "redirect count in other digits": b"GET /fault/redirect/\xd9\xa3 HTTP/1.1\r\nHost: h\r\n\r\n",
            "redirect count too long": b"GET /fault/redirect/" + long_number + b" HTTP/1.1\r\nHost: h\r\n\r\n",
            "Content-Length in other digits": b"POST /fault/echo HTTP/1.1\r\nHost: h\r\nContent-Length: \xb2\r\n\r\n",
            "Content-Length with a letter": b"POST /fault/echo HTTP/1.1\r\nHost: h\r\nContent-Length: 1x\r\n\r\n",
            "Content-Length too long": b"POST /fault/echo HTTP/1.1\r\nHost: h\r\nContent-Length: " + long_number + b"\r\n\r\n",
        }
        for name, head in heads.items():
            with self.subTest(name):
                self.assertEqual(self.answer_status(head), 400)
        self.assertEqual(server.errors(), "")

    def test_status_outside_200_to_599_is_not_found(self):
        self.assertEqual(server.fetch("/fault/status/700")[0], 404)

    def test_many_connections_opened_at_once_are_all_taken(self):
        """While the server is stopped only the kernel accepts: its listen queue must hold
        more than the eight or so connections a client opens at once (Python's default is 5)."""
        own = GalleryServer()
        sockets = []
        try:
            own.process.send_signal(signal.SIGSTOP)
            for _ in range(20):
                sockets.append(socket.create_connection(("127.0.0.1", own.port["http"]), timeout=3))
            own.process.send_signal(signal.SIGCONT)
            for sock in sockets:
                sock.settimeout(10)
                sock.sendall(b"GET /fault/landed HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n")
                self.assertIn(b"landed over http", read_to_end(sock))
        finally:
            own.process.send_signal(signal.SIGCONT)
            for sock in sockets:
                sock.close()
            self.assertEqual(own.stop(), 0)


class StartOptionsAndShutdownTest(unittest.TestCase):
    def test_notice_options_response_delay_and_sigterm(self):
        own = GalleryServer("--notice-version", "2", "--notice-switch", "隐藏qq群", "--response-delay-ms", "30000")
        try:
            fields = own.admin("notice")[1]["fields"]
            self.assertEqual((fields["version"], fields["switch"]), ("2", "隐藏qq群"))
            conn = own.connection(timeout=0.2)
            conn.request("GET", "/")
            with self.assertRaises(socket.timeout):
                conn.getresponse()
            conn.close()
        finally:
            ca_file = own.info["ca_file"]
            self.assertEqual(own.stop(signal.SIGTERM), 0)
        self.assertFalse(os.path.exists(own.info_file))
        self.assertFalse(os.path.exists(ca_file))

    def test_the_response_delay_can_be_changed_while_the_server_runs(self):
        own = GalleryServer()
        try:
            self.assertEqual(own.admin("delay", method="POST", response_ms="600000"), (200, {"response_ms": 600000}))
            conn = own.connection(timeout=0.2)
            conn.request("GET", "/")
            with self.assertRaises(socket.timeout):
                conn.getresponse()
            conn.close()
            self.assertEqual(own.admin("delay", response_ms="0"), (200, {"response_ms": 0}))
            self.assertEqual(own.fetch("/myutil/count")[0], 200)
            for bad in ("-1", "1000000", "x", "１"):
                self.assertEqual(own.admin("delay", response_ms=bad)[0], 400, bad)
            self.assertEqual(own.admin("delay"), (200, {"response_ms": 0}))
        finally:
            self.assertEqual(own.stop(signal.SIGTERM), 0)

    def test_a_hold_keeps_the_next_matching_request_waiting_until_released(self):
        own = GalleryServer()
        try:
            self.assertEqual(own.admin("hold", method="POST", target="/img/")[1],
                             {"armed": ["/img/"], "held": 0, "holding": []})
            answers = []
            waiter = threading.Thread(target=lambda: answers.append(own.fetch("/img/photo/1/1.gif")[0]))
            waiter.start()
            give_up = time.monotonic() + HANG_SECONDS
            while own.admin("hold")[1]["held"] != 1 and time.monotonic() < give_up:
                time.sleep(0.01)
            body = own.fetch("/_admin/hold")[2]
            self.assertEqual(json.loads(body), {"armed": [], "held": 1, "holding": ["/img/photo/1/1.gif"]})
            self.assertIn(b'"held": 1', body, "the form the program's tests look for")
            self.assertEqual(own.fetch("/img/photo/1/2.png")[0], 200, "only the first matching request waits")
            self.assertEqual(answers, [])
            own.admin("hold/release", method="POST")
            waiter.join()
            self.assertEqual(answers, [200])
            self.assertEqual([entry["target"] for entry in own.log()], ["/img/photo/1/1.gif", "/img/photo/1/2.png"])
            own.admin("hold", method="POST", target="/zz/")
            for endpoint in ("hold", "hold/release"):
                for target in ("img", ""):
                    self.assertEqual(own.admin(endpoint, method="POST", target=target)[0], 400, (endpoint, target))
            self.assertEqual(own.admin("hold")[1], {"armed": ["/zz/"], "held": 0, "holding": []})
        finally:
            self.assertEqual(own.stop(), 0)

    def test_an_absent_gallery_answers_nothing_until_it_is_back(self):
        own = GalleryServer()
        try:
            self.assertEqual(own.admin("absent", method="POST", target="/photo/"), (200, {"absent": "/photo/"}))
            with self.assertRaises((http.client.RemoteDisconnected, ConnectionError)):
                own.fetch("/photo/list/?page=1")
            self.assertEqual(own.fetch("/zz/list?page=1")[0], 200, "only the targets named are absent")
            self.assertEqual(own.admin("absent", method="POST", target=""), (200, {"absent": None}))
            self.assertEqual(own.fetch("/photo/list/?page=1")[0], 200)
            self.assertEqual([entry["target"] for entry in own.log()],
                             ["/photo/list/?page=1", "/zz/list?page=1", "/photo/list/?page=1"])
            self.assertEqual(own.admin("absent", target="photo")[0], 400)
        finally:
            self.assertEqual(own.stop(), 0)

    def test_sigterm_ends_the_server_while_requests_are_held(self):
        own = GalleryServer()
        sockets = []
        try:
            for target in ("/img/", "/photo/"):
                own.admin("hold", method="POST", target=target)
                sockets.append(own.raw_socket(timeout=HANG_SECONDS))
                sockets[-1].sendall(f"GET {target}x HTTP/1.1\r\nHost: h\r\n\r\n".encode())
            give_up = time.monotonic() + HANG_SECONDS
            while own.admin("hold")[1]["held"] != 2 and time.monotonic() < give_up:
                time.sleep(0.01)
            self.assertEqual(own.admin("hold")[1]["holding"], ["/img/x", "/photo/x"])
            self.assertEqual(own.stop(signal.SIGTERM), 0)
            for sock in sockets:
                self.assertEqual(read_to_end(sock), b"", "a held request ends unanswered")
        finally:
            for sock in sockets:
                sock.close()

    def test_sigint_ends_the_server_while_a_request_stalls(self):
        own = GalleryServer()
        with own.raw_socket() as sock:
            sock.sendall(b"GET /fault/stall-headers?ms=600000 HTTP/1.1\r\nHost: h\r\n\r\n")
            self.assertEqual(own.stop(signal.SIGINT), 0)


if __name__ == "__main__":
    unittest.main()

"""HTTP/1.1 on plain sockets. The fault paths must decide every byte that goes out (status
line, header lines, a body cut short, a reset), so nothing here hides the wire from a handler:
a handler either returns a Response, written here with Content-Length and keep-alive, or
writes on the Connection itself and the connection ends after it."""

import fcntl
import socket
import socketserver
import ssl
import struct
import sys
import termios
import threading
import time
from dataclasses import dataclass, field
from http import HTTPStatus
from urllib.parse import unquote_plus

MAX_HEAD_BYTES = 64 * 1024
IDLE_TIMEOUT_SECONDS = 30


class BadRequest(Exception):
    pass


@dataclass
class Request:
    method: str
    target: str
    version: str
    headers: list          # (name, value) pairs in the order they arrived, latin-1 text
    raw_head: bytes        # request line and header lines exactly as received
    body: bytes
    scheme: str            # "http" or "https"
    connection_id: int

    @property
    def path(self):
        return self.target.split("?", 1)[0]

    def query(self):
        """First value of each query parameter, percent-decoded as UTF-8."""
        text = self.target.split("?", 1)[1] if "?" in self.target else ""
        return parse_form(text)

    def header(self, name):
        for key, value in self.headers:
            if key.lower() == name.lower():
                return value
        return None

    def wants_close(self):
        tokens = {t.strip().lower() for t in (self.header("Connection") or "").split(",")}
        if self.version == "HTTP/1.0":
            return "keep-alive" not in tokens
        return "close" in tokens


def ascii_number(text, max_digits=9):
    """The value of text when it is 1 to max_digits ASCII digits (leading zeros aside), else
    None. str.isdigit alone would pass digits such as "３" or "²" that int() reads or refuses."""
    if not text or not text.isascii() or not text.isdigit() or len(text.lstrip("0")) > max_digits:
        return None
    return int(text)


def parse_form(text):
    values = {}
    for pair in text.split("&"):
        if pair:
            name, _, value = pair.partition("=")
            values.setdefault(unquote_plus(name), unquote_plus(value, errors="replace"))
    return values


@dataclass
class Response:
    status: int = 200
    headers: list = field(default_factory=list)   # (name, value) pairs, written in this order
    body: bytes = b""
    close: bool = False
    # Bytes nobody asked for, on a connection that stays open: sent with the answer, or after
    # a pause once the answer went out and the connection lies idle.
    excess: bytes = b""
    unsolicited: bytes = b""
    unsolicited_after_ms: int = 0
    # Called once the unsolicited bytes went out, so that a test can wait for them.
    unsolicited_sent: object = None


def head_bytes(status, headers, reason=None):
    if reason is None:
        reason = HTTPStatus(status).phrase if status in HTTPStatus._value2member_map_ else "Status"
    lines = [f"HTTP/1.1 {status} {reason}"] + [f"{name}: {value}" for name, value in headers]
    return ("\r\n".join(lines) + "\r\n\r\n").encode("latin-1")


class Connection:
    """One accepted connection, as a handler sees it."""

    _ids = iter(range(1, sys.maxsize))
    _ids_lock = threading.Lock()

    def __init__(self, sock, scheme, stop):
        with Connection._ids_lock:
            self.id = next(Connection._ids)
        self.sock = sock
        self.scheme = scheme
        self._stop = stop

    def send(self, data):
        self.sock.sendall(data)

    def pause(self, milliseconds):
        """Waits; False when the server is stopping, so a stalled answer gives up at once."""
        return not self._stop.wait(milliseconds / 1000)

    def reset(self):
        """Closes with a TCP reset instead of an orderly end, once the client has what was sent:
        a reset throws away whatever still waits in the send queue, and after a TLS session
        ticket Nagle's rule holds a short answer back until the client acknowledges the ticket."""
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        give_up = time.monotonic() + 2
        while _unacknowledged_bytes(self.sock) and time.monotonic() < give_up:
            time.sleep(0.002)
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.sock.close()


def _unacknowledged_bytes(sock):
    return struct.unpack("i", fcntl.ioctl(sock.fileno(), termios.TIOCOUTQ, b"\0" * 4))[0]


def read_request(reader, conn):
    """The next request on a connection, or None at its end."""
    raw = bytearray()
    line = reader.readline(MAX_HEAD_BYTES + 1)
    while line in (b"\r\n", b"\n"):   # blank lines between requests are allowed
        line = reader.readline(MAX_HEAD_BYTES + 1)
    if not line:
        return None
    raw += line
    parts = line.decode("latin-1").rstrip("\r\n").split(" ")
    if len(parts) != 3 or not parts[2].startswith("HTTP/"):
        raise BadRequest("malformed request line")
    headers = []
    while True:
        line = reader.readline(MAX_HEAD_BYTES + 1)
        if not line:
            raise BadRequest("connection ended inside the request head")
        raw += line
        if len(raw) > MAX_HEAD_BYTES:
            raise BadRequest("request head too large")
        if line in (b"\r\n", b"\n"):
            break
        name, colon, value = line.decode("latin-1").rstrip("\r\n").partition(":")
        if not colon:
            raise BadRequest("header line without a colon")
        headers.append((name, value.strip()))
    request = Request(parts[0], parts[1], parts[2], headers, bytes(raw), b"", conn.scheme, conn.id)
    if request.header("Transfer-Encoding"):
        raise BadRequest("chunked request bodies are not accepted")
    length = request.header("Content-Length")
    if length:
        length = ascii_number(length, max_digits=12)
        if length is None:
            raise BadRequest("bad Content-Length")
        if (request.header("Expect") or "").lower() == "100-continue":
            conn.send(b"HTTP/1.1 100 Continue\r\n\r\n")  # or curl waits a second before the body
        request.body = reader.read(length)
    return request


def write_response(conn, request, response):
    closing = response.close or request.wants_close()
    headers = list(response.headers)
    headers.append(("Content-Length", str(len(response.body))))
    if closing:
        headers.append(("Connection", "close"))
    body = b"" if request.method == "HEAD" else response.body
    conn.send(head_bytes(response.status, headers) + body + response.excess)
    if response.unsolicited:
        if not conn.pause(response.unsolicited_after_ms):
            return False
        conn.send(response.unsolicited)
        if response.unsolicited_sent is not None:
            response.unsolicited_sent()
    return not closing


class Listener(socketserver.ThreadingMixIn, socketserver.TCPServer):
    """One port of the gallery: accepts connections and serves each on its own thread."""

    daemon_threads = True
    allow_reuse_address = True
    # Python's default of 5 makes the sixth of several connections opened at once (prefetch
    # workers beside a grid) wait for a SYN retry, about a second.
    request_queue_size = 128

    def __init__(self, port, scheme, site, tls_context=None):
        self.scheme = scheme
        self.site = site
        self.tls_context = tls_context
        super().__init__(("127.0.0.1", port), None)

    @property
    def port(self):
        return self.server_address[1]

    def get_request(self):
        sock, address = self.socket.accept()
        self.site.recorder.count_connection(self.scheme)
        return sock, address

    def finish_request(self, sock, address):
        if not self.site.pause_for_new_connection():
            return
        sock.settimeout(IDLE_TIMEOUT_SECONDS)
        if self.tls_context is not None:
            sock = self.tls_context.wrap_socket(sock, server_side=True)
        self._serve(Connection(sock, self.scheme, self.site.stop))

    def _serve(self, conn):
        reader = conn.sock.makefile("rb")
        try:
            while not self.site.stop.is_set():
                try:
                    request = read_request(reader, conn)
                except BadRequest as problem:
                    body = f"{problem}\n".encode()
                    conn.send(head_bytes(400, [("Content-Length", str(len(body))),
                                               ("Connection", "close")]) + body)
                    break
                if request is None or not self.site.handle(request, conn):
                    break
        finally:
            reader.close()
            conn.sock.close()

    def handle_error(self, request, client_address):
        # A client that goes away mid-answer is ordinary here; anything else is a bug worth seeing.
        if not isinstance(sys.exc_info()[1], (OSError, ssl.SSLError)):
            super().handle_error(request, client_address)

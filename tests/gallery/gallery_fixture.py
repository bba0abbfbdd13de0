"""Starts tools/gallery/server.py for a test module and talks to it."""

import http.client
import json
import os
import signal
import socket
import ssl
import subprocess
import sys
import tempfile
import time
import urllib.parse

SOURCE_DIR = os.environ.get("MEMEFINDER_SOURCE_DIR") or os.path.abspath(
    os.path.join(os.path.dirname(__file__), "..", ".."))
SERVER = os.path.join(SOURCE_DIR, "tools", "gallery", "server.py")
START_TIMEOUT_SECONDS = 20


class GalleryServer:
    def __init__(self, *arguments):
        self._folder = tempfile.TemporaryDirectory(prefix="gallery-test-")
        self.info_file = os.path.join(self._folder.name, "info.json")
        self._stderr = open(os.path.join(self._folder.name, "stderr.txt"), "w+")
        self.process = subprocess.Popen([sys.executable, SERVER, "--info", self.info_file, *arguments],
                                        stderr=self._stderr)
        deadline = time.monotonic() + START_TIMEOUT_SECONDS
        while not os.path.exists(self.info_file):
            if self.process.poll() is not None:
                raise RuntimeError("server ended: " + self._stderr_text())
            if time.monotonic() > deadline:
                self.process.kill()
                raise RuntimeError("server did not write its info file")
            time.sleep(0.02)
        with open(self.info_file) as info:
            self.info = json.load(info)
        self.port = {"http": self.info["http_port"], "https": self.info["https_port"]}
        self.tls = ssl.create_default_context(cafile=self.info["ca_file"])

    def _stderr_text(self):
        self._stderr.seek(0)
        return self._stderr.read()

    def errors(self):
        """What the server wrote to stderr so far (a traceback is a fault)."""
        self._stderr.flush()
        return self._stderr_text()

    def stop(self, signal_number=signal.SIGTERM):
        """Ends the server; its exit code. Whatever the server wrote to stderr is a fault."""
        if self.process.poll() is None:
            self.process.send_signal(signal_number)
        try:
            code = self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            code = self.process.wait()
        errors = self._stderr_text()
        self._stderr.close()
        self._folder.cleanup()
        if errors:
            raise AssertionError("gallery server wrote to stderr:\n" + errors)
        return code

    def connection(self, scheme="http", timeout=10):
        if scheme == "https":
            return http.client.HTTPSConnection("127.0.0.1", self.port["https"], context=self.tls,
                                               timeout=timeout)
        return http.client.HTTPConnection("127.0.0.1", self.port["http"], timeout=timeout)

    def fetch(self, target, scheme="http", method="GET", body=None, headers=None, timeout=10):
        """(status, response headers, body bytes) on a new connection."""
        conn = self.connection(scheme, timeout)
        try:
            conn.request(method, target, body=body, headers=headers or {})
            answer = conn.getresponse()
            return answer.status, answer.getheaders(), answer.read()
        finally:
            conn.close()

    def page(self, target, scheme="http"):
        status, _, body = self.fetch(target, scheme)
        assert status == 200, (target, status)
        return body.decode("gbk")

    def admin(self, endpoint, method="GET", **settings):
        form = urllib.parse.urlencode(settings)
        headers = {"Content-Type": "application/x-www-form-urlencoded"} if method == "POST" else {}
        target = "/_admin/" + endpoint + ("?" + form if form and method == "GET" else "")
        status, _, body = self.fetch(target, method=method, body=form if method == "POST" else None,
                                     headers=headers)
        return status, json.loads(body)

    def log(self):
        return self.admin("log")[1]["requests"]

    def clear_log(self):
        self.admin("log/clear", method="POST")

    def raw_socket(self, scheme="http", timeout=10):
        sock = socket.create_connection(("127.0.0.1", self.port[scheme]), timeout=timeout)
        if scheme == "https":
            sock = self.tls.wrap_socket(sock, server_hostname="127.0.0.1")
        return sock


def module_server(namespace):
    """The setUpModule and tearDownModule of a test module whose tests share one server: it
    starts before the module's first test as the module's global `server`, and stops after
    its last one."""
    def set_up_module():
        namespace["server"] = GalleryServer()

    def tear_down_module():
        namespace["server"].stop()

    return set_up_module, tear_down_module

def read_head(sock):
    """Reads up to the end of the response head; (head bytes, whatever body bytes came with it)."""
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = sock.recv(65536)
        if not chunk:
            break
        data += chunk
    head, _, rest = data.partition(b"\r\n\r\n")
    return head, rest


def read_to_end(sock):
    data = b""
    while True:
        chunk = sock.recv(65536)
        if not chunk:
            return data
        data += chunk

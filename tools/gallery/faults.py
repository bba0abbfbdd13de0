"""Answers that go wrong on purpose, under /fault/..., for the request tests.

A handler gets (site, request, connection) and returns a Response, or None when it wrote on
the connection itself; the connection then ends."""

from catalogue import HOST
from wire import Response, ascii_number, head_bytes


def _int(request, name, default, low=0, high=600_000):
    try:
        return max(low, min(high, int(request.query().get(name, default))))
    except ValueError:
        return default


def _html(text):
    page = f'<html><head><meta charset="gbk"></head><body><p>{text}</p></body></html>'
    return page.encode("gbk")


_HTML = ("Content-Type", "text/html; charset=gbk")
_TEXT = ("Content-Type", "text/plain")
_STATUS_TEXTS = {404: "404 页面不存在", 500: "500 服务器内部错误"}


def stall_headers(site, request, conn):
    if conn.pause(_int(request, "ms", 5000)):
        body = _html("迟到的回答")
        conn.send(head_bytes(200, [_HTML, ("Content-Length", str(len(body)))]) + body)


def stall_body(site, request, conn):
    first, rest = b"0123456789", b"abcdefghij"
    conn.send(head_bytes(200, [_TEXT, ("Content-Length", str(len(first + rest)))]) + first)
    if conn.pause(_int(request, "ms", 5000)):
        conn.send(rest)


def reset(site, request, conn):
    conn.send(head_bytes(200, [_TEXT, ("Content-Length", "1000")]) + b"r" * 100)
    conn.reset()


def close(site, request, conn):
    """Ends the connection without any answer."""


def trickle(site, request, conn):
    body = bytes(ord("a") + i % 26 for i in range(_int(request, "bytes", 20, high=100_000)))
    conn.send(head_bytes(200, [_TEXT, ("Content-Length", str(len(body)))]))
    for i in range(len(body)):
        if not conn.pause(_int(request, "ms", 50)):
            return
        conn.send(body[i:i + 1])


def _bad_argument(what):
    return Response(400, [_TEXT], f"bad {what}\n".encode())


def status(site, request, conn, code):
    code = ascii_number(code)
    if code is None:
        return _bad_argument("status code")
    if not 200 <= code <= 599:
        return _not_found()
    return status_page(code)


def status_page(code):
    """What /fault/status/<code> answers for a code of 200-599: that status with a GBK page
    that names it."""
    return Response(code, [_HTML], _html(_STATUS_TEXTS.get(code, f"{code} 错误")))


def redirect(site, request, conn, hops):
    """/fault/redirect/<n>: n more hops to /fault/redirect/0. Odd hops give an absolute
    Location on the same port, even ones a path alone."""
    hops = ascii_number(hops)
    if hops is None:
        return _bad_argument("redirect count")
    if hops == 0:
        return Response(200, [_HTML], _html("跳转结束"))
    target = f"/fault/redirect/{hops - 1}"
    if hops % 2:
        target = f"{request.scheme}://{HOST}:{site.port(request.scheme)}{target}"
    return Response(302, [("Location", target), _HTML], _html(f"还有{hops}次跳转"))


def redirect_loop(site, request, conn):
    return Response(302, [("Location", "/fault/redirect-loop"), _HTML], _html("循环跳转"))


def to_http(site, request, conn):
    target = f"http://{HOST}:{site.port('http')}/fault/landed"
    return Response(302, [("Location", target), _HTML], _html("转到 http"))


def redirect_to(site, request, conn):
    """302 to whatever the location parameter says, any scheme included."""
    target = request.query().get("location", "/fault/landed")
    return Response(302, [("Location", target), _HTML], _html("转到别处"))


def landed(site, request, conn):
    return Response(200, [_HTML], _html(f"landed over {request.scheme}"))


def cookies(site, request, conn):
    headers = [("Set-Cookie", "alpha=1; path=/"), ("set-cookie", "beta=2"),
               ("SET-COOKIE", "gamma=3; HttpOnly"), _TEXT]
    return Response(200, headers, b"cookies")


def two_locations(site, request, conn):
    headers = [("Location", "/fault/redirect/0"), ("Location", "/fault/landed"), _HTML]
    return Response(302, headers, _html("两个 Location"))


def nul(site, request, conn):
    return Response(200, [_TEXT], b"before\x00after")


def big_headers(site, request, conn):
    wanted = _int(request, "bytes", 6000, high=60_000)
    headers, size, n = [], 0, 0
    while size < wanted:
        line = (f"X-Filler-{n:03d}", "f" * 90)
        headers.append(line)
        size += len(line[0]) + len(line[1]) + 4
        n += 1
    headers += [("Set-Cookie", "big=1"), _TEXT]
    return Response(200, headers, b"big headers")


def _stray_answer():
    body = b"stray answer"
    return head_bytes(200, [_TEXT, ("Content-Length", str(len(body)))]) + body


def extra_answer(site, request, conn):
    """A whole second answer right behind the first, on a connection that stays open."""
    return Response(200, [_TEXT], b"first answer", excess=_stray_answer())


def late_answer(site, request, conn):
    """The answer, then, once the connection lies idle for ms (default 100), a second one."""
    return Response(200, [_TEXT], b"first answer", unsolicited=_stray_answer(),
                    unsolicited_after_ms=_int(request, "ms", 100),
                    unsolicited_sent=site.recorder.count_late_answer)


def echo(site, request, conn):
    return Response(200, [("Content-Type", "application/octet-stream")], request.raw_head + request.body)


FAULTS = {
    "stall-headers": stall_headers,
    "stall-body": stall_body,
    "reset": reset,
    "close": close,
    "trickle": trickle,
    "redirect-loop": redirect_loop,
    "to-http": to_http,
    "redirect-to": redirect_to,
    "landed": landed,
    "cookies": cookies,
    "two-locations": two_locations,
    "nul": nul,
    "big-headers": big_headers,
    "echo": echo,
    "extra-answer": extra_answer,
    "late-answer": late_answer,
}
FAULTS_WITH_ARGUMENT = {"status": status, "redirect": redirect}


def _not_found():
    return status_page(404)


def handle(site, request, conn):
    """Answers /fault/<name> or /fault/<name>/<argument>."""
    name, _, argument = request.path[len("/fault/"):].partition("/")
    if argument and name in FAULTS_WITH_ARGUMENT:
        return FAULTS_WITH_ARGUMENT[name](site, request, conn, argument)
    if not argument and name in FAULTS:
        return FAULTS[name](site, request, conn)
    return _not_found()

"""What the server saw (connections, every request with its header lines in order, usage-counter
hits) and the /_admin/ endpoints through which a test reads it and changes the home-site pages."""

import json
import threading
import time

from wire import Response, parse_form

LOG_LIMIT = 50_000


class Recorder:
    def __init__(self):
        self._lock = threading.Lock()
        self._clear()

    def _clear(self):
        self._connections = {"http": 0, "https": 0}
        self._requests = []
        self._counted = 0
        self._late_answers = 0
        self._sequence = 0

    def clear(self):
        with self._lock:
            self._clear()

    def count_connection(self, scheme):
        with self._lock:
            self._connections[scheme] += 1

    def count_usage(self):
        with self._lock:
            self._counted += 1

    def count_late_answer(self):
        with self._lock:
            self._late_answers += 1

    def record(self, request):
        entry = {
            "scheme": request.scheme,
            "connection": request.connection_id,
            "method": request.method,
            "target": request.target,
            "path": request.path,
            "headers": [[name, value] for name, value in request.headers],
            "raw": request.raw_head.decode("latin-1"),
            "body_length": len(request.body),
            "time": time.time(),
        }
        with self._lock:
            self._sequence += 1
            entry["seq"] = self._sequence
            self._requests.append(entry)
            del self._requests[:-LOG_LIMIT]

    def log(self):
        with self._lock:
            return list(self._requests)

    def counters(self):
        with self._lock:
            return {"connections": dict(self._connections), "requests": self._sequence,
                    "counter_hits": self._counted, "late_answers": self._late_answers}


def _json(value, status=200):
    body = json.dumps(value, ensure_ascii=False).encode("utf-8")
    return Response(status, [("Content-Type", "application/json; charset=utf-8")], body)


def _settings(request):
    values = request.query()
    if request.method == "POST":
        values.update(parse_form(request.body.decode("latin-1")))
    return values


def _notice(site, request):
    try:
        site.state.update_notice(_settings(request))
    except ValueError as problem:
        return _json({"error": str(problem)}, 400)
    return _json(site.state.snapshot())


def _forum(site, request):
    reads = _settings(request).get("reads")
    if reads is not None:
        site.state.set_forum_reads(reads)
    return _json(site.state.snapshot())


def _delay(site, request):
    value = _settings(request).get("response_ms")
    if value is not None:
        if not (value.isascii() and value.isdigit() and len(value) <= 6):
            return _json({"error": "response_ms takes 0-999999"}, 400)
        site.response_delay_ms = int(value)
    return _json({"response_ms": site.response_delay_ms})


def _hold(site, request):
    target = _settings(request).get("target")
    if target is not None:
        if not target.startswith("/"):
            return _json({"error": "target is a path from /"}, 400)
        site.holds.arm(target)
    return _json(site.holds.state())


def _absent(site, request):
    settings = _settings(request)
    if "target" in settings:
        target = settings["target"]
        if target and not target.startswith("/"):
            return _json({"error": "target is a path from /, or empty"}, 400)
        site.absent_prefix = target or None
    return _json({"absent": site.absent_prefix})


# A short page holds at most this many pictures, as 1 to 4 ASCII digits (a full site page
# holds 120 at most).
_SHORT_DIGITS = 4


def _picture_count(text):
    """The count of text when it is 1 to 4 ASCII digits, else None."""
    if text.isascii() and text.isdigit() and len(text) <= _SHORT_DIGITS:
        return int(text)
    return None


def _prefix_setting(settings, current, name, parse, problem):
    """The setting that `target=PREFIX&NAME=VALUE` asks for, and the answer that refuses it:
    (PREFIX, the parsed value) and None; None and None when `target=` (empty) ends it; the
    current setting and None when no target is given; the current setting and a 400 answer for
    a target not from /, a value parse refuses (saying problem), or a value without a target."""
    if "target" not in settings:
        if name in settings:
            return current, _json({"error": f"{name} goes with a target"}, 400)
        return current, None
    target = settings["target"]
    if not target:
        return None, None
    if not target.startswith("/"):
        return current, _json({"error": "target is a path from /, or empty"}, 400)
    value = parse(settings.get(name, ""))
    if value is None:
        return current, _json({"error": problem}, 400)
    return (target, value), None


def _error_status(text):
    """The status of text when it is 3 ASCII digits from 400 to 599, else None."""
    if len(text) == 3 and text.isascii() and text.isdigit() and 400 <= int(text) <= 599:
        return int(text)
    return None


def _prefix_endpoint(attribute, name, parse, problem):
    """The endpoint of a setting the site keeps as `attribute`: (prefix, value) or None, read by
    _prefix_setting and answered as {attribute: prefix, name: value}."""
    def endpoint(site, request):
        setting, refused = _prefix_setting(_settings(request), getattr(site, attribute), name, parse, problem)
        setattr(site, attribute, setting)
        if refused:
            return refused
        prefix, value = setting or (None, None)
        return _json({attribute: prefix, name: value})
    return endpoint


def _release(site, request):
    target = _settings(request).get("target")
    if target is not None and not target.startswith("/"):
        return _json({"error": "target is a path from /"}, 400)
    site.holds.release(target)
    return _json(site.holds.state())


def _clear(site, request):
    if request.method != "POST":
        return _json({"error": "use POST"}, 405)
    site.recorder.clear()
    return _json({"ok": True})


ENDPOINTS = {
    "/_admin/log": lambda site, request: _json({"requests": site.recorder.log()}),
    "/_admin/log/clear": _clear,
    "/_admin/counters": lambda site, request: _json(site.recorder.counters()),
    "/_admin/notice": _notice,
    "/_admin/forum": _forum,
    "/_admin/delay": _delay,
    "/_admin/hold": _hold,
    "/_admin/hold/release": _release,
    "/_admin/absent": _absent,
    "/_admin/short": _prefix_endpoint("short", "pictures", _picture_count, "pictures takes 0-9999"),
    "/_admin/failing": _prefix_endpoint("failing", "status", _error_status, "status takes 400-599"),
}


def handle(site, request):
    endpoint = ENDPOINTS.get(request.path)
    if endpoint is None:
        return _json({"error": "no such admin endpoint", "endpoints": sorted(ENDPOINTS)}, 404)
    return endpoint(site, request)

#!/usr/bin/python3
"""Local stand-in for the meme gallery, the program's home site and the usage counter, for the
request tests, the application's tests and ./run. See README.md beside this file.

    server.py --info FILE [--http-port N] [--https-port N] [--connection-delay-ms N]
              [--response-delay-ms N] [--notice-version X] [--notice-switch X]
"""

import argparse
import json
import os
import shutil
import signal
import ssl
import sys
import tempfile
import threading

try:
    import PIL  # noqa: F401  (checked here so a missing Pillow gives one clear line)
except ImportError:
    sys.exit("server.py needs Pillow (Debian package python3-pil); run it with /usr/bin/python3")

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from certs import make_certificates  # noqa: E402
from gallery_site import GallerySite  # noqa: E402
from wire import Listener  # noqa: E402


def parse_arguments():
    parser = argparse.ArgumentParser(description="local meme gallery for tests")
    parser.add_argument("--info", required=True, help="JSON file written once the ports listen")
    parser.add_argument("--http-port", type=int, default=0, help="0 or absent: a free port")
    parser.add_argument("--https-port", type=int, default=0, help="0 or absent: a free port")
    parser.add_argument("--connection-delay-ms", type=int, default=0,
                        help="wait before serving each new connection")
    parser.add_argument("--response-delay-ms", type=int, default=0,
                        help="wait before each answer (not for /_admin/)")
    parser.add_argument("--notice-version", help="latest version on the notice page (文本1)")
    parser.add_argument("--notice-switch", help="group-link switch on the notice page")
    return parser.parse_args()


def write_info(path, info):
    """Written whole or not at all, so a test polling for the file never reads half of it."""
    temporary = f"{path}.{os.getpid()}.tmp"
    with open(temporary, "w") as out:
        json.dump(info, out, indent=1)
    os.replace(temporary, path)


# How often a listener's loop looks whether it is to end: the longest a stop waits for it.
# A test process stops its server as it ends, so this is paid once a test.
_POLL_SECONDS = 0.02


def main():
    arguments = parse_arguments()
    site = GallerySite(arguments.connection_delay_ms, arguments.response_delay_ms)
    notice = {"version": arguments.notice_version, "switch": arguments.notice_switch}
    site.state.update_notice({name: value for name, value in notice.items() if value is not None})

    folder = tempfile.mkdtemp(prefix="memefinder-gallery-")
    listeners = []
    try:
        certificates = make_certificates(folder)
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(certificates.cert_file, certificates.key_file)
        listeners = [Listener(arguments.http_port, "http", site),
                     Listener(arguments.https_port, "https", site, tls)]
        site.set_ports(listeners[0].port, listeners[1].port)
        for listener in listeners:
            threading.Thread(target=listener.serve_forever, kwargs={"poll_interval": _POLL_SECONDS},
                             daemon=True).start()

        for signal_number in (signal.SIGTERM, signal.SIGINT):
            signal.signal(signal_number, lambda *_: site.stop.set())
        http = listeners[0].port
        write_info(arguments.info, {
            "http_port": http,
            "https_port": listeners[1].port,
            "ca_file": certificates.ca_file,
            "admin_url": f"http://127.0.0.1:{http}/_admin/",
            "pid": os.getpid(),
        })
        while not site.stop.wait(0.5):
            pass
    finally:
        site.stop.set()
        # Both loops are asked to end at once, so the stop waits for one poll, not one each.
        stoppers = [threading.Thread(target=listener.shutdown) for listener in listeners]
        for stopper in stoppers:
            stopper.start()
        for stopper in stoppers:
            stopper.join()
        for listener in listeners:
            listener.server_close()
        if listeners and os.path.exists(arguments.info):
            os.remove(arguments.info)
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()

"""A throw-away certificate authority and a server certificate for 127.0.0.1 and localhost,
made with the openssl command at every start. Clients keep verifying certificates and trust
this authority through the CA file the server reports."""

import os
import secrets
import subprocess
from dataclasses import dataclass

_EC_KEY = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]


@dataclass(frozen=True)
class Certificates:
    ca_file: str
    cert_file: str
    key_file: str


def _openssl(*arguments):
    subprocess.run(["openssl", *arguments], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.PIPE)


def make_certificates(folder):
    def at(name):
        return os.path.join(folder, name)

    _openssl("req", "-x509", *_EC_KEY, "-keyout", at("ca.key"), "-out", at("ca.pem"),
             "-days", "7", "-subj", "/CN=memefinder local gallery CA",
             "-addext", "basicConstraints=critical,CA:TRUE",
             "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    _openssl("req", "-new", *_EC_KEY, "-keyout", at("server.key"), "-out", at("server.csr"),
             "-subj", "/CN=127.0.0.1")
    with open(at("server.ext"), "w") as extensions:
        extensions.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                         "basicConstraints=critical,CA:FALSE\n"
                         "keyUsage=critical,digitalSignature,keyEncipherment\n"
                         "extendedKeyUsage=serverAuth\n")
    _openssl("x509", "-req", "-in", at("server.csr"), "-CA", at("ca.pem"), "-CAkey", at("ca.key"),
             "-set_serial", str(secrets.randbits(63)), "-days", "7", "-extfile", at("server.ext"),
             "-out", at("server.pem"))
    return Certificates(at("ca.pem"), at("server.pem"), at("server.key"))

#!/usr/bin/env python3
"""The cloud-save service for development and tests: keeps each player's hint count and furthest
level and stage, per app and Facebook identity, in one SQLite file, over HTTPS only.

  POST /getData   {"appId": A, "fbId": F}                          -> the record, or {} when none
  POST /saveData  {"appId": A, "fbId": F, "hints": H, "lvl": [L, S]} -> {} once stored
  GET  /          200, the page the game's reachability check can fetch

Every POST needs the Basic credential (checked in constant time; 401 otherwise). An address that
sent a wrong one 5 times in a row is answered 429 (with Retry-After) until its back-off ends: 1 s,
doubling with every further failure, at most 5 minutes. Bodies over 64 KiB are refused with 413
(before the credential is looked at), bodies that are not such JSON (an id that is no valid Unicode
included) with 400. A record reads back as {"hints": H, "lvl": [L, S]}.

At most --max-connections connections are served at once (more are closed at once), and each
request, from the first byte (or the end of the previous answer) to its answer, has
--request-deadline seconds: a client that sends slowly cannot hold a thread past it. Each answer
goes out in one write, on a socket without Nagle's delay.

Every answer is logged on stderr, one line each: time (UTC), client address, method, path, status
and the body's bytes. Never a header or a body: they carry the credential and the identities.

Usage: cloudsave_server.py --user NAME --password-file FILE [--port N] [--bind ADDRESS]
                           [--data-dir DIR] [--cert PEM --key PEM] [--exit-with-parent]
                           [--max-connections N] [--request-deadline SECONDS] [--auth-backoff SECONDS]

The password is the first line of FILE (or the environment variable CLOUDSAVE_PASSWORD when no
file is given): never on the command line, where other users could read it. Without --cert and
--key the service makes a self-signed certificate for 127.0.0.1 in the data folder (with openssl)
and reuses it on later starts; the game trusts it through its caBundle setting. On start it prints
"listening on https://HOST:PORT" and "certificate PATH", one line each. It binds to 127.0.0.1
unless told otherwise; port 0 picks a free one.
"""
import argparse
import base64
import datetime
import hmac
import http.server
import json
import os
import socket
import sqlite3
import ssl
import subprocess
import sys
import threading
import time

MAX_BODY_BYTES = 64 * 1024
# An oversized body up to this size is read before the 413 goes out.
MAX_DRAINED_BYTES = 4 * 1024 * 1024
MAX_CONNECTIONS = 64
# From a request's first byte (or the previous answer) to its answer, the TLS handshake included.
REQUEST_DEADLINE_SECONDS = 15
# Wrong credentials from one address before it is made to wait, the first wait, and the longest.
FAILURES_BEFORE_BACKOFF = 5
AUTH_BACKOFF_SECONDS = 1.0
MAX_AUTH_BACKOFF_SECONDS = 300.0
# Addresses remembered for their failures; the longest quiet are forgotten first beyond this.
MAX_TRACKED_ADDRESSES = 10000
SCHEMA = """CREATE TABLE IF NOT EXISTS progress (
    app_id TEXT NOT NULL,
    fb_id TEXT NOT NULL,
    hints INTEGER NOT NULL,
    level INTEGER NOT NULL,
    stage INTEGER NOT NULL,
    updated REAL NOT NULL,
    PRIMARY KEY (app_id, fb_id))"""


class BadRequest(Exception):
    """The body is not what the path takes."""


def is_int(value):
    # bool is an int to Python, but true is no hint count.
    return isinstance(value, int) and not isinstance(value, bool)


def read_identity(body):
    try:
        request = json.loads(body.decode("utf-8"))
    except (UnicodeDecodeError, ValueError, RecursionError):
        raise BadRequest("not UTF-8 JSON")
    if not isinstance(request, dict):
        raise BadRequest("not a JSON object")
    app_id, fb_id = request.get("appId"), request.get("fbId")
    if not isinstance(app_id, str) or not isinstance(fb_id, str) or not fb_id:
        raise BadRequest("appId and fbId must be texts")
    try:
        # JSON escapes can spell a lone surrogate, which no UTF-8 text (nor SQLite) can hold.
        app_id.encode("utf-8")
        fb_id.encode("utf-8")
    except UnicodeEncodeError:
        raise BadRequest("appId and fbId must be valid Unicode")
    return request, app_id, fb_id


def read_progress(request):
    hints, lvl = request.get("hints"), request.get("lvl")
    if not is_int(hints) or not isinstance(lvl, list) or len(lvl) != 2 or not all(is_int(n) for n in lvl):
        raise BadRequest("hints must be an integer and lvl a pair of integers")
    # SQLite keeps 64-bit integers; anything larger is no progress a game stores.
    if not all(-2**63 <= n < 2**63 for n in (hints, *lvl)):
        raise BadRequest("numbers out of range")
    return hints, lvl[0], lvl[1]


class ProgressStore:
    """One connection shared by the request threads, one statement at a time."""

    def __init__(self, path):
        self.lock = threading.Lock()
        self.db = sqlite3.connect(path, check_same_thread=False)
        with self.lock, self.db:
            self.db.execute("PRAGMA journal_mode=WAL")
            self.db.execute(SCHEMA)

    def get(self, app_id, fb_id):
        with self.lock:
            row = self.db.execute("SELECT hints, level, stage FROM progress WHERE app_id = ? AND fb_id = ?",
                                  (app_id, fb_id)).fetchone()
        return {} if row is None else {"hints": row[0], "lvl": [row[1], row[2]]}

    def save(self, app_id, fb_id, hints, level, stage):
        with self.lock, self.db:
            self.db.execute("INSERT INTO progress(app_id, fb_id, hints, level, stage, updated) VALUES(?, ?, ?, ?, ?, ?) "
                            "ON CONFLICT(app_id, fb_id) DO UPDATE SET hints = excluded.hints, level = excluded.level, "
                            "stage = excluded.stage, updated = excluded.updated",
                            (app_id, fb_id, hints, level, stage, time.time()))


class AuthFailures:
    """Wrong credentials by client address, and how long each address must wait after them."""

    def __init__(self, first_wait):
        self.lock = threading.Lock()
        self.first_wait = first_wait
        self.failures = {}  # address -> (failures in a row, time of the last)

    def wait_left(self, address, now):
        """Seconds `address` must still wait before its credential is looked at again; 0 for none."""
        with self.lock:
            count, last = self.failures.get(address, (0, 0.0))
        if count < FAILURES_BEFORE_BACKOFF:
            return 0.0
        wait = min(self.first_wait * 2 ** (count - FAILURES_BEFORE_BACKOFF), MAX_AUTH_BACKOFF_SECONDS)
        return max(0.0, last + wait - now)

    def record(self, address, succeeded, now):
        with self.lock:
            if succeeded:
                self.failures.pop(address, None)
                return
            count, _ = self.failures.pop(address, (0, 0.0))
            self.failures[address] = (count + 1, now)  # re-inserted: the dict stays in order of last failure
            while len(self.failures) > MAX_TRACKED_ADDRESSES:
                del self.failures[next(iter(self.failures))]


class DeadlineSocket(ssl.SSLSocket):
    """A TLS connection whose reads and writes give up once its deadline (monotonic seconds) is past,
    however slowly the bytes come: one timeout a read would restart with every byte."""

    deadline = None

    def _time_left(self):
        left = self.deadline - time.monotonic()
        if left <= 0:
            raise TimeoutError("request deadline passed")
        self.settimeout(left)

    def do_handshake(self, *args, **kwargs):
        self._time_left()
        return super().do_handshake(*args, **kwargs)

    def recv_into(self, *args, **kwargs):
        self._time_left()
        return super().recv_into(*args, **kwargs)

    def send(self, *args, **kwargs):
        self._time_left()
        return super().send(*args, **kwargs)


class CloudSaveHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "cloudsave"
    sys_version = ""
    # Headers and body are buffered and go out in one write when the request is handled: two writes
    # would meet the client's delayed acknowledgement on every keep-alive answer.
    wbufsize = 64 * 1024

    def handle_one_request(self):
        self.command = self.path = None  # so that a refused request line is not logged as the last one
        self.connection.deadline = time.monotonic() + self.server.request_deadline
        super().handle_one_request()

    def do_GET(self):
        if self.path != "/":
            return self.answer(404, {"error": "not found"})
        self.answer_bytes(200, b"ok\n", "text/plain; charset=utf-8")

    def do_POST(self):
        # Read first, even when the answer is a refusal: a connection closed on unread data is
        # reset, and the client would lose the answer.
        body = self.read_body()
        if body is None:
            return
        if self.path not in ("/getData", "/saveData"):
            return self.answer(404, {"error": "not found"})
        address, now = self.client_address[0], time.monotonic()
        wait = self.server.auth_failures.wait_left(address, now)
        if wait > 0:
            return self.answer(429, {"error": "too many wrong credentials"}, {"Retry-After": str(int(wait) + 1)})
        authorised = self.authorised()
        self.server.auth_failures.record(address, authorised, now)
        if not authorised:
            return self.answer(401, {"error": "unauthorised"}, {"WWW-Authenticate": 'Basic realm="cloudsave"'})
        try:
            request, app_id, fb_id = read_identity(body)
            if self.path == "/getData":
                return self.answer(200, self.server.store.get(app_id, fb_id))
            self.server.store.save(app_id, fb_id, *read_progress(request))
            self.answer(200, {})
        except BadRequest as problem:
            self.answer(400, {"error": str(problem)})

    def authorised(self):
        received = self.headers.get("Authorization", "").encode("latin-1", "replace")
        return hmac.compare_digest(received, self.server.expected_authorization)

    def read_body(self):
        """The request body, or None once an error has been answered (the connection then closes)."""
        keep_open = not self.close_connection
        self.close_connection = True
        if "Transfer-Encoding" in self.headers:
            self.answer(411, {"error": "send a Content-Length"})
            return None
        try:
            length = int(self.headers.get("Content-Length", ""))
        except ValueError:
            self.answer(411, {"error": "send a Content-Length"})
            return None
        if length < 0:
            self.answer(400, {"error": "bad Content-Length"})
            return None
        if length > MAX_BODY_BYTES:
            # Read and dropped (up to a limit) so that the client, still sending, sees the answer
            # rather than a reset connection; the connection closes after it.
            self.discard(min(length, MAX_DRAINED_BYTES))
            self.answer(413, {"error": "body over 64 KiB"})
            return None
        body = self.rfile.read(length)
        if len(body) != length:
            return None
        self.close_connection = not keep_open
        return body

    def discard(self, length):
        while length > 0:
            chunk = self.rfile.read(min(length, 64 * 1024))
            if not chunk:
                return
            length -= len(chunk)

    def answer(self, status, document, headers=None):
        payload = json.dumps(document, separators=(",", ":")).encode("utf-8")
        self.answer_bytes(status, payload, "application/json; charset=utf-8", headers)

    def answer_bytes(self, status, payload, content_type, headers=None):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(payload)))
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        if self.close_connection:
            self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(payload)
        self.log_answer(status, len(payload))

    def send_error(self, code, message=None, explain=None):
        # The server's own refusals (a bad request line, too long headers, an unknown method) go out
        # and are logged like every other answer.
        self.close_connection = True
        self.answer(code, {"error": message or http.HTTPStatus(code).phrase})

    def log_answer(self, status, size):
        # The path only as far as it is printable ASCII: it is the client's text.
        path = getattr(self, "path", None) or "-"
        path = "".join(c if " " < c <= "~" else "?" for c in path[:200])
        method = getattr(self, "command", None) or "-"
        when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%S.%fZ")
        sys.stderr.write(f"{when} {self.client_address[0]} {method} {path} {status} {size}\n")
        sys.stderr.flush()

    def log_request(self, code="-", size="-"):
        pass  # answer_bytes logs each answer, with its size

    def log_message(self, format, *args):
        pass  # the library's other messages may quote the request


class TlsServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, address, context, store, expected_authorization, max_connections=MAX_CONNECTIONS,
                 request_deadline=REQUEST_DEADLINE_SECONDS, auth_backoff=AUTH_BACKOFF_SECONDS):
        super().__init__(address, CloudSaveHandler)
        context.sslsocket_class = DeadlineSocket
        self.context = context
        self.store = store
        self.expected_authorization = expected_authorization
        self.request_deadline = request_deadline
        self.auth_failures = AuthFailures(auth_backoff)
        self.connection_slots = threading.BoundedSemaphore(max_connections)

    def process_request(self, request, client_address):
        # One thread a connection, and no more threads than slots: beyond them a connection is closed
        # at once rather than queued behind slow ones.
        if not self.connection_slots.acquire(blocking=False):
            self.shutdown_request(request)
            return
        try:
            super().process_request(request, client_address)
        except BaseException:
            self.connection_slots.release()
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.connection_slots.release()

    def finish_request(self, request, client_address):
        request.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        # The handshake runs on the connection's own thread, so a stalled client blocks nobody else.
        try:
            connection = self.context.wrap_socket(request, server_side=True, do_handshake_on_connect=False)
            connection.deadline = time.monotonic() + self.request_deadline
            connection.do_handshake()
        except (ssl.SSLError, OSError):
            return  # plain HTTP, a client that refused our certificate, or one too slow
        try:
            self.RequestHandlerClass(connection, client_address, self)
        finally:
            connection.close()

    def handle_error(self, request, client_address):
        pass


def make_certificate(data_dir, bind):
    """A self-signed certificate for 127.0.0.1 (and the bound address), made once in the data folder."""
    cert, key = os.path.join(data_dir, "cert.pem"), os.path.join(data_dir, "key.pem")
    if os.path.exists(cert) and os.path.exists(key):
        return cert, key
    names = ["IP:127.0.0.1"]
    if bind != "127.0.0.1":
        names.append(("IP:" if bind.replace(".", "").isdigit() or ":" in bind else "DNS:") + bind)
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-days", "365", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=" + ",".join(names),
                    "-keyout", key, "-out", cert], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.chmod(key, 0o600)
    return cert, key


def read_password(args):
    if args.password_file:
        with open(args.password_file, encoding="utf-8") as lines:
            return lines.readline().rstrip("\r\n")
    return os.environ.get("CLOUDSAVE_PASSWORD", "")


def exit_with_parent():
    # A test that dies never stops its service; this keeps the service from outliving it.
    parent = os.getppid()
    while os.getppid() == parent:
        time.sleep(0.5)
    os._exit(0)


def main():
    parser = argparse.ArgumentParser(description="Development cloud-save service (HTTPS).")
    parser.add_argument("--user", required=True, help="the Basic user name the game sends")
    parser.add_argument("--password-file", help="file whose first line is the password (else $CLOUDSAVE_PASSWORD)")
    parser.add_argument("--port", type=int, default=8443, help="0 picks a free port (default 8443)")
    parser.add_argument("--bind", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    parser.add_argument("--data-dir", default="cloudsave-data", help="database and made certificate (default ./cloudsave-data)")
    parser.add_argument("--cert", help="PEM certificate to serve (with --key)")
    parser.add_argument("--key", help="PEM private key of --cert")
    parser.add_argument("--exit-with-parent", action="store_true", help="stop when the starting process ends")
    parser.add_argument("--max-connections", type=int, default=MAX_CONNECTIONS,
                        help=f"connections served at once (default {MAX_CONNECTIONS})")
    parser.add_argument("--request-deadline", type=float, default=REQUEST_DEADLINE_SECONDS,
                        help=f"seconds a request may take, handshake included (default {REQUEST_DEADLINE_SECONDS})")
    parser.add_argument("--auth-backoff", type=float, default=AUTH_BACKOFF_SECONDS,
                        help=f"first wait after {FAILURES_BEFORE_BACKOFF} wrong credentials (default {AUTH_BACKOFF_SECONDS} s)")
    args = parser.parse_args()
    if bool(args.cert) != bool(args.key):
        parser.error("--cert and --key go together")
    password = read_password(args)
    if not password:
        parser.error("no password: give --password-file or set CLOUDSAVE_PASSWORD")
    if args.exit_with_parent:
        threading.Thread(target=exit_with_parent, daemon=True).start()

    os.makedirs(args.data_dir, mode=0o700, exist_ok=True)
    cert, key = (args.cert, args.key) if args.cert else make_certificate(args.data_dir, args.bind)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    context.load_cert_chain(cert, key)
    expected = b"Basic " + base64.b64encode(f"{args.user}:{password}".encode("utf-8"))
    store = ProgressStore(os.path.join(args.data_dir, "cloudsave.sqlite"))
    if args.max_connections < 1 or args.request_deadline <= 0 or args.auth_backoff < 0:
        parser.error("--max-connections and --request-deadline must be positive, --auth-backoff at least 0")
    server = TlsServer((args.bind, args.port), context, store, expected, args.max_connections,
                       args.request_deadline, args.auth_backoff)
    host = args.bind if ":" not in args.bind else f"[{args.bind}]"
    print(f"listening on https://{host}:{server.server_address[1]}", flush=True)
    print(f"certificate {os.path.abspath(cert)}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()

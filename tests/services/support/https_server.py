"""Loopback HTTPS server for the HTTP client tests.

Usage: https_server.py CERT KEY. Listens on a free port of 127.0.0.1 and prints that port on the first
line of standard output. Every request is answered by its own echo: the body of the answer is the
request line ("METHOD PATH"), the received header lines, an empty line and the received body bytes,
each line ending in LF. Some paths behave differently: /status/N answers with status N; /hang reads
the request and never answers; /redirect/N?to=URL answers with status N and "Location: URL" (and the
echo), with its own path without `to`; /bytes/N answers with N bytes of "x" and their Content-Length;
/stream/N sends the same bytes chunked, with no length announced.
"""
import http.server
import os
import ssl
import sys
import threading
import time
import urllib.parse


class EchoHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        self.answer()

    def do_POST(self):
        self.answer()

    def answer(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if self.path == "/hang":
            threading.Event().wait()
        if self.path.startswith("/bytes/") or self.path.startswith("/stream/"):
            self.send_bytes(int(self.path.rsplit("/", 1)[1]), chunked=self.path.startswith("/stream/"))
            return
        status = 200
        location = None
        if self.path.startswith("/redirect/"):
            parsed = urllib.parse.urlsplit(self.path)
            status = int(parsed.path[len("/redirect/"):])
            location = urllib.parse.parse_qs(parsed.query).get("to", [self.path])[0]
        if self.path.startswith("/status/"):
            status = int(self.path[len("/status/"):])
        lines = [f"{self.command} {self.path}"] + [f"{name}: {value}" for name, value in self.headers.items()]
        payload = ("\n".join(lines) + "\n\n").encode("latin-1") + body
        self.send_response(status)
        if location is not None:
            self.send_header("Location", location)
        self.send_header("Content-Length", str(len(payload)))
        self.send_header("X-Echo-Body-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(payload)

    def send_bytes(self, count, chunked):
        self.send_response(200)
        self.send_header("Transfer-Encoding" if chunked else "Content-Length", "chunked" if chunked else str(count))
        self.end_headers()
        chunk = b"x" * 65536
        try:
            while count > 0:
                part = chunk[:min(count, len(chunk))]
                self.wfile.write(b"%x\r\n%s\r\n" % (len(part), part) if chunked else part)
                count -= len(part)
            if chunked:
                self.wfile.write(b"0\r\n\r\n")
        except OSError:
            pass  # the client stopped reading, as it should past its limit

    def log_message(self, format, *args):
        pass


class TlsServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, context):
        super().__init__(("127.0.0.1", 0), EchoHandler)
        self.context = context

    def finish_request(self, request, client_address):
        # The handshake runs on the connection's own thread, so a stalled client blocks nobody else.
        try:
            connection = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return  # a client that refused our certificate
        try:
            self.RequestHandlerClass(connection, client_address, self)
        finally:
            connection.close()

    def handle_error(self, request, client_address):
        pass


def exit_with_parent():
    # A test that crashes never kills its server; this keeps the server from outliving it.
    parent = os.getppid()
    while os.getppid() == parent:
        time.sleep(0.5)
    os._exit(0)


def main():
    threading.Thread(target=exit_with_parent, daemon=True).start()
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[1], sys.argv[2])
    server = TlsServer(context)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()

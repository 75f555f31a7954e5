#!/usr/bin/python3
"""The web requests' test peer: a real HTTP server (http.server) on a free loopback port.

Prints "port N" once it listens; ends when its parent ends or on SIGTERM.
  --tls CERT KEY   serve HTTPS with that certificate
Paths:
  /text              200 "hello"
  /status/N          status N, body "status N"
  /empty             200 with an empty body
  /cut               declares 1000 bytes, sends 500, closes
  /stall             declares 100 bytes, sends 10, then nothing for 60 s
  /loop              302 to itself
  /redirect?to=URL   302 to URL
  /bytes/N           N bytes (i mod 251), in 1 MiB writes
  /echo              JSON: method, content type, body (hex) and the form fields it decodes
  /count             how many requests came before this one
"""
import http.server
import json
import os
import ssl
import sys
import threading
import time
import urllib.parse

count = 0
count_lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True  # the head and the body of an answer go out at once

    def log_message(self, *args):
        pass

    def send_body(self, status, body, content_type="text/plain"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def handle_any(self):
        global count
        with count_lock:
            before = count
            count += 1
        url = urllib.parse.urlsplit(self.path)
        path = url.path
        query = urllib.parse.parse_qs(url.query)
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        if path == "/text":
            self.send_body(200, b"hello")
        elif path.startswith("/status/"):
            code = int(path.split("/")[2])
            self.send_body(code, b"status %d" % code)
        elif path == "/empty":
            self.send_body(200, b"")
        elif path == "/cut":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"x" * 500)
            self.wfile.flush()
            self.close_connection = True
        elif path == "/stall":
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.write(b"y" * 10)
            self.wfile.flush()
            time.sleep(60)
            self.close_connection = True
        elif path == "/loop":
            self.send_response(302)
            self.send_header("Location", "/loop")
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif path == "/redirect":
            self.send_response(302)
            self.send_header("Location", query["to"][0])
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif path.startswith("/bytes/"):
            n = int(path.split("/")[2])
            self.send_response(200)
            self.send_header("Content-Length", str(n))
            self.end_headers()
            block = bytes(i % 251 for i in range(251)) * (1048576 // 251 + 1)
            sent = 0
            while sent < n:
                part = min(n - sent, 1048576 - (1048576 % 251))
                self.wfile.write(block[:part])
                sent += part
        elif path == "/echo":
            fields = {}
            if self.headers.get("Content-Type", "").startswith("application/x-www-form-urlencoded"):
                fields = {k: v[0] for k, v in urllib.parse.parse_qs(body.decode("utf-8"), keep_blank_values=True).items()}
            answer = {"method": self.command, "type": self.headers.get("Content-Type", ""),
                      "body": body.hex(), "fields": fields}
            self.send_body(200, json.dumps(answer).encode(), "application/json")
        elif path == "/count":
            self.send_body(200, str(before).encode())
        else:
            self.send_body(404, b"no such path")

    do_GET = do_POST = do_PUT = do_DELETE = handle_any


def watch_parent(parent):
    while os.getppid() == parent:
        time.sleep(0.2)
    os._exit(0)


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if len(sys.argv) == 4 and sys.argv[1] == "--tls":
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[2], sys.argv[3])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=watch_parent, args=(os.getppid(),), daemon=True).start()
    print("port", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()

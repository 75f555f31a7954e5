#!/usr/bin/python3
"""The rich text's image peer: a real HTTP server (http.server) on a free loopback port.

Usage: image_server.py FOLDER. Prints "port N" once it listens; ends on SIGTERM.
Paths:
  /file/NAME           the bytes of FOLDER/NAME, 200
  /flaky/N/NAME        503 for the first N requests of this path, then FOLDER/NAME
  /slow/MS/NAME        FOLDER/NAME after MS milliseconds
  /text                200 "not an image"
  /count/PATH          how many requests PATH got
"""
import collections
import http.server
import os
import sys
import threading
import time

folder = sys.argv[1]
counts = collections.Counter()
lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_body(self, status, body):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def file(self, name):
        with open(os.path.join(folder, os.path.basename(name)), "rb") as f:
            self.send_body(200, f.read())

    def do_GET(self):
        path = self.path
        if path.startswith("/count/"):
            with lock:
                n = counts["/" + path[len("/count/"):]]
            self.send_body(200, str(n).encode())
            return
        with lock:
            counts[path] += 1
            seen = counts[path]
        parts = path.split("/")
        if path.startswith("/file/"):
            self.file(parts[2])
        elif path.startswith("/flaky/"):
            if seen <= int(parts[2]):
                self.send_body(503, b"busy")
            else:
                self.file(parts[3])
        elif path.startswith("/slow/"):
            time.sleep(int(parts[2]) / 1000.0)
            self.file(parts[3])
        elif path == "/text":
            self.send_body(200, b"not an image")
        else:
            self.send_body(404, b"none")


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print("port %d" % server.server_address[1], flush=True)
server.serve_forever()

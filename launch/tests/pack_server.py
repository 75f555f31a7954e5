#!/usr/bin/env python3
"""A resource server for the launch tests: serves a folder, counts the requests per path, and
misbehaves on demand. Prints "port N" once it listens on 127.0.0.1.

  pack_server.py ROOT [PACE]            PACE: seconds to wait after each 16 KB of a body (default 0)

  GET /_count/PATH                      how often PATH was asked for
  GET /_counts                          every count, one "PATH N" a line
  GET /_fault/MODE/TIMES/PATH           the next TIMES requests of PATH fail with MODE:
                                        500, cut (half the body, then the connection closes),
                                        wrong (other bytes of the same length),
                                        stall (half the body, then nothing for 60 s)
"""
import http.server
import os
import sys
import threading
import time

root = os.path.abspath(sys.argv[1])
pace = float(sys.argv[2]) if len(sys.argv) > 2 else 0.0
CHUNK = 16 * 1024
counts = {}
faults = {}
lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.send_paced(body)

    def send_paced(self, body):
        if pace <= 0:
            self.wfile.write(body)
            return
        for at in range(0, len(body), CHUNK):
            self.wfile.write(body[at:at + CHUNK])
            self.wfile.flush()
            time.sleep(pace)

    def do_GET(self):
        path = self.path.split("?")[0]
        if path == "/_counts":
            with lock:
                self.answer(200, "".join(f"{p} {n}\n" for p, n in sorted(counts.items())).encode())
            return
        if path.startswith("/_count/"):
            with lock:
                self.answer(200, str(counts.get(path[len("/_count"):], 0)).encode())
            return
        if path.startswith("/_fault/"):
            _, _, mode, times, rest = path.split("/", 4)
            with lock:
                faults["/" + rest] = [mode, int(times)]
            self.answer(200, b"ok")
            return
        with lock:
            counts[path] = counts.get(path, 0) + 1
            fault = faults.get(path)
            mode = None
            if fault and fault[1] > 0:
                fault[1] -= 1
                mode = fault[0]
        file = os.path.realpath(os.path.join(root, path.lstrip("/")))
        if not file.startswith(root + os.sep) or not os.path.isfile(file):
            self.answer(404, b"not found")
            return
        with open(file, "rb") as f:
            body = f.read()
        if mode == "500":
            self.answer(500, b"server error")
        elif mode == "cut":
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
        elif mode == "stall":
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            time.sleep(60)
            self.close_connection = True
        elif mode == "wrong":
            self.answer(200, bytes((b ^ 0x5A) for b in body))
        else:
            self.answer(200, body)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print("port", server.server_address[1], flush=True)
server.serve_forever()

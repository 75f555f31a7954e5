#!/usr/bin/env python3
"""A resource server for the launch tests: serves a folder, counts the requests per path, and
misbehaves on demand. Prints "port N" once it listens on 127.0.0.1.

  pack_server.py ROOT [PACE]            PACE: seconds to wait after each 16 KB of a body (default 0)

  GET /_count/PATH                      how often PATH was asked for
  GET /_counts                          every count, one "PATH N" a line
  GET /_fault/MODE/TIMES/PATH           the next TIMES requests of PATH fail with MODE:
                                        500, cut (half the body, then the connection closes),
                                        wrong (other bytes of the same length),
                                        stall (half the body, then nothing for 60 s),
                                        empty (200, no body)

The login server's answers, on the same port (ROOT [--res-version N] [--app-version N]):
  GET /pp/region                        the region list (text)
  GET /pp/?plat=&ver=&channelId=        {"authUrl", "isReview"}; the default authUrl
                                        "127.0.0.1:PORT/login" has no scheme, as servers send it
  GET /login/gameUpdate?...             the version answer (resVersion, gameVersion, resUrl)
  POST /login/errorLog                  "ok"
  GET /channelsid/channels_id.json      the channel-id table
  GET /_query/PATH                      the query string of the last request of PATH
  PUT /_set/NAME                        replaces an answer (region, passport, gameUpdate, channels);
                                        "{PORT}" in it stands for the port
"""
import argparse
import http.server
import json
import os
import threading
import time
import urllib.parse

parser = argparse.ArgumentParser()
parser.add_argument("root")
parser.add_argument("pace", nargs="?", type=float, default=0.0)
parser.add_argument("--res-version", default="1")
parser.add_argument("--app-version", default="62")
options = parser.parse_args()
root = os.path.abspath(options.root)
pace = options.pace
CHUNK = 16 * 1024
counts = {}
faults = {}
lock = threading.Lock()
queries = {}
answers = {
    "region": '[{"plat": 1, "name": "local"}]',
    "passport": json.dumps({"authUrl": "127.0.0.1:{PORT}/login", "isReview": False}),
    "gameUpdate": json.dumps({"resVersion": options.res_version, "gameVersion": options.app_version,
                              "resUrl": "http://127.0.0.1:{PORT}"}),
    "channels": "{}",
}
routes = {"/pp/region": "region", "/pp/": "passport", "/login/gameUpdate": "gameUpdate",
          "/channelsid/channels_id.json": "channels"}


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

    def do_POST(self):
        path = self.path.split("?")[0]
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if path.startswith("/_set/"):
            with lock:
                answers[path[len("/_set/"):]] = body.decode()
        else:
            with lock:
                counts[path] = counts.get(path, 0) + 1
        self.answer(200 if path.startswith("/_set/") or path == "/login/errorLog" else 404, b"ok")

    do_PUT = do_POST

    def do_GET(self):
        path, _, query = self.path.partition("?")
        if path == "/_counts":
            with lock:
                self.answer(200, "".join(f"{p} {n}\n" for p, n in sorted(counts.items())).encode())
            return
        if path.startswith("/_query/"):
            with lock:
                self.answer(200, queries.get(path[len("/_query"):], "").encode())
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
            queries[path] = urllib.parse.unquote(query)
            fault = faults.get(path)
            mode = None
            if fault and fault[1] > 0:
                fault[1] -= 1
                mode = fault[0]
            answer = answers.get(routes.get(path, ""))
        if answer is not None:
            body = answer.replace("{PORT}", str(self.server.server_address[1])).encode()
        else:
            file = os.path.realpath(os.path.join(root, path.lstrip("/")))
            if not file.startswith(root + os.sep) or not os.path.isfile(file):
                self.answer(404, b"not found")
                return
            with open(file, "rb") as f:
                body = f.read()
        if mode == "500":
            self.answer(500, b"server error")
        elif mode == "empty":
            self.answer(200, b"")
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

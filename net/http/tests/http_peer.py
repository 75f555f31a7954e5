#!/usr/bin/python3
"""The HTTP helpers' test peer: a real HTTP server (http.server) on a free loopback port.

Prints "port N" once it listens; ends when its parent ends or on SIGTERM.
  argv: ACCESS_KEY_ID ACCESS_KEY_SECRET   the object-storage key pair the PUT endpoint checks
Paths:
  [/500|/hang]/errorLog   records the form; 200 (under /500: 500; under /hang: no answer for 60 s)
  /status/N          status N
  /slow              answers after 3 s
  /errmsg            200 {"errMsg": "x"}; /array 200 [1]; /plain 200 "plain"; /empty 200 ""
  /echo              200 JSON of the form fields and the raw query
  /bytes/N           N bytes with a length; /nolength/N the same without one (connection close)
  /PUT /BUCKET/KEY   recomputes the signature from the headers; 200 when it matches, else 403
  /last              JSON of the last recorded request (path, form fields, headers)
  /count/NAME        how many requests reached /NAME so far
  /page              a video page; /cover.png the cover; /cover-flaky.png fails twice first
"""
import base64
import hashlib
import hmac
import http.server
import json
import os
import sys
import threading
import time
import urllib.parse

KEY_ID, SECRET = sys.argv[1], sys.argv[2]
last = {}
counts = {}
lock = threading.Lock()


def page(aid, parts):
    info = {"title": "A <b>title</b>", "desc": "a \"desc\"", "aid": aid, "cid": 77, "pic": PIC}
    if parts is not None:
        info["pages"] = parts
    state = {"reduxAsyncConnect": {"videoInfo": info}}
    return ("<html><script>window.__INITIAL_STATE__=" + json.dumps(state) +
            ";(function(){})</script></html>").encode()


PIC = ""


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    def send_body(self, status, body, content_type="text/plain", length=True):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        if length:
            self.send_header("Content-Length", str(len(body)))
        else:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        self.wfile.write(body)

    def handle_any(self):
        url = urllib.parse.urlsplit(self.path)
        path = url.path
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        fields = {}
        if self.headers.get("Content-Type", "").startswith("application/x-www-form-urlencoded"):
            fields = {k: v[0] for k, v in urllib.parse.parse_qs(body.decode("utf-8"), keep_blank_values=True).items()}
        name = path.strip("/").split("/")[0]
        with lock:
            counts[name] = counts.get(name, 0) + 1
            if name not in ("last", "count"):
                last.clear()
                last.update({"path": path, "query": url.query, "fields": fields, "method": self.command,
                             "headers": {k.lower(): v for k, v in self.headers.items()}})
        if self.command == "PUT":
            bucket, _, key = path[1:].partition("/")
            key = urllib.parse.unquote(key)
            to_sign = "\n".join(["PUT", self.headers.get("Content-MD5", ""), self.headers.get("Content-Type", ""),
                                 self.headers.get("Date", ""), "/" + bucket + "/" + key])
            want = base64.b64encode(hmac.new(SECRET.encode(), to_sign.encode(), hashlib.sha1).digest()).decode()
            md5 = base64.b64encode(hashlib.md5(body).digest()).decode()
            ok = (self.headers.get("Authorization") == "OSS " + KEY_ID + ":" + want and
                  self.headers.get("Content-MD5") == md5 and bucket != "refused")
            with lock:
                last["stringToSign"] = to_sign
                last["bodyLength"] = len(body)
            self.send_body(200 if ok else 403, b"ok" if ok else b"SignatureDoesNotMatch")
        elif path.endswith("/errorLog"):
            if path.startswith("/500/"):
                self.send_body(500, b"broken")
            elif path.startswith("/hang/"):
                time.sleep(60)
            else:
                self.send_body(200, b"{}", "application/json")
        elif path == "/slow":
            time.sleep(3)
            self.send_body(200, b"late")
        elif path.startswith("/status/"):
            code = int(path.split("/")[2])
            self.send_body(code, b"status %d" % code)
        elif path == "/errmsg":
            self.send_body(200, b'{"errMsg": "x"}', "application/json")
        elif path == "/array":
            self.send_body(200, b"[1]", "application/json")
        elif path == "/plain":
            self.send_body(200, b"plain")
        elif path == "/empty":
            self.send_body(200, b"")
        elif path == "/echo":
            self.send_body(200, json.dumps({"fields": fields, "query": url.query}).encode(), "application/json")
        elif path.startswith("/bytes/") or path.startswith("/nolength/"):
            n = int(path.split("/")[2])
            self.send_body(200, bytes(i % 251 for i in range(n)), "application/octet-stream",
                           length=path.startswith("/bytes/"))
        elif path == "/last":
            with lock:
                self.send_body(200, json.dumps(last).encode(), "application/json")
        elif path.startswith("/count/"):
            with lock:
                self.send_body(200, str(counts.get(path.split("/")[2], 0)).encode())
        elif path == "/page":
            q = urllib.parse.parse_qs(url.query)
            parts = None if "noparts" in q else [{"cid": 5, "page": 1}, {"cid": 6, "page": 2}]
            aid = "12x" if "badaid" in q else 12
            self.send_body(200, page(aid, parts), "text/html")
        elif path == "/cover.png":
            self.send_body(200, b"\x89PNG cover", "image/png")
        elif path == "/cover-flaky.png":
            with lock:
                n = counts["cover-flaky.png"]
            if n <= 2:
                self.send_body(503, b"busy")
            else:
                self.send_body(200, b"\x89PNG flaky", "image/png")
        else:
            self.send_body(404, b"no such path")

    do_GET = do_POST = do_PUT = handle_any


def watch_parent(parent):
    while os.getppid() == parent:
        time.sleep(0.2)
    os._exit(0)


def main():
    global PIC
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    PIC = "http://127.0.0.1:%d/cover.png" % server.server_address[1]
    threading.Thread(target=watch_parent, args=(os.getppid(),), daemon=True).start()
    print("port", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()

# SPDX-License-Identifier: GPL-3.0-or-later
# Stands in for the browser-based companion's full-text search page: an HTTP server on a free
# loopback port that prints the port, then the path of every request it receives, one a line.
import http.server
import sys


class Page(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        sys.stdout.write(self.path + "\n")
        sys.stdout.flush()
        body = b"ok"
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Page)
print(server.server_address[1], flush=True)
server.serve_forever()

# SPDX-License-Identifier: GPL-3.0-or-later
# A throw-away FTP server for tests: ftp_server.py ROOT USER PASSWORD [ENCODING]. Listens on a
# free loopback port, prints it on the first line and serves until it is killed; prints
# "connect" for every control connection after. ENCODING is that of names on the wire: utf8
# unless given, gbk as the file servers of older installations have it (the files on disk keep
# their Unicode names either way).
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


class CountingHandler(FTPHandler):
    def on_connect(self):
        print("connect", flush=True)


class GbkHandler(CountingHandler):
    def decode(self, bytes):
        return bytes.decode('gbk', self.unicode_errors)

    def push(self, s):
        CountingHandler.push_with_producer(self, _Bytes(s.encode('gbk', self.unicode_errors)))

    def push_dtp_data(self, data, isproducer=False, file=None, cmd=None):
        if cmd == "NLST" and not isproducer:
            data = data.decode('utf8').encode('gbk', self.unicode_errors)
        return CountingHandler.push_dtp_data(self, data, isproducer, file, cmd)


class _Bytes:
    def __init__(self, data):
        self.data = data

    def more(self):
        data, self.data = self.data, b''
        return data


root, user, password = sys.argv[1:4]
encoding = sys.argv[4] if len(sys.argv) > 4 else 'utf8'
handler = GbkHandler if encoding == 'gbk' else CountingHandler
logging.basicConfig(level=logging.ERROR)
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
handler.authorizer = authorizer
server = FTPServer(("127.0.0.1", 0), handler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()

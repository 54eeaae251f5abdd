#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A stand-in for the conversion service behind the queue table USERS: every waiting row
# (STATUS 0) gets a "converted" document in CEB (the bytes b"CEB:" followed by the source file's
# content) and STATUS 1. One pass, then it prints the rows it converted.
#   ceb_service.py sqlite FILE
#   ceb_service.py pg HOST PORT USER DATABASE
import sys


def convert(conn, mark):
    cur = conn.cursor()
    cur.execute("SELECT DID, WJ FROM USERS WHERE STATUS=0 ORDER BY DID")
    rows = cur.fetchall()
    for did, content in rows:
        cur.execute("UPDATE USERS SET CEB=%s, STATUS=1 WHERE DID=%s".replace("%s", mark),
                    (b"CEB:" + bytes(content or b""), did))
    conn.commit()
    print(len(rows))


def main():
    if sys.argv[1] == "sqlite":
        import sqlite3
        conn = sqlite3.connect(sys.argv[2], timeout=30)
        convert(conn, "?")
    else:
        import psycopg2
        host, port, user, database = sys.argv[2:6]
        conn = psycopg2.connect(host=host, port=int(port), user=user, dbname=database)
        convert(conn, "%s")
    conn.close()


if __name__ == "__main__":
    main()

#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Stands in for the browser-based companion in the push tests: it reads and writes the push
# store in the shared database as the companion does.
#
#   companion_peer.py KIND DATABASE request CODE NAME RECEIVER DETAIL URGENCY
#       files a request (ISSEND 0); prints its DID
#   companion_peer.py KIND DATABASE read CODE
#       prints, as JSON, every push set addressed to the user CODE with its rows and the log rows
#       of its records: the sets whose RECEIVEUSERCODE is the code, or holds it between "$" and ","
#   companion_peer.py KIND DATABASE received SETDID
#       marks a set received (ISRECEIVE 1)
#
# KIND is "sqlite" (DATABASE the file) or "postgres" (DATABASE the name; host, port and user
# from PELOR_PG_HOST, PELOR_PG_PORT and PELOR_PG_USER).
import json
import os
import sys


def connect(kind, database):
    if kind == "sqlite":
        import sqlite3
        return sqlite3.connect(database, timeout=30), "?"
    import psycopg2
    return psycopg2.connect(host=os.environ.get("PELOR_PG_HOST"), port=os.environ.get("PELOR_PG_PORT"),
                            user=os.environ.get("PELOR_PG_USER"), dbname=database), "%s"


def addressed(receivers, code):
    if receivers == code:
        return True
    if len(receivers) >= 2 and receivers.startswith("$") and receivers.endswith("$"):
        return code in receivers[1:-1].split(",")
    return False


def text(value):
    return None if value is None else str(value)


def main():
    kind, database, command = sys.argv[1:4]
    args = sys.argv[4:]
    conn, mark = connect(kind, database)
    cur = conn.cursor()
    if command == "request":
        code, name, receiver, detail, urgency = args
        cur.execute("SELECT COALESCE(MAX(DID), 0) + 1 FROM S_TBLREQUESTINFO")
        did = cur.fetchone()[0]
        cur.execute("INSERT INTO S_TBLREQUESTINFO(DID, REQUESTUSERNAME, REQUESTUSERCODE, RECEIVEUSERCODE, "
                    "REQUESTDATE, URGENCYDEGREE, REQUESTDETAILINFO, ISSEND, SHOWMSGTOUSER) "
                    "VALUES({0},{0},{0},{0},{0},{0},{0},0,1)".format(mark),
                    (did, name, code, receiver, "2024-05-02 09:30:00", urgency, detail))
        conn.commit()
        print(did)
    elif command == "read":
        code = args[0]
        cur.execute("SELECT DID, TMPRIGHTBEGINDATE, TMPRIGHTENDDATE, SENDUSERCODE, RECEIVEUSERCODE, SENDTYPE, "
                    "ISRECEIVE, SENDTOPIC FROM S_TBLSENDINFOSET ORDER BY DID")
        sets = []
        for row in cur.fetchall():
            if not addressed(row[4] or "", code):
                continue
            sets.append({"did": row[0], "begin": text(row[1])[:10], "end": text(row[2])[:10],
                         "sender": row[3], "receivers": row[4], "type": row[5], "received": row[6],
                         "topic": row[7], "rows": []})
        for s in sets:
            cur.execute("SELECT DID, ARCHIVETBLNAMEEN, ARCHIVEDID, SENDUSERNAME, ARCHIVEKEYWORD, ARCHIVETITLE, "
                        "ARCHIVETBLNAMECH, TBLREQUESTINFODID, EFILERIGHT, YYRIGHT FROM S_TBLSENDINFO "
                        "WHERE TBLSENDINFOSETDID={0} ORDER BY DID".format(mark), (s["did"],))
            for r in cur.fetchall():
                s["rows"].append({"did": r[0], "table": r[1], "record": r[2], "sender": r[3], "keyword": r[4],
                                  "title": r[5], "caption": r[6], "request": r[7], "efile": r[8],
                                  "reserve": r[9]})
        print(json.dumps(sets, ensure_ascii=False))
    elif command == "received":
        cur.execute("UPDATE S_TBLSENDINFOSET SET ISRECEIVE=1 WHERE DID={0}".format(mark), (int(args[0]),))
        conn.commit()
        print(cur.rowcount)
    else:
        return 2
    conn.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())

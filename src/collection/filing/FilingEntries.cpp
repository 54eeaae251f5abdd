// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/filing/FilingEntries.h"

#include "core/Query.h"
#include "core/Session.h"

namespace pelor {

namespace {

// Turns the library catalogue into the tree a filing is chosen from and applies the rules for the
// list built out of it. ReadFilingLibraries creates the fixed roots and lets LibraryEntry map each
// catalogue row to its tables. The caption and listing functions then work on those records alone,
// without the database.
const QString kIncoming = QStringLiteral("收文");
const QString kOutgoing = QStringLiteral("发文");
const QString kOther = QStringLiteral("其它文件");

// Kinds 0 and 1 keep the rows of their libraries in one shared table, so the DID is stored as
// libraryId to tell them apart. Another kind has tables of its own: DID 12 gives W_QT12 and
// E_FILEQT12, and libraryId stays -1.
TTableNameRec LibraryEntry(int kind, int did, const QString& name)
{
    TTableNameRec r;
    r.name = name;
    r.kind = kind;
    if (kind == 0 || kind == 1) {
        r.tableName = kind == 0 ? QStringLiteral("W_SW") : QStringLiteral("W_FW");
        r.eFileTableName = kind == 0 ? QStringLiteral("E_FILESW") : QStringLiteral("E_FILEFW");
        r.libraryId = did;
    } else {
        // Such a library keeps its index in the table its attaching writes.
        r.tableName = QStringLiteral("W_QT") + QString::number(did);
        r.eFileTableName = QStringLiteral("E_FILEQT") + QString::number(did);
    }
    return r;
}

}  // namespace

QList<FilingRoot> ReadFilingLibraries(Session& session, bool* ok)
{
    // The position of a root is its TBLTYPE: the loop below uses one index for the query and for
    // the list. Reordering the roots would hang libraries under the wrong one.
    QList<FilingRoot> roots{
        {{kIncoming, QStringLiteral("W_SW"), QStringLiteral("E_FILESW"), -1, -1}, {}},
        {{kOutgoing, QStringLiteral("W_FW"), QStringLiteral("E_FILEFW"), -1, -1}, {}},
        {{kOther, QString(), QString(), -1, -1}, {}},
    };
    bool all = true;
    for (int kind = 0; kind < roots.size(); ++kind) {
        Query q(session.db());
        if (!q.open(QStringLiteral("SELECT DID,WJKMC FROM W_WJKGL WHERE TBLTYPE=? ORDER BY DID"), {kind})) {
            all = false;
            continue;
        }
        for (; !q.eof(); q.next())
            roots[kind].libraries << LibraryEntry(kind, q.integer(QStringLiteral("DID")),
                                                  q.text(QStringLiteral("WJKMC")).trimmed());
    }
    if (ok)
        *ok = all;
    return roots;
}

QStringList ReadFilingTypes(Session& session)
{
    // A failing query gives an empty list, the same as a catalogue without matching types.
    QStringList out;
    Query q(session.db());
    if (q.open(QStringLiteral("SELECT CHNAME FROM S_DALX WHERE GLMS<2 AND STATUS=0 ORDER BY DID")))
        for (; !q.eof(); q.next())
            out << q.text(QStringLiteral("CHNAME")).trimmed();
    return out;
}

QString FilingEntryCaption(const TTableNameRec& root, const TTableNameRec& entry)
{
    if (entry.kind < 0)
        return root.name;
    return root.name + QLatin1Char('-') + entry.name;
}

bool CanListFilingEntry(const QList<FilingListEntry>& listed, const TTableNameRec& root, const TTableNameRec& entry)
{
    if (entry.tableName.isEmpty())
        return false;
    for (const FilingListEntry& e : listed) {
        // A substring test: with "收文-A12" listed, an entry named "A1" is refused as well.
        if (e.caption.contains(entry.name))
            return false;
        // A root entry is recognised by its negative kind, and the table name tells which root it
        // is.
        const bool wholeRootListed = e.rec.kind < 0 && e.rec.tableName == root.tableName;
        if (entry.kind >= 0 && entry.kind <= 1 && wholeRootListed)
            return false;
    }
    return true;
}

}  // namespace pelor

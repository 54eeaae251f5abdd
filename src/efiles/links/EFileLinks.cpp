// SPDX-License-Identifier: GPL-3.0-or-later
#include "EFileLinks.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Session.h"
#include "efiles/store/RuleLayout.h"
#include "platform/Progress.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <limits>
#include <vector>

namespace pelor {

namespace {

// Walks the active records of a table in pages of this size and adds an index row for each file in
// their folders that has none yet. A page is read first, then its folders and the rows already
// stored for them, and only then does a transaction lock the index table, insert the missing rows
// and mark the records as attached. Since pages are committed one by one, an error undoes the
// current page and keeps the earlier ones, and a second run can carry on without making
// duplicates.
constexpr int kRecordPage = 500;

struct LinkRecord {
    qint64 did = 0;
    QString keyword;
};

// Three give "?,?,?". Zero gives an empty text, which would make "in ()", so the callers test
// their lists for being empty first.
QString Placeholders(int n)
{
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

// The names of the files of a record's folder that are linked: no folders, no .TXT, in the
// order of their full paths (one folder: the order of the names, by code point).
QStringList FolderFiles(const QString& folder)
{
    // Left unsorted here because the list is sorted below. A folder that does not exist gives an
    // empty list, so its record is simply passed over.
    QStringList out = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    out.erase(std::remove_if(out.begin(), out.end(),
                             [](const QString& name) {
                                 const int dot = name.lastIndexOf(QLatin1Char('.'));
                                 // The last dot decides, in either case: "a.txt" is dropped,
                                 // "a.txt.bak" and a name without a dot are kept.
                                 return dot >= 0 && name.mid(dot).toUpper() == QLatin1String(".TXT");
                             }),
              out.end());
    std::sort(out.begin(), out.end());
    return out;
}

// Without the dot: "scan.01.tif" gives "tif", a name with no dot gives an empty text.
QString ExtOf(const QString& fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot + 1).trimmed();
}

}  // namespace

// At least three digits: "7" becomes "007" and "1234" stays whole. Empty or non-numeric text
// counts as 1 and gives "001".
QString SequenceText(const QString& jnsxh)
{
    const QString t = jnsxh.trimmed();
    bool ok = false;
    const qlonglong n = t.isEmpty() ? 1 : t.toLongLong(&ok);
    return QString::number(t.isEmpty() || ok ? n : 1).rightJustified(3, QLatin1Char('0'));
}

// " d_file12 " becomes "E_FILE12". A name without D_FILE comes back unchanged but for case and
// blanks, which LinkRecordFolders uses to refuse it.
QString IndexTableOf(const QString& recordTable)
{
    QString t = recordTable.trimmed().toUpper();
    t.replace(QLatin1String("D_FILE"), QLatin1String("E_FILE"));
    return t;
}

// Records whose keywords agree in the first eight characters share one folder.
QString LinkFolderKey(const QString& keyword) { return keyword.left(8); }

LinkResult LinkRecordFolders(Session& s, const QString& recordTable, const QString& configName, const QString& root,
                             Progress& progress)
{
    LinkResult result;
    const QString table = recordTable.trimmed().toUpper();
    const QString index = IndexTableOf(table);
    Database& db = s.db();
    // An empty text means the database's own last error. finish() is called even when the run
    // failed before start(), so a Progress must bear that.
    auto fail = [&](const QString& error) {
        result.ok = false;
        result.error = error.isEmpty() ? db.lastError() : error;
        progress.finish();
        return result;
    };
    // Both names are joined into statements as text. Equal names mean there is no separate index
    // table, and the rows would go into the record table itself.
    if (!IsPlainIdentifier(table) || !IsPlainIdentifier(index) || table == index)
        return fail(QStringLiteral("表名无效: ") + recordTable);
    bool ok = false;
    const int total = db.scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where status=0"),
                                {}, &ok)
                          .toInt();
    if (!ok)
        return fail({});
    progress.start({}, total);

    // Pages follow the key instead of an offset: if a page ends at DID 812, the next one asks for
    // DID>812.
    const QString pageSql = s.dialect().limitRows(QStringLiteral("select DID,KEYWORD from ") + table +
                                                      QStringLiteral(" where status=0 and DID>? order by DID"),
                                                  kRecordPage);
    const QString insertSql = QStringLiteral("insert into ") + index +
                              QStringLiteral(" (DID,PID,PZM,EFILENAME,TITLE,EXT,PATHNAME,STATUS,ATTR,ATTREX) "
                                             "values (?,?,?,?,?,?,?,0,0,0)");
    const QDir rootDir(root);
    // The smallest key an integer column holds on every kind.
    qint64 after = std::numeric_limits<qint32>::min();
    int done = 0;
    for (;;) {
        std::vector<LinkRecord> records;
        {
            Query q(db);
            if (!q.open(pageSql, {after}))
                return fail(q.lastError());
            for (; !q.eof(); q.next())
                records.push_back({q.value(0).toLongLong(), q.value(1).toString()});
        }
        if (records.empty())
            break;
        after = records.back().did;

        // The folders of the page and the names already indexed under them, in one read.
        std::vector<QStringList> files(records.size());
        QStringList paths;
        for (size_t i = 0; i < records.size(); ++i) {
            const QString key = LinkFolderKey(records[i].keyword);
            if (key.isEmpty())
                continue;
            files[i] = FolderFiles(rootDir.filePath(PathComponent(key)));
            if (!files[i].isEmpty())
                paths << key + QLatin1Char('\\');
        }
        // Entries have the form path, bar, name, such as "ABCDEFGH\|scan1.tif".
        QSet<QString> indexed;
        if (!paths.isEmpty()) {
            // Done before the binds are made, so that the number of marks and of values agree.
            paths.removeDuplicates();
            Query q(db);
            QVariantList binds;
            for (const QString& p : paths)
                binds << p;
            if (!q.open(QStringLiteral("select PATHNAME,EFILENAME from ") + index + QStringLiteral(" where PATHNAME in (") +
                            Placeholders(int(paths.size())) + QLatin1Char(')'),
                        binds))
                return fail(q.lastError());
            for (; !q.eof(); q.next())
                indexed.insert(q.value(0).toString().trimmed() + QLatin1Char('|') + q.value(1).toString().trimmed());
        }

        if (!db.begin())
            return fail({});
        // The lock comes before the largest DID is read, so no other writer can take the same
        // numbers in between. A page without files needs neither.
        if (!paths.isEmpty() && !TakeLock(db, s.dialect().lockTable(index))) {
            db.rollback();
            return fail({});
        }
        const int largest = paths.isEmpty() ? 0 : GetMaxId(db, index, QStringLiteral("DID"));
        int nextDid = largest + 1;
        // A negative answer is an error. Otherwise numbering goes on from it: 41 gives 42 to the
        // first new row.
        if (largest < 0) {
            db.rollback();
            return fail({});
        }
        int made = 0;
        QVariantList attached;
        for (size_t i = 0; i < records.size(); ++i) {
            if (files[i].isEmpty())
                continue;
            const QString pathName = LinkFolderKey(records[i].keyword) + QLatin1Char('\\');
            for (const QString& name : files[i]) {
                if (indexed.contains(pathName + QLatin1Char('|') + name))
                    continue;
                if (!db.exec(insertSql, {nextDid, records[i].did, configName, name, name, ExtOf(name), pathName})) {
                    db.rollback();
                    return fail({});
                }
                // Remembered at once, so a later record of this page with the same folder does not
                // index the file a second time.
                indexed.insert(pathName + QLatin1Char('|') + name);
                ++nextDid;
                ++made;
            }
            // Also reached when all the files were indexed before, so such a record is marked as
            // attached again.
            attached << records[i].did;
        }
        if (!attached.isEmpty() &&
            !db.exec(QStringLiteral("update ") + table + QStringLiteral(" set ATTACHED=1 where DID in (") +
                         Placeholders(int(attached.size())) + QLatin1Char(')'),
                     attached)) {
            db.rollback();
            return fail({});
        }
        if (!db.commit())
            return fail({});
        // Counted after the commit, so the total never includes rows that were rolled back.
        result.rowsMade += made;
        // The label and the bar follow page by page.
        done += int(records.size());
        // The total stands first: 1200 records show as "1200\500", "1200\1000" and "1200\1200".
        progress.setDetail(QString::number(total) + QLatin1Char('\\') + QString::number(done));
        progress.update(done);
    }
    progress.finish();
    return result;
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/related/FileAssociation.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Text.h"

#include <QMutexLocker>

namespace pelor {
namespace {

// Finds records related to one record by three routes that share the catalogue tables. The title
// is cut into keywords, a generated statement counts per library how many of them each title
// holds, and AutomaticListJob runs that on a worker thread while its caller polls for the label
// and the rows found so far. Hand-made links are rows of S_GL, read from either end and added
// after a check against the caller's list. The keyword search builds a HitNode per table with its
// condition text and bound values, which SearchWithinResults later extends, so the order of the
// binds must follow the order of the placeholders.
const char* const kStopWords[] = {"同志", "通知", "的", "意见", "事件", "情况", "文件", "关于", "报告",
                                  "请示", "汇报", "批复", "问题", "霁川省电力", "霁川电力", "霁川", "霁川省"};

bool IsAsciiWordChar(QChar c)
{
    // isLetterOrNumber also accepts Chinese characters, so without the bound of 128 a whole
    // Chinese title would run together into one keyword in TitleKeywords.
    return c.unicode() < 128 && (c.isLetterOrNumber());
}

QString Pattern(const QString& keyword)
{
    // The keyword is escaped before the outer percent signs are added; the other way round they
    // would be escaped too and stop being wildcards.
    return QLatin1Char('%') + EscapeLikeText(keyword) + QLatin1Char('%');
}

const QString kEscape = QStringLiteral(" ESCAPE '\\'");

// PostgreSQL's LIKE takes the backslash as its escape already; naming it there makes the server
// work the bound pattern over for every row.
QString EscapeClause(const Database& db)
{
    return db.kind() == DbKind::Odbc ? QString() : kEscape;
}

// The user fields of a table's catalogue (FCATTR other than 21): FIELDNAME, CHNAME, FIELDTYPE.
struct CatalogField {
    QString name, chname;
    int type = 0;
};
QList<CatalogField> UserFields(Database& db, const QString& table)
{
    QList<CatalogField> fields;
    // The table name is joined into the SQL text, so a name that is no plain identifier is
    // refused. The empty list returned looks the same as a failed read.
    if (!IsPlainIdentifier(table))
        return fields;
    Query q(db);
    if (q.open(QStringLiteral("SELECT FIELDNAME, CHNAME, FIELDTYPE FROM F_") + table +
               QStringLiteral(" WHERE FCATTR<>21 ORDER BY DID")))
        for (; !q.eof(); q.next())
            fields.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toInt()});
    return fields;
}

}  // namespace

QString RemoveStopWords(const QString& title)
{
    // Each word is looked for in what the earlier ones left. "关于供电的通知" loses 通知, then 的, then 关于,
    // and "供电" remains.
    QString t = title;
    for (const char* word : kStopWords) {
        const QString w = QString::fromUtf8(word);
        const int at = t.indexOf(w);
        if (at >= 0)
            t.remove(at, w.size());
    }
    return t;
}

QStringList TitleKeywords(const QString& title)
{
    const QString t = RemoveStopWords(title);
    QStringList words;
    // The length is taken after the stop words have gone, so a title such as "通知" gives no
    // keywords.
    if (t.size() <= 1)
        return words;
    // run gathers ASCII characters until another character ends it. "110kV变电站" gives "110kV", "变",
    // "电", "站".
    QString run;
    for (QChar c : t) {
        if (IsAsciiWordChar(c)) {
            run += c;
            continue;
        }
        // The pending run goes out before the character that ended it, which keeps the keywords in
        // title order; a blank ends a run without becoming a keyword.
        if (!run.isEmpty())
            words << std::exchange(run, QString());
        if (!c.isSpace())
            words << QString(c);
    }
    // A title that ends in a letter or digit still has its last run pending here.
    if (!run.isEmpty())
        words << run;
    return words;
}

// Half of the keywords, rounded up: 4 gives 2, 5 gives 3.
int StartThreshold(int keywords) { return (keywords + 1) / 2; }

QList<RelatedLibrary> RelatedLibraries(Database& db)
{
    // If one of the two queries fails its libraries are simply absent; the caller gets the other
    // part and no sign of the failure.
    QList<RelatedLibrary> libraries;
    Query q(db);
    if (q.open(QStringLiteral("SELECT CODE, CHNAME, HASVOL FROM S_DALX WHERE STATUS=0 ORDER BY CODE")))
        for (; !q.eof(); q.next()) {
            const QString code = q.value(0).toString().trimmed(), name = q.value(1).toString().trimmed();
            if (q.value(2).toInt() == 1)
                libraries.append({QStringLiteral("D_VOL") + code, name + QStringLiteral("-案卷"), true});
            libraries.append({QStringLiteral("D_FILE") + code, name + QStringLiteral("-文件"), false});
        }
    if (q.open(QStringLiteral("SELECT DID, WJKMC FROM W_WJKGL WHERE TBLTYPE=0 ORDER BY DID")))
        for (; !q.eof(); q.next())
            libraries.append({QStringLiteral("W_QT") + q.value(0).toString().trimmed(),
                              QStringLiteral("文件库-") + q.value(1).toString().trimmed(), false});
    return libraries;
}

BoundSql AutomaticListStatement(const QString& table, const QString& label, const QStringList& keywords,
                                int threshold, bool escapeClause)
{
    BoundSql b;
    // An empty sql is the sign of refusal, which RunAutomaticList counts as a failure of that
    // library.
    if (keywords.isEmpty() || !IsPlainIdentifier(table))
        return b;
    QStringList parts;
    for (const QString& k : keywords) {
        // DISTINCT lets a title count once per keyword however many records bear it, and UNION ALL
        // keeps the repeats between keywords, so COUNT(*) is the number of keywords held. With the
        // keywords 供, 电, 站 a title holding 供 and 电 counts 2; a plain UNION would make that 1. A
        // keyword that occurs twice in the list counts twice.
        parts << QStringLiteral(" SELECT DISTINCT TITLE FROM ") + table +
                     QStringLiteral(" WHERE STATUS=0 AND TITLE LIKE ?") + (escapeClause ? kEscape : QString());
        b.binds << Pattern(k);
    }
    // The label and table come back as bound values too; the threshold is a number.
    b.sql = QStringLiteral("SELECT TITLE AS 题名, COUNT(*) AS 相关度 FROM(") + parts.join(QStringLiteral("  UNION ALL")) +
            QStringLiteral(")  A GROUP BY TITLE HAVING(COUNT(*))>=") + QString::number(threshold);
    Q_UNUSED(label);
    return b;
}

bool RunAutomaticList(Database& db, const QList<RelatedLibrary>& libraries, const QStringList& keywords,
                      int threshold, QList<AutomaticRow>& rows, const std::atomic_bool* cancel)
{
    // No keywords is not a failure: rows stays as it was and the result is true.
    if (keywords.isEmpty())
        return true;
    bool ok = true;
    Query q(db);
    for (const RelatedLibrary& lib : libraries) {
        // A null cancel means the run cannot be stopped. Stopping early does not by itself make
        // the result false.
        if (cancel && *cancel)
            break;
        const BoundSql b =
            AutomaticListStatement(lib.table, lib.label, keywords, threshold, !EscapeClause(db).isEmpty());
        // A library that is refused or whose query fails makes the result false, but the remaining
        // ones are still searched.
        if (b.sql.isEmpty() || !q.open(b.sql, b.binds)) {
            ok = false;
            continue;
        }
        for (; !q.eof(); q.next()) {
            const int count = q.value(1).toInt();
            // The multiplication comes before the integer division, which would otherwise give 0
            // for any partial match: 2 of 3 keywords give 200 / 3 = 66.
            rows.append({q.value(0).toString(), lib.label, lib.table, count,
                         int(count * 100 / keywords.size()), lib.volume});
        }
    }
    return ok;
}

// The job keeps its own copies of the target, libraries and keywords, so the worker reads nothing
// that belongs to the caller.
AutomaticListJob::AutomaticListJob(const ConnectTarget& target, QList<RelatedLibrary> libraries,
                                   QStringList keywords, int threshold)
    : m_target(std::make_unique<ConnectTarget>(target)), m_libraries(std::move(libraries)),
      m_keywords(std::move(keywords)), m_threshold(threshold)
{
}

AutomaticListJob::~AutomaticListJob()
{
    // The worker uses the members through this, and destroying a std::thread that is still
    // joinable ends the program, so the destructor has to join. The cancel shortens the wait to
    // the library now being searched.
    cancel();
    wait();
}

void AutomaticListJob::start()
{
    // To be called once per job: assigning to a thread that is still joinable calls
    // std::terminate.
    m_thread = std::thread([this] { run(); });
}

void AutomaticListJob::wait()
{
    // Before start, or after an earlier wait, the thread is not joinable and the call returns at
    // once.
    if (m_thread.joinable())
        m_thread.join();
}

QString AutomaticListJob::currentLabel() const
{
    QMutexLocker lock(&m_mutex);
    return m_label;
}

QList<AutomaticRow> AutomaticListJob::takeRows()
{
    QMutexLocker lock(&m_mutex);
    // The exchange empties m_rows under the lock, so a row is handed out once and none is lost
    // between two polls.
    return std::exchange(m_rows, {});
}

void AutomaticListJob::run()
{
    {
        // The worker's connection lives and dies on this thread.
        Database db;
        if (!db.open(*m_target)) {
            // Without a connection the job still ends in the normal way, failed and finished with
            // no rows.
            m_failed = true;
        } else {
            for (const RelatedLibrary& lib : m_libraries) {
                if (m_cancel)
                    break;
                {
                    // The mutex is held just for the label and later for the append, not during
                    // the query, so a polling caller does not wait on the database.
                    QMutexLocker lock(&m_mutex);
                    m_label = lib.label;
                }
                QList<AutomaticRow> found;
                // Libraries go in one by one so that label and rows can be published after each;
                // the cancel is tested by this loop and need not be passed on.
                if (!RunAutomaticList(db, {lib}, m_keywords, m_threshold, found))
                    m_failed = true;
                QMutexLocker lock(&m_mutex);
                m_rows.append(found);
            }
        }
    }
    // Set last, after the rows are appended and the connection is gone. A caller that sees
    // finished() and then calls takeRows() once more has all the rows.
    m_finished = true;
}

QList<ForcedLink> ForcedLinks(Database& db, const QString& table, int did)
{
    QList<ForcedLink> links;
    Query q(db);
    // The first half finds links that end at the record and returns their source, the second the
    // reverse, hence the table and id bound twice. UNION drops identical rows, so a record linked
    // to itself with the same name and title at both ends comes once. ORDER BY 5 is GLID.
    if (!q.open(QStringLiteral("SELECT SRCTBL AS TBL,SRCNAME AS ANAME,SRCID AS AID,SRCTITLE AS ATITLE,DID AS GLID "
                               "FROM S_GL WHERE DSTTBL=? AND DSTID=? UNION SELECT DSTTBL AS TBL,DSTNAME AS "
                               "ANAME,DSTID AS AID,DSTTITLE AS ATITLE,DID AS GLID FROM S_GL WHERE SRCTBL=? AND "
                               "SRCID=? ORDER BY 5"),
                {table, did, table, did}))
        return links;
    for (; !q.eof(); q.next())
        links.append({{q.text("TBL").trimmed(), q.integer("AID"), q.text("ANAME").trimmed(), q.text("ATITLE")},
                      q.integer("GLID")});
    return links;
}

AddLinkResult AddForcedLink(Database& db, const RelatedRecord& source, const RelatedRecord& destination,
                            QList<ForcedLink>& links)
{
    // The check reads the caller's list, not S_GL, so links must hold what ForcedLinks gave for
    // source. As that list covers both directions, an existing link from destination to source
    // also counts as chosen.
    for (const ForcedLink& l : links)
        if (l.other.table.compare(destination.table, Qt::CaseInsensitive) == 0 && l.other.did == destination.did)
            return AddLinkResult::AlreadyChosen;
    const int glid = InsertNumberedRow(db, QStringLiteral("S_GL"), [&](int did) {
        return db.exec(QStringLiteral("INSERT INTO S_GL (DID,SRCTBL,SRCID,SRCNAME,SRCTITLE,DSTTBL,DSTID,DSTNAME,DSTTITLE) "
                                      "VALUES (?,?,?,?,?,?,?,?,?)"),
                       {did, source.table, source.did, source.name, source.title, destination.table, destination.did,
                        destination.name, destination.title});
    });
    if (glid < 0)
        return AddLinkResult::Failed;
    // Appended after the insert has succeeded, so the list does not show a link that S_GL lacks.
    links.append({destination, glid});
    return AddLinkResult::Added;
}

bool RemoveForcedLink(Database& db, int glid)
{
    // glid is the DID of the S_GL row. The caller's list is not touched and has to be updated
    // separately.
    return db.exec(QStringLiteral("DELETE FROM S_GL WHERE DID=?"), {glid});
}

QString FirstTitleField(const QStringList& chineseNames)
{
    // The order here decides, not that of chineseNames: a row with both 标题 and 题名 gives 题名.
    for (const char* name : {"题名", "正题名", "标题", "文件标题", "样本题名"})
        if (chineseNames.contains(QString::fromUtf8(name)))
            return QString::fromUtf8(name);
    return {};
}

QString HitNode::linkName() const
{
    // The result has the form of the labels in RelatedLibraries, so both ways of linking store the
    // same kind of DSTNAME.
    if (typeName.isEmpty())
        return QStringLiteral("文件库-") + nodeText;
    // A type without volumes has its node at the root; its rows are still files of the type.
    return typeName + QLatin1Char('-') + (nodeText == typeName ? QStringLiteral("文件") : nodeText);
}

namespace {

// The keyword condition over the node's fields, one bound pattern per field.
QString KeywordCondition(const Database& db, const QStringList& fields, const QString& keyword, QVariantList& binds)
{
    // The false start lets each field be added with OR and makes a node without text fields match
    // nothing.
    QString c = QStringLiteral("( 1=0 ");
    for (const QString& f : fields) {
        c += QStringLiteral(" OR ") + f + QStringLiteral(" LIKE ?") + EscapeClause(db);
        // Appended behind the binds already there, so the condition must also stand behind the
        // text those belong to.
        binds << Pattern(keyword);
    }
    return c + QStringLiteral(")");
}

int CountOf(Database& db, const QString& table, const QString& condition, const QVariantList& binds)
{
    bool ok = false;
    const QVariant v = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + condition,
                                 binds, &ok);
    // -1 keeps a failed count apart from a true 0; SearchWithinResults relies on the difference.
    return ok ? v.toInt() : -1;
}

bool MakeNode(Database& db, HitNode& node, const QString& base, const QVariantList& baseBinds, const QString& keyword)
{
    const QList<CatalogField> fields = UserFields(db, node.table);
    QStringList select{QStringLiteral("DID")};
    for (const CatalogField& f : fields) {
        // DID already heads the select list, and a name that is no plain identifier must not enter
        // the SQL text.
        if (!IsPlainIdentifier(f.name) || f.name.compare(QLatin1String("DID"), Qt::CaseInsensitive) == 0)
            continue;
        // The caption becomes a quoted alias, so a double quote inside it would end the alias
        // early.
        select << f.name + QStringLiteral(" AS \"") + QString(f.chname).remove(QLatin1Char('"')) + QLatin1Char('"');
        if (f.type == 1)
            node.fields << f.name;
    }
    node.select = QStringLiteral("SELECT  ") + select.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + node.table;
    // The base binds go in first because base stands first in the condition; KeywordCondition then
    // appends its own.
    node.binds = baseBinds;
    node.condition = QStringLiteral(" (") + base + QStringLiteral(" and ") +
                     KeywordCondition(db, node.fields, keyword, node.binds) + QStringLiteral(") ");
    node.count = CountOf(db, node.table, node.condition, node.binds);
    // A failed count (-1) is treated like no hits, and the node is left out.
    return node.count > 0;
}

}  // namespace

QList<HitNode> KeywordSearch(Database& db, const QString& keyword, const QString& fonds)
{
    QList<HitNode> nodes;
    QString base = QStringLiteral(" (STATUS=0) ");
    QVariantList baseBinds;
    if (!fonds.isEmpty()) {
        // The fonds limit applies to the archive types; the document libraries below are searched
        // by STATUS alone.
        base = QStringLiteral("(  (STATUS=0)  AND (QZH=?)) ");
        baseBinds << fonds;
    }
    Query q(db);
    if (q.open(QStringLiteral("SELECT CODE, CHNAME, HASVOL FROM S_DALX WHERE STATUS=0 ORDER BY CODE")))
        for (; !q.eof(); q.next()) {
            const QString code = q.value(0).toString().trimmed(), name = q.value(1).toString().trimmed();
            const bool hasVol = q.value(2).toInt() == 1;
            if (hasVol) {
                HitNode vol{QStringLiteral("D_VOL") + code, name, QStringLiteral("案卷")};
                if (MakeNode(db, vol, base, baseBinds, keyword))
                    nodes << vol;
            }
            // Without volumes the node text equals the type name, which is how linkName recognises
            // such a node.
            HitNode file{QStringLiteral("D_FILE") + code, name, hasVol ? QStringLiteral("文件") : name};
            if (MakeNode(db, file, base, baseBinds, keyword))
                nodes << file;
        }
    if (q.open(QStringLiteral("SELECT DID, WJKMC FROM W_WJKGL WHERE TBLTYPE=0 ORDER BY DID")))
        for (; !q.eof(); q.next()) {
            HitNode lib{QStringLiteral("W_QT") + q.value(0).toString().trimmed(), QString(),
                        q.value(1).toString().trimmed()};
            if (MakeNode(db, lib, QStringLiteral(" ((STATUS=0)) "), {}, keyword))
                nodes << lib;
        }
    return nodes;
}

bool SearchWithinResults(Database& db, QList<HitNode>& nodes, const QString& keyword)
{
    bool ok = true;
    for (auto it = nodes.begin(); it != nodes.end();) {
        // Works on a copy, so the node keeps its old condition and binds in step until the new
        // count is known.
        QVariantList binds = it->binds;
        // The new condition is added with AND behind the old one. A node with one fonds bind and
        // two text fields has 3 binds after the first search and 5 after this one.
        const QString condition = it->condition + QStringLiteral(" AND ") + KeywordCondition(db, it->fields, keyword, binds);
        const int count = CountOf(db, it->table, condition, binds);
        if (count < 0)
            ok = false;
        // A node whose count failed is dropped like one without hits; the false result is what
        // tells the two apart.
        if (count <= 0) {
            it = nodes.erase(it);
            continue;
        }
        it->condition = condition;
        it->binds = binds;
        it->count = count;
        ++it;
    }
    return ok;
}

}  // namespace pelor

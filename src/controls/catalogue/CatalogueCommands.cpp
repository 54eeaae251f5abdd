// SPDX-License-Identifier: GPL-3.0-or-later
#include "CatalogueCommands.h"

#include "core/Database.h"
#include "core/Query.h"
#include "core/Text.h"

namespace pelor {

// Turns a catalogue node into what the menu commands need: kind codes and event texts worked out
// from the node's fields, and statements on S_MLS and the tables tied to it. The functions keep no
// state between calls and work on the Database the caller passes in. Delete and move run their
// statements inside one Transaction and return before the commit when one fails, so a caller
// should change its tree only after checking the result.
ChildKind AddChildKind(const std::optional<TreeRec>& selected, const std::function<QString(int)>& lookup)
{
    if (!selected)
        return {QStringLiteral("1121"), {}};
    const TreeRec& n = *selected;
    // LIBCODE -1 stands for "no archive type"; the tree loaders store it for a NULL column.
    const bool typed = n.LIBCODE != -1;
    const bool fonds = !n.QZH.isEmpty();
    switch (n.JDSX) {
    case kJdsxFonds:
        return typed ? ChildKind{QStringLiteral("1212"), lookup(n.LIBCODE)} : ChildKind{QStringLiteral("1122"), {}};
    case kJdsxData: {
        // The table decides the code here, not the LIBCODE: a type for which lookup returns
        // nothing gives "1222" with an empty name.
        const QString table = lookup(n.LIBCODE);
        return {table.isEmpty() ? QStringLiteral("1222") : QStringLiteral("1212"), table};
    }
    case kJdsxArchive:
        return fonds ? ChildKind{QStringLiteral("1212"), lookup(n.LIBCODE)} : ChildKind{QStringLiteral("1221"), {}};
    case kJdsxClass:
        if (!typed)
            return {fonds ? QStringLiteral("1122") : QStringLiteral("1121"), lookup(n.LIBCODE)};
        return {fonds ? QStringLiteral("1212") : QStringLiteral("1221"), lookup(n.LIBCODE)};
    default:
        return {QStringLiteral("1121"), {}};
    }
}

// The single 1 marks the kind by its place: first for a class node, second for archive, third for
// data, fourth for fonds.
QString EditKindCode(int kind)
{
    switch (kind) {
    case kJdsxClass: return QStringLiteral("1222");
    case kJdsxArchive: return QStringLiteral("2122");
    case kJdsxData: return QStringLiteral("2212");
    case kJdsxFonds: return QStringLiteral("2221");
    default: return {};
    }
}

namespace {

QString byKind(int kind, const char* cls, const char* archive, const char* data, const char* fonds)
{
    switch (kind) {
    case kJdsxClass: return QString::fromUtf8(cls);
    case kJdsxArchive: return QString::fromUtf8(archive);
    case kJdsxData: return QString::fromUtf8(data);
    case kJdsxFonds: return QString::fromUtf8(fonds);
    default: return {};
    }
}

}  // namespace

QString AddDetail(int kind)
{
    return byKind(kind, "添加新的分类节点", "添加新的档案节点", "添加新的数据节点", "添加新的全宗节点");
}

QString EditDetail(int kind) { return byKind(kind, "编辑分类节点", "编辑档案节点", "编辑数据节点", ""); }

QString DeleteDetail(int kind) { return byKind(kind, "删除分类节点", "删除档案节点", "删除数据节点", ""); }

bool DeleteCatalogueNode(Database& db, int did, bool dataNode)
{
    Transaction tx(db);
    if (!tx.ok() || !db.exec(QStringLiteral("DELETE FROM S_MLS WHERE DID=?"), {did}))
        return false;
    // The S_MLNODE rows hang on the node through PID. They go before the commit, so a failure here
    // leaves the node's own deletion uncommitted too.
    if (dataNode && !db.exec(QStringLiteral("DELETE FROM S_MLNODE WHERE PID=?"), {did}))
        return false;
    return tx.commit();
}

int MoveCatalogueNode(Database& db, int did, bool up)
{
    Transaction tx(db);
    if (!tx.ok())
        return -1;
    // Keys of six digits while DID < 900000, so that their text order is the number order.
    if (!db.exec(QStringLiteral("UPDATE  S_MLS SET BZ= ") + db.dialect().castToText(QStringLiteral("100000 + DID"))
                 + QStringLiteral(" where jdsx<>-1 and ( bz is null or bz ='')")))
        return -1;
    Query q(db);
    if (!q.open(QStringLiteral("SELECT  *  FROM S_MLS WHERE DID=?"), {did}))
        return -1;
    if (q.eof())
        return 0;
    // PID and key are copied out first, because the same query object is reopened for the
    // neighbour.
    const int pid = q.integer(QStringLiteral("PID"));
    const QString key = q.text(QStringLiteral("BZ"));
    // The sort direction makes the first row the nearest sibling. With keys 100012, 100015 and
    // 100020, moving 100015 up finds 100012 and moving it down finds 100020. The comparison is
    // strict, so the node never finds itself.
    const QString sql = up ? QStringLiteral(" SELECT * FROM S_MLS WHERE PID=? and bz<? order by bz DESC")
                           : QStringLiteral(" SELECT * FROM S_MLS WHERE PID=? and bz>? order by bz");
    if (!q.open(sql, {pid, key}))
        return -1;
    // At the end of the row of siblings the order stays, but the commit still keeps the keys
    // filled in above.
    if (q.eof())
        return tx.commit() ? 0 : -1;
    const int neighbour = q.integer(QStringLiteral("DID"));
    const QString neighbourKey = q.text(QStringLiteral("BZ"));
    q.close();
    if (!db.exec(QStringLiteral(" UPDATE S_MLS SET BZ=? WHERE DID=?"), {neighbourKey, did})
        || !db.exec(QStringLiteral(" UPDATE S_MLS SET BZ=? WHERE DID=?"), {key, neighbour}) || !tx.commit())
        return -1;
    return neighbour;
}

NodeCounts CountNodeRecords(Database& db, const LevelFlags& flags, int libCode, const QString& where)
{
    NodeCounts counts;
    // A blank condition must drop the word Where as well, or the statement would end in it.
    const QString tail = TrimLow(where).isEmpty() ? QString() : QStringLiteral(" Where ") + where;
    auto count = [&](const char* table) {
        bool ok = false;
        const QVariant v = db.scalar(QStringLiteral("Select count(DID) as CUNT From ") + QString::fromLatin1(table)
                                         + QString::number(libCode) + tail,
                                     {}, &ok);
        return ok ? v.toInt() : 0;
    };
    if (flags.project)
        counts.project = count("D_PRJ");
    if (flags.volume)
        counts.volume = count("D_VOL");
    if (flags.file)
        counts.file = count("D_FILE");
    return counts;
}

QString FondsNameOf(Database& db, const QString& qzh)
{
    Query q(db);
    if (!q.open(QStringLiteral("Select QZMC From S_QZH Where QZH=?"), {qzh}) || q.eof())
        return {};
    const QString name = q.text(QStringLiteral("QZMC"));
    // The name is read before next() moves on; a second row makes it ambiguous, and the result is
    // empty.
    return q.next() ? QString() : name;
}

// BZ is the same column that MoveCatalogueNode fills and swaps as the order key, so a key such as
// 100012 can come back here.
QString NodeRemarkOf(Database& db, int did)
{
    return db.scalar(QStringLiteral("Select BZ From S_MLS where did=?"), {did}).toString();
}

bool RenameCatalogueNode(Database& db, int did, const QString& name)
{
    return db.exec(QStringLiteral("Update S_MLS set JDMC=? Where  DID=?"), {name, did});
}

// A zero is shown as long as another level has records: with 3 projects and no volumes, the volume
// field reads "0 条".
QString CountText(int count, const NodeCounts& all)
{
    if (all.project == 0 && all.volume == 0 && all.file == 0)
        return {};
    return QString::number(count) + QStringLiteral(" 条");
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "InfoLibraries.h"

#include "controls/fielddef/FieldDefGrid.h"
#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"

namespace pelor::infolib {

namespace {

// A number: the ranges use whole numbers, printed without a fraction.
QString num(double v)
{
    // Fifteen significant digits print 14 as "14" and 0.1 as "0.1", with no trailing zeros or
    // binary remainder.
    return QString::number(v, 'g', 15);
}

}  // namespace

bool EnsureInfoLibraryTable(Session& s)
{
    if (TableExists(s.db(), QStringLiteral("Z_ZHKGL")))
        return true;
    SchemaBuilder b(s);
    return DefineInfoLibraryTable(b);
}

QList<InfoLibrary> LoadInfoLibraries(Session& s, const QString& category)
{
    const TCurrentUser& me = StateOf(s).CurrentUser;
    QString sql = QStringLiteral("SELECT XXKMC,TBLNAME,BZ,WSD FROM Z_ZHKGL WHERE STATUS=0 AND TBLTYPE=?");
    QVariantList binds{category};
    if (!me.QZH.isEmpty() && !me.RoleText.contains(QStringLiteral("(多全宗管理员)"))) {
        sql += QStringLiteral(" AND QZH=?");
        // The value is appended together with its marker, so the binds keep the order of the "?"
        // in the text.
        binds << me.QZH;
    }
    sql += QStringLiteral(" ORDER BY DID");
    QList<InfoLibrary> out;
    Query q(s.db());
    // A failed query gives an empty list, the same as a category without libraries.
    if (!q.open(sql, binds))
        return out;
    for (; !q.eof(); q.next())
        out << InfoLibrary{q.text(QStringLiteral("XXKMC")), q.text(QStringLiteral("TBLNAME")),
                           q.text(QStringLiteral("BZ")), q.integer(QStringLiteral("WSD")), category};
    return out;
}

QString CheckLibraryInput(const QString& name, const QString& category)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("请输入库名称!");
    // The category must equal an entry of kCategories exactly; unlike the name it is not trimmed.
    if (!kCategories.contains(category))
        return QStringLiteral("请选择目录!");
    return {};
}

bool NameTaken(Session& s, const QString& name, const QString& category, const QString& exceptTable)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM Z_ZHKGL WHERE STATUS=0 AND XXKMC=? AND TBLTYPE=?");
    QVariantList binds{name.trimmed(), category};
    if (!exceptTable.isEmpty()) {
        sql += QStringLiteral(" AND TBLNAME<>?");
        binds << exceptTable;
    }
    bool ok = false;
    const int n = s.db().scalar(sql, binds, &ok).toInt();
    // A count that could not be read is treated as taken, so neither adding nor updating writes on
    // an unanswered check.
    return !ok || n > 0;
}

void PrepareFieldGrid(FieldDefGrid& grid, Session& s, const QString& table)
{
    grid.ClearRows();
    // The grid keeps a pointer to the session's database, so the session must outlive the grid's
    // use of it. The definition is loaded last, once the table, the mode and the template callback
    // are in place.
    grid.Connection = &s.db();
    grid.TableName = table;
    grid.ManagementMode = 200;
    // The callback captures nothing and works on the grid passed to it, so it holds no reference
    // that could go stale.
    grid.OnNewTable = [](FieldDefGrid& g) { g.InfoLibraryTemplate(); };
    grid.LoadDefinition();
}

std::optional<InfoLibrary> AddInfoLibrary(Session& s, const QString& name, const QString& category,
                                          const QString& remark)
{
    const QString trimmed = name.trimmed();
    if (NameTaken(s, trimmed, category)) {
        MsgInfo(s.prompter, kSameName);
        return std::nullopt;
    }
    Database& db = s.db();
    const QString table = GetFreeTableName(db, QStringLiteral("Z_Z"));
    FieldDefGrid grid(s);
    PrepareFieldGrid(grid, s, table);
    // The table is made before the Z_ZHKGL row is written, so LoadInfoLibraries cannot list a
    // library whose table failed to be created.
    if (!grid.SaveDefinition()) {
        MsgInfo(s.prompter, QStringLiteral("创建库失败"));
        return std::nullopt;
    }
    // The grids open only tables of the table catalogue; without its row the library still
    // keeps its table and fields.
    SchemaBuilder builder(s);
    if (TableExists(db, QStringLiteral("S_ALL")))
        builder.RegisterCatalogTable(table, trimmed, 0, 0, QStringLiteral("F_") + table);
    // The allocator passes a number to the callback, which does the insert and reports whether it
    // worked; a negative result means that no row was written. WSD starts at 0 and becomes 1
    // through SaveRange. The QZH stored here is the one LoadInfoLibraries filters on.
    const int did = InsertNumberedRow(db, QStringLiteral("Z_ZHKGL"), [&](int d) {
        return db.exec(QStringLiteral("INSERT INTO Z_ZHKGL(DID,TBLNAME,STATUS,TBLTYPE,XXKMC,WSD,BZ,QZH) "
                                      "VALUES(?,?,0,?,?,0,?,?)"),
                       {d, table, category, trimmed, remark, StateOf(s).CurrentUser.QZH});
    });
    if (did < 0) {
        MsgInfo(s.prompter, QStringLiteral("创建库失败"));
        return std::nullopt;
    }
    return InfoLibrary{trimmed, table, remark, 0, category};
}

bool UpdateInfoLibrary(Session& s, InfoLibrary& lib, const QString& name, const QString& category,
                       const QString& remark)
{
    const QString trimmed = name.trimmed();
    // The library's own table is left out of the check, otherwise changing only the remark would
    // collide with its own name.
    if (NameTaken(s, trimmed, category, lib.table)) {
        MsgInfo(s.prompter, kSameName);
        return false;
    }
    if (!s.db().exec(QStringLiteral("UPDATE Z_ZHKGL SET TBLTYPE=?,XXKMC=?,BZ=? WHERE TBLNAME=?"),
                     {category, trimmed, remark, lib.table})) {
        MsgWarn(s.prompter, s.db().lastError());
        return false;
    }
    // The caller's copy changes only after the UPDATE succeeded, so on failure it still holds the
    // old values.
    lib.name = trimmed;
    lib.category = category;
    lib.remark = remark;
    return true;
}

bool DeleteInfoLibrary(Session& s, const QString& table)
{
    // STATUS=1 takes the library out of LoadInfoLibraries and frees its name, as NameTaken counts
    // rows with STATUS=0 only.
    return s.db().exec(QStringLiteral("UPDATE Z_ZHKGL SET STATUS=1 WHERE TBLNAME=?"), {table});
}

QString CheckRange(const ClimateRange& r)
{
    // Equal limits pass: a minimum and maximum of 20 is a valid range of one value.
    if (r.wdMax < r.wdMin || r.sdMax < r.sdMin)
        return QStringLiteral("最小值不能大于最大值");
    return {};
}

std::optional<ClimateRange> ReadRange(Session& s, const QString& table, bool* ok)
{
    Query q(s.db());
    const bool opened =
        q.open(QStringLiteral("SELECT WDMIN,WDMAX,SDMIN,SDMAX FROM Z_WSDFW WHERE TBNAME=?"), {table});
    // ok separates a failed query from a library without a range, both of which return no value.
    if (ok)
        *ok = opened;
    if (!opened || q.eof())
        return std::nullopt;
    // The values are placed by position, so the SELECT must keep the order of the fields in
    // ClimateRange; a swap would compile and exchange the limits.
    return ClimateRange{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
}

bool SaveRange(Session& s, const QString& table, const ClimateRange& r)
{
    if (!CheckRange(r).isEmpty())
        return false;
    Database& db = s.db();
    bool ok = false;
    const std::optional<ClimateRange> stored = ReadRange(s, table, &ok);
    // Without this a failed read would look like a missing range and lead to an INSERT beside a
    // row that may exist.
    if (!ok)
        return false;
    Transaction tx(db);
    if (!tx.ok())
        return false;
    // The INSERT names each maximum before its minimum while the UPDATE does the reverse; each
    // list of binds follows its own statement.
    const bool written =
        stored ? db.exec(QStringLiteral("UPDATE Z_WSDFW SET WDMIN=?,WDMAX=?,SDMIN=?,SDMAX=? WHERE TBNAME=?"),
                         {r.wdMin, r.wdMax, r.sdMin, r.sdMax, table})
               : db.exec(QStringLiteral("INSERT INTO Z_WSDFW(TBNAME,WDMAX,WDMIN,SDMAX,SDMIN) VALUES(?,?,?,?,?)"),
                         {table, r.wdMax, r.wdMin, r.sdMax, r.sdMin});
    // The range and the WSD mark are both written before the commit, so a library is not marked
    // without its range.
    if (!written || !db.exec(QStringLiteral("UPDATE Z_ZHKGL SET WSD=1 WHERE TBLNAME=?"), {table}))
        return false;
    return tx.commit();
}

bool CancelRange(Session& s, const QString& table)
{
    Database& db = s.db();
    Transaction tx(db);
    // The conditions run from left to right and stop at the first failure, so the mark is cleared
    // only after the range was deleted.
    if (!tx.ok() || !db.exec(QStringLiteral("DELETE FROM Z_WSDFW WHERE TBNAME=?"), {table})
        || !db.exec(QStringLiteral("UPDATE Z_ZHKGL SET WSD=0 WHERE TBLNAME=?"), {table}))
        return false;
    return tx.commit();
}

bool OutOfRange(const QVariant& value, double low, double high)
{
    bool ok = false;
    const double v = value.toString().trimmed().toDouble(&ok);
    // Both limits belong to the range: for 14 to 24, 24 is inside and 24.1 outside. Empty or
    // non-numeric text fails the conversion and counts as not outside.
    return ok && (v > high || v < low);
}

QStringList CheckReading(const ClimateRange& r, const QVariant& wd, const QVariant& sd)
{
    QStringList out;
    // One rule serves both readings. Against the default range, 26 and 45 give the single message
    // "温度过高,正常值为 14至24", as 45 lies on the lower humidity limit.
    auto check = [&](const QVariant& value, double low, double high, const QString& what) {
        bool ok = false;
        const double v = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return;
        const QString normal = QStringLiteral("正常值为 ") + num(low) + QStringLiteral("至") + num(high);
        if (v > high)
            out << what + QStringLiteral("过高,") + normal;
        else if (v < low)
            out << what + QStringLiteral("过低,") + normal;
    };
    check(wd, r.wdMin, r.wdMax, QStringLiteral("温度"));
    check(sd, r.sdMin, r.sdMax, QStringLiteral("湿度"));
    return out;
}

}  // namespace pelor::infolib

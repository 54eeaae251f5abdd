// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/CodeLibraries.h"

#include "core/FieldLengths.h"

#include "core/DbRoutines.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/RowNumbers.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SchemaWork.h"

namespace pelor {

namespace {

// Held while a new library's table name is chosen and its row written.
constexpr qint64 kCodeLibraryLock = 7302421;
const QString kUnreadable = QStringLiteral("系统表信息库打开错!");
const QString kSameName = QStringLiteral("对不起，已经定义了相同的库名称!");
const QString kGone = QStringLiteral("对不起，该代码库可能已被删除!");

}  // namespace

// The list is cleared before the query runs, so after a false return it is empty and never holds
// libraries from an earlier call.
bool ListCodeLibraries(Session& s, QList<CodeLibrary>& list)
{
    list.clear();
    Query q(s.db());
    if (!q.open(QStringLiteral("SELECT TBLCHNAME,BZ FROM S_ALL WHERE TBLTYPE=2 AND TBLENNAME<>'P_ZTC' "
                               "ORDER BY TBLCHNAME"))) {
        MsgWarn(s.prompter, kUnreadable);
        return false;
    }
    // Both texts are trimmed here, and the trimmed name is what a caller has to hand to the edit
    // and delete functions, which look the row up by TBLCHNAME.
    for (; !q.eof(); q.next())
        list.append({q.text(QStringLiteral("TBLCHNAME")).trimmed(), q.text(QStringLiteral("BZ")).trimmed()});
    return true;
}

// Checks the name, picks a free table name and writes the S_ALL row under one lock and one
// transaction. The out parameter added is set only after the commit, so on a false return it still
// holds what the caller put there.
bool AddCodeLibrary(Session& s, const QString& name, const QString& bz, CodeLibrary& added)
{
    const QString n = name.trimmed();
    if (n.isEmpty()) {
        MsgInfo(s.prompter, QStringLiteral("请输入库名称!"));
        return false;
    }
    Database& db = s.db();
    Transaction tx(db);
    // The lock comes before the name count as well as before the table name: two sessions adding
    // at once could otherwise both count 0 for the same name, or both pick the same free table
    // name.
    if (!tx.ok() || !TakeLock(db, db.dialect().workLock(kCodeLibraryLock, QStringLiteral("S_ALL")))) {
        MsgWarn(s.prompter, kUnreadable);
        return false;
    }
    bool ok = false;
    // The count has no TBLTYPE condition, so a name borne by a row of another type is refused too,
    // not just the name of another code library.
    const int same = db.scalar(QStringLiteral("SELECT COUNT(*) FROM S_ALL WHERE TBLCHNAME=?"), {n}, &ok).toInt();
    if (!ok) {
        MsgWarn(s.prompter, kUnreadable);
        return false;
    }
    if (same > 0) {
        MsgInfo(s.prompter, kSameName);
        return false;
    }
    const QString table = GetFreeTableName(db, QStringLiteral("P_Z"));
    if (table.isEmpty()) {
        MsgWarn(s.prompter, QStringLiteral("生成代码表英文名出错!"));
        return false;
    }
    const QString remark = bz.trimmed();
    // InsertNumberedRow supplies the DID and gives a negative number on failure. TBLTYPE 2 is what
    // ListCodeLibraries selects on, and TBLATTR 1 lets DeleteCodeLibrary accept the row later, as
    // it refuses 0. FIELDTBL is the table name with "F_" before it: P_Z7 gets F_P_Z7, the name
    // CodeRows::Open builds for itself.
    const int did = InsertNumberedRow(db, QStringLiteral("S_ALL"), [&](int d) {
        return db.exec(QStringLiteral("INSERT INTO S_ALL(DID,TBLENNAME,TBLCHNAME,TBLATTR,TBLTYPE,FIELDTBL,BZ) "
                                      "VALUES(?,?,?,1,2,?,?)"),
                       {d, table, n, QStringLiteral("F_") + table, remark});
    });
    if (did < 0 || !tx.commit()) {
        MsgWarn(s.prompter, QStringLiteral("保存信息出错，添加失败!"));
        return false;
    }
    added = {n, remark};
    return true;
}

bool EditCodeLibrary(Session& s, const QString& oldName, const QString& name, const QString& bz)
{
    const QString n = name.trimmed();
    if (n.isEmpty()) {
        MsgInfo(s.prompter, QStringLiteral("请输入库名称!"));
        return false;
    }
    Database& db = s.db();
    // The duplicate test is skipped when the trimmed name is the old one, because it would find
    // the library's own row and make it impossible to change the remark alone.
    if (n != oldName && ValueExists(db, QStringLiteral("S_ALL"), QStringLiteral("TBLCHNAME"), n)) {
        MsgInfo(s.prompter, kSameName);
        return false;
    }
    const int changed = db.execCount(QStringLiteral("UPDATE S_ALL SET TBLCHNAME=?,BZ=? WHERE TBLCHNAME=? AND TBLTYPE=2"),
                                     {n, bz.trimmed(), oldName});
    // A count of 0 means that no library bears the old name any more, for instance because another
    // session renamed or deleted it, and gets its own message.
    if (changed != 1) {
        MsgWarn(s.prompter, changed == 0 ? kGone : QStringLiteral("保存信息出错，修改失败!"));
        return false;
    }
    return true;
}

// Asks first, then reads the row afresh, so the decision rests on what S_ALL holds now and not on
// the list shown to the user.
bool DeleteCodeLibrary(Session& s, const QString& name)
{
    if (!MsgAsk(s.prompter, QStringLiteral("确认要删除代码库 ") + name + QStringLiteral(" 吗?")))
        return false;
    Database& db = s.db();
    bool ok = false;
    const QVariantList row = db.row(QStringLiteral("SELECT TBLENNAME,TBLATTR FROM S_ALL WHERE TBLCHNAME=? AND TBLTYPE=2"),
                                    {name}, &ok);
    // A failed read and a missing row both give an empty list; ok tells them apart, so the two get
    // different messages.
    if (!ok) {
        MsgWarn(s.prompter, kUnreadable);
        return false;
    }
    if (row.isEmpty()) {
        MsgWarn(s.prompter, kGone);
        return false;
    }
    // The indexes follow the SELECT list: 0 is TBLENNAME, 1 is TBLATTR. A null TBLATTR converts to
    // 0 and is therefore refused like a system library.
    if (row[1].toInt() == 0) {
        MsgInfo(s.prompter, QStringLiteral("对不起，该代码库为系统创建，不能被删除!"));
        return false;
    }
    const QString table = row[0].toString().trimmed();
    if (!IsPlainIdentifier(table)) {
        MsgWarn(s.prompter, kUnreadable);
        return false;
    }
    SchemaBuilder(s).DropCatalogTable(table);
    MsgInfo(s.prompter, QStringLiteral("删除代码库成功!"));
    return true;
}

// Reads the column names from F_<table>, then the rows with exactly those columns; for P_Z3 the
// catalogue is F_P_Z3. Close runs first and m_open is set last, so every failure on the way leaves
// the object closed.
bool CodeRows::Open(const QString& table)
{
    Close();
    if (!IsPlainIdentifier(table))
        return false;
    Query cat(m_s.db());
    if (!cat.open(QStringLiteral("SELECT FIELDNAME,CHNAME FROM F_") + table + QStringLiteral(" ORDER BY DID")))
        return false;
    QStringList fields, captions;
    for (; !cat.eof(); cat.next()) {
        const QString f = cat.text(QStringLiteral("FIELDNAME")).trimmed();
        // Field names are joined into the SQL text, where they cannot be bound, so a single name
        // that is no plain identifier makes the whole table unreadable.
        if (!IsPlainIdentifier(f))
            return false;
        fields << f;
        captions << cat.text(QStringLiteral("CHNAME")).trimmed();
    }
    Query q(m_s.db());
    if (fields.isEmpty() || !q.open(QStringLiteral("SELECT ") + fields.join(u',') + QStringLiteral(" FROM ") + table))
        return false;
    for (; !q.eof(); q.next()) {
        QVariantList values;
        // The SELECT list is m_fields in order, so position c in a row's values belongs to
        // m_fields[c]. SetValue, keyCondition and writeAll all rely on this.
        for (int c = 0; c < fields.size(); ++c)
            values << q.value(c);
        // Both copies start equal, which is what marks a row as unchanged.
        m_rows.append({values, values});
    }
    m_table = table;
    m_fields = fields;
    m_captions = captions;
    m_open = true;
    return true;
}

// Drops the held changes without asking; a caller that wants to keep them has to look at
// HasChanges first.
void CodeRows::Close()
{
    m_open = false;
    m_table.clear();
    m_fields.clear();
    m_captions.clear();
    m_rows.clear();
    m_removed.clear();
}

// Changes only the current copy. The copy as read must stay untouched, since keyCondition finds
// the stored row by it. Positions out of range are ignored.
void CodeRows::SetValue(int row, int col, const QVariant& v)
{
    if (row >= 0 && row < m_rows.size() && col >= 0 && col < m_fields.size())
        m_rows[row].now[col] = v;
}

int CodeRows::Append()
{
    // The empty first list marks the row as new, and the second holds one null per column so that
    // SetValue can index it. On an open table the two differ at once, so HasChanges is true even
    // before a value is typed.
    m_rows.append({{}, QVariantList(m_fields.size())});
    return int(m_rows.size()) - 1;
}

// A row that was read leaves its original values in m_removed for the DELETE at the next save; an
// appended one simply vanishes, as the database never had it. Rows after it move up by one, so
// indexes kept by the caller shift.
void CodeRows::Remove(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    if (!m_rows[row].was.isEmpty())
        m_removed.append(m_rows[row].was);
    m_rows.removeAt(row);
}

// Compares values instead of keeping a flag: a cell changed from "A" to "B" and back to "A" counts
// as unchanged.
bool CodeRows::HasChanges() const
{
    if (!m_removed.isEmpty())
        return true;
    for (const Row& r : m_rows)
        if (r.was != r.now)
            return true;
    return false;
}

int CodeRows::didColumn() const
{
    for (int c = 0; c < m_fields.size(); ++c)
        if (m_fields[c].compare(QLatin1String("DID"), Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// Builds the WHERE text and appends its values to binds. With a DID column the result is "DID=?";
// without one, a row of CODE "01" and a null NAME gives "CODE=? AND NAME IS NULL" with one bind.
QString CodeRows::keyCondition(const QVariantList& was, QVariantList& binds) const
{
    // The row as it was read: by DID where the table has one, else by all its values.
    const qsizetype did = didColumn();
    QStringList parts;
    for (int c = 0; c < m_fields.size(); ++c) {
        if (did >= 0 && c != did)
            continue;
        // In SQL, "=" with a null is never true, so a null needs IS NULL and must add no bind.
        if (was[c].isNull()) {
            parts << m_fields[c] + QStringLiteral(" IS NULL");
        } else {
            parts << m_fields[c] + QStringLiteral("=?");
            binds << was[c];
        }
    }
    return parts.join(QStringLiteral(" AND "));
}

// Runs inside the transaction Save opened and stops at the first failure, leaving the rollback to
// Save. Deletions go first, so that a new row can take a key value that a removed one gives up.
bool CodeRows::writeAll()
{
    Database& db = m_s.db();
    for (const QVariantList& was : m_removed) {
        QVariantList binds;
        const QString where = keyCondition(was, binds);
        // Exactly one row must go. A count of 0 means that the stored row has changed or gone
        // since it was read; more than one, possible without a DID column, means that the values
        // do not single it out.
        if (db.execCount(QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE ") + where, binds) != 1)
            return false;
    }
    for (const Row& r : m_rows) {
        // Besides saving work, this guarantees the UPDATE below at least one column to set.
        if (r.was == r.now)
            continue;
        QStringList cols;
        QVariantList binds;
        // A new row names only its filled columns, a read row only the changed ones. The test on
        // an empty was comes first because was[c] does not exist for a new row.
        for (int c = 0; c < m_fields.size(); ++c)
            if (r.was.isEmpty() ? !r.now[c].isNull() : r.now[c] != r.was[c]) {
                cols << m_fields[c];
                binds << r.now[c];
            }
        if (r.was.isEmpty()) {
            const qsizetype did = didColumn();
            // Makes one placeholder per column, so columns CODE and NAME give "(CODE,NAME)
            // VALUES(?,?)".
            const auto insert = [&](const QStringList& c, const QVariantList& b) {
                return db.exec(QStringLiteral("INSERT INTO ") + m_table + QStringLiteral("(") + c.join(u',')
                                   + QStringLiteral(") VALUES(") + QStringList(c.size(), QStringLiteral("?")).join(u',')
                                   + QStringLiteral(")"),
                               b);
            };
            // A new row left without its number gets the next one.
            const bool ok = did >= 0 && r.now[did].isNull()
                                ? InsertNumberedRow(db, m_table, [&](int n) {
                                      // The DID is null here and so was left out of cols above;
                                      // adding it now cannot name it twice.
                                      return insert(cols + QStringList{m_fields[did]}, binds + QVariantList{n});
                                  }, m_fields[did]) >= 0
                                : insert(cols, binds);
            if (!ok)
                return false;
            continue;
        }
        // binds already holds the SET values and keyCondition adds the key after them, in the
        // order of the placeholders: "SET NAME=?,BZ=? WHERE DID=?" takes name, remark, DID. The
        // key is the DID as read, so the row is found even if the DID itself was edited.
        const QString where = keyCondition(r.was, binds);
        if (db.execCount(QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") + cols.join(QStringLiteral("=?,"))
                             + QStringLiteral("=? WHERE ") + where,
                         binds) != 1)
            return false;
    }
    return true;
}

bool CodeRows::Save()
{
    if (!m_open)
        return false;
    Database& db = m_s.db();
    // The changed values against the table's catalogue, before anything is written: a value
    // longer than its column keeps every held change, with the row and the field named.
    FieldLengths lengths;
    // When the lengths cannot be read the check is passed over, and the database alone decides
    // whether a value fits.
    if (lengths.read(db, m_table)) {
        for (qsizetype row = 0; row < m_rows.size(); ++row) {
            const Row& r = m_rows[row];
            for (int c = 0; c < m_fields.size() && r.was != r.now; ++c) {
                // Only changed cells are checked, so a stored value that fails the check does not
                // block changes elsewhere in its row.
                if (!r.was.isEmpty() && r.now[c] == r.was[c])
                    continue;
                if (const auto fault = lengths.check(lengths.slot(m_fields[c]), r.now[c])) {
                    MsgWarn(m_s.prompter, QStringLiteral("保存数据出错!\n") + FieldFaultMessage(*fault, row + 1));
                    return false;
                }
            }
        }
    }
    Transaction tx(db);
    if (!tx.ok() || !writeAll() || !tx.commit()) {
        // m_rows and m_removed are untouched at this point, so the user can correct the data and
        // save again.
        tx.rollback();
        MsgWarn(m_s.prompter, QStringLiteral("保存数据出错!"));
        return false;
    }
    // The copies are levelled only after the commit; done earlier, a failed save would make
    // HasChanges false and the edits would never be written.
    for (Row& r : m_rows)
        r.was = r.now;
    // Kept entries would be deleted again by the next save, which would find no row and fail.
    m_removed.clear();
    MsgInfo(m_s.prompter, QStringLiteral("保存数据成功!"));
    return true;
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ensure.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Text.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/ArchiveTypeTables.h"
#include "core/schema/SchemaWork.h"
#include "core/schema/SystemTables.h"

namespace pelor {

namespace {

// Callers that don't need to tell an unreadable database from a plain no may leave the pointer
// null, so it is tested here once for all the probes.
void setOk(bool* ok, bool value)
{
    if (ok)
        *ok = value;
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// The storage rules of electronic files: outside the field catalogues, its S_ALL row names the
// table itself.
const QString kSaveRuleTable = QStringLiteral("S_EFILE_STATE");

// Used only when the table is missing. A table that exists is not compared with this list, so a
// column added here reaches new tables only.
QList<FieldDef> saveRuleColumns()
{
    return {TextField("DID", 13),         TextField("SAVEPTH", 200),
            TextField("DirpathType", 200), TextField("FileNameType", 200),
            TextField("MainDirbyArchiveName", 200), TextField("Dirpath", 1000),
            TextField("filenamePath", 200)};
}

// A table made by its definition when it is missing; a table that exists is left as it is.
bool ensureDefinedTable(const Session& session, const QString& name)
{
    // Read before the lock is asked for: a present table needs no writer's turn.
    if (TableExists(session.db(), name))
        return true;
    SchemaWork work(session);
    if (!work.ok())
        return false;
    // Asked again now that the lock is held: another client may have made the table between the
    // first look and this turn.
    if (TableExists(work.session().db(), name))
        return true;
    SchemaBuilder builder(work.session());
    // The commit is reached only when the definition succeeded; a failed one leaves the work
    // uncommitted.
    return DefineTable(builder, name) && work.commit();
}

}  // namespace

// Sets *ok false first and true only once the probe has opened, so each early return reads as "not
// known" and not as "column absent". Callers that would add the column must look at ok before they
// trust a false.
bool HasColumn(Database& db, const QString& table, const QString& column, bool* ok)
{
    setOk(ok, false);
    if (!IsPlainIdentifier(table))
        return false;
    // The condition holds for no row, so the answer comes from the column list of the result
    // alone, and a large table costs no reading of its rows.
    const QString probe = QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 0=1");
    db.freshInTransaction(probe);
    Query q(db);
    if (!q.open(probe))
        return false;
    setOk(ok, true);
    return q.hasColumn(column);
}

bool HasCatalogueRow(Database& db, const QString& fieldTbl, const QString& fieldName, bool* ok)
{
    setOk(ok, false);
    // A table name cannot be bound as a parameter and is joined into the text, hence the check;
    // the field name below is bound.
    if (!IsPlainIdentifier(fieldTbl))
        return false;
    Query q(db);
    if (!q.open(QStringLiteral("SELECT DID FROM ") + fieldTbl + QStringLiteral(" WHERE ")
                    + db.dialect().equalsIgnoringCase(QStringLiteral("FIELDNAME")),
                {fieldName}))
        return false;
    setOk(ok, true);
    return !q.eof();
}

// Needs no name check: the table name is only a bound value here, and the table read is the fixed
// S_ALL.
bool IsRegisteredTable(Database& db, const QString& table, bool* ok)
{
    setOk(ok, false);
    Query q(db);
    if (!q.open(QStringLiteral("SELECT DID FROM S_ALL WHERE ")
                    + db.dialect().equalsIgnoringCase(QStringLiteral("TBLENNAME")),
                {table}))
        return false;
    setOk(ok, true);
    return !q.eof();
}

// Eight of the eleven columns are bound; NOTNULL, NOTDUP and FMATTR are the literal zeros, so the
// order of the value list must follow the column list. The mask goes into READONLYCOLS. NOTNULL
// passes through sqlName because some databases treat it as a keyword.
bool InsertCatalogueRow(Database& db, const QString& fieldTbl, int did, const QString& fieldName,
                        const QString& chName, int fieldType, int length, int notInWeb,
                        int fcAttr, const QString& mask)
{
    if (!IsPlainIdentifier(fieldTbl))
        return false;
    return db.exec(QStringLiteral("INSERT INTO ") + fieldTbl
                       + QStringLiteral("(DID,FIELDNAME,CHNAME,FIELDTYPE,LENGTH,")
                       + db.dialect().sqlName(QStringLiteral("NOTNULL"))
                       + QStringLiteral(",NOTDUP,NOTINWEB,FCATTR,FMATTR,READONLYCOLS) "
                                        "VALUES(?,?,?,?,?,0,0,?,?,0,?)"),
                   {did, fieldName, chName, fieldType, length, notInWeb, fcAttr, mask});
}

bool IsColumnAdditionDone(Database& db, const ColumnAddition& a)
{
    bool readable = false;
    if (!HasColumn(db, a.table, a.column, &readable) || !readable)
        return false;
    // A blank name asks for no catalogue row, so the column alone settles it. EnsureColumnAddition
    // makes the same test before it writes.
    if (TrimLow(a.chName).isEmpty())
        return true;
    return HasCatalogueRow(db, QStringLiteral("F_") + a.table, a.column, &readable) && readable;
}

// Works in two rounds: a look without the lock, then the same questions again inside the schema
// work, where the answers decide what is written. Column and catalogue row are judged separately,
// so a column without its row gets only the row. Every failure returns before the commit.
bool EnsureColumnAddition(const Session& session, const ColumnAddition& a, QString* error)
{
    // Both names are joined into SQL text further down, so they are checked before the first
    // statement.
    if (!IsPlainIdentifier(a.table) || !IsPlainIdentifier(a.column)) {
        setError(error, QStringLiteral("not a plain name: ") + a.table + QLatin1Char('.') + a.column);
        return false;
    }
    // The signs are read first: the writer's turn is asked for only when there is something to
    // write, so that a start never waits on another client's long write for nothing.
    if (IsColumnAdditionDone(session.db(), a))
        return true;
    SchemaWork work(session);
    if (!work.ok()) {
        setError(error, work.error());
        return false;
    }
    Database& db = work.session().db();
    const Dialect& d = db.dialect();
    // Takes the text of the database's last error, so it has to be called straight after the
    // statement that failed, before another one runs.
    const auto failed = [&] {
        setError(error, db.lastError());
        return false;
    };

    bool readable = false;
    // The earlier look may be out of date by the time the lock is granted; adding a column that
    // another client has just made would fail.
    const bool present = HasColumn(db, a.table, a.column, &readable);
    // An unreadable table also answers false, and must not be taken for one that lacks the column.
    if (!readable)
        return failed();
    if (!present) {
        const QString type = d.columnType(a.fieldType, QString::number(a.length));
        if (type.isEmpty()) {
            setError(error, QStringLiteral("no column type for field type %1").arg(a.fieldType));
            return false;
        }
        // Nothing is put between name and type here; a separator has to come from the dialect's
        // own strings.
        QString def = d.sqlName(a.column) + type;
        if (!a.defaultText.isEmpty())
            def += QStringLiteral(" DEFAULT ") + d.textLiteral(a.defaultText);
        // The column is made nullable, so that rows already in the table need no value for it.
        if (!db.exec(d.addColumn(a.table, def + QStringLiteral(" NULL"))))
            return failed();
    }

    if (!TrimLow(a.chName).isEmpty()) {
        const QString fieldTbl = QStringLiteral("F_") + a.table;
        const bool catalogued = HasCatalogueRow(db, fieldTbl, a.column, &readable);
        if (!readable)
            return failed();
        if (!catalogued) {
            // The callback receives the next free number and decides which one is written. With
            // did 17 and no row numbered 17 the count is 0 and 17 is used; if 17 is taken, the
            // count is 1 and next is used. With did 0 the count is not asked for.
            const int did = InsertNumberedRow(db, fieldTbl, [&](int next) {
                int number = next;
                if (a.did > 0) {
                    bool ok = false;
                    const QVariant n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + fieldTbl
                                                     + QStringLiteral(" WHERE DID=?"),
                                                 {a.did}, &ok);
                    // When the count cannot be read, nothing is inserted, rather than a row under
                    // a number that may be taken.
                    if (!ok)
                        return false;
                    if (n.toInt() == 0)
                        number = a.did;
                }
                return InsertCatalogueRow(db, fieldTbl, number, a.column, a.chName, a.catType,
                                          a.catLength, a.notInWeb, a.fcAttr, a.mask);
            });
            if (did < 0)
                return failed();
        }
    }
    if (!work.commit())
        return failed();
    return true;
}

// One type and one length serve both the column and its catalogue row. Without registered, chName
// stays empty, and that alone keeps the catalogue untouched; did stays 0, so the row gets the next
// number.
bool EnsureColumn(const Session& session, const QString& table, const QString& column,
                  const QString& chName, int fieldType, int length, bool registered)
{
    ColumnAddition a;
    a.table = table;
    a.column = column;
    a.fieldType = a.catType = fieldType;
    a.length = a.catLength = length;
    if (registered)
        a.chName = chName;
    return EnsureColumnAddition(session, a);
}

bool EnsureBorrowDueField(const Session& session)
{
    return EnsureColumn(session, QStringLiteral("S_BORROW"), QStringLiteral("YJJYSJ"),
                        QStringLiteral("预计借阅时间"), 11, 0, true);
}

// Each index is made in a step of its own and the loop ends at the first that cannot be made;
// those made before it are found present on the next call.
bool EnsureBorrowIndexes(const Session& session)
{
    struct Index {
        const char* name;
        QStringList columns;
    };
    const Index indexes[] = {
        {"IX_S_BORROW_PID_LIBCODE", {QStringLiteral("PID"), QStringLiteral("LIBCODE")}},
        {"IX_S_BORROW_JYRDM", {QStringLiteral("JYRDM")}},
        {"IX_S_BORROW_QZH_JYRQ", {QStringLiteral("QZH"), QStringLiteral("JYRQ")}},
    };
    Database& db = session.db();
    const Dialect& d = db.dialect();
    const QString probe = d.indexCountStatement();
    // A count that cannot be read answers as absent. The creation is then tried, and if that fails
    // too, the second look gives the caller false.
    const auto present = [&](const QString& name) {
        bool ok = false;
        const int n = db.scalar(probe, {name}, &ok).toInt();
        return ok && n > 0;
    };
    // Without a statement to count indexes, presence cannot be told, so nothing is tried.
    if (probe.isEmpty())
        return false;
    for (const Index& index : indexes) {
        const QString name = QLatin1String(index.name);
        if (present(name))
            continue;
        // Another client may make it at the same moment: then it is there all the same.
        const bool made =
            SchemaStep(db, [&] { return db.exec(d.createIndex(name, QStringLiteral("S_BORROW"), index.columns)); });
        if (!made && !present(name))
            return false;
    }
    return true;
}

// The outer work holds both additions, so MACINFO and CHECKMAC are committed together; if the
// second fails, the commit is not reached. The flags only choose what to try: EnsureColumnAddition
// still looks at the real table, so an outdated false does no harm.
bool EnsureUserMacColumns(const Session& session, bool macInfoPresent, bool checkMacPresent)
{
    if (macInfoPresent && checkMacPresent)
        return true;
    const auto column = [](const char* name, const char* chName, int length) {
        ColumnAddition a;
        a.table = QStringLiteral("S_USER");
        a.column = QLatin1String(name);
        a.length = a.catLength = length;
        // The caption holds Chinese text in UTF-8, which a Latin-1 conversion, enough for the
        // column name, would garble.
        a.chName = QString::fromUtf8(chName);
        a.notInWeb = 1;
        a.fcAttr = 21;
        return a;
    };
    SchemaWork work(session);
    if (!work.ok())
        return false;
    if (!macInfoPresent
        && !EnsureColumnAddition(work.session(), column("MACINFO", "MAC地址信息", 64)))
        return false;
    if (!checkMacPresent
        && !EnsureColumnAddition(work.session(), column("CHECKMAC", "是否检查MAC地址", 2)))
        return false;
    return work.commit();
}

bool EnsureStoreroomFondsField(const Session& session)
{
    ColumnAddition a;
    a.table = QStringLiteral("S_KUFANG");
    a.column = QStringLiteral("QZH");
    a.length = a.catLength = 50;
    a.did = 17;
    a.chName = QStringLiteral("全宗号");
    a.mask = QStringLiteral("1101011110000000");
    return EnsureColumnAddition(session, a);
}

bool EnsureSetDateInfoTable(const Session& session)
{
    return ensureDefinedTable(session, QStringLiteral("S_SetDateInfo"));
}

bool EnsureAutoIndexWordTable(const Session& session)
{
    return ensureDefinedTable(session, QStringLiteral("S_ZDSYFLH"));
}

// Each table is handled in a call of its own and the first failure ends the loop; a later call
// passes over those that exist.
bool EnsureReceptionSettingTables(const Session& session)
{
    for (const char* name : {"S_TBLIMPORTOUTERDATA", "S_TBLMUSTINPUT", "S_TBLIMPORTOUTERDATASET"})
        if (!ensureDefinedTable(session, QLatin1String(name)))
            return false;
    return true;
}

// The catalogue's LENGTH decides, not the real column. For width 200, a stored 250 returns at once
// and a stored 100 is widened; a NULL length counts as too narrow.
bool EnsureColumnWidth(const Session& session, const QString& table, const QString& column,
                       int width)
{
    const QString catalogue = QStringLiteral("F_") + table;
    if (!IsPlainIdentifier(catalogue) || !IsPlainIdentifier(column))
        return false;
    Database& db = session.db();
    bool ok = false;
    const QVariant length = db.scalar(QStringLiteral("SELECT LENGTH FROM ") + catalogue
                                          + QStringLiteral(" WHERE FIELDNAME=?"),
                                      {column}, &ok);
    if (!ok)
        return false;
    if (!length.isNull() && length.toInt() >= width)
        return true;
    const Dialect& d = db.dialect();
    const QString alter = d.alterColumnType(table, column, d.columnType(1, QString::number(width)));
    return SchemaStep(db, [&] {
        // An empty statement means the dialect offers no change of type; then only the catalogue
        // is updated. Otherwise the column goes first, and the catalogue takes the new width only
        // if that succeeded.
        return (alter.isEmpty() || db.exec(alter))
               && db.exec(QStringLiteral("UPDATE ") + catalogue
                              + QStringLiteral(" SET LENGTH=? WHERE FIELDNAME=?"),
                          {width, column});
    });
}

// Registration and table are tested separately, so a database that has just one of the two gets
// the other. Both are committed together.
bool EnsureEFileSaveRuleTable(const Session& session)
{
    bool ok = false;
    if (IsRegisteredTable(session.db(), kSaveRuleTable, &ok) && ok
        && TableExists(session.db(), kSaveRuleTable))
        return true;
    SchemaWork work(session);
    if (!work.ok())
        return false;
    Database& db = work.session().db();
    // Read again under the lock, since another client may have registered the table meanwhile.
    // Here an unreadable S_ALL ends the work, because a second row could otherwise be written.
    const bool registered = IsRegisteredTable(db, kSaveRuleTable, &ok);
    if (!ok)
        return false;
    if (!registered) {
        SchemaBuilder builder(work.session());
        if (!builder.RegisterCatalogTable(kSaveRuleTable, QStringLiteral("原文件存储设置"), 0, 0,
                                          kSaveRuleTable))
            return false;
    }
    if (!TableExists(db, kSaveRuleTable)
        && !db.exec(CreateTableStatement(db.dialect(), kSaveRuleTable, saveRuleColumns(), {})))
        return false;
    return work.commit();
}

// Unlike the loan indexes, a failure here does not stop the loop: the remaining tables still get
// their index, and the result turns false at the end.
bool EnsureEFileParentIndexes(const Session& session)
{
    Database& db = session.db();
    const QString probe = db.dialect().indexCountStatement();
    if (probe.isEmpty())
        return false;
    Query q(db);
    if (!q.open(QStringLiteral("SELECT TBLENNAME FROM S_ALL WHERE TBLENNAME LIKE 'E_FILE%'")))
        return false;
    QStringList tables;
    for (; !q.eof(); q.next())
        tables << q.text(QStringLiteral("TBLENNAME")).trimmed();
    // The names are gathered and the query closed first, so that no read of S_ALL is still open
    // while indexes are being made.
    q.close();
    bool all = true;
    for (const QString& table : tables) {
        // A table that is listed but gone has nothing to index and is passed over without making
        // the result false.
        if (!IsPlainIdentifier(table) || !TableExists(db, table))
            continue;
        const QString name = EFileParentIndexName(table);
        const auto present = [&] {
            bool ok = false;
            const int n = db.scalar(probe, {name}, &ok).toInt();
            return ok && n > 0;
        };
        if (present())
            continue;
        const bool made = SchemaStep(db, [&] {
            return db.exec(db.dialect().createIndex(name, table, {QStringLiteral("PID")}));
        });
        // A failed creation counts only if the index is still absent, as another client may have
        // made it in the meantime.
        if (!made && !present())
            all = false;
    }
    return all;
}

}  // namespace pelor

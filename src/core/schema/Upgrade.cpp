// SPDX-License-Identifier: GPL-3.0-or-later
#include "Upgrade.h"

#include "core/DbRoutines.h"
#include "core/FunctionRights.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/SharedLookups.h"
#include "core/schema/Ensure.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SchemaWork.h"
#include "core/schema/SystemTables.h"

namespace pelor {

namespace {

// A column with its catalogue row as the upgrade adds it.
ColumnAddition column(const char* table, const char* name, int type, int length, int did,
                      const char* chName, int catType, int catLength, int fcAttr,
                      int notInWeb = 0, const char* defaultText = "")
{
    ColumnAddition a;
    a.table = QLatin1String(table);
    a.column = QLatin1String(name);
    a.fieldType = type;
    a.length = length;
    a.defaultText = QString::fromUtf8(defaultText);
    a.did = did;
    a.chName = QString::fromUtf8(chName);
    a.catType = catType;
    a.catLength = catLength;
    a.fcAttr = fcAttr;
    a.notInWeb = notInWeb;
    return a;
}

// The columns of one step. A gate names a field catalogue without which the step is skipped;
// the errors of some steps are ignored, those of the others end the upgrade.
struct ColumnStep {
    const char* gate;
    bool errorsIgnored;
    QList<ColumnAddition> columns;
};

// The loan-loss columns and the fonds of the logs (numbered as earlier versions numbered them).
// LOSTNAME is made as wide as its catalogue row allows.
const ColumnStep& lossColumns()
{
    static const ColumnStep s{nullptr, false, {
        column("S_BORROW", "QZH", 1, 20, 33, "全宗号", 1, 16, 0),
        column("S_BORROW", "SPBZ", 1, 20, 34, "审批标志", 1, 16, 21),
        column("S_BORROW", "ISLOST", 1, 2, 35, "是否丢失", 1, 2, 21),
        column("S_BORROW", "LOSTDATE", 11, 0, 36, "确认丢失时间", 11, 0, 0),
        column("S_BORROW", "LOSTCODE", 1, 20, 37, "确认丢失操作员代码", 1, 12, 21),
        column("S_BORROW", "LOSTNAME", 1, 24, 38, "确认丢失操作员", 1, 24, 0),
        column("S_BORROW", "ISQUALIFICATED", 1, 2, 39, "无法确认", 1, 2, 0, 0, "否"),
        column("S_LOGIN", "QZH", 1, 20, 9, "全宗号", 1, 16, 0),
        column("S_LOG", "QZH", 1, 20, 14, "全宗号", 1, 16, 0)}};
    return s;
}

const ColumnStep& approvalOpinionColumn()
{
    static const ColumnStep s{"F_S_TMPRIGHT", true, {
        column("S_TMPRIGHT", "SPYJ", 1, 100, 0, "审批意见", 1, 100, 0)}};
    return s;
}

const ColumnStep& pushRightColumns()
{
    static const ColumnStep s{"F_S_TBLSENDINFO", true, {
        column("S_TBLSENDINFO", "EFILERIGHT", 3, 0, 0, "文件查阅权限", 3, 100, 0),
        column("S_TBLSENDINFO", "YYRIGHT", 3, 0, 0, "预约权限", 3, 100, 0)}};
    return s;
}

const ColumnStep& userSettingsColumn()
{
    static const ColumnStep s{nullptr, false, {
        column("S_USER", "INIXML", 15, 0, 0, "用户个性设置XML文件", 15, 0, 21, 1)}};
    return s;
}

const ColumnStep& viewXmlColumn()
{
    static const ColumnStep s{nullptr, false, {
        column("S_VFM", "VFMXML", 15, 0, 0, "界面设置XML文件", 15, 0, 21, 1)}};
    return s;
}

// The function rows of the archive-type edit right.
struct FunctionRow {
    int did;
    int pid;
    int isSystem;
};
const QString kLibraryEditFunction = QStringLiteral("档案类型修改权限");
const FunctionRow kLibraryEditRows[] = {{99995, 0, 1}, {99996, 99995, 0}};

// Password columns wide enough for what they hold: the user's digest, and the sealed passwords
// of outside servers (errors of those are passed over: their windows then fail to save).
struct PasswordColumn {
    const char* table;
    const char* column;
    int width;
    bool required;
};
const PasswordColumn kPasswordColumns[] = {
    {"S_USER", "PASSWD", 80, true},
    {"S_FWQPZ", "PASSWD", 400, false},
    {"S_AUTOUPDATE", "FTPPASSWORD", 400, false},
};

const char* const kTablesOfStep6[] = {
    "S_BORROWMLS", "S_AUTOUPDATE", "S_LEADSP", "S_LEADGROUP", "S_TBLADDZERO", "S_TBLREQUESTINFO",
    "S_TBLSENDINFO", "S_TBLSENDINFOSET", "S_ZZZDSZ", "S_KUFANG", "S_MIJIJIA", "S_MIJIJIADATA"};

const char* const kTablesBeforeColumns[] = {"S_QGNB", "bbtemp", "S_NETUTILLOG", "S_TBLSETTIME"};
const QString kCollectionRight = QStringLiteral("BS查看收集整编数据");

// Whether any step has something to write, read without the writer's lock from the same signs
// the steps test (the steps test them again under the lock). A sign that cannot be read counts
// as work, so that the upgrade itself meets and reports the error.
class UpgradeSigns {
public:
    explicit UpgradeSigns(Database& db) : m_db(db) {}

    bool work()
    {
        for (const char* t : kTablesBeforeColumns)
            if (!TableExists(m_db, QLatin1String(t)))
                return true;
        for (const char* t : kTablesOfStep6)
            if (!TableExists(m_db, QLatin1String(t)))
                return true;
        for (const ColumnStep* step : {&lossColumns(), &approvalOpinionColumn(), &pushRightColumns(),
                                       &userSettingsColumn(), &viewXmlColumn()})
            if (columnsMissing(*step))
                return true;
        bool readable = false;
        if (!HasColumn(m_db, QStringLiteral("S_KUFANG"), QStringLiteral("BOXTYPE"), &readable))
            return true;
        const QString function = QStringLiteral("SELECT DID FROM S_XTGN WHERE GNMC=?");
        return !answers(function, {kCollectionRight}, false)
               || !answers(function, {kLibraryEditFunction}, false)
               || answers(m_db.dialect().limitRows(
                              QStringLiteral("SELECT DID FROM S_GZOPER WHERE BZ IS NULL"), 1),
                          {}, true)
               || !passwordWide();
    }

private:
    bool columnsMissing(const ColumnStep& step)
    {
        if (step.gate && !TableExists(m_db, QLatin1String(step.gate)))
            return false;
        for (const ColumnAddition& a : step.columns)
            if (!IsColumnAdditionDone(m_db, a))
                return true;
        return false;
    }
    // Whether the select answers a row; onError when it cannot be read.
    bool answers(const QString& sql, const QVariantList& binds, bool onError)
    {
        Query q(m_db);
        if (!q.open(sql, binds))
            return onError;
        return !q.eof();
    }
    bool passwordWide()
    {
        for (const PasswordColumn& c : kPasswordColumns) {
            const QString catalogue = QStringLiteral("F_") + QLatin1String(c.table);
            if (!c.required && !TableExists(m_db, catalogue))
                continue;
            bool ok = false;
            const QVariant length = m_db.scalar(QStringLiteral("SELECT LENGTH FROM ") + catalogue
                                                    + QStringLiteral(" WHERE FIELDNAME=?"),
                                                {QLatin1String(c.column)}, &ok);
            if (!ok || length.isNull() || length.toInt() < c.width)
                return false;
        }
        return true;
    }

    Database& m_db;
};

class Upgrade {
public:
    explicit Upgrade(SchemaWork& work)
        : m_session(work.session()), m_db(m_session.db()), m_builder(m_session)
    {
    }

    // False with error() when a step whose errors are not ignored failed.
    bool run();
    QString error() const { return m_error; }

private:
    bool stop(const QString& what)
    {
        m_error = what + QStringLiteral(": ") + m_db.lastError();
        return false;
    }
    // Table creations report their own failures; the upgrade goes on.
    void makeWhenMissing(const QString& name)
    {
        if (!TableExists(m_db, name))
            SchemaStep(m_db, [&] { return DefineTable(m_builder, name); });
    }
    bool addColumns(const ColumnStep& step);
    void convertStoreroom();
    bool widenPasswords();
    bool addLibraryEditFunction();

    Session& m_session;
    Database& m_db;
    SchemaBuilder m_builder;
    QString m_error;
};

bool Upgrade::addColumns(const ColumnStep& step)
{
    if (step.gate && !TableExists(m_db, QLatin1String(step.gate)))
        return true;
    QString error;
    const bool done = SchemaStep(m_db, [&] {
        for (const ColumnAddition& a : step.columns) {
            if (!EnsureColumnAddition(m_session, a, &error)) {
                error = a.table + QLatin1Char('.') + a.column + QStringLiteral(": ") + error;
                return false;
            }
        }
        return true;
    });
    if (done || step.errorsIgnored)
        return true;
    m_error = error;
    return false;
}

// Storerooms of the old layout are rebuilt in the new one; their shelves and shelf positions
// and the links of positions to records do not carry over.
void Upgrade::convertStoreroom()
{
    const bool converted = SchemaStep(m_db, [&] {
        QStringList codes;
        {
            Query q(m_db);
            if (!q.open(QStringLiteral("SELECT DISTINCT LIBCODE FROM S_KUFANG")))
                return false;
            for (; !q.eof(); q.next())
                if (!q.value(0).isNull())
                    codes << q.value(0).toString().trimmed();
        }
        for (const QString& code : codes) {
            const QString links = QStringLiteral("S_KFDADUIYING") + code;
            // A storeroom whose archive type never had links has nothing to clear.
            if (IsPlainIdentifier(links) && TableExists(m_db, links)
                && !m_db.exec(QStringLiteral("DELETE FROM ") + links))
                return false;
        }
        return m_db.exec(QStringLiteral("DELETE FROM S_MIJIJIA"))
               && DefineTable(m_builder, QStringLiteral("S_MIJIJIADATA"))
               && DefineTable(m_builder, QStringLiteral("S_KUFANG"));
    });
    if (!converted)
        MsgInfo(m_session.prompter, QStringLiteral("升级库房表结构失败"));
}

bool Upgrade::widenPasswords()
{
    for (const PasswordColumn& c : kPasswordColumns) {
        const QString table = QLatin1String(c.table);
        if (!c.required && !TableExists(m_db, QStringLiteral("F_") + table))
            continue;
        if (!EnsureColumnWidth(m_session, table, QLatin1String(c.column), c.width) && c.required)
            return stop(table + QLatin1Char('.') + QLatin1String(c.column));
    }
    return true;
}

bool Upgrade::addLibraryEditFunction()
{
    {
        Query q(m_db);
        if (!q.open(QStringLiteral("SELECT DID FROM S_XTGN WHERE GNMC=?"), {kLibraryEditFunction}))
            return stop(QStringLiteral("S_XTGN"));
        if (!q.eof())
            return true;
    }
    const bool done = SchemaStep(m_db, [&] {
        for (const FunctionRow& r : kLibraryEditRows) {
            bool ok = false;
            const int taken = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM S_XTGN WHERE DID=?"),
                                          {r.did}, &ok).toInt();
            if (!ok)
                return false;
            if (taken == 0
                && !m_db.exec(QStringLiteral("INSERT INTO S_XTGN(DID,PID,GNMC,ISXTGN,BZ) "
                                             "VALUES(?,?,?,?,'')"),
                              {r.did, r.pid, kLibraryEditFunction, r.isSystem}))
                return false;
        }
        return true;
    });
    return done || stop(QStringLiteral("S_XTGN"));
}

bool Upgrade::run()
{
    makeWhenMissing(QLatin1String(kTablesBeforeColumns[0]));
    makeWhenMissing(QLatin1String(kTablesBeforeColumns[1]));
    makeWhenMissing(QLatin1String(kTablesBeforeColumns[2]));
    if (!addColumns(lossColumns()))
        return false;
    makeWhenMissing(QLatin1String(kTablesBeforeColumns[3]));
    addColumns(approvalOpinionColumn());
    for (const char* name : kTablesOfStep6)
        makeWhenMissing(QLatin1String(name));

    bool readable = false;
    const bool newStorerooms =
        HasColumn(m_db, QStringLiteral("S_KUFANG"), QStringLiteral("BOXTYPE"), &readable);
    if (!readable)
        return stop(QStringLiteral("S_KUFANG"));
    if (!newStorerooms)
        convertStoreroom();

    // Asked only to register the name; the answer does not matter here.
    SchemaStep(m_db, [&] {
        bool ok = true;
        HasFunctionRight(m_session, QStringLiteral("1"), kCollectionRight, kAnyLibrary, &ok);
        return ok;
    });

    if (!widenPasswords())
        return false;
    if (!SchemaStep(m_db, [&] {
            return m_db.exec(QStringLiteral("UPDATE S_GZOPER SET BZ='0' WHERE BZ IS NULL"));
        }))
        return stop(QStringLiteral("S_GZOPER"));
    addColumns(pushRightColumns());
    if (!addLibraryEditFunction())
        return false;
    if (!addColumns(userSettingsColumn()))
        return false;
    SchemaStep(m_db, [&] { return EnsureReportColumns(m_session); });
    SchemaStep(m_db, [&] { return EnsureEFileSaveRuleTable(m_session); });
    SchemaStep(m_db, [&] { return EnsureEFileParentIndexes(m_session); });
    return addColumns(viewXmlColumn());
}

}  // namespace

bool UpgradeHasWork(const Session& session)
{
    // The two ensure routines of the upgrade read their own signs first.
    return UpgradeSigns(session.db()).work();
}

bool UpgradeSchema(const Session& session, QString* error)
{
    // The signs are read first: a database that has everything is not made to wait for the
    // writer's turn, which another client's long write may hold.
    if (!UpgradeHasWork(session)) {
        // Their results do not stop the upgrade; they read their own signs first.
        Session s = session;
        EnsureReportColumns(s);
        EnsureEFileSaveRuleTable(session);
        EnsureEFileParentIndexes(session);
        if (error)
            error->clear();
        return true;
    }
    SchemaWork work(session);
    if (!work.ok()) {
        if (error)
            *error = work.error();
        return false;
    }
    Upgrade upgrade(work);
    const bool ok = upgrade.run();
    // The steps before a failure stay done.
    const bool kept = work.commit();
    if (error)
        *error = !ok ? upgrade.error() : kept ? QString() : work.error();
    return ok && kept;
}

}  // namespace pelor

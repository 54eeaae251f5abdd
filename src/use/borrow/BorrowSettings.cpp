// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/borrow/BorrowSettings.h"

#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/Text.h"

#include <QHash>

#include <algorithm>

namespace pelor {

// Converts an archive type's borrowing settings between text rows of its D_PATHCONFIG table and
// the typed values of the dialog. Load finds the table by type name, reads the keys in one query
// and clamps the numbers; Save turns the values back into text through Rows and replaces the rows
// under a lock in one transaction. ReadBorrowSetting is a separate path by type code that returns
// one raw trimmed text, without defaults or clamping. This array drives the queries and the
// writing, and its order must match the value array in Rows.
const BorrowKey kBorrowKeys[10] = {
    {"GQ", "资料过期未归还者禁止借阅"},
    {"MRFS", "默认借阅份数"},
    {"MRJYSJ", "默认借阅时间"},
    {"MRYYSJ", "默认预约时间"},
    {"TZFS", "默认通知方式"},
    {"MRYYFS", "默认预约份数"},
    {"MRBLFS", "默认保留份数"},
    {"CANORDER", "无磁卡号码不能借阅及预约档案"},
    {"ISLIMIT", "最大份数限制"},
    {"LIMITNUM", "最大借阅及预约份数"},
};

namespace {

const QChar kDay(0x5929);    // 天
const QChar kMonth(0x6708);  // 月

// Saves of one type's settings by several clients wait for each other.
constexpr qint64 kBorrowSettingsLock = 7303101000;

// The count must equal the number of binds from keyBinds, one for each entry of kBorrowKeys.
QString keyPlaceholders() { return QStringList(10, QStringLiteral("?")).join(QLatin1Char(',')); }

QVariantList keyBinds()
{
    QVariantList binds;
    for (const BorrowKey& k : kBorrowKeys)
        binds << QString::fromLatin1(k.name);
    return binds;
}

int clampTo(int v, const SpinRange& r) { return std::clamp(v, r.min, r.max); }

// The number of a text, or the fallback when it is empty; clamped to the control's range.
int numberOr(const QString& text, int fallback, const SpinRange& r)
{
    // Text that is not a number converts to 0 and is then raised to the range's minimum. For the
    // copies range "abc" gives 1 and "200000" gives 99999.
    return clampTo(text.isEmpty() ? fallback : text.toInt(), r);
}

// Overwrites the unit and only that unit's number: "3月" sets months to 3 and leaves days alone. A
// text without a unit sign changes nothing, so the caller's values stand.
void loadPeriod(const QString& text, BorrowPeriod::Unit& unit, int& days, int& months)
{
    const BorrowPeriod p = ParseBorrowPeriod(text);
    if (p.unit == BorrowPeriod::Days) {
        unit = BorrowPeriod::Days;
        days = clampTo(p.number, kDaysRange);
    } else if (p.unit == BorrowPeriod::Months) {
        unit = BorrowPeriod::Months;
        months = clampTo(p.number, kMonthsRange);
    }
}

QString periodText(BorrowPeriod::Unit unit, int days, int months)
{
    return unit == BorrowPeriod::Months ? QString::number(months) + kMonth : QString::number(days) + kDay;
}

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

BorrowPeriod ParseBorrowPeriod(const QString& text)
{
    BorrowPeriod p;
    const qsizetype day = text.indexOf(kDay);
    const qsizetype month = text.indexOf(kMonth);
    // The day sign is tested first and wins when both signs occur. Only the text before the sign
    // is converted, so "15天" gives 15 and anything after the sign is ignored.
    if (day >= 0) {
        p.unit = BorrowPeriod::Days;
        p.number = TrimLow(text.left(day)).toInt();
    } else if (month >= 0) {
        p.unit = BorrowPeriod::Months;
        p.number = TrimLow(text.left(month)).toInt();
    } else {
        // The unit stays None but the number is kept: for "30" BorrowPeriodDays returns 30, while
        // loadPeriod ignores it.
        p.number = TrimLow(text).toInt();
    }
    return p;
}

int BorrowPeriodDays(const QString& text)
{
    const BorrowPeriod p = ParseBorrowPeriod(text);
    // A month counts as 30 days whatever the calendar says, so "2月" gives 60.
    return p.unit == BorrowPeriod::Months ? 30 * p.number : p.number;
}

QString ReadBorrowSetting(Session& session, int typeCode, const QString& key)
{
    const QString table = QStringLiteral("D_PATHCONFIG") + QString::number(typeCode);
    Query q(session.db());
    // Ordering by DID makes the oldest number win when a key has several rows, the same choice
    // that Load makes.
    if (!q.open(QStringLiteral("SELECT PATHVALUE FROM ") + table + QStringLiteral(" WHERE PATHNAME=? ORDER BY DID"),
                {key})
        || q.eof())
        return {};
    return TrimLow(q.text(QStringLiteral("PATHVALUE")));
}

BorrowSettingValues ResetBorrowValues(const BorrowSettingValues& current)
{
    BorrowSettingValues reset;
    reset.keptCopies = current.keptCopies;
    return reset;
}

BorrowSettings::BorrowSettings(Session& session) : m_session(session) {}

QStringList BorrowSettings::TypeNames()
{
    QStringList names;
    Query q(m_session.db());
    if (q.open(QStringLiteral("SELECT * FROM S_DALX WHERE STATUS=0 ORDER BY DID")))
        for (; !q.eof(); q.next())
            names << TrimLow(q.text(QStringLiteral("CHNAME")));
    return names;
}

QString BorrowSettings::settingsTable(const QString& typeName, int* code)
{
    bool ok = false;
    const QVariant v = m_session.db().scalar(QStringLiteral(" SELECT CODE FROM S_DALX WHERE  STATUS=0 and CHNAME=?"),
                                             {typeName}, &ok);
    // A failed query, an unknown name and a NULL code all end as an empty table name, which Load
    // and Save take as their signal to stop.
    if (!ok || !v.isValid() || v.isNull())
        return {};
    const QString table = QStringLiteral("D_PATHCONFIG") + QString::number(v.toInt());
    if (!TableExists(m_session.db(), table))
        return {};
    // Set only on success, so a caller may use the code only when the returned name is not empty.
    if (code)
        *code = v.toInt();
    return table;
}

bool BorrowSettings::Load(const QString& typeName, BorrowSettingValues& values)
{
    const QString table = settingsTable(typeName);
    if (table.isEmpty())
        return false;
    // The ten keys in one read; the first row of a key is its value.
    QHash<QString, QString> stored;
    Query q(m_session.db());
    // values is not touched until this read has succeeded, so an early return leaves the caller's
    // data as it was.
    if (!q.open(QStringLiteral("SELECT PATHNAME,PATHVALUE FROM ") + table + QStringLiteral(" WHERE PATHNAME IN (")
                    + keyPlaceholders() + QStringLiteral(") ORDER BY DID"),
                keyBinds()))
        return false;
    for (; !q.eof(); q.next()) {
        const QString key = TrimLow(q.text(QStringLiteral("PATHNAME")));
        // Rows arrive by DID, so later duplicates of a key are skipped.
        if (!stored.contains(key))
            stored.insert(key, TrimLow(q.text(QStringLiteral("PATHVALUE"))));
    }
    q.close();
    const auto at = [&](const char* key) { return stored.value(QString::fromLatin1(key)); };

    BorrowSettingValues& v = values;
    v.overdueRefuses = at("GQ") == QLatin1String("1");
    v.copies = numberOr(at("MRFS"), 1, kCopiesRange);
    v.keptCopies = numberOr(at("MRBLFS"), 1, kKeptRange);
    loadPeriod(at("MRJYSJ"), v.loanUnit, v.loanDays, v.loanMonths);
    loadPeriod(at("MRYYSJ"), v.reserveUnit, v.reserveDays, v.reserveMonths);
    v.byPhone = at("TZFS") == QLatin1String("1");
    // The fallback 0 lies below the range's minimum of 1, so a missing key loads as 1.
    v.reserveCopies = numberOr(at("MRYYFS"), 0, kCopiesRange);
    v.limited = at("ISLIMIT") == QLatin1String("1");
    v.limit = numberOr(at("LIMITNUM"), 0, kLimitRange);
    v.cardRequired = at("CANORDER") == QLatin1String("1");
    return true;
}

QList<QPair<QString, QString>> BorrowSettings::Rows(const BorrowSettingValues& v)
{
    // Paired with kBorrowKeys by position alone; moving an entry in one array without the other
    // would store a value under the wrong key.
    const QString values[10] = {
        flag(v.overdueRefuses),
        QString::number(v.copies),
        periodText(v.loanUnit, v.loanDays, v.loanMonths),
        periodText(v.reserveUnit, v.reserveDays, v.reserveMonths),
        flag(v.byPhone),
        QString::number(v.reserveCopies),
        QString::number(v.keptCopies),
        flag(v.cardRequired),
        flag(v.limited),
        QString::number(v.limit),
    };
    QList<QPair<QString, QString>> rows;
    for (int i = 0; i < 10; ++i)
        rows.append({QString::fromLatin1(kBorrowKeys[i].name), values[i]});
    return rows;
}

bool BorrowSettings::Save(const QString& typeName, const BorrowSettingValues& values)
{
    int code = 0;
    const QString table = settingsTable(typeName, &code);
    if (table.isEmpty())
        return false;
    const auto rows = Rows(values);
    Database& db = m_session.db();
    bool saved = false;
    {
        // The delete and the ten rows are one unit: a failure leaves the old rows.
        Transaction tx(db);
        // The && chain fixes the order: transaction, lock, delete, insert, each run only if the
        // one before succeeded. The lock comes before the delete so that a second client waits
        // before touching the rows. Its number is the base plus the type code, 7303101012 for type
        // 12, so types do not block each other through it.
        saved = tx.ok() && TakeLock(db, db.dialect().workLock(kBorrowSettingsLock + code, table))
                && db.exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE PATHNAME IN (")
                               + keyPlaceholders() + QLatin1Char(')'),
                           keyBinds())
                && InsertNumberedRows(db, table, int(rows.size()), [&](int first) {
                       for (int i = 0; i < rows.size(); ++i)
                           if (!db.exec(QStringLiteral("INSERT INTO ") + table
                                            + QStringLiteral("(DID,PATHNAME,PATHVALUE,BZ) VALUES(?,?,?,?)"),
                                        {first + i, rows[i].first, rows[i].second,
                                         QString::fromUtf8(kBorrowKeys[i].remark)}))
                               return false;
                       return true;
                   }) >= 0;
        // A failed commit also counts as not saved; after an earlier failure commit is not
        // attempted.
        saved = saved && tx.commit();
    }
    // Told after the transaction has ended.
    MsgInfo(m_session.prompter, saved ? QStringLiteral("成功保存记录!") : QStringLiteral("保存记录出现异常,请退出重试!"));
    return saved;
}

}  // namespace pelor

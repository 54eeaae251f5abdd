// SPDX-License-Identifier: GPL-3.0-or-later
#include "RuleLayout.h"

#include "core/DbRoutines.h"
#include "core/Lookups.h"
#include "core/Query.h"
#include "core/Session.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

namespace pelor {

namespace {

// The record's values of the fields named in rule (split at sep), in rule order.
QStringList ruleValues(Session& s, const QString& recordTable, const QString& rule, QChar sep,
                       const QString& fieldTable, const QString& recordDid)
{
    // Table names are pasted into the SQL text, since a placeholder can only stand for a value;
    // anything that is not a plain identifier ends here with no values.
    if (!IsPlainIdentifier(recordTable) || !IsPlainIdentifier(fieldTable))
        return {};
    QStringList columns;
    // A name without a usable column is dropped, and the order of the others is kept, so the value
    // at index i below belongs to columns[i].
    for (const QString& name : rule.split(sep, Qt::SkipEmptyParts)) {
        const QString column = GetFieldEnName(s, name.trimmed(), fieldTable, 2);
        if (!column.isEmpty() && IsPlainIdentifier(column))
            columns << column;
    }
    if (columns.isEmpty())
        return {};
    Query q(s.db());
    // The id is bound as a number; text that is no number turns into 0.
    if (!q.open(QStringLiteral("SELECT %1 FROM %2 WHERE DID=?").arg(columns.join(QLatin1Char(',')), recordTable),
                {recordDid.trimmed().toLongLong()})
        || q.eof())
        return {};
    QStringList values;
    for (int i = 0; i < columns.size(); ++i) {
        const QVariant v = q.value(i);
        // A time of midnight counts as a pure date: 2009-03-05 00:00 gives "2009-03-05", while
        // 14:30 on that day gives "2009-03-05 14.30.00". The dots stand where colons would, which
        // PathComponent would turn into "_".
        const QDateTime t = v.metaType().id() == QMetaType::QDateTime ? v.toDateTime() : QDateTime();
        QString text = t.isValid() ? t.toString(t.time() == QTime(0, 0) ? QStringLiteral("yyyy-MM-dd")
                                                                        : QStringLiteral("yyyy-MM-dd HH.mm.ss"))
                                   : v.toString();
        values << text.trimmed();
    }
    return values;
}

}  // namespace

QString DayFolder(const QDate& day)
{
    return QString::number(day.year()) + QString::number(day.month()) + QString::number(day.day());
}

QString PathComponent(const QString& value)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString out = value;
    for (QChar& ch : out)
        if (forbidden.contains(ch) || ch.unicode() < 0x20 || ch.unicode() == 0x7f)
            ch = QLatin1Char('_');
    // Runs after the first loop and stops at the first character that is not a dot: "..\a" becomes
    // ".._a" and then "___a", while "v1.2" keeps its dot. No result can therefore be "." or "..".
    for (QChar& ch : out) {
        if (ch != QLatin1Char('.'))
            break;
        ch = QLatin1Char('_');
    }
    return out;
}

bool IsLibraryCode(const QString& code)
{
    static const QRegularExpression re(QStringLiteral("^(QT)?[0-9]{1,9}$"));
    return re.match(code).hasMatch();
}

void BuildRuleFolder(Session& s, const QString& recordTable, const QString& folderRule, const QString& libName,
                     QString& folder, const QString& fieldTable, const QString& recordDid)
{
    (void)libName;
    folder.clear();
    // Each value is made a component before its separator is added, so a backslash inside a value
    // opens no further level: "A\B" gives "A_B\".
    for (const QString& v : ruleValues(s, recordTable, folderRule, QLatin1Char('\\'), fieldTable, recordDid))
        folder += PathComponent(v) + QLatin1Char('\\');
}

void BuildRuleFileName(Session& s, const QString& indexTable, const QString& fileNameRule,
                       const QString& recordTable, QString& name, const QString& fieldTable,
                       const QString& recordDid)
{
    // The name is set before the index table is looked at, so a bad table name or a failed count
    // only costs the number at the end. With the values "A" and "B" and two index rows the name is
    // "A-B-2".
    name = PathComponent(ruleValues(s, recordTable, fileNameRule, QLatin1Char('-'), fieldTable, recordDid)
                             .join(QLatin1Char('-')));
    if (!IsPlainIdentifier(indexTable))
        return;
    bool ok = false;
    // Every index row of the record, whatever its state.
    const int rows = s.db()
                         .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PID=?").arg(indexTable),
                                 {recordDid.trimmed().toLongLong()}, &ok)
                         .toInt();
    if (ok && rows != 0)
        name += QLatin1Char('-') + QString::number(rows);
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/saving/AutoNumbers.h"

#include "controls/grid/ArchiveGrid.h"
#include "controls/grid/Numbering.h"
#include "core/DbRoutines.h"
#include "core/IniFile.h"
#include "core/Lookups.h"
#include "core/Text.h"
#include "core/UserState.h"

#include <QDir>

namespace pelor {

namespace {

// The work lock of a table's numbering: one key per table name, the same in every client.
qint64 numberingLock(const QString& table)
{
    // 32-bit FNV-1a over the UTF-8 bytes of the upper-cased name, so d_file3 and D_FILE3 give one
    // key. The product wraps at 32 bits, as the hash requires. Clients exclude each other only
    // while they compute the same key, so neither the constants nor the upper-casing may change in
    // one of them alone.
    quint32 h = 2166136261u;
    for (const char ch : table.toUpper().toUtf8()) {
        h ^= quint8(ch);
        h *= 16777619u;
    }
    // The sum lies between 4400000000 and 8694967295, above the 32-bit range, so it has to stay a
    // 64-bit value.
    return 4400000000LL + h;
}

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

void FillAutoNumbers(Session& session, ArchiveGrid& grid, const QString& parentDid, int renumber)
{
    QList<tCtrlZZZDSZRec> rules;
    const QString table = grid.Tbname();
    if (!tCtrlZZZDSZTbl::LoadRules(session, 0, grid.Aqzh, rules, table))
        throw GridAbort{session.db().lastError()};
    // A table without rules is saved without taking the lock.
    if (rules.isEmpty())
        return;
    Database& db = session.db();
    // Taken once, before any number is read: taken later, two saves could both have read the same
    // largest value.
    if (!TakeLock(db, db.dialect().workLock(numberingLock(table), table)))
        throw GridAbort{db.lastError()};
    const int separate = IniFile(QDir(session.programDir).filePath(QStringLiteral("设置.ini")))
                             .readInteger(QStringLiteral("分开自增"), QStringLiteral("是否分开自增数据"), 1);
    const QString module = StateOf(session).CurrentModule;
    GridDataSet& q = grid.Adq();
    // The Chinese name of a grouping field and the row's value of it.
    auto condition = [&](const tCtrlZZZDSZRec& r) {
        // A rule without a grouping field yields a bare =, which is removed from the list before
        // the number is asked for.
        if (r.FIELDNAME.isEmpty())
            return QStringLiteral("=");
        QString ch = GetFieldChName(session, table, r.FIELDNAME, 2);
        if (ch.isEmpty())
            ch = r.FIELDNAME;
        const QString column = grid.ColumnOf(ch);
        // A field named 年度 with the row value 2023 gives 年度=2023. Without a column in the grid it
        // gives 年度= and stays in the list.
        return ch + QLatin1Char('=') + (column.isEmpty() ? QString() : textOf(q.value(column)));
    };
    for (int i = 0; i < rules.size(); ++i) {
        tCtrlZZZDSZRec& r = rules[i];
        if (r.Handled)
            continue;
        const QString target = grid.ColumnOf(r.DESTFIELDCHNAME);
        // With renumber 0 a target that already holds text keeps it. Only this rule is marked;
        // later ones are tested in their own turn.
        if (renumber == 0 && !target.isEmpty() && !TrimLow(textOf(q.value(target))).isEmpty()) {
            r.SetHandled(1);
            continue;
        }
        QStringList conditions{condition(r)};
        r.SetHandled(1);
        // Rules with the same DESTFIELDNAME describe one group together: their conditions are
        // gathered and the target is numbered once, with the length and ALLDATA of the first.
        for (int j = i + 1; j < rules.size(); ++j) {
            if (!rules[j].Handled && rules[j].DESTFIELDNAME == r.DESTFIELDNAME) {
                conditions.append(condition(rules[j]));
                rules[j].SetHandled(1);
            }
        }
        conditions.removeAll(QStringLiteral("="));
        QString where = QStringLiteral("QZH=? And STATUS=0");
        // The binds must follow the order of the ? marks in where: QZH first, then PID.
        QVariantList binds{grid.Aqzh};
        // A module other than these two, like a setting other than 1, adds no ATTR condition.
        if (separate == 1) {
            if (module == QStringLiteral("收集整编"))
                where += QStringLiteral(" And ATTR=1");
            else if (module == QStringLiteral("档案管理"))
                where += QStringLiteral(" And ATTR=0");
        }
        // Unless ALLDATA is 1, only rows under the same parent count. With 1, a row without a
        // parent is numbered among all such rows, and any other among all rows that have one.
        if (r.ALLDATA != 1) {
            where += QStringLiteral(" And PID=?");
            binds.append(parentDid.toLongLong());
        } else {
            where += parentDid.trimmed() == QLatin1String("-1") ? QStringLiteral(" And PID = -1")
                                                                : QStringLiteral(" And PID <> -1");
        }
        QString value;
        tControlData::GetNextValue(session, r.DESTFIELDLENGTH, table, r.DESTFIELDNAME, where, conditions, value,
                                   binds);
        // A number that cannot be taken is never written as "-1": the save stops.
        if (value == QLatin1String("-1") || target.isEmpty())
            throw GridAbort{AutoNumberFailedMessage(r.DESTFIELDCHNAME)};
        if (!q.editing())
            q.edit();
        // Rules handled later read their grouping values from the row, so a number written here
        // can enter their conditions.
        q.setValue(target, value);
    }
}

bool SaveWithAutoNumbers(Session& session, ArchiveGrid& grid, const QString& parentDid, int renumber)
{
    // The lambda copies the present PostStep while it is being built, before exchange replaces it,
    // so the former step still runs, ahead of the numbering.
    GridEvent kept = std::exchange(grid.PostStep, [&, kept = grid.PostStep](ArchiveGrid& g) {
        if (kept)
            kept(g);
        FillAutoNumbers(session, g, parentDid, renumber);
    });
    const bool saved = grid.Adq().post();
    // The temporary step refers to this call's arguments, so it must not stay bound after the
    // return.
    grid.PostStep = std::move(kept);
    return saved;
}

}  // namespace pelor

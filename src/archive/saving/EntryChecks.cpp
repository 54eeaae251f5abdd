// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/saving/EntryChecks.h"

#include "controls/grid/ArchiveGrid.h"
#include "controls/grid/UserSettingsStore.h"
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/SharedLookups.h"
#include "core/Text.h"
#include "core/UserState.h"

#include <QSet>

namespace pelor {

namespace {

// Checks the grid's current row for required columns left blank and for unique columns whose value
// other stored rows hold. CheckEntryRules walks the row's columns, collects the names at fault and
// turns them into the grid's flags and messages; it does not stop the save itself. A blank
// required field passes when the user's settings number it, which autoIncrementFields reads from
// the settings store and IsAutoIncrementField answers for a single field.
QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The fields the user's settings number, read once for a check.
QSet<QString> autoIncrementFields(Session& session, const QString& table)
{
    UserSettingsStore store;
    QSet<QString> out;
    // When the settings cannot be loaded or none are found, the set is empty and no field counts
    // as numbered.
    if (!store.Load(session.db(), StateOf(session).CurrentUser.UserCode,
                    UserSettingsStore::PerUserSettings(session.programDir))
        || !store.found())
        return out;
    const QString section = UserSettingsStore::SectionKey(store.owner(), 0, table, 0) + QStringLiteral("_字段自增");
    for (const QString& key : store.ini().sectionKeys(section)) {
        if (store.ini().readString(section, key).trimmed() == QLatin1String("1"))
            out.insert(key.trimmed());
    }
    return out;
}

QString message(const QString& heading, const QStringList& names, const QString& suffix)
{
    QString text = heading;
    for (const QString& name : names)
        text += name + suffix + QStringLiteral("\r\n");
    return text;
}

}  // namespace

bool IsAutoIncrementField(Session& session, const QString& table, const QString& chName)
{
    // The settings are read anew on each call; CheckEntryRules keeps the set instead.
    return autoIncrementFields(session, table).contains(chName.trimmed());
}

void CheckEntryRules(Session& session, ArchiveGrid& grid, const EntryCheckOptions& options)
{
    // Cleared first, so that the early returns below do not leave the flags of a row checked
    // earlier.
    grid.NotNullValueCheck = false;
    grid.RepeatValueCheck = false;
    grid.NotNullErrMsg.clear();
    grid.RepeatErrMsg.clear();
    QStringList required, unique;
    if (options.fields) {
        required = options.fields->notNull;
        unique = options.fields->noDuplicate;
    } else {
        GetRequiredFieldNames(session, grid.Tbname(), required, unique);
    }
    if (required.isEmpty() && unique.isEmpty())
        return;
    GridDataSet& q = grid.Adq();
    const QString table = grid.Tbname();
    // The table name becomes statement text; if it is not a plain identifier, neither check runs
    // and the flags stay false.
    if (!IsPlainIdentifier(table))
        return;
    // Filled at the first blank required field and kept for the remaining columns, so a row
    // without one costs no settings read.
    std::optional<QSet<QString>> numbered;
    const QString didColumn = grid.ResultName(QStringLiteral("DID"));
    // Without a DID column this is an invalid variant, which isNull reports as null: the row is
    // then treated as not yet stored.
    const QVariant did = didColumn.isEmpty() ? QVariant() : q.value(didColumn);
    QStringList missing, repeated;
    for (int i = 0; i < q.columnCount(); ++i) {
        const QString name = q.columnName(i);
        const QString value = textOf(q.value(i));
        // A value of spaces alone counts as empty.
        if (required.contains(name) && value.trimmed().isEmpty()) {
            if (!numbered)
                numbered = autoIncrementFields(session, table);
            if (!numbered->contains(name))
                missing.append(name);
        }
        if (!unique.contains(name))
            continue;
        const QString field = grid.GetFieldName(name);
        if (!IsPlainIdentifier(field))
            continue;
        QString sql = QStringLiteral("Select DID From ") + table + QStringLiteral(" Where ") + field
                      + QStringLiteral("=?");
        // The brackets keep an Or inside the scope from loosening the match on the field.
        if (!options.duplicateScope.isEmpty())
            sql += QStringLiteral(" And (") + options.duplicateScope + QLatin1Char(')');
        Query found(session.db());
        if (!found.open(sql, {q.value(i)}))
            continue;
        if (options.editSingleOtherHit && !q.inserting() && !did.isNull()) {
            // Counting stops at 2, enough to tell one row from several. While DID 5 is edited, a
            // single hit 7 is reported; a single hit 5 is not, nor are hits 5 and 7 together.
            int hits = 0;
            bool other = false;
            for (; !found.eof() && hits < 2; found.next(), ++hits)
                other = found.value(0).toLongLong() != did.toLongLong();
            if (hits == 1 && other)
                repeated.append(name);
            continue;
        }
        for (; !found.eof(); found.next()) {
            // For a new row the first hit is already a duplicate; an edited row passes over the
            // hit that is itself. The break keeps the name from being listed twice.
            if (q.inserting() || did.isNull() || found.value(0).toLongLong() != did.toLongLong()) {
                repeated.append(name);
                break;
            }
        }
    }
    if (!missing.isEmpty()) {
        grid.NotNullValueCheck = true;
        grid.NotNullErrMsg = message(options.texts.heading, missing, options.texts.missing);
    }
    if (!repeated.isEmpty()) {
        grid.RepeatValueCheck = true;
        grid.RepeatErrMsg = message(options.texts.heading, repeated, options.texts.duplicate);
    }
}

}  // namespace pelor

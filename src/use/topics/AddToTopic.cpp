// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/topics/AddToTopic.h"

#include "controls/grid/ArchiveGrid.h"
#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/RowNumbers.h"
#include "core/Text.h"
#include "core/UserState.h"
#include "use/topics/TopicCatalogue.h"
#include "use/topics/TopicTexts.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace pelor {

namespace t = topictexts;

namespace {

struct Mapping {
    QString source;  // the source table's column
    QString target;  // the topic table's column
};

// The columns every entry gets whatever the correspondence says.
const QStringList kEntryColumns = {QStringLiteral("DID"),     QStringLiteral("ZTKID"),      QStringLiteral("STATUS"),
                                   QStringLiteral("SRCTBL"),  QStringLiteral("PID"),        QStringLiteral("CREATOR"),
                                   QStringLiteral("CREATETIME"), QStringLiteral("ATTACHED")};

bool hasColumn(const QStringList& columns, const QString& name)
{
    return columns.contains(name, Qt::CaseInsensitive);
}

// The columns a table really has, read by a probe of no rows.
bool tableColumns(Database& db, const QString& table, QStringList& out)
{
    Query probe(db);
    if (!probe.open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1=0")))
        return false;
    for (int i = 0; i < probe.columnCount(); ++i)
        out << probe.columnName(i);
    return true;
}

}  // namespace

int AddToTopicLibrary(Session& s, ArchiveGrid& grid, const TopicPicker& pick)
{
    GridDataSet& rows = grid.Adq();
    if (!rows.isOpen() || rows.isEmpty())
        return 0;
    const QString source = TrimLow(grid.Tbname()).toUpper();
    if (!source.contains(QLatin1String("D_VOL")) && !source.contains(QLatin1String("D_FILE"))) {
        MsgInfo(s.prompter, t::kOnlyVolumesAndFiles);
        return 0;
    }
    if (grid.MarkedCount() == 0) {
        MsgInfo(s.prompter, t::kNothingMarked);
        return 0;
    }
    TopicChoice choice;
    if (!pick || !pick(choice))
        return 0;
    Database& db = s.db();
    const QString target = TopicTableName(choice.libraryDid);
    // One probe tells both that the library's table is there and which columns it has.
    QStringList targetColumns;
    if (!IsPlainIdentifier(source) || !tableColumns(db, target, targetColumns)) {
        MsgInfo(s.prompter, t::kTableMissing);
        return 0;
    }

    // The correspondence, each source column as the grid's query names it.
    Query rules(db);
    const Dialect& d = db.dialect();
    if (!rules.open(QStringLiteral("SELECT * FROM S_DAWJKZDDY WHERE ") + d.equalsIgnoringCase(QStringLiteral("SRCTBL"))
                        + QStringLiteral(" AND ") + d.equalsIgnoringCase(QStringLiteral("DSTTBL"))
                        + QStringLiteral(" ORDER BY DID"),
                    {source, target})) {
        MsgWarn(s.prompter, t::kMappingError);
        return 0;
    }
    if (rules.eof()) {
        MsgInfo(s.prompter, t::kNoMapping);
        return 0;
    }
    // The source's columns as the grid read its field catalogue (name → Chinese name).
    QHash<QString, QString> sourceColumns;
    for (const CatalogueRow& f : std::as_const(grid.FieldList))
        sourceColumns.insert(TrimLow(f.fieldName).toUpper(), TrimLow(f.chName));
    QList<Mapping> mappings;
    QSet<QString> written;
    for (; !rules.eof(); rules.next()) {
        const QString from = TrimLow(rules.text(QStringLiteral("SFIELD"))).toUpper();
        const QString to = TrimLow(rules.text(QStringLiteral("DFIELD"))).toUpper();
        // A mapping the grid cannot show under the column's Chinese name, or the table cannot
        // take, is passed over.
        const QString shown = sourceColumns.value(from);
        if (shown.isEmpty() || !rows.hasColumn(shown) || !IsPlainIdentifier(from))
            continue;
        if (!IsPlainIdentifier(to) || !hasColumn(targetColumns, to) || hasColumn(kEntryColumns, to) || written.contains(to))
            continue;
        written.insert(to);
        mappings.append({from, to});
    }
    rules.close();
    // The entries are numbered by their DID (its largest is read where the numbers are taken).
    if (!hasColumn(targetColumns, QStringLiteral("DID"))) {
        MsgWarn(s.prompter, t::kNoEntryId);
        return 0;
    }
    const QDateTime now = GetServerTime(db, s.clock);
    const bool attached = hasColumn(targetColumns, QStringLiteral("ATTACHED"))
                          && sourceColumns.contains(QStringLiteral("ATTACHED"));

    // The statement's fixed part: the entry's own columns, then the mapped ones.
    QString columns = QStringLiteral("DID,ZTKID,STATUS,SRCTBL,PID,CREATOR,CREATETIME");
    QString values = QStringLiteral("CAST(? AS INTEGER)+v.column2,?,0,?,s.DID,?,?");
    if (attached) {
        columns += QStringLiteral(",ATTACHED");
        values += QStringLiteral(",s.ATTACHED");
    }
    for (const Mapping& m : std::as_const(mappings)) {
        columns += QLatin1Char(',') + d.sqlName(m.target);
        values += QLatin1Char(',') + d.castToText(QStringLiteral("s.") + d.sqlName(m.source));
    }
    const QString head = QStringLiteral("INSERT INTO ") + target + QStringLiteral("(") + columns
                         + QStringLiteral(") SELECT ") + values + QStringLiteral(" FROM ") + source
                         + QStringLiteral(" s JOIN (VALUES ");
    const QVariantList fixed{choice.ztkId, source, StateOf(s).CurrentUser.UserCode, now};

    std::vector<qint64> keys;
    keys.reserve(size_t(grid.MarkedCount()));
    grid.ForEachMarkedKey([&](GridDataSet::Bookmark key) {
        keys.push_back(key);
        return true;
    });

    rows.disableControls();
    bool ok = !keys.empty();
    {
        // Where the numbers come from a sequence they are taken before the transaction (a block
        // at once, and they stay taken whatever becomes of it); elsewhere under its lock.
        int first = ok ? TakeRowNumbers(db, target, int(keys.size())) : -1;
        Transaction tx(db);
        if (ok && first < 0)
            first = TakeRowNumbers(db, target, int(keys.size()));
        ok = ok && first > 0;
        for (size_t at = 0; ok && at < keys.size(); at += kTopicCopyChunk) {
            const size_t end = std::min(keys.size(), at + size_t(kTopicCopyChunk));
            QString pairs;
            QVariantList binds{qint64(first) + qint64(at)};
            binds += fixed;
            // Each row's place in the list is a literal (the same text for every full list), its
            // new number the list's first number, bound once, plus that place.
            for (size_t i = at; i < end; ++i) {
                // The first pair gives the list its types; the others follow it.
                pairs += i == at ? QStringLiteral("(CAST(? AS INTEGER),CAST(0 AS INTEGER))")
                                 : QStringLiteral(",(?,%1)").arg(i - at);
                binds << keys[i];
            }
            const QString sql = head + pairs + QStringLiteral(") v ON s.DID=v.column1");
            // Every row must arrive: one deleted meanwhile fails the call.
            ok = db.execCount(sql, binds) == int(end - at);
        }
        ok = ok && tx.commit();
        if (!ok)
            tx.rollback();
    }
    rows.enableControls();
    if (!ok) {
        MsgWarn(s.prompter, t::kAddEntryFailed);
        return -1;
    }
    MsgInfo(s.prompter, t::Added(choice.text));
    return int(keys.size());
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataexchange/conversion/ImportFollowUps.h"

#include "controls/grid/VolumeRollupRules.h"
#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "dataexchange/conversion/ConversionImport.h"
#include "platform/Progress.h"

#include <QSet>
#include <QStringList>

namespace pelor {

namespace {

// Finishes an import in two steps that meet in the PID column. LinkImportedRows writes the
// parent's DID into PID, and RollUpImportedVolumes later reads PID to find the volumes to
// recompute, so rows must be linked before the roll-up can see them. Both cut their id lists into
// pieces of at most 500 to bound the placeholders in a statement. Each piece is its own statement,
// so a failure leaves the earlier pieces in place.
constexpr int kPerList = 500;

// "?,?,…" for the values of a list, appended to binds.
template <typename T>
QString marks(const QList<T>& values, QVariantList& binds)
{
    // Binds are positional: values for placeholders earlier in the statement must already be in
    // the list when this is called.
    for (const T& v : values)
        binds << QVariant::fromValue(v);
    return QStringList(values.size(), QStringLiteral("?")).join(QLatin1Char(','));
}

}  // namespace

bool LinkImportedRows(Session& session, const LinkOptions& o)
{
    if (o.parentTable.isEmpty() || o.links.isEmpty())
        return false;
    const QString child = o.childTable;
    const QString parent = o.parentTable;
    // Every name that enters the statement is a catalogued one.
    bool known = IsCataloguedTable(session, child) && IsCataloguedTable(session, parent);
    QString match = QStringLiteral("b.STATUS=0 AND b.ATTR=? AND b.QZH=?");
    for (const auto& [childField, parentField] : o.links) {
        // Names are joined into the SQL as text and cannot be bound, so each pair is checked
        // before it is added to the match.
        known = known && IsCataloguedField(session, child, childField) && IsCataloguedField(session, parent, parentField);
        if (!known)
            break;
        // The child column carries its table name because the parent may have a column of the same
        // name; inside the subquery it refers to the row being updated.
        match += QStringLiteral(" AND b.%1=%2.%3 AND b.%1 IS NOT NULL").arg(parentField, child, childField);
    }
    if (!known) {
        MsgWarn(session.prompter, QStringLiteral("数据关联更新失败!"));
        return false;
    }
    // The aggregate without GROUP BY gives exactly one row: no match counts 0 and two matches
    // count 2, both giving -1, while a single match gives its DID.
    const QString parents = QStringLiteral(" FROM ") + parent + QStringLiteral(" b WHERE ") + match;
    Database& db = session.db();
    // With no dids the loop runs no statement and the link still ends as completed.
    for (qsizetype i = 0; i < o.dids.size(); i += kPerList) {
        // Range and fonds come first because the subquery in SET stands before the DID list in the
        // statement.
        QVariantList binds{o.range, o.fonds};
        const QString in = marks(o.dids.mid(i, kPerList), binds);
        // One look at the parents per row: the one match, else -1 as before.
        const QString sql = QStringLiteral("UPDATE ") + child
                            + QStringLiteral(" SET PID=(SELECT CASE WHEN COUNT(*)=1 THEN MAX(b.DID) ELSE -1 END")
                            + parents + QStringLiteral(") WHERE STATUS=0 AND PID=-1 AND DID IN (") + in
                            + QLatin1Char(')');
        // Lists already updated keep their parents; the PID=-1 condition keeps a later call from
        // touching those rows.
        if (!db.exec(sql, binds)) {
            MsgWarn(session.prompter, QStringLiteral("数据关联更新失败!"));
            return false;
        }
    }
    MsgInfo(session.prompter, QStringLiteral("数据关联上级完成!"));
    return true;
}

bool HasVolumeLevel(Session& session, const QString& fileTable)
{
    if (!fileTable.startsWith(QLatin1String("D_FILE"), Qt::CaseInsensitive))
        return false;
    bool ok = false;
    const QVariant hasVol = session.db().scalar(QStringLiteral("select HASVOL from S_DALX where CODE=?"),
                                                {ArchiveTypeCodeOf(fileTable)}, &ok);
    // A failed lookup and a null HASVOL both read as no volume level.
    return ok && hasVol.toInt() == 1;
}

bool RecomputeImportedVolumes(Database& db, int typeCode, const QList<int>& volumes)
{
    // The import's words: whole sums, a sum of 0 or no value keeps the volume's field, ranges
    // joined by "--", and 罗列.
    VolumeRollupOptions options;
    options.kinds = {RollupKind::Sum, RollupKind::Maximum, RollupKind::Minimum, RollupKind::Range, RollupKind::List};
    options.wholeSums = true;
    options.keepWhenEmpty = true;
    options.rangeSeparator = QStringLiteral("--");
    return RollUpVolumes(db, typeCode, volumes, options);
}

bool RollUpImportedVolumes(Session& session, const QString& fileTable, const QList<qint64>& dids, Progress& busy)
{
    const int code = ArchiveTypeCodeOf(fileTable);
    const QString files = QStringLiteral("D_FILE") + QString::number(code);
    const QString volumes = QStringLiteral("D_VOL") + QString::number(code);
    // The name rebuilt from the code must equal the one given, as D_FILE12 does for code 12. Any
    // other table has nothing to roll up, which counts as success. The statements below use only
    // the rebuilt names.
    if (code <= 0 || !IsPlainIdentifier(fileTable) || fileTable.compare(files, Qt::CaseInsensitive) != 0)
        return true;
    Database& db = session.db();
    // From here on each return must be preceded by busy.finish().
    busy.start(QStringLiteral("正在根据字段对应关系设定执行更新..."), 0);
    // The volumes of the imported rows, each once, in the order found.
    QList<int> found;
    // DISTINCT works only within one list. With 1200 rows there are three queries, and a volume
    // with files in two of them would otherwise be recomputed twice.
    QSet<int> seen;
    for (qsizetype i = 0; i < dids.size(); i += kPerList) {
        QVariantList binds;
        const QString in = marks(dids.mid(i, kPerList), binds);
        Query q(db);
        if (!q.open(QStringLiteral("SELECT DISTINCT PID FROM ") + files
                        + QStringLiteral(" WHERE PID<>-1 AND STATUS=0 AND DID IN (")
                        + in + QLatin1Char(')'),
                    binds)) {
            busy.finish();
            return false;
        }
        for (; !q.eof(); q.next()) {
            const int v = q.value(0).toInt();
            if (!seen.contains(v)) {
                seen.insert(v);
                found.append(v);
            }
        }
        busy.update(int(i));
    }
    bool ok = false;
    const int rules = db.scalar(QStringLiteral("Select COUNT(*) from S_DAWJKZDDY Where SRCTBL=? and DSTTBL=? and DYGZ in "
                                               "(?,?,?,?,?)"),
                                {files, volumes, QStringLiteral("求和"), QStringLiteral("最大值"),
                                 QStringLiteral("最小值"), QStringLiteral("最小值-最大值"), QStringLiteral("罗列")},
                                &ok)
                          .toInt();
    // Returns true when there is no volume or no rule, and false when the rule count itself could
    // not be read.
    if (found.isEmpty() || !ok || rules == 0) {
        busy.finish();
        return ok;
    }
    const QString countField =
        db.scalar(QStringLiteral("SELECT FIELDNAME FROM F_") + volumes + QStringLiteral(" WHERE CHNAME=?"),
                  {QStringLiteral("文件件数")})
            .toString()
            .trimmed();
    // Without a catalogued count field the rules still run and only the count is left out.
    const bool counted = !countField.isEmpty() && IsCataloguedField(session, volumes, countField);
    // Counts all live files of the volume, those from before the import included.
    const QString live = QStringLiteral("(SELECT COUNT(*) FROM ") + files + QStringLiteral(" f WHERE f.PID=") + volumes
                         + QStringLiteral(".DID AND f.STATUS=0)");
    bool all = true;
    for (qsizetype i = 0; i < found.size(); i += kPerList) {
        const QList<int> list = found.mid(i, kPerList);
        // A list whose rules failed gets no count, as a volume whose rule failed got none.
        if (!RecomputeImportedVolumes(db, code, list)) {
            // The failure is kept for the result while the remaining lists still run.
            all = false;
            continue;
        }
        if (counted) {
            QVariantList binds;
            // In the assignment below, exec stands before "&& all" so that an earlier failure does
            // not short-circuit this list's update.
            const QString in = marks(list, binds);
            // Each volume found holds a live imported file: its count is at least 1.
            all = db.exec(QStringLiteral("UPDATE ") + volumes + QStringLiteral(" SET ") + countField + QLatin1Char('=')
                              + live + QStringLiteral(" WHERE DID IN (") + in + QLatin1Char(')'),
                          binds)
                  && all;
        }
        busy.update(int(i));
    }
    busy.finish();
    MsgInfo(session.prompter, QStringLiteral("根据字段对应关系设定执行更新完成！"));
    return all;
}

}  // namespace pelor

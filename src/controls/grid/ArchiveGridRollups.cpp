// SPDX-License-Identifier: GPL-3.0-or-later
// The parents' summary columns after a save, inside the save's transaction: each roll-up in a
// savepoint of its own, so a failing one is undone alone and the others still apply. Values are
// bound; the parent grid's row is saved through its own post, which nests in ours.
#include "ArchiveGrid.h"
#include "VolumeRollupRules.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Text.h"

namespace pelor {

namespace {

const int kDateTimeType = 11;

// Gives the text in which a range's end is shown: for a field of the date-time type just the day,
// for other types the trimmed value. A date-time that cannot be read falls through to its trimmed
// text, and an empty value stays empty.
QString shownValue(const QVariant& v, int fieldType)
{
    if (fieldType == kDateTimeType && !v.toString().trimmed().isEmpty()) {
        // Text as SQLite keeps it: its date part, read without the time zone's help.
        if (v.typeId() == QMetaType::QString) {
            // The first ten characters are enough for an ISO date: "2021-03-05 23:30:00" gives
            // 2021-03-05 with no conversion that could move it to the next day.
            const QDate day = QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate);
            if (day.isValid())
                return day.toString(QStringLiteral("yyyy-MM-dd"));
        }
        const QDateTime t = AsDateTime(v);
        if (t.isValid())
            return t.date().toString(QStringLiteral("yyyy-MM-dd"));
    }
    return v.toString().trimmed();
}

// Text order by bytes, as the parents' maxima and minima are kept.
int byteOrder(const QString& a, const QString& b) { return a.toUtf8().compare(b.toUtf8()); }

}  // namespace

// Posts the dataset with its vetoed and postError hooks taken off, so a refusal or failure reaches
// the caller only as false. The other hooks stay in place and run as in a normal post.
bool ArchiveGrid::PostQuietly(GridDataSet& q)
{
    auto vetoed = std::exchange(q.hooks.vetoed, nullptr);
    auto failed = std::exchange(q.hooks.postError, nullptr);
    const bool saved = q.post();
    // Both hooks go back whether or not the post succeeded; without this the grid's later saves by
    // the user would fail without a word.
    q.hooks.vetoed = std::move(vetoed);
    q.hooks.postError = std::move(failed);
    return saved;
}

// Writes one summary value to the stored parent row and notes it in out for the open parent grid.
// The table is written directly because the parent grid may be closed or may not show the column;
// out carries the value to SaveParentRow, which brings the shown row in line.
bool ArchiveGrid::SetParentValue(const QString& fieldName, const QString& parentTable,
                                 const QVariant& value, const QVariant& parentDid, ParentValues& out)
{
    Database& db = m_adq.database();
    // Both names are joined into the SQL text, where binding is not possible; the value and the
    // DID are bound.
    if (!IsPlainIdentifier(fieldName) || !IsPlainIdentifier(parentTable))
        return false;
    if (!db.exec(QStringLiteral("Update ") + parentTable + QStringLiteral(" Set ") + fieldName
                     + QStringLiteral("=? where DID=?"),
                 {value, parentDid}))
        return false;
    // A parent grid that is closed or lacks the column is no failure: the stored value is already
    // written, so the result is still true and out just stays without an entry.
    if (ParentGrid && ParentGrid->Adq().isOpen()) {
        const QString name = ParentGrid->GetChName(fieldName);
        if (!name.isEmpty() && ParentGrid->Adq().hasColumn(name))
            out.append({name, value});
    }
    return true;
}

// Returns the values of the blocks that succeeded, for the parent grid's row. A block can run
// twice, first in the common attempt and then alone, so it must keep its effects to the database
// and to the values passed in, both of which can be taken back.
ArchiveGrid::ParentValues ArchiveGrid::RunRollUps(Database& db, const QList<RollUp>& blocks)
{
    ParentValues values;
    if (blocks.isEmpty())
        return values;
    // Together in one savepoint first: on PostgreSQL each savepoint costs a round trip. When one
    // fails, all are undone and each runs again in a savepoint of its own, so that only the
    // failing one is lost.
    if (db.inTransaction()) {
        Transaction together(db);
        bool ok = together.ok();
        for (const RollUp& b : blocks) {
            if (!ok)
                break;
            ok = b(values);
        }
        if (ok && together.commit())
            return values;
        together.rollback();
        // The blocks before the failing one have already added their values, and these were undone
        // in the database as well. Keeping them would list them twice after the second pass.
        values.clear();
    }
    for (const RollUp& b : blocks) {
        // Each block fills a list of its own, merged only on success. If B fails among A, B and C,
        // the result holds the values of A and C and nothing that B had added before failing.
        ParentValues mine;
        if (TryStep(db, [&] { return b(mine); }))
            values += mine;
    }
    return values;
}

// Puts the collected values into the parent grid's current row and posts it once, however many
// blocks contributed. Returns false when there is no open parent grid or the post fails.
bool ArchiveGrid::SaveParentRow(const ParentValues& values)
{
    if (!ParentGrid || !ParentGrid->Adq().isOpen())
        return false;
    GridDataSet& pq = ParentGrid->Adq();
    pq.disableControls();
    // The row may already be in edit state, for instance from the file count set in DoBeforePost.
    // That edit is continued, so its value is saved together with these.
    if (!pq.editing())
        pq.edit();
    for (const auto& [name, value] : values)
        pq.setValue(name, value);
    const bool saved = PostQuietly(pq);
    pq.enableControls();
    return saved;
}

// Works in two phases: first it only collects blocks, one for each summary to be made, then
// RunRollUps executes them and SaveParentRow shows the result. Tables other than D_FILE and D_VOL,
// and rows whose PID is not a number, have no summaries.
void ArchiveGrid::DoAfterPost()
{
    if (!Isda || !m_con || !IsPlainIdentifier(m_tbname))
        return;
    GridDataSet& q = m_adq;
    Database& db = q.database();
    const QString t = m_tbname.toUpper();
    const bool isFile = t.contains(QLatin1String("D_FILE"));
    const bool isVolume = !isFile && t.contains(QLatin1String("D_VOL"));
    if (!isFile && !isVolume)
        return;
    const QString c = QString::number(DAlxdm);
    const QString pidName = ResultName(QStringLiteral("PID"));
    const QString didName = ResultName(QStringLiteral("DID"));
    if (pidName.isEmpty())
        return;
    bool pidOk = false;
    const qlonglong pid = q.value(pidName).toLongLong(&pidOk);
    if (!pidOk)
        return;
    // Files are summed up into volumes and volumes into projects: with DAlxdm 12, a row of
    // D_FILE12 updates D_VOL12 and a row of D_VOL12 updates D_PRJ12.
    const QString own = isFile ? QStringLiteral("D_FILE") : QStringLiteral("D_VOL");
    const QString up = isFile ? QStringLiteral("D_VOL") : QStringLiteral("D_PRJ");
    const QString parentTable = up + c;
    const QString period = QStringLiteral("保管期限");
    // True when BGQX has a 最大值 rule for the files and none for the volumes. The period is then
    // ranked by its code in P_BGQX, and the text maximum below has to leave it out.
    const bool rankedPeriod = isFile && HasRollupRule(QStringLiteral("BGQX"), QStringLiteral("D_FILE"))
                              && !HasRollupRule(QStringLiteral("BGQX"), QStringLiteral("D_VOL"));

    // The rules of one word, as (source column, source FIELDNAME, target FIELDNAME).
    struct Rule {
        QString column, field, target;
        int fieldType = 1;
    };
    // RangeField holds pairs, the grid column at an even index and the parent's FIELDNAME right
    // after it, and RangeFieldOp has the word at the same even index. With "最大值" at index 2,
    // column 2 is summed up into field 3. Pairs with an unknown column or an unusable name are
    // skipped.
    auto rulesOf = [&](const QString& word, bool ruleTested) {
        QList<Rule> out;
        for (int i = 0; i + 1 < RangeField.size() && i + 1 < RangeFieldOp.size(); i += 2) {
            if (RangeFieldOp[i] != word || !q.hasColumn(RangeField[i]))
                continue;
            const QString f = GetFieldName(RangeField[i]);
            if (!IsPlainIdentifier(f) || !IsPlainIdentifier(RangeField[i + 1]))
                continue;
            // A rule on either side is enough, under the row's own table or under the parent's.
            if (ruleTested && !HasRollupRule(f, own) && !HasRollupRule(f, up))
                continue;
            out.append({RangeField[i], f, RangeField[i + 1], FieldTypeOf(f)});
        }
        return out;
    };
    // The blocks run at the end, each undone alone when it fails; the parent grid's row takes the
    // values of the blocks that went through and is saved once, through its own hooks.
    QList<RollUp> blocks;
    // The steps capture this function's locals by reference, which holds because RunRollUps runs
    // them before it returns. Loop variables such as r and i must be captured by value, as they
    // are gone or changed by then.
    auto block = [&](RollUp step) { blocks.append(std::move(step)); };
    // The tail shared by the queries over the live siblings. It contains one placeholder, the PID,
    // so whoever uses it binds pid for it.
    auto children = [&](const QString& f) {
        return QStringLiteral(" From ") + m_tbname + QStringLiteral(" Where PID=? And STATUS=0 and ")
               + f + QStringLiteral(" is not null ");
    };

    // Largest and smallest values, compared as text.
    for (const bool largest : {true, false}) {
        // Minima are kept for files only; for a volume the loop ends after the maxima.
        if (!largest && !isFile)
            break;
        for (const Rule& r : rulesOf(largest ? QStringLiteral("最大值") : QStringLiteral("最小值"), true)) {
            // The retention period is ranked by its code scale below, not by its text.
            if (rankedPeriod && r.field.compare(QLatin1String("BGQX"), Qt::CaseInsensitive) == 0)
                continue;
            block([&, r, largest](ParentValues& out) {
                bool ok = false;
                const QString stored =
                    db.scalar(QStringLiteral("Select ") + (largest ? QStringLiteral("MAX(") : QStringLiteral("MIN("))
                                  + r.field + QLatin1Char(')') + children(r.field),
                              {pid}, &ok)
                        .toString();
                // A failed query returns false and has the block undone, while an empty result is
                // a success that leaves the parent's value alone.
                if (!ok)
                    return false;
                if (stored.isEmpty())
                    return true;
                const QString mine = q.value(r.column).toString();
                // The database chose its extreme by its own collation, so the row's value is
                // compared with it once more by bytes. With "B" stored and "a" in the row, "a"
                // wins as the maximum, since 0x61 is above 0x42.
                const int order = byteOrder(mine, stored);
                const QString value = (largest ? order > 0 : order < 0) ? mine : stored;
                return SetParentValue(r.target, parentTable, value, pid, out);
            });
        }
    }

    // Sums of the files of the volume.
    if (isFile) {
        // Moves by one, not by two as with the ranges: the word at index i alone decides whether a
        // pair starts there, and its target is the entry at i + 1.
        for (int i = 0; i + 1 < RepeatField.size() && i + 1 < RepeatFieldOp.size(); ++i) {
            if (RepeatFieldOp[i] != QStringLiteral("案卷求和") || !q.hasColumn(RepeatField[i]))
                continue;
            const QString f = GetFieldName(RepeatField[i]);
            const QString target = RepeatField[i + 1];
            if (!IsPlainIdentifier(f) || !IsPlainIdentifier(target))
                continue;
            block([&, i, f, target](ParentValues& out) {
                QString sql = QStringLiteral("Select SUM(") + f + QStringLiteral(") From ") + m_tbname
                              + QStringLiteral(" Where PID=? And STATUS=0 ");
                QVariantList binds{pid};
                const QVariant did = didName.isEmpty() ? QVariant() : q.value(didName);
                // The row itself is left out of the stored sum and added below from the grid, so
                // it counts once and with its current value. Siblings with 10 and 5 and a 7 in
                // this row give 22.
                if (!did.isNull()) {
                    sql += QStringLiteral(" And DID<>?");
                    binds.append(did);
                }
                bool ok = false;
                const QVariant sum = db.scalar(sql, binds, &ok);
                if (!ok)
                    return false;
                // The siblings' sum and the row's value are each cut to a whole number before they
                // are added: 12.7 and 3.9 make 15, not 16.
                qlonglong total = qlonglong(sum.toDouble());
                const QString mine = q.value(RepeatField[i]).toString().trimmed();
                if (!mine.isEmpty())
                    total += qlonglong(mine.toDouble());
                return SetParentValue(target, parentTable, total, pid, out);
            });
        }
    }

    // The parent ends with the longest retention period among its stored files.
    if (rankedPeriod && ParentGrid && ParentGrid->Adq().isOpen() && q.hasColumn(period)
        && ParentGrid->Adq().hasColumn(period)
        && q.value(period).toString() != ParentGrid->Adq().value(period).toString()) {
        // Only notes the new period in out and writes no table itself; the parent row gets it when
        // SaveParentRow posts. The parent's period is compared as the grid shows it now.
        block([&](ParentValues& out) {
            Query one(db);
            if (!one.open(QStringLiteral("select * from P_BGQX where BGQXDM=1 ")))
                return false;
            // The direction of the scale is read from the data: if code 1 is named 永久 (permanent),
            // smaller codes mean longer periods, otherwise larger ones do.
            const bool smallerIsLonger =
                !one.eof() && one.text(QStringLiteral("BGQXMC")).trimmed() == QStringLiteral("永久");
            Query all(db);
            if (!all.open(QStringLiteral(" SELECT * FROM  P_BGQX")))
                return false;
            const QString parentText = ParentGrid->Adq().value(period).toString().trimmed();
            const QString mineText = q.value(period).toString().trimmed();
            // A name not found in P_BGQX keeps code 0. Two unknown names therefore count as equal
            // and end the block without a change.
            int parentCode = 0, mineCode = 0;
            for (; !all.eof(); all.next()) {
                const QString name = all.text(QStringLiteral("BGQXMC")).trimmed();
                if (name == parentText)
                    parentCode = all.integer(QStringLiteral("BGQXDM"));
                if (name == mineText)
                    mineCode = all.integer(QStringLiteral("BGQXDM"));
            }
            if (mineCode == parentCode)
                return true;
            // With 永久 as code 1, a row with 1 beats a parent with 2 and its period is taken over
            // directly. A row with 3 does not, and the longest period among the stored files is
            // looked up instead.
            const bool longer = smallerIsLonger ? mineCode < parentCode : mineCode > parentCode;
            if (longer) {
                out.append({period, q.value(period)});
                return true;
            }
            const QString parentDidName = ParentGrid->ResultName(QStringLiteral("DID"));
            const QString files = QStringLiteral("d_file") + c;
            Query top(db);
            // The sort follows the direction of the scale, so the first row is the longest period
            // in either case. Only live files whose period has a name in P_BGQX take part.
            if (parentDidName.isEmpty()
                || !top.open(QStringLiteral("select p_BGQX.BGQXMC as BGQXMC from  p_BGQX,") + files
                                 + QStringLiteral(" where p_BGQX.BGQXMC=") + files + QStringLiteral(".BGQX  and ")
                                 + files + QStringLiteral(".status=0 and ") + files
                                 + QStringLiteral(".PID=? order by p_BGQX.BGQXDM")
                                 + (smallerIsLonger ? QString() : QStringLiteral(" DESC")),
                             {ParentGrid->Adq().value(parentDidName)}))
                return false;
            // Without such a file there is nothing to rank, and the parent keeps its period.
            if (!top.eof())
                out.append({period, top.value(0)});
            return true;
        });
    }

    // The range from the smallest to the largest value.
    for (const Rule& r : isFile ? rulesOf(QStringLiteral("最小值-最大值"), true) : QList<Rule>()) {
        // Joins both ends with a hyphen, dates as days: 2020-01-05 and 2021-03-09 become
        // "2020-01-05-2021-03-09". A single value appears at both ends.
        block([&, r](ParentValues& out) {
            Query range(db);
            if (!range.open(QStringLiteral("Select MIN(") + r.field + QStringLiteral(") , MAX(") + r.field
                                + QStringLiteral(") ") + children(r.field),
                            {pid}))
                return false;
            if (range.eof())
                return true;
            const QString low = shownValue(range.value(0), r.fieldType);
            const QString high = shownValue(range.value(1), r.fieldType);
            // Without children that have a value, MIN and MAX are null and their texts empty. The
            // parent is left unchanged then, so that it does not receive a bare "-".
            if (low.isEmpty() || high.isEmpty())
                return true;
            return SetParentValue(r.target, parentTable, low + QLatin1Char('-') + high, pid, out);
        });
    }
    // The children's values in DID order.
    for (const Rule& r : isFile ? rulesOf(QStringLiteral("罗列"), true) : QList<Rule>()) {
        // Lists the live files' values separated by blanks, duplicates included: A, B and A give
        // "A B A". The blank put before the first value is trimmed off, and an empty list leaves
        // the parent as it is.
        block([&, r](ParentValues& out) {
            Query list(db);
            if (!list.open(QStringLiteral("select %1 from %2 where status=0 and pid=? and %1 is not null "
                                          "order by did")
                               .arg(r.field, m_tbname),
                           {pid}))
                return false;
            QString joined;
            for (; !list.eof(); list.next())
                joined += QLatin1Char(' ') + list.value(0).toString().trimmed();
            joined = joined.trimmed();
            if (joined.isEmpty())
                return true;
            return SetParentValue(r.target, parentTable, joined, pid, out);
        });
    }
    const ParentValues parentValues = RunRollUps(db, blocks);
    // When no value concerns the open parent grid, its row is not posted, which spares it an empty
    // save with all its hooks.
    if (!parentValues.isEmpty())
        SaveParentRow(parentValues);
}

// Recomputes the 案卷求和 columns of one volume from its stored files, without using the grid's
// current row. The sums and the refreshed volume row belong to one transaction.
void ArchiveGrid::RecalcVolumeSums(int volumeDid)
{
    if (!Isda || !m_con || !IsPlainIdentifier(m_tbname) || !m_tbname.toUpper().contains(QLatin1String("D_FILE")))
        return;
    Database& db = *m_con;
    const QString volumes = QStringLiteral("D_VOL") + QString::number(DAlxdm);
    // The 案卷求和 pairs whose source column this grid shows, summed as whole numbers.
    QList<VolumeRollupRule> sums;
    for (int i = 0; i + 1 < RepeatField.size() && i + 1 < RepeatFieldOp.size(); ++i) {
        if (RepeatFieldOp[i] != QStringLiteral("案卷求和") || !m_adq.hasColumn(RepeatField[i]))
            continue;
        sums.append({GetFieldName(RepeatField[i]), RepeatField[i + 1], RollupKind::Sum});
    }
    if (sums.isEmpty())
        return;
    // Only sums are asked for, and as whole numbers, which corresponds to the way DoAfterPost
    // writes them.
    VolumeRollupOptions options;
    options.kinds = {RollupKind::Sum};
    options.wholeSums = true;
    Transaction t(db);
    if (!t.ok())
        return;
    // When the sums fail, their savepoint is already undone and the shown row is not touched; the
    // commit just closes the transaction with nothing kept from this step.
    if (!TryStep(db, [&] { return RollUpVolumes(db, DAlxdm, sums, {volumeDid}, options); })) {
        t.commit();
        return;
    }
    // The first open volume grid shows the new sums in its row, saved through its own post.
    ArchiveGrid* shown = nullptr;
    for (ArchiveGrid* g : GridList()) {
        if (g->Tbname() == volumes && g->Adq().isOpen()) {
            shown = g;
            break;
        }
    }
    const QString did = shown ? shown->ResultName(QStringLiteral("DID")) : QString();
    QList<QPair<QString, QString>> shownColumns;  // (grid column, FIELDNAME)
    for (const VolumeRollupRule& r : std::as_const(sums)) {
        // The target is joined into the Select below, so it must be a plain name. Without an open
        // volume grid the name stays empty and nothing is collected.
        const QString name = shown && IsPlainIdentifier(r.target) ? shown->GetChName(r.target) : QString();
        if (!name.isEmpty() && shown->Adq().hasColumn(name))
            shownColumns.append({name, r.target});
    }
    if (!did.isEmpty() && !shownColumns.isEmpty()) {
        QStringList fields;
        for (const auto& c : std::as_const(shownColumns))
            fields << c.second;
        // The sums are read back from the volume instead of being calculated again, so the grid
        // shows what is stored. The fields are selected in the order of shownColumns, which lets
        // totals.value(i) belong to shownColumns[i].
        Query totals(db);
        if (totals.open(QStringLiteral("Select ") + fields.join(QLatin1Char(',')) + QStringLiteral(" From ") + volumes
                            + QStringLiteral(" Where DID=?"),
                        {volumeDid})
            && !totals.eof()) {
            GridDataSet& vq = shown->Adq();
            vq.disableControls();
            // The user's place is remembered before locate moves the grid to the volume, and
            // restored after the row is saved or cancelled.
            const GridDataSet::Bookmark back = vq.bookmark();
            // A volume that the grid has not loaded is not found and not edited; its stored sums
            // are kept all the same.
            if (vq.locate(did, volumeDid)) {
                vq.edit();
                for (int i = 0; i < shownColumns.size(); ++i)
                    vq.setValue(shownColumns[i].first, totals.value(i));
                // A refused post would leave the row in edit state, so it is cancelled before the
                // grid moves back.
                if (!PostQuietly(vq))
                    vq.cancel();
            }
            vq.gotoBookmark(back);
            vq.enableControls();
        }
    }
    t.commit();
}

// Copies values from the volume grid's current row into the file row being edited, for each 等于
// rule between the two tables. True also means that there was nothing to do; false means that the
// rules could not be read or at least one value could not be set. Nothing is posted here.
bool ArchiveGrid::ApplyEqualRules(ArchiveGrid* volumeGrid, ArchiveGrid* fileGrid)
{
    if (!volumeGrid || !fileGrid || !Isda || !fileGrid->Tbname().toUpper().contains(QLatin1String("D_FILE")))
        return true;
    if (!m_con)
        return false;
    const QString fileTable = fileGrid->Tbname().toUpper();
    const QString volumeTable = QStringLiteral("D_VOL") + QString::number(fileGrid->DAlxdm);
    Query rules(*m_con);
    if (!rules.open(QStringLiteral("Select * from S_DAWJKZDDY Where DSTTBL=? And SRCTBL=? And DYGZ=?"),
                    {fileTable, volumeTable, QStringLiteral("等于")}))
        return false;
    struct Pair {
        QString source, target;
    };
    // The rules are read completely and the query closed before the lookups and setValue calls
    // begin, so no result set stays open while they run.
    QList<Pair> pairs;
    for (; !rules.eof(); rules.next())
        pairs.append({TrimLow(rules.text(QStringLiteral("SFIELD"))), TrimLow(rules.text(QStringLiteral("DFIELD")))});
    rules.close();
    bool all = true;
    GridDataSet& fq = fileGrid->Adq();
    for (const Pair& p : std::as_const(pairs)) {
        const QString sourceName = LookupChName(p.source, QStringLiteral("F_") + volumeTable);
        const QString targetName = LookupChName(p.target, QStringLiteral("F_") + fileTable);
        // A field without a shown name, or below without a column in its grid, is skipped and does
        // not count as a failure.
        if (sourceName.isEmpty() || targetName.isEmpty())
            continue;
        const QString source = volumeGrid->ColumnOf(sourceName);
        const QString target = fileGrid->ColumnOf(targetName);
        if (source.isEmpty() || target.isEmpty())
            continue;
        // A file row that is not in edit state is not opened for editing; each pair that should
        // have been copied turns the result to false.
        if (!fq.editing()) {
            all = false;
            continue;
        }
        const QVariant v = volumeGrid->Adq().value(source);
        // setValue stands before the "&& all" so that it runs even after an earlier failure; the
        // other way round, the first failed pair would stop the copying of those that follow. A
        // null is copied as an empty text.
        all = fq.setValue(target, v.isNull() ? QString() : v.toString()) && all;
    }
    return all;
}

}  // namespace pelor

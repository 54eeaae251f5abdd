// SPDX-License-Identifier: GPL-3.0-or-later
// The checks and derived values of a save. Everything here runs inside the transaction of the
// dataset's post: the owning form's check, the derived columns, the values pushed down to the
// children and the parent's levels, so that a failed write leaves children and parent as they
// were. Each step that may fail on its own runs in a savepoint (TryStep) and the save goes on.
#include "ArchiveGrid.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Text.h"

namespace pelor {

namespace {

// A typed null reads as empty, not as the type's zero.
QString asText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QString textOf(const GridDataSet& q, const QString& name) { return asText(q.value(name)); }

// A null and an empty text compare equal here, so going from null to "" is not a change and starts
// none of the steps that test for one.
bool changedText(const GridDataSet& q, const QString& name)
{
    return textOf(q, name) != asText(q.oldValue(name));
}

// The code of a name in a code table read whole (a name without a row counts as 0).
int codeOf(Database& db, const QString& sql, const QString& codeCol, const QString& nameCol,
           const QString& name)
{
    Query q(db);
    // A failed read throws instead of returning 0, because 0 already means that no row has the
    // name. The level step in DoBeforePost catches it and lets its savepoint be undone.
    if (!q.open(sql))
        throw std::runtime_error("code table");
    // Both names are trimmed before the comparison and the first match wins, so a later row with
    // the same name is not looked at.
    for (; !q.eof(); q.next()) {
        if (q.text(nameCol).trimmed() == name.trimmed())
            return q.integer(codeCol);
    }
    return 0;
}

}  // namespace

// Turns a FIELDNAME into the name under which the dataset holds that column. Callers take an empty
// result to mean that the grid has no such column and test for it before using the name.
QString ArchiveGrid::ResultName(const QString& fieldName) const
{
    return m_adq.columnName(m_adq.fieldColumn(fieldName));
}

// Tells whether the rule tables tie this field to the table made of the prefix and DAlxdm. The
// answer is kept per field and prefix, a "no" as well as a "yes", so repeated saves do not query
// again.
bool ArchiveGrid::HasRollupRule(const QString& fieldName, const QString& tablePrefix)
{
    if (fieldName.isEmpty() || tablePrefix.isEmpty() || !m_con)
        return false;
    // The line break keeps the two parts apart: without it, "AB" with "C" and "A" with "BC" would
    // share one cache entry.
    const QString key = fieldName + QLatin1Char('\n') + tablePrefix;
    const auto cached = m_rollupRules.constFind(key);
    if (cached != m_rollupRules.constEnd())
        return *cached;
    Query q(*m_con);
    bool has = false;
    if (q.open(QStringLiteral("select S_DAWJKZDDY.DYGZ from S_ZDDYFZB ,S_DAWJKZDDY where "
                              "S_ZDDYFZB.SCTABLE=S_DAWJKZDDY.SRCTBL and S_DAWJKZDDY.SFIELD=? AND "
                              "S_ZDDYFZB.SCTABLE=?"),
               {fieldName, tablePrefix + QString::number(DAlxdm)})
        && !q.eof()) {
        // For most fields a matching row is enough. BGQX with a prefix lacking "VOL" also needs
        // the first row's DYGZ to be 最大值: with DYGZ 等于, BGQX gives false for D_FILE but true for
        // D_VOL.
        has = fieldName != QLatin1String("BGQX") || tablePrefix.contains(QLatin1String("VOL"))
              || q.text(QStringLiteral("DYGZ")).trimmed() == QStringLiteral("最大值");
    }
    m_rollupRules.insert(key, has);
    return has;
}

// Works on the current row while it is still unsaved, so every query below sees the stored, older
// state of this row. A GridAbort, thrown for the two check flags and for a failed file count,
// stops the save; a step run through TryStep can fail without stopping it.
void ArchiveGrid::DoBeforePost()
{
    GridDataSet& q = m_adq;
    Database& db = q.database();
    const QString c = QString::number(DAlxdm);
    const QString fileTable = QStringLiteral("D_FILE") + c;
    // The setValue calls below need the row in edit state; a row already being edited or inserted
    // is left as it is.
    if (!q.editing())
        q.edit();
    const QString qzh = QStringLiteral("全宗号");
    // A set Aqzh replaces whatever the row holds, not just an empty value.
    if (q.hasColumn(qzh) && !Aqzh.isEmpty())
        q.setValue(qzh, Aqzh);
    if (Ondbbeforepost) {
        try {
            Ondbbeforepost(*this);
        } catch (...) {
            // The form's own failure is not the grid's: its flags decide.
        }
    }
    // Both flags are read after Ondbbeforepost, which may have set them for this very row. Testing
    // them earlier would act on the result of a previous save.
    if (NotNullValueCheck)
        throw GridAbort{NotNullErrMsg};
    if (RepeatValueCheck)
        throw GridAbort{RepeatErrMsg};
    // Runs after the two checks, so a refused row never reaches it, and before the derived values,
    // so these see what it changed.
    if (PostStep)
        PostStep(*this);

    // DID and the insert state are taken once here. The steps below use these copies, as the DID
    // of a new row is cleared at the end.
    const QString didName = ResultName(QStringLiteral("DID"));
    const QString pidName = ResultName(QStringLiteral("PID"));
    const QVariant did = didName.isEmpty() ? QVariant() : q.value(didName);
    const bool isNew = q.inserting();

    // The department of the parent row, else the grid's own.
    const QString bmid = ResultName(QStringLiteral("BMID"));
    // The parent's BMID, when not empty, overwrites the row's own. The grid's BMID only fills a
    // gap: with parent "" and row "07" the row keeps "07", with both empty it gets the grid's.
    if (!bmid.isEmpty()) {
        if (ParentGrid && ParentGrid->Adq().isOpen()) {
            const QString pb = ParentGrid->ResultName(QStringLiteral("BMID"));
            if (!pb.isEmpty() && !textOf(ParentGrid->Adq(), pb).isEmpty())
                q.setValue(bmid, ParentGrid->Adq().value(pb));
        }
        if (!BMID.isEmpty() && textOf(q, bmid).isEmpty())
            q.setValue(bmid, BMID);
    }
    const QString copies = QStringLiteral("归档份数");
    if (q.hasColumn(copies) && textOf(q, copies).isEmpty())
        q.setValue(copies, QStringLiteral("1"));

    // Changes of a volume pushed down to its files, in the son grid's own table.
    bool pushedDown = false;
    // A table name cannot be bound as a parameter and is joined into the SQL text, so it has to
    // pass IsPlainIdentifier. An empty result tells the callers to skip their push.
    auto sonTable = [&]() -> QString {
        return SonGrid && IsPlainIdentifier(SonGrid->Tbname()) ? SonGrid->Tbname() : QString();
    };
    const QString period = QStringLiteral("保管期限");
    // Only a top grid with a son grid pushes the retention period down, and only when it was
    // changed to a non-empty value and a rule for D_VOL exists. Clearing the period on the volume
    // therefore leaves the files' periods alone.
    if (!ParentGrid && SonGrid && !did.isNull() && q.hasColumn(period) && !textOf(q, period).isEmpty()
        && changedText(q, period) && SonGrid->Adq().hasColumn(period)
        && HasRollupRule(QStringLiteral("BGQX"), QStringLiteral("D_VOL"))) {
        // The son grid may store the column under another FIELDNAME, so the name is asked of the
        // son and not of this grid.
        const QString f = SonGrid->GetFieldName(period);
        if (IsPlainIdentifier(f) && !sonTable().isEmpty())
            pushedDown |= TryStep(db, [&] {
                return db.exec(QStringLiteral("UPDATE ") + sonTable() + QStringLiteral(" SET ") + f
                                   + QStringLiteral("=? where status=0 and pid=?"),
                               {textOf(q, period), did});
            });
    }
    const QString volNo = QStringLiteral("案卷号");
    // The volume number flows from volume to file in both branches. In a file grid the row takes
    // its parent's number and the stored siblings are brought in line with it; in a top grid the
    // row's own number goes to its files, whether it changed or not.
    if (ParentGrid && q.hasColumn(volNo) && ParentGrid->Adq().hasColumn(volNo)
        && !textOf(ParentGrid->Adq(), volNo).isEmpty()) {
        const QString value = textOf(ParentGrid->Adq(), volNo);
        q.setValue(volNo, value);
        const QString f = GetFieldName(volNo);
        const QString ppid = ParentGrid->ResultName(QStringLiteral("DID"));
        if (IsPlainIdentifier(f) && IsPlainIdentifier(m_tbname) && !ppid.isEmpty())
            TryStep(db, [&] {
                return db.exec(QStringLiteral("UPDATE ") + m_tbname + QStringLiteral(" SET ") + f
                                   + QStringLiteral("=? where status=0 and pid=?"),
                               {value, ParentGrid->Adq().value(ppid)});
            });
    } else if (!ParentGrid && SonGrid && !did.isNull() && q.hasColumn(volNo)
               && !textOf(q, volNo).isEmpty() && SonGrid->Adq().hasColumn(volNo)) {
        const QString f = SonGrid->GetFieldName(volNo);
        if (IsPlainIdentifier(f) && !sonTable().isEmpty())
            TryStep(db, [&] {
                return db.exec(QStringLiteral("UPDATE ") + sonTable() + QStringLiteral(" SET ") + f
                                   + QStringLiteral(" = ? where status=0 and pid = ?"),
                               {textOf(q, volNo), did});
            });
    }

    // The time is read once from the session's clock and serves whichever pair of columns the grid
    // has.
    const QDateTime now = m_session.clock.now();
    const QString editor = ResultName(QStringLiteral("EDITOR"));
    // The EDITOR column decides which pair is filled; 修改者 and 修改时间 are used only when it is
    // absent. An empty Auser leaves the editor as it was, but the time is still set.
    if (!editor.isEmpty()) {
        if (!Auser.isEmpty())
            q.setValue(editor, Auser);
        q.setValue(ResultName(QStringLiteral("EDITTIME")), now);
    } else if (q.hasColumn(QStringLiteral("修改者"))) {
        if (!Auser.isEmpty())
            q.setValue(QStringLiteral("修改者"), Auser);
        q.setValue(QStringLiteral("修改时间"), now);
    }
    // A row without a parent is stored with PID -1, so DoAfterPost finds a number there and not an
    // empty value.
    if (!pidName.isEmpty() && textOf(q, pidName).isEmpty())
        q.setValue(pidName, -1);

    // The parent ends with the highest level among its stored files; lowering this row's level
    // still counts its old level, as stored.
    const QString level = QStringLiteral("密级");
    if (ParentGrid && ParentGrid->Adq().isOpen() && q.hasColumn(level)
        && ParentGrid->Adq().hasColumn(level)
        && textOf(q, level) != textOf(ParentGrid->Adq(), level)) {
        GridDataSet& pq = ParentGrid->Adq();
        // The parent row is changed and posted inside this savepoint. A false return, whether from
        // a query, from the post or from an exception caught here, undoes the step's writes and
        // the row's own save continues.
        TryStep(db, [&] {
            try {
                const QString all = QStringLiteral(" SELECT * FROM  P_MJ");
                const int parentCode = codeOf(db, all, QStringLiteral("MJDM"), QStringLiteral("MJMC"),
                                              textOf(pq, level));
                const int rowCode = codeOf(db, all, QStringLiteral("MJDM"), QStringLiteral("MJMC"),
                                           textOf(q, level));
                QString next;
                // A higher code goes straight to the parent. With a lower one the parent is
                // recalculated: parent 3, stored files 2 and 1, row now 1, and the parent drops to
                // 2. If the stored files still include a 3, it stays at 3.
                if (rowCode > parentCode) {
                    next = textOf(q, level);
                } else if (rowCode < parentCode) {
                    const QString ppid = ParentGrid->ResultName(QStringLiteral("DID"));
                    Query top(db);
                    if (ppid.isEmpty()
                        || !top.open(QStringLiteral("select p_mj.mjmc as mjmc from  p_mj,") + fileTable
                                         + QStringLiteral(" where p_mj.mjmc=") + fileTable
                                         + QStringLiteral(".mj  and ") + fileTable
                                         + QStringLiteral(".PID=? order by p_mj.mjdm desc"),
                                     {pq.value(ppid)}))
                        return false;
                    // None of the stored files has a level known to P_MJ, so there is nothing to
                    // derive and the parent keeps its level.
                    if (top.eof())
                        return true;
                    next = top.text(QStringLiteral("mjmc"));
                }
                // Names can differ while the codes are equal, for example two names missing from
                // P_MJ, which both count as 0. The parent is left alone then.
                if (rowCode == parentCode)
                    return true;
                pq.disableControls();
                pq.edit();
                pq.setValue(level, next);
                const bool saved = PostQuietly(pq);
                pq.enableControls();
                return saved;
            } catch (const std::exception&) {
                return false;
            }
        });
    }

    // The parent's file count: its live children as stored, this row added when new, whatever
    // the grid has loaded.
    const QString fileCount = QStringLiteral("文件件数");
    if (ParentGrid && ParentGrid->Adq().hasColumn(fileCount)) {
        GridDataSet& pq = ParentGrid->Adq();
        // ReloadFlag set to 1 skips the count for one save of an existing row and is used up by
        // it. A new row is always counted and leaves the flag untouched.
        if (!isNew && ReloadFlag == 1) {
            ReloadFlag = 0;
        } else {
            const QString ppid = ParentGrid->ResultName(QStringLiteral("DID"));
            bool ok = false;
            const QVariant n = IsPlainIdentifier(m_tbname) && !ppid.isEmpty()
                                   ? db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + m_tbname
                                                   + QStringLiteral(" WHERE PID=? AND STATUS=0"),
                                               {pq.value(ppid)}, &ok)
                                   : QVariant();
            // ok stays false both when the query fails and when a name was unusable, so no count
            // is ever written from a read that did not happen.
            if (!ok)
                throw GridAbort{db.lastError()};
            if (!pq.editing())
                pq.edit();
            // Four live children stored give 5 when this row is new, as it is not in the table
            // yet, and 4 when it is being edited. The value is only set here, not posted;
            // SaveParentRow joins an edit that is already open.
            pq.setValue(fileCount, n.toInt() + (isNew ? 1 : 0));
        }
    }

    // The classification name of a changed class code.
    const QString classCode = QStringLiteral("分类号");
    const QString className = QStringLiteral("分类名称");
    if (q.hasColumn(classCode) && q.hasColumn(className) && changedText(q, classCode)
        && !ClassCodes.isEmpty()) {
        TryStep(db, [&] {
            const QString table = QStringLiteral("d_classify") + c;
            Query first(db);
            if (!first.open(QStringLiteral("select * from ") + table))
                return false;
            // The length of the first row's flcode tells how the codes are cut. One or two
            // characters mean a tree in which each row holds just its own part; any other length,
            // or an empty table, leads to the lookup in ClassCodes.
            const int step = first.eof() ? 0 : first.text(QStringLiteral("flcode")).length();
            const QString code = textOf(q, classCode).trimmed();
            if (step == 1 || step == 2) {
                QVariant parent = QStringLiteral("0");
                QString part;
                // Walks down the tree part by part. With step 2, "0102" first looks for "01" under
                // pid 0, then for "02" under the did just found. A missing part ends the step and
                // leaves the old name in place.
                for (int at = 0; at < code.length(); at += step) {
                    part = code.mid(at, step);
                    Query level(db);
                    if (!level.open(QStringLiteral("select did from ") + table
                                        + QStringLiteral(" where flcode=? and pid=?"),
                                    {part, parent.toString()})
                        || level.eof())
                        return true;
                    parent = level.value(0);
                }
                Query last(db);
                if (last.open(QStringLiteral("select * from ") + table
                                  + QStringLiteral(" where flcode=? and did=?"),
                              {part, parent})
                    && !last.eof())
                    q.setValue(className, last.text(QStringLiteral("flmc")));
                return true;
            }
            // ClassCodes and ClassNames are parallel lists; the size test covers a name list
            // shorter than the code list.
            const int at = ClassCodes.indexOf(code);
            if (at >= 0 && at < ClassNames.size())
                q.setValue(className, ClassNames[at]);
            return true;
        });
    }

    // Followed fields pushed down to the children, in one statement.
    if (SonGrid && !did.isNull())
        pushedDown |= PushFollowedFields(*SonGrid);
    // One reload serves both the period and the followed fields, and only if one of these updates
    // went through. While the controls are disabled the son grid is not reloaded from here.
    if (pushedDown && SonGrid && !q.controlsDisabled())
        SonGrid->RefreshData();
    // A new row is numbered on its insert, with no lock held past the number.
    if (isNew && !didName.isEmpty())
        q.setValue(didName, QVariant());
}

// Writes the changed fields of this grid's current row that are in the child's FollowList to all
// rows with its DID as PID, without a test of their status. Returns true only if an update was run
// and succeeded, which the caller takes as the sign to reload the child.
bool ArchiveGrid::PushFollowedFields(ArchiveGrid& child)
{
    GridDataSet& q = m_adq;
    Database& db = q.database();
    const QString didName = ResultName(QStringLiteral("DID"));
    const QVariant did = didName.isEmpty() ? QVariant() : q.value(didName);
    const QString table = child.Tbname();
    if (did.isNull() || !IsPlainIdentifier(table))
        return false;
    const QString period = QStringLiteral("保管期限");
    const QString level = QStringLiteral("密级");
    QStringList sets;
    QVariantList binds;
    for (const QString& name : std::as_const(child.FollowList)) {
        // Retention period and level are left out even when listed, since DoBeforePost treats them
        // by rules of their own.
        if (name == period || name == level || !q.hasColumn(name) || !changedText(q, name))
            continue;
        const QString f = child.GetFieldName(name);
        if (!IsPlainIdentifier(f))
            continue;
        // An empty value becomes a literal NULL and adds no bind, so placeholders and binds stay
        // in step: A filled, B emptied, C filled gives "A=?,B=NULL,C=?" with the binds a, c.
        if (textOf(q, name).isEmpty()) {
            sets.append(f + QStringLiteral("=NULL"));
        } else {
            sets.append(f + QStringLiteral("=?"));
            binds.append(textOf(q, name));
        }
    }
    if (sets.isEmpty())
        return false;
    // The DID has to be appended last, because the placeholder of the Where clause follows those
    // of the Set list.
    binds.append(did);
    return TryStep(db, [&] {
        return db.exec(QStringLiteral("Update ") + table + QStringLiteral(" Set ") + sets.join(QLatin1Char(','))
                           + QStringLiteral(" Where PID=?"),
                       binds);
    });
}

}  // namespace pelor

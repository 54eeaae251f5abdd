// SPDX-License-Identifier: GPL-3.0-or-later
#include "CataloguePaste.h"

#include "core/Database.h"
#include "core/RowNumbers.h"

#include <QSet>

namespace pelor {

namespace {

// Flattens a copied branch into a list and writes that list back as new S_MLS rows under a target
// node. Collecting walks the loaded nodes depth-first and marks the direct children as top
// entries. Pasting first lays out a complete plan whose rows name their parent by index, inserts
// it with the numbers InsertNumberedRows hands out, and turns the indexes into DIDs once that has
// succeeded.
void collect(const CopySource& node, bool top, TreeRecs& out)
{
    TreeRec r = node.rec;
    r.TopEntry = top;
    out.append(r);
    for (const CopySource& child : node.children)
        if (child.rec.PID == node.rec.DID)
            collect(child, false, out);
}

// Plans the rows below entry oldDid (pasted as the row at index parent of plan).
void planChildren(const TreeRecs& list, int oldDid, int parent, int topLibCode, bool keepOwn,
                  const PasteTarget& target, QList<PastedRow>& plan, QSet<int>& path)
{
    // path holds the DIDs from the top entry down to here. If PIDs form a loop (7 under 9, 9 under
    // 7), the recursion ends at the repeated DID instead of running on.
    if (path.contains(oldDid))
        return;
    path.insert(oldDid);
    for (const TreeRec& e : list) {
        if (e.TopEntry || e.PID != oldDid)
            continue;
        PastedRow row{e, parent};
        row.rec.QZH = target.QZH;
        if (!keepOwn)
            row.rec.LIBCODE = topLibCode;
        plan.append(row);
        planChildren(list, e.DID, int(plan.size()) - 1, topLibCode, keepOwn, target, plan, path);
    }
    path.remove(oldDid);
}

}  // namespace

TreeRecs CollectCopyList(const QList<CopySource>& children)
{
    TreeRecs out;
    for (const CopySource& child : children)
        collect(child, true, out);
    return out;
}

bool PasteUnder(Database& db, const TreeRecs& list, const PasteTarget& target, bool keepOwnLibCode,
                QList<PastedRow>& out)
{
    out.clear();
    // The rows in the order they are numbered; parentDid holds the index of the parent row in
    // the plan (-1: the target) until the numbers are known.
    QList<PastedRow> plan;
    for (const TreeRec& e : list) {
        if (!e.TopEntry)
            continue;
        PastedRow row{e, -1};
        row.rec.QZH = target.QZH;
        row.rec.LIBCODE = target.LIBCODE == -1 ? e.LIBCODE : target.LIBCODE;
        plan.append(row);
        QSet<int> path;
        planChildren(list, e.DID, int(plan.size()) - 1, row.rec.LIBCODE, keepOwnLibCode, target, plan, path);
    }
    // Nothing to paste counts as success: out stays empty and no number is requested.
    if (plan.isEmpty())
        return true;
    // A parent stands before its children in the plan, so index offsets are enough. With number
    // 101 and parents -1, 0, 0, -1 the rows become 101 to 104 with PIDs target, 101, 101, target.
    const int first = InsertNumberedRows(db, QStringLiteral("S_MLS"), int(plan.size()), [&](int number) {
        for (int i = 0; i < plan.size(); ++i) {
            TreeRec& r = plan[i].rec;
            const int pid = plan[i].parentDid < 0 ? target.DID : number + plan[i].parentDid;
            if (!db.exec(QStringLiteral("Insert into S_MLS(DID, PID, QZH, JDDM, JDMC, JDSX, LIBCODE, AW, TYPE, BZ) "
                                        "Values(?,?,?,?,?,?,?,?,0,'')"),
                         {number + i, pid, r.QZH, r.JDDM, r.JDMC, r.JDSX, r.LIBCODE, r.AW}))
                return false;
        }
        return true;
    });
    if (first < 0)
        return false;
    for (int i = 0; i < plan.size(); ++i) {
        PastedRow& row = plan[i];
        row.parentDid = row.parentDid < 0 ? target.DID : first + row.parentDid;
        row.rec.DID = first + i;
        row.rec.PID = row.parentDid;
        // The insert wrote an empty BZ, so the returned record must match it.
        row.rec.BZ.clear();
        row.rec.TopEntry = false;
    }
    out = plan;
    return true;
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/borrow/AddToBorrowList.h"

#include "controls/grid/ArchiveGrid.h"
#include "core/DbRoutines.h"
#include "core/IniFile.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "use/borrow/CopyAvailability.h"
#include "use/borrow/Lending.h"

#include <QDir>
#include <QHash>

namespace pelor {

namespace {

// Turns marked grid rows into rows of the borrow list once the duplicate and copy checks have
// passed. AddToBorrowList tests the preconditions, fixes one server time and one RunState for the
// whole run, then hands the marked rows to addOne in order until one fails. addOne reads its
// values from the row the grid currently stands on, so GoToMarked has to come first. Facts about
// an archive type are cached in RunState, while facts about a record are queried for each row.
const QString kVolumeText = QStringLiteral("案卷");
const QString kFileText = QStringLiteral("文件");

// Goes through the grid's own mapping from field to result column; an unmapped field gives the
// same empty text as a blank cell, so callers need no separate test.
QString cellOfField(ArchiveGrid& grid, const QString& field)
{
    const QString column = grid.ResultName(field);
    return column.isEmpty() ? QString() : grid.Adq().value(column).toString().trimmed();
}

QString cellOfName(ArchiveGrid& grid, const QString& chName)
{
    const QString column = grid.ColumnOf(chName);
    return column.isEmpty() ? QString() : grid.Adq().value(column).toString().trimmed();
}

QString typeName(Session& s, int code)
{
    Query q(s.db());
    return q.open(QStringLiteral("SELECT CHNAME FROM S_DALX WHERE CODE=?"), {code}) && !q.eof()
               ? q.value(0).toString().trimmed()
               : QString();
}

// The duplicate rules of the list: a volume clashes with itself and its files, a file with its
// volume and itself.
bool duplicate(Session& s, const BorrowList& list, const CopyRecord& r)
{
    // An empty list still holds one blank row, whose cells would otherwise be compared as type 0
    // and volume 0.
    if (list.isEmpty())
        return false;
    for (int i = 0; i < list.rowCount(); ++i) {
        const BorrowRow& row = list.row(i);
        // Files are kept in one table per type, so record numbers are compared only between rows
        // of the same type.
        if (row[kTypeCode].toInt() != r.typeCode || row[kVolumeDid].toLongLong() != r.volumeDid)
            continue;
        // A file row carries its volume's number, so matching type and volume is already a clash
        // for a volume. With file 12 of volume 5 listed, adding volume 5 is refused here, while
        // file 13 of volume 5 goes on to the next test and passes this row.
        if (r.volume) {
            MsgInfo(s.prompter, QStringLiteral("借阅列表中已存在此案卷或者此案卷内的文件!"));
            return true;
        }
        if (row[kLevelText] == kVolumeText || row[kRecordDid].toLongLong() == r.did) {
            MsgInfo(s.prompter, QStringLiteral("借阅列表中已存在此文件或者包含此文件的案卷!"));
            return true;
        }
    }
    return false;
}

// What one run reads once: the grid's title and code columns, and per archive type its name,
// volume flag and retained copies (the retained-copies row is written at the first read).
struct RunState {
    QString titleName, keyName;
    struct Type {
        QString name;
        int hasVolumes = -1;
        int retained = -1;
    };
    QHash<int, Type> types;

    // Queries a type on first need and answers from the hash afterwards. The reference points into
    // the hash, so a later call that inserts another type may invalidate it; addOne asks for one
    // type per row and keeps the reference no longer than that.
    const Type& type(Session& s, const CopyAvailability& copies, int code)
    {
        auto it = types.find(code);
        if (it != types.end())
            return *it;
        Type t;
        t.name = typeName(s, code);
        Query q(s.db());
        // Without a matching row in use, hasVolumes stays -1, and copiesOut is given that value.
        if (q.open(QStringLiteral("SELECT HASVOL,HASPRJ FROM S_DALX WHERE STATUS=0 AND CODE=?"), {code}) && !q.eof())
            t.hasVolumes = q.value(0).toInt();
        t.retained = copies.retainedCopies(code);
        return *types.insert(code, t);
    }
};

// One marked row; false ends the run.
bool addOne(Session& s, BorrowRegistration& reg, const CopyAvailability& copies, RunState& run, bool askKind)
{
    ArchiveGrid& grid = reg.Grid();
    QString title = run.titleName.isEmpty() ? cellOfField(grid, QStringLiteral("TITLE")) : cellOfName(grid, run.titleName);
    // Only a title still empty is replaced by the name column, and only in grids that have one.
    if (title.isEmpty() && grid.Adq().hasColumn(QStringLiteral("姓名")))
        title = cellOfName(grid, QStringLiteral("姓名"));
    const QString keyword =
        run.keyName.isEmpty() ? cellOfField(grid, QStringLiteral("KEYWORD")) : cellOfName(grid, run.keyName);
    const QString fonds = grid.Adq().hasColumn(QStringLiteral("全宗号")) ? cellOfName(grid, QStringLiteral("全宗号")) : QString();
    const QString retention =
        grid.Adq().hasColumn(QStringLiteral("保管期限")) ? cellOfName(grid, QStringLiteral("保管期限")) : QString();

    CopyRecord r;
    QString reservation = kNoReservation;
    const bool reserved = reg.ReservationView() == 1;
    if (reserved) {
        // A row of the reservation view describes the reservation: PID is the archive record, DID
        // the reservation itself. Swapping them would look up copies for the wrong record.
        r.did = cellOfField(grid, QStringLiteral("PID")).toLongLong();
        r.volume = cellOfField(grid, QStringLiteral("VOLORFILE")).toUpper() == kVolumeText;
        r.typeCode = cellOfField(grid, QStringLiteral("LIBCODE")).toInt();
        reservation = cellOfField(grid, QStringLiteral("DID"));
        r.excluded = reservation.toLongLong();
    } else {
        const TJYRec* node = reg.ChosenNode();
        // A grouping node takes its level from VolumeFlag; for other nodes only kind 1 means
        // volumes. Kind 3 with flag 1 gives a volume, kinds 0 and 2 give a file. The caller has
        // already made sure that a node is chosen.
        r.volume = node->NodeKind == 3 ? node->VolumeFlag == 1 : node->NodeKind == 1;
        r.typeCode = node->TypeCode;
        r.did = cellOfField(grid, QStringLiteral("DID")).toLongLong();
    }
    if (r.volume) {
        r.volumeDid = r.did;
    } else {
        Query q(s.db());
        // The type code becomes part of the table name, which cannot be bound; the record number
        // is bound. A missing file row or a failed query ends the run without a message.
        if (!q.open(QStringLiteral("SELECT PID FROM D_FILE") + QString::number(r.typeCode) + QStringLiteral(" WHERE DID=?"),
                    {r.did})
            || q.eof())
            return false;
        r.volumeDid = q.value(0).toLongLong();
    }

    if (reserved) {
        const QDateTime until = AsDateTime(grid.Adq().value(grid.ResultName(QStringLiteral("YYYXSJ"))));
        // Compared with the run's fixed server time, not the local clock. A reservation without a
        // valid end date is not treated as expired.
        if (until.isValid() && until < copies.now()) {
            // Either answer ends the run without adding the row. A yes leads to VoidReservations,
            // which asks its own confirmation before anything is written.
            if (MsgAsk(s.prompter, QStringLiteral("此预约已过期不能再进行借阅处理,是否作废此预约?")))
                VoidReservations(s, {r.excluded});
            return false;
        }
    }
    if (duplicate(s, reg.List(), r))
        return false;

    QString error;
    const int filed = copies.filedCopies(r, &error);
    // A negative count signals a failure whose text is in error, so it must be tested before the
    // check for too few copies.
    if (filed < 0) {
        MsgWarn(s.prompter, error);
        return false;
    }
    if (filed < 1) {
        MsgInfo(s.prompter, QStringLiteral("该案卷文件归档份数小于 1 份,借阅操作中止."));
        return false;
    }
    const RunState::Type& type = run.type(s, copies, r.typeCode);
    if (filed == type.retained) {
        MsgInfo(s.prompter, QStringLiteral("该案卷文件现存数量已经到达默认保留份数,无法进行借阅,\n\r若需要修改保留份数,请进入"
                                           "\"借阅设定\"模块进行设置。"));
        return false;
    }
    const int out = copies.copiesOut(r, type.hasVolumes);

    QString kind = QStringLiteral("正本");
    if (askKind) {
        // The dialog gets the copies left and the total: with 5 filed and 2 out it is given 3 and
        // 5. Cancelling it ends the run, not just this row.
        const std::optional<QString> chosen = reg.ChooseCopyKind(r.typeCode, r.volume, filed - out, filed);
        if (!chosen)
            return false;
        kind = *chosen;
        if (kind == QStringLiteral("正本") && copies.masterOut(r)) {
            MsgInfo(s.prompter, QStringLiteral("该正本文件已经借出，请选择副本文件."));
            return false;
        }
    }

    const QString level = r.volume ? kVolumeText : kFileText;
    // kSerial stays empty here because append numbers the row by its place.
    BorrowRow row;
    row[kTypeName] = type.name;
    // duplicate compares this cell with kVolumeText, so the level must be written with the same
    // constants.
    row[kLevelText] = level;
    row[kKeyword] = keyword;
    row[kTitle] = title;
    row[kCopyKind] = kind;
    row[kLevelAgain] = level;
    row[kRecordDid] = QString::number(r.did);
    row[kTypeCode] = QString::number(r.typeCode);
    row[kVolumeDid] = QString::number(r.volumeDid);
    row[kReservation] = reservation;
    row[kFonds] = fonds;
    row[kRetention] = retention;
    reg.List().append(row);
    return true;
}

}  // namespace

bool CopyKindAsked(const Session& session)
{
    const QString key = QStringLiteral("显示借阅提示信息");
    // Only the exact text 有效 turns the question on; any other value means no.
    return IniFile(QDir(session.programDir).filePath(QStringLiteral("设置.ini"))).readString(key, key, QStringLiteral("无效"))
           == QStringLiteral("有效");
}

int AddToBorrowList(Session& session, BorrowRegistration& reg)
{
    const bool reserved = reg.ReservationView() == 1;
    // Reservation rows bring their own type code and level, so only the archive view needs a
    // chosen node and caption.
    if (!reserved) {
        if (!reg.ChosenNode()) {
            MsgWarn(session.prompter, QStringLiteral("请选择一种档案类型."));
            return 0;
        }
        if (reg.ChosenCaption().isEmpty()) {
            MsgWarn(session.prompter, QStringLiteral("请选择档案数据."));
            return 0;
        }
    }
    ArchiveGrid& grid = reg.Grid();
    if (!grid.Adq().isOpen()) {
        MsgWarn(session.prompter, QStringLiteral("请选择数据."));
        return 0;
    }
    if (grid.Adq().isEmpty()) {
        MsgWarn(session.prompter, QStringLiteral("无可供选择的数据."));
        return 0;
    }
    if (grid.MarkedCount() == 0) {
        MsgWarn(session.prompter, QStringLiteral("请选择数据."));
        return 0;
    }
    // One time for the whole run, so that all reservations are judged against the same moment.
    const CopyAvailability copies(session, GetServerTime(session.db(), session.clock));
    const bool askKind = CopyKindAsked(session);
    RunState run;
    run.titleName = GetFieldChName(session, grid.Tbname(), QStringLiteral("TITLE"), 2);
    run.keyName = GetFieldChName(session, grid.Tbname(), QStringLiteral("KEYWORD"), 2);
    int added = 0;
    const int marked = grid.MarkedCount();
    for (int i = 0; i < marked; ++i) {
        // Moves the grid before addOne reads it; && keeps addOne from running on the wrong row
        // when the move fails. If the third of five marked rows is refused, two rows stay in the
        // list and 2 is returned.
        if (!grid.GoToMarked(i) || !addOne(session, reg, copies, run, askKind))
            break;
        ++added;
    }
    // Tells the window once per run, also when the run stopped early, but not when the list is
    // unchanged.
    if (added > 0)
        reg.ListChanged();
    return added;
}

bool VoidReservations(Session& session, const QList<qint64>& dids)
{
    if (!MsgAsk(session.prompter, QStringLiteral("是否真的要进行此操作?")))
        return false;
    return VoidReservationRows(session, dids);
}

}  // namespace pelor

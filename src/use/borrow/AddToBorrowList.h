// SPDX-License-Identifier: GPL-3.0-or-later
// 加入: moves the marked rows of the registration's grid into its borrow list, record by
// record, refusing duplicates, records with fewer than one filed copy or at their retained
// copies, and a second loan of the master copy; the copy kind is chosen when the program's
// settings ask for it. The first refusal ends the run; the rows added before it stay.
#pragma once

#include "use/borrow/BorrowList.h"

#include <QList>
#include <QString>
#include <optional>

namespace pelor {

class ArchiveGrid;
struct Session;

// What 加入 needs of the registration window.
class BorrowRegistration {
public:
    virtual ~BorrowRegistration() = default;
    // The chosen node's record; none when no node or a fonds node is chosen.
    virtual const TJYRec* ChosenNode() const = 0;
    virtual QString ChosenCaption() const = 0;
    virtual ArchiveGrid& Grid() = 0;
    // 1 while the grid shows reservations.
    virtual int ReservationView() const = 0;
    virtual BorrowList& List() = 0;
    // The copy kind dialog (ShowCopyKindDialog); none on 取消.
    virtual std::optional<QString> ChooseCopyKind(int typeCode, bool volume, int left, int total) = 0;
    // Told after rows were added (the window repaints the list).
    virtual void ListChanged() {}
};

// The rows added.
int AddToBorrowList(Session& session, BorrowRegistration& registration);

// 作废预约 of the reservations given: after "是否真的要进行此操作?" is answered yes, the waiting
// ones get ISYY 0 together, in one transaction. False when the operator said no or it failed.
bool VoidReservations(Session& session, const QList<qint64>& dids);

// The value of 显示借阅提示信息 in the program's settings: whether the copy kind is chosen.
bool CopyKindAsked(const Session& session);

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the borrowing registration's tree and grid: the fonds the user sees, the archive
// types under a fonds, the table of a node and the limits the grid gets for it, 检索's condition,
// the bar-code search and the reservation view. Limits travel to the grid as text: fonds and
// codes enter it as literals of the database kind, column names only after the field catalogue
// names them; the statements of their own bind every value.
#pragma once

#include "use/borrow/BorrowList.h"

#include <QList>
#include <QString>
#include <optional>

namespace pelor {

struct Session;

// A fonds node of the tree.
struct BorrowFonds {
    QString qzh;
    QString name;      // QZMC, the caption
    bool expandable;   // whether its archive types may be opened
};

// The fonds of S_QZH (ISDEF 0, by DID) the user may see: for the super user (ROOT) every fonds,
// else those named in the user's fonds-scope rights; each only when the super user has a live
// archive type or the user holds an archive-type right, otherwise left out. A failure ends the
// reading quietly with what was read (*ok false).
QList<BorrowFonds> ReadBorrowFonds(Session& session, bool* ok = nullptr);

// An archive type under a fonds.
struct BorrowType {
    int did = 0;
    int code = 0;
    int hasVolumes = 0;
    int hasProjects = 0;
    QString name;
};

// The live archive types of the fonds named (matched by its name, bound) that the user's roles
// open for it (all of the fonds for the super user). *ok false on a database error.
QList<BorrowType> ReadFondsTypes(Session& session, const QString& fondsName, bool* ok = nullptr);

// The records of a type's level nodes under it: the volume level (when it has volumes) and the
// file level.
QList<TJYRec> LevelNodes(const BorrowType& type);

// D_VOL<c> for the volume level and the grouping nodes below it, D_FILE<c> for the file level
// and below it; empty for a type node.
QString NodeTable(const TJYRec& node);

// Whether 设置.ini's [ALLOW_BEFORE_ARCHIVED_BORROW] ALLOW (default 1) lets records still in
// collection be lent.
bool BorrowBeforeArchived(const Session& session);

// What the grid gets for a chosen level or grouping node.
struct NodeLimits {
    QString table;
    QString alimit;
    QString aqzh;
};
// None when the user holds no right on the node's type or its table does not open. The fonds is
// the fonds node's, or the user's own when that is empty.
std::optional<NodeLimits> LimitsOfNode(Session& session, const TJYRec& node, const QString& fonds);

// 检索's Awhere from the search dialog's condition and scope.
QString SearchCondition(const Session& session, const QString& awhere, const QString& fonds,
                        const QString& condition, const QString& scope);

// The reservation view's Awhere: the waiting reservations of the fonds, all for the super user.
QString ReservationCondition(const Session& session, const QString& fonds);

// The bar-code search of a level's table.
struct BarCodeHit {
    enum Kind { Found, NoColumn, NotFound, Failed } kind = Failed;
    qint64 did = -1;  // the first archived live record of the code
};
// The column is the one F_<table> names 条码号; the code is bound as typed.
BarCodeHit FindBarCode(Session& session, const QString& table, const QString& code);
// The grid's Alimit for a found record.
QString BarCodeLimit(qint64 did);

// 打印's statement over a batch of loan rows.
QString LoanSlipStatement(int firstDid, int count);

}  // namespace pelor

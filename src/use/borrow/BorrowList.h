// SPDX-License-Identifier: GPL-3.0-or-later
// The borrow list of the registration: one row of thirteen values per record to lend (the
// first seven shown, the rest carried unseen), the marks of the rows to remove, and the edits
// of the list (取消, 清空, 取消全选). An empty list has one row of empty cells.
#pragma once

#include <QList>
#include <QString>
#include <array>

namespace pelor {

// The record of a node of the registration's tree.
struct TJYRec {
    int NodeId = 0;       // S_DALX.DID for type and level nodes, the grouping level otherwise
    int TypeCode = 0;     // archive type code c
    int NodeKind = 0;     // 0 type, 1 volume level, 2 file level, 3 grouping value
    int VolumeFlag = 0;   // HASVOL for type and level nodes; 1 under the volume level, 0 under files
    int HasProjects = 0;  // HASPRJ; 0 on grouping nodes
    QString Condition;    // the grouping terms of a grouping node
};

// The positions of a list row's values.
enum BorrowColumn {
    kSerial,        // 序号
    kTypeName,      // 档案类型
    kLevelText,     // 文本类型: "案卷" or "文件"
    kKeyword,       // 档号
    kTitle,         // 标题
    kCopyKind,      // 文本项
    kLevelAgain,    // 案卷或文件号
    kRecordDid,     // unseen from here on
    kTypeCode,
    kVolumeDid,     // the volume itself, or the file's PID
    kReservation,   // the S_BORROW.DID of the reservation, or "序号"
    kFonds,
    kRetention,
    kBorrowColumns
};
using BorrowRow = std::array<QString, kBorrowColumns>;

// The text of position kReservation for a row not taken from a reservation.
inline const QString kNoReservation = QStringLiteral("序号");

// The headers of the seven shown positions.
extern const char* const kBorrowHeaders[7];

class BorrowList {
public:
    BorrowList();

    int rowCount() const { return int(m_rows.size()); }
    const BorrowRow& row(int i) const { return m_rows.at(i); }
    // Only the one row, with an empty 序号.
    bool isEmpty() const;

    // Appends the row (into the empty row when the list is empty), numbered by its place; the
    // marks are cleared.
    void append(BorrowRow row);

    // Marks, one per row.
    bool isMarked(int i) const { return m_marks.value(i); }
    void setMarked(int i, bool marked);
    int markedCount() const;
    // 取消全选.
    void clearMarks();
    // 清空: one empty row, no marks.
    void clear();
    // 取消 with the focused row (-1 none): the only row is emptied; otherwise the marked rows,
    // or the focused row when none is marked, are removed and 序号 counts from 1 again. The row
    // to focus afterwards (the same when it still exists, else the last), -1 when nothing ran.
    int cancel(int focused);

    // The archive type codes of the list in the order of their first row, each with the name
    // of that row and the number of its rows.
    struct TypeCount {
        int code = 0;
        QString name;
        int rows = 0;
    };
    QList<TypeCount> types() const;

private:
    void renumber();

    QList<BorrowRow> m_rows;
    QList<bool> m_marks;
};

}  // namespace pelor

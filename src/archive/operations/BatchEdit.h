// SPDX-License-Identifier: GPL-3.0-or-later
// Batch edit (批量修改): one field of every selected, writable row of a grid set to a value built
// from an expression of items (running numbers, aggregates over the row's children, values of
// the row's other fields and fixed texts), replacing the whole field, a part of it, or every
// occurrence of a search text. Each row is saved through the grid, so its checks and roll-ups
// run; a row that cannot be saved stops the run and the rows saved before it keep their values.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace pelor {

class ArchiveGrid;
struct Session;

enum class BatchEditMode { Whole, Part, Replace };

class BatchEdit {
public:
    // The edit of grid's rows of table (the grid's table).
    BatchEdit(Session& session, ArchiveGrid& grid, const QString& table);

    // --- What the dialog shows ------------------------------------------------------------------
    // "批量修改(案卷)", "批量修改(项目)" or "批量修改(文件)".
    QString Caption() const;
    // The label over the aggregate functions ("公式针对的卷内文件字段" …); empty for files.
    QString ChildLabel() const;
    // The table one level down (a volume's files, a project's volumes); empty for files.
    const QString& ChildTable() const { return m_child; }
    // 自动编号, and with a child table 总记录数, 最大值, 最小值, 求和, 平均值.
    QStringList Functions() const;
    // The Chinese names of the fields that may be changed or taken into the expression.
    const QStringList& Fields() const { return m_fields; }
    // The child table's fields a function is taken over (求和 and 平均值: integers only;
    // 总记录数 and 自动编号: none).
    QStringList FunctionFields(const QString& function) const;

    // --- The expression --------------------------------------------------------------------------
    // Items with their leading kind: "!" a function, "$" a field of the row, "%" a text.
    const QStringList& Items() const { return m_items; }
    // The items joined by blanks, as the line 表达式 shows them.
    QString ExpressionText() const { return m_items.join(QLatin1Char(' ')); }
    // 自动编号 takes start and width (0 without 零填充); the aggregates a child field by its
    // Chinese name. False when the function or field is not offered.
    bool AddFormula(const QString& function, const QString& fieldChName = {}, int start = 1, int width = 0);
    bool AddField(const QString& chName);
    // An empty text is refused with "请输入字符串".
    bool AddString(const QString& text);
    void Clear() { m_items.clear(); }

    // --- Applying --------------------------------------------------------------------------------
    struct Request {
        QString target;  // Chinese name of the field changed
        BatchEditMode mode = BatchEditMode::Whole;
        int start = 1;   // 部分修改: 起始位置 (1 the first character)
        int length = 0;  // 部分修改: 取值长度
        QString find;    // 查找修改: 查找值
    };
    enum class Outcome { Refused, Stopped, Done };
    // Asks its questions, then changes the rows; progress(position, total) after each row.
    // Refused: a question or a missing value kept everything; Stopped: a row could not be saved
    // (the rows saved before it stay, the expression is emptied); Done: every row was visited.
    Outcome Apply(const Request& request, const std::function<void(int, int)>& progress = {});
    // Rows saved by the runs so far.
    int Changed() const { return m_changed; }

    // The value of the expression for the grid's current row, index being the number of rows
    // changed before it in this run. Nothing when a statement failed.
    std::optional<QString> ValueFor(int index) const;

private:
    QString fieldNameOf(const QString& table, const QString& chName) const;

    Session& m_session;
    ArchiveGrid& m_grid;
    QString m_table;
    int m_level = 0;
    QString m_child;
    QStringList m_fields;
    QStringList m_items;
    int m_changed = 0;
};

}  // namespace pelor

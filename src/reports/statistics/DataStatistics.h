// SPDX-License-Identifier: GPL-3.0-or-later
// 数据统计: the grouped statement a statistics scheme gives, completed by the rows the user may
// count (archived rows, the user's fonds), its result as an editable table, and the chart of a
// result of two or three columns as plain data. The windows are in reports/forms/Tfrm_tj.h.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace pelor {

struct Session;
struct TCurrentUser;

// The pieces of a scheme run (SelectStatScheme) with the condition completed.
struct StatisticsStatement {
    QString table;
    QString title;
    QString select;     // "Select … From <table> "
    QString condition;  // " Where …"
    QString group;      // " Group by …"
    QString order;      // " Order by <captions>"
};

// The loan table switches the window to the loan cube (any letter case).
bool IsLoanTable(const QString& table);
// The raw rows of these tables are no archive rows (S_BORROW, S_LOG, S_LOGIN).
bool RawRowsAreArchiveRows(const QString& table);
// The user counts only the own fonds: a fonds is set and the role is no multi-fonds administrator.
bool IsBoundToFonds(const TCurrentUser& user);

// The first whole ATTR= outside literals (in any case) replaced by 0=, at its place; the text
// as it is when there is none. Longer names (XATTR=) and literals ('ATTR=1') are kept.
QString NeutraliseAttrTerm(const QString& condition);

// The condition with the terms the table asks for: the loan, login and log tables (a name with
// S_) only lose their ATTR term; every other table counts archived rows (ATTR=0) of the fonds the
// user administers when bound to a fonds.
QString CompleteCondition(Session& session, const QString& table, const QString& condition);

// The result statement: the grouped select wrapped so that its order can name the captions.
QString StatisticsQueryText(const StatisticsStatement& st);

// The condition of the raw rows: the condition text without its leading " Where".
QString RawRowsCondition(const QString& condition);

// The result of a statistics run: its captions and rows, which the user may append to, insert
// into and delete from (the grid edits it in place).
class ResultTable : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Runs the statement on the shared connection; on failure the table is closed and false
    // returned with the database's error.
    bool open(Session& session, const QString& sql, QString* error = nullptr);
    void close();
    bool isOpen() const { return m_open; }
    // Fills the table directly (a result kept elsewhere).
    void assign(const QStringList& captions, const QList<QVariantList>& rows);

    const QStringList& captions() const { return m_captions; }
    const QList<QVariantList>& rows() const { return m_rows; }
    QVariant cell(int row, int column) const { return m_rows.value(row).value(column); }

    // 增加, 插入 and 删除: an empty row at the end or before row, the row removed.
    void appendEmptyRow();
    void insertEmptyRow(int row);
    void deleteRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // Told when the table opens or closes.
    void openChanged(bool open);

private:
    QStringList m_captions;
    QList<QVariantList> m_rows;
    bool m_open = false;
};

// A chart of the result as data: categories along the axis and one series per set.
struct ChartPoint {
    QString label;
    double value = 0;
};
struct ChartSeries {
    QString title;
    QList<ChartPoint> points;
};
struct ChartData {
    bool stacked = false;      // three columns: a set per value of the second column
    QStringList categories;    // the labels along the axis
    QList<ChartSeries> series;
};

// Two columns: one series with a point per row (label the first column, value the second);
// three columns: a category per distinct first column and a stacked series per distinct second
// column, summing the third. Nothing for any other count of columns.
std::optional<ChartData> BuildChartData(const QStringList& captions, const QList<QVariantList>& rows);

// ExportDataToExcel: "【title】表" in A1, the captions in row 2, every non-null value in brackets
// from row 3 (null cells stay empty), the columns fitted to their texts; written as .xlsx. False
// with the writer's error.
bool ExportResultWorkbook(const QStringList& captions, const QList<QVariantList>& rows, const QString& title,
                          const QString& path, QString* error = nullptr);

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of 借阅统计 in the return-management window: the loans of a fonds, a list of them by
// a loan condition, and the counts by record, borrower or archive type over a period, with the
// result that the count grid shows.
//
// A count statement is composed from its parts (the type's select list, the period, the fonds
// and the GROUP BY), so that nothing in a condition or a value can move the fonds term. The
// fonds is written as a text literal, the period bound.
#pragma once

#include "use/borrow/LoanTerms.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace pelor {

class Database;
class Dialect;
class Query;
struct Session;

// A column of the count grid: the result's field and its caption.
struct CountColumn {
    QString field;
    QString caption;
};

// The counts of 按借阅频率 in the order of its radio buttons.
enum class LoanCountType { ByRecord = 0, ByBorrower = 1, ByArchiveType = 2 };

// The loans of the fonds, reservations left out: the loan grid's condition and the statement of
// the count grid before any count.
QString LoansOfFondsCondition(const Dialect& dialect, const QString& fonds);
QString LoansOfFondsStatement(const Dialect& dialect, const QString& fonds);
// The loans of the fonds under a condition of the loan condition dialog.
QString LoanListStatement(const Dialect& dialect, const QString& fonds, const QString& condition);
// The user columns of S_BORROW under their Chinese names; none when the table is missing.
QList<CountColumn> LoanListColumns(Session& session);

// The count of a type over the loans of the fonds borrowed within the period, and its columns.
SqlTerm LoanCountStatement(const Dialect& dialect, LoanCountType type, const QDateTime& from, const QDateTime& to,
                           const QString& fonds);
QList<CountColumn> LoanCountColumns(LoanCountType type);

// The rows of the count grid. A list of loans is read a page at a time as the grid asks for it
// and counted by the database; a count, one row per group, is read whole.
class CountResult {
public:
    explicit CountResult(Database& db);
    ~CountResult();

    // Opens a statement over the columns; false when it failed (the result is then empty, the
    // columns kept).
    bool openList(const QString& sql, const QList<CountColumn>& columns);
    bool openCount(const SqlTerm& statement, const QList<CountColumn>& columns);
    void close();

    bool isOpen() const { return m_open; }
    const QList<CountColumn>& columns() const { return m_columns; }
    // The rows read so far, and whether more are to come.
    int fetched() const { return m_rows; }
    bool canFetchMore() const { return m_query != nullptr; }
    // Reads up to n more rows; the number read.
    int fetchMore(int n);
    QVariant value(int row, int column) const;
    // Every row of the result (-1 when the counting failed).
    int recordCount();

private:
    bool start(const QString& sql, const QVariantList& binds, const QList<CountColumn>& columns);
    void finishReading();

    Database& m_db;
    QList<CountColumn> m_columns;
    std::vector<int> m_source;       // the result column of each column (-1: none)
    int m_resultColumns = 0;
    std::vector<QVariant> m_values;  // the rows read, every result column of each
    int m_rows = 0;
    std::unique_ptr<Query> m_query;  // open while rows are left to read
    QString m_countSql;              // the count of a list; empty for a count read whole
    int m_count = -1;
    bool m_open = false;
};

}  // namespace pelor

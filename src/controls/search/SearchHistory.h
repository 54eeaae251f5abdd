// SPDX-License-Identifier: GPL-3.0-or-later
// The searches kept per table in SEARCHHISTORY (the newest rows of all tables and both pages
// together), their walk with the four history buttons, and the delimited text in which a
// stored search keeps a list (operators and values of the grid, rows and pieces of a combined
// condition).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

struct Session;

// How many searches are kept.
inline constexpr int kKeptSearches = 1000;

// Items joined by commas; an item that is empty or holds a comma, a double quote or a
// character up to the blank is written in double quotes with its double quotes doubled.
QString DelimitedText(const QStringList& items);
// The items of a delimited text (quoted or not).
QStringList SplitDelimitedText(const QString& text);

enum class SearchMode { Direct = 0, Combined = 1 };

struct SearchHistoryRow {
    int did = 0;
    QString asql;
    QString aop;
    QString alstr;
};

// Appends a search, numbered by the row allocator; false when it could not be stored (the
// search goes on).
bool SaveSearchHistory(Session& session, const QString& table, SearchMode mode, const QString& asql,
                       const QString& aop, const QString& alstr);
// The searches of a table and page, oldest first.
QList<SearchHistoryRow> LoadSearchHistory(Session& session, const QString& table, SearchMode mode);
// Keeps the newest kKeptSearches rows by DID; errors are ignored.
void TrimSearchHistory(Session& session);

// The walk through the stored searches of one page. It starts on the newest row with the mark
// of a walk begun unset.
class SearchHistoryWalk {
public:
    void setRows(const QList<SearchHistoryRow>& rows);
    bool isEmpty() const { return m_rows.isEmpty(); }
    int position() const { return m_pos; }

    // Each answers the row to load, or none.
    const SearchHistoryRow* First();
    // The row before; the first press of a walk loads the newest row itself.
    const SearchHistoryRow* Prior();
    // Only once a walk has begun.
    const SearchHistoryRow* Next();
    const SearchHistoryRow* Last();

private:
    const SearchHistoryRow* current() const;

    QList<SearchHistoryRow> m_rows;
    int m_pos = -1;
    bool m_begun = false;
};

}  // namespace pelor

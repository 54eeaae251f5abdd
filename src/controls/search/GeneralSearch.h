// SPDX-License-Identifier: GPL-3.0-or-later
// What the general search window does, without its widgets: the grid of the direct search, the
// special queries of the table's level, the histories of both condition pages, and 查询 with
// its count test, the stored search and the query log. The window shows the pages and hands
// over the combined builder it embeds.
#pragma once

#include "DirectCondition.h"
#include "SearchHistory.h"
#include "SpecialQueries.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

class ConditionBuilder;
struct Session;

// A column of the data a window shows, by its display name; the grid then lists the visible
// ones in the window's order.
struct SearchSourceField {
    QString name;
    bool visible = true;
};

enum class SearchPage { Direct = 0, Combined = 1, Special = 2 };
enum class HistoryButton { First, Prior, Next, Last };

class GeneralSearch {
public:
    explicit GeneralSearch(Session& session);

    QString TableName;
    QString Condition;
    QString LevelWord;
    SiblingTables Siblings;

    // The columns the grid lists; none: every user column in catalogue order.
    void setSource(const QList<SearchSourceField>* source) { m_source = source; }
    // The builder of the combined page.
    void setCombinedBuilder(ConditionBuilder* builder) { m_builder = builder; }

    // What showing does: the level and sibling tables, the special queries, both histories and
    // the grid's rows. False ("请选择要检索的表" told) when the field catalogue cannot be read.
    bool Open();
    // The page shown first, by 设置.ini.
    int StartPage() const;

    QList<DirectRow>& rows() { return m_rows; }
    QStringList RowFieldNames() const;
    const QList<SpecialQuery>& specialQueries() const { return m_special; }
    const SearchHistoryWalk& history(SearchPage page) const;

    // 查询 on a page (special: the chosen query, -1 none). True when the dialog is to close with
    // the condition in brackets; false when it stays open (a message told why).
    bool Query(SearchPage page, int special = -1);
    // 列出所有 and 退出.
    void ListAll() { Condition = QStringLiteral(" 1=1 "); }
    // 清空 of the grid, or of the builder's list.
    void Clear(SearchPage page);
    // A history button on a page; true when a stored search was loaded.
    bool Browse(SearchPage page, HistoryButton button);

    void LoadDirectHistory(const SearchHistoryRow& row);
    void LoadCombinedHistory(const SearchHistoryRow& row);

private:
    bool queryDirect();
    bool queryCombined();
    bool countTest();

    Session& m_session;
    const QList<SearchSourceField>* m_source = nullptr;
    ConditionBuilder* m_builder = nullptr;
    QList<DirectRow> m_rows;
    QList<SpecialQuery> m_special;
    SearchHistoryWalk m_direct;
    SearchHistoryWalk m_combined;
};

// The texts of the window.
QString BadConditionMessage();

}  // namespace pelor

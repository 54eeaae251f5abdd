// SPDX-License-Identifier: GPL-3.0-or-later
#include "GeneralSearch.h"

#include "controls/conditions/ConditionBuilder.h"
#include "controls/conditions/ConditionFields.h"
#include "controls/conditions/QueryLog.h"
#include "core/DbRoutines.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"

#include <QDir>

namespace pelor {

namespace {

// Runs the three pages of a search dialog (direct, combined, special) over one table. Open reads
// TableName, so that must be set first, and then loads the special queries, both histories and the
// rows of the direct page. Query turns the chosen page into Condition, lets the database test it
// and puts it in parentheses. Condition is shared by all pages and is written before that test, so
// it is a usable result only after Query has returned true. Browse puts a saved search back into
// the page's input.
const QString kAnyField = QStringLiteral("任意字段");
const QString kNoTable = QStringLiteral("请选择要检索的表");
const QString kRangeWrong = QStringLiteral("按范围查询输入有误，应该包含“~ ”符号");
const QString kChooseQuery = QStringLiteral("请选择一个查询！");

// An empty list counts as blank too, so a combined page without any piece searches everything.
bool blankPieces(const QStringList& pieces)
{
    for (const QString& p : pieces)
        if (!TrimLow(p).isEmpty())
            return false;
    return true;
}

}  // namespace

QString BadConditionMessage() { return QStringLiteral("查询条件错误，请重新输入"); }

GeneralSearch::GeneralSearch(Session& session) : m_session(session) {}

bool GeneralSearch::Open()
{
    // LevelWord has to be set before the special queries are loaded, since it selects them;
    // Siblings is needed later, when Query builds a special condition.
    LevelWord = LevelWordOf(TableName);
    Siblings = SiblingTablesOf(TableName);
    m_special = LoadSpecialQueries(SpecialQueriesFile(m_session.programDir), LevelWord);
    m_direct.setRows(LoadSearchHistory(m_session, TableName, SearchMode::Direct));
    m_combined.setRows(LoadSearchHistory(m_session, TableName, SearchMode::Combined));
    // Cleared before the catalogue is read, so a failed Open leaves no rows of an earlier table
    // behind.
    m_rows.clear();
    QList<ConditionField> fields;
    if (!LoadConditionFields(m_session, TableName, fields)) {
        MsgInfo(m_session.prompter, kNoTable);
        return false;
    }
    // This row must stay first: BuildDirectCondition starts at row 1, and queryDirect takes the
    // any-field value from the first row. ANY is not a column of the table.
    m_rows.append({kAnyField, QStringLiteral("ANY"), 1, DefaultDirectOperator(), {}});
    auto add = [&](const ConditionField& f) {
        m_rows.append({f.chName, f.fieldName.toUpper(), f.fieldType, DefaultDirectOperator(), {}});
    };
    if (!m_source) {
        for (const ConditionField& f : fields)
            add(f);
        return true;
    }
    // With a source given, its order decides the order of the rows. Fields are matched by display
    // name; hidden ones and those missing from the catalogue get no row.
    for (const SearchSourceField& s : *m_source) {
        if (!s.visible)
            continue;
        const QString name = TrimLow(s.name);
        for (const ConditionField& f : fields)
            if (f.chName.compare(name, Qt::CaseInsensitive) == 0) {
                add(f);
                // If several catalogue entries share a display name, the first one is taken.
                break;
            }
    }
    return true;
}

int GeneralSearch::StartPage() const
{
    const int v = IniFile(QDir(m_session.programDir).filePath(QStringLiteral("设置.ini")))
                      .readInteger(QStringLiteral("检索页面显示"), QStringLiteral("页面"), 1);
    // The setting counts from 1, the result from 0: 3 gives 2, while 0 or 4 falls back to the
    // first page.
    return v >= 1 && v < 4 ? v - 1 : 0;
}

QStringList GeneralSearch::RowFieldNames() const
{
    QStringList names;
    // The names keep the positions of the rows, so index 0 is ANY.
    for (const DirectRow& r : m_rows)
        names.append(r.fieldName);
    return names;
}

const SearchHistoryWalk& GeneralSearch::history(SearchPage page) const
{
    return page == SearchPage::Combined ? m_combined : m_direct;
}

bool GeneralSearch::queryDirect()
{
    const DirectConditionResult r = BuildDirectCondition(m_session.dialect(), TableName, m_rows);
    if (r.rangeError) {
        m_session.prompter.message(QStringLiteral("查询"), kRangeWrong, BoxIcon::Warning);
        return false;
    }
    // Set only after the range check, so a wrong range leaves the previous Condition in place.
    Condition = r.condition;
    if (!m_rows.isEmpty() && !TrimLow(m_rows.first().value).isEmpty())
        Condition += QStringLiteral(" AND ") + AnyFieldCondition(m_session, TableName, m_rows.first().value);
    // A search that restricts nothing is not put into the history.
    if (TrimLow(Condition) != QLatin1String("1=1")) {
        QStringList ops, values;
        // Every row is saved, blank ones included, because LoadDirectHistory puts operators and
        // values back by position.
        for (const DirectRow& row : m_rows) {
            ops.append(row.op);
            values.append(row.value);
        }
        SaveSearchHistory(m_session, TableName, SearchMode::Direct, Condition, DelimitedText(ops), DelimitedText(values));
    }
    LogQuery(m_session, TableName, kFuzzyQuery, QStringLiteral("检索"));
    return true;
}

bool GeneralSearch::queryCombined()
{
    // Without a builder or any filled piece the page restricts nothing, which is a valid search
    // and not an error.
    if (!m_builder || blankPieces(m_builder->pieces())) {
        Condition = QStringLiteral(" 1=1 ");
        return true;
    }
    // An incomplete list is refused here, not searched as everything.
    if (!m_builder->Query()) {
        MsgWarn(m_session.prompter, BadConditionMessage());
        return false;
    }
    Condition = m_builder->GetCondition();
    const QString trimmed = TrimLow(Condition);
    // Both texts are conditions that are always true, so neither is worth a history entry.
    if (trimmed != QLatin1String("1=1") && trimmed != QLatin1String("(1=1) AND (1=1 )"))
        SaveSearchHistory(m_session, TableName, SearchMode::Combined, Condition, DelimitedText(m_builder->rows()),
                          DelimitedText(m_builder->pieces()));
    return true;
}

bool GeneralSearch::countTest()
{
    // The namespace is needed because inside this class the plain name Query means the member
    // function. Only the success of open matters; the count is not read, so a condition without
    // hits passes.
    pelor::Query q(m_session.db());
    if (q.open(QStringLiteral("Select count(*) from ") + TableName + QStringLiteral(" where ") + Condition))
        return true;
    MsgWarn(m_session.prompter, BadConditionMessage());
    return false;
}

bool GeneralSearch::Query(SearchPage page, int special)
{
    // The table's name goes into the statements as it stands.
    if (!IsPlainIdentifier(TableName)) {
        MsgWarn(m_session.prompter, BadConditionMessage());
        return false;
    }
    switch (page) {
    case SearchPage::Direct:
        if (!queryDirect())
            return false;
        break;
    case SearchPage::Combined:
        if (!queryCombined())
            return false;
        break;
    case SearchPage::Special:
        // A negative index, as for a list without a selection, is refused here as well.
        if (special < 0 || special >= m_special.size()) {
            m_session.prompter.message(QStringLiteral("选择查询"), kChooseQuery, BoxIcon::Warning);
            return false;
        }
        Condition = SpecialCondition(m_special.at(special).statement, Siblings);
        break;
    }
    // The bare 1=1 needs no test, which saves counting the whole table.
    if (TrimLow(Condition) != QLatin1String("1=1") && !countTest())
        return false;
    // The parentheses keep an OR inside the condition from binding to whatever a caller joins to
    // it.
    if (!Condition.isEmpty())
        Condition = QLatin1Char('(') + Condition + QLatin1Char(')');
    TrimSearchHistory(m_session);
    return true;
}

// Only the input of the page is reset; Condition and the position in the history stay. The special
// page has no input to reset.
void GeneralSearch::Clear(SearchPage page)
{
    if (page == SearchPage::Direct) {
        for (DirectRow& r : m_rows) {
            r.op = DefaultDirectOperator();
            r.value.clear();
        }
    } else if (page == SearchPage::Combined && m_builder) {
        m_builder->SetList({}, {});
    }
}

bool GeneralSearch::Browse(SearchPage page, HistoryButton button)
{
    if (page == SearchPage::Special)
        return false;
    SearchHistoryWalk& walk = page == SearchPage::Direct ? m_direct : m_combined;
    const SearchHistoryRow* row = nullptr;
    switch (button) {
    case HistoryButton::First: row = walk.First(); break;
    case HistoryButton::Prior: row = walk.Prior(); break;
    case HistoryButton::Next: row = walk.Next(); break;
    case HistoryButton::Last: row = walk.Last(); break;
    }
    // Without a history row the page's input and Condition stay as they were.
    if (!row)
        return false;
    if (page == SearchPage::Direct)
        LoadDirectHistory(*row);
    else
        LoadCombinedHistory(*row);
    return true;
}

void GeneralSearch::LoadDirectHistory(const SearchHistoryRow& row)
{
    Condition = row.asql;
    const QStringList ops = SplitDelimitedText(row.aop);
    const QStringList values = SplitDelimitedText(row.alstr);
    // Rows beyond the saved lists are reset: with three saved entries and five rows, the last two
    // get the default operator and an empty value.
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        m_rows[i].op = i < ops.size() ? ops.at(i) : DefaultDirectOperator();
        m_rows[i].value = values.value(i);
    }
}

void GeneralSearch::LoadCombinedHistory(const SearchHistoryRow& row)
{
    // The saved condition is taken over even without a builder; only the list needs one.
    Condition = row.asql;
    if (m_builder)
        m_builder->SetList(SplitDelimitedText(row.aop), SplitDelimitedText(row.alstr));
}

}  // namespace pelor

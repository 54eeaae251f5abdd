// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldCorrespondence.h"

#include "core/GridListRoutines.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/Text.h"
#include "settings/FieldSettingsTexts.h"
#include "settings/SettingRows.h"

#include <functional>

namespace pelor {

namespace t = fieldtexts;

namespace {

QString text(const char* s) { return QString::fromUtf8(s); }

QList<ListItemText> asItemTexts(const ListItems& items)
{
    QList<ListItemText> out;
    for (const ListItem& i : items)
        out.append({i.caption, i.subItems});
    return out;
}

// Puts the source in the caption, since DropField searches the rules by source name.
QList<ListItemText> sourcesOf(const QList<RuleRow>& rows)
{
    QList<ListItemText> out;
    for (const RuleRow& r : rows)
        out.append({r.source, {r.rule, r.target}});
    return out;
}

}  // namespace

// The last word is empty, so a rule can also be set back to blank.
QStringList FieldCorrespondence::RuleWords()
{
    return {QStringLiteral("等于"), QStringLiteral("求和"), QStringLiteral("平均"), QStringLiteral("最大值"),
            QStringLiteral("最小值"), QStringLiteral("最小值-最大值"), QStringLiteral("罗列"), QStringLiteral("")};
}

QString FieldCorrespondence::NextCaption() const
{
    return text(m_page == 1 ? t::kNextCaption : t::kFinishCaption);
}

// Returns to the first page and reads the pairs afresh, so lines that Add or Delete changed in
// memory are replaced by what is stored.
void FieldCorrespondence::Load()
{
    m_title = text(t::kTitleStart);
    m_page = 1;
    ListItems all;
    FillFieldMapList(m_s, all, QStringLiteral("S_ZDDYFZB"), {}, {}, 3);
    m_pairs.clear();
    // Rows that name no table come back as blank items.
    for (const ListItem& item : all) {
        if (!item.caption.isEmpty() || !item.subItems.value(0).isEmpty())
            m_pairs.append(item);
    }
}

// Finds the tables of a pair by its two shown names, taking the lowest DID if several rows match.
// There are three outcomes: true with both tables; false with readable false when the query
// failed; false with readable true when the index is out of range or no row matches.
bool FieldCorrespondence::lookUp(int index, QString& source, QString& target, bool& readable)
{
    readable = true;
    if (index < 0 || index >= m_pairs.size())
        return false;
    Query q(m_s.db());
    if (!q.open(QStringLiteral("SELECT SCTABLE,DCTABLE FROM S_ZDDYFZB WHERE SCNAME=? AND DCNAME=? ORDER BY DID"),
                {NonNullText(m_pairs[index].caption), NonNullText(m_pairs[index].subItems.value(0))})) {
        readable = false;
        return false;
    }
    if (q.eof())
        return false;
    source = TrimLow(q.text(QStringLiteral("SCTABLE")));
    target = TrimLow(q.text(QStringLiteral("DCTABLE")));
    return true;
}

// m_source and m_target change together, and only when a row was found. A pair without a row is
// passed over silently; only a failed query gives a message.
void FieldCorrespondence::ClickPair(int index)
{
    bool readable = true;
    QString source, target;
    if (lookUp(index, source, target, readable)) {
        m_source = source;
        m_target = target;
    } else if (!readable) {
        MsgInfo(m_s.prompter, text(t::kPairUnreadable));
    }
}

void FieldCorrespondence::Add(const TablePair& pair)
{
    if (pair.sourceName.isEmpty() || pair.targetName.isEmpty())
        return;
    // Duplicates are judged by the shown names, not the table names, because lookUp later finds
    // the row by those names alone.
    if (ListHasItem(asItemTexts(m_pairs), pair.sourceName, pair.targetName, 0)) {
        MsgInfo(m_s.prompter, text(t::kDuplicatePair));
        return;
    }
    m_pairs.append({pair.sourceName, {pair.targetName}});
    m_source = pair.sourceTable;
    m_target = pair.targetTable;
    Database& db = m_s.db();
    // The number InsertNumberedRow hands in is bound first, as the DID; a negative result means
    // that no row was stored.
    const int did = InsertNumberedRow(db, QStringLiteral("S_ZDDYFZB"), [&](int number) {
        return db.exec(QStringLiteral("INSERT INTO S_ZDDYFZB(DID,SCTABLE,SCNAME,DCTABLE,DCNAME,BZ) VALUES(?,?,?,?,?,?)"),
                       {number, NonNullText(pair.sourceTable), pair.sourceName, NonNullText(pair.targetTable),
                        pair.targetName, QStringLiteral("")});
    });
    if (did < 0)
        MsgInfo(m_s.prompter, text(t::kPairAddFailed));
}

// Removes a pair together with its stored field rules. The rules are kept under table names while
// the list shows only captions, so lookUp has to translate first.
void FieldCorrespondence::Delete(int index)
{
    if (index < 0 || index >= m_pairs.size() || m_pairs[index].caption.isEmpty()
        || m_pairs[index].subItems.value(0).isEmpty())
        return;
    bool readable = true;
    QString source, target;
    if (lookUp(index, source, target, readable)) {
        m_source = source;
        m_target = target;
        Database& db = m_s.db();
        Transaction tx(db);
        // Each step runs only if the one before succeeded, so the commit is reached only after
        // both deletes, and a pair never goes while its rules stay.
        const bool ok = tx.ok()
                        && db.exec(QStringLiteral("DELETE FROM S_ZDDYFZB WHERE SCTABLE=? AND DCTABLE=?"), {source, target})
                        && db.exec(QStringLiteral("DELETE FROM S_DAWJKZDDY WHERE SRCTBL=? AND DSTTBL=?"), {source, target})
                        && tx.commit();
        if (!ok) {
            tx.rollback();
            MsgInfo(m_s.prompter, text(t::kPairDeleteFailed));
            return;
        }
    } else if (!readable) {
        MsgInfo(m_s.prompter, text(t::kPairDeleteFailed));
        return;
    }
    // Reached after the commit, or when no stored row matched and only the line in the list is
    // left to remove. Failures return earlier, so a pair that is still stored stays visible.
    m_pairs.removeAt(index);
}

// Moves from the pairs to the rules of the chosen pair and returns true only when page 2 is
// reached.
bool FieldCorrespondence::Next(int index)
{
    if (m_page != 1)
        return false;
    if (index < 0 || index >= m_pairs.size()) {
        MsgInfo(m_s.prompter, text(t::kChoosePair));
        return false;
    }
    ClickPair(index);
    TreeNodes tree;
    // The tree is built in a local variable, so a failure here leaves the page, the old tree and
    // the old rules as they were.
    if (!FillFieldTree(m_s, QStringLiteral("F_") + m_source, m_pairs[index].caption, tree))
        return false;
    m_tree = tree;
    ListItems items;
    FillFieldMapList(m_s, items, m_target, {}, {}, 1);
    FillFieldMapList(m_s, items, QStringLiteral("S_DAWJKZDDY"), m_source, m_target, 4);
    m_rules.clear();
    for (const ListItem& item : items) {
        // Catalogue rows without a name come back as blank items.
        if (item.subItems.size() >= 2)
            m_rules.append({item.caption, item.subItems[0], item.subItems[1]});
    }
    m_title = text(t::kTitleRules);
    m_page = 2;
    m_pressedColumn.clear();
    // Automatic pairing runs only if no row has a source yet. One stored rule is enough to prevent
    // it, as it would overwrite sources and rule words already chosen.
    bool anyStored = false;
    for (const RuleRow& r : m_rules)
        anyStored = anyStored || !r.source.isEmpty();
    if (!anyStored)
        pairAutomatically();
    return true;
}

// Walks the tree depth first, a parent before its children, and gives each node to the first rule
// row whose target has the same caption. A node "A" turns the row with target "A" into source "A"
// with the rule "等于"; rows without a namesake stay blank.
void FieldCorrespondence::pairAutomatically()
{
    // The walk calls itself for the children, so it is held in a named std::function, which a
    // plain auto lambda could not refer to inside its own body.
    std::function<void(const TreeNode&)> visit = [&](const TreeNode& node) {
        for (RuleRow& r : m_rules) {
            if (r.target == node.caption) {
                r.source = node.caption;
                r.rule = QStringLiteral("等于");
                break;
            }
        }
        for (const TreeNode& child : node.children)
            visit(child);
    };
    for (const TreeNode& n : m_tree)
        visit(n);
}

// Only the page and title change. The rules stay in memory, but Next builds them anew, so edits
// not stored by Finish are lost on going forward again.
void FieldCorrespondence::Back()
{
    if (m_page != 2)
        return;
    m_page = 1;
    m_title = text(t::kTitleBack);
}

// A name already found among the sources is refused, and so is a row that has a source: ClearRow
// has to empty it first. An accepted field starts with the rule "等于".
void FieldCorrespondence::DropField(int row, const QString& name)
{
    if (row < 0 || row >= m_rules.size())
        return;
    if (ListHasItem(sourcesOf(m_rules), name, {}, 1))
        return;
    if (!m_rules[row].source.isEmpty())
        return;
    m_rules[row].source = name;
    m_rules[row].rule = QStringLiteral("等于");
}

// The target stays, so the row can be filled again; without a source Finish leaves it out.
void FieldCorrespondence::ClearRow(int row)
{
    if (row < 0 || row >= m_rules.size())
        return;
    m_rules[row].source.clear();
    m_rules[row].rule.clear();
}

void FieldCorrespondence::PressColumn(const QString& caption) { m_pressedColumn = caption; }

// Next clears the pressed column, so the box is hidden each time the rules page opens, until the
// rule column is pressed.
bool FieldCorrespondence::RuleBoxShown() const { return m_pressedColumn == text(t::kRuleColumn); }

// A row without a source takes no rule, since Finish would not store it. The word is not compared
// with RuleWords.
void FieldCorrespondence::ChooseRule(int row, const QString& word)
{
    if (row < 0 || row >= m_rules.size() || m_rules[row].source.isEmpty())
        return;
    m_rules[row].rule = TrimLow(word);
}

// Translates the shown names back to field names and replaces all stored rules of this table pair.
// Rows without a source are left out: three rows of which one is blank give at most two stored
// rules.
void FieldCorrespondence::Finish()
{
    if (m_page != 2)
        return;
    const QHash<QString, QString> sources = FieldNamesByChName(m_s, m_source);
    const QHash<QString, QString> targets = FieldNamesByChName(m_s, m_target);
    QList<QVariantList> rows;
    for (const RuleRow& r : m_rules) {
        if (r.source.isEmpty())
            continue;
        const QString sField = sources.value(r.source);
        const QString dField = targets.value(r.target);
        // A name no longer in its catalogue would store a rule without a field.
        if (sField.isEmpty() || dField.isEmpty())
            continue;
        // The six values follow the INSERT columns after DID, which RewriteNumberedRows is left to
        // number. A change to the column list has to be made here too, in the same order.
        rows.append({m_source, sField, m_target, dField, NonNullText(r.rule), QStringLiteral("")});
    }
    // Unless both tables are catalogued the rewrite is not called, so the rules already stored are
    // not deleted.
    const bool catalogued = IsCataloguedTable(m_s, m_source) && IsCataloguedTable(m_s, m_target);
    const RewriteOutcome out =
        catalogued ? RewriteNumberedRows(m_s, QStringLiteral("DELETE FROM S_DAWJKZDDY WHERE SRCTBL=? AND DSTTBL=?"),
                                         {m_source, m_target}, QStringLiteral("S_DAWJKZDDY"),
                                         QStringLiteral("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,SFIELD,DSTTBL,DFIELD,DYGZ,BZ) "
                                                        "VALUES(?,?,?,?,?,?,?)"),
                                         rows)
                   : RewriteOutcome{};
    if (!out.ok) {
        MsgInfo(m_s.prompter, text(t::kRulesFailed));
        return;
    }
    // Finishing with every row cleared inserts nothing and therefore ends without the message.
    if (!m_rules.isEmpty() && out.inserted > 0)
        MsgInfo(m_s.prompter, text(t::kRulesSaved));
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// The field-correspondence wizard's state and rules: the registered table pairs (S_ZDDYFZB), the
// pair being worked on, and its rule rows (S_DAWJKZDDY), one per target field.
#pragma once

#include "core/TreeFillers.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

struct Session;

// A pair as the add-pair dialog hands it back: two display names and two tables.
struct TablePair {
    QString sourceName;
    QString targetName;
    QString sourceTable;
    QString targetTable;
};

// One row of the rule list: the source field's and the target field's Chinese names and the rule.
struct RuleRow {
    QString source;
    QString rule;
    QString target;
};

class FieldCorrespondence {
public:
    explicit FieldCorrespondence(Session& session) : m_s(session) {}

    // The rule drop-down's entries: the seven rule words in their order, then an empty one.
    static QStringList RuleWords();

    // Fills the pair list.
    void Load();
    // Caption = source display name, first sub-item = target display name.
    const ListItems& Pairs() const { return m_pairs; }

    // Makes the pair of the entry current (looked up by its two names).
    void ClickPair(int index);
    // Registers a pair chosen in the add-pair dialog; an empty name does nothing.
    void Add(const TablePair& pair);
    // Removes the entry's pair and its rules (the pair looked up by its names).
    void Delete(int index);

    // 下一步> with the selected entry (-1 for none): the source fields, the rule rows with the
    // stored rules, and the automatic pairing; false when the wizard stays on page 1.
    bool Next(int index);
    // <上一步: back to the pair list (nothing on page 1).
    void Back();
    // 完成: rewrites the pair's rules from the rule rows.
    void Finish();

    // Editing the rule rows.
    void DropField(int row, const QString& name);
    void ClearRow(int row);
    void PressColumn(const QString& caption);
    // The rule drop-down is shown while the column last pressed is 对应规则.
    bool RuleBoxShown() const;
    void ChooseRule(int row, const QString& word);

    int Page() const { return m_page; }
    QString Title() const { return m_title; }
    QString NextCaption() const;
    bool PairButtonsEnabled() const { return m_page == 1; }
    QString SourceTable() const { return m_source; }
    QString TargetTable() const { return m_target; }
    const TreeNodes& SourceTree() const { return m_tree; }
    const QList<RuleRow>& Rules() const { return m_rules; }

private:
    // The tables of the entry's pair; false when the row cannot be read or is missing.
    bool lookUp(int index, QString& source, QString& target, bool& readable);
    void pairAutomatically();

    Session& m_s;
    ListItems m_pairs;
    QString m_source;
    QString m_target;
    QString m_pressedColumn;
    QString m_title;
    int m_page = 1;
    TreeNodes m_tree;
    QList<RuleRow> m_rules;
};

}  // namespace pelor

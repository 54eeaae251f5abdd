// SPDX-License-Identifier: GPL-3.0-or-later
// The condition list behind both condition builders: display rows ending in a placeholder row
// " ", and beside them one SQL piece per row. The user picks a column, an operator and a value
// and adds the condition, joins conditions with 并且, 或者, 非 and brackets, changes, deletes and
// finally searches (检索) or lists all (列所有). Where the two builders differ, their rule
// tables decide. Values enter the pieces only as literals of the dialect; 检索 refuses a list
// whose pieces do not make a whole condition.
#pragma once

#include "controls/conditions/ConditionFields.h"
#include "controls/conditions/ConditionRules.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace pelor {

struct Session;

// What choosing a column shows.
struct FieldChoice {
    ValueClass cls = ValueClass::None;
    QStringList operators;
    QStringList codes;         // the code list's values
    bool codesInFront = false;  // the code list stands in front of the value edit
    bool dateInFront = false;
    bool editEnabled = true;
    bool classifyVisible = false;  // the classification picker "..."
};

// What the value editors hold when a condition is added.
struct ConditionInput {
    int op = -1;          // index in the operator list; -1 none chosen
    QString value;        // the value edit
    bool codeChosen = false;
    QDate date;           // the date picker
};

// A condition row taken apart.
struct ParsedRow {
    QString name;
    QString op;
    QString value;
    QDate date;  // valid when the value named a date
};
ParsedRow ParseConditionRow(const QString& row);

class ConditionBuilder {
public:
    ConditionBuilder(Session& session, const BuilderRules& rules);

    void SetContext(const QString& table, const QString& initial, bool logEnabled);
    QString table() const { return m_table; }
    QString initialCondition() const { return m_initial; }
    bool logEnabled() const { return m_log; }

    // What showing does: the placeholder (a new list where the rules say so), no modes, the
    // columns read anew ("无法打开字段定义信息库!" when they cannot be).
    void Show();
    const QList<ConditionField>& fields() const { return m_fields; }
    QStringList fieldNames() const;

    // Chooses a column by its position (-1: none); "此字段类型不能检索！" for a type that cannot
    // be searched.
    FieldChoice ChooseField(int index);
    int field() const { return m_field; }
    ValueClass valueClass() const { return m_cls; }

    enum class Outcome { Nothing, Refused, Added, Changed };
    // 添加检索条件 / 修改检索条件.
    Outcome AddCondition(const ConditionInput& input);
    // A connector or bracket button; true when it was placed.
    bool AddConnector(Connector c);
    // 删除 of the selected row, 新行.
    void DeleteRow();
    void NewRow();
    // Puts a list back (a stored search; none clears it): the placeholder is appended when the
    // rows do not end in it; no modes, nothing searched yet.
    void SetList(const QStringList& rows, const QStringList& pieces);

    // A click on a row. A condition row starts changing it and answers its parts, the column
    // and operator chosen again ("没有找到--" and the name when one is no longer offered);
    // a connector row starts replacing it; the placeholder ends both.
    struct RowClick {
        bool condition = false;
        int field = -1;
        int op = -1;
        QString value;
        QDate date;
        FieldChoice choice;
    };
    RowClick ClickRow(int row);
    void selectRow(int row) { m_selected = row; }

    // 检索: true when the list makes a condition (the search is logged when logging is on);
    // 列所有.
    bool Query();
    void ListAll() { m_queryPressed = false; }

    QString GetCondition() const;
    // Every row, each preceded by " ".
    QString DisplayText() const;

    const QStringList& rows() const { return m_rows; }
    const QStringList& pieces() const { return m_pieces; }
    int selected() const { return m_selected; }
    bool modifying() const { return m_modifying; }
    bool replacing() const { return m_replacing; }
    bool queryPressed() const { return m_queryPressed; }
    // The input method named in the user's settings. This platform chooses none by name, so it
    // is kept only.
    QString userIme() const { return m_userIme; }

private:
    QString joinedPieces() const;
    int last() const { return int(m_rows.size()) - 1; }
    QString previousRow(bool replacing) const;
    // The value as the piece writes it and as the row shows it; false when it is not added.
    bool conditionValue(const ConditionOperator& op, const ConditionInput& in, QString& sql,
                        QString& shown, QString& escape);
    QString emptyPiece(const ConditionOperator& op, const QString& column, bool changing) const;
    void readInputMethod();

    Session& m_session;
    const BuilderRules& m_rules;
    QString m_table;
    QString m_initial;
    bool m_log = false;
    QList<ConditionField> m_fields;
    int m_field = -1;
    ValueClass m_cls = ValueClass::None;
    QStringList m_rows;
    QStringList m_pieces;
    int m_selected = -1;
    bool m_modifying = false;
    bool m_replacing = false;
    bool m_queryPressed = false;
    QString m_userIme;
};

}  // namespace pelor

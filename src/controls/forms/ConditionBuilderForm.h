// SPDX-License-Identifier: GPL-3.0-or-later
// The window both condition builders share: column, operator and the three value editors at one
// place (free text, date picker, code list), the condition list with its connector buttons, and
// 列所有, 检索 and 取消. The condition list and its rules live in ConditionBuilder.
#pragma once

#include "controls/conditions/ConditionBuilder.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace pelor {

struct Session;

// Fits a condition list to its rows: wider for a row wider than 329 pixels (its text and two
// blanks), taller once the rows need more than 109; it never shrinks.
void FitConditionListToRows(QListWidget* list, const QStringList& rows);

class ConditionBuilderForm : public QDialog {
    Q_OBJECT
public:
    ConditionBuilderForm(Session& session, const BuilderRules& rules, const QString& name,
                         QWidget* parent = nullptr);

    ConditionBuilder& builder() { return m_builder; }
    QString GetCondition() const { return m_builder.GetCondition(); }

    // The buttons as the user presses them.
    void BitBtn1Click();
    void Button_QueryClick();
    void Button_ListAllClick();
    void ListBox_ConditionClick(int row);
    // Fits the list to its rows: wider for a row wider than 329 pixels, taller beyond 109.
    void FitConditionList();

    QComboBox* fieldList() const { return m_fieldName; }
    QComboBox* operatorList() const { return m_operator; }
    QLineEdit* valueEdit() const { return m_value; }
    QDateEdit* datePicker() const { return m_date; }
    QComboBox* codeList() const { return m_codes; }
    QListWidget* conditionList() const { return m_list; }
    QToolButton* classifyButton() const { return m_classify; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* queryButton() const { return m_query; }
    QPushButton* listAllButton() const { return m_listAll; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* newRowButton() const { return m_newRow; }
    // The editor in front of the other two.
    QWidget* frontEditor() const;

protected:
    void showEvent(QShowEvent* event) override;
    Session& m_session;

private:
    void fieldChanged(int index);
    void applyChoice(const FieldChoice& c);
    void connectorPressed(Connector c);
    void deletePressed();
    void enterPressed();
    void classify();
    void resetEntry();
    void refreshList();

    ConditionBuilder m_builder;
    QComboBox* m_fieldName;
    QComboBox* m_operator;
    QStackedWidget* m_editors;
    QLineEdit* m_value;
    QDateEdit* m_date;
    QComboBox* m_codes;
    QToolButton* m_classify;
    QPushButton* m_add;
    QScrollArea* m_scroll;
    QListWidget* m_list;
    QPushButton* m_newRow;
    QPushButton* m_listAll;
    QPushButton* m_query;
    QPushButton* m_cancel;
};

}  // namespace pelor

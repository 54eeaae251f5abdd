// SPDX-License-Identifier: GPL-3.0-or-later
// The filter builder "检索条件" of a flow: the caller sets TableName, shows it modally and on OK
// reads SqlItems and the lines of ListBox. The rules live in FlowFilter; the window wires the
// widgets to it.
#pragma once

#include "workflow/flows/FlowFilter.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace pelor {

struct FlowContext;

class TFrmFlowFilter : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFlowFilter(FlowContext& context, QWidget* parent = nullptr);

    void SetTableName(const QString& table) { m_filter.SetTableName(table); }
    QString TableName() const { return m_filter.TableName(); }
    const QStringList& SqlItems() const { return m_filter.SqlItems(); }
    // The lines of ListBox, the placeholder last.
    const QStringList& Lines() const { return m_filter.rows(); }
    FlowFilter& filter() { return m_filter; }

    // 添加检索条件.
    void AddConditionClick();

    QComboBox* fieldList() const { return m_fieldName; }
    QComboBox* operatorList() const { return m_operator; }
    QLineEdit* valueEdit() const { return m_value; }
    QComboBox* codeList() const { return m_codes; }
    QDateEdit* datePicker() const { return m_date; }
    QListWidget* listBox() const { return m_list; }
    QPushButton* flhButton() const { return m_flh; }
    // The value control in front of the other two.
    QWidget* frontEditor() const { return m_front; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fieldChanged(int index);
    void bringToFront(QWidget* editor);
    void connectorPressed(Connector c);
    void deletePressed();
    void enterPressed();
    void clearValues();
    void refreshList();

    FlowContext& m_context;
    FlowFilter m_filter;
    QComboBox* m_fieldName;
    QComboBox* m_operator;
    QLineEdit* m_value;
    QComboBox* m_codes;
    QDateEdit* m_date;
    QWidget* m_front = nullptr;
    QPushButton* m_flh;
    QScrollArea* m_scroll;
    QListWidget* m_list;
};

}  // namespace pelor

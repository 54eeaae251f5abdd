// SPDX-License-Identifier: GPL-3.0-or-later
// The expression dialog "输入表达式": terms added from the design window's fields and controls,
// a string and the default values, joined by "#".
#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace pelor::views {

class ViewDesign;

class Tf_InputExpr : public QDialog {
public:
    Tf_InputExpr();

    QString Expr;
    // Shows the dialog over the design's fields and controls (none without a design); on
    // "确定" Expr holds the edit's text.
    bool Execute(ViewDesign* design);
    // The value of a row editor: true when the expression changed.
    bool Edit(QString& expr, ViewDesign* design);

    QLineEdit* ExprEdit() const { return m_expr; }
    QListWidget* FieldList() const { return m_fields; }
    QListWidget* ControlList() const { return m_controls; }
    QListWidget* DefaultList() const { return m_defaults; }
    QLineEdit* StringEdit() const { return m_string; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void append(const QString& term);

    QLineEdit* m_expr = nullptr;
    QListWidget* m_fields = nullptr;
    QListWidget* m_controls = nullptr;
    QListWidget* m_defaults = nullptr;
    QLineEdit* m_string = nullptr;
    QPushButton* m_addString = nullptr;
    QPushButton* m_addField = nullptr;
    QPushButton* m_addControl = nullptr;
    QPushButton* m_addDefault = nullptr;
};

}  // namespace pelor::views

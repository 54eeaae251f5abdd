// SPDX-License-Identifier: GPL-3.0-or-later
// The option dialog "自定义选项构成": the option text of a combo box's items composed from the
// parameter library's fields and strings, the field whose value is stored, and a test list of
// the library's rows.
#pragma once

#include "views/OptionLibrary.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace pelor::views {

class Tf_InputOptionExpr : public QDialog {
public:
    explicit Tf_InputOptionExpr(ViewContext& ctx);

    OptionLibrary& Library() { return m_lib; }
    QString ParamLib() const { return m_lib.ParamLib(); }
    QString ParamLibCHName() const { return m_lib.ParamLibCHName(); }
    // Loads the library; raises for a name without a library row.
    void SetParamLibCHName(const QString& chName);
    void SetParamLib(const QString& table);
    QString OptionExpr() const { return m_optionExpr; }
    void SetOptionExpr(const QString& expr);
    QString ValueField() const { return m_valueField; }
    void SetValueField(const QString& field);
    QString FindFieldByChName(const QString& chName) const { return m_lib.FindFieldByChName(chName); }

    // The row editor: the library, the expression and the value field in; on "确定" both out.
    // True when either changed.
    bool Edit(const QString& paramLibChName, QString& optionExpr, QString& valueField);

    QLineEdit* ExprEdit() const { return m_expr; }
    QListWidget* FieldList() const { return m_fields; }
    QComboBox* ValueFieldList() const { return m_valueFields; }
    QListWidget* TestList() const { return m_test; }
    QLabel* ValueLabel() const { return m_value; }
    QLineEdit* StringEdit() const { return m_string; }
    QPushButton* AddStringButton() const { return m_addString; }
    QPushButton* AddFieldButton() const { return m_addField; }
    QPushButton* TestButton() const { return m_testButton; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void fillLists();
    void fillTestList();
    void append(const QString& term);

    OptionLibrary m_lib;
    QString m_optionExpr;
    QString m_valueField;
    QLineEdit* m_expr = nullptr;
    QListWidget* m_fields = nullptr;
    QComboBox* m_valueFields = nullptr;
    QListWidget* m_test = nullptr;
    QLabel* m_value = nullptr;
    QLineEdit* m_string = nullptr;
    QPushButton* m_addString = nullptr;
    QPushButton* m_addField = nullptr;
    QPushButton* m_testButton = nullptr;
};

}  // namespace pelor::views

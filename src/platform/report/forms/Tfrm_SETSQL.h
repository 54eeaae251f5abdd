// SPDX-License-Identifier: GPL-3.0-or-later
// 自动生成数据设置: the statement of the selected cells, tried on the report's connection (测试, 确定)
// and written with the query wizard (向导模式). A statement is only ever tried read only and undone
// afterwards, so a statement that writes fails and changes nothing.
#pragma once

#include "platform/report/bill/BillReport.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pelor {

class Prompter;

class Tfrm_SETSQL : public QDialog {
    Q_OBJECT
public:
    Tfrm_SETSQL(bill::BillConnection* conn, Prompter& prompter, const QString& statement,
                QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;  // 该单元格对应的sql语句
    QLineEdit* Edit1 = nullptr;       // sql语句生成的结果
    QPushButton* btnTest = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnWizard = nullptr;

    // 测试: true when the statement ran.
    bool Test();
    // 确定: closes with OK when the statement runs, else says so and stays open.
    void Confirm();
    // 向导模式: the wizard's statement replaces the memo's text when it finishes.
    void Wizard();
    // The memo's text after OK, the statement it was opened with otherwise.
    QString Statement() const;

private:
    // Runs the memo's text; fills the result line when it ran.
    bool run();

    bill::BillConnection* m_conn;
    Prompter& m_prompter;
    QString m_original;
};

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// The SQL dialog "输入SQL语句": a memo of the view's query lines.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace pelor::views {

class Tf_InputSQL : public QDialog {
public:
    Tf_InputSQL();
    QPlainTextEdit* Memo() const { return m_memo; }
    // Shows the lines; on "确定" copies the memo back and answers whether they changed.
    bool Edit(QStringList& lines);

private:
    QPlainTextEdit* m_memo = nullptr;
};

}  // namespace pelor::views

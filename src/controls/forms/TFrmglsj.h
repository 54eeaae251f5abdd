// SPDX-License-Identifier: GPL-3.0-or-later
// "设置档案数据关联对应关系": which column of the import file names each row's parent, by
// which column of the parent table. 加入 puts the chosen pair in the third list, 对应 closes
// with it (result 1), 不对应 without (result 2).
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace pelor {

class TFrmglsj : public QDialog {
    Q_OBJECT
public:
    explicit TFrmglsj(QWidget* parent = nullptr);

    QListWidget* ListBox1 = nullptr;  // the import file's columns
    QListWidget* ListBox2 = nullptr;  // the parent table's columns
    QListWidget* ListBox3 = nullptr;  // the pair chosen
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

    void FillLists(const QStringList& importColumns, const QStringList& parentColumns);
    void Button1Click();
    // The pair "import=parent" after 对应; empty otherwise.
    QString mapping() const;
};

}  // namespace pelor

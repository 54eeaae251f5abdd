// SPDX-License-Identifier: GPL-3.0-or-later
// The classification picker "分类表" of the archive data grid: the classification tree of a type
// with 确定 and 取消.
#pragma once

#include <QDialog>

class QPushButton;

namespace pelor {

struct Session;
class TPeLorcattree;

class TfrmpelorgridShowFLB : public QDialog {
    Q_OBJECT
public:
    explicit TfrmpelorgridShowFLB(QWidget* parent = nullptr);
    TPeLorcattree* tree() const { return m_tree; }

private:
    TPeLorcattree* m_tree;
};

// Shows the picker for archive type Code; on 确定 answers the chosen class's name and full code
// (empty when nothing was chosen), on 取消 two empty texts. True unless cancelled.
bool PickClassification(Session& session, int code, QString& className, QString& fullCode,
                        QWidget* parent = nullptr);

}  // namespace pelor

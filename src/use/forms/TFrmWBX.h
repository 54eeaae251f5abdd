// SPDX-License-Identifier: GPL-3.0-or-later
// The copy kind dialog of 加入: how many copies of the record are out and left, and the copy
// kind (文本项) of the type to lend.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace pelor {

struct Session;

class TFrmWBX : public QDialog {
    Q_OBJECT
public:
    TFrmWBX(Session& session, int typeCode, bool volume, int left, int total, QWidget* parent = nullptr);

    QString ChosenCopyKind;
    bool CopyKindChosen = false;

private:
    QComboBox* m_kinds = nullptr;
};

struct CopyKindChoice {
    QString ChosenCopyKind;
    bool CopyKindChosen = false;
};
// Shows the dialog modally; CopyKindChosen tells whether 确定 was pressed.
CopyKindChoice ShowCopyKindDialog(Session& session, int typeCode, bool volume, int left, int total,
                                  QWidget* parent = nullptr);

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog "默认权限": five boxes in mask order for the default rights of one archive type and
// library kind; the rules are DefaultRights'.
#pragma once

#include "admin/rights/DefaultRights.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace pelor {

class Tfrm_defaultoper : public QDialog {
    Q_OBJECT
public:
    // typeCode as text, kind 1 (归档前) or 2 (归档后).
    Tfrm_defaultoper(Session& session, const QString& typeCode, int kind, QWidget* parent = nullptr);

    DefaultRights& logic() { return m_logic; }
    // Box by 1-based mask position.
    QCheckBox* box(int position) const;
    // 确定: writes the mask and closes with OK; a failed write says so and keeps the dialog.
    void Confirm();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showBoxes();

    Session& m_session;
    DefaultRights m_logic;
    bool m_shown = false;
    QLabel* m_typeName = nullptr;
    QList<QCheckBox*> m_boxes;
};

}  // namespace pelor

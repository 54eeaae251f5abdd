// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog "组卷": the loose files a caller chose, in the archive data grid, and the forming run
// over them (collection/forming/VolumeForming.h). A run that reaches its end closes the dialog
// with the OK result; after a refusal the dialog stays open for another try or 退出.
#pragma once

#include "collection/forming/VolumeForming.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QLabel;
class QStatusBar;

namespace pelor {

class TActionToolBar;
class TROVGrid;

class Tfrm_makejuan : public QDialog {
    Q_OBJECT
public:
    // The dialog state: the type code as decimal text, the caller's file condition and the code
    // flag ("1" writes each new volume's archival code).
    Tfrm_makejuan(Session& session, const VolumeFormingRun& state, QWidget* parent = nullptr);

    TROVGrid* grid() const { return mdb1; }
    // The forming run of 组卷.
    void zujuan();

private:
    void FormCreate();

    Session& m_session;
    VolumeFormingRun m_state;
    TActionToolBar* ActionToolBar1 = nullptr;
    QAction* Tc = nullptr;
    QAction* ZHJS = nullptr;
    QAction* m_zujuan = nullptr;
    QLabel* Label1 = nullptr;
    TROVGrid* mdb1 = nullptr;
    QStatusBar* sb1 = nullptr;
    // Shown and taking part in no step of the run.
    QCheckBox* chk1 = nullptr;
    QCheckBox* chk2 = nullptr;
};

// Shows the dialog modally over the files of type code the condition selects; true when it
// closed with the OK result. The fonds is accepted and not used.
bool ShowMakeVolume(Session& session, const QString& typeCode, const QString& fileCondition,
                    const QString& fonds, const QString& codeFlag, QWidget* parent = nullptr);

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/forms/Tfrm_makejuan.h"

#include "controls/forms/TROVGrid.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "core/forms/TActionToolBar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Builds the 组卷 dialog and runs the forming from it. The constructor creates and lays out the
// controls, then FormCreate loads the grid with the files of the state's type that meet its
// condition. The 组卷 action hands that same state, not the grid's selection, to FormVolumes.
// ShowMakeVolume wraps the dialog into one modal call.
QAction* makeAction(QWidget* owner, const char* name, const QString& caption)
{
    auto* a = new QAction(caption, owner);
    a->setObjectName(QLatin1String(name));
    a->setProperty("category", QStringLiteral("图文利用"));
    return a;
}

}  // namespace

// Copies state, so the temporary that ShowMakeVolume builds may end; session is kept by reference
// and must outlive the dialog.
Tfrm_makejuan::Tfrm_makejuan(Session& session, const VolumeFormingRun& state, QWidget* parent)
    : QDialog(parent), m_session(session), m_state(state)
{
    setObjectName(QStringLiteral("frm_makejuan"));
    setWindowTitle(QStringLiteral("组卷"));
    resize(760, 480);
    Tc = makeAction(this, "Tc", QStringLiteral("退出"));
    ZHJS = makeAction(this, "ZHJS", QStringLiteral("综合检索"));
    m_zujuan = makeAction(this, "zujuan", QStringLiteral("组卷"));
    ActionToolBar1 = new TActionToolBar(this);
    ActionToolBar1->setObjectName(QStringLiteral("ActionToolBar1"));
    ActionToolBar1->AddActions({Tc, ZHJS, m_zujuan});
    Label1 = new QLabel(QStringLiteral("文件列表："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    chk1 = new QCheckBox(QStringLiteral("自动关联组卷"), this);
    chk1->setObjectName(QStringLiteral("chk1"));
    chk2 = new QCheckBox(QStringLiteral("强制关联组卷"), this);
    chk2->setObjectName(QStringLiteral("chk2"));
    mdb1 = new TROVGrid(session, this);
    mdb1->setObjectName(QStringLiteral("mdb1"));
    sb1 = new QStatusBar(this);
    sb1->setObjectName(QStringLiteral("sb1"));
    sb1->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ActionToolBar1);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(6, 4, 6, 4);
    line->addWidget(Label1);
    line->addStretch(1);
    line->addWidget(chk1);
    line->addWidget(chk2);
    layout->addLayout(line);
    layout->addWidget(mdb1, 1);
    layout->addWidget(sb1);

    connect(Tc, &QAction::triggered, this, &QDialog::reject);
    // 综合检索 does nothing.
    connect(m_zujuan, &QAction::triggered, this, &Tfrm_makejuan::zujuan);
    // Must stay after mdb1 is created, since FormCreate works through its grid.
    FormCreate();
}

void Tfrm_makejuan::FormCreate()
{
    // Connection, user, table and condition are set before LoadData, which comes last. The type
    // code is trimmed, so "12 " gives D_FILE12.
    ArchiveGrid& g = mdb1->logic();
    g.SetCon(&m_session.db());
    g.Auser = StateOf(m_session).CurrentUser.UserCode;
    g.SetTbname(QStringLiteral("D_FILE") + m_state.typeCode.trimmed());
    g.Alimit = m_state.fileCondition;
    g.LoadData();
}

void Tfrm_makejuan::zujuan()
{
    // Override cursors stack in Qt, so this one is taken off again before accept() closes the
    // dialog.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const VolumeFormingOutcome out = FormVolumes(m_session, m_state);
    QApplication::restoreOverrideCursor();
    if (out.finished)
        accept();
}

bool ShowMakeVolume(Session& session, const QString& typeCode, const QString& fileCondition,
                    const QString& /*fonds*/, const QString& codeFlag, QWidget* parent)
{
    // The braces fill VolumeFormingRun by position; the three values are strings, so a swapped
    // order would still compile.
    Tfrm_makejuan dialog(session, {typeCode, fileCondition, codeFlag}, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace pelor

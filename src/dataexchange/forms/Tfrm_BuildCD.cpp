// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataexchange/forms/Tfrm_BuildCD.h"

#include "core/UserState.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "dataexchange/discs/DiscStructure.h"
#include "dataexchange/forms/Tfrm_DAGLMakeCD.h"
#include "dataexchange/forms/Tfrm_cdProgress.h"
#include "platform/forms/QtFileChoice.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelor {

// Asks for an export folder and a disc size, has RunBuildCd write the disc structure into a work
// file, and passes that file on to the disc browser. Btn_PrivorClick holds the whole path: it
// fills the job from the session and the fields, runs it under a progress window, then docks the
// browser and calls its HandOver. The work file changes owner at that call; when no browser takes
// it, it is deleted here. ShowBuildCd runs the dialog modally.
Tfrm_BuildCD::Tfrm_BuildCD(Session& session, ModuleHost* host, QWidget* parent)
    : QDialog(parent), m_session(session), m_host(host), m_folder(QDir::homePath())
{
    setObjectName(QStringLiteral("frm_BuildCD"));
    setWindowTitle(QStringLiteral("制作光盘"));
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    Label1 = new QLabel(QStringLiteral("制作光盘时：设置光盘的参数"), this);
    named(Label1, "Label1");
    Label2 = new QLabel(QStringLiteral("导出目录："), this);
    named(Label2, "Label2");
    Edt_Dir = new QLineEdit(m_folder, this);
    named(Edt_Dir, "Edt_Dir");
    SpeedButton1 = new QToolButton(this);
    named(SpeedButton1, "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("..."));
    GroupBox1 = new QGroupBox(QStringLiteral("光盘大小选择"), this);
    named(GroupBox1, "GroupBox1");
    RadioButton1 = new QRadioButton(QStringLiteral("640"), GroupBox1);
    named(RadioButton1, "RadioButton1");
    // The four buttons share GroupBox1 as parent, so checking one unchecks the others. With this
    // one checked at the start, a size is always selected.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("700"), GroupBox1);
    named(RadioButton2, "RadioButton2");
    rb1 = new QRadioButton(QStringLiteral("DVD"), GroupBox1);
    named(rb1, "rb1");
    RadioButton3 = new QRadioButton(QStringLiteral("自定义"), GroupBox1);
    named(RadioButton3, "RadioButton3");
    EditSize = new QLineEdit(QStringLiteral("1230"), GroupBox1);
    named(EditSize, "EditSize");
    EditSize->setMaximumWidth(70);
    EditSize->hide();
    Label3 = new QLabel(QStringLiteral("M"), GroupBox1);
    named(Label3, "Label3");
    Label3->hide();
    Btn_Privor = new QPushButton(QStringLiteral("继续"), this);
    named(Btn_Privor, "Btn_Privor");
    Btn_Cancel = new QPushButton(QStringLiteral("退出"), this);
    named(Btn_Cancel, "Btn_Cancel");

    auto* sizes = new QHBoxLayout(GroupBox1);
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, rb1, RadioButton3, EditSize, Label3})
        sizes->addWidget(w);
    sizes->addStretch();
    auto* folder = new QHBoxLayout;
    folder->addWidget(Label2);
    folder->addWidget(Edt_Dir, 1);
    folder->addWidget(SpeedButton1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_Privor);
    buttons->addWidget(Btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(folder);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    resize(460, 200);

    connect(SpeedButton1, &QToolButton::clicked, this, &Tfrm_BuildCD::SpeedButton1Click);
    // Acts on checking only: once shown, the size field stays visible when another size is picked.
    connect(RadioButton3, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            EditSize->show();
            Label3->show();
        }
    });
    connect(Btn_Privor, &QPushButton::clicked, this, &Tfrm_BuildCD::Btn_PrivorClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrm_BuildCD::~Tfrm_BuildCD() = default;

void Tfrm_BuildCD::SpeedButton1Click()
{
    // A chooser given through setFileChoice is used as it is. Otherwise one is made on the first
    // click and kept: m_ownFiles owns it, m_files only points to it.
    if (!m_files) {
        m_ownFiles = std::make_unique<QtFileChoice>(this);
        m_files = m_ownFiles.get();
    }
    const std::optional<QString> chosen = m_files->folderName(QStringLiteral("下载文件目录选择"));
    // A cancelled choice leaves both the folder and the field as they were.
    if (!chosen)
        return;
    m_folder = *chosen;
    Edt_Dir->setText(m_folder);
}

void Tfrm_BuildCD::Btn_PrivorClick()
{
    DiscStructureJob job;
    job.source = &m_session.db();
    job.prompter = &m_session.prompter;
    job.userCode = m_session.state ? m_session.state->CurrentUser.UserCode : QString();
    job.programDir = m_session.programDir;
    // The field is tested for emptiness only; the folder is the one chosen.
    job.exportDir = Edt_Dir->text().trimmed().isEmpty() ? QString() : m_folder;
    // RadioButton1 is not tested: 640 is what remains when none of the other three is checked.
    const DiscSize size = RadioButton2->isChecked() ? DiscSize::Cd700
                          : rb1->isChecked()         ? DiscSize::Dvd
                          : RadioButton3->isChecked() ? DiscSize::Custom
                                                      : DiscSize::Cd640;
    if (!job.exportDir.isEmpty())
        Label1->setText(QStringLiteral("制作光盘时选择目录树"));
    // Declared outside the block because the result is needed after the progress window has gone.
    BuildCdHandOver h;
    {
        // The inner scope destroys the progress window before the browser is docked or the wizard
        // closes.
        Tfrm_cdProgress progress(this);
        h = RunBuildCd(job, size, EditSize->text(), progress);
    }
    // ShowMakeCdBrowser returns null when docking fails. The work file then has no owner and is
    // removed at once; after HandOver the browser's destructor removes it.
    if (h.done && m_host) {
        if (Tfrm_DAGLMakeCD* browser = ShowMakeCdBrowser(m_session, *m_host))
            browser->HandOver(h.connection, h.workFile, h.exportDir, h.capacity);
        else
            QFile::remove(h.workFile);
    } else if (h.done) {
        // Without a host there is no browser to take the file over.
        QFile::remove(h.workFile);
    }
    // Closing is decided apart from success: unless closeWizard is set, the dialog stays open with
    // its entries for another try.
    if (h.closeWizard)
        accept();
}

void ShowBuildCd(ModuleCall& call)
{
    // If the host's window object is not a widget, the cast gives null and the dialog has no
    // parent. The browser belongs to the host, so it outlives this local form.
    Tfrm_BuildCD form(call.session, &call.host, qobject_cast<QWidget*>(call.host.WindowObject()));
    form.exec();
}

}  // namespace pelor

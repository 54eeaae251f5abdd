// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/TfrmViewEFileSet.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "platform/Prompter.h"
#include "platform/forms/QtFileChoice.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace pelor {

// Collects the viewer's restrictions from check boxes, writes them to a settings file and sends
// that file under a configuration name, and builds the viewer package into a chosen folder.
// TfrmViewEFileSet drives the work: generateSetFile asks TfrmPZMSelect for the name and passes it
// to WriteSetFile, while askAndBuildPackage asks for a folder and passes it to buildPackage, which
// shows TfrmProcess meanwhile. The asking is kept apart from the doing, so WriteSetFile and
// buildPackage can also be called directly. Both work below the session's programDir, where the
// staging folder also decides whether packaging is enabled.
TfrmPZMSelect::TfrmPZMSelect(const QStringList& names, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmPZMSelect"));
    setWindowTitle(QStringLiteral("配置名称选择"));
    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->addItems(names);
    if (!names.isEmpty())
        m_list->setCurrentRow(0);
    layout->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        // With an empty list there is no current row, so this button does nothing and the dialog
        // can only be cancelled.
        if (m_list->currentItem())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmPZMSelect::chosen() const
{
    return m_list->currentItem() ? m_list->currentItem()->text() : QString();
}

std::optional<QString> TfrmPZMSelect::Pick(Session& s, QWidget* parent)
{
    TfrmPZMSelect picker(ConfigurationNames(s), parent);
    // A row with empty text counts as no choice, so a returned name is never empty.
    if (picker.exec() != QDialog::Accepted || picker.chosen().isEmpty())
        return std::nullopt;
    return picker.chosen();
}

// The gauge shows activity and not measured progress. The timer is a child of the dialog and stops
// when the dialog is destroyed; its ticks arrive only while events are being processed.
TfrmProcess::TfrmProcess(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmProcess"));
    setWindowTitle(QStringLiteral("处理数据进度"));
    auto* layout = new QVBoxLayout(this);
    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("Gauge1"));
    m_gauge->setRange(0, 20);
    layout->addWidget(m_gauge);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &TfrmProcess::step);
    timer->start(100);
}

void TfrmProcess::step()
{
    // After 20 the gauge starts again at 0. A full round is 21 ticks of 100 ms, about 2.1 seconds.
    m_gauge->setValue(m_gauge->value() >= 20 ? 0 : m_gauge->value() + 1);
}

namespace {

QCheckBox* Check(QWidget* parent, const char* name, const char* caption)
{
    // The captions are Chinese text in UTF-8, which a Latin-1 conversion would garble; the object
    // names are plain ASCII.
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

}  // namespace

TfrmViewEFileSet::TfrmViewEFileSet(Session& session, FileChoice* files, QWidget* parent)
    : QDialog(parent), m_s(session), m_files(files), m_sender(session)
{
    setObjectName(QStringLiteral("TfrmViewEFileSet"));
    setWindowTitle(QStringLiteral("文件防扩散设置"));
    // A caller may pass no file chooser; the form then creates and owns one. From here on m_files
    // is not null, which askAndBuildPackage relies on. A chooser passed in stays the caller's and
    // must outlive the form.
    if (!m_files) {
        m_ownFiles = std::make_unique<QtFileChoice>(this);
        m_files = m_ownFiles.get();
    }
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("浏览程序限制"), this);
    auto* grid = new QGridLayout(group);
    m_copyScreen = Check(group, "chkCopyScreen", "允许拷贝屏幕");
    m_print = Check(group, "chkPrint", "允许打印");
    m_saveAs = Check(group, "chkSaveAs", "允许另存为本地文件");
    m_viewNum = Check(group, "chkViewNum", "浏览次数");
    m_viewTime = Check(group, "chkViewTime", "浏览时间段");
    m_oneComputer = Check(group, "chkOneComputer", "只允许在一台计算机上浏览");
    m_count = new QSpinBox(group);
    m_count->setObjectName(QStringLiteral("edtViewNum"));
    // The range keeps the count at 1 or more, so a count of 0 cannot reach restrictions().
    m_count->setRange(1, 99999);
    m_count->setValue(1);
    m_begin = new QDateEdit(QDate::currentDate(), group);
    m_begin->setObjectName(QStringLiteral("dtpBegin"));
    m_end = new QDateEdit(QDate::currentDate(), group);
    m_end->setObjectName(QStringLiteral("dtpEnd"));
    for (QDateEdit* d : {m_begin, m_end}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    grid->addWidget(m_copyScreen, 0, 0);
    grid->addWidget(m_print, 1, 0);
    grid->addWidget(m_saveAs, 2, 0);
    grid->addWidget(m_viewNum, 3, 0);
    grid->addWidget(m_count, 3, 1);
    grid->addWidget(m_viewTime, 4, 0);
    grid->addWidget(m_begin, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("至"), group), 4, 2);
    grid->addWidget(m_end, 4, 3);
    grid->addWidget(m_oneComputer, 5, 0, 1, 2);
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    m_find = Button(this, "btnFindEFile", "查找电子原文");
    m_setFile = Button(this, "btnSetFile", "生成配置文件");
    m_package = Button(this, "btnPackage", "生成浏览程序");
    m_exit = Button(this, "btnExit", "退出");
    for (QPushButton* b : {m_find, m_setFile, m_package, m_exit})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    // The browsing window waits for the workspace's browse-only profile.
    m_find->setEnabled(false);
    m_find->setToolTip(QStringLiteral("尚未提供"));
    connect(m_viewNum, &QCheckBox::toggled, this, &TfrmViewEFileSet::updateButtons);
    connect(m_viewTime, &QCheckBox::toggled, this, &TfrmViewEFileSet::updateButtons);
    connect(m_setFile, &QPushButton::clicked, this, &TfrmViewEFileSet::generateSetFile);
    connect(m_package, &QPushButton::clicked, this, &TfrmViewEFileSet::askAndBuildPackage);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    // The toggled signal fires only on a change, so the first state has to be set by hand. All
    // boxes start unticked, which leaves the count and both dates disabled.
    updateButtons();
}

// Defined here and not in the header because m_ownFiles can only be destroyed where FileChoice is
// a complete type; the header merely forward-declares it.
TfrmViewEFileSet::~TfrmViewEFileSet() = default;

void TfrmViewEFileSet::updateButtons()
{
    m_count->setEnabled(m_viewNum->isChecked());
    m_begin->setEnabled(m_viewTime->isChecked());
    m_end->setEnabled(m_viewTime->isChecked());
    // Usable while the staging folder holds files to package.
    m_package->setEnabled(StagingHasFiles(m_s.programDir));
}

// The count and the dates are filled in even when their boxes are unticked; viewCount and
// viewPeriod tell whether they apply. With 5 in the spin box and the box unticked, the result is
// viewCount false and viewCountText "5".
ViewerRestrictions TfrmViewEFileSet::restrictions() const
{
    ViewerRestrictions r;
    r.copyScreen = m_copyScreen->isChecked();
    r.print = m_print->isChecked();
    r.saveAs = m_saveAs->isChecked();
    r.viewCount = m_viewNum->isChecked();
    r.viewCountText = QString::number(m_count->value());
    r.viewPeriod = m_viewTime->isChecked();
    r.periodBegin = m_begin->date();
    r.periodEnd = m_end->date();
    r.oneComputer = m_oneComputer->isChecked();
    return r;
}

void TfrmViewEFileSet::WriteSetFile(const QString& configName)
{
    // The file has to be written before it can be sent. Returning on failure keeps a SetFile left
    // from an earlier run from being uploaded in its place.
    if (!WriteSetFileText(m_s.programDir, restrictions())) {
        MsgInfo(m_s.prompter, QStringLiteral("配置文件生成失败。"));
        return;
    }
    if (!m_sender.send(configName, SetFilePath(m_s.programDir)))
        MsgInfo(m_s.prompter, QStringLiteral("文件上载到Ftp服务器出错!"));
    MsgInfo(m_s.prompter, QStringLiteral("配置文件生成成功。"));
}

void TfrmViewEFileSet::generateSetFile()
{
    // Cancelling the picker ends the action without writing or sending anything.
    if (const std::optional<QString> name = TfrmPZMSelect::Pick(m_s, this))
        WriteSetFile(*name);
}

void TfrmViewEFileSet::askAndBuildPackage()
{
    if (const std::optional<QString> folder = m_files->folderName(QStringLiteral("请选择存放位置")))
        buildPackage(*folder);
}

void TfrmViewEFileSet::buildPackage(const QString& folder)
{
    // The window is shown with show() and not exec(), which would block here until it closed. It
    // has both a parent and a unique_ptr; deleting it through the pointer also takes it off the
    // parent's child list, so it is not deleted twice.
    auto progress = std::make_unique<TfrmProcess>(this);
    progress->show();
    // Lets the progress window appear before the build call, which runs on this same thread.
    QCoreApplication::processEvents();
    const PackageResult r = BuildViewerPackage(m_s.programDir, folder);
    // The progress window goes away before the result message, so it is not left standing beside
    // it.
    progress.reset();
    if (r.ok) {
        m_s.prompter.message(QStringLiteral("系统提示"), QStringLiteral("浏览程序生成成功。"), BoxIcon::Information);
    } else {
        QString text = QStringLiteral("浏览程序生成失败，请重新尝试或与管理员联系。");
        // Each failed entry gets a line of its own: two entries make a text of three lines, the
        // general message first.
        if (!r.failed.isEmpty())
            text += QStringLiteral("\n") + r.failed.join(QStringLiteral("\n"));
        m_s.prompter.message(QStringLiteral("系统提示"), text, BoxIcon::Information);
    }
    // The staging folder is checked again after the build, whether it succeeded or not, so the
    // package button matches what the folder holds now.
    updateButtons();
}

bool ShowViewerPackageSettings(Session& session, FileChoice* files, QWidget* parent)
{
    // The form lives on the stack and is gone when this returns. The result of exec() is not
    // needed, since the work is done by the buttons while the form is open.
    TfrmViewEFileSet form(session, files, parent);
    form.exec();
    return true;
}

}  // namespace pelor

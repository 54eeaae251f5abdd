// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/forms/TfrmReceiveOuterData.h"

#include "collection/forms/TfrmInputMust.h"
#include "collection/forms/TfrmSetCorrespondField.h"
#include "core/LocalFiles.h"
#include "core/Session.h"
#include "efiles/forms/TFrmUpLoadProcess.h"
#include "platform/CompanionLauncher.h"
#include "platform/forms/QtFileChoice.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>

namespace pelor {

namespace {

// Runs the reception window and the two ways of opening it. FormShow fills the tree, choosing a
// node passes its type and fonds to m_logic, and the button handlers ask for a file or folder
// before they hand the work over. While that work runs, m_logic calls back into the window to
// redraw the label and the list and to ask whether to stop. g_form remembers the free-standing
// window so that it can be brought forward again; as a QPointer it turns null by itself once that
// window is deleted.
QPointer<TfrmReceiveOuterData> g_form;

// Each tree item carries its archive type and fonds in column 0 under these roles, so ChooseNode
// can work from the item alone.
constexpr int kTypeRole = Qt::UserRole;
constexpr int kFondsRole = Qt::UserRole + 1;

}  // namespace

// The initializers depend on the order of the members in the class: m_files may point into
// m_ownFiles, and m_logic takes a reference to *m_upload, so both owners must be declared first.
// m_upload has this window as Qt parent and is also held by a unique_ptr; that does not delete it
// twice, because members are destroyed before QWidget deletes its remaining children.
TfrmReceiveOuterData::TfrmReceiveOuterData(Session& session, FileChoice* files, QWidget* parent)
    : QWidget(parent),
      m_session(session),
      m_ownFiles(files ? nullptr : std::make_unique<QtFileChoice>(this)),
      m_files(files ? files : m_ownFiles.get()),
      m_upload(std::make_unique<TFrmUpLoadProcess>(this)),
      m_logic(session, *m_upload)
{
    setObjectName(QStringLiteral("frmReceiveOuterData"));
    setWindowTitle(QStringLiteral("移动载体接收"));
    build();
    // The callbacks are set after build(), since they use widgets created there. Events are
    // processed so that the new text is painted in the middle of a run; user input is held back,
    // so no button can start a second run from here.
    m_logic.onLabel = [this](const QString& text) {
        lblInfo->setText(text);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    m_logic.onListChanged = [this] { showList(); };
    m_logic.cancelled = [this] { return m_cancel; };
}

// Defined here and not in the header, because the unique_ptr members need the complete types of
// FileChoice and TFrmUpLoadProcess to delete them.
TfrmReceiveOuterData::~TfrmReceiveOuterData() = default;

void TfrmReceiveOuterData::build()
{
    auto* root = new QVBoxLayout(this);
    auto* split = new QSplitter(this);
    treeArchives = new QTreeWidget(split);
    treeArchives->setObjectName(QStringLiteral("treeArchives"));
    treeArchives->setHeaderHidden(true);
    lstReceiveInfo = new QTreeWidget(split);
    lstReceiveInfo->setObjectName(QStringLiteral("lstReceiveInfo"));
    lstReceiveInfo->setRootIsDecorated(false);
    lstReceiveInfo->setHeaderLabels({QStringLiteral("标题"), QStringLiteral("完成状态")});
    lstReceiveInfo->header()->resizeSection(0, 320);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);
    root->addWidget(split, 1);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    root->addWidget(lblInfo);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    buttons->addStretch();
    btnReceive = button("btnReceive", "接收");
    btnUpdateDWG = button("btnUpdateDWG", "更新CAD文件");
    btnContinueReceive = button("btnContinueReceive", "续传");
    btnSet = button("btnSet", "设置");
    btnClose = button("btnClose", "关闭");
    root->addLayout(buttons);

    connect(treeArchives, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { ChooseNode(item); });
    connect(btnReceive, &QPushButton::clicked, this, [this] { Receive(); });
    connect(btnUpdateDWG, &QPushButton::clicked, this, [this] { UpdateDwg(); });
    connect(btnContinueReceive, &QPushButton::clicked, this, [this] { ContinueReceive(); });
    connect(btnSet, &QPushButton::clicked, this, [this] { Settings(); });
    // During a drawing's wait 关闭 stops the wait; otherwise it closes the window.
    connect(btnClose, &QPushButton::clicked, this, [this] {
        if (m_busy)
            m_cancel = true;
        else
            close();
    });
}

QString TfrmReceiveOuterData::labelText() const { return lblInfo->text(); }

void TfrmReceiveOuterData::FormShow()
{
    treeArchives->clear();
    QHash<int, QTreeWidgetItem*> items;
    const QList<ReceiveTreeNode> nodes = m_logic.ReadTree();
    // The first pass makes the items and the second one links them, so a child may come before its
    // parent in the list. For example, with node 7 (pid 3) followed by node 3 (pid 3), 7 goes
    // under 3, and 3 goes to the top because it names itself as parent.
    for (const ReceiveTreeNode& n : nodes) {
        auto* item = new QTreeWidgetItem({n.caption});
        item->setData(0, kTypeRole, n.record.LibCode);
        item->setData(0, kFondsRole, n.record.QZH);
        items.insert(n.did, item);
    }
    // Nested by PID; a node whose parent is not shown stands at the top.
    for (const ReceiveTreeNode& n : nodes) {
        QTreeWidgetItem* item = items.value(n.did);
        if (QTreeWidgetItem* parent = n.pid != n.did ? items.value(n.pid) : nullptr)
            parent->addChild(item);
        else
            treeArchives->addTopLevelItem(item);
    }
    treeArchives->expandAll();
}

void TfrmReceiveOuterData::ChooseNode(QTreeWidgetItem* node)
{
    // The tree reports a null current item when it has none, for instance after being cleared; the
    // earlier choice in m_logic then stays.
    if (!node)
        return;
    m_logic.ChooseNode({node->data(0, kTypeRole).toInt(), node->data(0, kFondsRole).toString()});
}

void TfrmReceiveOuterData::Receive()
{
    if (!m_logic.CheckReceive())
        return;
    const auto sheet = m_files->openFileName(QString(), QStringLiteral("EXCEL FILES (*.XLS *.xls);;"
                                                                       "EXCEL FILES(OFFICE 2007) (*.XLSX *.xlsx)"));
    if (!sheet || sheet->isEmpty())
        return;
    const auto answer = ShowInputMust(m_session, m_logic.TargetTable, m_logic.TypeCode, m_logic.Fonds, this);
    if (!answer)
        return;
    // The old lines are dropped only after both the sheet and the must-input answer are there, so
    // cancelling either dialog leaves the last run's list on screen.
    m_logic.ReceiveInfo.clear();
    showList();
    m_logic.Receive(*sheet, *answer);
}

void TfrmReceiveOuterData::ContinueReceive() { m_logic.ContinueReceive(); }

void TfrmReceiveOuterData::UpdateDwg()
{
    if (!m_logic.CheckReceive())
        return;
    const auto folder = m_files->folderName(QStringLiteral("请选择CAD光盘"));
    if (!folder || folder->isEmpty())
        return;
    CompanionLauncher launcher(m_session.programDir);
    // m_logic reads m_cancel through its cancelled callback, so a stop left over from an earlier
    // run must be reset before this one starts. m_busy turns the close button into a stop button
    // for the length of the call.
    m_cancel = false;
    m_busy = true;
    m_logic.ReceiveCad(*folder, launcher);
    m_busy = false;
}

void TfrmReceiveOuterData::Settings()
{
    if (!m_logic.CheckSettings())
        return;
    ShowSetCorrespondField(m_session, m_logic.HasVolumes, m_logic.TypeCode, m_logic.Fonds, this);
}

// Rebuilds the whole list from ReceiveInfo and scrolls to the last line, so the newest step stays
// in view.
void TfrmReceiveOuterData::showList()
{
    lstReceiveInfo->clear();
    for (const ReceiveInfoLine& line : m_logic.ReceiveInfo)
        lstReceiveInfo->addTopLevelItem(new QTreeWidgetItem({line.title, line.state}));
    if (lstReceiveInfo->topLevelItemCount() > 0)
        lstReceiveInfo->scrollToItem(lstReceiveInfo->topLevelItem(lstReceiveInfo->topLevelItemCount() - 1));
    // Without this the rows would not be painted until the running reception returns to the event
    // loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TfrmReceiveOuterData* ShowReceiveOuterData(Session& session, FileChoice* files)
{
    // An open window is reused as it is: the tree is not read again, and the files argument has no
    // effect because the window keeps the one it was made with.
    if (TfrmReceiveOuterData* form = g_form.data()) {
        form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
        form->show();
        form->raise();
        return form;
    }
    TfrmReceiveOuterData* form = nullptr;
    try {
        form = new TfrmReceiveOuterData(session, files);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->resize(760, 480);
        form->FormShow();
        form->show();
    } catch (const std::exception& e) {
        AppendLineToFile(session.programDir, QStringLiteral("SysError.Log"),
                         QStringLiteral("ShowReceiveOuterData ") + QString::fromUtf8(e.what()));
        // Null when the constructor itself threw, which delete accepts. g_form is set further
        // down, after everything has succeeded, so it never points to a window that failed to
        // open.
        delete form;
        return nullptr;
    }
    g_form = form;
    return form;
}

void ShowReceiveOuterDataModal(Session& session, QWidget* parent, FileChoice* files)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("移动载体接收"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new TfrmReceiveOuterData(session, files, &dialog);
    layout->addWidget(form);
    // 关闭 of the form ends the dialog.
    QObject::connect(form->findChild<QPushButton*>(QStringLiteral("btnClose")), &QPushButton::clicked, &dialog,
                     [&dialog, form] {
                         // Slots run in the order they were connected, so the form's own handler
                         // comes first. During a wait it sets the stop flag and busy() is still
                         // true here, so the dialog stays. Otherwise it has closed the form, which
                         // still exists because WA_DeleteOnClose is not set on this path, and the
                         // dialog ends.
                         if (!form->busy())
                             dialog.accept();
                     });
    dialog.resize(760, 480);
    form->FormShow();
    dialog.exec();
}

}  // namespace pelor

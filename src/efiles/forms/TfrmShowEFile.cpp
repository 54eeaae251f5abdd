// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmShowEFile.h"

#include "controls/grid/ArchiveGrid.h"
#include "core/EFileRights.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "efiles/forms/TfrmViewGraph.h"
#include "efiles/links/RecordEFiles.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

// Lists the electronic files of one record and opens the chosen one in the viewer. The constructor
// loads the files into m_items and adds one row for each; openSelected turns the current row back
// into an index of m_items, checks the right, fetches the file to the cache and shows it. Rows and
// m_items must keep the same order, as the index is their sole link.
TfrmShowEFile::TfrmShowEFile(Session& s, RecordFileListCall call, QWidget* parent)
    : QDialog(parent), m_s(s), m_call(std::move(call))
{
    setObjectName(QStringLiteral("frmShowEFile"));
    setWindowTitle(QStringLiteral("电子文件列表"));
    resize(520, 360);
    // Works on m_call, since the parameter has been moved from. A table name given by the caller
    // wins over the grid's; openSelected needs it for the right check and the viewer.
    if (m_call.grid && m_call.tableName.isEmpty())
        m_call.tableName = m_call.grid->Tbname();
    auto* col = new QVBoxLayout(this);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("标题"), QStringLiteral("扩展名"), QStringLiteral("配置名"), QStringLiteral("DID")});
    m_list->setColumnHidden(3, true);
    m_list->header()->resizeSection(0, 260);
    col->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* open = new QPushButton(QStringLiteral("打开"), this);
    open->setObjectName(QStringLiteral("btnOpen"));
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(open);
    buttons->addWidget(close);
    col->addLayout(buttons);
    connect(open, &QPushButton::clicked, this, &TfrmShowEFile::openSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { openSelected(); });

    // Without a library code nothing is queried and the list stays empty.
    if (!m_call.libCode.isEmpty())
        m_items = ListRecordEFiles(s, m_call.libCode, m_call.recordDid);
    for (const EFileListItem& item : m_items)
        new QTreeWidgetItem(m_list, {item.title, item.ext, item.pzm, item.did});
    // Makes the first file current, so 打开 works without a click in the list first.
    if (!m_items.isEmpty())
        m_list->setCurrentItem(m_list->topLevelItem(0));
}

void TfrmShowEFile::openSelected()
{
    // With no current item the index is -1, so the range check also covers an empty list.
    const int index = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (index < 0 || index >= m_items.size())
        return;
    // The right is asked for at every opening, before anything is fetched. A test code containing
    // QT skips the question, as the test on the left is evaluated first.
    if (!m_call.testCode.contains(QLatin1String("QT")) &&
        !HasEFileRight(m_s, QStringLiteral("电子文件浏览"), m_call.tableName, m_call.recordDid, false,
                       QStringLiteral("0"))) {
        MsgInfo(m_s.prompter, QStringLiteral("您没有权限浏览该电子文件"));
        return;
    }
    const QString path = FetchEFileToCache(m_s, &m_items[index], m_call.libCode);
    // An empty path means no file was obtained; the method ends without a message of its own.
    if (path.isEmpty())
        return;
    // Passes the whole list with the index, not just the one path, so the viewer knows the
    // record's other files too.
    ShowEFileViewer(m_s, path, m_call.grid, m_items, index, m_call.libCode, false, this, m_call.tableName,
                    m_call.recordDid);
}

void ShowRecordFileList(Session& s, const RecordFileListCall& call, QWidget* parent)
{
    TfrmShowEFile window(s, call, parent);
    window.exec();
}

}  // namespace pelor

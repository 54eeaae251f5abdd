// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tf_FileBrowser.h"

#include "platform/viewer/ViewerSettings.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pelor {

// Builds a two-tab settings dialog in code, fills it when it is first shown and writes the values
// back when 完成 is clicked. The grid itself holds the suffix list being edited, one suffix per row:
// rows() reads it, setRows() rewrites it, and adding, removing and saving go through it. 取消 ends
// in reject, which writes nothing. The folder picker is a replaceable function, with Qt's
// directory dialog as the default.
Tf_FileBrowser::Tf_FileBrowser(ViewerSettings& settings, QString engineFolder, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_engineFolder(std::move(engineFolder))
{
    setObjectName(QStringLiteral("f_FileBrowser"));
    setWindowTitle(QStringLiteral("文件浏览器设置"));
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));

    auto* suffixPage = new QWidget(pages);
    suffixPage->setObjectName(QStringLiteral("TabSheet1"));
    m_grid = new QTableWidget(1, 1, suffixPage);
    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("文件格式(后缀)")});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setToolTip(QStringLiteral("在“对应浏览器”下双击可弹出文件选择对话框"));
    // With all edit triggers on, merely moving to a cell opens its editor, so an editor is often
    // still open when a button is clicked; finish() deals with that.
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* add = new QPushButton(QStringLiteral("添加[&A]"), suffixPage);
    add->setObjectName(QStringLiteral("btnAdd"));
    auto* del = new QPushButton(QStringLiteral("删除[&D]"), suffixPage);
    del->setObjectName(QStringLiteral("btnDelete"));
    connect(add, &QPushButton::clicked, this, &Tf_FileBrowser::add);
    connect(del, &QPushButton::clicked, this, &Tf_FileBrowser::remove);
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(add);
    rowButtons->addWidget(del);
    rowButtons->addStretch();
    auto* suffixLayout = new QVBoxLayout(suffixPage);
    suffixLayout->addWidget(m_grid);
    suffixLayout->addLayout(rowButtons);
    pages->addTab(suffixPage, QStringLiteral("外挂浏览器文件后缀名"));

    auto* cadPage = new QWidget(pages);
    cadPage->setObjectName(QStringLiteral("TabSheet2"));
    auto* label = new QLabel(QStringLiteral("AutoCAD中文字体路径:"), cadPage);
    m_fontFolder = new QLineEdit(cadPage);
    m_fontFolder->setObjectName(QStringLiteral("edtFontPath"));
    auto* browse = new QPushButton(QStringLiteral("浏览"), cadPage);
    browse->setObjectName(QStringLiteral("btnBrowse"));
    // The picker is looked up at the click, not here, so one set after construction is used. An
    // empty answer leaves the typed path alone.
    connect(browse, &QPushButton::clicked, this, [this] {
        if (const auto folder = m_folderChoice(m_fontFolder->text()))
            m_fontFolder->setText(*folder);
    });
    auto* cadRow = new QHBoxLayout;
    cadRow->addWidget(m_fontFolder);
    cadRow->addWidget(browse);
    auto* cadLayout = new QVBoxLayout(cadPage);
    cadLayout->addWidget(label);
    cadLayout->addLayout(cadRow);
    cadLayout->addStretch();
    pages->addTab(cadPage, QStringLiteral("CAD"));

    auto* done = new QPushButton(QStringLiteral("完成"), this);
    done->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(done, &QPushButton::clicked, this, &Tf_FileBrowser::finish);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(done);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);
    resize(380, 300);

    m_folderChoice = [this](const QString& start) -> std::optional<QString> {
        // QDir of an empty path means the current directory, which exists, so the isEmpty test is
        // what sends an empty field to the home folder. A folder that is gone starts there too.
        const QString from = QDir(start).exists() && !start.isEmpty() ? start : QDir::homePath();
        const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("浏览目录"), from);
        if (chosen.isEmpty())
            return std::nullopt;
        return chosen;
    };
}

// A dialog can be hidden and shown again; m_filled keeps a later show from overwriting rows the
// user has edited.
void Tf_FileBrowser::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_filled)
        fill();
}

void Tf_FileBrowser::fill()
{
    m_filled = true;
    QStringList suffixes = m_settings.browserSuffixes();
    // An empty list still gets one blank row, so there is a cell to type in.
    if (suffixes.isEmpty())
        suffixes << QString();
    setRows(suffixes);
    m_fontFolder->setText(ReadDrawingFontFolder(m_engineFolder));
}

// A cell without an item yields an empty string instead of being skipped, so list index and grid
// row stay the same number; remove() depends on that.
QStringList Tf_FileBrowser::rows() const
{
    QStringList out;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QTableWidgetItem* item = m_grid->item(r, 0);
        out << (item ? item->text() : QString());
    }
    return out;
}

void Tf_FileBrowser::setRows(const QStringList& rows)
{
    // The row count comes first because setItem ignores a row outside the table. The table owns
    // the items and deletes those it replaces or cuts off.
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        m_grid->setItem(r, 0, new QTableWidgetItem(rows[r]));
}

void Tf_FileBrowser::add()
{
    // The old count is the index of the new row: with three rows, 0 to 2, the new one is 3.
    const int row = m_grid->rowCount();
    m_grid->setRowCount(row + 1);
    m_grid->setItem(row, 0, new QTableWidgetItem);
    m_grid->setCurrentCell(row, 0);
    m_grid->editItem(m_grid->item(row, 0));
}

void Tf_FileBrowser::remove()
{
    const int row = m_grid->currentRow();
    if (row < 0)
        return;
    setRows(RemoveBrowserRow(rows(), row));
    // Keeps the selection at the same place, or on the new last row: removing row 2 of three
    // leaves two rows, and the smaller of 2 and 1 is 1.
    m_grid->setCurrentCell(qMin(row, m_grid->rowCount() - 1), 0);
}

void Tf_FileBrowser::finish()
{
    // An edit still open counts as typed.
    if (QWidget* editor = m_grid->focusWidget(); editor && editor != m_grid)
        m_grid->setFocus();
    // rows() sees the items, not an open editor, so it must run after the focus change above has
    // committed the text. Blank rows are passed on as well.
    m_settings.setBrowserSuffixes(rows());
    WriteDrawingFontFolder(m_engineFolder, m_fontFolder->text());
    accept();
}

}  // namespace pelor

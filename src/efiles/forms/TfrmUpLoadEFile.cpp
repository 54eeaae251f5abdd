// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmUpLoadEFile.h"

#include "EFileThumbnail.h"
#include "TFrmUpLoadProcess.h"
#include "core/Session.h"
#include "platform/viewer/forms/TViewerBox.h"

#include <QComboBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelor {

// Lets the user pick files from a folder and attach them to one record. The constructor builds the
// widgets, wires their signals, loads the attach configurations and opens the remembered folder.
// showFolder fills the file list from m_folder, chosenPaths turns the selected rows back into full
// paths, and attach and previewSelection both work from those paths. The dialog is not closed by
// attaching, so m_titles carries over from one attach to the next. Closing first makes the viewer
// box let go of its file.
TfrmUpLoadEFile::TfrmUpLoadEFile(Session& s, const QString& recordDid, const QString& recordTable,
                                 const QString& libCode, const QString& defaultTitle,
                                 std::function<bool()> markAttached, QWidget* parent)
    : QDialog(parent), m_s(s), m_recordDid(recordDid), m_recordTable(recordTable), m_libCode(libCode),
      m_markAttached(std::move(markAttached))
{
    setObjectName(QStringLiteral("TfrmUpLoadEFile"));
    setWindowTitle(QStringLiteral("挂接电子文件"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("挂接配置名"), this));
    m_configs = new QComboBox(this);
    m_configs->setObjectName(QStringLiteral("挂接配置名"));
    top->addWidget(m_configs, 1);
    top->addWidget(new QLabel(QStringLiteral("电子文件标题"), this));
    m_title = new QLineEdit(defaultTitle, this);
    m_title->setObjectName(QStringLiteral("电子文件标题"));
    top->addWidget(m_title, 2);

    m_folderModel = new QFileSystemModel(this);
    // The tree offers folders only; the files of the chosen folder go into m_files.
    m_folderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folderModel->setRootPath(QDir::rootPath());
    m_folders = new QTreeView(this);
    m_folders->setObjectName(QStringLiteral("文件夹"));
    m_folders->setModel(m_folderModel);
    // Column 0 holds the name; the model's further columns are hidden.
    for (int c = 1; c < m_folderModel->columnCount(); ++c)
        m_folders->hideColumn(c);
    m_folders->setHeaderHidden(true);
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("文件列表"));
    m_files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_previewGroup = new QGroupBox(QStringLiteral("电子文件预览"), this);
    m_previewGroup->setObjectName(QStringLiteral("电子文件预览"));
    auto* previewLayout = new QVBoxLayout(m_previewGroup);
    m_viewer = new TViewerBox(m_previewGroup);
    m_viewer->setObjectName(QStringLiteral("AutoVueBox"));
    m_viewer->setDllPath(QDir(s.programDir).filePath(QStringLiteral("dll")));
    previewLayout->addWidget(m_viewer);
    // While the group is hidden previewSelection returns at once, so picking files opens nothing
    // until the preview is switched on.
    m_previewGroup->setVisible(false);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_folders, 2);
    middle->addWidget(m_files, 3);
    middle->addWidget(m_previewGroup, 4);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_preview = new QPushButton(QStringLiteral("预览"), this);
    m_preview->setObjectName(QStringLiteral("预览"));
    m_attach = new QPushButton(QStringLiteral("挂接"), this);
    m_attach->setObjectName(QStringLiteral("挂接"));
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("关闭"));
    buttons->addWidget(m_preview);
    buttons->addWidget(m_attach);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(900, 520);

    connect(m_folders, &QTreeView::clicked, this,
            [this](const QModelIndex& i) { showFolder(m_folderModel->filePath(i)); });
    connect(m_files, &QListWidget::itemSelectionChanged, this, &TfrmUpLoadEFile::previewSelection);
    connect(m_preview, &QPushButton::clicked, this, &TfrmUpLoadEFile::togglePreview);
    connect(m_attach, &QPushButton::clicked, this, &TfrmUpLoadEFile::attach);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    // Showing: the configurations, the work file of column widths, the remembered folder.
    const AttachConfigs configs = LoadAttachConfigs(s);
    m_configs->addItems(configs.names);
    // A negative index means no stored choice, and the combo box then stays on the entry that
    // addItems made current.
    if (configs.selected >= 0)
        m_configs->setCurrentIndex(configs.selected);
    m_attach->setEnabled(configs.attachEnabled);
    RemoveFieldWidthFile();
    const QString remembered = ReadUploadFolder(s.programDir);
    // The emptiness test is needed because QDir of an empty string means the current directory,
    // which exists. A remembered folder that has since gone also falls back to the home directory.
    showFolder(!remembered.isEmpty() && QDir(remembered).exists() ? remembered : QDir::homePath());
}

TfrmUpLoadEFile::~TfrmUpLoadEFile() = default;

// Makes a folder current in both views. Setting the tree's index from code does not emit clicked,
// so this does not call itself again through the connection made in the constructor.
void TfrmUpLoadEFile::showFolder(const QString& folder)
{
    m_folder = QDir(folder).absolutePath();
    const QModelIndex index = m_folderModel->index(m_folder);
    // The list below is filled even when the model has no index for the folder; only the tree's
    // position is then left as it was.
    if (index.isValid()) {
        m_folders->setCurrentIndex(index);
        m_folders->scrollTo(index);
    }
    m_files->clear();
    for (const QFileInfo& f : QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
        m_files->addItem(f.fileName());
}

// Returns the selected files in list order, not in the order they were clicked. The names are
// joined to m_folder, so the list must always belong to that folder, which showFolder ensures.
QStringList TfrmUpLoadEFile::chosenPaths() const
{
    QString folder = m_folder;
    // A root already ends with a slash: "/" with a.tif gives "/a.tif", while "/home/x" first gets
    // its slash and gives "/home/x/a.tif".
    if (!folder.endsWith(u'/'))
        folder += u'/';
    QStringList out;
    for (int i = 0; i < m_files->count(); ++i)
        if (m_files->item(i)->isSelected())
            out << folder + m_files->item(i)->text();
    return out;
}

// Collects the form's state into one request and hands it to AttachChosenFiles together with a
// progress window that lives just for this call.
void TfrmUpLoadEFile::attach()
{
    AttachFormRequest r;
    r.recordDid = m_recordDid;
    r.libCode = m_libCode;
    r.configName = m_configs->currentIndex() >= 0 ? m_configs->currentText() : QString();
    r.paths = chosenPaths();
    r.titleText = m_title->text();
    r.thumbnail = MakeEFileThumbnail;
    r.markAttached = m_markAttached;
    TFrmUpLoadProcess window(this);
    window.pauseMs = uploadPauseMs;
    setCursor(Qt::WaitCursor);
    // The folder is remembered only when a configuration with a non-blank name was chosen,
    // whatever the attaching itself achieved.
    const bool chosen = !r.configName.trimmed().isEmpty();
    AttachChosenFiles(m_s, m_titles, r, window);
    unsetCursor();
    if (chosen)
        SaveUploadFolder(m_s.programDir, m_folder);
}

void TfrmUpLoadEFile::togglePreview()
{
    // Visibility has to change first, because previewSelection checks it; switching the preview on
    // thus shows the current selection immediately.
    m_previewGroup->setVisible(!m_previewGroup->isVisible());
    previewSelection();
}

void TfrmUpLoadEFile::previewSelection()
{
    if (!m_previewGroup->isVisible())
        return;
    for (const QString& path : chosenPaths()) {
        // A file already in the box is not loaded again: with a.tif open and both a.tif and b.tif
        // selected, only b.tif is opened.
        if (path == m_viewer->FileNameAv())
            continue;
        try {
            m_viewer->OpenFile(path);
        } catch (...) {
            // A file the engine cannot show is simply not previewed.
        }
    }
}

// Called before the dialog closes. Errors are swallowed here so that a missing icon cannot keep
// the form from closing.
void TfrmUpLoadEFile::releaseViewer()
{
    // The box lets go of the last file by opening the program's small icon.
    m_viewer->setVisible(false);
    try {
        m_viewer->OpenFile(QDir(m_s.programDir).filePath(QStringLiteral("autorun.ico")));
    } catch (...) {
        // Without the icon the box keeps the file until it is freed with the form.
    }
}

void TfrmUpLoadEFile::closeEvent(QCloseEvent* e)
{
    releaseViewer();
    QDialog::closeEvent(e);
}

// Blocks until the dialog is closed. The form keeps a reference to the session, which must
// therefore outlive this call.
void ShowUploadEFile(Session& s, const QString& recordDid, const QString& recordTable, const QString& libCode,
                     const QString& defaultTitle, std::function<bool()> markAttached, QWidget* parent)
{
    TfrmUpLoadEFile form(s, recordDid, recordTable, libCode, defaultTitle, std::move(markAttached), parent);
    form.exec();
}

}  // namespace pelor

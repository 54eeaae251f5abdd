// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmScanner_import.h"

#include "platform/imaging/forms/TImgEdit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeView>

namespace pelor {

namespace {

// The filter entries: caption and pattern, TIFF first.
const QList<QPair<QString, QString>>& filters()
{
    // The pattern travels as the combo box entry's data, so showFolder reads it from there and
    // never parses the caption. The first entry added to an empty combo box becomes current, which
    // makes TIFF the filter the window starts with.
    static const QList<QPair<QString, QString>> list{{QStringLiteral("TIFF 图像 (*.tif)"), QStringLiteral("*.tif")},
                                                     {QStringLiteral("BMP 图像 (*.bmp)"), QStringLiteral("*.bmp")},
                                                     {QStringLiteral("JPEG 图像 (*.jpg)"), QStringLiteral("*.jpg")},
                                                     {QStringLiteral("GIF 图像 (*.gif)"), QStringLiteral("*.gif")}};
    return list;
}

// Builds a named push button and puts it at the end of a row. Push buttons in a dialog are
// auto-default unless told otherwise, so a focused one would take the Enter key; switching that
// off leaves Enter to 确定, the default button.
QPushButton* button(QWidget* parent, const char* name, const char* text, QBoxLayout* row)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

}  // namespace

// Builds three columns (sources, chosen files with options, preview) and connects the signals
// after the widgets are filled, so that adding drives and filters does not call showFolder while
// later widgets are still missing. The first listing and the first state of 确定 are therefore set
// by hand at the end.
TfrmScanner_import::TfrmScanner_import(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmScanner_import"));
    setWindowTitle(QStringLiteral("图像导入"));
    auto* main = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("驱动器:"), this));
    m_drive = new QComboBox(this);
    m_drive->setObjectName(QStringLiteral("cbDrive"));
    for (const QFileInfo& d : QDir::drives())
        m_drive->addItem(d.absolutePath());
    left->addWidget(m_drive);
    left->addWidget(new QLabel(QStringLiteral("目录:"), this));
    m_folderModel = new QFileSystemModel(this);
    // Folders alone belong in the tree; the files of the current folder are listed separately in
    // m_files.
    m_folderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folderModel->setRootPath(QDir::rootPath());
    m_folders = new QTreeView(this);
    m_folders->setObjectName(QStringLiteral("tvFolders"));
    m_folders->setModel(m_folderModel);
    // Column 0 is the name; the further columns of the file system model (size, type, date) are
    // hidden.
    for (int c = 1; c < m_folderModel->columnCount(); ++c)
        m_folders->hideColumn(c);
    m_folders->setHeaderHidden(true);
    left->addWidget(m_folders, 2);
    left->addWidget(new QLabel(QStringLiteral("文件:"), this));
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("lbFiles"));
    m_files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_files->setDragEnabled(true);
    left->addWidget(m_files, 2);
    left->addWidget(new QLabel(QStringLiteral("文件类型:"), this));
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("cbFilter"));
    for (const auto& f : filters())
        m_filter->addItem(f.first, f.second);
    left->addWidget(m_filter);
    main->addLayout(left, 2);

    auto* middle = new QVBoxLayout;
    auto* buttons = new QHBoxLayout;
    QPushButton* add = button(this, "btnSelect", "选择", buttons);
    QPushButton* all = button(this, "btnSelectAll", "全选", buttons);
    QPushButton* remove = button(this, "btnDelete", "删除", buttons);
    QPushButton* clear = button(this, "btnClear", "清空", buttons);
    middle->addLayout(buttons);
    middle->addWidget(new QLabel(QStringLiteral("已选文件:"), this));
    m_chosen = new QListWidget(this);
    m_chosen->setObjectName(QStringLiteral("lbChosen"));
    m_chosen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_chosen->setAcceptDrops(true);
    m_chosen->setDragEnabled(true);
    // Drag and drop events are delivered to the viewport, not to the list itself, so the viewport
    // must accept drops and carry an event filter. The filter on the list is there for the Delete
    // key, which goes to the widget with the focus.
    m_chosen->viewport()->setAcceptDrops(true);
    m_chosen->installEventFilter(this);
    m_chosen->viewport()->installEventFilter(this);
    middle->addWidget(m_chosen, 3);
    auto* colour = new QGroupBox(QStringLiteral("图像色彩转换"), this);
    auto* cl = new QGridLayout(colour);
    const char* colourNames[] = {"不转换", "黑白", "16级灰度", "256级灰度", "256色", "真彩色24位"};
    // The index i is the meaning of a button: targetPageType looks up its result by the same
    // position, so captions and that table must keep the same order. The grid has two columns; i =
    // 3 lands in row 1, column 1.
    for (int i = 0; i < 6; ++i) {
        // Radio buttons exclude each other among siblings of one parent. Giving them the group box
        // as parent keeps the colour choice independent of the rotation choice.
        auto* r = new QRadioButton(QString::fromUtf8(colourNames[i]), colour);
        r->setObjectName(QStringLiteral("rbColour%1").arg(i));
        cl->addWidget(r, i / 2, i % 2);
        m_colours << r;
    }
    m_colours[0]->setChecked(true);
    middle->addWidget(colour);
    auto* turn = new QGroupBox(QStringLiteral("图像旋转"), this);
    auto* tl = new QGridLayout(turn);
    const char* turnNames[] = {"顺时针旋转", "逆时针旋转", "不旋转", "垂直旋转"};
    // rotation() reads these buttons by position, so changing the order of the captions means
    // changing it there too.
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(turnNames[i]), turn);
        r->setObjectName(QStringLiteral("rbTurn%1").arg(i));
        tl->addWidget(r, i / 2, i % 2);
        m_turns << r;
    }
    // Position 2 is 不旋转, so an import leaves the images unturned unless the user chooses
    // otherwise.
    m_turns[2]->setChecked(true);
    middle->addWidget(turn);
    auto* okRow = new QHBoxLayout;
    okRow->addStretch();
    m_ok = button(this, "btnOK", "确定", okRow);
    m_ok->setDefault(true);
    QPushButton* cancel = button(this, "btnCancel", "取消", okRow);
    middle->addLayout(okRow);
    main->addLayout(middle, 2);

    auto* right = new QVBoxLayout;
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("图像预览:"), this));
    m_showPreview = new QCheckBox(this);
    m_showPreview->setObjectName(QStringLiteral("cbPreview"));
    m_showPreview->setChecked(true);
    head->addWidget(m_showPreview);
    head->addStretch();
    right->addLayout(head);
    m_preview = new TImgEdit(this);
    m_preview->setObjectName(QStringLiteral("ImgPreview"));
    m_preview->setMinimumSize(260, 300);
    m_preview->viewport()->installEventFilter(this);
    right->addWidget(m_preview, 1);
    m_previewNote = new QLabel(this);
    m_previewNote->setObjectName(QStringLiteral("lblPreviewNote"));
    right->addWidget(m_previewNote);
    auto* zoom = new QHBoxLayout;
    const char* zoomNames[][2] = {{"btnZoomIn", "放大"},     {"btnZoomOut", "缩小"},     {"btnFitWidth", "适合宽度"},
                                  {"btnFitHeight", "适合高度"}, {"btnFitImage", "最佳尺寸"}, {"btnFullSize", "实际尺寸"}};
    // The position in zoomNames is the command number that zoomPreview switches on. It is captured
    // by value because the loop variable is gone when a button is clicked.
    for (int i = 0; i < 6; ++i) {
        QPushButton* b = button(this, zoomNames[i][0], zoomNames[i][1], zoom);
        connect(b, &QPushButton::clicked, this, [this, i] { zoomPreview(i); });
    }
    right->addLayout(zoom);
    main->addLayout(right, 3);

    connect(m_folders, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { showFolder(m_folderModel->filePath(index)); });
    connect(m_drive, &QComboBox::currentTextChanged, this, [this](const QString& d) { showFolder(d); });
    // A new file type lists the same folder again; files already chosen stay, whatever their type.
    connect(m_filter, &QComboBox::currentIndexChanged, this, [this] { showFolder(m_folder); });
    connect(add, &QPushButton::clicked, this, &TfrmScanner_import::addSelected);
    connect(all, &QPushButton::clicked, this, &TfrmScanner_import::addAll);
    connect(remove, &QPushButton::clicked, this, &TfrmScanner_import::removeSelected);
    connect(clear, &QPushButton::clicked, this, &TfrmScanner_import::clearChosen);
    connect(m_files, &QListWidget::itemDoubleClicked, this, &TfrmScanner_import::addSelected);
    connect(m_chosen, &QListWidget::itemDoubleClicked, this, &TfrmScanner_import::removeSelected);
    connect(m_files, &QListWidget::itemSelectionChanged, this, [this] { previewFrom(m_files); });
    connect(m_chosen, &QListWidget::itemSelectionChanged, this, [this] { previewFrom(m_chosen); });
    // Runs for ticking and unticking alike. Resetting m_previewShown makes the next image fitted
    // to the window again; ticking the box displays nothing by itself, the next change of
    // selection does.
    connect(m_showPreview, &QCheckBox::toggled, this, [this] {
        m_preview->ClearDisplay();
        m_previewShown = false;
        m_previewNote->clear();
    });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Needs the filter, the file list and the folder model to exist, since showFolder uses them
    // all.
    showFolder(QDir::homePath());
    updateOk();
    resize(980, 620);
}

// Fills the file list with the files of the folder that match the current filter and moves the
// tree to that folder. The tree is connected through clicked, which a change made in code does not
// emit, so this does not call itself again.
void TfrmScanner_import::showFolder(const QString& folder)
{
    m_folder = folder;
    m_files->clear();
    const QString pattern = m_filter->currentData().toString();
    QDir dir(folder);
    // Name filters ignore case unless QDir::CaseSensitive is given, so *.tif also finds PAGE1.TIF.
    // The entries are bare names; addSelected, addAll and previewFrom join them with m_folder,
    // which must therefore stay the folder listed here.
    const QStringList names = dir.entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    m_files->addItems(names);
    const QModelIndex index = m_folderModel->index(folder);
    if (index.isValid())
        m_folders->setCurrentIndex(index);
}

// The list widget is the one store of the chosen files: its texts are the paths and its row order
// is the order returned, so a move or removal there needs no second update.
QStringList TfrmScanner_import::files() const
{
    QStringList out;
    for (int i = 0; i < m_chosen->count(); ++i)
        out << m_chosen->item(i)->text();
    return out;
}

int TfrmScanner_import::targetPageType() const
{
    // One page type for each colour button, by position. The values are not the positions
    // throughout: the fifth button, 256色 at i = 4, gives 5, and 真彩色24位 at i = 5 gives 6.
    static const int types[] = {0, 1, 2, 3, 5, 6};
    for (int i = 0; i < m_colours.size(); ++i)
        if (m_colours[i]->isChecked())
            return types[i];
    return 0;
}

// Maps the buttons by position: 0 to Right, 1 to Left, 3 to Half. Position 2, or no button
// checked, falls through to None.
ScanRotation TfrmScanner_import::rotation() const
{
    if (m_turns[0]->isChecked())
        return ScanRotation::Right;
    if (m_turns[1]->isChecked())
        return ScanRotation::Left;
    return m_turns[3]->isChecked() ? ScanRotation::Half : ScanRotation::None;
}

// Adds at the end without looking for duplicates: a file added twice is listed twice and comes
// back twice from files().
void TfrmScanner_import::append(const QStringList& paths)
{
    m_chosen->addItems(paths);
    updateOk();
}

void TfrmScanner_import::addSelected()
{
    QStringList paths;
    // Walks the rows instead of asking for the selected items, so the files are added in the order
    // shown, not the order clicked: selecting row 3 and then row 1 adds row 1 first.
    for (int i = 0; i < m_files->count(); ++i)
        if (m_files->item(i)->isSelected())
            paths << QDir(m_folder).filePath(m_files->item(i)->text());
    append(paths);
}

void TfrmScanner_import::addAll()
{
    QStringList paths;
    // Takes what the list shows, that is the files passing the current filter, not the folder's
    // whole content.
    for (int i = 0; i < m_files->count(); ++i)
        paths << QDir(m_folder).filePath(m_files->item(i)->text());
    append(paths);
}

void TfrmScanner_import::removeSelected()
{
    // Deleting a QListWidgetItem also takes it out of its list. selectedItems() returns a separate
    // list of pointers, so the loop is not disturbed by the rows that vanish.
    for (QListWidgetItem* item : m_chosen->selectedItems())
        delete item;
    updateOk();
}

void TfrmScanner_import::clearChosen()
{
    m_chosen->clear();
    updateOk();
}

// Moves one entry to the row of the entry under the point, given in viewport coordinates. With A B
// C D, dropping A on C gives B C A D, and dropping D on B gives A D B C: the moved entry ends on
// the row its target held.
void TfrmScanner_import::moveChosen(int from, const QPoint& at)
{
    if (from < 0 || from >= m_chosen->count())
        return;
    QListWidgetItem* target = m_chosen->itemAt(at);
    // With no entry under the point the target is the last row. After takeItem the list is one
    // shorter, so inserting at that index appends.
    int to = target ? m_chosen->row(target) : m_chosen->count() - 1;
    if (to == from)
        return;
    // takeItem hands the item over to this code and insertItem gives it back to the list; a return
    // between the two would leak it.
    QListWidgetItem* item = m_chosen->takeItem(from);
    m_chosen->insertItem(to, item);
    m_chosen->setCurrentItem(item);
}

// Must follow whatever changes the number of chosen files, so that 确定 cannot accept an empty list.
// A move keeps the count and does not need it.
void TfrmScanner_import::updateOk() { m_ok->setEnabled(m_chosen->count() > 0); }

void TfrmScanner_import::previewFrom(QListWidget* list)
{
    if (!m_showPreview->isChecked())
        return;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.size() != 1) {
        m_preview->ClearDisplay();
        m_previewNote->clear();
        m_previewShown = false;
        return;
    }
    // The two lists hold different texts: bare names in m_files, full paths in m_chosen.
    const QString path = list == m_files ? QDir(m_folder).filePath(selected[0]->text()) : selected[0]->text();
    m_preview->setImage(path);
    m_preview->setPage(1);
    if (!m_preview->Display()) {
        m_preview->ClearDisplay();
        m_previewNote->setText(QStringLiteral("不支持的图像格式!"));
        m_previewShown = false;
        return;
    }
    m_previewNote->clear();
    // Fits the first image after an empty preview. While one image follows another the fit is not
    // repeated, so looking through files does not reset a zoom the user picked here.
    if (!m_previewShown)
        m_preview->FitTo(0);
    m_previewShown = true;
}

void TfrmScanner_import::zoomPreview(int how)
{
    switch (how) {
    case 0: m_preview->setZoom(ScanZoomIn(m_preview->Zoom())); break;
    case 1: m_preview->setZoom(ScanZoomOut(m_preview->Zoom())); break;
    case 2: m_preview->FitTo(1); return;
    // Zoom is a percentage: a viewport 300 high and an image 1200 high give 300 * 100.0 / 1200 =
    // 25. The null check keeps an empty preview from dividing by a height of zero. The FitTo cases
    // return at once, while those that set a zoom go on to Refresh.
    case 3: {
        const QImage image = m_preview->document().image();
        if (!image.isNull())
            m_preview->setZoom(m_preview->viewport()->height() * 100.0 / image.height());
        break;
    }
    case 4: m_preview->FitTo(0); return;
    default: m_preview->setZoom(100); break;
    }
    m_preview->Refresh();
}

// Serves three watched objects: the chosen list (Delete key), its viewport (drops) and the
// preview's viewport (panning). Returning true stops the event there, while the panning branch
// lets it go on to its widget.
bool TfrmScanner_import::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_chosen && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        removeSelected();
        return true;
    }
    if (watched == m_chosen->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // Drag enter and drag move events both derive from QDropEvent, so one cast covers
            // them. Without accepting here, no drop event would follow.
            static_cast<QDropEvent*>(event)->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            // The source widget decides what a drop means: from the file list it adds the
            // selection at the end, wherever it was dropped; from the chosen list it moves the
            // current row. Consuming the event keeps the list's own drop handling from inserting
            // the dragged items a second time, as bare names.
            if (drop->source() == m_files)
                addSelected();
            else if (drop->source() == m_chosen)
                moveChosen(m_chosen->currentRow(), drop->position().toPoint());
            drop->acceptProposedAction();
            return true;
        }
    }
    if (watched == m_preview->viewport()) {
        // A viewport receives many kinds of event; the dynamic cast yields null for those that are
        // not mouse events.
        auto* mouse = dynamic_cast<QMouseEvent*>(event);
        if (mouse && event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
            m_panFrom = mouse->position().toPoint();
        if (mouse && event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
            const QPoint now = mouse->position().toPoint();
            // The picture follows the hand: dragging from x = 100 to x = 90 adds 10 to the scroll
            // position. The start point is then moved up to the present one, so the next move adds
            // just its own distance.
            m_preview->setScrollPosition(m_preview->ScrollPosition() + (m_panFrom - now));
            m_panFrom = now;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmScaner.h"

#include "EFileThumbnail.h"
#include "ScanDialogs.h"
#include "TFrmRegResult.h"
#include "TFrmUpLoadProcess.h"
#include "TfrmMerge.h"
#include "TfrmScanner_import.h"
#include "TfrmSetOcrServer.h"
#include "Tfrm_scanner_Binary.h"
#include "core/Session.h"
#include "efiles/attach/AttachForm.h"
#include "efiles/ocr/RecognizeTifFile.h"
#include "efiles/scan/ScanExport.h"
#include "efiles/scan/ScanTexts.h"
#include "efiles/viewer/RecognisedField.h"
#include "efiles/viewer/ViewerRules.h"
#include "platform/forms/QtFileChoice.h"
#include "platform/imaging/TiffFile.h"
#include "platform/imaging/forms/TImgEdit.h"
#include "platform/scan/Scanner.h"
#include "platform/scan/forms/ScanOptionsDialog.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <atomic>
#include <thread>

namespace pelor {

namespace {

// Drives the image-attach workbench: a window with up to eight page cells, whose pages, selection,
// undo steps and work folder are kept by a ScanWorkbench object. Each command is a named action
// shared by menus, bars and popup; its handler calls the workbench or the editor of a cell, then
// refreshes what is enabled. The workbench knows pages by file, so changes made in a cell must be
// saved to be seen elsewhere. Pages come in from scanner or import, and ShowScanWorkbench attaches
// them after the window closes, while the window still exists.
QString u(const char* text) { return QString::fromUtf8(text); }

const QColor kNavy(0, 0, 128);
const QColor kSelected(128, 128, 255);

// A caption without its accelerator: "删除文件(&D)" gives "删除文件".
QString plainCaption(QString caption)
{
    caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    caption.remove(QLatin1Char('&'));
    return caption;
}

// Text and selection state of a cell's caption are set together; the background shows because the
// constructor turns on autoFillBackground for these labels.
void paintLabel(QLabel* label, const QString& text, bool selected)
{
    label->setText(text);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, selected ? kSelected : kNavy);
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
}

// The image-processing commands with their operation and parameter (0: the noise level).
struct ProcessCommand {
    const char* name;
    int operation;
    int noise;  // the noise level set first, 0 to keep it
};
// The three sized commands store their level before running, while plain actReduceNoise has 0 here
// and uses the level the workbench holds at that moment.
const ProcessCommand kProcessCommands[] = {
    {"actDeskew", kProcDeskew, 0},       {"actRemoveBorder", kProcBorder, 0}, {"actReduceNoise", kProcNoise, 0},
    {"actReduceRoiseS", kProcNoise, 2}, {"actReduceNoiseN", kProcNoise, 4},  {"actReduceNoiseL", kProcNoise, 6},
};

}  // namespace

// The grid may be null: the window then offers no fields to recognise into. The session is held by
// reference and has to outlive the window.
TfrmScaner::TfrmScaner(Session& s, ArchiveGrid* grid, QWidget* parent)
    : QDialog(parent), m_s(s), m_grid(grid)
{
    setObjectName(QStringLiteral("TfrmScaner"));
    setWindowTitle(QStringLiteral("图像挂接"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    m_bench = std::make_unique<ScanWorkbench>(s.prompter, *this);
    // Has to run before the menus, the bars and wire(), all of which look the actions up by name.
    buildActions();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu"));
    layout->setMenuBar(bar);
    buildMenus();
    // Picks the menus marked as top-level among the direct children, in the order they were
    // created. The cell popup is a direct child too, but lacks the mark and stays out of the bar.
    for (QMenu* m : findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        if (m->property("top").toBool())
            bar->addMenu(m);
    buildBars();
    layout->addWidget(m_bar1);
    layout->addWidget(m_bar2);

    auto* body = new QHBoxLayout;
    auto* left = new QListWidget(this);
    left->setObjectName(QStringLiteral("LeftBar"));
    left->setFixedWidth(96);
    const char* leftItems[][2] = {{"图像扫描", "actScan"},   {"扫描设置", "actScanSetup"}, {"图像导入", "actImport"},
                                  {"图像导出", "actExport"}, {"退出", "退出"}};
    for (const auto& item : leftItems) {
        auto* entry = new QListWidgetItem(u(item[0]), left);
        entry->setData(Qt::UserRole, QLatin1String(item[1]));
        entry->setTextAlignment(Qt::AlignCenter);
        entry->setSizeHint(QSize(90, 48));
    }
    // An entry triggers the same action as the menus do, so a disabled command does nothing here
    // either.
    connect(left, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (QAction* a = action(item->data(Qt::UserRole).toString()))
            a->trigger();
    });
    body->addWidget(left);
    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("pnlImages"));
    m_area->setMinimumSize(400, 300);
    m_area->installEventFilter(this);
    body->addWidget(m_area, 1);
    layout->addLayout(body, 1);

    // All eight cells are created once and then shown or hidden as needed. Cells are numbered from
    // 1 outside this list, so cell n is m_cells[n - 1].
    for (int i = 0; i < 8; ++i) {
        Cell c;
        c.label = new QLabel(m_area);
        c.label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        c.label->setAutoFillBackground(true);
        c.label->setAlignment(Qt::AlignCenter);
        paintLabel(c.label, QString(), false);
        c.edit = new TImgEdit(m_area);
        c.edit->setObjectName(QStringLiteral("ImgEdit%1").arg(i + 1));
        c.edit->viewport()->installEventFilter(this);
        c.edit->widget()->installEventFilter(this);
        // Only a selection drawn in the selected cell may enable the region commands, since those
        // commands work on that cell.
        connect(c.edit, &TImgEdit::selectionDrawn, this, [this, i](const QRect& r) {
            if (m_bench->selectedCell() == i + 1)
                setRegionActions(!r.isEmpty(), i + 1);
        });
        m_cells << c;
    }
    // An editor that is never shown; recognition uses it to build its page image without touching
    // a visible cell.
    m_hidden = new TImgEdit(this);
    m_hidden->setObjectName(QStringLiteral("ImgEditHidden"));
    m_hidden->hide();
    // A child of the image area, so it can be placed in the same coordinates as the cells it
    // covers.
    m_magnifier = new QWidget(m_area);
    m_magnifier->setObjectName(QStringLiteral("pnlMagnifier"));
    m_magnifierImage = new TImgEdit(m_magnifier);
    m_magnifierImage->setObjectName(QStringLiteral("ImgMagnifier"));
    m_magnifierImage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_magnifierImage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_magnifierImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_magnifierImage->viewport()->installEventFilter(this);
    m_magnifier->hide();
    wire();
    resize(1024, 720);
    // Matches the four-page action that buildActions checks at the start.
    layoutCells(4);
    updateActions();
    updateUndo();
}

TfrmScaner::~TfrmScaner()
{
    // The cells let go of the page files before the work folder goes.
    clearAll();
    m_bench.reset();
}

// Creates an action and enters it under its name in m_actions. Without a hint the tip is taken
// from the caption, so "扫描设置(&S)" gives "扫描设置".
QAction* TfrmScaner::makeAction(const char* name, const char* caption, const char* hint)
{
    auto* a = new QAction(u(caption), this);
    a->setObjectName(QLatin1String(name));
    const QString tip = hint ? u(hint) : plainCaption(u(caption));
    a->setToolTip(tip);
    a->setStatusTip(tip);
    m_actions.insert(QLatin1String(name), a);
    addAction(a);
    return a;
}

void TfrmScaner::buildActions()
{
    makeAction("actScan", "开始扫描(&B)");
    makeAction("actScanSetup", "扫描设置(&S)");
    makeAction("actImport", "图像导入(&I)");
    makeAction("actExport", "图像导出(&E)");
    makeAction("退出", "退出(&X)");
    // The group is exclusive, so choosing one screen size unchecks the previous one.
    auto* screens = new QActionGroup(this);
    for (const auto& [name, caption] : {std::pair{"actShowOne", "单页(&1)"}, std::pair{"actShowTwo", "双页(&2)"},
                                        std::pair{"actShowFour", "四页(&4)"}, std::pair{"actShowEight", "八页(&8)"}}) {
        QAction* a = makeAction(name, caption);
        a->setCheckable(true);
        screens->addAction(a);
    }
    action("actShowFour")->setChecked(true);
    makeAction("actNextImages", "下一页(&N)");
    makeAction("actPreviousImages", "上一页(&P)");
    makeAction("actFirstImages", "第一页(&F)");
    makeAction("actLastImages", "最后一页(&L)");
    makeAction("actZoomIn", "放大(I)");
    makeAction("actZoomOut", "缩小(&O)");
    makeAction("actFitWidth", "适合宽度(&W)");
    makeAction("actFitHeight", "适合高度(&H)");
    makeAction("actFitImage", "最佳尺寸(&B)");
    makeAction("actFullSize", "实际尺寸(&A)");
    makeAction("actRotateLeft", "逆时针选装90度(&L)", "逆时针旋转90度");
    makeAction("actRotateRight", "顺时针旋转90度(&R)");
    makeAction("actRotate180", "垂直旋转(&V)");
    makeAction("actDeskew", "自动倾斜校正(&D)");
    makeAction("actRemoveBorder", "清除黑边(&B)");
    makeAction("actReduceNoise", "清除杂点(&N)");
    auto* noise = new QActionGroup(this);
    for (const auto& [name, caption] : {std::pair{"actReduceRoiseS", "清除杂点(小)"},
                                        std::pair{"actReduceNoiseN", "清除杂点(中)"},
                                        std::pair{"actReduceNoiseL", "清除杂点(大)"}}) {
        QAction* a = makeAction(name, caption);
        a->setCheckable(true);
        noise->addAction(a);
    }
    action("actReduceNoiseN")->setChecked(true);
    makeAction("actContrast", "灰度加深(C)");
    makeAction("actClearRect", "清除选定区域(&C)", "清除");
    makeAction("actZoomRect", "放大到选定区域(&R)");
    // The checked state of this action is the window's record of being in stitching mode; the
    // other methods ask it instead of keeping a flag.
    makeAction("actMerge", "拼接(&M)")->setCheckable(true);
    makeAction("actMoveTo", "移动到...(&M)");
    makeAction("actDelete", "删除文件(&D)", "删除选中图像");
    makeAction("actClear", "清空文件(&C)", "清空");
    makeAction("actShowAttriBute", "属性(&A)");
    makeAction("actUndo", "撤销(&U)");
    makeAction("actRedo", "重复(&R)");
    auto* modes = new QActionGroup(this);
    for (const auto& [name, caption, hint] :
         {std::tuple{"actMove", "拖拉(&D)", (const char*)nullptr}, std::tuple{"actSelect", "选定图像(&S)", "选定图象"},
          std::tuple{"actZoom", "放大镜(&Z)", (const char*)nullptr}}) {
        QAction* a = makeAction(name, caption, hint);
        a->setCheckable(true);
        modes->addAction(a);
    }
    action("actMove")->setChecked(true);
}

// Builds the menus from lists of action names, a null entry standing for a separator. The names
// must be ones that buildActions has made.
void TfrmScaner::buildMenus()
{
    auto menu = [this](const char* name, const char* caption, std::initializer_list<const char*> items) {
        auto* m = new QMenu(u(caption), this);
        m->setObjectName(QLatin1String(name));
        // The mark by which the constructor finds the menus for the menu bar.
        m->setProperty("top", true);
        for (const char* item : items) {
            if (!item)
                m->addSeparator();
            else
                m->addAction(action(QLatin1String(item)));
        }
        return m;
    };
    menu("mnuFile", "文件(&F)", {"actScan", "actScanSetup", nullptr, "actImport", "actExport", nullptr, "退出"});
    menu("mnuEdit", "编辑(&E)", {"actUndo", "actRedo", nullptr, "actDelete", "actClear", nullptr, "actMoveTo"});
    menu("mnuImage", "图像(I)",
         {"actRotateRight", "actRotateLeft", "actRotate180", nullptr, "actDeskew", "actRemoveBorder", "actReduceNoise",
          "actContrast", "actClearRect", nullptr, "actMerge", nullptr, "actShowAttriBute"});
    menu("mnuZoom", "缩放(&Z)",
         {"actZoomIn", "actZoomOut", nullptr, "actFitWidth", "actFitHeight", "actFitImage", "actFullSize", nullptr,
          "actMove", "actSelect", "actZoom"});
    menu("mnuView", "视图(&V)",
         {"actNextImages", "actPreviousImages", "actFirstImages", "actLastImages", nullptr, "actShowOne", "actShowTwo",
          "actShowFour", "actShowEight"});

    m_cellMenu = new QMenu(this);
    m_cellMenu->setObjectName(QStringLiteral("CellPopup"));
    // Left empty here; showEvent fills it with the visible fields of the grid.
    m_fieldMenu = m_cellMenu->addMenu(QStringLiteral("识别到..."));
    m_fieldMenu->setObjectName(QStringLiteral("mnuRecognize"));
    for (const char* item : {"actMoveTo", "actDelete", (const char*)nullptr, "actZoomIn", "actZoomOut", "actZoomRect",
                             "actFitWidth", "actFitHeight", "actFitImage", "actFullSize", (const char*)nullptr})
        item ? (void)m_cellMenu->addAction(action(QLatin1String(item))) : (void)m_cellMenu->addSeparator();
    // These two entries have captions of their own and pass the click on to the shared action,
    // which ignores it while disabled.
    m_cellMenu->addAction(QStringLiteral("&逆时针旋转90度"), action("actRotateLeft"), &QAction::trigger);
    m_cellMenu->addAction(QStringLiteral("&顺时针旋转90度"), action("actRotateRight"), &QAction::trigger);
    for (const char* item :
         {"actRotate180", "actDeskew", "actReduceNoise", "actRemoveBorder", (const char*)nullptr, "actShowAttriBute"})
        item ? (void)m_cellMenu->addAction(action(QLatin1String(item))) : (void)m_cellMenu->addSeparator();
}

void TfrmScaner::buildBars()
{
    auto fill = [this](QToolBar* bar, std::initializer_list<const char*> items) {
        for (const char* item : items) {
            if (!item)
                bar->addSeparator();
            else
                bar->addAction(action(QLatin1String(item)));
        }
    };
    m_bar1 = new QToolBar(this);
    m_bar1->setObjectName(QStringLiteral("ToolBar1"));
    m_bar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    fill(m_bar1, {"actShowOne", "actShowTwo", "actShowFour", "actShowEight", nullptr, "actFirstImages",
                  "actPreviousImages", "actNextImages", "actLastImages", nullptr, "actZoomIn", "actZoomOut"});
    // Pressing the button itself fits the width; its arrow offers the other sizes.
    auto* fit = new QToolButton(m_bar1);
    fit->setObjectName(QStringLiteral("btnFit"));
    fit->setDefaultAction(action("actFitWidth"));
    fit->setPopupMode(QToolButton::MenuButtonPopup);
    auto* fitMenu = new QMenu(fit);
    for (const char* item : {"actFitWidth", "actFitHeight", "actFitImage", "actFullSize"})
        fitMenu->addAction(action(QLatin1String(item)));
    fit->setMenu(fitMenu);
    m_bar1->addWidget(fit);
    fill(m_bar1, {"actZoomRect", nullptr, "actMove", "actSelect", "actZoom"});

    m_bar2 = new QToolBar(this);
    m_bar2->setObjectName(QStringLiteral("ToolBar2"));
    m_bar2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    fill(m_bar2, {"actUndo", "actRedo", "actRotateLeft", "actRotateRight", "actRotate180", nullptr, "actDeskew",
                  "actRemoveBorder"});
    auto* noise = new QToolButton(m_bar2);
    noise->setObjectName(QStringLiteral("btnNoise"));
    // Pressing the button runs the command at the current level, whereas an entry of its menu sets
    // a level and runs at once.
    noise->setDefaultAction(action("actReduceNoise"));
    noise->setPopupMode(QToolButton::MenuButtonPopup);
    auto* noiseMenu = new QMenu(noise);
    for (const char* item : {"actReduceRoiseS", "actReduceNoiseN", "actReduceNoiseL"})
        noiseMenu->addAction(action(QLatin1String(item)));
    noise->setMenu(noiseMenu);
    m_bar2->addWidget(noise);
    fill(m_bar2, {"actContrast", "actClearRect", nullptr, "actDelete", "actClear", nullptr, "actMerge"});
}

// Connects the actions to their work. Most use triggered, which a user's choice emits but
// setChecked in code does not, so checking an action from code starts nothing.
void TfrmScaner::wire()
{
    auto on = [this](const char* name, auto&& slot) { connect(action(QLatin1String(name)), &QAction::triggered, this, slot); };
    on("actScan", [this] { scan(); });
    on("actScanSetup", [this] { scanSetup(); });
    on("actImport", [this] { importImages(); });
    on("actExport", [this] { exportImages(); });
    on("退出", [this] { close(); });
    on("actShowOne", [this] { m_bench->setPagesPerScreen(1); });
    on("actShowTwo", [this] { m_bench->setPagesPerScreen(2); });
    on("actShowFour", [this] { m_bench->setPagesPerScreen(4); });
    on("actShowEight", [this] { m_bench->setPagesPerScreen(8); });
    on("actNextImages", [this] { m_bench->nextScreen(); });
    on("actPreviousImages", [this] { m_bench->previousScreen(); });
    on("actFirstImages", [this] { m_bench->firstScreen(); });
    on("actLastImages", [this] { m_bench->lastScreen(); });
    // Each target steps from its own zoom, so cells with different sizes keep their differences.
    on("actZoomIn", [this] { forTargets([](TImgEdit* e) { e->setZoom(ScanZoomIn(e->Zoom())); e->Refresh(); }); });
    on("actZoomOut", [this] { forTargets([](TImgEdit* e) { e->setZoom(ScanZoomOut(e->Zoom())); e->Refresh(); }); });
    on("actFitWidth", [this] { forTargets([](TImgEdit* e) { e->FitTo(1); }); });
    on("actFitHeight", [this] {
        forTargets([](TImgEdit* e) {
            const QImage image = e->document().image();
            if (!image.isNull())
                e->setZoom(e->viewport()->height() * 100.0 / image.height());
            e->Refresh();
        });
    });
    on("actFitImage", [this] { forTargets([](TImgEdit* e) { e->FitTo(0); }); });
    on("actFullSize", [this] { forTargets([](TImgEdit* e) { e->setZoom(100); e->Refresh(); }); });
    on("actRotateLeft", [this] { m_bench->rotateTargets(ScanRotation::Left, action("actRotateLeft")->text()); });
    on("actRotateRight", [this] { m_bench->rotateTargets(ScanRotation::Right, action("actRotateRight")->text()); });
    on("actRotate180", [this] { m_bench->rotateTargets(ScanRotation::Half, action("actRotate180")->text()); });
    for (const ProcessCommand& c : kProcessCommands) {
        QAction* a = action(QLatin1String(c.name));
        connect(a, &QAction::triggered, this, [this, c, a] {
            if (c.noise)
                m_bench->setNoiseLevel(c.noise);
            // Only noise removal takes a parameter, read after the level above was stored; the
            // other operations get 0.
            process(c.operation, c.operation == kProcNoise ? m_bench->noiseLevel() : 0, a);
        });
    }
    on("actContrast", [this] { threshold(); });
    on("actClearRect", [this] {
        TImgEdit* e = cell(m_bench->selectedCell());
        // Nothing was removed when this fails, so neither the file nor the undo history is
        // touched.
        if (!e || !e->DeleteImageData())
            return;
        // Writes the cleared area to the page file, which is what the workbench and the later
        // attaching work with.
        e->Save();
        m_bench->recordUndoPoint(ScanUndoKind::EditUndo, action("actClearRect")->text());
        setRegionActions(false);
        updateUndo();
    });
    on("actZoomRect", [this] {
        if (TImgEdit* e = cell(m_bench->selectedCell()))
            e->ZoomToSelection();
        setRegionActions(false);
    });
    // Uses toggled, so it reacts to changes from code as well. Every place that unchecks the
    // action on its own therefore blocks its signals first.
    connect(action("actMerge"), &QAction::toggled, this, [this](bool checked) { toggleMerge(checked); });
    on("actMoveTo", [this] { moveTo(); });
    on("actDelete", [this] { m_bench->deleteSelected(); updateUndo(); });
    on("actClear", [this] { m_bench->clearPages(); updateUndo(); });
    on("actShowAttriBute", [this] { showAttributes(); });
    on("actUndo", [this] { m_bench->undo(); updateUndo(); });
    on("actRedo", [this] { m_bench->redo(); updateUndo(); });
    on("actMove", [this] { setMouseMode(ScanMouseMode::Drag); });
    on("actSelect", [this] { setMouseMode(ScanMouseMode::Select); });
    on("actZoom", [this] { setMouseMode(ScanMouseMode::Magnify); });
}

// Applies a view command to the cells the workbench names as targets. The pointers are passed on
// unchecked, so those numbers must belong to existing cells.
void TfrmScaner::forTargets(const std::function<void(TImgEdit*)>& act)
{
    for (int c : m_bench->targetCells())
        act(cell(c));
}

// Runs one image operation through the workbench, limited to the drawn selection when there is
// one; a null region stands for no selection. The text of the action is handed over as the caption
// of the undo step.
void TfrmScaner::process(int operation, int parameter, QAction* sender)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QRect region;
    if (TImgEdit* e = cell(m_bench->selectedCell()); e && e->HasSelection())
        region = e->SelectionRect();
    m_bench->processImage(operation, parameter, region, sender ? sender->text() : QString());
    if (!region.isNull())
        setRegionActions(false);
    QApplication::restoreOverrideCursor();
    updateUndo();
}

// Places the first perScreen cells and empties the rest. With two per screen, cells 1 and 2 are
// positioned and cells 3 to 8 are hidden, their files let go, so they load afresh when they are
// needed again.
void TfrmScaner::layoutCells(int perScreen)
{
    m_perScreen = perScreen;
    for (int i = 0; i < m_cells.size(); ++i) {
        Cell& c = m_cells[i];
        if (i < perScreen) {
            const ScanCellGeometry g = ScanCellLayout(i + 1, perScreen, m_area->width(), m_area->height());
            c.label->setGeometry(g.label);
            c.edit->setGeometry(g.image);
            c.label->show();
            c.edit->show();
            // The cell has a new size, so a loaded page is fitted to the width again; a zoom
            // chosen by hand is lost on resizing.
            if (!c.edit->document().isEmpty())
                c.edit->FitTo(1);
        } else {
            c.label->hide();
            c.edit->hide();
            c.edit->ClearDisplay();
            c.file.clear();
        }
    }
}

// Fills the visible cells from a list of page files, where a missing or empty entry clears the
// cell. Captions count from firstPage: with 5 as the first page, the third cell reads 7. A cell
// that already shows its file is not loaded again unless reload is set.
void TfrmScaner::showCells(const QStringList& files, int firstPage, int selectedCell, bool reload)
{
    for (int i = 0; i < m_cells.size(); ++i) {
        Cell& c = m_cells[i];
        const QString file = files.value(i);
        if (i >= m_perScreen)
            continue;
        if (file.isEmpty()) {
            c.edit->ClearDisplay();
            c.file.clear();
            paintLabel(c.label, QString(), false);
            continue;
        }
        paintLabel(c.label, QString::number(firstPage + i), selectedCell == i + 1);
        if (c.file != file || c.edit->document().isEmpty() || reload) {
            // Tells a page new to this cell from the same page reloaded after its file changed.
            const bool fresh = c.file != file || c.edit->document().isEmpty();
            // Read before the display is cleared, so a reload can bring back the same view.
            const double zoom = c.edit->Zoom();
            const QPoint scroll = c.edit->ScrollPosition();
            c.edit->ClearDisplay();
            c.edit->setImage(file);
            c.edit->setPage(1);
            c.file = file;
            // A page that cannot be displayed leaves the cell blank. The document stays empty, so
            // the next call tries to load it again.
            if (!c.edit->Display()) {
                c.edit->ClearDisplay();
                continue;
            }
            // A new page is fitted to the width when several share the screen; a reloaded one gets
            // its former zoom and position back. A new page alone on the screen gets neither
            // treatment.
            if (fresh && m_perScreen > 1) {
                c.edit->FitTo(1);
            } else if (!fresh) {
                c.edit->setZoom(zoom);
                c.edit->Refresh();
                c.edit->setScrollPosition(scroll);
            }
        }
        c.edit->setSelectionDrawing(m_bench->mouseMode == ScanMouseMode::Select);
    }
    updateActions();
}

double TfrmScaner::cellZoom(int n) const { return cell(n) ? cell(n)->Zoom() : 100; }
QPoint TfrmScaner::cellScroll(int n) const { return cell(n) ? cell(n)->ScrollPosition() : QPoint(); }

// The order matters: the scroll position refers to the zoomed picture, so zoom and refresh come
// first.
void TfrmScaner::setCellView(int n, double zoom, QPoint scroll)
{
    if (TImgEdit* e = cell(n)) {
        e->setZoom(zoom);
        e->Refresh();
        e->setScrollPosition(scroll);
    }
}

// Steps the cell editor's own history and saves only if a step was made, so that the page file
// follows what the cell shows.
void TfrmScaner::cellEditUndo(int n, bool redo)
{
    TImgEdit* e = cell(n);
    if (!e)
        return;
    if (redo ? e->Redo() : e->Undo())
        e->Save();
}

// Recomputes which commands are enabled from the pages, the screen position, the selection and
// stitching mode. It has to run after any of these changes.
void TfrmScaner::updateActions()
{
    const bool pages = m_bench->hasPages();
    static const char* imageActions[] = {"actZoomIn",    "actZoomOut",      "actFitWidth",  "actFitHeight",
                                         "actFitImage",  "actFullSize",     "actRotateLeft", "actRotateRight",
                                         "actRotate180", "actDeskew",       "actRemoveBorder", "actReduceNoise",
                                         "actReduceRoiseS", "actReduceNoiseN", "actReduceNoiseL", "actClear",
                                         "actSelect",    "actMove",         "actZoom"};
    for (const char* name : imageActions)
        action(QLatin1String(name))->setEnabled(pages);
    // Comes after the loop, which has just enabled clearing along with the other page commands.
    if (action("actMerge")->isChecked())
        action("actClear")->setEnabled(false);
    action("actNextImages")->setEnabled(m_bench->canNext());
    action("actLastImages")->setEnabled(m_bench->canNext());
    action("actPreviousImages")->setEnabled(m_bench->canPrevious());
    action("actFirstImages")->setEnabled(m_bench->canPrevious());
    const bool selected = m_bench->selectedCell() > 0;
    // Deleting is blocked while stitching, the other two are not. The name is wrapped in a
    // QByteArray so that the text is compared and not the pointer.
    for (const char* name : {"actDelete", "actMoveTo", "actShowAttriBute"})
        action(QLatin1String(name))->setEnabled(selected && !(action("actMerge")->isChecked() && QByteArray(name) == "actDelete"));
    // Stays enabled while checked even without a selection, otherwise stitching mode could not be
    // switched off from the menu.
    action("actMerge")->setEnabled(selected || action("actMerge")->isChecked());
    TImgEdit* e = cell(m_bench->selectedCell());
    setRegionActions(e && e->HasSelection(), m_bench->selectedCell());
    // Export is not greyed without pages; exportImages returns early in that case.
    action("actExport")->setEnabled(true);
}

// Enables the commands that need a drawn area, and only if cell n exists and holds a page.
// Thresholding also needs a page that is not already black and white.
void TfrmScaner::setRegionActions(bool on, int n)
{
    TImgEdit* e = cell(n);
    const bool shown = on && e && !e->document().isEmpty();
    action("actClearRect")->setEnabled(shown);
    action("actZoomRect")->setEnabled(shown);
    action("actContrast")->setEnabled(shown && e->PageType() != kPageBlackWhite);
}

// Follows the workbench's undo state; both steps are blocked while stitching. The captions are
// taken over only once there is one, so until then the actions keep their initial texts.
void TfrmScaner::updateUndo()
{
    const bool merging = action("actMerge")->isChecked();
    QAction* undo = action("actUndo");
    QAction* redo = action("actRedo");
    undo->setEnabled(m_bench->canUndo() && !merging);
    redo->setEnabled(m_bench->canRedo() && !merging);
    if (!m_bench->undoCaption().isEmpty()) {
        undo->setText(m_bench->undoCaption());
        undo->setToolTip(plainCaption(m_bench->undoCaption()));
        redo->setText(m_bench->redoCaption());
        redo->setToolTip(plainCaption(m_bench->redoCaption()));
    }
}

void TfrmScaner::setMouseMode(ScanMouseMode mode)
{
    m_bench->mouseMode = mode;
    for (const Cell& c : m_cells) {
        c.edit->setSelectionDrawing(mode == ScanMouseMode::Select);
        c.edit->viewport()->setCursor(mode == ScanMouseMode::Drag ? Qt::ArrowCursor : Qt::CrossCursor);
    }
    // Changing the mode disables the region commands until an area is drawn or updateActions finds
    // one.
    setRegionActions(false);
}

// Handles the stitching action being checked or unchecked. Entering the mode fixes the selected
// page as the first of the pair; the second follows with the next press on another page.
void TfrmScaner::toggleMerge(bool on)
{
    if (!on) {
        leaveMerge();
        return;
    }
    TImgEdit* e = cell(m_bench->selectedCell());
    if (!e || e->document().isEmpty() || !m_bench->startMerge()) {
        // Unchecking would emit toggled and run this method again with false, ending a mode that
        // was never entered.
        QSignalBlocker block(action("actMerge"));
        action("actMerge")->setChecked(false);
        return;
    }
    m_area->setCursor(Qt::DragMoveCursor);
    // These commands could remove or change a page between choosing the first and the second one.
    for (const char* name : {"actClear", "actDelete", "actUndo", "actRedo"})
        action(QLatin1String(name))->setEnabled(false);
}

// Gives up stitching without a result, called both from unchecking the action and from Escape; the
// signals are blocked so that the second route does not lead back into the first.
void TfrmScaner::leaveMerge()
{
    {
        QSignalBlocker block(action("actMerge"));
        action("actMerge")->setChecked(false);
    }
    m_area->unsetCursor();
    m_bench->stopMerge();
    action("actClear")->setEnabled(m_bench->hasPages());
    updateUndo();
}

// Pages are numbered from 1 and the list from 0; a number outside the list gives an empty string.
QString TfrmScaner::pageFileOf(int page) const { return m_bench->pages().value(page - 1); }

// Stitches the remembered first page with the one just pressed and leaves stitching mode whatever
// the outcome. Nothing happens when no first page is set or the same page is pressed again.
void TfrmScaner::mergeWithPage(int page)
{
    const int first = m_bench->mergeFirstPage();
    if (first == 0 || page == first)
        return;
    const QString result = m_bench->mergeResultFile();
    bool merged = false;
    {
        // The inner block destroys the dialog, and with it the views showing both page files,
        // before finishMerge deals with those files.
        TfrmMerge dialog(pageFileOf(first), pageFileOf(page), result, this);
        dialog.exec();
        merged = dialog.merged();
    }
    m_bench->finishMerge(page, result, merged);
    {
        QSignalBlocker block(action("actMerge"));
        action("actMerge")->setChecked(false);
    }
    m_area->unsetCursor();
    action("actClear")->setEnabled(m_bench->hasPages());
    // Forces a reload, because the list of pages or the content of their files may have changed in
    // the dialog.
    m_bench->refresh(true);
    updateUndo();
}

void TfrmScaner::moveTo()
{
    TfrmScaner_MoveTo dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_bench->moveSelectedTo(dialog.text());
    updateUndo();
}

// Converts the selected area by a brightness limit chosen in a preview dialog. The workbench
// prepares the preview first, and each way out of the dialog ends in either processing or
// cancelling it.
void TfrmScaner::threshold()
{
    TImgEdit* e = cell(m_bench->selectedCell());
    if (!e || !e->HasSelection())
        return;
    const QRect region = e->SelectionRect();
    if (!m_bench->prepareThreshold(region))
        return;
    const QString folder = m_bench->workFolder();
    int value = 0;
    bool confirmed = false;
    {
        // The dialog lives in its own block, so it is gone before the workbench handles the
        // result; the limit is copied out while it still exists.
        Tfrm_scanner_Binary dialog(folder + QStringLiteral("tempBinaryS"), folder + QStringLiteral("tempBinaryD"),
                                   folder + QStringLiteral("tempBinaryD1"), this);
        confirmed = dialog.exec() == QDialog::Accepted;
        value = dialog.threshold();
    }
    if (confirmed)
        m_bench->processImage(kProcThreshold, value, region, action("actContrast")->text(), true);
    else
        m_bench->cancelThreshold();
    setRegionActions(false);
    updateUndo();
}

void TfrmScaner::showAttributes()
{
    TImgEdit* e = cell(m_bench->selectedCell());
    if (!e) {
        m_s.prompter.message(u(scantexts::kError), u(scantexts::kSelectFirst), BoxIcon::Stop);
        return;
    }
    if (!e->ShowPageProperties())
        return;
    // The undo point and the copy to undo1 must come before Save, as the page file still has its
    // former content until then. The old copy is removed because QFile::copy does not overwrite an
    // existing file.
    m_bench->recordUndoPoint(ScanUndoKind::Processed, action("actShowAttriBute")->text());
    const QString undo1 = m_bench->workFolder() + QStringLiteral("undo1");
    QFile::remove(undo1);
    QFile::copy(m_bench->selectedFile(), undo1);
    e->Save();
    m_bench->refresh(true);
    updateUndo();
}

// Returns the scanner that was set from outside, or creates a SANE one on first use and keeps it
// for the life of the window.
Scanner& TfrmScaner::scanner()
{
    if (!m_scanner) {
        m_ownScanner = std::make_unique<SaneScanner>();
        m_scanner = m_ownScanner.get();
    }
    return *m_scanner;
}

void TfrmScaner::scanSetup()
{
    TfrmScaner_Setup dialog(&scanner(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only stored here; the settings belong to the workbench and leave the pages already present
    // alone.
    m_bench->rotateAfterScan = dialog.rotation();
    m_bench->processMask = dialog.processMask();
}

// Scans into the work folder and hands the resulting files to the workbench. The steps are
// availability check, removal of earlier scans, scanner options, reading in a second thread, then
// taking over the files in the window's thread.
void TfrmScaner::scan()
{
    Scanner& device = scanner();
    if (!device.available()) {
        m_s.prompter.message(u(scantexts::kScannerError), u(scantexts::kNoScanner), BoxIcon::Stop);
        return;
    }
    const bool multiPage = MultiPageScanning(m_s.programDir);
    // The files are found afterwards by listing the work folder, so leftovers of an earlier scan
    // would be taken in a second time.
    m_bench->removeScannedFiles();
    // A caller can supply the settings through scannerSettings, in which case no options dialog is
    // opened.
    const bool go = scannerSettings ? scannerSettings(device) : [&] {
        ScanOptionsDialog dialog(device, this);
        return dialog.exec() == QDialog::Accepted;
    }();
    if (!go)
        return;
    // The pages are read beside the window, which stays painted but takes no input.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Atomic because the reader thread sets it while this thread tests it.
    std::atomic<bool> done{false};
    QEventLoop loop;
    const QString files = m_bench->workFolder() + QStringLiteral("Img");
    std::thread reader([&] {
        device.scanToFiles(files, multiPage);
        done = true;
        // Queued, so that the quit is carried out inside the running loop. If the reader posts it
        // just before exec starts, it waits in the queue and still ends the loop; a direct quit at
        // that moment would be lost.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // If the reader has already finished, there is no need to enter the loop.
    if (!done)
        loop.exec();
    // The thread uses local variables of this method by reference and must have ended before they
    // go away.
    reader.join();
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    m_bench->takeScannedFiles(m_bench->scannedFiles());
    updateUndo();
}

// Passes the chosen files with the wanted page type and rotation to the workbench; an accepted
// dialog without files counts as cancelled.
void TfrmScaner::importImages()
{
    TfrmScanner_import dialog(this);
    if (dialog.exec() != QDialog::Accepted || dialog.files().isEmpty())
        return;
    m_bench->importFiles(dialog.files(), dialog.targetPageType(), dialog.rotation());
    updateUndo();
}

void TfrmScaner::exportImages()
{
    if (!m_bench->hasPages())
        return;
    // A file choice set from outside takes precedence; otherwise a Qt one is created once and
    // reused.
    if (!m_choice) {
        m_ownChoice = std::make_unique<QtFileChoice>(this);
        m_choice = m_ownChoice.get();
    }
    Tfrm_scaner_export dialog(m_s.prompter, m_choice, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The dialog only determines folder and prefix; the pages are written here, after it was
    // accepted.
    ExportPages(m_bench->pages(), dialog.folder(), dialog.prefix());
    QApplication::restoreOverrideCursor();
}

// Recognises the selection or the whole page of the selected cell, lets the user correct the text
// and writes it to the given field of the grid. The image travels over the system clipboard, so
// its former content is replaced.
void TfrmScaner::recognizeToField(const QString& field)
{
    TImgEdit* e = cell(m_bench->selectedCell());
    if (!e || e->document().isEmpty())
        return;
    const QString tif = m_bench->workFolder() + QStringLiteral("tempRecogfile.tif");
    // The selection (or the whole page) goes through the clipboard into a blank grey page, which
    // is saved black and white for the OCR server.
    if (!e->ClipboardCopy())
        QGuiApplication::clipboard()->setImage(e->document().image());
    // The blank page starts at 1 x 1 and takes the page's resolution, or 200 when the page states
    // none.
    m_hidden->CreateBlankImage(1, 1, e->XResolution() > 0 ? e->XResolution() : 200, kPageGray8);
    // Evaluated from left to right, so nothing is saved when pasting failed.
    const bool saved = m_hidden->ClipboardPaste() && m_hidden->SaveAs(tif, kPageBlackWhite, kCompressGroup4);
    // Empties the hidden editor in either case, before the file is used for recognition.
    m_hidden->ClearDisplay();
    if (!saved)
        return;
    if (!m_ocrWindow) {
        m_ownOcrWindow = std::make_unique<QtOcrSettingsWindow>();
        m_ocrWindow = m_ownOcrWindow.get();
    }
    // Input is blocked during recognition, so the selected cell and its page cannot change
    // underneath it.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = RecognizeTifFile(m_s, tif, *m_ocrWindow);
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    if (!ok)
        return;
    QFile txt(OcrResultPath(tif));
    // Stays empty when the result file cannot be opened; the dialog then appears with an empty
    // box, into which the user can still type.
    QString text;
    if (txt.open(QIODevice::ReadOnly))
        text = JoinRecognisedLines(QString::fromUtf8(txt.readAll()));
    TFrmRegResult dialog(text, true, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString chosen = dialog.text();
    // Tests the text after editing, so an emptied box is reported as a failure and the field keeps
    // its value.
    if (chosen.isEmpty()) {
        m_s.prompter.message(u(scantexts::kError), u(scantexts::kRecognitionFailed), BoxIcon::Stop);
        return;
    }
    // A missing grid and a refused write give the same message.
    if (!m_grid || !WriteRecognisedField(*m_grid, field, chosen))
        m_s.prompter.message(u(scantexts::kError), u(scantexts::kFieldMismatch), BoxIcon::Stop);
}

// Maps a watched viewport or inner widget to its cell number, 0 meaning that it belongs to no page
// cell.
int TfrmScaner::cellOf(QObject* watched) const
{
    for (int i = 0; i < m_cells.size(); ++i)
        if (watched == m_cells[i].edit->viewport() || watched == m_cells[i].edit->widget())
            return i + 1;
    return 0;
}

// Handles a mouse press on a cell: it completes a stitching pair, or selects the cell and then
// starts what the mouse mode asks for.
void TfrmScaner::pressCell(int n, Qt::MouseButton button, const QPoint& at)
{
    // With page 5 first on the screen, a press on cell 3 means page 7. The value is used only
    // after the checks below have passed.
    const int page = m_bench->firstPage() + n - 1;
    if (n < 1 || n > m_perScreen || m_bench->fileOfCell(n).isEmpty())
        return;
    // While stitching, a press chooses the second page and does not change the selection; pressing
    // the first page again is ignored.
    if (action("actMerge")->isChecked()) {
        if (page != m_bench->mergeFirstPage())
            mergeWithPage(page);
        return;
    }
    const int before = m_bench->selectedCell();
    // A drawn area belongs to the selected cell, so it is removed when the selection moves on.
    if (before != n && cell(before)) {
        cell(before)->ClearSelection();
        setRegionActions(false);
    }
    m_bench->selectCell(n);
    // Only the captions are repainted; the images need no reloading for a change of selection.
    for (int i = 0; i < m_perScreen; ++i)
        if (!m_cells[i].file.isEmpty())
            paintLabel(m_cells[i].label, m_cells[i].label->text(), i + 1 == n);
    updateActions();
    if (button == Qt::LeftButton) {
        if (m_bench->mouseMode == ScanMouseMode::Drag) {
            m_dragging = true;
            m_dragFrom = at;
        } else if (m_bench->mouseMode == ScanMouseMode::Magnify) {
            showMagnifier(n, at);
        }
    }
}

// Shows the surroundings of the pointer five times enlarged, in a window two thirds as wide and
// half as high as the cell. For a cell of 600 x 800 that is 400 x 400, shifted by 200 each way and
// so centred on the pointer.
void TfrmScaner::showMagnifier(int n, const QPoint& at)
{
    TImgEdit* e = cell(n);
    const QRect g = e->geometry();
    const int height = g.height() / 2, width = (g.width() / 3) * 2;
    m_magnifier->setGeometry(g.left() + at.x() - g.width() / 3, g.top() + at.y() - g.height() / 4, width, height);
    m_magnifierImage->setGeometry(0, 0, width, height);
    m_magnifierImage->setZoom(e->Zoom() * 5);
    m_magnifierImage->setImage(m_cells[n - 1].file);
    m_magnifierImage->Display();
    // Brings the point under the pointer to the middle of the lens. At (60, 40) in an unscrolled
    // cell with a 400 x 400 lens this is (300, 200) - (200, 200) = (100, 0). The factor must equal
    // the one used for the zoom.
    const QPoint scroll = 5 * (at + e->ScrollPosition()) - QPoint(width / 2, height / 2);
    m_magnifierImage->setScrollPosition(scroll);
    m_magnifier->show();
    m_magnifier->raise();
    // Remembered so that further mouse moves in this cell carry the lens along.
    m_magnifiedCell = n;
}

void TfrmScaner::hideMagnifier()
{
    m_magnifier->hide();
    m_magnifiedCell = 0;
}

bool TfrmScaner::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_magnifierImage)  // still being built
        return QDialog::eventFilter(watched, event);
    // The cells are placed by hand and not by a layout, so they have to follow each change of the
    // area's size.
    if (watched == m_area && event->type() == QEvent::Resize) {
        layoutCells(m_perScreen);
        return false;
    }
    // During a held press Qt sends the moves to the cell that was pressed, so a move arriving at
    // the lens itself means that it is no longer being guided.
    if (watched == m_magnifierImage->viewport() && event->type() == QEvent::MouseMove) {
        hideMagnifier();
        return false;
    }
    const int n = cellOf(watched);
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (n == 0 || !mouse)
        return QDialog::eventFilter(watched, event);
    TImgEdit* e = cell(n);
    // Events can come from the inner widget, which shifts while scrolling; viewport coordinates
    // give a fixed reference for dragging.
    const QPoint at = e->viewport()->mapFromGlobal(mouse->globalPosition().toPoint());
    switch (event->type()) {
    case QEvent::MouseButtonPress: pressCell(n, mouse->button(), at); break;
    case QEvent::MouseMove:
        if (m_dragging) {
            // Moving the pointer from x = 100 to x = 90 adds 10 to the scroll position, so the
            // picture follows the hand. The start point is then moved on, which makes each step
            // relative to the last.
            e->setScrollPosition(e->ScrollPosition() + (m_dragFrom - at));
            m_dragFrom = at;
        } else if (m_magnifiedCell == n) {
            showMagnifier(n, at);
        } else if (m_bench->mouseMode == ScanMouseMode::Drag) {
            const QSize shown = e->widget()->size();
            // The open hand appears when the page reaches the size of the view in at least one
            // direction, the arrow when it is smaller in both.
            e->viewport()->setCursor(shown.width() >= e->viewport()->width() || shown.height() >= e->viewport()->height()
                                         ? Qt::OpenHandCursor
                                         : Qt::ArrowCursor);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton) {
            m_dragging = false;
            hideMagnifier();
        } else if (mouse->button() == Qt::RightButton && !m_bench->fileOfCell(n).isEmpty()) {
            // The press that came before has already selected this cell, so the commands of the
            // popup apply to it.
            hideMagnifier();
            m_cellMenu->popup(mouse->globalPosition().toPoint());
        }
        break;
    default: break;
    }
    // The event is passed on in any case, so the cell's editor still receives it, for instance to
    // draw a selection.
    return QDialog::eventFilter(watched, event);
}

void TfrmScaner::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape leaves stitching mode; it does not close the workbench.
        if (action("actMerge")->isChecked())
            leaveMerge();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmScaner::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Built anew on each showing, so the list follows the columns currently visible in the grid
    // and never holds entries twice.
    m_fieldMenu->clear();
    if (m_grid)
        for (const QString& field : VisibleFieldNames(*m_grid))
            m_fieldMenu->addAction(field, this, [this, field] { recognizeToField(field); });
    m_bench->layout();
}

// Releases the page files in the cells, the lens and the hidden editor; the workbench's own list
// of pages stays untouched.
void TfrmScaner::clearAll()
{
    for (Cell& c : m_cells) {
        c.edit->ClearDisplay();
        c.file.clear();
    }
    m_magnifierImage->ClearDisplay();
    m_hidden->ClearDisplay();
}

// Asks through ConfirmScanClose whether the window may close and whether the pages are to be
// attached. The configuration dialog is passed in as a callback, which returns false when it was
// cancelled.
void TfrmScaner::closeEvent(QCloseEvent* event)
{
    bool shown = false;
    // Worked on as copies, so a refused close leaves the workbench's settings as they were.
    bool attach = m_bench->attachRequested;
    QString name = m_bench->configurationName;
    const bool closes = ConfirmScanClose(
        m_s.prompter, m_bench->hasPages(),
        [this](QString* chosen) {
            Tfrm_scaner_PZM dialog(m_s, this);
            if (dialog.exec() != QDialog::Accepted)
                return false;
            *chosen = dialog.name();
            return true;
        },
        &attach, &name, &shown);
    if (!closes) {
        event->ignore();
        return;
    }
    m_bench->attachRequested = attach;
    m_bench->configurationName = name;
    if (shown)
        clearAll();
    event->accept();
    QDialog::closeEvent(event);
}

// Runs the workbench as a modal window and afterwards attaches its pages to the record. Returns
// true only if attaching was requested, pages exist, the library code is valid and the attaching
// itself succeeded. The optional prepare callback can set up the window before it is shown.
bool ShowScanWorkbench(Session& s, const ScanWorkbenchCall& call, QWidget* parent,
                       const std::function<void(TfrmScaner&)>& prepare)
{
    TfrmScaner window(s, call.grid, parent);
    if (prepare)
        prepare(window);
    window.exec();
    if (!window.attachRequested() || window.pages().isEmpty())
        return false;
    // The record's table comes from the caller's library code: only a code of letters and
    // digits names a table.
    static const QRegularExpression code(QStringLiteral("^[A-Za-z0-9_]+$"));
    // A table name cannot be bound as a parameter and becomes part of the SQL text, so the code is
    // limited to letters, digits and underscore; a code with a space or a quote, or an empty one,
    // does not match.
    const bool validCode = code.match(call.libCode).hasMatch();
    AttachFormRequest r;
    r.recordDid = call.recordDid;
    r.libCode = call.libCode;
    r.configName = window.configurationName();
    r.paths = window.pages();
    r.thumbnail = MakeEFileThumbnail;
    // Captures the session and the call by reference, so it may run only while this function is
    // active. The record number is bound as a value and needs no such check.
    r.markAttached = [&s, &call, validCode] {
        if (!validCode)
            return false;
        return s.db().exec(QStringLiteral("UPDATE ") + RecordTableOf(call.libCode)
                               + QStringLiteral(" SET ATTACHED=1 WHERE DID=?"),
                           {call.recordDid});
    };
    AttachTitles titles;
    TFrmUpLoadProcess progress(&window);
    // An invalid code stops before any file is attached. The window is still alive at this point
    // and must be, since its destructor lets the work folder with the page files go.
    return validCode && AttachChosenFiles(s, titles, r, progress);
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmViewGraph.h"

#include "controls/grid/ArchiveGrid.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/WorkFolder.h"
#include "efiles/forms/EfilesModules.h"
#include "efiles/forms/TFrmRegResult.h"
#include "efiles/forms/TfrmSetOcrServer.h"
#include "efiles/forms/Tfrmyh.h"
#include "efiles/ocr/RecognizeTifFile.h"
#include "efiles/viewer/RecognisedField.h"
#include "efiles/viewer/ViewerTexts.h"
#include "efiles/viewer/WordRecognition.h"
#include "platform/FileChoice.h"
#include "platform/forms/QtFileChoice.h"
#include "platform/imaging/forms/TImgEdit.h"
#include "platform/viewer/ViewerSettings.h"
#include "platform/viewer/forms/TViewerBox.h"
#include "platform/viewer/forms/Tf_setcolor.h"

#include <QAction>
#include <QActionGroup>
#include <QRegularExpression>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Shows electronic files in a modal window that switches between an engine box, an image box, a
// local page browser and an office box. ViewerLogic decides what is opened and which commands
// apply; the window is the surface it draws on, through the engine, image and show methods.
// Commands go to the logic and are followed by refresh, which copies the logic's state into the
// actions, status panels and zoom box. The first show event opens the file, after the constructor
// has built the boxes, actions and menus. Recognition commands take the engine box's selection
// through the clipboard and show the text, write it to a grid field or save it as a document.
QString T(const char16_t* text) { return QString::fromUtf16(text); }

// A local page without scripts (QTextBrowser runs none) and without remote loads.
class LocalPageBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override
    {
        // An absolute address with a scheme such as http yields an empty resource, so a page's
        // remote pictures and styles are not fetched. Relative names pass, as they are how a local
        // page refers to its neighbours.
        if (!name.isLocalFile() && !name.isRelative())
            return {};
        return QTextBrowser::loadResource(type, name);
    }
};

// Packs key and modifiers into one number that can be compared with Qt constants: Ctrl+C gives
// 0x43 | 0x04000000 = 0x04000043. The keypad flag is masked out so that it cannot spoil a match,
// but Shift stays in, so Ctrl+Shift+C is a different key.
int KeyOf(const QKeyEvent* e) { return e->key() | int(e->modifiers() & ~Qt::KeypadModifier); }

}  // namespace

TfrmViewGraph::TfrmViewGraph(Session& s, ViewerOpening opening, ArchiveGrid* grid, QWidget* parent)
    : QDialog(parent), m_s(s), m_grid(grid)
{
    setObjectName(QStringLiteral("frmViewGraph"));
    setWindowTitle(QStringLiteral("浏览电子文件"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The logic gets this window as its surface while the boxes do not exist yet. Opening the file
    // is left to showEvent for that reason.
    m_logic = std::make_unique<ViewerLogic>(s, *this, std::move(opening));

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("ScrollBox1"));
    m_box = new TViewerBox(m_stack);
    m_box->setObjectName(QStringLiteral("AutoVueBox1"));
    m_box->setProgramDir(s.programDir);
    m_box->setDllPath(QStringLiteral(".\\dll"));
    m_box->setPrompter(&s.prompter);
    m_image = new TImgEdit(m_stack);
    m_image->setObjectName(QStringLiteral("ImgEdit1"));
    m_web = new LocalPageBrowser(m_stack);
    m_web->setObjectName(QStringLiteral("WebBrowser1"));
    // A clicked link does not make the browser leave the page that the logic chose.
    m_web->setOpenLinks(false);
    m_office = new TViewerBox(m_stack);
    m_office->setObjectName(QStringLiteral("OleContainer1"));
    m_office->setProgramDir(s.programDir);
    m_office->setDllPath(QStringLiteral(".\\dll"));
    m_office->setPrompter(&s.prompter);
    for (QWidget* w : {static_cast<QWidget*>(m_box), static_cast<QWidget*>(m_image), static_cast<QWidget*>(m_web),
                       static_cast<QWidget*>(m_office)})
        m_stack->addWidget(w);
    // A hidden work image outside the stack. recogniseSelection pastes a copied bitmap into it, so
    // the image on display is not disturbed.
    m_ocrImage = new TImgEdit(this);
    m_ocrImage->setObjectName(QStringLiteral("ImgEdit2"));
    m_ocrImage->hide();

    // The order matters: the actions fill m_actions, and the menus and both toolbars look their
    // entries up there by name.
    buildActions();
    buildMenus();
    auto* menuBar = findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    col->setMenuBar(menuBar);
    auto* tools1 = new QToolBar(this);
    tools1->setObjectName(QStringLiteral("ToolBar1"));
    // An empty name stands for a separator. Every other name must have been registered by
    // buildActions.
    for (const char* n : {"actSaveAs", "actExit", "actPrint", "", "actCopy", "actOCR", "", "actPreFile",
                          "actNextFile", "", "actFirstPage", "actPrePage", "actNextPage", "actLastPage"})
        *n ? (void)tools1->addAction(m_actions[n]) : (void)tools1->addSeparator();
    auto* tools2 = new QToolBar(this);
    tools2->setObjectName(QStringLiteral("ToolBar2"));
    for (const char* n : {"actSelect", "actPan", "actZoomToSelect", "", "actRotateRight", "actRotateleft", "",
                          "actFitWindow", "actFitWidth", "actZoomIn", "actZoomOut"})
        *n ? (void)tools2->addAction(m_actions[n]) : (void)tools2->addSeparator();
    m_zoomBox = new QComboBox(tools2);
    m_zoomBox->setObjectName(QStringLiteral("cbZoom"));
    m_zoomBox->setEditable(true);
    // Text typed by the user is not added to the list of zoom steps that showEvent fills.
    m_zoomBox->setInsertPolicy(QComboBox::NoInsert);
    tools2->addWidget(m_zoomBox);
    col->addWidget(tools1);
    col->addWidget(tools2);
    col->addWidget(m_stack, 1);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    const QStringList texts{"文件个数：", "", "当前文件序号：", "", "当前文件页数：", "", "当前页码：", "", "沐原澜川浏览器"};
    // Even panels carry fixed captions. Panels 1, 3, 5 and 7 hold the file count, file index, page
    // count and current page, and refresh rewrites them.
    for (int i = 0; i < 9; ++i) {
        m_panels[i] = new QLabel(texts[i], status);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        status->addWidget(m_panels[i]);
    }
    m_panels[1]->setText(QString::number(m_logic->fileCount()));
    col->addWidget(status);

    connect(m_zoomBox, &QComboBox::textActivated, this, [this](const QString& text) {
        m_logic->zoomTo(text);
        refresh();
    });
    connect(m_box, &TViewerBox::mousePressed, this, &TfrmViewGraph::boxPressed);
    connect(m_box, &TViewerBox::mouseMoved, this, &TfrmViewGraph::boxMoved);
    connect(m_box, &TViewerBox::mouseReleased, this, [this](Qt::MouseButton b, QPoint) {
        if (b == Qt::LeftButton)
            m_dragging = false;
    });
    // Copying and recognition need a selection in the engine box, so both follow it as it changes.
    // refresh makes the same test after each command.
    connect(m_box, &TViewerBox::selectionChanged, this, [this] {
        const bool has = m_box->HasSelection() != 0;
        m_actions["actCopy"]->setEnabled(has);
        m_actions["actOCR"]->setEnabled(has);
    });
    resize(1024, 768);
}

TfrmViewGraph::~TfrmViewGraph()
{
    // closeEvent normally takes the filter off and clears the flag; this covers a window destroyed
    // without a close event.
    if (m_keysTaken)
        qApp->removeEventFilter(this);
    // The zoom box still holding the focus reports its text once more while the children go,
    // after the viewer's logic has gone.
    disconnect(m_zoomBox, nullptr, this, nullptr);
}

// Creates an action and registers it under its name in m_actions, the table through which menus,
// toolbars and refresh reach it. The window owns the action.
QAction* TfrmViewGraph::action(const char* name, const QString& caption, const QString& hint)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    QString tip = hint;
    if (tip.isEmpty()) {
        tip = caption;
        // Without a hint the tip is the caption minus its trailing access key: "退出(&E)" becomes
        // "退出". A caption without such an ending is used whole.
        tip.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
    }
    a->setToolTip(tip);
    a->setStatusTip(tip);
    m_actions.insert(QLatin1String(name), a);
    return a;
}

// Carries out one logic command and then brings the controls up to date. A command that skips
// refresh would leave the page number, zoom text and enabled states of the previous view on
// screen.
void TfrmViewGraph::run(void (ViewerLogic::*step)())
{
    (m_logic.get()->*step)();
    refresh();
}

void TfrmViewGraph::buildActions()
{
    connect(action("actSaveAs", "另存为..(&S)"), &QAction::triggered, this, &TfrmViewGraph::saveAs);
    connect(action("actExit", "退出(&E)"), &QAction::triggered, this, &QDialog::close);
    connect(action("actPrint", "打印(&P)"), &QAction::triggered, this, &TfrmViewGraph::print);
    QAction* copy = action("actCopy", "复制(&C)");
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(copy, &QAction::triggered, this, [this] {
        // Only the engine box is a source for copying; with another box in front the command does
        // nothing.
        if (m_logic->display() == ViewerDisplay::Engine)
            m_box->CopyToClipboard();
    });
    connect(action("actOCR", "识别(&R)"), &QAction::triggered, this, &TfrmViewGraph::recognise);
    connect(action("actPreFile", "上一文件(&B)", "前一文件"), &QAction::triggered, this,
            [this] { run(&ViewerLogic::previousFile); });
    connect(action("actNextFile", "下一文件(&A)"), &QAction::triggered, this, [this] { run(&ViewerLogic::nextFile); });
    connect(action("actFirstPage", "第一页(&F)"), &QAction::triggered, this, [this] { run(&ViewerLogic::firstPage); });
    connect(action("actPrePage", "上一页(&P)", "前一页"), &QAction::triggered, this,
            [this] { run(&ViewerLogic::previousPage); });
    connect(action("actNextPage", "下一页(&N)"), &QAction::triggered, this, [this] { run(&ViewerLogic::nextPage); });
    connect(action("actLastPage", "最后一页(&L)"), &QAction::triggered, this, [this] { run(&ViewerLogic::lastPage); });
    connect(action("Act_gotopage", "转到"), &QAction::triggered, this, &TfrmViewGraph::gotoPage);
    QAction* in = action("actZoomIn", "放大(&I)");
    in->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(in, &QAction::triggered, this, [this] { run(&ViewerLogic::zoomIn); });
    QAction* out = action("actZoomOut", "缩小(&O)");
    out->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(out, &QAction::triggered, this, [this] { run(&ViewerLogic::zoomOut); });
    connect(action("actFitWidth", "适合宽度(&W)"), &QAction::triggered, this, [this] { run(&ViewerLogic::fitWidth); });
    connect(action("actFitWindow", "适合窗口(&D)"), &QAction::triggered, this, [this] { run(&ViewerLogic::fitWindow); });
    connect(action("actRotateRight", "顺时针旋转(&R)"), &QAction::triggered, this,
            [this] { run(&ViewerLogic::rotateClockwise); });
    connect(action("actRotateleft", "逆时针旋转(&L)"), &QAction::triggered, this,
            [this] { run(&ViewerLogic::rotateCounterClockwise); });
    // The group is exclusive, so checking one mouse mode clears the other two.
    auto* modes = new QActionGroup(this);
    const struct {
        const char* name;
        const char* caption;
        int mode;
    } modeActions[] = {{"actSelect", "选择(&S)", 1}, {"actPan", "拖拽(&M)", 0}, {"actZoomToSelect", "放大到选定区域(&Z)", 2}};
    for (const auto& m : modeActions) {
        QAction* a = action(m.name, QString::fromUtf8(m.caption));
        a->setCheckable(true);
        modes->addAction(a);
        // The number is copied for the lambda, which outlives the local array it comes from.
        const int mode = m.mode;
        connect(a, &QAction::triggered, this, [this, mode] { m_logic->setMouseMode(mode); });
    }
    // Matches mode 1, which engineOpen sets on the box. setChecked does not emit triggered, so the
    // logic is not called from here.
    m_actions["actSelect"]->setChecked(true);
    // These actions are switched together by refresh through the viewTools state, before it
    // narrows some of them further.
    for (const char* n : {"actZoomIn", "actFitWidth", "actZoomOut", "actFitWindow", "actRotateleft", "actRotateRight",
                          "actPan", "actZoomToSelect", "actSelect", "actCopy", "actOCR"})
        m_toolActions << m_actions[n];
}

void TfrmViewGraph::buildMenus()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Appends one menu built from registered action names, with an empty name again giving a
    // separator.
    auto add = [&](const QString& title, std::initializer_list<const char*> names) {
        QMenu* menu = bar->addMenu(title);
        for (const char* n : names)
            *n ? (void)menu->addAction(m_actions[n]) : (void)menu->addSeparator();
        return menu;
    };
    add(QStringLiteral("文件(&F)"), {"actSaveAs", "actPrint", "", "actExit"});
    add(QStringLiteral("编辑(&E)"), {"actCopy", "actOCR"});
    add(QStringLiteral("显示(&X)"), {"actPreFile", "actNextFile", "", "actPrePage", "actNextPage", "actFirstPage",
                                   "actLastPage", "Act_gotopage"});
    add(QStringLiteral("视图(&V)"), {"actZoomIn", "actZoomOut", "actFitWidth", "actFitWindow", "", "actRotateRight",
                                   "actRotateleft", "", "actSelect", "actPan", "actZoomToSelect"});
    QMenu* settings = bar->addMenu(QStringLiteral("设置(&S)"));
    m_settingsBrowser = settings->addAction(QStringLiteral("辅助设置(&F)"));
    m_settingsBrowser->setObjectName(QStringLiteral("N_FileBrowser"));
    connect(m_settingsBrowser, &QAction::triggered, this, [this] { ShowOutsideViewerSettings(m_s, this); });
    m_settingsColours = settings->addAction(QStringLiteral("颜色(&C)"));
    m_settingsColours->setObjectName(QStringLiteral("N_Color"));
    connect(m_settingsColours, &QAction::triggered, this, &TfrmViewGraph::colours);

    // The right-click menu of the engine box. Its field submenu stays empty here and is filled in
    // showEvent when a grid was given.
    m_boxMenu = new QMenu(this);
    m_boxMenu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* word = m_boxMenu->addAction(QStringLiteral("识别到word.."));
    word->setObjectName(QStringLiteral("N_OcrWord"));
    connect(word, &QAction::triggered, this, &TfrmViewGraph::recogniseToWord);
    m_fieldMenu = m_boxMenu->addMenu(QStringLiteral("识别到字段.."));
    m_fieldMenu->setObjectName(QStringLiteral("N_OcrField"));
}

// Takes the keys on each show that follows a close, but fills the lists and opens the file only
// the first time.
void TfrmViewGraph::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_keysTaken) {
        // The filter sits on the application because key events go to whichever child has the
        // focus, not to the window itself.
        qApp->installEventFilter(this);
        m_keysTaken = true;
    }
    if (m_opened)
        return;
    // Set before the work below, so a show event arriving in the meantime cannot fill the menu and
    // zoom list twice or open the file again.
    m_opened = true;
    if (m_grid)
        for (const QString& field : VisibleFieldNames(*m_grid))
            m_fieldMenu->addAction(field, this, [this, field] { recogniseToField(field); });
    for (const auto& [text, value] : ZoomList())
        m_zoomBox->addItem(text, value);
    // Adding items made the first one current. Clearing that keeps a zoom step from looking
    // chosen; refresh then writes the actual zoom text.
    m_zoomBox->setCurrentIndex(-1);
    m_logic->open();
    refresh();
}

// Gives the keys back to the application. Clearing the flag lets a later show take them again.
void TfrmViewGraph::closeEvent(QCloseEvent* event)
{
    if (m_keysTaken) {
        qApp->removeEventFilter(this);
        m_keysTaken = false;
    }
    QDialog::closeEvent(event);
}

bool TfrmViewGraph::eventFilter(QObject* watched, QEvent* event)
{
    // The blocked keys, while the window shows, wherever in it the focus is.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QDialog::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    // The filter sees the events of the whole application. A dialog opened over the viewer is a
    // window of its own, so its keys pass through here untouched.
    if (!w || w->window() != this)
        return QDialog::eventFilter(watched, event);
    const int key = KeyOf(static_cast<QKeyEvent*>(event));
    QString message;
    // Print Screen is matched alone and with Alt. Ctrl+V falls through the chain with an empty
    // message and is therefore swallowed silently.
    if (key == Qt::Key_Print || key == (Qt::Key_Print | Qt::AltModifier))
        message = T(viewertext::kNoScreenCopy);
    else if (key == (Qt::Key_C | Qt::ControlModifier) || key == (Qt::Key_X | Qt::ControlModifier))
        message = T(viewertext::kNoCopy);
    else if (key == (Qt::Key_P | Qt::ControlModifier))
        message = T(viewertext::kNoPrint);
    else if (key != (Qt::Key_V | Qt::ControlModifier))
        return QDialog::eventFilter(watched, event);
    // Accepting the ShortcutOverride makes Qt deliver the key as a plain key press instead of
    // firing a shortcut, such as the Ctrl+C of actCopy. The key press that follows is swallowed
    // too, and as only that one shows the message, it appears once per press.
    event->accept();
    if (event->type() == QEvent::KeyPress && !message.isEmpty())
        m_s.prompter.message(QString(), message, BoxIcon::Information);
    return true;
}

// Copies the logic's state into the controls and changes nothing in the logic. Later steps
// override earlier ones for the same action, so their order has to be kept.
void TfrmViewGraph::refresh()
{
    const ViewerStates st = m_logic->states();
    // Replaces whatever was typed or picked with the zoom the logic reports.
    m_zoomBox->setEditText(m_logic->zoomText());
    m_panels[1]->setText(QString::number(m_logic->fileCount()));
    m_panels[3]->setText(QString::number(m_logic->fileIndex()));
    m_panels[5]->setText(QString::number(m_logic->pageCount()));
    m_panels[7]->setText(QString::number(m_logic->page()));
    for (QAction* a : m_toolActions)
        a->setEnabled(st.viewTools);
    // Narrows the group set just above. With viewTools on and engineTools off, these seven go grey
    // while actZoomIn and actZoomOut stay usable; with viewTools off, all are disabled already.
    for (const char* n : {"actRotateRight", "actRotateleft", "actSelect", "actPan", "actZoomToSelect", "actFitWidth",
                          "actFitWindow"})
        if (st.viewTools)
            m_actions[n]->setEnabled(st.engineTools);
    // Runs after the group was enabled as a whole, since copying and recognition also need a
    // selection in the engine box.
    if (st.viewTools && m_logic->display() == ViewerDisplay::Engine) {
        const bool has = m_box->HasSelection() != 0;
        m_actions["actCopy"]->setEnabled(has);
        m_actions["actOCR"]->setEnabled(has);
    }
    m_actions["actPreFile"]->setEnabled(st.prevFile);
    m_actions["actNextFile"]->setEnabled(st.nextFile);
    m_actions["actFirstPage"]->setEnabled(st.firstPage);
    m_actions["actPrePage"]->setEnabled(st.prevPage);
    m_actions["actNextPage"]->setEnabled(st.nextPage);
    m_actions["actLastPage"]->setEnabled(st.lastPage);
    m_actions["actSaveAs"]->setVisible(st.saveAs);
    m_actions["actSaveAs"]->setEnabled(st.saveAs);
    m_actions["actPrint"]->setEnabled(st.print);
    m_settingsBrowser->setEnabled(st.settingsMenus);
    m_settingsColours->setEnabled(st.settingsMenus);
    // engineOpen puts the box back into mode 1, so the checked button has to follow when the logic
    // reports that mode. Checking it releases actPan or actZoomToSelect.
    if (m_logic->mouseMode() == 1 && m_logic->display() == ViewerDisplay::Engine)
        m_actions["actSelect"]->setChecked(true);
}

// --- the surface ------------------------------------------------------------------------

int TfrmViewGraph::engineOpen(const QString& file)
{
    const int pages = m_box->OpenFile(file);
    // Each opened file starts in selection mode, whatever mode the previous one was left in. If
    // OpenFile throws, this line is not reached and the exception goes on to the caller.
    m_box->SetMouseMode(1);
    return pages;
}
int TfrmViewGraph::engineFileKind() const { return m_box->FileKind(); }
double TfrmViewGraph::engineZoom() const { return m_box->GetZoom(); }
void TfrmViewGraph::engineSetZoom(double percent) { m_box->SetZoom(percent); }
void TfrmViewGraph::engineFitTo(int how) { m_box->FitTo(how); }
void TfrmViewGraph::engineGotoPage(int page) { m_box->GotoPage(page); }
void TfrmViewGraph::engineSetRotation(int angle) { m_box->SetRotation(angle); }
void TfrmViewGraph::engineSetMouseMode(int mode) { m_box->SetMouseMode(mode); }

// Pages count from 1. The page is set before Display, so a new file does not start at the page
// number left over from the last one.
bool TfrmViewGraph::imageOpen(const QString& file)
{
    m_image->setImage(file);
    m_image->setPage(1);
    return m_image->Display();
}
int TfrmViewGraph::imagePageCount() const { return m_image->PageCount(); }
int TfrmViewGraph::imageFileType() const { return m_image->FileType(); }
double TfrmViewGraph::imageZoom() const { return m_image->Zoom(); }
// The new zoom is followed by a Refresh of the image box, as a page change is followed by Display.
void TfrmViewGraph::imageSetZoom(double percent)
{
    m_image->setZoom(percent);
    m_image->Refresh();
}
void TfrmViewGraph::imageFitTo(int option) { m_image->FitTo(option); }
void TfrmViewGraph::imageShowPage(int page)
{
    m_image->setPage(page);
    m_image->Display();
}

// Brings one box to the front; the stack hides the others but they keep their contents. Web and
// Media share the browser, and any value not listed falls back to the engine box.
void TfrmViewGraph::showDisplay(ViewerDisplay display)
{
    switch (display) {
    case ViewerDisplay::Image: m_stack->setCurrentWidget(m_image); break;
    case ViewerDisplay::Web:
    case ViewerDisplay::Media: m_stack->setCurrentWidget(m_web); break;
    case ViewerDisplay::Office: m_stack->setCurrentWidget(m_office); break;
    default: m_stack->setCurrentWidget(m_box); break;
    }
}

// Hides the engine, image and office boxes by putting the browser in front, since the stack shows
// one page at a time.
void TfrmViewGraph::hideBoxes() { m_stack->setCurrentWidget(m_web); }

bool TfrmViewGraph::openOutside(const QString& fileOrAddress)
{
    // Only text containing "://" is taken as an address. A path such as C:\a.doc goes through
    // fromLocalFile, which keeps "C:" from being read as a URL scheme.
    const QUrl url = fileOrAddress.contains(QLatin1String("://")) ? QUrl(fileOrAddress)
                                                                  : QUrl::fromLocalFile(fileOrAddress);
    return QDesktopServices::openUrl(url);
}

// An existing file is shown in the window itself. Anything else is treated as an address: the
// browser is emptied and the desktop is asked to open it, with a warning when that fails.
void TfrmViewGraph::showWeb(const QString& fileOrAddress)
{
    if (QFileInfo(fileOrAddress).isFile()) {
        m_web->setSource(QUrl::fromLocalFile(fileOrAddress));
        return;
    }
    // Addresses (http, mms) go to the desktop's own programs.
    m_web->clear();
    if (!openOutside(fileOrAddress))
        MsgWarn(m_s.prompter, T(viewertext::kNoProgram));
}

void TfrmViewGraph::showOffice(const QString& file)
{
    // A missing file leaves the office box as it is, without a message.
    if (!QFileInfo::exists(file))
        return;
    // Override cursors are stacked, so this one needs its matching restore. The handler below
    // therefore falls through to it instead of returning.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_office->OpenFile(file);
        // Shown read-only: nothing of it may be copied.
        m_office->SetMouseMode(0);
    } catch (const std::exception&) {
        m_s.prompter.message(T(viewertext::kInfoCaption), T(viewertext::kViewError), BoxIcon::Information);
    }
    QApplication::restoreOverrideCursor();
}

// Waits without freezing the window: the nested loop goes on painting and handling input. Commands
// can thus arrive during the pause, and a caller must not assume that the state is unchanged
// afterwards.
void TfrmViewGraph::pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// --- commands ---------------------------------------------------------------------------

void TfrmViewGraph::gotoPage()
{
    Tfrmyh dialog(this);
    dialog.exec();
    m_logic->gotoPage(dialog.text());
    refresh();
}

// The right button opens the recognition menu at the pointer. The left one starts a possible drag
// and notes where it began; boxMoved decides whether it scrolls.
void TfrmViewGraph::boxPressed(Qt::MouseButton button, QPoint at)
{
    if (button == Qt::RightButton) {
        m_boxMenu->popup(m_box->mapToGlobal(at));
        return;
    }
    if (button == Qt::LeftButton) {
        m_dragging = true;
        m_last = at;
    }
}

// Scrolls while the left button is held, provided the press began in the box and the pan mode is
// checked.
void TfrmViewGraph::boxMoved(Qt::MouseButtons buttons, QPoint at)
{
    if (!(buttons & Qt::LeftButton) || !m_dragging || !m_actions["actPan"]->isChecked())
        return;
    // The distance is the last position minus the new one: moving from (100, 80) to (90, 85)
    // scrolls by (10, -5). m_last then moves along, so each event adds only its own step.
    m_box->ScrollBy(m_last.x() - at.x(), m_last.y() - at.y());
    m_last = at;
}

void TfrmViewGraph::saveAs()
{
    // A chooser already set is used as it stands. Otherwise one is created on first need and kept;
    // m_ownChoice owns it and m_choice merely points to it.
    if (!m_choice) {
        m_ownChoice = std::make_unique<QtFileChoice>(this);
        m_choice = m_ownChoice.get();
    }
    const QString filter = DialogFilter(m_logic->saveAsFilter());
    const QString proposed = m_logic->proposedSaveName();
    const std::optional<QString> chosen = m_choice->saveFileName(proposed, filter);
    // No value or an empty name means that nothing was chosen, and nothing is saved.
    if (chosen && !chosen->isEmpty())
        m_logic->saveAs(*chosen);
}

// Picks the box that prints from the file's suffix and the current display.
void TfrmViewGraph::print()
{
    const QString suffix = UpperSuffix(m_logic->currentFile());
    // These are printed from the office box, which must already hold the file; it is not opened
    // again here.
    if (suffix == QLatin1String(".DOC") || suffix == QLatin1String(".XLS") || suffix == QLatin1String(".DOCX")) {
        try {
            m_office->Print();
        } catch (...) {
            MsgWarn(m_s.prompter, T(viewertext::kOfficePrintFailed));
        }
        return;
    }
    if (m_logic->display() == ViewerDisplay::Image && suffix.startsWith(QLatin1String(".11"))) {
        m_image->PrintImage();
        return;
    }
    try {
        // Any other file is loaded into the engine box first, because it may be on display in a
        // different box.
        m_box->OpenFile(m_logic->currentFile());
        m_box->Print();
    } catch (...) {
    }
}

void TfrmViewGraph::colours()
{
    ViewerSettings settings;
    Tf_setcolor dialog(settings.foreColor(), settings.backColor(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The colours are stored as soon as the dialog is accepted, so they are kept even if the
    // current file cannot be shown with them.
    settings.setColors(dialog.foreColor(), dialog.backColor());
    const QString path = m_logic->currentFile().toUpper();
    if (path.contains(QLatin1String("XLS")) || path.contains(QLatin1String("DOC")))
        return;
    try {
        // The file is opened again before the colours are applied: index 0 takes the foreground
        // and index 1 the background.
        m_box->OpenFile(m_logic->currentFile());
        m_box->SetColor(0, dialog.foreColor());
        m_box->SetColor(1, dialog.backColor());
    } catch (...) {
        m_s.prompter.message(T(viewertext::kInfoCaption), T(viewertext::kViewError), BoxIcon::Information);
    }
}

// Copies the selection to the clipboard, replacing what was there, and turns it into text. Text is
// taken as it is; a bitmap goes through a temporary TIF file and the recognition engine, and
// fromBitmap tells the callers so. A failed step on the bitmap path gives no value, while a
// clipboard with neither text nor image gives an empty result.
std::optional<TfrmViewGraph::Recognised> TfrmViewGraph::recogniseSelection()
{
    m_ocrImage->ClearDisplay();
    Recognised r;
    m_box->CopyToClipboard();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data && data->hasText())
        r.text = data->text();
    else if (data && data->hasImage()) {
        r.fromBitmap = true;
        const QString tif = CreateUniqueWorkFile(QStringLiteral("tmpocr.tif"));
        // Leaves before the window is disabled and the cursor changed, so there is nothing to
        // restore.
        if (tif.isEmpty())
            return std::nullopt;
        m_ocrImage->CreateBlankImage(1, 1, 200, 6);
        // Each step runs only if the one before succeeded. A failure is carried along in ok rather
        // than returned, so the clean-up further down still takes place.
        bool ok = m_ocrImage->ClipboardPaste() && m_ocrImage->SaveAs(tif, 6, 1);
        // Keeps the user from changing the file or selection while recognition runs. Both this and
        // the wait cursor are undone before any result dialog opens.
        setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The settings window is made on first need and kept for later recognitions, unless one
        // was already set.
        if (!m_ocrWindow) {
            m_ownOcrWindow = std::make_unique<QtOcrSettingsWindow>();
            m_ocrWindow = m_ownOcrWindow.get();
        }
        ok = ok && RecognizeTifFile(m_s, tif, *m_ocrWindow);
        QApplication::restoreOverrideCursor();
        setEnabled(true);
        const QString txt = OcrResultPath(tif);
        if (ok) {
            // The file object ends with this block and so closes the result before it is removed
            // below; Windows refuses to delete a file that is open in this way.
            QFile f(txt);
            ok = f.open(QIODevice::ReadOnly);
            if (ok)
                r.text = JoinRecognisedLines(QString::fromUtf8(f.readAll()));
        }
        // Both work files go, whether recognition succeeded or not; the text has already been read
        // into r.
        QFile::remove(tif);
        QFile::remove(txt);
        if (!ok)
            return std::nullopt;
    }
    return r;
}

// Text copied directly is exact and passes without a question. Recognised text may contain errors,
// so the user can correct it first; rejecting the dialog gives no value, which callers treat as a
// cancel.
std::optional<QString> TfrmViewGraph::confirmed(const Recognised& r)
{
    if (!r.fromBitmap)
        return r.text;
    TFrmRegResult dialog(r.text, true, this);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.text();
}

// Only shows the text. It skips confirmed, because nothing is written that would need the user's
// consent.
void TfrmViewGraph::recognise()
{
    const std::optional<Recognised> r = recogniseSelection();
    if (!r)
        return;
    TFrmRegResult dialog(r->text, false, this);
    dialog.exec();
}

// Writes the text into the named field of the grid. An empty text stops here, so a failed or blank
// recognition cannot wipe what the field contains.
void TfrmViewGraph::recogniseToField(const QString& field)
{
    const std::optional<Recognised> r = recogniseSelection();
    if (!r)
        return;
    const std::optional<QString> text = confirmed(*r);
    if (!text || text->isEmpty() || !m_grid)
        return;
    // A refused write is reported to the user; the recognised text is not kept for another try.
    if (!WriteRecognisedField(*m_grid, field, *text))
        m_s.prompter.message(T(viewertext::kErrorCaption), T(viewertext::kFieldMismatch), BoxIcon::Stop);
}

void TfrmViewGraph::recogniseToWord()
{
    const std::optional<Recognised> r = recogniseSelection();
    if (!r)
        return;
    const std::optional<QString> text = confirmed(*r);
    if (!text)
        return;
    if (!m_choice) {
        m_ownChoice = std::make_unique<QtFileChoice>(this);
        m_choice = m_ownChoice.get();
    }
    std::optional<QString> target = m_choice->saveFileName(QString(), QStringLiteral("WORD文件 (*.DOC)"));
    // Checked only after the user has chosen a file, so an empty text still brings up the save
    // dialog but writes nothing.
    if (!target || target->isEmpty() || text->isEmpty())
        return;
    // The ending is added only when there is none: "note" becomes "note.DOC", while "note.docx"
    // keeps its own.
    if (QFileInfo(*target).suffix().isEmpty())
        *target += QStringLiteral(".DOC");
    // A failed step leaves the document as far as it was written, without a message.
    PutTextIntoWordFile(*target, *text, m_s.programDir);
}

// Gathers the opening data, then runs the viewer maximized and modal. The window lives on the
// stack, so the grid and session need to stay valid only until this call returns.
bool ShowEFileViewer(Session& s, const QString& fileName, ArchiveGrid* grid,
                     const std::optional<QList<EFileListItem>>& fileList, int selected, const QString& libCode,
                     bool allowDownload, QWidget* parent, const QString& tableName, const QString& recordDid)
{
    ViewerOpening o;
    o.fileName = fileName;
    o.fileList = fileList;
    o.selected = selected;
    o.libCode = libCode;
    o.allowDownload = allowDownload;
    // The suffixes are read from the settings at each opening and stay fixed for that window.
    o.outsideSuffixes = ViewerSettings().browserSuffixes();
    o.tableName = tableName;
    o.recordDid = recordDid;
    // With a grid, its table name and DID replace the tableName and recordDid arguments, which
    // count only when there is no grid. A table without an ATTR column is given "0" as its
    // attribute.
    if (grid) {
        o.tableName = grid->Tbname();
        const GridDataSet& q = grid->Adq();
        o.recordDid = q.value(QStringLiteral("DID")).toString().trimmed();
        o.recordAttr = q.hasColumn(QStringLiteral("ATTR")) ? q.value(QStringLiteral("ATTR")).toString().trimmed()
                                                           : QStringLiteral("0");
    }
    TfrmViewGraph window(s, std::move(o), grid, parent);
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
    return false;
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrmMain.h"

#include "core/Session.h"
#include "core/forms/AppMessageHook.h"
#include "core/forms/BackgroundPicture.h"
#include "core/forms/TfrmLogin.h"
#include "core/forms/WindowRoutines.h"
#include "core/mainwindow/AlertLauncher.h"
#include "core/mainwindow/InputLanguage.h"
#include "core/mainwindow/MainTexts.h"
#include "platform/CompanionLauncher.h"
#include "platform/LocalRequests.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace pelor {

namespace {

// Builds the main window in code and does the widget work around m_logic, which holds the
// navigation state and is handed the window itself. A click in the navigation goes through
// whenNoModal to m_logic.ItemClick and waits in a queue while a modal dialog is open. DockModule
// records a module's form and tool bar in m_current and m_currentToolBar, and releaseModule clears
// both before it lets the widgets go. NavigationChanged copies the navigation state back into the
// lists.
constexpr int kTimerInterval = 90000;
constexpr int kStatusWidths[] = {280, 360, 100};
// Members of a group stand a little to the right of their header.
const QString kMemberIndent = QStringLiteral("    ");

// Returns the widget with its own type, so that it can be created, named and stored in one
// expression. SkinStyleSheet selects ATBar, pnl1, pnl2, Panel2 and IBarMain by these names; a name
// changed here loses its colour there.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

}  // namespace

// The order of the steps matters. The actions come before buildToolBars, which puts them into
// acttb1, and m_logic is built in the initialiser list because buildNavigationBar reads its
// panels.
TFrmMain::TFrmMain(Session& session, ModuleRegistry& registry, QWidget* parent)
    : QMainWindow(parent), m_logic(session, registry, *this)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(maintexts::ApplicationTitle());

    ActionManager1 = named(new QObject(this), "ActionManager1");
    ActExit = named(new QAction(QStringLiteral("退出(&x)"), ActionManager1), "ActExit");
    ActHideTree = named(new QAction(QStringLiteral("业务面板(&H)"), ActionManager1), "ActHideTree");
    ActHideTree->setCheckable(true);
    Act_help = named(new QAction(QStringLiteral("帮助(&H)"), ActionManager1), "Act_help");
    actlog = named(new QAction(QStringLiteral("注销"), ActionManager1), "actlog");
    connect(ActExit, &QAction::triggered, this, &QWidget::close);
    connect(actlog, &QAction::triggered, this, [this] { actlogExecute(); });

    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");

    auto* central = named(new QWidget(this), "pnlClient");
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildToolBars();
    column->addWidget(pnl1);

    Splitter1 = named(new QSplitter(Qt::Horizontal, central), "Splitter1");
    PnlMain = named(new QWidget(Splitter1), "PnlMain");
    auto* navColumn = new QVBoxLayout(PnlMain);
    navColumn->setContentsMargins(0, 0, 0, 0);
    buildNavigationBar();
    navColumn->addWidget(IBarMain);
    // Starts hidden to agree with the unchecked ActHideTree. Afterwards triggered passes on the
    // checked state; setChecked alone emits no triggered and would leave the panel as it is.
    PnlMain->setVisible(false);
    connect(ActHideTree, &QAction::triggered, PnlMain, &QWidget::setVisible);

    Panel3 = named(new QWidget(Splitter1), "Panel3");
    auto* area = new QGridLayout(Panel3);
    area->setContentsMargins(0, 0, 0, 0);
    Image1 = named(new QLabel(Panel3), "Image1");
    Image1->setScaledContents(true);
    // Ignored keeps the size of the picture from dictating the size of the window.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    area->addWidget(Image1, 0, 0);
    // Holds the exception log while it is rewritten; never shown.
    Memo1 = named(new QPlainTextEdit(Panel3), "Memo1");
    Memo1->setVisible(false);
    Splitter1->addWidget(PnlMain);
    Splitter1->addWidget(Panel3);
    // Index 1 is Panel3, which takes the extra width when the window grows.
    Splitter1->setStretchFactor(1, 1);
    column->addWidget(Splitter1, 1);
    setCentralWidget(central);

    buildStatusBar();

    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(kTimerInterval);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
    // Looks every 50 ms whether the modal dialog is gone. whenNoModal starts it, and it stops
    // itself as soon as the waiting navigations can run.
    m_modalWatch = new QTimer(this);
    m_modalWatch->setInterval(50);
    connect(m_modalWatch, &QTimer::timeout, this, [this] {
        if (QApplication::activeModalWidget())
            return;
        m_modalWatch->stop();
        // One more turn of the loop: the dialog's own loop ends before a posted call runs.
        QMetaObject::invokeMethod(this, [this] { runWaitingNavigations(); }, Qt::QueuedConnection);
    });

    setWindowState(windowState() | Qt::WindowMaximized);
    BuildMenu();
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    Image1->installEventFilter(this);
    m_companions = std::make_unique<CompanionLauncher>(session.programDir);
    m_alert = std::make_unique<AlertLauncher>(*m_companions);
    // Both hooks are set before m_logic.Create, so they are in place for whatever it calls.
    m_logic.launchAlert = [this](Session&) { LaunchAlert(); };
    m_logic.relogin = [this](Session& s, const QString& userCode) {
        return ShowLoginWindow(s, m_requests.data(), userCode);
    };
    m_hook = std::make_unique<AppMessageHook>();
    // No input language recorded yet.
    ClearInputLanguage();
    m_logic.Create();
    LoadBackgroundPicture(Image1, 1, session.programDir, this);
    // The lists were filled with every item; this hides the ones the state marks as not visible.
    NavigationChanged();
}

// Deletes the docked module while the window's members still exist; Qt's own deletion of children
// would come after them. Exceptions are swallowed because one leaving a destructor ends the
// program.
TFrmMain::~TFrmMain()
{
    try {
        releaseModule(true);
    } catch (...) {
    }
}

// Lays out pnl1 in three parts from the left: ATBar for the bar of the docked module, pnl2 with
// the window's own actions and Panel2 with the overflow button. Only ATBar has a stretch factor,
// so it gets the width the other two leave.
void TFrmMain::buildToolBars()
{
    pnl1 = named(new QWidget(this), "pnl1");
    auto* row = new QHBoxLayout(pnl1);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    ATBar = named(new QWidget(pnl1), "ATBar");
    auto* docked = new QHBoxLayout(ATBar);
    docked->setContentsMargins(0, 0, 0, 0);
    docked->setSpacing(0);
    docked->addStretch(1);
    row->addWidget(ATBar, 1);

    pnl2 = named(new QWidget(pnl1), "pnl2");
    auto* own = new QHBoxLayout(pnl2);
    own->setContentsMargins(0, 0, 0, 0);
    acttb1 = named(new QToolBar(pnl2), "acttb1");
    acttb1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    acttb1->addAction(ActHideTree);
    acttb1->addAction(actlog);
    acttb1->addAction(Act_help);
    acttb1->addAction(ActExit);
    own->addWidget(acttb1);
    row->addWidget(pnl2);

    Panel2 = named(new QWidget(pnl1), "Panel2");
    auto* overflow = new QHBoxLayout(Panel2);
    overflow->setContentsMargins(0, 0, 0, 0);
    SpeedButton1 = named(new QToolButton(Panel2), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("»"));
    SpeedButton1->setEnabled(false);
    overflow->addWidget(SpeedButton1);
    row->addWidget(Panel2);
}

// Makes one list per panel, with a row for each item in the order of the state. The row number
// therefore serves as the item index in clicks and in NavigationChanged, so rows may be hidden but
// not removed or sorted.
void TFrmMain::buildNavigationBar()
{
    IBarMain = named(new QToolBox(PnlMain), "IBarMain");
    const NavigationState& nav = m_logic.navigation();
    for (int p = 0; p < nav.panelCount(); ++p) {
        auto* list = new QListWidget(IBarMain);
        list->setObjectName(QStringLiteral("IBarMainPanel%1").arg(p));
        for (int i = 0; i < nav.itemCount(p); ++i) {
            const NavItemDef& def = nav.item(p, i);
            auto* item = new QListWidgetItem(def.level > 0 ? kMemberIndent + def.caption
                                                           : def.caption);
            // The row's text may carry the indent, so the plain caption is kept beside it.
            item->setData(Qt::UserRole, def.caption);
            if (def.isGroupHeader()) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            list->addItem(item);
        }
        connect(list, &QListWidget::itemClicked, this, [this, p, list](QListWidgetItem* item) {
            IBarMainItemClick(p, list->row(item));
        });
        IBarMain->addItem(list, nav.panel(p).caption);
        m_panelLists << list;
    }
    // Connected after the panels are in, as adding the first one already changes the current index
    // and would overwrite the top panel in the state.
    connect(IBarMain, &QToolBox::currentChanged, this, [this](int index) {
        if (!m_refreshing)
            m_logic.navigation().setTopPanel(index);
    });
}

void TFrmMain::buildStatusBar()
{
    m_MainFormStatusBar = named(new QStatusBar(this), "m_MainFormStatusBar");
    setStatusBar(m_MainFormStatusBar);
    // The loop runs over the three entries of kStatusWidths; a further panel needs a width there
    // as well.
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(m_MainFormStatusBar);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setMinimumWidth(kStatusWidths[i]);
        m_MainFormStatusBar->addWidget(label);
        m_statusPanels << label;
    }
    m_statusPanels[0]->setText(maintexts::StatusProduct());
}

// Gives null for an index outside the lists, -1 included.
QListWidget* TFrmMain::panelList(int panel) const
{
    return panel >= 0 && panel < m_panelLists.size() ? m_panelLists.at(panel) : nullptr;
}

// Reached from the first showEvent only. The hook is installed before m_logic.Show, so it is
// active for whatever that does.
void TFrmMain::FormShow()
{
    m_hook->install();
    m_logic.Show();
}

void TFrmMain::IBarMainItemClick(int panel, int item)
{
    whenNoModal([this, panel, item] { m_logic.ItemClick(panel, item); });
}

// Runs the navigation at once if no modal dialog is open and nothing is waiting. The second
// condition keeps the order: a click made after a dialog has closed, but before the queue has run,
// must not overtake the earlier ones.
void TFrmMain::whenNoModal(std::function<void()> navigation)
{
    if (!QApplication::activeModalWidget() && m_waitingNavigations.isEmpty()) {
        navigation();
        return;
    }
    m_waitingNavigations << std::move(navigation);
    m_modalWatch->start();
}

void TFrmMain::runWaitingNavigations()
{
    while (!m_waitingNavigations.isEmpty()) {
        // A navigation that ran may have opened a dialog of its own.
        if (QApplication::activeModalWidget()) {
            // The rest stays queued, and the timer leads back here once that dialog has closed.
            m_modalWatch->start();
            return;
        }
        // Taken out before it runs, so a nested event loop that comes back to this method cannot
        // run it twice.
        const std::function<void()> navigation = m_waitingNavigations.takeFirst();
        // A window closed meanwhile opens nothing.
        if (isVisible())
            navigation();
    }
}

// Goes through the action so that its checked state and the panel change together.
void TFrmMain::ActHideTreeExecute()
{
    ActHideTree->trigger();
}

void TFrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    // Show events come again when a hidden window is shown once more. The flag is set before
    // FormShow, so one arriving during that call does not start it a second time.
    m_shown = true;
    FormShow();
}

// Without onCloseQuery the window closes; with it, an answer of false keeps the window open.
// ProgramWiring has Startup::confirmExit give that answer.
void TFrmMain::closeEvent(QCloseEvent* event)
{
    if (onCloseQuery && !onCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
}

// Lets go of the docked form and its tool bar, either of which may be missing. With deleteNow they
// are destroyed before the call returns; otherwise they are hidden and deleted later from the
// event loop, so that a form can be closed from its own code without being destroyed under it.
void TFrmMain::releaseModule(bool deleteNow)
{
    QWidget* form = m_current.data();
    QWidget* toolBar = m_currentToolBar.data();
    // Cleared before the deletion, so that code it runs no longer finds this module as the current
    // one.
    m_current = nullptr;
    m_currentToolBar = nullptr;
    // The docked tool bar belongs to its module, though it stands in the main tool bar.
    for (QWidget* w : {toolBar, form}) {
        if (!w)
            continue;
        if (deleteNow) {
            delete w;
        } else {
            w->hide();
            w->deleteLater();
        }
    }
    // A module docked in the splitter had hidden the module area.
    if (Panel3)
        Panel3->show();
    if (SpeedButton1)
        UpdateOverflowButton();
}

// The caption is brought up to date even when the deletion throws.
void TFrmMain::FreeCurrentModule()
{
    try {
        releaseModule(true);
    } catch (...) {
    }
    m_logic.UpdateCaption();
}

// Makes the form the current module and places it where options.target says. A form that is null
// or no widget gives false and changes nothing; a missing tool bar is accepted. The form held in
// m_current before is not released here.
bool TFrmMain::DockModule(QObject* form, QObject* toolBar, const ModuleDockOptions& options)
{
    auto* w = qobject_cast<QWidget*>(form);
    if (!w)
        return false;
    auto* bar = qobject_cast<QWidget*>(toolBar);
    if (options.copyActionImages) {
        // Actions can be children of the form or merely listed by the bar; those of the bar are
        // added only if not found already, so each one occurs once.
        QList<QAction*> actions = w->findChildren<QAction*>();
        if (bar)
            for (QAction* a : bar->actions())
                if (!actions.contains(a))
                    actions << a;
        CopyActionImages(m_imagePopMenu, actions);
    }

    m_current = w;
    if (options.target == DockTarget::ModuleArea) {
        // The form shares cell 0, 0 with Image1, so the raise below is what puts it over the
        // picture.
        w->setParent(Panel3, Qt::Widget);
        static_cast<QGridLayout*>(Panel3->layout())->addWidget(w, 0, 0);
    } else {
        // Beside the navigation bar, in place of the module area.
        w->setParent(Splitter1, Qt::Widget);
        Splitter1->addWidget(w);
        Panel3->hide();
    }
    w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (bar) {
        bar->setParent(ATBar, Qt::Widget);
        auto* row = static_cast<QHBoxLayout*>(ATBar->layout());
        // The module's bar takes the whole width of ATBar, so that its buttons are fitted into
        // what the window leaves it (FitToolBar) instead of widening the window.
        row->insertWidget(row->count() - 1, bar, 1);
        // The trailing stretch starts with factor 1, like the bar; left so, the two would divide
        // the width between them.
        row->setStretch(row->count() - 1, 0);
        bar->setSizePolicy(QSizePolicy::Ignored, bar->sizePolicy().verticalPolicy());
        bar->installEventFilter(this);
        bar->show();
        m_currentToolBar = bar;
    }
    w->show();
    w->raise();
    return true;
}

// The parent tells the two docking places apart: a module in the splitter gives its window title,
// one in Panel3 an empty text, just as when none is docked.
QString TFrmMain::CurrentModuleCaption() const
{
    return m_current && m_current->parentWidget() == Splitter1 ? m_current->windowTitle() : QString();
}

// Closing a form that is not the current one leaves the docked module in place. Deletion is
// deferred in both cases.
void TFrmMain::CloseModule(QObject* form)
{
    if (!form)
        return;
    if (form == m_current.data()) {
        releaseModule(false);
    } else {
        if (auto* w = qobject_cast<QWidget*>(form))
            w->hide();
        form->deleteLater();
    }
    m_logic.UpdateCaption();
}

// Width and action change together: 180 pixels with actlog, 82 without it.
void TFrmMain::ApplyLogoutSwitch(bool on)
{
    pnl2->setFixedWidth(on ? 180 : 82);
    actlog->setVisible(on);
}

void TFrmMain::SetStatusText(int panel, const QString& text)
{
    if (panel >= 0 && panel < m_statusPanels.size())
        m_statusPanels[panel]->setText(text);
}

void TFrmMain::NavigationChanged()
{
    const NavigationState& nav = m_logic.navigation();
    // setCurrentIndex below emits currentChanged; the flag keeps its handler from writing to the
    // state that is being shown.
    m_refreshing = true;
    for (int p = 0; p < nav.panelCount() && p < m_panelLists.size(); ++p)
        for (int i = 0; i < nav.itemCount(p); ++i)
            m_panelLists[p]->item(i)->setHidden(!nav.isVisible(p, i));
    IBarMain->setCurrentIndex(nav.topPanel());
    m_refreshing = false;
}

void TFrmMain::SetWindowIconFile(const QString& path)
{
    setWindowIcon(QIcon(path));
}

void TFrmMain::Maximize()
{
    // Queued, so the window is maximised from the event loop after the current call has returned.
    QMetaObject::invokeMethod(
        this, [this] { setWindowState(windowState() | Qt::WindowMaximized); },
        Qt::QueuedConnection);
}

// Stops the painting of Panel3 while a module opens; EndModuleOpening has to follow, or the area
// stays unpainted. processEvents handles pending events before returning, so other handlers can
// run inside this call.
void TFrmMain::BeginModuleOpening()
{
    Panel3->setUpdatesEnabled(false);
    QCoreApplication::processEvents();
}

void TFrmMain::EndModuleOpening()
{
    Panel3->setUpdatesEnabled(true);
}

void TFrmMain::ModuleEntryStarting()
{
    SpeedButton1->setEnabled(true);
}

void TFrmMain::ModuleEntryDone()
{
    // The docked bar gets its width before its buttons are fitted into it.
    if (ATBar->layout())
        ATBar->layout()->activate();
    FitToolBar(ATBar, 0);
    BuildMenu();
}

// Starting a timer that already runs begins its 90 seconds anew.
void TFrmMain::SetTimerActive(bool active)
{
    if (active)
        Timer1->start();
    else
        Timer1->stop();
}

void TFrmMain::SetWindowCaption(const QString& caption)
{
    setWindowTitle(caption);
    // The window system's title gets the application's display name added by Qt, unless the
    // title ends with it. This one starts with it ("<title> 【<item>】"), so it would name the
    // product twice; dialogs keep the addition. The name is set aside while the title goes to
    // the window system, and only when it was set at all.
    const QString display = QGuiApplication::applicationDisplayName();
    // Null until the native window has been created. An unset display name reads as the
    // application name, which is why equality of the two counts as not set.
    QWindow* native = windowHandle();
    if (!native || display == QCoreApplication::applicationName() || !caption.startsWith(display))
        return;
    QGuiApplication::setApplicationDisplayName(QString());
    native->setTitle(caption);
    QGuiApplication::setApplicationDisplayName(display);
}

// SetWindowCaption reads this name back and compares the start of its caption with it.
void TFrmMain::SetApplicationTitle(const QString& title)
{
    QGuiApplication::setApplicationDisplayName(title);
}

}  // namespace pelor

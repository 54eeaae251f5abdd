// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataexchange/forms/TfrmDataZR.h"

#include "archive/forms/TfrmSetUserInfoCovert.h"
#include "archive/forms/Tfrm_DataOutProcess.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/Tfrm_UntMhDataQuery.h"
#include "core/forms/ActionManager.h"
#include "core/forms/WindowRoutines.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "dataexchange/conversion/ConversionTargets.h"
#include "platform/FileChoice.h"
#include "platform/forms/QtFileChoice.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Walks the user through a transfer from an Access database: source and target, three pages of
// field mapping, then the source rows and their import. The form holds widgets only; choices,
// mappings and the current page live in m_wizard. Handlers pass each action to the wizard and then
// redraw from it through showPage or showLists. The source has to be connected with Button1Click
// before its fonds and types can be chosen. ShowStandaloneImport makes the form and docks it, and
// this pointer turns null when the form is destroyed.
QPointer<TfrmDataZR> g_form;  // one wizard at a time

// Returns the widget it was given with its own type kept, so a widget can be made, named and
// assigned in one expression. The object name is what findChild looks a widget up by.
template <typename T>
T* Named(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QTreeWidget* MakeList(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* list = Named(new QTreeWidget(parent), name);
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setHeaderLabels(headers);
    // Report style with grid lines.
    list->setStyleSheet(QStringLiteral("QTreeWidget::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"));
    return list;
}

// Gives -1 when the list has no current item, because a null item is found at no index. Callers
// pass that -1 on to the wizard or test for it.
int CurrentRow(QTreeWidget* list) { return list->indexOfTopLevelItem(list->currentItem()); }

}  // namespace

// The order of the calls matters. The pages are added in the order of the wizard's page numbers,
// because showPage uses such a number as a tab index. The buttons and actions must exist before
// showPage sets their state. m_quietSession takes its parts from session except the second, where
// m_quiet stands, so the source grid does not speak to the user.
TfrmDataZR::TfrmDataZR(Session& session, ModuleHost* host, const QString& caption, FileChoice* files, QWidget* parent)
    : QWidget(parent),
      m_session(session),
      m_quietSession{session.dm, m_quiet, session.clock, session.programEnd, session.programDir, session.state},
      m_host(host),
      m_files(files),
      m_wizard(session, caption)
{
    setObjectName(QStringLiteral("frmDataZR"));
    setWindowTitle(QStringLiteral("单机版数据转入"));
    // A file choice passed in stays the caller's and must outlive the form. Without one the form
    // makes its own and keeps it in m_ownFiles, while m_files is the pointer used in both cases.
    if (!m_files) {
        m_ownFiles = std::make_unique<QtFileChoice>(this);
        m_files = m_ownFiles.get();
    }
    ActionToolBar1 = Named(new QToolBar(this), "ActionToolBar1");
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    buildFirstPage();
    Tab2 = buildMappingPage("Tab2", TransferLevel::Project, ListView1, ListView2, SpeedButton1, SpeedButton2,
                            "SpeedButton1", "SpeedButton2");
    PageControl1->addTab(Tab2, QStringLiteral("项目级字段对应"));
    Tab3 = buildMappingPage("Tab3", TransferLevel::Volume, ListView3, ListView4, SpeedButton3, SpeedButton4,
                            "SpeedButton3", "SpeedButton4");
    PageControl1->addTab(Tab3, QStringLiteral("案卷级字段对应"));
    Tab4 = buildMappingPage("Tab4", TransferLevel::File, ListView5, ListView6, SpeedButton5, SpeedButton6,
                            "SpeedButton5", "SpeedButton6");
    PageControl1->addTab(Tab4, QStringLiteral("文件级字段对应"));
    buildDataPage();
    btn_pre = Named(new QPushButton(QStringLiteral("上一步"), this), "btn_pre");
    btn_next = Named(new QPushButton(QStringLiteral("下一步"), this), "btn_next");
    connect(btn_pre, &QPushButton::clicked, this, &TfrmDataZR::btn_preClick);
    connect(btn_next, &QPushButton::clicked, this, &TfrmDataZR::btn_nextClick);
    buildActions();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ActionToolBar1);
    layout->addWidget(PageControl1, 1);
    // btn_pre and btn_next are in no layout; this strip keeps the pages clear of the place where
    // resizeEvent puts them.
    layout->addSpacing(btn_next->sizeHint().height() + 10);

    // FormShow: the skin, the target lists, the first page alone.
    ApplySkin(true, this, ActionToolBar1);
    fillTargets();
    showPage();
}

TfrmDataZR::~TfrmDataZR()
{
    // Null when the user dialog was never opened, which delete accepts. Both widgets are children
    // of the form, and deleting them here also takes them off its child list, so QWidget does not
    // delete them again.
    delete m_userDialog;
    // Child widgets left to the QWidget destructor go after the members of this class, so the grid
    // would outlive m_quietSession.
    delete DBGrid1;  // before the quiet prompter it holds goes
}

void TfrmDataZR::buildFirstPage()
{
    Tab1 = Named(new QWidget, "Tab1");
    auto* sourceBox = new QGroupBox(QStringLiteral("源数据库"), Tab1);
    auto* s = new QGridLayout(sourceBox);
    ComboBox1 = Named(new QComboBox(sourceBox), "ComboBox1");
    ComboBox1->addItem(QStringLiteral("MS Access DataBase"));
    ComboBox2 = Named(new QComboBox(sourceBox), "ComboBox2");
    SbtnDB = Named(new QPushButton(QStringLiteral("..."), sourceBox), "SbtnDB");
    Button1 = Named(new QPushButton(QStringLiteral("测试连接"), sourceBox), "Button1");
    ComSourQZ = Named(new QComboBox(sourceBox), "ComSourQZ");
    ComSourType = Named(new QComboBox(sourceBox), "ComSourType");
    // Both boxes stay off until Button1Click has tried the connection and the wizard allows them.
    ComSourQZ->setEnabled(false);
    ComSourType->setEnabled(false);
    // Labels made without a parent get one when the layout takes them, so the box frees them.
    s->addWidget(new QLabel(QStringLiteral("数据源：")), 0, 0);
    s->addWidget(ComboBox1, 0, 1, 1, 2);
    s->addWidget(new QLabel(QStringLiteral("数据库名：")), 1, 0);
    s->addWidget(ComboBox2, 1, 1);
    s->addWidget(SbtnDB, 1, 2);
    s->addWidget(Button1, 2, 1);
    s->addWidget(new QLabel(QStringLiteral("全宗号：")), 3, 0);
    s->addWidget(ComSourQZ, 3, 1, 1, 2);
    s->addWidget(new QLabel(QStringLiteral("档案类型：")), 4, 0);
    s->addWidget(ComSourType, 4, 1, 1, 2);
    s->setColumnStretch(1, 1);
    connect(SbtnDB, &QPushButton::clicked, this, &TfrmDataZR::SbtnDBClick);
    connect(Button1, &QPushButton::clicked, this, &TfrmDataZR::Button1Click);
    // Only the row number is kept, so row i of a box has to stay entry i of the wizard's list.
    // Sorting or filtering the box would select the wrong fonds. The same holds for the type,
    // target and storage boxes.
    connect(ComSourQZ, &QComboBox::currentIndexChanged, this, [this](int i) { m_wizard.sourceFondsIndex = i; });
    connect(ComSourType, &QComboBox::currentIndexChanged, this, [this](int i) { m_wizard.sourceTypeIndex = i; });

    auto* targetBox = new QGroupBox(QStringLiteral("目标库"), Tab1);
    auto* t = new QGridLayout(targetBox);
    cbb1 = Named(new QComboBox(targetBox), "cbb1");
    TVDA = Named(new QComboBox(targetBox), "TVDA");
    FAImPZ = Named(new QComboBox(targetBox), "FAImPZ");
    RadioGroup1 = Named(new QGroupBox(QStringLiteral("数据范围"), targetBox), "RadioGroup1");
    rbAfter = Named(new QRadioButton(QStringLiteral("归档后库"), RadioGroup1), "rbAfter");
    rbBefore = Named(new QRadioButton(QStringLiteral("归档前库"), RadioGroup1), "rbBefore");
    rbAfter->setChecked(true);
    auto* range = new QHBoxLayout(RadioGroup1);
    range->addWidget(rbAfter);
    range->addWidget(rbBefore);
    // The two buttons exclude each other, so watching one is enough: rbAfter on gives 0, off means
    // rbBefore is on and gives 1. The first check above comes before this connection and does not
    // reach the wizard.
    connect(rbAfter, &QRadioButton::toggled, this, [this](bool on) { m_wizard.rangeIndex = on ? 0 : 1; });
    t->addWidget(new QLabel(QStringLiteral("全宗号：")), 0, 0);
    t->addWidget(cbb1, 0, 1);
    t->addWidget(new QLabel(QStringLiteral("目标库：")), 1, 0);
    t->addWidget(TVDA, 1, 1);
    t->addWidget(new QLabel(QStringLiteral("挂接配置名：")), 2, 0);
    t->addWidget(FAImPZ, 2, 1);
    t->addWidget(RadioGroup1, 3, 0, 1, 2);
    t->setColumnStretch(1, 1);
    connect(cbb1, &QComboBox::currentIndexChanged, this, [this](int i) { m_wizard.targetFondsIndex = i; });
    connect(TVDA, &QComboBox::currentIndexChanged, this, [this](int i) { m_wizard.targetTypeIndex = i; });
    connect(FAImPZ, &QComboBox::currentIndexChanged, this, [this](int i) { m_wizard.storageIndex = i; });

    auto* modeBox = new QGroupBox(QStringLiteral("更新方式"), Tab1);
    auto* m = new QVBoxLayout(modeBox);
    RadCovertOrignal = Named(new QRadioButton(QStringLiteral("原数据不做更新转入（不建议）"), modeBox), "RadCovertOrignal");
    RadupdatebyCurrentuser =
        Named(new QRadioButton(QStringLiteral("以当前操作者的信息更新被转入数据"), modeBox), "RadupdatebyCurrentuser");
    RadupdatebyOtherUser =
        Named(new QRadioButton(QStringLiteral("指定其他用户信息更新被转入数据"), modeBox), "RadupdatebyOtherUser");
    btnSetUserinfo = Named(new QPushButton(QStringLiteral("设置用户信息"), modeBox), "btnSetUserinfo");
    btnSetUserinfo->setEnabled(false);
    m->addWidget(RadCovertOrignal);
    m->addWidget(RadupdatebyCurrentuser);
    auto* other = new QHBoxLayout;
    other->addWidget(RadupdatebyOtherUser);
    other->addWidget(btnSetUserinfo);
    other->addStretch(1);
    m->addLayout(other);
    // Sets the mode first, then asks the wizard whether the user button may be used, as that
    // answer can depend on the mode just set.
    const auto mode = [this](UpdateMode md) {
        m_wizard.setUpdateMode(md);
        btnSetUserinfo->setEnabled(m_wizard.setUserEnabled());
    };
    // A change of choice fires toggled twice, once for the button going off and once for the one
    // going on. The test of on lets only the new choice through. The lambdas hold copies of mode,
    // which is a local and ends with this method.
    connect(RadCovertOrignal, &QRadioButton::toggled, this, [=](bool on) { if (on) mode(UpdateMode::Unchanged); });
    connect(RadupdatebyCurrentuser, &QRadioButton::toggled, this, [=](bool on) { if (on) mode(UpdateMode::CurrentUser); });
    connect(RadupdatebyOtherUser, &QRadioButton::toggled, this, [=](bool on) { if (on) mode(UpdateMode::OtherUser); });
    connect(btnSetUserinfo, &QPushButton::clicked, this, &TfrmDataZR::btnSetUserinfoClick);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(sourceBox, 1);
    boxes->addWidget(targetBox, 1);
    auto* page = new QVBoxLayout(Tab1);
    page->addLayout(boxes);
    page->addWidget(modeBox);
    page->addStretch(1);
    PageControl1->addTab(Tab1, QStringLiteral("源库和目标库"));
}

// Builds one page for any level and hands its widgets back through the reference parameters, which
// are the form's own members. sourceList and targetList must name the same members for the same
// level, or clicks and redraws would work on different lists.
QWidget* TfrmDataZR::buildMappingPage(const char* name, TransferLevel level, QTreeWidget*& source, QTreeWidget*& target,
                                      QPushButton*& map, QPushButton*& unmap, const char* mapName, const char* unmapName)
{
    auto* page = Named(new QWidget, name);
    // The level's number gives the names: 0 makes ListView1 and ListView2, 1 makes ListView3 and
    // ListView4. MakeList takes a plain C string, so it gets an empty name and the computed one is
    // set afterwards.
    const QString sourceName = QStringLiteral("ListView%1").arg(int(level) * 2 + 1);
    const QString targetName = QStringLiteral("ListView%1").arg(int(level) * 2 + 2);
    source = MakeList(page, "", {QStringLiteral("字段名"), QStringLiteral("说明")});
    source->setObjectName(sourceName);
    target = MakeList(page, "", {QStringLiteral("源字段名"), QStringLiteral("目的字段名"), QStringLiteral("中文字段名"),
                                 QStringLiteral("字段缺省值")});
    target->setObjectName(targetName);
    map = Named(new QPushButton(QStringLiteral(">"), page), mapName);
    unmap = Named(new QPushButton(QStringLiteral("<"), page), unmapName);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("源数据表字段")));
    left->addWidget(source, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(map);
    buttons->addWidget(unmap);
    buttons->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("目的数据表字段")));
    right->addWidget(target, 1);
    auto* row = new QHBoxLayout(page);
    row->addLayout(left, 2);
    row->addLayout(buttons);
    row->addLayout(right, 3);

    // Copies of the pointers, taken once both lists exist. The lambdas keep them, and the lists
    // live as long as the buttons that call the lambdas.
    QTreeWidget* s = source;
    QTreeWidget* t = target;
    const auto mapSelected = [this, level, s, t] {
        m_wizard.mapSelected(level, CurrentRow(s), CurrentRow(t));
        QApplication::restoreOverrideCursor();
        showLists();
    };
    // Redraws after the change because the lists show copies of the wizard's rows and do not
    // follow it by themselves.
    const auto unmapSelected = [this, level, t] {
        m_wizard.unmapSelected(level, CurrentRow(t));
        showLists();
    };
    connect(map, &QPushButton::clicked, this, mapSelected);
    connect(source, &QTreeWidget::itemDoubleClicked, this, mapSelected);
    connect(unmap, &QPushButton::clicked, this, unmapSelected);
    connect(target, &QTreeWidget::itemDoubleClicked, this, unmapSelected);
    // A tree widget gets its mouse events on the viewport, so a filter on the list itself would
    // miss the presses and releases that eventFilter turns into a drag.
    source->viewport()->installEventFilter(this);
    target->viewport()->installEventFilter(this);
    return page;
}

void TfrmDataZR::buildDataPage()
{
    Tab5 = Named(new QWidget, "Tab5");
    Label12 = Named(new QLabel(Tab5), "Label12");
    DBGrid1 = Named(new TROVGrid(m_quietSession, Tab5), "DBGrid1");
    DBGrid1->logic().ActualReadOnly = true;
    DBGrid1->logic().interfaceReadOnly = true;
    // The wizard gets a bare pointer into the grid, valid only while DBGrid1 lives. The grid must
    // therefore not be replaced without another setGrid.
    m_wizard.setGrid(&DBGrid1->logic());
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("源库信息")));
    head->addSpacing(20);
    head->addWidget(Label12, 1);
    auto* page = new QVBoxLayout(Tab5);
    page->addLayout(head);
    page->addWidget(DBGrid1, 1);
    PageControl1->addTab(Tab5, QStringLiteral("数据转换"));
}

void TfrmDataZR::buildActions()
{
    auto* manager = new TActionManager(this);
    manager->setObjectName(QStringLiteral("ActionManager1"));
    const QString operations = QStringLiteral("操作(&O)");
    Act_in = manager->AddAction(QStringLiteral("Act_in"), QStringLiteral("选择导入"), operations);
    btn_SelectAll = manager->AddAction(QStringLiteral("btn_SelectAll"), QStringLiteral("全部导入"), operations);
    btn_zrFind = manager->AddAction(QStringLiteral("btn_zrFind"), QStringLiteral("检索"), QStringLiteral("检索(&S)"));
    btn_exit = manager->AddAction(QStringLiteral("btn_exit"), QStringLiteral("退出"), QString());
    for (QAction* a : {Act_in, btn_SelectAll, btn_zrFind, btn_exit})
        ActionToolBar1->addAction(a);
    connect(Act_in, &QAction::triggered, this, [this] { importClick(false); });
    connect(btn_SelectAll, &QAction::triggered, this, [this] { importClick(true); });
    connect(btn_zrFind, &QAction::triggered, this, &TfrmDataZR::searchClick);
    // Without a host the form removes itself. deleteLater waits for the event loop, as the action
    // that is still sending this signal belongs to the form and must not be destroyed under it.
    connect(btn_exit, &QAction::triggered, this, [this] {
        if (m_host)
            m_host->CloseModule(this);
        else
            deleteLater();
    });
}

void TfrmDataZR::fillTargets()
{
    m_wizard.fillTargets();
    for (const tUserRecord& f : std::as_const(m_wizard.targetFonds))
        cbb1->addItem(FondsChoiceText(f), f.QZH);
    TVDA->addItems(m_wizard.targetTypes.names);
    FAImPZ->addItems(m_wizard.storageNames);
    // Filling an empty combo box makes Qt select row 0, and the connected slots write that 0 to
    // the wizard. Setting -1 afterwards sends -1 as well, so nothing counts as chosen until the
    // user picks a row.
    for (QComboBox* box : {cbb1, TVDA, FAImPZ})
        box->setCurrentIndex(-1);
}

// Brings all widgets in line with the wizard's current page. It has to run after every next or
// back, since the wizard does not touch the widgets.
void TfrmDataZR::showPage()
{
    const TransferPageView v = m_wizard.view();
    const int page = int(v.page);
    // Selected before the loop hides the others, because hiding the current tab makes Qt move to
    // another one. Page 2, for example, leaves only the tab at index 2, 案卷级字段对应.
    PageControl1->setCurrentIndex(page);
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->setTabVisible(i, i == page);
    btn_pre->setVisible(v.previousVisible);
    btn_next->setVisible(v.nextVisible);
    btn_exit->setEnabled(true);
    btn_zrFind->setEnabled(v.actionsEnabled);
    // The import actions wait for the copy they run.
    for (QAction* a : {Act_in, btn_SelectAll})
        a->setEnabled(v.actionsEnabled && TransferInWizard::CopyBound());
    Label12->setText(m_wizard.Label12);
    showLists();
}

QTreeWidget* TfrmDataZR::sourceList(TransferLevel level) const
{
    return level == TransferLevel::Project ? ListView1 : level == TransferLevel::Volume ? ListView3 : ListView5;
}

QTreeWidget* TfrmDataZR::targetList(TransferLevel level) const
{
    return level == TransferLevel::Project ? ListView2 : level == TransferLevel::Volume ? ListView4 : ListView6;
}

// Rebuilds the lists of all three levels from the wizard. Clearing deletes the items, so the
// current place is remembered as a row number and not as an item pointer.
void TfrmDataZR::showLists()
{
    for (const TransferLevel level : {TransferLevel::Project, TransferLevel::Volume, TransferLevel::File}) {
        const TransferLevelLists& l = m_wizard.lists(level);
        QTreeWidget* s = sourceList(level);
        QTreeWidget* t = targetList(level);
        const int sourceRow = CurrentRow(s);
        const int targetRow = CurrentRow(t);
        s->clear();
        // Each new item is added to the list given as its parent, which then owns it. The strings
        // follow the column order of the headers set in buildMappingPage.
        for (const CatalogueField& f : l.source)
            new QTreeWidgetItem(s, {f.fieldName, f.chName});
        t->clear();
        for (const TargetFieldRow& r : l.target.targetRows())
            new QTreeWidgetItem(t, {r.caption, r.fieldName, r.chName, r.defaultValue});
        // The number may no longer fit: with row 4 current and only 4 rows after the rebuild, the
        // last row is 3 and nothing is selected again. A -1 means there was no current row.
        if (sourceRow >= 0 && sourceRow < s->topLevelItemCount())
            s->setCurrentItem(s->topLevelItem(sourceRow));
        if (targetRow >= 0 && targetRow < t->topLevelItemCount())
            t->setCurrentItem(t->topLevelItem(targetRow));
    }
}

void TfrmDataZR::SbtnDBClick()
{
    const std::optional<QString> path = m_files->openFileName(QString(), QStringLiteral("*.mdb (*.mdb)"));
    // A cancelled dialog keeps the file chosen before. Otherwise the new path replaces it as the
    // single entry, and it is not opened until Button1Click.
    if (!path || path->isEmpty())
        return;
    ComboBox2->clear();
    ComboBox2->addItem(*path);
    ComboBox2->setCurrentIndex(0);
}

void TfrmDataZR::Button1Click()
{
    const bool ok = m_wizard.testConnection(ComboBox2->currentText());
    // Done before the result is tested, so the boxes follow the wizard after a failed try too.
    // Their old entries are left in place then.
    ComSourQZ->setEnabled(m_wizard.sourceBoxesEnabled());
    ComSourType->setEnabled(m_wizard.sourceBoxesEnabled());
    if (!ok)
        return;
    ComSourQZ->clear();
    ComSourQZ->addItems(m_wizard.sourceFonds);
    // With three fonds, addItems selects row 0 and the slot stores 0; this line stores -1 again,
    // so the user has to choose. The type box below goes the same way.
    ComSourQZ->setCurrentIndex(-1);
    ComSourType->clear();
    ComSourType->addItems(m_wizard.sourceTypes.names);
    ComSourType->setCurrentIndex(-1);
}

void TfrmDataZR::btn_nextClick()
{
    m_wizard.next();
    showPage();
}

void TfrmDataZR::btn_preClick()
{
    m_wizard.back();
    showPage();
}

void TfrmDataZR::btnSetUserinfoClick()
{
    // One dialog, made on first use and kept.
    if (!m_userDialog)
        m_userDialog = new TfrmSetUserInfoCovert(m_session, this);
    // The dialog is kept between uses, so its list is set anew each time; otherwise names from a
    // cancelled visit would show again. An accepted but empty list leaves the earlier users in
    // force.
    m_userDialog->UserList = m_wizard.ChosenUsers;
    if (m_userDialog->exec() == QDialog::Accepted && !m_userDialog->UserList.isEmpty())
        m_wizard.ChosenUsers = m_userDialog->UserList;
}

// Carries a field name from a source list to a target list by hand: a left press starts it, the
// release ends it. Each handled event is still passed to the base class, so the lists keep their
// normal selection and double clicks.
bool TfrmDataZR::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    // The second press of a double click has an event type of its own and leaves here, so it
    // starts no drag. The test also makes the cast to QMouseEvent below valid.
    if (!press && !release)
        return QWidget::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);
    for (const TransferLevel level : {TransferLevel::Project, TransferLevel::Volume, TransferLevel::File}) {
        QTreeWidget* s = sourceList(level);
        QTreeWidget* t = targetList(level);
        if (press && watched == s->viewport() && me->button() == Qt::LeftButton) {
            // The press selects first: the name carried is that of the row pressed on.
            if (QTreeWidgetItem* item = s->itemAt(me->position().toPoint()))
                s->setCurrentItem(item);
            m_wizard.beginDrag(level, CurrentRow(s));
            // Override cursors are stacked, so each one set needs one restore. m_dragging keeps a
            // second press from adding another before the release takes the first away.
            if (!m_wizard.DraggedFieldName.isEmpty() && !m_dragging) {
                QApplication::setOverrideCursor(Qt::DragMoveCursor);
                m_dragging = true;
            }
            return QWidget::eventFilter(watched, event);
        }
        if (release && (watched == s->viewport() || watched == t->viewport())) {
            if (m_dragging) {
                QApplication::restoreOverrideCursor();
                m_dragging = false;
            }
            // The release goes to the list that took the press: find the list under the mouse.
            const QPoint at = t->viewport()->mapFromGlobal(me->globalPosition().toPoint());
            const bool overTarget = t->viewport()->rect().contains(at);
            if (me->button() == Qt::LeftButton && overTarget && !m_wizard.DraggedFieldName.isEmpty()) {
                // Over the empty space below the rows itemAt gives null, and drop receives -1. The
                // lists are rebuilt only when drop returns true.
                if (m_wizard.drop(level, t->indexOfTopLevelItem(t->itemAt(at))))
                    showLists();
            }
            // Comes after drop, which needs the carried name. It runs for each release on these
            // lists, so a name let go elsewhere is not left for a later release.
            m_wizard.cancelDrag();
            return QWidget::eventFilter(watched, event);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmDataZR::searchClick()
{
    Database* in = m_wizard.source();
    if (!in || m_wizard.SourceTableName().isEmpty())
        return;
    QString condition;
    // askCondition, when set, answers in place of the query window. A false answer leaves the rows
    // as they are, whatever the condition then holds.
    const bool asked = askCondition ? askCondition(condition)
                                    : ShowFuzzyDataQuery(condition, m_wizard.SourceTableName(), QString(), *in);
    if (asked)
        m_wizard.search(condition);
}

void TfrmDataZR::importClick(bool allRows)
{
    // Passes a maker and not a window, so the progress window appears only when importRows calls
    // for it. The unique_ptr owns the window and closes it by deleting it, which also removes it
    // from this form's children.
    const auto box = makeProgress ? makeProgress : [this]() -> std::unique_ptr<Progress> {
        auto p = std::make_unique<Tfrm_DataOutProcess>(this);
        p->show();
        return p;
    };
    m_wizard.importRows(allRows, box);
    // The wizard works on the grid's logic and not on the widget, so the form asks for the repaint
    // after the import.
    DBGrid1->viewport()->update();
}

void TfrmDataZR::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // With a form of 800 by 600 and buttons of 75 by 25, y is 570, btn_next starts at 715 and
    // btn_pre at 630. The sizes are set before the moves because the positions are worked out from
    // the widths.
    const int y = height() - btn_next->sizeHint().height() - 5;
    btn_next->resize(btn_next->sizeHint());
    btn_pre->resize(btn_pre->sizeHint());
    btn_next->move(width() - btn_next->width() - 10, y);
    btn_pre->move(btn_next->x() - 10 - btn_pre->width(), y);
}

bool ShowStandaloneImport(ModuleCall& call, FileChoice* files)
{
    // Does nothing when the wizard is already the current module, so its choices and mappings are
    // kept.
    if (g_form && call.host.CurrentModule() == g_form)
        return true;
    // A failure frees the form and leaves no module recorded.
    TfrmDataZR* form = nullptr;
    try {
        form = new TfrmDataZR(call.session, &call.host, call.argument, files);
    } catch (...) {
        delete form;
        g_form = nullptr;
        return true;
    }
    // A form the host did not take still belongs to this function and is deleted here. Every path
    // returns true, so the result does not tell a docked wizard from a failed one.
    if (!call.host.DockModule(form, form->toolBar(), {})) {
        delete form;
        g_form = nullptr;
        return true;
    }
    g_form = form;
    return true;
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataexchange/forms/TFrm_SJZC.h"

#include "archive/forms/TFrm_DataPreview.h"
#include "archive/forms/TfrmSetUserInfoCovert.h"
#include "archive/import/DataPreview.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/TROVGridExchange.h"
#include "controls/forms/Tfrm_UntMhDataQuery.h"
#include "controls/forms/Tfrm_search.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "core/forms/ActionManager.h"
#include "core/forms/WindowRoutines.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "dataexchange/conversion/ConversionTargets.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Drives a four-page wizard that brings rows from an outside data source into an archive table.
// The controls pass each choice to m_wizard, which holds the source, the target and the field
// mapping; showMapping and showStep then redraw the form from it. Source rows appear either in
// rovGridSrc or in DBGrid2, and m_gridMode tells the search and the import which one counts. The
// import actions call the wizard, whose bound function finds this form again through OfWizard.
// g_form points to the docked form and becomes null by itself when that form is deleted.
QPointer<TFrm_SJZC> g_form;  // one wizard at a time

// The item data role under which fillTree keeps a node's DID, name and table name. Nodes without a
// table carry nothing there, which is how ChooseTargetItem tells them apart.
constexpr int kInfoRole = Qt::UserRole + 1;

// A tree widget used as a flat list with columns. Its rows are all top-level items, so an item's
// index is also its row number in the field mapping.
QTreeWidget* MakeList(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setHeaderLabels(headers);
    return list;
}

// Sets the object name and returns the widget in its own type, so a control can be created, named
// and assigned in one expression.
template <typename T>
T* Named(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

}  // namespace

// The quiet session shares the data module, clock and state of the real one and differs only in
// its prompter, so what the source grid reports doesn't go to the user's prompter. All pages are
// built before anything is filled, because handlers of one page reach controls of another.
TFrm_SJZC::TFrm_SJZC(Session& session, ModuleHost* host, const QString& caption, QWidget* parent)
    : QWidget(parent),
      m_session(session),
      m_quietSession{session.dm, m_quiet, session.clock, session.programEnd, session.programDir, session.state},
      m_host(host),
      m_wizard(session, caption)
{
    setObjectName(QStringLiteral("Frm_SJZC"));
    setWindowTitle(caption);
    ActionToolBar1 = Named(new QToolBar(this), "ActionToolBar1");
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    TabSheet1 = Named(new QWidget, "TabSheet1");
    RadioGroup_yksx = Named(new QGroupBox(QStringLiteral("源库属性"), TabSheet1), "RadioGroup_yksx");
    auto* kind = new QRadioButton(QStringLiteral("关系型数据库"), RadioGroup_yksx);
    kind->setChecked(true);
    (new QVBoxLayout(RadioGroup_yksx))->addWidget(kind);
    (new QVBoxLayout(TabSheet1))->addWidget(RadioGroup_yksx);
    // The order in which the builders add their tabs is fixed: showStep compares the tab index
    // with the wizard's page number. The pages are 0 source kind, 1 source and target, 2 field
    // mapping, 3 conversion.
    PageControl1->addTab(TabSheet1, QStringLiteral("源库类型"));
    buildSourceAndTarget();
    buildMapping();
    buildConversion();
    // The two step buttons are in no layout; resizeEvent places them by hand.
    btnPrev = Named(new QPushButton(QStringLiteral("上一步"), this), "btnPrev");
    btnNext = Named(new QPushButton(QStringLiteral("下一步"), this), "btnNext");
    connect(btnPrev, &QPushButton::clicked, this, &TFrm_SJZC::PrevClick);
    connect(btnNext, &QPushButton::clicked, this, &TFrm_SJZC::NextClick);
    buildActions();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ActionToolBar1);
    layout->addWidget(PageControl1, 1);
    // Keeps a strip free below the pages for the step buttons: their height plus the 5 pixels
    // resizeEvent leaves under them and 5 above.
    layout->addSpacing(btnNext->sizeHint().height() + 10);

    ApplySkin(true, this, ActionToolBar1);
    // Opening: the target tree, the data sources, then one 下一步 from the source kind.
    fillTree();
    fillSources();
    const QList<tUserRecord> fonds = FillFondsChoices(m_session, m_wizard.user());
    // The item shows the descriptive text and carries the bare code as its data, which is what the
    // step check and the import read.
    for (const tUserRecord& f : fonds)
        cbb1->addItem(FondsChoiceText(f), f.QZH);
    // A combo box selects its first item when it is filled. Resetting it keeps the fonds unchosen
    // until the user picks one.
    cbb1->setCurrentIndex(-1);
    m_wizard.advance();
    showStep();
}

TFrm_SJZC::~TFrm_SJZC()
{
    // Children left to the QWidget base would be deleted only after this class's members are gone,
    // so those that must go earlier are deleted here. The dialog is created on demand, and
    // deleting null does nothing.
    delete m_userDialog;
    delete rovGridSrc;  // before the quiet prompter it holds goes
}

void TFrm_SJZC::buildSourceAndTarget()
{
    TabSheet2 = Named(new QWidget, "TabSheet2");
    auto* sourceBox = new QGroupBox(QStringLiteral("源数据库"), TabSheet2);
    auto* grid = new QGridLayout(sourceBox);
    ComboBox1 = Named(new QComboBox(sourceBox), "ComboBox1");
    ComboBox2 = Named(new QComboBox(sourceBox), "ComboBox2");
    cmbTable = Named(new QComboBox(sourceBox), "cmbTable");
    SbtnDB = Named(new QPushButton(QStringLiteral("..."), sourceBox), "SbtnDB");
    btnTest = Named(new QPushButton(QStringLiteral("测试连接"), sourceBox), "btnTest");
    btnPreview = Named(new QPushButton(QStringLiteral("预览"), sourceBox), "btnPreview");
    grid->addWidget(new QLabel(QStringLiteral("ODBC数据源:")), 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("数据库名:")), 1, 0);
    grid->addWidget(ComboBox2, 1, 1);
    grid->addWidget(SbtnDB, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("表名:")), 2, 0);
    grid->addWidget(cmbTable, 2, 1);
    grid->addWidget(btnTest, 3, 0);
    grid->addWidget(btnPreview, 3, 1);
    SbtnDB->hide();
    // The activated signals come from the user's choice alone, not from clear, addItems or
    // setCurrentIndex. The handlers can therefore refill these boxes without setting each other
    // off.
    connect(ComboBox1, &QComboBox::activated, this, &TFrm_SJZC::dataSourceChanged);
    connect(ComboBox2, &QComboBox::textActivated, this, &TFrm_SJZC::databaseChanged);
    connect(cmbTable, &QComboBox::textActivated, this, &TFrm_SJZC::tableChanged);
    connect(SbtnDB, &QPushButton::clicked, this, &TFrm_SJZC::fileClick);
    connect(btnTest, &QPushButton::clicked, this, &TFrm_SJZC::testClick);
    connect(btnPreview, &QPushButton::clicked, this, &TFrm_SJZC::previewClick);

    auto* targetBox = new QGroupBox(QStringLiteral("目标库"), TabSheet2);
    auto* t = new QVBoxLayout(targetBox);
    TVDA = Named(new QTreeWidget(targetBox), "TVDA");
    TVDA->setHeaderHidden(true);
    // ChooseTargetItem uses DBGrid1 and the mapping lists, which later builders create, so no item
    // may become current before the constructor has built every page.
    connect(TVDA, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { ChooseTargetItem(item); });
    RadioGroup1 = Named(new QGroupBox(QStringLiteral("数据范围"), targetBox), "RadioGroup1");
    rbAfter = new QRadioButton(QStringLiteral("归档后库"), RadioGroup1);
    rbBefore = new QRadioButton(QStringLiteral("归档前库"), RadioGroup1);
    auto* range = new QHBoxLayout(RadioGroup1);
    range->addWidget(rbAfter);
    range->addWidget(rbBefore);
    // The range chosen is the target grid's attr: 0 归档后库, 1 归档前库.
    connect(rbAfter, &QRadioButton::toggled, this, [this](bool on) { if (on) DBGrid1->logic().attr = 0; });
    // toggled fires for the button going off as well as for the one going on; only the latter sets
    // attr.
    connect(rbBefore, &QRadioButton::toggled, this, [this](bool on) { if (on) DBGrid1->logic().attr = 1; });
    cbb1 = Named(new QComboBox(targetBox), "cbb1");
    auto* fondsRow = new QHBoxLayout;
    fondsRow->addWidget(new QLabel(QStringLiteral("全宗号：")));
    fondsRow->addWidget(cbb1, 1);
    t->addWidget(TVDA, 1);
    t->addWidget(RadioGroup1);
    t->addLayout(fondsRow);

    auto* modeBox = new QGroupBox(QStringLiteral("更新方式"), TabSheet2);
    auto* m = new QVBoxLayout(modeBox);
    rbCurrentUser = Named(new QRadioButton(QStringLiteral("以当前操作者的信息更新被转入数据"), modeBox), "rbCurrentUser");
    rbOtherUser = Named(new QRadioButton(QStringLiteral("指定其他用户信息更新被转入数据"), modeBox), "rbOtherUser");
    rbUnchanged = Named(new QRadioButton(QStringLiteral("原数据不做更新转入（不建议）"), modeBox), "rbUnchanged");
    btnSetUser = Named(new QPushButton(QStringLiteral("设置用户信息"), modeBox), "btnSetUser");
    btnSetUser->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(rbCurrentUser), static_cast<QWidget*>(rbOtherUser),
                       static_cast<QWidget*>(rbUnchanged), static_cast<QWidget*>(btnSetUser)})
        m->addWidget(w);
    // Tells the wizard the mode and opens the user dialog's button for OtherUser only. The
    // connections below capture this lambda by value, since the local one ends with this method.
    const auto mode = [this](UpdateMode md) {
        m_wizard.setUpdateMode(md);
        btnSetUser->setEnabled(md == UpdateMode::OtherUser);
    };
    connect(rbCurrentUser, &QRadioButton::toggled, this, [=](bool on) { if (on) mode(UpdateMode::CurrentUser); });
    connect(rbOtherUser, &QRadioButton::toggled, this, [=](bool on) { if (on) mode(UpdateMode::OtherUser); });
    connect(rbUnchanged, &QRadioButton::toggled, this, [=](bool on) { if (on) mode(UpdateMode::Unchanged); });
    connect(btnSetUser, &QPushButton::clicked, this, &TFrm_SJZC::SetUserClick);

    auto* left = new QVBoxLayout;
    left->addWidget(sourceBox);
    left->addWidget(modeBox);
    left->addStretch(1);
    auto* page = new QHBoxLayout(TabSheet2);
    page->addLayout(left, 1);
    page->addWidget(targetBox, 1);
    PageControl1->addTab(TabSheet2, QStringLiteral("源库和目标库"));
}

void TFrm_SJZC::buildMapping()
{
    TabSheet4 = Named(new QWidget, "TabSheet4");
    ListView1 = MakeList(TabSheet4, "ListView1", {QStringLiteral("源数据表字段")});
    ListView2 = MakeList(TabSheet4, "ListView2",
                         {QStringLiteral("源字段"), QStringLiteral("字段名"), QStringLiteral("目的数据表字段"), QStringLiteral("字段缺省值")});
    ListView3 = MakeList(TabSheet4, "ListView3",
                         {QStringLiteral("本级字段"), QStringLiteral("对应上级表字段"), QStringLiteral("字段名"), QString()});
    btnMap = Named(new QPushButton(QStringLiteral(">"), TabSheet4), "btnMap");
    btnUnmap = Named(new QPushButton(QStringLiteral("<"), TabSheet4), "btnUnmap");
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnMap);
    buttons->addWidget(btnUnmap);
    buttons->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(ListView2, 2);
    right->addWidget(ListView3, 1);
    auto* page = new QHBoxLayout(TabSheet4);
    page->addWidget(ListView1, 1);
    page->addLayout(buttons);
    page->addLayout(right, 2);
    // Maps the current source row onto the current target row. indexOfTopLevelItem gives -1 when a
    // list has no current item, and that value is passed on to the mapping.
    const auto mapSelected = [this] {
        m_wizard.mapping.mapSource(ListView1->indexOfTopLevelItem(ListView1->currentItem()),
                                   ListView2->indexOfTopLevelItem(ListView2->currentItem()));
        showMapping();
    };
    connect(btnMap, &QPushButton::clicked, this, mapSelected);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, mapSelected);
    connect(btnUnmap, &QPushButton::clicked, this, [this] {
        m_wizard.mapping.unmapTarget(ListView2->indexOfTopLevelItem(ListView2->currentItem()));
        showMapping();
    });
    const auto clearParent = [this] {
        m_wizard.mapping.clearParent(ListView3->indexOfTopLevelItem(ListView3->currentItem()));
        showMapping();
    };
    connect(ListView2, &QTreeWidget::itemDoubleClicked, this, clearParent);
    // Mouse events of an item view arrive at its viewport, not at the view. Filtering there also
    // gives positions in the coordinates that itemAt and columnAt expect.
    for (QTreeWidget* list : {ListView1, ListView2, ListView3})
        list->viewport()->installEventFilter(this);
    // As a child of the viewport the editor shares its coordinates, so showDefaultEditor can lay
    // it exactly over a cell.
    edtDefault = Named(new QLineEdit(ListView2->viewport()), "edtDefault");
    edtDefault->setStyleSheet(QStringLiteral("background-color: rgb(165,165,210)"));
    edtDefault->hide();
    // textEdited reports typing only, so loading another row's value with setText writes nothing
    // back. Just the one cell is updated here, because showMapping would rebuild the list at every
    // keystroke.
    connect(edtDefault, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int row = ListView2->indexOfTopLevelItem(ListView2->currentItem());
        m_wizard.mapping.setDefaultValue(row, text);
        if (QTreeWidgetItem* item = ListView2->currentItem())
            item->setText(3, text.trimmed());
    });
    connect(ListView3, &QTreeWidget::itemDoubleClicked, this, clearParent);
    PageControl1->addTab(TabSheet4, QStringLiteral("字段对应"));
}

// Carries a field name from a press to a release, as a drag made by hand. The press stores the
// name in m_carried and the release drops it on a row. The events still go on to the base class,
// so the lists keep their normal selection behaviour.
bool TFrm_SJZC::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (!press && !release)
        return QWidget::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() != Qt::LeftButton)
        return QWidget::eventFilter(watched, event);
    if (press) {
        if (watched == ListView1->viewport()) {
            if (QTreeWidgetItem* item = ListView1->itemAt(me->position().toPoint())) {
                m_carried = item->text(0);
                // -1 marks a name that comes from the source list, so the check on release can't
                // take it for a row dropped on itself.
                m_carriedFrom = -1;
            }
        } else if (watched == ListView2->viewport()) {
            m_pickedColumn = ListView2->columnAt(me->position().toPoint().x());
            QTreeWidgetItem* item = ListView2->itemAt(me->position().toPoint());
            // Column 1 holds the target's field name. A name already being carried is kept and not
            // replaced by this row's.
            if (item && m_carried.isEmpty()) {
                m_carried = item->text(1);
                m_carriedFrom = ListView2->indexOfTopLevelItem(item);
            }
            // The filter runs before the list handles the press, so the row is made current here;
            // showDefaultEditor works on the current item.
            if (item)
                ListView2->setCurrentItem(item);
            showDefaultEditor();
        }
        if (!m_carried.isEmpty())
            QApplication::setOverrideCursor(Qt::DragMoveCursor);
        return QWidget::eventFilter(watched, event);
    }
    // The release goes to the list that took the press: find the list under the mouse.
    QWidget* under = qobject_cast<QWidget*>(watched);
    if (under != ListView2->viewport() && under != ListView3->viewport())
        under = QApplication::widgetAt(me->globalPosition().toPoint());
    const QString name = m_carried;
    // The name was copied first so that the carried state and the cursor are reset on every
    // release of a carry, whether or not it lands on a row.
    if (!m_carried.isEmpty()) {
        m_carried.clear();
        QApplication::restoreOverrideCursor();
    }
    if (name.isEmpty() || !under)
        return QWidget::eventFilter(watched, event);
    for (QTreeWidget* list : {ListView2, ListView3}) {
        if (under != list->viewport())
            continue;
        // The position is mapped again through global coordinates because the event's own position
        // belongs to the widget that took the press. Off any row, itemAt gives null and the row
        // becomes -1, which ends the drop.
        const QPoint at = list->viewport()->mapFromGlobal(me->globalPosition().toPoint());
        const int row = list->indexOfTopLevelItem(list->itemAt(at));
        // A click on a target row (pressed and released on it) only picks it: mapping the row onto
        // its own field name would name a source field that need not exist.
        if (row < 0 || (list == ListView2 && row == m_carriedFrom))
            break;
        if (list == ListView2)
            m_wizard.mapping.dropOnTarget(row, name);
        else
            m_wizard.mapping.dropOnParent(row, name);
        showMapping();
    }
    return QWidget::eventFilter(watched, event);
}

// Lays the editor over the default value of the current row. Column 3 is the only one that can be
// edited; a press in another column, or with no row current, hides the editor.
void TFrm_SJZC::showDefaultEditor()
{
    QTreeWidgetItem* item = ListView2->currentItem();
    if (m_pickedColumn != 3 || !item) {
        edtDefault->hide();
        return;
    }
    const QRect cell = ListView2->visualItemRect(item);
    const int left = ListView2->columnViewportPosition(3);
    edtDefault->setGeometry(left, cell.top(), ListView2->columnWidth(3), cell.height());
    const int row = ListView2->indexOfTopLevelItem(item);
    // The value is read from the mapping, not from the cell, and value() yields an empty row for
    // an index out of range.
    edtDefault->setText(m_wizard.mapping.targetRows().value(row).defaultValue);
    edtDefault->show();
    edtDefault->setFocus();
}

void TFrm_SJZC::buildConversion()
{
    TabSheet5 = Named(new QWidget, "TabSheet5");
    lblSource = Named(new QLabel(QStringLiteral("源数据"), TabSheet5), "lblSource");
    // Two grids share the place for the source rows, and tableChanged shows one of them. This one
    // gets its connection there too, once the source is known; the target grid is bound to the
    // session's database at once.
    rovGridSrc = Named(new TROVGrid(m_quietSession, TabSheet5), "rovGridSrc");
    DBGrid2 = Named(new QTableView(TabSheet5), "DBGrid2");
    DBGrid2->setSortingEnabled(true);
    DBGrid2->hide();
    DBGrid1 = Named(new TROVGrid(m_session, TabSheet5), "DBGrid1");
    DBGrid1->logic().SetCon(&m_session.db());
    auto* page = new QVBoxLayout(TabSheet5);
    page->addWidget(new QLabel(QStringLiteral("源库信息")));
    page->addWidget(lblSource);
    page->addWidget(rovGridSrc, 1);
    page->addWidget(DBGrid2, 1);
    page->addWidget(new QLabel(QStringLiteral("目标库")));
    page->addWidget(DBGrid1, 1);
    PageControl1->addTab(TabSheet5, QStringLiteral("数据转换"));
}

void TFrm_SJZC::buildActions()
{
    auto* manager = new TActionManager(this);
    manager->setObjectName(QStringLiteral("ActionManager1"));
    const QString operations = QStringLiteral("操作(&O)");
    Act_in = manager->AddAction(QStringLiteral("Act_in"), QStringLiteral("选择导入"), operations);
    btn_SelectAll = manager->AddAction(QStringLiteral("btn_SelectAll"), QStringLiteral("全部导入"), operations);
    btn_zrFind = manager->AddAction(QStringLiteral("btn_zrFind"), QStringLiteral("检索"), QStringLiteral("检索(&S)"));
    btn_ZC = manager->AddAction(QStringLiteral("btn_ZC"), QStringLiteral("导出"), QString());
    btn_Find = manager->AddAction(QStringLiteral("btn_Find"), QStringLiteral("导出检索"), QString());
    Act_ZHJS = manager->AddAction(QStringLiteral("Act_ZHJS"), QStringLiteral("导出综合检索"), QString());
    btn_exit = manager->AddAction(QStringLiteral("btn_exit"), QStringLiteral("退出"), QString());
    for (QAction* a : {Act_in, btn_SelectAll, btn_zrFind, btn_ZC, btn_Find, Act_ZHJS, btn_exit})
        ActionToolBar1->addAction(a);
    // The wizard runs whichever import was bound to it; showStep keeps both import actions
    // disabled while none is bound.
    connect(Act_in, &QAction::triggered, this, [this] { m_wizard.importSelected(); });
    connect(btn_SelectAll, &QAction::triggered, this, [this] { m_wizard.importAll(); });
    connect(btn_ZC, &QAction::triggered, this, &TFrm_SJZC::exportClick);
    connect(btn_zrFind, &QAction::triggered, this, &TFrm_SJZC::searchClick);
    // A docked form is closed by its host. Otherwise deleteLater waits until this handler has
    // returned, since the action that fired it belongs to the form.
    connect(btn_exit, &QAction::triggered, this, [this] {
        if (m_host)
            m_host->CloseModule(this);
        else
            deleteLater();
    });
}

void TFrm_SJZC::fillTree()
{
    TVDA->clear();
    // The lambda calls itself for the children, which is why it is a std::function captured by
    // reference. The three stored values must keep their number and order, because
    // ChooseTargetItem accepts exactly three and reads them by position.
    const std::function<void(QTreeWidgetItem*, const TargetNode&)> add = [&](QTreeWidgetItem* item, const TargetNode& node) {
        item->setText(0, node.text);
        if (node.info)
            item->setData(0, kInfoRole, QVariantList{node.info->DID, node.info->Name, node.info->TableName});
        for (const TargetNode& child : node.children)
            add(new QTreeWidgetItem(item), child);
    };
    auto* root = new QTreeWidgetItem(TVDA);
    add(root, FillTargetTree(m_session, m_wizard.user()));
    root->setExpanded(true);
}

void TFrm_SJZC::fillSources()
{
    m_wizard.source.listDataSources();
    ComboBox1->clear();
    ComboBox1->addItems(m_wizard.source.dataSourceNames());
    ComboBox1->setCurrentIndex(-1);
    cmbTable->clear();
    SbtnDB->hide();
}

void TFrm_SJZC::showStep()
{
    // Everything shown follows from the wizard's view of its step, so this has to run after each
    // change of step. One tab is left visible, and the user can't jump past the checks by clicking
    // another.
    const StepView v = m_wizard.view();
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->setTabVisible(i, i == v.page);
    PageControl1->setCurrentIndex(v.page);
    btnPrev->setVisible(v.previousVisible);
    btnPrev->setEnabled(v.previousEnabled);
    btnNext->setEnabled(v.nextEnabled);
    // 导出 shares the import actions' page: the target grid holds rows only after an import.
    for (QAction* a : {btn_zrFind, btn_ZC})
        a->setEnabled(v.importEnabled);
    for (QAction* a : {Act_in, btn_SelectAll})
        a->setEnabled(v.importEnabled && ConversionWizard::ImportBound());
}

void TFrm_SJZC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // For a form 600 high and buttons 25 high the top edge is 570, which leaves 5 pixels below.
    // btnPrev is placed from btnNext's left edge, so btnNext must be moved first.
    const int y = height() - btnNext->sizeHint().height() - 5;
    btnNext->resize(btnNext->sizeHint());
    btnPrev->resize(btnPrev->sizeHint());
    btnNext->move(width() - btnNext->width() - 10, y);
    btnPrev->move(btnNext->x() - 10 - btnPrev->width(), y);
}

StepOneInput TFrm_SJZC::stepOneInput() const
{
    // Gathers what the wizard checks before it leaves the source and target page. A tree node can
    // be current without being a target, hence two separate fields for it.
    StepOneInput in;
    in.sourceTableChosen = !m_wizard.source.table().isEmpty();
    in.targetNodeChosen = TVDA->currentItem() != nullptr;
    // Points into the wizard's own target without copying it, so the result must be used before
    // another target is chosen.
    in.target = m_wizard.target() ? &*m_wizard.target() : nullptr;
    in.mode = m_wizard.updateMode();
    in.users = m_wizard.users;
    in.fondsCode = cbb1->currentIndex() < 0 ? QString() : cbb1->currentData().toString();
    in.loginUserCode = m_wizard.user().UserCode;
    return in;
}

void TFrm_SJZC::NextClick()
{
    // If the wizard refuses the step, the page and the lists stay as they are. Otherwise the
    // mapping is redrawn first, so that the page appears with current rows.
    if (m_wizard.next(stepOneInput())) {
        showMapping();
        showStep();
    }
}

void TFrm_SJZC::PrevClick()
{
    m_wizard.back();
    showStep();
}

void TFrm_SJZC::ChooseTargetItem(QTreeWidgetItem* item)
{
    const QVariantList info = item ? item->data(0, kInfoRole).toList() : QVariantList();
    // Covers both a null item and a node without a table; either one takes the former target back,
    // so no import can run into it.
    if (info.size() != 3) {
        m_wizard.chooseTarget(std::nullopt);
        showMapping();
        return;
    }
    m_wizard.chooseTarget(TNodeInfo{info[0].toInt(), info[1].toString(), info[2].toString()});
    if (!m_wizard.targetExists())
        return;
    const QString table = m_wizard.target()->TableName;
    // Only tables with a data range show the box. RunWizardImport later reads this state again to
    // decide whether the buttons count.
    RadioGroup1->setVisible(ShowsDataRange(table));
    ArchiveGrid& target = DBGrid1->logic();
    if (RadioGroup1->isVisible())
        target.attr = rbBefore->isChecked() ? 1 : 0;
    target.SetTbname(table);
    // The condition matches no row, so the grid loads the table's columns and starts empty. It
    // must be set before LoadData, as must the user's fields below.
    target.Awhere = QStringLiteral("1=0");
    target.Aqzh = m_wizard.user().QZH;
    target.Auser = m_wizard.user().UserCode;
    target.BMID = m_wizard.user().BMID;
    target.LoadData();
    showMapping();
}

void TFrm_SJZC::SetUserClick()
{
    if (!m_userDialog)
        m_userDialog = new TfrmSetUserInfoCovert(m_session, this);
    // The dialog works on its own list. The wizard's users change only when it is accepted with at
    // least one user, so a cancelled dialog leaves them as they were.
    m_userDialog->UserList = m_wizard.users;
    if (m_userDialog->exec() == QDialog::Accepted && !m_userDialog->UserList.isEmpty())
        m_wizard.users = m_userDialog->UserList;
}

void TFrm_SJZC::tell(const SourceOutcome& outcome)
{
    // Success is silent here. testClick doesn't use this method, because a successful test has to
    // be reported as well.
    if (outcome.ok())
        return;
    if (outcome.warning)
        MsgWarn(m_session.prompter, outcome.message);
    else
        MsgInfo(m_session.prompter, outcome.message);
}

void TFrm_SJZC::dataSourceChanged(int index)
{
    // Both dependent boxes are emptied first, since databases and tables of the former source no
    // longer apply. The message comes last, when the form already shows the new state.
    ComboBox2->clear();
    cmbTable->clear();
    const SourceOutcome outcome = m_wizard.source.chooseDataSource(index);
    SbtnDB->setVisible(m_wizard.source.fileButtonShown());
    ComboBox2->addItems(m_wizard.source.databases());
    ComboBox2->setCurrentIndex(-1);
    tell(outcome);
}

void TFrm_SJZC::databaseChanged(const QString& database)
{
    cmbTable->clear();
    const SourceOutcome outcome = m_wizard.source.chooseDatabase(database);
    cmbTable->addItems(m_wizard.source.tables());
    // Nothing is preselected, so a table is opened only when the user picks it.
    cmbTable->setCurrentIndex(-1);
    tell(outcome);
}

void TFrm_SJZC::fileClick()
{
    // When chooseFile is set it supplies the path in place of the file dialog. An empty path means
    // that nothing was chosen, and the source stays as it is.
    const QString path = chooseFile ? chooseFile()
                                    : QFileDialog::getOpenFileName(this, {}, {},
                                                                   QStringLiteral("*.mdb (*.mdb);;*.dbf (*.dbf);;*.db (*.db);;"
                                                                                  "*.xls (*.xls);;*.xlsx (*.xlsx)"));
    if (path.isEmpty())
        return;
    const SourceOutcome outcome = m_wizard.source.chooseFile(path);
    ComboBox2->clear();
    ComboBox2->addItems(m_wizard.source.databases());
    cmbTable->clear();
    cmbTable->addItems(m_wizard.source.tables());
    tell(outcome);
    // A dBASE file is its folder's only table: both are chosen at once.
    if (outcome.ok() && path.endsWith(QLatin1String("dbf"), Qt::CaseInsensitive) && cmbTable->count() == 1) {
        cmbTable->setCurrentIndex(0);
        // Setting the index from code doesn't raise textActivated, so the handler is called
        // directly.
        tableChanged(cmbTable->currentText());
    }
}

void TFrm_SJZC::testClick()
{
    const SourceOutcome outcome = m_wizard.source.testConnection();
    if (outcome.warning)
        MsgWarn(m_session.prompter, outcome.message);
    else
        MsgInfo(m_session.prompter, outcome.message);
}

void TFrm_SJZC::previewClick()
{
    ConversionSource& s = m_wizard.source;
    ShowDataPreview(m_session, s.selectStatement(), s.previewConnString(), QStringLiteral("查看数据"), s.previewName(), this);
}

void TFrm_SJZC::tableChanged(const QString& table)
{
    ConversionSource& s = m_wizard.source;
    const SourceOutcome outcome = s.openTable(table);
    // The label and the source fields are refreshed before the outcome is checked, so after a
    // failed opening the mapping no longer lists the former table's fields.
    lblSource->setText(s.rowsLabel());
    m_wizard.mapping.setSourceFields(s.fieldNames());
    showMapping();
    if (!outcome.ok()) {
        tell(outcome);
        return;
    }
    // The grid mode needs this system's field catalogue in the source; without it the plain
    // grid takes over silently.
    m_gridMode = false;
    if (s.carriesCatalogue() && s.source()) {
        rovGridSrc->logic().SetCon(s.source());
        rovGridSrc->logic().Auser = m_wizard.user().UserCode;
        // Both steps must succeed for grid mode; if the table can't be set or its rows don't load,
        // the plain grid is used.
        m_gridMode = rovGridSrc->logic().SetTbname(s.table()) && rovGridSrc->logic().LoadData();
    }
    rovGridSrc->setVisible(m_gridMode);
    DBGrid2->setVisible(!m_gridMode);
    if (!m_gridMode) {
        // Releases whatever the source grid had opened before the plain grid takes its place.
        rovGridSrc->logic().CloseData();
        if (!m_plainRows)
            m_plainRows = new PreviewRows(this);
        // RunWizardImport reads the source again with this statement, so it has to stay the one
        // behind the rows shown in DBGrid2.
        m_plainStatement = s.selectStatement();
        m_plainRows->Open(s.sourceConnString(), m_session.programDir, s.selectStatement());
        DBGrid2->setModel(m_plainRows);
    }
}

// Rebuilds the three lists from the mapping, so any change to it must be followed by this call to
// be seen. Clearing deletes the items; pointers to them taken earlier are invalid afterwards.
void TFrm_SJZC::showMapping()
{
    const FieldMapping& m = m_wizard.mapping;
    ListView1->clear();
    for (const QString& f : m.sourceFields())
        new QTreeWidgetItem(ListView1, {f});
    // The current target row is remembered by number, because clear deletes the item itself. It is
    // set again below only if the new list still has that many rows.
    const int row2 = ListView2->indexOfTopLevelItem(ListView2->currentItem());
    ListView2->clear();
    // The column order is relied on elsewhere: eventFilter carries the field name from column 1,
    // and the default value is edited in column 3.
    for (const TargetFieldRow& r : m.targetRows())
        new QTreeWidgetItem(ListView2, {r.caption, r.fieldName, r.chName, r.defaultValue});
    if (row2 >= 0 && row2 < ListView2->topLevelItemCount())
        ListView2->setCurrentItem(ListView2->topLevelItem(row2));
    ListView3->clear();
    // A target without a parent table has no fields to link, so its list is hidden.
    ListView3->setVisible(m.hasParent());
    for (const ParentFieldRow& r : m.parentRows())
        new QTreeWidgetItem(ListView3, {r.caption, r.chName, r.fieldName, QString()});
}

void TFrm_SJZC::searchClick()
{
    // Searches whichever source grid is in use. Grid mode sets the condition on the grid and
    // reloads it; plain mode builds a new statement. Cancelling either dialog leaves the rows as
    // they are.
    ConversionSource& s = m_wizard.source;
    if (m_gridMode) {
        QString condition;
        QString scope = QStringLiteral("None");
        if (!ShowSearchDialog(m_session, rovGridSrc->logic().Tbname(), condition, scope, nullptr, this))
            return;
        rovGridSrc->logic().Awhere = condition;
        rovGridSrc->logic().LoadData();
        return;
    }
    if (!m_plainRows || s.table().isEmpty() || !s.source())
        return;
    QString condition;
    if (!ShowFuzzyDataQuery(condition, s.table(), QString(), *s.source()))
        return;
    // An empty result leaves both the rows and the remembered statement alone. Otherwise the two
    // change together, so an import after a search takes the rows found and not the whole table.
    const QString statement = m_wizard.plainSearch(condition);
    if (!statement.isEmpty())
        m_plainRows->Open(s.sourceConnString(), m_session.programDir, statement);
    if (!statement.isEmpty())
        m_plainStatement = statement;
}

void TFrm_SJZC::exportClick()
{
    // The right is checked before anything is exported; the rows come from the target grid, not
    // from the source.
    if (m_wizard.checkRight(QStringLiteral("导出")))
        ExportGridRows(*DBGrid1);
}

TFrm_SJZC* TFrm_SJZC::OfWizard(const ConversionWizard& wizard)
{
    // Compares addresses, so it finds the form that owns this very wizard object and returns null
    // when there is none.
    for (QWidget* w : QApplication::allWidgets()) {
        auto* form = qobject_cast<TFrm_SJZC*>(w);
        if (form && &form->m_wizard == &wizard)
            return form;
    }
    return nullptr;
}

void ShowDataConversion(ModuleCall& call)
{
    // Asking for the wizard while it is the current module changes nothing, so the choices made in
    // it are kept.
    if (g_form && call.host.CurrentModule() == g_form)
        return;
    auto* form = new TFrm_SJZC(call.session, &call.host, call.argument);
    // If the host doesn't take the form, it is deleted here. g_form is set only after docking
    // succeeds, so it never points to a refused form.
    if (!call.host.DockModule(form, form->toolBar(), {})) {
        delete form;
        return;
    }
    g_form = form;
}

}  // namespace pelor

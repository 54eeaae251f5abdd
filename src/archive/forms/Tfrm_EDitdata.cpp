// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/Tfrm_EDitdata.h"

#include "archive/editor/EditorRecognition.h"
#include "archive/editor/EditorTexts.h"
#include "archive/forms/EditorRecognitionPanel.h"
#include "archive/forms/storeroom/Tfrm_Kfgl.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/forms/ActionManager.h"
#include "core/forms/FileTypeIcon.h"
#include "efiles/forms/TFrmUpLoadProcess.h"
#include "efiles/forms/TfrmScaner.h"
#include "efiles/forms/TfrmUpLoadEFile.h"
#include "efiles/forms/TfrmViewGraph.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "views/ViewMessages.h"
#include "platform/imaging/forms/TImgEdit.h"
#include "platform/viewer/forms/TViewerBox.h"
#include "views/forms/TVFMForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace t = editortexts;

namespace {

// Edits one archive record in a dialog whose rules live in RecordEditor: the window builds the
// widgets, passes buttons and keys to the logic, and sets its buttons from the state found there.
// openRecord() must succeed before the dialog is run, since it loads the view, attaches the form
// and connects the fields that mark the record modified. Tool bar actions all pass through
// trigger(). Beside the form, the file list, recognition panel and preview serve the row shown;
// m_items keeps the order of the list, so one index fits both. A son grid is edited in a nested
// instance.
struct EditorActionDef {
    const char* name;
    const char* caption;
    const char* shortcut;
    bool checkable;
};

// The editor's actions in their tool-bar order.
const EditorActionDef kActions[] = {
    {"act5", "退出(&R)", "Ctrl+R", false},        {"actfirst", "第一条(&T)", "Ctrl+T", false},
    {"actPrior", "上一条(&P)", "Ctrl+P", false},    {"actNext", "下一条(&W)", "Ctrl+W", false},
    {"actLast", "最后一条(&L)", "Ctrl+L", false},   {"ActAdd", "增加(&Y)", "Ctrl+Y", false},
    {"Acticopyadd", "追加(&M)", "Ctrl+M", false},   {"Actsave", "保存(&S)", "Ctrl+S", false},
    {"act_Delete", "删除[&D]", "Ctrl+D", false},    {"actUndo", "撤销修改(&U)", "Ctrl+U", false},
    {"actfile", "录入文件(&I)", "Ctrl+I", false},   {"actSetGD", "归档(&G)", "Ctrl+G", false},
    {"actAutoSave", "自动保存", "", true},          {"actchaxun", "跨库检索(&K)", "", false},
};

// The keys that move through the rows, and the actions they run.
const std::pair<int, const char*> kMoveKeys[] = {
    {Qt::Key_PageDown, "actNext"}, {Qt::Key_PageUp, "actPrior"}, {Qt::Key_Home, "actfirst"},
    {Qt::Key_End, "actLast"},      {Qt::Key_Insert, "ActAdd"},
};

}  // namespace

Tfrm_EDitdata::Tfrm_EDitdata(Session& s, ArchiveGrid& grid, const RecordEditorLinks& links,
                             const RecordEditorWindowLinks& window, bool openedByEditor, QWidget* parent)
    : QDialog(parent), m_s(s), m_grid(grid), m_links(links), m_window(window)
{
    setObjectName(QStringLiteral("frm_EDitdata"));
    setWindowTitle(t::kFormCaption);
    m_logic = std::make_unique<RecordEditor>(s, grid, links);
    m_logic->OpenedByEditor = openedByEditor;
    m_fileLogic = std::make_unique<EditorFiles>(*m_logic);
    m_storeroom = std::make_unique<storeroom::StoreroomLocationDialog>(s, this);
    buildActions();
    buildPanels();
    // Set after buildActions() and buildPanels(), because UpdateActions() looks up actions and
    // buttons by name and uses them at once.
    m_logic->changed = [this] { UpdateActions(); };
    // When the logic shows another row, the file list must follow it, or it would still offer the
    // files of the row before. With the file panel hidden there is nothing to refresh.
    m_logic->rowShown = [this] {
        if (!m_logic->FilePanelShown)
            return;
        reloadFiles();
        if (m_logic->Level == 1)
            m_ocrPanel->showEmptyImage();
    };
    m_logic->openSonEditor = [this](ArchiveGrid& son) { return openSonEditor(son); };
    // Installed on the application, so eventFilter() sees a key before the focused edit does and
    // can turn Page Down into a move to the next row.
    qApp->installEventFilter(this);
}

Tfrm_EDitdata::~Tfrm_EDitdata()
{
    // Must come first: events sent during the teardown would otherwise still reach eventFilter(),
    // which uses the form and the logic.
    qApp->removeEventFilter(this);
    // Both callbacks capture this window, so they are dropped before ClearComponents() and the end
    // of the widgets they touch.
    m_logic->changed = nullptr;
    m_logic->rowShown = nullptr;
    // The widgets let go of the loader's controls before the loader goes.
    m_logic->loader().ClearComponents();
}

// Searches the children by object name, nested ones included. An unknown name gives null, so names
// used here must match those in kActions.
QAction* Tfrm_EDitdata::action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

void Tfrm_EDitdata::buildActions()
{
    auto* manager = new TActionManager(this);
    manager->setObjectName(QStringLiteral("actmgr1"));
    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("ActionToolBar1"));
    m_bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const EditorActionDef& d : kActions) {
        QAction* a = manager->AddAction(QLatin1String(d.name), QString::fromUtf8(d.caption));
        if (*d.shortcut)
            a->setShortcut(QKeySequence(QLatin1String(d.shortcut)));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        a->setCheckable(d.checkable);
        // The shortcut context covers the widgets an action was added to and their children. Added
        // to the bar alone, Ctrl+S would not work while the focus is in a field.
        addAction(a);
        m_bar->addAction(a);
        const QString name = QLatin1String(d.name);
        connect(a, &QAction::triggered, this, [this, name] { trigger(name); });
    }
}

void Tfrm_EDitdata::buildPanels()
{
    m_split = new QSplitter(Qt::Horizontal, this);
    m_split->setObjectName(QStringLiteral("Splitter3"));
    m_box = new QScrollArea(m_split);
    m_box->setObjectName(QStringLiteral("ScrollBox_VFM"));
    // The form keeps the size openRecord() gives it from the view, and the area scrolls when the
    // window is smaller.
    m_box->setWidgetResizable(false);
    m_form = new views::TVFMForm;
    m_box->setWidget(m_form);

    m_side = new QWidget(m_split);
    m_side->setObjectName(QStringLiteral("SidePanel"));
    auto* side = new QVBoxLayout(m_side);
    side->setContentsMargins(0, 0, 0, 0);
    m_filePanel = new QGroupBox(QStringLiteral("电子文件信息"), m_side);
    m_filePanel->setObjectName(QStringLiteral("GroupBox1"));
    auto* fileLayout = new QVBoxLayout(m_filePanel);
    auto* buttons = new QHBoxLayout;
    fileLayout->addLayout(buttons);
    const std::pair<const char*, const char*> kButtons[] = {
        {"btn1", "挂接"},        {"SpeedButton2", "删除"},          {"SpeedButton3", "预览"},
        {"SpeedButton1", "图像挂接"}, {"btnShowOCRWindow", "显示识别窗体"}, {"btnRefresh", "刷新"}};
    for (const auto& [name, caption] : kButtons) {
        auto* b = new QPushButton(QString::fromUtf8(caption), m_filePanel);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    m_files = new QTreeWidget(m_filePanel);
    m_files->setObjectName(QStringLiteral("lv1"));
    m_files->setColumnCount(4);
    m_files->setHeaderLabels({QStringLiteral("标题"), QStringLiteral("扩展名"), QStringLiteral("配置名"),
                              QStringLiteral("DID")});
    // The hidden DID column is the key of the file: renaming and deleting read it from column 3,
    // so the column order must not change alone.
    m_files->setColumnHidden(3, true);
    m_files->setRootIsDecorated(false);
    m_files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fileLayout->addWidget(m_files);
    connect(findChild<QPushButton*>("btn1"), &QPushButton::clicked, this, &Tfrm_EDitdata::attachFiles);
    connect(findChild<QPushButton*>("SpeedButton1"), &QPushButton::clicked, this, &Tfrm_EDitdata::attachImages);
    connect(findChild<QPushButton*>("SpeedButton2"), &QPushButton::clicked, this, &Tfrm_EDitdata::deleteFiles);
    connect(findChild<QPushButton*>("btnRefresh"), &QPushButton::clicked, this, &Tfrm_EDitdata::reloadFiles);
    connect(findChild<QPushButton*>("btnShowOCRWindow"), &QPushButton::clicked, this, &Tfrm_EDitdata::toggleRecognition);
    connect(findChild<QPushButton*>("SpeedButton3"), &QPushButton::clicked, this, &Tfrm_EDitdata::togglePreview);
    // The item is null when the list is cleared, and m_filling is set while reloadFiles() works;
    // neither is a choice by the user, so no file is fetched.
    connect(m_files, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!m_filling && item)
            previewFile(m_files->indexOfTopLevelItem(item));
    });
    connect(m_files, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { openFile(m_files->indexOfTopLevelItem(item)); });
    // Renaming an item writes its title.
    connect(m_files, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // Setting an icon also raises itemChanged, so changes made during filling must not count
        // as a rename. Titles are in column 0.
        if (m_filling || column != 0)
            return;
        const int i = m_files->indexOfTopLevelItem(item);
        // The copy in m_items takes the new title only after Rename() succeeds, since the viewer
        // is later opened from that copy.
        if (i >= 0 && m_fileLogic->Rename(item->text(3), item->text(0)))
            m_items[i].title = item->text(0);
    });
    m_ocrPanel = new EditorRecognitionPanel(m_s, m_side);
    m_ocrPanel->saveSettings = [this] { saveOcrPosition(); };
    m_ocrPanel->restoreSettings = [this] { restoreOcrPosition(); };
    m_previewPanel = new QGroupBox(t::kPreviewCaption, m_side);
    m_previewPanel->setObjectName(QStringLiteral("GroupBox_preview"));
    m_preview = new TViewerBox(m_previewPanel);
    m_preview->setObjectName(QStringLiteral("ViewerPreview"));
    m_preview->setProgramDir(m_s.programDir);
    m_preview->setPrompter(&m_s.prompter);
    (new QVBoxLayout(m_previewPanel))->addWidget(m_preview);
    m_previewPanel->hide();
    side->addWidget(m_filePanel, 1);
    side->addWidget(m_ocrPanel, 2);
    side->addWidget(m_previewPanel, 2);
    m_split->addWidget(m_box);
    m_split->addWidget(m_side);
    m_split->setStretchFactor(0, 3);
    m_split->setStretchFactor(1, 2);

    // This choice matters to the calling editor: openSonEditor() reads it once the nested dialog
    // has closed.
    m_returnChoice = new QWidget(this);
    m_returnChoice->setObjectName(QStringLiteral("pnl1"));
    auto* choice = new QHBoxLayout(m_returnChoice);
    m_returnHere = new QRadioButton(QStringLiteral("返回当前卷"), m_returnChoice);
    m_returnHere->setObjectName(QStringLiteral("rb1"));
    m_returnHere->setChecked(true);
    m_returnNext = new QRadioButton(QStringLiteral("返回并开始录入下一条"), m_returnChoice);
    m_returnNext->setObjectName(QStringLiteral("rb2"));
    choice->addWidget(m_returnHere);
    choice->addWidget(m_returnNext);
    choice->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(m_split, 1);
    layout->addWidget(m_returnChoice);
}

// Loads the view, attaches its controls to the form, builds the record and only then sets up
// panels and buttons from the flags of the logic. On false the window is unfinished, and both
// callers leave without running it.
bool Tfrm_EDitdata::openRecord()
{
    RecordEditor& e = *m_logic;
    if (!e.LoadView())
        return false;
    setWindowTitle(e.Caption);
    const views::TBounds& b = e.loader().View().Bounds;
    // At least 100 by 100, so that a view with empty or tiny bounds still gives a visible form: 80
    // by 600 becomes 100 by 600.
    m_form->resize(qMax(b.width(), 100), qMax(b.height(), 100));
    m_form->attach(e.loader());
    e.loader().StoreroomPicker = m_storeroom.get();
    e.Build();
    m_side->setVisible(e.FilePanelShown);
    m_returnChoice->setVisible(e.ReturnChoiceVisible);
    action("actfile")->setVisible(e.EnterFilesVisible);
    action("actSetGD")->setVisible(e.ArchiveVisible);
    action("actAutoSave")->setChecked(e.AutoSave);
    // Needs the attached form, as it connects the edits, memos, combos and date boxes it finds
    // there at this moment.
    watchEdits();
    m_ocrPanel->openAtStart()->setChecked(e.OcrAutoOpen);
    m_ocrPanel->setVisible(e.OcrAutoOpen);
    // Connected after the box has its first state, so that opening the window does not write the
    // setting back.
    connect(m_ocrPanel->openAtStart(), &QCheckBox::toggled, this,
            [this](bool on) { SaveOcrAutoOpen(m_s.programDir, on); });
    if (e.FilePanelShown)
        reloadFiles();
    UpdateActions();
    // The form at its own width beside the panels.
    const int formWidth = m_form->width() + 24;
    m_box->setMinimumWidth(qMin(formWidth, 640));
    m_split->setSizes({formWidth, e.FilePanelShown ? 520 : 0});
    // The width is capped at 1280 and the height at 860. With the file panel, a form 700 wide
    // gives 724 + 540 = 1264; one 800 wide would need 1364 and gets 1280.
    resize(qMin(formWidth + (e.FilePanelShown ? 540 : 20), 1280), qMin(m_form->height() + 90, 860));
    return true;
}

// Gives null when the view has no control for the field, so callers test the result: not every
// view need show 题名.
QWidget* Tfrm_EDitdata::fieldWidget(const QString& field) const
{
    views::FormControl* c = m_logic->FieldControl(field);
    return c ? m_form->widgetOf(*c) : nullptr;
}

void Tfrm_EDitdata::watchEdits()
{
    // What the user types marks the record modified; what the form shows of a row does not (the
    // widgets that report programmatic changes too count only while they have the focus).
    RecordEditor* e = m_logic.get();
    for (auto* edit : m_form->findChildren<QLineEdit*>()) {
        // The inner edits of combos and date boxes are left out here, because the loops below
        // watch them through their owners.
        if (qobject_cast<QComboBox*>(edit->parentWidget()) || qobject_cast<QDateTimeEdit*>(edit->parentWidget()))
            continue;
        connect(edit, &QLineEdit::textEdited, this, [e] { e->MarkModified(); });
    }
    for (auto* memo : m_form->findChildren<QPlainTextEdit*>())
        connect(memo, &QPlainTextEdit::textChanged, this, [e, memo] {
            if (memo->hasFocus())
                e->MarkModified();
        });
    for (auto* box : m_form->findChildren<QComboBox*>()) {
        // activated is raised by a choice of the user, not by setting the index in code, so this
        // needs no focus test.
        connect(box, &QComboBox::activated, this, [e] { e->MarkModified(); });
        if (QLineEdit* inner = box->lineEdit())
            connect(inner, &QLineEdit::textEdited, this, [e] { e->MarkModified(); });
    }
    for (auto* date : m_form->findChildren<QDateTimeEdit*>())
        connect(date, &QDateTimeEdit::dateTimeChanged, this, [e, date] {
            // The focus may be in the inner line edit instead of the date box itself, so both are
            // asked.
            if (date->hasFocus() || (date->findChild<QLineEdit*>() && date->findChild<QLineEdit*>()->hasFocus()))
                e->MarkModified();
        });
    // The recognised text is dropped on edits and memos.
    for (auto* edit : m_form->findChildren<QLineEdit*>()) {
        edit->setAcceptDrops(true);
        edit->installEventFilter(this);
    }
    for (auto* memo : m_form->findChildren<QPlainTextEdit*>()) {
        // A memo receives drags through its viewport, so both the drop flag and the filter belong
        // there and not on the memo.
        memo->viewport()->setAcceptDrops(true);
        memo->viewport()->installEventFilter(this);
    }
    if (QWidget* title = fieldWidget(QStringLiteral("题名"))) {
        title->installEventFilter(this);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(title))
            memo->viewport()->installEventFilter(this);
    }
}

// Copies the state of the logic to the buttons and changes nothing in the logic. It runs from the
// changed callback, after each trigger() and at the end of openRecord().
void Tfrm_EDitdata::UpdateActions()
{
    const RecordEditor& e = *m_logic;
    const EditorNavigation& n = e.Nav;
    action("actfirst")->setEnabled(n.first);
    action("actPrior")->setEnabled(n.prior);
    action("actNext")->setEnabled(n.next);
    action("actLast")->setEnabled(n.last);
    action("ActAdd")->setEnabled(n.add);
    action("Acticopyadd")->setEnabled(n.copyAdd);
    // Saving and undoing follow Modified alone, which is why the field handlers of watchEdits()
    // must report each kind of edit.
    action("Actsave")->setEnabled(e.Modified);
    action("actUndo")->setEnabled(e.Modified);
    // The logic may name what would be undone; an empty caption falls back to the usual text.
    action("actUndo")->setText(n.undoCaption.isEmpty() ? t::kUndoEdit : n.undoCaption);
    action("actSetGD")->setEnabled(e.ArchiveEnabled);
    findChild<QPushButton*>("btn1")->setEnabled(n.attach);
    findChild<QPushButton*>("SpeedButton1")->setEnabled(n.imageAttach);
    findChild<QPushButton*>("SpeedButton2")->setEnabled(n.deleteFile);
    // The search needs a registry, a host and the registered module. The editor may be opened
    // without the first two, so they are tested before use.
    action("actchaxun")->setEnabled(m_window.registry && m_window.host
                                    && m_window.registry->Has(QStringLiteral("Tfrm_kkjs")));
}

// Maps an action name to a call on the logic. A ViewError becomes a message and the editor stays
// open; other exceptions are not caught here. An unknown name does nothing but refresh the
// buttons.
void Tfrm_EDitdata::trigger(const QString& name)
{
    RecordEditor& e = *m_logic;
    try {
        if (name == QLatin1String("act5"))
            close();
        else if (name == QLatin1String("actfirst"))
            e.MoveTo(RecordEditor::Move::First);
        else if (name == QLatin1String("actPrior"))
            e.MoveTo(RecordEditor::Move::Prior);
        else if (name == QLatin1String("actNext"))
            e.MoveTo(RecordEditor::Move::Next);
        else if (name == QLatin1String("actLast"))
            e.MoveTo(RecordEditor::Move::Last);
        else if (name == QLatin1String("ActAdd"))
            e.Add();
        else if (name == QLatin1String("Acticopyadd"))
            e.CopyAdd();
        else if (name == QLatin1String("Actsave"))
            e.Save(true);
        else if (name == QLatin1String("act_Delete"))
            e.Delete();
        else if (name == QLatin1String("actUndo"))
            e.Undo();
        else if (name == QLatin1String("actfile"))
            e.EnterFiles();
        else if (name == QLatin1String("actSetGD"))
            e.Archive();
        else if (name == QLatin1String("actAutoSave"))
            e.AutoSave = action("actAutoSave")->isChecked();
        else if (name == QLatin1String("actchaxun") && m_window.registry && m_window.host)
            m_window.registry->Call(QStringLiteral("Tfrm_kkjs"), m_s, *m_window.host);
    } catch (const views::ViewError& err) {
        views::MsgError(m_s.prompter, err.message());
    }
    // Also reached after an error, so the buttons match the state in which the logic stopped.
    UpdateActions();
}

void Tfrm_EDitdata::reloadFiles()
{
    // Clearing the list, adding items and setting icons raise the same signals as the user's own
    // work; the flag keeps them from starting previews and renames.
    m_filling = true;
    m_files->clear();
    // Items are added in the order of m_items, which lets the other methods use the position in
    // the list as an index into it.
    m_items = m_fileLogic->List();
    for (const EFileListItem& f : m_items) {
        auto* item = new QTreeWidgetItem(m_files, {f.title, f.ext, f.pzm, f.did});
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setIcon(0, FileTypeIcon(m_s.db(), f.ext));
    }
    m_filling = false;
}

void Tfrm_EDitdata::attachFiles()
{
    if (!m_fileLogic->MayAttach(true))
        return;
    ShowUploadEFile(m_s, m_logic->CurrentDid(), m_grid.Tbname(), m_logic->TypeCode, m_logic->CurrentText(QStringLiteral("题名")),
                    [this] { return m_fileLogic->MarkAttached(); }, this);
    // The record is read again before the list is rebuilt, because the upload window may have
    // called MarkAttached() on it.
    m_logic->loader().ReadRecord();
    reloadFiles();
}

void Tfrm_EDitdata::attachImages()
{
    if (!m_fileLogic->MayAttach(false))
        return;
    // The pages live in the workbench's folder until it is freed: they are attached before.
    TfrmScaner bench(m_s, &m_grid, this);
    // The hook is optional and has to run before exec(), while the workbench can still be set up.
    if (m_window.prepareScanner)
        m_window.prepareScanner(bench);
    bench.exec();
    m_logic->loader().ReadRecord();
    // Closing the workbench is not enough: pages are attached only when that was asked for and at
    // least one page exists.
    if (bench.attachRequested() && !bench.pages().isEmpty()) {
        TFrmUpLoadProcess window(this);
        m_fileLogic->AttachScannedPages(bench.pages(), bench.configurationName(), window);
        m_logic->loader().ReadRecord();
    }
    reloadFiles();
}

// Collects the DIDs of the selected rows and the title of the last one, and hands both to the
// logic. An empty selection ends here, before the logic is called.
void Tfrm_EDitdata::deleteFiles()
{
    QStringList dids;
    QString last;
    for (QTreeWidgetItem* item : m_files->selectedItems()) {
        dids << item->text(3);
        last = item->text(0);
    }
    if (dids.isEmpty())
        return;
    // The record is read again only if Delete() reports success, but the list is rebuilt in both
    // cases.
    if (m_fileLogic->Delete(dids, last))
        m_logic->loader().ReadRecord();
    reloadFiles();
}

void Tfrm_EDitdata::openFile(int index)
{
    // Also catches -1, which indexOfTopLevelItem() gives for an item it does not find.
    if (index < 0 || index >= m_items.size())
        return;
    bool download = false;
    const QString path = m_fileLogic->Open(m_items[index], download);
    if (path.isEmpty())
        return;
    ShowEFileViewer(m_s, path, &m_grid, m_items, index, m_logic->TypeCode, download, this);
}

void Tfrm_EDitdata::previewFile(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    const bool recognising = m_ocrPanel->isVisible();
    const bool previewing = m_previewPanel->isVisible();
    // Moving through the list fetches no file while both panels are hidden. isVisible() is also
    // false before the dialog itself is shown.
    if (!recognising && !previewing)
        return;
    const QString path = m_fileLogic->Preview(m_items[index]);
    if (path.isEmpty())
        return;
    if (recognising)
        m_ocrPanel->showFile(path, m_items[index].ext);
    if (previewing) {
        try {
            m_preview->OpenFile(path);
        } catch (const std::exception&) {
            // A file the engine cannot show leaves the box empty.
        }
    }
}

// Hides the preview first, as the two panels take turns. From the preview one press brings up
// recognition; a second press leaves both hidden.
void Tfrm_EDitdata::toggleRecognition()
{
    m_previewPanel->hide();
    m_ocrPanel->setVisible(!m_ocrPanel->isVisible());
}

// Afterwards one of the two panels is shown and the other hidden. The visibility is set before
// previewFile(), which reads it to decide where the current file goes.
void Tfrm_EDitdata::togglePreview()
{
    const bool preview = !m_previewPanel->isVisible();
    m_previewPanel->setVisible(preview);
    m_ocrPanel->setVisible(!preview);
    if (QTreeWidgetItem* item = m_files->currentItem())
        previewFile(m_files->indexOfTopLevelItem(item));
}

bool Tfrm_EDitdata::dropRecognised(QWidget* target, const QString& text)
{
    QWidget* w = target;
    // A drop on a memo names its viewport as the target, so one step up leads to the memo.
    if (w && qobject_cast<QPlainTextEdit*>(w->parentWidget()))
        w = w->parentWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit && m_form->isAncestorOf(edit)) {
        edit->setText(text);
        // setText() does not raise textEdited, so it is raised by hand; otherwise the handler from
        // watchEdits() would not mark the record modified.
        emit edit->textEdited(text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w); memo && m_form->isAncestorOf(memo)) {
        // The form hands the memo's new text to the loader itself.
        memo->setPlainText(text);
        // The memo handler in watchEdits() counts changes only with the focus, which a drop need
        // not give, so the record is marked here.
        m_logic->MarkModified();
    } else {
        return false;
    }
    return true;
}

void Tfrm_EDitdata::saveOcrPosition()
{
    OcrWindowPosition p;
    p.left = x();
    p.top = y();
    p.width = width();
    p.height = height();
    p.scrollBoxHeight = m_box->height();
    SaveOcrWindowPosition(m_s, p);
    SaveOcrAutoOpen(m_s.programDir, m_ocrPanel->openAtStart()->isChecked());
}

// With no stored position the window keeps its present place and size.
void Tfrm_EDitdata::restoreOcrPosition()
{
    if (const std::optional<OcrWindowPosition> p = ReadOcrWindowPosition(m_s.programDir)) {
        move(p->left, p->top);
        resize(p->width, p->height);
    }
}

// Runs a nested editor on the son grid and returns true if the user chose to go on with the next
// entry. A son that cannot be opened gives false, the same as staying with the current one.
bool Tfrm_EDitdata::openSonEditor(ArchiveGrid& son)
{
    Tfrm_EDitdata child(m_s, son, m_links, m_window, true, this);
    if (!child.openRecord())
        return false;
    child.exec();
    return child.m_returnNext->isChecked();
}

void Tfrm_EDitdata::closeEvent(QCloseEvent* event)
{
    if (!m_closing) {
        // Set before Close() is called, so a second close event arriving meanwhile does not run it
        // again. An error is reported, but the window still closes.
        m_closing = true;
        try {
            m_logic->Close();
        } catch (const views::ViewError& err) {
            views::MsgError(m_s.prompter, err.message());
        }
        m_files->clear();
    }
    QDialog::closeEvent(event);
}

// Sees the events of the whole application, so each branch first checks that the target belongs to
// this window and passes on the rest. Returning true stops an event from reaching its widget.
bool Tfrm_EDitdata::eventFilter(QObject* watched, QEvent* event)
{
    // A recognised text dragged onto an edit or memo of the form.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        auto* target = qobject_cast<QWidget*>(watched);
        if (target && m_form->isAncestorOf(target) && drop->mimeData()->hasFormat(QLatin1String(kRecognisedMime))) {
            if (event->type() == QEvent::Drop)
                dropRecognised(target, QString::fromUtf8(drop->mimeData()->data(QLatin1String(kRecognisedMime))));
            drop->acceptProposedAction();
            // Consumed here, or the edit would handle the drop itself as well.
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // While a message box or a son editor is open above this one, it is the active modal window,
    // and its keys must not move the rows here.
    if (!widget || (widget != this && !isAncestorOf(widget)) || QApplication::activeModalWidget() != this)
        return QDialog::eventFilter(watched, event);
    // Return or Tab in the title runs the indexing of the subject terms.
    QWidget* title = fieldWidget(QStringLiteral("题名"));
    if (title && (widget == title || title->isAncestorOf(widget))
        && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab)) {
        try {
            m_logic->TitleKey();
        } catch (const views::ViewError& err) {
            views::MsgError(m_s.prompter, err.message());
        }
        // The key goes on after the indexing, so Tab can still leave the title.
        return QDialog::eventFilter(watched, event);
    }
    // Shift+Home and the like keep their editing use, and the file list keeps its own Home, End
    // and Page keys.
    if (key->modifiers() != Qt::NoModifier || widget == m_files || m_files->isAncestorOf(widget))
        return QDialog::eventFilter(watched, event);
    for (const auto& [k, name] : kMoveKeys) {
        if (key->key() != k)
            continue;
        if (QAction* a = action(name); a && a->isEnabled())
            a->trigger();
        // Swallowed even if the action is disabled: Page Down on the last row does nothing instead
        // of scrolling a memo.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Runs the editor modally and returns once it is closed. If the record cannot be opened, it
// returns without showing a window.
void ShowRecordEditor(Session& s, ArchiveGrid& grid, const RecordEditorLinks& links,
                      const RecordEditorWindowLinks& window, QWidget* parent)
{
    Tfrm_EDitdata editor(s, grid, links, window, false, parent);
    if (!editor.openRecord())
        return;
    editor.exec();
}

}  // namespace pelor

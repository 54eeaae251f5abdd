// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/TBillDesigner.h"

#include "platform/forms/QtPrompter.h"
#include "platform/report/forms/BillSelection.h"
#include "platform/report/forms/PrintPath.h"
#include "platform/report/forms/TFormFormula.h"
#include "platform/report/forms/TFormPreview.h"
#include "platform/report/forms/TFormSetColRow.h"
#include "platform/report/forms/TLabelPanel.h"
#include "platform/report/forms/Tfrm_SETSQL.h"
#include "platform/report/forms/TfrmProgress1.h"
#include "platform/report/forms/Tfrmreplacestr.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelor {

using bill::BillRange;
using bill::TCell;

namespace {

// The index is the button's tag, the same number that lineIcon draws and LineButtonClicked hands
// to ApplyLineButton, so the order here must not change on its own.
const char* const kLineHints[14] = {"外框线", "所有框线", "内部框线", "无框线", "上框线", "下框线", "左框线",
                                    "右框线", "斜线", "取消斜线", "上斜线", "取消上斜线", "左斜线", "取消左斜线"};

// The picture of a line button: a square of four cells with the lines the button draws black and
// the others light; the diagonal buttons show their diagonal, crossed out for the ones that clear.
QIcon lineIcon(int tag)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QPen light(QColor(190, 190, 190), 1, Qt::DotLine);
    const QPen dark(Qt::black, 1);
    const int a = 1, m = 8, b = 14;
    struct Line {
        int x1, y1, x2, y2;
    };
    // The order matters: tags 4 to 7 pick one side as outer[tag - 4], so tag 5 blackens the bottom
    // line.
    const Line outer[4] = {{a, a, b, a}, {a, b, b, b}, {a, a, a, b}, {b, a, b, b}};  // top, bottom, left, right
    const Line inner[2] = {{a, m, b, m}, {m, a, m, b}};
    const auto draw = [&p](const Line& l, const QPen& pen) {
        p.setPen(pen);
        p.drawLine(l.x1, l.y1, l.x2, l.y2);
    };
    // Tags 0 to 7 are the frame buttons. Tag 0 darkens the outer lines, 1 all of them, 2 the inner
    // ones, and 3 matches no test, so its picture stays light throughout.
    if (tag <= 7) {
        const bool outerOn = tag == 0 || tag == 1;
        const bool innerOn = tag == 1 || tag == 2;
        for (int i = 0; i < 4; ++i)
            draw(outer[i], outerOn || tag == 4 + i ? dark : light);
        for (const Line& l : inner)
            draw(l, innerOn ? dark : light);
    } else {
        for (const Line& l : outer)
            draw(l, light);
        // The diagonal tags come in pairs of set and clear: 8 and 9 run corner to corner, 10 and
        // 11 from the middle of the top, 12 and 13 from the middle of the left side, all ending at
        // the lower right.
        const Line diagonal = tag <= 9 ? Line{a, a, b, b} : tag <= 11 ? Line{m, a, b, b} : Line{a, m, b, b};
        draw(diagonal, dark);
        // The odd tag of each pair is the clearing one and gets the red cross.
        if (tag % 2 == 1) {
            p.setPen(QPen(Qt::red, 1));
            p.drawLine(9, 1, 15, 7);
            p.drawLine(15, 1, 9, 7);
        }
    }
    return QIcon(pm);
}

// Backspace, Delete and Ctrl combinations arrive as key text too; the font size box lets these
// characters through its digits-only filter.
bool isControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; }

}  // namespace

// Sets up a private report, the actions, menus and bars, and last the editing surface. The order
// counts: menus and bars take the action pointers that buildActions fills, and the surface's
// callbacks reach into the bars' widgets.
TBillDesigner::TBillDesigner(QWidget* parent, int screenPpi) : QDialog(parent)
{
    setObjectName(QStringLiteral("BillDesigner"));
    setWindowTitle(QStringLiteral("BillDesigner"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    m_bill = std::make_unique<TBill>(screenPpi, this);
    // The report is a child widget only for ownership and settings; without this call it would
    // appear with the dialog, while the surface is what shows its table.
    m_bill->hide();
    m_progressWindow = std::make_unique<TfrmProgress1>(this);
    m_bill->progress = m_progressWindow.get();
    // Gives both the window and its report a prompter from the start, so prompter() can be
    // dereferenced even if the caller sets none.
    SetPrompter(nullptr);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildActions();
    buildMenus();
    buildToolBars();
    layout->setMenuBar(MainMenu);
    layout->addWidget(ToolBar1);
    layout->addWidget(ToolBar2);
    layout->addWidget(ToolBar3);
    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    layout->addWidget(Panel, 1);

    m_frame = new TBillFrame(Panel, *m_bill);
    // The surface reports back through these functions: a move to another cell or label reloads
    // the bar, and a change of selection mode only renews what is enabled.
    m_frame->OnCurrentMove = [this](TCustomBillFrame*, int col, int row) { currentMoved(col, row); };
    m_frame->OnDummyChange = [this](TDummyLabel* label) { dummyChanged(label); };
    m_frame->OnSelModeChange = [this](TCustomBillFrame*, TSelectMode) { UpdateActions(); };
    m_frame->installEventFilter(this);
    // Keys go to the frame but mouse events to its viewport, so the filter has to watch both.
    m_frame->viewport()->installEventFilter(this);
    ComFontSize->installEventFilter(this);
    resize(800, 600);
}

TBillDesigner::~TBillDesigner()
{
    // The surface refers to the report: it goes first.
    delete m_frame;
    m_frame = nullptr;
}

// A null prompter makes the window create and own one. One passed in is not owned and must outlive
// its use by the window and the report, which keep the bare pointer.
void TBillDesigner::SetPrompter(Prompter* prompter)
{
    if (!prompter) {
        m_ownPrompter = std::make_unique<QtPrompter>(this);
        prompter = m_ownPrompter.get();
    }
    m_prompter = prompter;
    m_bill->prompter = prompter;
}

Prompter& TBillDesigner::prompter() { return *m_prompter; }

// Copies the source into the private report, so edits do not touch the source until DesignBill
// copies them back. The surface then drops the selection made for the former table, lays itself
// out anew and loads the footers before the buttons are judged.
void TBillDesigner::LoadBill(const bill::TCustomBill& source)
{
    m_bill->Assign(source);
    m_frame->ResetSelection();
    m_frame->RefreshLayout();
    m_frame->LoadFooters();
    UpdateActions();
}

// --- Building --------------------------------------------------------------------------------

void TBillDesigner::buildActions()
{
    // The slot may ignore the checked state or take it: only actFixed's does, as it is the one
    // checkable action. Adding the action to the window makes its shortcut work without a menu or
    // button holding it.
    const auto make = [this](const char* name, const QString& text, const QKeySequence& keys, auto slot) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!keys.isEmpty())
            a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
        return a;
    };
    actPrint = make("actPrint", QStringLiteral("打印(&P)..."), QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
        // Footer texts are edited on the surface as labels, so they are stored into the report
        // before anything reads it: here, for the preview and on saving.
        m_frame->StoreFooters();
        auto printer = DefaultPrinter();
        PrintDocumentWithDialog(m_bill->Printable(), *printer, this);
    });
    actPreview = make("actPreview", QStringLiteral("打印预览(&V)"), {}, [this] {
        m_frame->StoreFooters();
        TFormPreview::ShowPreview(this, m_bill->Printable(), true, true);
    });
    actCut = make("actCut", QStringLiteral("剪切(&T)"), QKeySequence(Qt::CTRL | Qt::Key_X), [this] { Cut(); });
    actCopy = make("actCopy", QStringLiteral("复制(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { Copy(); });
    actPaste = make("actPaste", QStringLiteral("粘贴(&P)"), QKeySequence(Qt::CTRL | Qt::Key_V), [this] { Paste(); });
    actDelete = make("actDelete", QStringLiteral("删除(&D)"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] {
        m_frame->DeleteSelection();
        UpdateActions();
    });
    actDelete->setToolTip(QStringLiteral("清除"));
    actInsRowCol = make("actInsRowCol", QStringLiteral("插入行列"), QKeySequence(Qt::CTRL | Qt::Key_Insert), [this] {
        m_frame->InsertRowCol();
        UpdateActions();
    });
    actInsRowCol->setToolTip(QStringLiteral("插入行列"));
    actUnite = make("actUnite", QStringLiteral("合并单元格"), {}, [this] { Merge(); });
    actSplit = make("actSplit", QStringLiteral("拆分单元格"), {}, [this] { Split(); });
    actFixed = make("actFixed", QStringLiteral("固定文字"), {}, [this](bool on) { FixedClicked(on); });
    actFixed->setCheckable(true);
    actFixed->setToolTip(QStringLiteral("固定文字"));
    actFunc = make("actFunc", QStringLiteral("设置函数"), {}, [this] { SetFunction(); });
    ActReplaceStr = make("ActReplaceStr", QStringLiteral("查找替换"), {}, [this] { ReplaceStatements(); });
    // Accepting is the way to keep the changes. The footers must be stored before accept(),
    // because DesignBill copies the report as soon as the dialog has ended.
    actExit = make("actExit", QStringLiteral("保存退出(&X)"), {}, [this] {
        m_frame->StoreFooters();
        accept();
    });
    // Closing a visible dialog rejects it, which leads to done() and its question, the same path
    // as the window's close button.
    actCancel = make("actCancel", QStringLiteral("取消(&C)"), {}, [this] { close(); });
    actRowHeight = make("actRowHeight", QStringLiteral("设置行高"), {}, [this] { SetSizes(true); });
    actRowHeight->setData(1);
    actColWidth = make("actColWidth", QStringLiteral("设置列宽"), {}, [this] { SetSizes(false); });
    actColWidth->setData(0);
}

void TBillDesigner::buildMenus()
{
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    QMenu* file = MainMenu->addMenu(QStringLiteral("文件(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addAction(actPreview);
    file->addAction(actPrint);
    QMenu* edit = MainMenu->addMenu(QStringLiteral("编辑(&E)"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    for (QAction* a : {actCut, actCopy, actPaste, actDelete, actInsRowCol})
        edit->addAction(a);
    edit->addSeparator();
    edit->addAction(actRowHeight);
    edit->addAction(actColWidth);
    edit->addAction(ActReplaceStr);
    // The states are worked out again just before the menu opens, so that it never shows those of
    // an earlier selection.
    connect(edit, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
    MainMenu->addAction(actExit);
    MainMenu->addAction(actCancel);
}

QToolButton* TBillDesigner::toolButton(QToolBar* bar, const QString& name, const QString& text,
                                       const QString& hint, int tag, bool checkable)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    // The tag is the button's number for the code that builds the bars: a style index, an
    // alignment, or header against tail, read back when the click is connected.
    b->setProperty("tag", tag);
    b->setCheckable(checkable);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
}

void TBillDesigner::buildToolBars()
{
    const auto bar = [this](const char* name) {
        auto* t = new QToolBar(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setIconSize(QSize(16, 16));
        return t;
    };
    ToolBar1 = bar("ToolBar1");
    // Short words on the buttons, the menus keep the captions.
    const std::pair<QAction*, const char*> words[] = {{actPrint, "打印"}, {actPreview, "预览"}, {actCut, "剪切"},
                                                      {actCopy, "复制"}, {actPaste, "粘贴"}, {actDelete, "删除"},
                                                      {actUnite, "合并"}, {actSplit, "拆分"}, {actFunc, "函数"},
                                                      {actFixed, "固定"}};
    for (const auto& [action, word] : words)
        action->setIconText(QString::fromUtf8(word));
    for (QAction* a : {actPrint, actPreview, actCut, actCopy, actPaste})
        ToolBar1->addAction(a);
    // Buttons with a default action take their text, hint and state from it, which is why empty
    // strings are passed here and for the similar buttons below.
    btnDel = toolButton(ToolBar1, QStringLiteral("btnDel"), QString(), QString(), 0, false);
    btnDel->setDefaultAction(actDelete);
    btnInsColRow = toolButton(ToolBar1, QStringLiteral("btnInsColRow"), QString(), QString(), 0, false);
    btnInsColRow->setDefaultAction(actInsRowCol);
    ToolBar1->addSeparator();
    for (int tag = 0; tag < 14; ++tag) {
        QToolButton* b = toolButton(ToolBar1, QStringLiteral("btnLine%1").arg(tag), QString(),
                                    QString::fromUtf8(kLineHints[tag]), tag, false);
        b->setIcon(lineIcon(tag));
        // The tag is captured by value, so each button keeps its own number after the loop has
        // moved on.
        connect(b, &QToolButton::clicked, this, [this, tag] { LineButtonClicked(tag); });
        LineButtons.append(b);
    }
    ToolBar1->addSeparator();
    btnUnite = toolButton(ToolBar1, QStringLiteral("btnUnite"), QString(), QString(), 0, false);
    btnUnite->setDefaultAction(actUnite);
    btnSplit = toolButton(ToolBar1, QStringLiteral("btnSplit"), QString(), QString(), 0, false);
    btnSplit->setDefaultAction(actSplit);
    btnGrid = toolButton(ToolBar1, QStringLiteral("btnGrid"), QStringLiteral("显示网格"),
                         QStringLiteral("隐藏虚框"), 0, true);
    // Checked means the grid is shown, and the hint names what the next click does, namely hiding
    // it. ToggleGrid keeps both in this relation.
    btnGrid->setChecked(true);
    connect(btnGrid, &QToolButton::clicked, this, [this] { ToggleGrid(); });
    btn1 = toolButton(ToolBar1, QStringLiteral("btn1"), QStringLiteral("SQL"), QStringLiteral("自动生成数据设置"), 0,
                      false);
    connect(btn1, &QToolButton::clicked, this, [this] { EditStatement(); });

    ToolBar2 = bar("ToolBar2");
    ComFontName = new QFontComboBox(ToolBar2);
    ComFontName->setObjectName(QStringLiteral("ComFontName"));
    ComFontName->setFontFilters(QFontComboBox::ScalableFonts);
    ComFontName->setToolTip(QStringLiteral("字体"));
    ToolBar2->addWidget(ComFontName);
    // This signal also comes when code sets the font, so loading a cell's values would write them
    // back into the selection; m_updating holds that off.
    connect(ComFontName, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
        if (!m_updating)
            FontNameChanged(f.family());
    });
    ComFontSize = new QComboBox(ToolBar2);
    ComFontSize->setObjectName(QStringLiteral("ComFontSize"));
    ComFontSize->setEditable(true);
    // A typed size such as 13 is applied without being added to the list.
    ComFontSize->setInsertPolicy(QComboBox::NoInsert);
    ComFontSize->setToolTip(QStringLiteral("字号"));
    for (int size : {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        ComFontSize->addItem(QString::number(size));
    ComFontSize->setEditText(QStringLiteral("9"));
    ComFontSize->setMinimumContentsLength(3);
    ToolBar2->addWidget(ComFontSize);
    // Fires when an entry is chosen. Both flags are tested, because while the user types or the
    // focus is just leaving, the text is not yet a decision.
    connect(ComFontSize, &QComboBox::activated, this, [this] {
        if (!m_updating && !m_leavingSize)
            ApplyFontSize();
    });
    btnBold = toolButton(ToolBar2, QStringLiteral("btnBold"), QStringLiteral("B"), QStringLiteral("加粗"), 0, true);
    btnItalic = toolButton(ToolBar2, QStringLiteral("btnItalic"), QStringLiteral("I"), QStringLiteral("倾斜"), 1, true);
    btnUnderline = toolButton(ToolBar2, QStringLiteral("btnUnderline"), QStringLiteral("U"),
                              QStringLiteral("下划线"), 2, true);
    // Looked up by the tags 0, 1 and 2 of the three buttons above; tags and bits must be changed
    // together.
    const int bits[3] = {bill::fsBold, bill::fsItalic, bill::fsUnderline};
    for (QToolButton* b : {btnBold, btnItalic, btnUnderline}) {
        const int bit = bits[b->property("tag").toInt()];
        connect(b, &QToolButton::clicked, this, [this, bit](bool on) { FontStyleClicked(bit, on); });
    }
    ToolBar2->addSeparator();
    // The tags are the alignment values kept in cells and labels: 0 left, 1 right, 2 centre. They
    // differ from the order in which the buttons stand.
    btnLeft = toolButton(ToolBar2, QStringLiteral("btnLeft"), QStringLiteral("左"), QStringLiteral("左对齐"), 0, true);
    btnCenter = toolButton(ToolBar2, QStringLiteral("btnCenter"), QStringLiteral("中"), QStringLiteral("居中"), 2, true);
    btnRight = toolButton(ToolBar2, QStringLiteral("btnRight"), QStringLiteral("右"), QStringLiteral("右对齐"), 1, true);
    // The group is exclusive, so checking one alignment releases the other two; loadFromCell and
    // dummyChanged rely on that and check just one.
    auto* group = new QButtonGroup(this);
    for (QToolButton* b : {btnLeft, btnCenter, btnRight}) {
        group->addButton(b);
        const int alignment = b->property("tag").toInt();
        connect(b, &QToolButton::clicked, this, [this, alignment] { AlignmentClicked(alignment); });
    }
    btnLeft->setChecked(true);
    ToolBar2->addSeparator();
    btnFixed = toolButton(ToolBar2, QStringLiteral("btnFixed"), QString(), QString(), 0, false);
    btnFixed->setDefaultAction(actFixed);
    btnFunc = toolButton(ToolBar2, QStringLiteral("btnFunc"), QString(), QString(), 0, false);
    btnFunc->setDefaultAction(actFunc);
    btnHeadFooter = toolButton(ToolBar2, QStringLiteral("btnHeadFooter"), QStringLiteral("表头文字"),
                               QStringLiteral("表头文字"), 1, false);
    btnTailFooter = toolButton(ToolBar2, QStringLiteral("btnTailFooter"), QStringLiteral("表尾文字"),
                               QStringLiteral("表尾文字"), 0, false);
    for (QToolButton* b : {btnHeadFooter, btnTailFooter}) {
        const bool header = b->property("tag").toInt() == 1;
        connect(b, &QToolButton::clicked, this, [this, header] { m_frame->AddFooterLabel(header); });
    }
    ToolButton14 = toolButton(ToolBar2, QStringLiteral("ToolButton14"), QStringLiteral("粗线"), QStringLiteral("粗线"),
                              0, false);
    connect(ToolButton14, &QToolButton::clicked, this, [this] { ThickLines(); });

    ToolBar3 = bar("ToolBar3");
    static const char* const alignHints[10] = {"左对齐", "水平居中", "右对齐", "顶端对齐", "垂直居中",
                                               "底端对齐", "水平等间距", "垂直等间距", "窗口内水平居中",
                                               "窗口内垂直居中"};
    for (int tag = 0; tag < 10; ++tag) {
        // The face shows the tag plus one, while the click passes the tag itself: the button "1"
        // sends 0.
        QToolButton* b = toolButton(ToolBar3, QStringLiteral("btnAlign%1").arg(tag), QString::number(tag + 1),
                                    QString::fromUtf8(alignHints[tag]), tag, false);
        connect(b, &QToolButton::clicked, this, [this, tag] { AlignLabelsClicked(tag); });
        AlignButtons.append(b);
    }
}

// --- The tool bar from the cell or label ---------------------------------------------------------

void TBillDesigner::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The first cell loaded is column 0 of row 1, which is asked for only if there is a column and
    // at least three rows, the same minimum as in SetSizes.
    if (m_bill->ColCount() > 0 && m_bill->RowCount() > 2)
        loadFromCell(0, 1);
    m_frame->setFocus();
    UpdateActions();
}

void TBillDesigner::currentMoved(int col, int row)
{
    loadFromCell(col, row);
    UpdateActions();
}

// Copies the cell's font, style, alignment and fixed mark into the bar. The cell must exist, as
// the pointer is used unchecked. Checking buttons from code sends no clicked signal, so only the
// font box needs the m_updating guard.
void TBillDesigner::loadFromCell(int col, int row)
{
    const TCell& cell = *m_bill->GetCellAt(col, row);
    m_updating = true;
    ComFontName->setCurrentFont(QFont(cell.FontName));
    // The font box may settle on another family when the cell's is not installed; setting the text
    // afterwards keeps the stored name on view.
    ComFontName->setEditText(cell.FontName);
    ComFontSize->setEditText(QString::number(cell.FontSize));
    btnBold->setChecked(cell.FontStyle & bill::fsBold);
    btnItalic->setChecked(cell.FontStyle & bill::fsItalic);
    btnUnderline->setChecked(cell.FontStyle & bill::fsUnderline);
    (cell.Alignment == 2 ? btnCenter : cell.Alignment == 1 ? btnRight : btnLeft)->setChecked(true);
    actFixed->setChecked(cell.Fixed);
    m_updating = false;
    // A size typed but not confirmed is given up here, as the box now shows another cell's size.
    m_typing = false;
}

// The label counterpart of loadFromCell. A null label means none is current: the fixed mark is
// cleared, while font and alignment keep showing their last values.
void TBillDesigner::dummyChanged(TDummyLabel* label)
{
    if (!label) {
        actFixed->setChecked(false);
        UpdateActions();
        return;
    }
    const LabelValues& v = label->values();
    m_updating = true;
    ComFontName->setCurrentFont(QFont(v.fontName));
    ComFontName->setEditText(v.fontName);
    ComFontSize->setEditText(QString::number(v.fontSize));
    btnBold->setChecked(v.fontStyle & bill::fsBold);
    btnItalic->setChecked(v.fontStyle & bill::fsItalic);
    btnUnderline->setChecked(v.fontStyle & bill::fsUnderline);
    (v.alignment == 2 ? btnCenter : v.alignment == 1 ? btnRight : btnLeft)->setChecked(true);
    actFixed->setChecked(v.fixed);
    m_updating = false;
    m_typing = false;
    UpdateActions();
}

// --- Enabling --------------------------------------------------------------------------------------

void TBillDesigner::UpdateActions()
{
    // Clearing the flag first makes a waiting deferred update do nothing, since this call has
    // already done its work.
    m_updatePending = false;
    const TSelectMode mode = m_frame->selectMode();
    const BillRange sel = m_frame->selection();
    const QString insert = mode == smCol   ? QStringLiteral("插入列")
                           : mode == smRow ? QStringLiteral("插入行")
                                           : QStringLiteral("插入行列");
    actInsRowCol->setText(insert);
    actInsRowCol->setToolTip(insert);
    // Inserting needs whole columns or whole rows to be selected, and the caption tells which of
    // the two it will be.
    actInsRowCol->setEnabled(mode == smCol || mode == smRow);
    const bool normal = mode == smNormal;
    // Merging and splitting share one test, so the two buttons are enabled and disabled together.
    const bool merge = normal && billdesign::CanMerge(*m_bill, sel);
    actUnite->setEnabled(merge);
    actSplit->setEnabled(merge);
    // In cell mode the cells decide, in label mode (smNone) a current label must exist, and with
    // whole rows or columns selected the fixed mark is not available.
    if (normal)
        actFixed->setEnabled(billdesign::CanFixCells(*m_bill, sel));
    else if (mode == smNone)
        actFixed->setEnabled(labels() && labels()->currentLabel());
    else
        actFixed->setEnabled(false);
    actFunc->setEnabled(normal && billdesign::CanSetFunction(*m_bill, sel));
    for (QToolButton* b : LineButtons)
        b->setEnabled(normal);
}

// The filter sees an event before the surface has handled it, so the selection is still the old
// one. The zero timer runs after the handling, and the flag folds a burst of mouse moves into one
// update.
void TBillDesigner::deferUpdateActions()
{
    if (m_updatePending)
        return;
    m_updatePending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_updatePending)
            UpdateActions();
    });
}

bool TBillDesigner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ComFontSize) {
        switch (event->type()) {
        case QEvent::FocusIn:
            // Remembers the size shown on entry; ApplyFontSize puts it back when the entry is out
            // of range.
            m_focusSize = ComFontSize->currentText().toInt();
            break;
        case QEvent::FocusOut:
            // The box's edit line reports its text as chosen when the focus leaves it; leaving the
            // box changes no size.
            m_leavingSize = true;
            // The mark lasts until control returns to the event loop, long enough to cover signals
            // sent while this focus change is handled.
            QTimer::singleShot(0, this, [this] { m_leavingSize = false; });
            if (m_typing || m_updating) {
                // The box shows the current size again; that is no change of the size.
                m_updating = true;
                m_typing = false;
                // The size comes from where a chosen one would go: the current cell, or else the
                // current label. With neither, the text stays as it is.
                if (cellMode())
                    ComFontSize->setEditText(QString::number(
                        m_bill->GetCellAt(m_frame->currentCol(), m_frame->currentRow())->FontSize));
                else if (labels() && labels()->currentLabel())
                    ComFontSize->setEditText(QString::number(labels()->currentLabel()->values().fontSize));
                m_updating = false;
            }
            break;
        case QEvent::KeyPress: {
            auto* e = static_cast<QKeyEvent*>(event);
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
                // Typing has set both flags. They are cleared before applying, since ApplyFontSize
                // moves the focus away and the focus handler would otherwise treat the size as
                // abandoned.
                m_updating = false;
                m_typing = false;
                ApplyFontSize();
                return true;
            }
            const QString text = e->text();
            // Keys without text, such as the arrows, change no digits and must not start the
            // typing state.
            if (text.isEmpty())
                break;
            for (QChar c : text)
                if (!c.isDigit() && !isControl(c))
                    return true;
            // From the first digit on, m_updating holds back the change signals: on the way to 12
            // the box reads 1, which must not be applied. Enter, leaving the box or loading
            // another cell ends this state.
            m_updating = true;
            m_typing = true;
            break;
        }
        default: break;
        }
        return QDialog::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        // Watches only and lets the event pass on: the surface still has to handle it.
        deferUpdateActions();
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

// --- Commands ------------------------------------------------------------------------------------

bool TBillDesigner::cellMode() const { return m_frame->selectMode() != smNone; }

TLabelPanel* TBillDesigner::labels() const
{
    // Null in cell mode, and also when no label panel is active, so callers test the pointer
    // before use.
    return m_frame->selectMode() == smNone ? m_frame->activeLabelPanel() : nullptr;
}

// Cell commands write straight into the report, which does not repaint the surface, hence this
// call after each change that shows.
void TBillDesigner::afterCellCommand() { m_frame->viewport()->update(); }

void TBillDesigner::FontNameChanged(const QString& name)
{
    if (cellMode()) {
        billdesign::ForEachCell(*m_bill, m_frame->selection(), [&name](TCell& c) { c.FontName = name; });
        afterCellCommand();
    } else if (TLabelPanel* p = labels()) {
        p->SetLabelsFontName(name);
    }
}

void TBillDesigner::ApplyFontSize()
{
    bool ok = false;
    int size = ComFontSize->currentText().trimmed().toInt(&ok);
    // Text that is no number becomes 0 and so fails the range test below, giving the same message
    // as a size that is too small.
    if (!ok)
        size = 0;
    // The limits themselves are allowed: 5 and 250 pass, 4 and 251 do not.
    if (size < 5 || size > 250) {
        prompter().message(windowTitle(), QStringLiteral("字体大小必须举行介于5到250之间"), BoxIcon::Stop);
        ComFontSize->setEditText(QString::number(m_focusSize));
        return;
    }
    if (cellMode()) {
        billdesign::ForEachCell(*m_bill, m_frame->selection(), [size](TCell& c) { c.FontSize = size; });
        afterCellCommand();
    } else if (TLabelPanel* p = labels()) {
        p->SetLabelsFontSize(size);
    }
    // Back on the surface, the next keys go to the table again.
    m_frame->setFocus();
}

void TBillDesigner::FontStyleClicked(int style, bool on)
{
    if (cellMode()) {
        billdesign::ForEachCell(*m_bill, m_frame->selection(), [style, on](TCell& c) {
            // Only the given bit changes, so cells that differ in their other styles keep that
            // difference: making a mixed selection bold leaves the italic ones italic.
            c.FontStyle = on ? (c.FontStyle | style) : (c.FontStyle & ~style);
        });
        afterCellCommand();
    } else if (TLabelPanel* p = labels()) {
        p->SetLabelsFontStyle(style, on);
    }
}

void TBillDesigner::AlignmentClicked(int alignment)
{
    if (cellMode()) {
        billdesign::ForEachCell(*m_bill, m_frame->selection(),
                                [alignment](TCell& c) { c.Alignment = quint8(alignment); });
        afterCellCommand();
    } else if (TLabelPanel* p = labels()) {
        p->SetLabelsAlignment(quint8(alignment));
    }
}

void TBillDesigner::FixedClicked(bool fixed)
{
    if (m_frame->selectMode() == smNormal) {
        // Asked again although the button is disabled in this case, so the rule also holds when
        // the call comes before a deferred update has run.
        if (!billdesign::CanFixCells(*m_bill, m_frame->selection()))
            return;
        billdesign::ForEachCell(*m_bill, m_frame->selection(), [fixed](TCell& c) { c.Fixed = fixed; });
        // With whole rows or columns selected labels() is null, so the branch below does nothing
        // then.
        afterCellCommand();
    } else if (TLabelPanel* p = labels()) {
        p->SetCurrentLabelFixed(fixed);
    }
}

void TBillDesigner::LineButtonClicked(int tag)
{
    if (m_frame->selectMode() != smNormal)
        return;
    billdesign::ApplyLineButton(*m_bill, m_frame->selection(), tag);
    afterCellCommand();
}

void TBillDesigner::AlignLabelsClicked(int tag)
{
    if (TLabelPanel* p = labels())
        p->AlignLabels(tag);
}

void TBillDesigner::ThickLines()
{
    // Unlike the line buttons, this also works on whole rows and columns.
    if (!cellMode())
        return;
    billdesign::SetLineWidths(*m_bill, m_frame->selection(), 2);
    afterCellCommand();
}

void TBillDesigner::Merge()
{
    const BillRange sel = m_frame->selection();
    if (m_frame->selectMode() != smNormal || !billdesign::CanMerge(*m_bill, sel))
        return;
    try {
        // The block holding the top-left cell carries out the merge for the whole range. A range
        // it refuses ends in an exception, which is shown as a message.
        m_bill->GetBlockAt(sel.Left, sel.Top)->MergeRange(sel);
    } catch (const bill::EInvalidReportOperation& e) {
        prompter().message(windowTitle(), e.message(), BoxIcon::Stop);
    }
    afterCellCommand();
    // The table's structure has changed under an unchanged selection, so no move signal renews the
    // buttons; this call does.
    UpdateActions();
}

void TBillDesigner::Split()
{
    const BillRange sel = m_frame->selection();
    if (m_frame->selectMode() != smNormal || !billdesign::CanMerge(*m_bill, sel))
        return;
    try {
        // Mirrors Merge: the block at the top-left cell does the work and a refusal becomes a
        // message.
        m_bill->GetBlockAt(sel.Left, sel.Top)->SplitRange(sel);
    } catch (const bill::EInvalidReportOperation& e) {
        prompter().message(windowTitle(), e.message(), BoxIcon::Stop);
    }
    afterCellCommand();
    UpdateActions();
}

void TBillDesigner::SetSizes(bool rows)
{
    if (m_bill->ColCount() == 0 || m_bill->RowCount() < 3)
        return;
    const BillRange sel = m_frame->selection();
    // The dialog starts at the selection's first row or column. In label mode it starts at row 1
    // or column 0, the same first cell that showEvent loads.
    const int start = m_frame->selectMode() == smNone ? (rows ? 1 : 0) : (rows ? sel.Top : sel.Left);
    TFormSetColRow dialog(*m_bill, rows, start, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Both ends are included: 2 to 4 sets three rows. An end before the start sets none.
    for (int i = dialog.StartIndex(); i <= dialog.EndIndex(); ++i) {
        if (rows)
            m_frame->SetRowHeight(i, dialog.Value());
        else
            m_frame->SetColWidth(i, dialog.Value());
    }
    // The scroll range depends on the total size, so it is renewed once after the loop and not for
    // every row.
    m_frame->UpdateScrollRange();
    m_frame->viewport()->update();
}

void TBillDesigner::SetFunction()
{
    const BillRange sel = m_frame->selection();
    if (m_frame->selectMode() != smNormal || !billdesign::CanSetFunction(*m_bill, sel))
        return;
    // The pointer stays in use while the dialog is open, which is modal, so the table is not
    // edited from this window meanwhile. The cell is written only after acceptance.
    TCell* cell = m_bill->GetCellAt(sel.Left, sel.Top);
    TFormFormula dialog(bill::GetName(sel.Left, sel.Top), *cell, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.Store(*cell);
    afterCellCommand();
}

void TBillDesigner::EditStatement()
{
    if (!cellMode())
        return;
    const BillRange sel = m_frame->selection();
    // The dialog opens with the statement of the top-left cell. What it returns goes to the whole
    // selection, so cells with differing statements end up with the same one.
    Tfrm_SETSQL dialog(m_bill->COnn, prompter(), m_bill->GetCellAt(sel.Left, sel.Top)->SqlText, this);
    dialog.exec();
    const QString statement = dialog.Statement();
    billdesign::ForEachCell(*m_bill, sel, [&statement](TCell& c) { c.SqlText = statement; });
}

void TBillDesigner::ReplaceStatements()
{
    Tfrmreplacestr dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Works on the report as a whole, not on the selection, and so needs no cell mode.
    m_bill->ReplaceInSql(dialog.FindText(), dialog.ReplaceText());
}

void TBillDesigner::Copy()
{
    if (cellMode())
        QGuiApplication::clipboard()->setText(billdesign::CopyTexts(*m_bill, m_frame->selection()));
}

void TBillDesigner::Cut()
{
    if (!cellMode())
        return;
    // The texts must be on the clipboard before they are cleared.
    Copy();
    billdesign::ClearTexts(*m_bill, m_frame->selection());
    // Selecting the same cell again makes the edit line drop the text that was just cleared.
    m_frame->SetCurrentCell(m_frame->currentCol(), m_frame->currentRow(), false);
    afterCellCommand();
}

void TBillDesigner::Paste()
{
    if (!cellMode())
        return;
    // The texts are laid down from the current cell, which need not be the selection's top-left
    // corner.
    billdesign::PasteTexts(*m_bill, m_frame->currentCol(), m_frame->currentRow(),
                           QGuiApplication::clipboard()->text());
    // The edit line shows the current cell's new text.
    m_frame->SetCurrentCell(m_frame->currentCol(), m_frame->currentRow(), false);
    afterCellCommand();
}

void TBillDesigner::ToggleGrid()
{
    // The surface's state decides, not the button's: the click has already flipped the button, and
    // setChecked below brings it in line with the grid.
    const bool show = !m_frame->gridLinesShown();
    m_frame->ShowGridLines(show);
    btnGrid->setChecked(show);
    btnGrid->setToolTip(show ? QStringLiteral("隐藏虚框") : QStringLiteral("显示虚框"));
}

// --- Closing -----------------------------------------------------------------------------------------

void TBillDesigner::done(int r)
{
    // Accepting passes without a question. For any other result, returning before QDialog::done
    // leaves the window open with its changes.
    if (r != QDialog::Accepted
        && prompter().ask(QStringLiteral("请问"), QStringLiteral("您确定退出，不保存任何改动吗？"), BoxIcon::Question,
                          BoxButtons::OkCancel, BoxAnswer::Yes)
               != BoxAnswer::Yes)
        return;
    QDialog::done(r);
}

void DesignBill(bill::TCustomBill& report)
{
    // The report class is no widget itself, so a cast across to QWidget finds the component's
    // window as the owner; a report without a widget falls back to the active window.
    auto* widget = dynamic_cast<QWidget*>(&report);
    QWidget* owner = widget ? widget->window() : QApplication::activeWindow();
    // The copy is kept at the report's own resolution, so that sizes mean the same in both and
    // need no conversion on the way back.
    TBillDesigner window(owner, report.ScreenPpi());
    // Null is allowed here: the window then uses its own prompter.
    window.SetPrompter(report.prompter);
    window.LoadBill(report);
    // Set after the load, so the statement dialog works on the report's own connection whatever
    // the load left there.
    window.Bill().COnn = report.COnn;
    // The only place where the edited copy reaches the report; after a cancel it is simply
    // discarded with the window.
    if (window.exec() == QDialog::Accepted)
        report.Assign(window.Bill());
}

void InstallBillDesigner()
{
    // Each TBill constructor calls this, the designer's own included; the test makes repeated
    // calls harmless and keeps a hook that was set earlier.
    if (!bill::TCustomBill::DesignerHook)
        bill::TCustomBill::DesignerHook = [](bill::TCustomBill& report) { DesignBill(report); };
}

}  // namespace pelor

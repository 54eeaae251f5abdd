// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfWfEditorUI.h"

#include "FlowChartPainter.h"
#include "FlowChartSurface.h"
#include "FlowDialogParts.h"
#include "TfWfActiUI.h"
#include "TfWfConnUI.h"
#include "TfWfUnionUI.h"
#include "TfWfXyUI.h"
#include "WfFindDialogs.h"
#include "core/Session.h"
#include "platform/FileChoice.h"
#include "platform/forms/QtFileChoice.h"
#include "workflow/flows/DmMain.h"

#include <QAction>
#include <QColorDialog>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QFileInfo>
#include <QHelpEvent>
#include <QToolTip>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Builds the flow editor window and passes the user's commands to m_logic, which answers through
// the Show, Ask and Edit methods. One set of actions serves the menu bar, the popup menu and the
// toolbar, so enabling or disabling an action shows in all of them. An event filter sees the mouse
// and keys of the chart surface before the surface does, and a drawing hook puts the logic's
// overlay on the chart. Order matters: actions exist before the menus that look them up, and the
// logic gets its view last and loses it first.
static void initWfCursors() { Q_INIT_RESOURCE(wfcursors); }

namespace pelor {

using namespace flowchart;
using workflow::ToQColor;

namespace {

// The name is both the object name and the key in m_actions, by which menus, toolbar and bindings
// find the action. The caption is UTF-8, and & marks its access key.
struct ActionDef {
    const char* name;
    const char* caption;
};

// Every command of the window, with its caption.
const ActionDef kActions[] = {
    {"actOpen", "打开(&O)"}, {"actSaveAs", "另存为(&A)..."}, {"actUndo", "恢复(&U)"}, {"actCut", "剪切(&T)"},
    {"actCopy", "拷贝(&C)"}, {"actPaste", "粘贴(&P)"}, {"actDelete", "删除(&D)"},
    {"actSelAllObj", "选择所有活动(&A)"}, {"actSelAllCon", "选择所有连接(&C)"}, {"actSelAll", "选择所有(&L)"},
    {"actClearSelection", "清除选择(&E)"}, {"actFind", "查找(&F)..."}, {"actFindNext", "查找下一个(&N)"},
    {"actReplace", "替换(&R)..."}, {"actBringToFront", "提至前端(&F)"}, {"actSendToBack", "放至后部(&B)"},
    {"actZoomIn", "放大(&I)"}, {"actZoomOut", "缩小(&O)"}, {"actFit", "适合(&F)"}, {"actActualSize", "实际大小(&A)"},
    {"actViewSize", "尺寸(&S)..."}, {"actNewUnion", "新建组合"}, {"actAddToUnion", "增加到组合"},
    {"actRemoveFromUnion", "从组合移除"}, {"actClearUnion", "清除组合"}, {"actClearAllUnions", "清除所有组合"},
    {"actContens", "内容(&C)"}, {"actProp", "属性(&P)"}, {"actRemovePoint", "移除点(&R)"},
    {"actSetPoint", "设置点(&O)..."}, {"actAlignLeft", "左对齐"}, {"actAlignRight", "右对齐"},
    {"actAlignHCenter", "水平中心对齐"}, {"actIncWidth", "增加宽度"}, {"actDecWidth", "减少宽度"},
    {"actMakeMaxWidth", "宽度放到最大"}, {"actMakeMinWidth", "宽度缩到最小"}, {"actMakeSameWidth", "宽度一致"},
    {"actAlignTop", "上对齐"}, {"actAlignBottom", "下对齐"}, {"actAlignVCenter", "垂直中心对齐"},
    {"actIncHeight", "增加高度"}, {"actDecHeight", "减少高度"}, {"actMakeMaxHeight", "高度放到最大"},
    {"actMakeMinHeight", "高度缩到最小"}, {"actMakeSameHeight", "高度一致"}, {"miSave", "保存"}, {"miExit", "退出"},
};

// Shared by the layout menu, the toolbar and bindCommands. "|" becomes a separator in the first
// two and is skipped in the third. The names themselves go to LayoutExecute, so a name changed
// here changes what the logic receives.
const QStringList kLayout{"actAlignLeft", "actAlignRight", "actAlignHCenter", "|", "actIncWidth", "actDecWidth",
                          "actMakeMaxWidth", "actMakeMinWidth", "actMakeSameWidth", "|", "actAlignTop", "actAlignBottom",
                          "actAlignVCenter", "|", "actIncHeight", "actDecHeight", "actMakeMaxHeight",
                          "actMakeMinHeight", "actMakeSameHeight"};
const QStringList kSelect{"actSelAllObj", "actSelAllCon", "actSelAll", "actClearSelection"};
const QStringList kUnions{"actNewUnion", "actAddToUnion", "actRemoveFromUnion", "actClearUnion", "actClearAllUnions"};

struct MenuDef {
    const char* caption;
    QStringList items;  // "|" a separator
};

// A one-pixel pen draws a rectangle one pixel larger than its width and height, so 13 reaches the
// last row and column of the 14-pixel picture.
QIcon swatchIcon(const QColor& color)
{
    QPixmap pm(14, 14);
    pm.fill(color);
    QPainter p(&pm);
    p.setPen(Qt::gray);
    p.drawRect(0, 0, 13, 13);
    return QIcon(pm);
}

// Gives the outline that drawOverlay draws for a shape. right() and bottom() are the last pixels
// inside the rectangle: 40 by 20 at the origin has x 39, y 19 and centre (19, 9), so its hexagon
// runs (10,0), (29,0), (39,9), (29,19), (10,19), (0,9).
QPainterPath outline(const QRect& r, int shape)
{
    QPainterPath path;
    const int l = r.left(), t = r.top(), w = r.width(), h = r.height(), x = r.right(), y = r.bottom();
    const QPoint c = r.center();
    // addPolygon leaves the path open; closeSubpath adds the edge from the last point back to the
    // first.
    auto poly = [&path](std::initializer_list<QPoint> pts) { path.addPolygon(QPolygonF(QPolygon(pts))); path.closeSubpath(); };
    switch (shape) {
    case fcsEllipse: path.addEllipse(r); break;
    case fcsRoundRect: path.addRoundedRect(r, w / 2.0, h / 2.0); break;
    case fcsDiamond: poly({{c.x(), t}, {x, c.y()}, {c.x(), y}, {l, c.y()}}); break;
    case fcsNorthTriangle: poly({{c.x(), t}, {x, y}, {l, y}}); break;
    case fcsSouthTriangle: poly({{l, t}, {x, t}, {c.x(), y}}); break;
    case fcsEastTriangle: poly({{l, t}, {x, c.y()}, {l, y}}); break;
    case fcsWestTriangle: poly({{x, t}, {x, y}, {l, c.y()}}); break;
    case fcsHexagon: poly({{l + w / 4, t}, {x - w / 4, t}, {x, c.y()}, {x - w / 4, y}, {l + w / 4, y}, {l, c.y()}}); break;
    // A shape without a case of its own is drawn as a plain rectangle.
    default: path.addRect(r); break;
    }
    return path;
}

}  // namespace

TfWfEditorUI::TfWfEditorUI(FlowContext& context, const QString& flowKey, QWidget* parent)
    : QDialog(parent), m_context(context), m_logic(context, flowKey),
      m_images(std::make_unique<workflow::FlowChartImageList>())
{
    // Must run before the two pixmaps below are loaded from the resource. The function stands
    // outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
    initWfCursors();
    // The hot spot lies 12 pixels in from the left and the top of the picture.
    m_zoomInCursor = QCursor(QPixmap(QStringLiteral(":/workflow/ZOOMIN")), 12, 12);
    m_zoomOutCursor = QCursor(QPixmap(QStringLiteral(":/workflow/ZOOMOUT")), 12, 12);
    setObjectName(QStringLiteral("fWfEditorUI"));
    setWindowTitle(kFlowEditorCaption);
    resize(900, 620);
    makeActions();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    makeMenus();
    layout->setMenuBar(m_menu);
    layout->addWidget(m_toolBar);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(makePanel());
    // The pictures an activity may show (ilWfObj): the desktop's standard ones at 32 pixels.
    for (QStyle::StandardPixmap sp : {QStyle::SP_FileIcon, QStyle::SP_DirIcon, QStyle::SP_ComputerIcon,
                                      QStyle::SP_DriveHDIcon, QStyle::SP_MessageBoxInformation,
                                      QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxQuestion,
                                      QStyle::SP_DialogApplyButton, QStyle::SP_DialogCancelButton,
                                      QStyle::SP_FileDialogDetailedView})
        m_images->Add(style()->standardIcon(sp).pixmap(32, 32));
    // The view gets a plain pointer while m_images stays the owner, so the destructor has to take
    // the pointer back before the list is freed.
    m_logic.View().SetImages(m_images.get());
    m_surface = new workflow::FlowChartSurface(m_logic.View(), this);
    m_surface->setObjectName(QStringLiteral("View"));
    m_surface->SetBorderStyle(TdxFcBorderStyle::None);
    body->addWidget(m_surface, 1);
    layout->addLayout(body, 1);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    layout->addWidget(m_status);

    // Keeps the drawing hook the surface already has. It still runs whenever the logic shows no
    // overlay; plain replacement would lose what it draws.
    auto base = m_surface->DragOverlay;
    m_surface->DragOverlay = [this, base](QPainter& p) {
        if (m_overlay.kind != WfOverlay::None)
            drawOverlay(p);
        else if (base)
            base(p);
    };
    // Both widgets are watched because keys go to the surface, which has the focus, and mouse
    // events go to its viewport.
    m_surface->installEventFilter(this);
    m_surface->viewport()->installEventFilter(this);
    // Without tracking, moves arrive only while a button is held, and the zoom cursor could not
    // follow Alt as the pointer passes over the chart.
    m_surface->viewport()->setMouseTracking(true);
    bindCommands();
    // Comes last, so that a call from the logic finds the buttons, the surface and the status bar
    // already made.
    m_logic.SetView(this);
}

TfWfEditorUI::~TfWfEditorUI()
{
    // The surface shows the logic's view: it goes first, and the view forgets the images.
    m_logic.SetView(nullptr);
    // Deleted by hand because Qt would delete child widgets only in the base destructor, after the
    // members m_logic and m_images are gone.
    delete m_surface;
    m_logic.View().SetImages(nullptr);
}

// Creates the actions and connects the first group; bindCommands connects the others once the
// surface exists. A command belongs in one of the two places, since connecting it in both would
// run it twice for one click.
void TfWfEditorUI::makeActions()
{
    for (const ActionDef& d : kActions) {
        auto* a = new QAction(QString::fromUtf8(d.caption), this);
        a->setObjectName(QString::fromLatin1(d.name));
        m_actions.insert(QString::fromLatin1(d.name), a);
    }
    // Undo takes the key of the platform, the next three are fixed. An enabled action takes its
    // shortcut before the key press reaches the surface, so these keys then bypass
    // m_logic.KeyPress.
    action("actUndo")->setShortcut(QKeySequence::Undo);
    action("actCut")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    action("actCopy")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    action("actPaste")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    auto bind = [this](const char* name, auto f) { connect(action(name), &QAction::triggered, this, f); };
    bind("actUndo", [this] { m_logic.actUndoExecute(); });
    bind("actCut", [this] { m_logic.actCutExecute(); });
    bind("actCopy", [this] { m_logic.actCopyExecute(); });
    bind("actPaste", [this] { m_logic.actPasteExecute(); });
    bind("actDelete", [this] { m_logic.actDeleteExecute(); });
    bind("actProp", [this] { m_logic.actPropExecute(); });
    bind("actRemovePoint", [this] { m_logic.actRemovePointExecute(); });
    bind("actSetPoint", [this] { m_logic.actSetPointExecute(); });
    bind("actSaveAs", [this] { m_logic.actSaveAsExecute(); });
    // Goes through the action and not straight to the logic: trigger does nothing on a disabled
    // action, so 保存 is refused whenever 另存为 is.
    bind("miSave", [this] { action("actSaveAs")->trigger(); });
    // Closing does not save.
    bind("miExit", [this] { close(); });
}

void TfWfEditorUI::makeMenus()
{
    const std::vector<MenuDef> menus{
        {"文件(&F)", {"actOpen", "miSave", "|", "miExit"}},
        {"编辑(&E)", QStringList{"actUndo", "|", "actCut", "actCopy", "actPaste", "actDelete", "|"} + kSelect +
                         QStringList{"|", "actFind", "actFindNext", "actReplace", "|", "actBringToFront", "actSendToBack"}},
        {"视图(&V)", {"actZoomIn", "actZoomOut", "actFit", "|", "actActualSize", "actViewSize"}},
        {"组合(&U)", kUnions},
        {"布局(&L)", kLayout},
        {"帮助(&H)", {"actContens"}},
    };
    // A command is one shared action added in several places, but a separator needs a new one each
    // time, because a widget holds the same action only once. The names must be in kActions to be
    // found.
    auto fill = [this](QWidget* w, const QStringList& items) {
        for (const QString& n : items) {
            if (n == "|") {
                auto* sep = new QAction(w);
                sep->setSeparator(true);
                w->addAction(sep);
            } else {
                w->addAction(action(n));
            }
        }
    };
    m_menu = new QMenuBar(this);
    m_menu->setObjectName(QStringLiteral("MainMenu"));
    for (const MenuDef& m : menus)
        fill(m_menu->addMenu(QString::fromUtf8(m.caption)), m.items);
    // Not attached to any widget here: PopupMenu opens it when the logic asks.
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("ChartPopupMenu"));
    fill(m_popup, QStringList{"actProp", "|", "actCut", "actCopy", "actPaste", "actDelete", "actRemovePoint", "actSetPoint", "|"} +
                      kSelect + QStringList{"|", "actBringToFront", "actSendToBack", "|"} + kUnions);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    fill(m_toolBar, QStringList{"actOpen", "actSaveAs", "|", "actUndo", "|", "actCut", "actCopy", "actPaste", "actDelete",
                                "|", "actSelAll", "actBringToFront", "actSendToBack", "|", "actNewUnion",
                                "actAddToUnion", "actRemoveFromUnion", "|", "actZoomIn", "actZoomOut", "actFit", "|"} +
                        kLayout);
}

// Enters the button in m_buttons under its name, through which ShowPanel and Tag find it later.
// Names have to be unique, as a second button of the same name would replace the first in the
// table.
QToolButton* TfWfEditorUI::panelButton(QWidget* parent, const QString& name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_buttons.insert(name, b);
    return b;
}

QWidget* TfWfEditorUI::makePanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlTool"));
    panel->setFixedWidth(190);
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(4, 4, 4, 4);
    // Returns the box as the parent for the buttons and the grid to place them in; the box is
    // already in the column, so groups appear in the order of these calls.
    auto group = [&](const QString& title) {
        auto* box = new QGroupBox(title, panel);
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(4, 4, 4, 4);
        grid->setSpacing(2);
        col->addWidget(box);
        return std::pair{box, grid};
    };
    // Makes a button that opens a menu of the values of one style. Choosing an entry goes to the
    // logic, and the button's own text and tag change when ShowPanel is called.
    auto styleButton = [&](QWidget* parent, WfStyle s) {
        const WfStyleButton& def = WfStyleButtonOf(s);
        QToolButton* b = panelButton(parent, def.name, QString(), def.hint);
        b->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(b);
        // Tags and captions are parallel lists: entry i of one belongs to entry i of the other, so
        // both need the same length and order.
        for (int i = 0; i < def.tags.size(); ++i) {
            QAction* item = menu->addAction(def.captions[i]);
            item->setProperty("Tag", def.tags[i]);
            // A hidden entry cannot be chosen, but its tag stays in the list, so ShowPanel can
            // still show its caption for an object that has this value.
            item->setVisible(!def.hidden.contains(def.tags[i]));
            connect(item, &QAction::triggered, this, [this, s, tag = def.tags[i]] { m_logic.ChooseStyle(s, tag); });
        }
        b->setMenu(menu);
        return b;
    };
    // The button switches its own check before clicked is sent, so down is the new state.
    // ShowPanel later sets the check from the logic, which has the last word.
    auto modeButton = [&](QWidget* parent, const QString& name, const QString& text) {
        QToolButton* b = panelButton(parent, name, text, text);
        b->setCheckable(true);
        return b;
    };

    // Zoom mode: a click over the view zooms in, with Alt out.
    QToolButton* zoom = modeButton(panel, "btnZoomIn", "放大");
    connect(zoom, &QToolButton::clicked, this, [this](bool down) { m_logic.SetZoomMode(down); });
    col->addWidget(zoom);

    auto [objBox, objGrid] = group(QStringLiteral("活动"));
    QToolButton* create = modeButton(objBox, "btnCreateObject", "活动");
    connect(create, &QToolButton::clicked, this, [this](bool down) { m_logic.SetCreateObject(down); });
    objGrid->addWidget(create, 0, 0, 1, 2);
    const char* kinds[3][2] = {{"btnS", "开始"}, {"btnE", "结束"}, {"btnT", "终止"}};
    // The logic numbers these buttons from 1: btnS is 1, btnE is 2 and btnT is 3. They fill the
    // grid two to a row, at (1,0), (1,1) and (2,0), which is why the styles below start at row 3.
    for (int k = 0; k < 3; ++k) {
        QToolButton* b = modeButton(objBox, kinds[k][0], QString::fromUtf8(kinds[k][1]));
        connect(b, &QToolButton::clicked, this, [this, k](bool down) { m_logic.SetKindButton(k + 1, down); });
        objGrid->addWidget(b, 1 + k / 2, k % 2);
    }
    int row = 3;
    for (WfStyle s : {WfStyle::Shape, WfStyle::Line, WfStyle::TextPosition, WfStyle::ImagePosition}) {
        objGrid->addWidget(new QLabel(WfStyleButtonOf(s).hint, objBox), row, 0);
        // row moves on after the button is placed, so the label and the button share a row. The
        // four styles take rows 3 to 6 and the font button gets row 7.
        objGrid->addWidget(styleButton(objBox, s), row++, 1);
    }
    QToolButton* objFont = panelButton(objBox, "sbObjectFont", QStringLiteral("文本字体"), QStringLiteral("文本字体"));
    connect(objFont, &QToolButton::clicked, this, [this] { m_logic.ChooseFont(false); });
    objGrid->addWidget(objFont, row, 0, 1, 2);

    auto [conBox, conGrid] = group(QStringLiteral("连接"));
    // The underscore keeps the name connect free for the calls to QObject::connect below.
    QToolButton* connect_ = modeButton(conBox, "btnCreateConnect", "连接");
    connect(connect_, &QToolButton::clicked, this, [this](bool down) { m_logic.SetCreateConnect(down); });
    conGrid->addWidget(connect_, 0, 0, 1, 2);
    row = 1;
    for (WfStyle s : {WfStyle::Style, WfStyle::ConnLine, WfStyle::SourceArrow, WfStyle::DestArrow, WfStyle::SArrowSize,
                      WfStyle::DArrowSize, WfStyle::SPoint, WfStyle::DPoint}) {
        // Starts again at row 1 in a grid of its own: the eight styles take rows 1 to 8 and the
        // font button row 9.
        conGrid->addWidget(new QLabel(WfStyleButtonOf(s).hint, conBox), row, 0);
        conGrid->addWidget(styleButton(conBox, s), row++, 1);
    }
    QToolButton* conFont = panelButton(conBox, "sbConnectFont", QStringLiteral("文本字体"), QStringLiteral("文本字体"));
    connect(conFont, &QToolButton::clicked, this, [this] { m_logic.ChooseFont(true); });
    conGrid->addWidget(conFont, row, 0, 1, 2);

    auto [colBox, colGrid] = group(QStringLiteral("颜色"));
    // A left click applies a colour as the foreground, a right click as the background.
    auto colorButton = [&](const QString& name, const QString& hint, std::function<void(bool)> act) {
        QToolButton* b = panelButton(colBox, name, QString(), hint);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // With this policy a right click sends customContextMenuRequested and opens no menu, so
        // one button can offer two actions.
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &QToolButton::clicked, this, [act] { act(false); });
        connect(b, &QWidget::customContextMenuRequested, this, [act] { act(true); });
        return b;
    };
    QToolButton* fore = colorButton("pColor", "前景色", [this](bool right) { m_logic.ColorButton(false, right); });
    fore->setProperty("Tag", 1);
    QToolButton* back = colorButton("pBkColor", "背景色", [this](bool right) { m_logic.ColorButton(true, right); });
    back->setProperty("Tag", 2);
    colGrid->addWidget(fore, 0, 0, 1, 2);
    colGrid->addWidget(back, 0, 2, 1, 2);
    const auto& swatches = WfSwatches();
    for (int i = 0; i < int(swatches.size()); ++i) {
        // The colour is copied into the handler, which therefore does not depend on the list or
        // the loop counter when the click comes.
        const TColor c = swatches[size_t(i)].color;
        QToolButton* sw = colorButton(QStringLiteral("sw%1").arg(i), swatches[size_t(i)].hint,
                                      [this, c](bool right) { m_logic.ApplyColor(c, right); });
        sw->setIcon(swatchIcon(ToQColor(c, palette())));
        // Four swatches to a row, below the two colour buttons in row 0: swatch 5 goes to row 1 +
        // 5 / 4 = 2, column 5 % 4 = 1.
        colGrid->addWidget(sw, 1 + i / 4, i % 4);
    }
    col->addStretch(1);
    return panel;
}

QToolButton* TfWfEditorUI::button(const QString& name) const { return m_buttons.value(name); }

// Gives -1 for an unknown name and 0 for a button whose tag was never set, because an empty
// property converts to 0.
int TfWfEditorUI::Tag(const QString& name) const
{
    const QToolButton* b = button(name);
    return b ? b->property("Tag").toInt() : -1;
}

// Copies the state of the logic to the buttons. Nothing flows back: setChecked does not send
// clicked, so the mode handlers do not run again from here.
void TfWfEditorUI::ShowPanel(const WfEditorPanel& panel)
{
    for (const WfStyleButton& def : WfStyleButtons()) {
        QToolButton* b = button(def.name);
        const int tag = panel.tag(def.style);
        b->setProperty("Tag", tag);
        const int i = def.tags.indexOf(tag);
        // A value without an entry in the menu is shown as its number: tag 7, if missing from the
        // tags, gives the text "7".
        b->setText(i >= 0 ? def.captions[i] : QString::number(tag));
    }
    const std::pair<const char*, bool> modes[] = {{"btnCreateObject", panel.createObject}, {"btnS", panel.start},
                                                  {"btnE", panel.end}, {"btnT", panel.terminate},
                                                  {"btnCreateConnect", panel.createConnect},
                                                  {"btnZoomIn", panel.zoomIn}};
    for (const auto& [name, down] : modes)
        button(name)->setChecked(down);
    // There is no event to take the modifiers from, so the keyboard is asked directly.
    // updateZoomCursor reads m_logic.Panel() and not the panel passed in, so the logic must have
    // stored the new state before it calls ShowPanel.
    updateZoomCursor(QGuiApplication::queryKeyboardModifiers());
    button("pColor")->setIcon(swatchIcon(ToQColor(panel.color, palette())));
    button("pBkColor")->setIcon(swatchIcon(ToQColor(panel.bkColor, palette())));
}

// Names without an action are passed over, and actions missing from the table keep their state, so
// the logic may send just a part of them.
void TfWfEditorUI::ShowActions(const QHash<QString, bool>& enabled)
{
    for (auto it = enabled.begin(); it != enabled.end(); ++it)
        if (QAction* a = action(it.key()))
            a->setEnabled(it.value());
}

void TfWfEditorUI::ShowOverlay(const WfOverlay& overlay)
{
    const bool was = m_overlay.kind != WfOverlay::None;
    m_overlay = overlay;
    workflow::FlowChartPainter& painter = m_surface->Painter();
    // The first overlay starts the painter's drag; those that follow find it running and just
    // repaint. When the overlay goes, the drag ends only if an overlay was up and the view is not
    // dragging by itself, as the view's own drag still needs it.
    if (overlay.kind != WfOverlay::None && !painter.Dragging())
        painter.BeginDrag(m_logic.View(), m_surface->viewport()->size(), palette());
    else if (overlay.kind == WfOverlay::None && was && !m_logic.View().Dragging())
        painter.EndDrag();
    m_surface->viewport()->update();
}

// Runs inside the surface's painting, so save and restore keep the inverting mode, pen and brush
// from spilling into what is painted next.
void TfWfEditorUI::drawOverlay(QPainter& p) const
{
    p.save();
    // Inverted, as the chart's own drags draw, so that it shows on any colour.
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setBrush(Qt::NoBrush);
    switch (m_overlay.kind) {
    case WfOverlay::Shape:
        // The pen has to be black for the inversion: black negated is all ones, and ones XOR a
        // channel of 0x30 give 0xCF. Width 0 stays one pixel wide under any scaling of the
        // painter.
        p.setPen(QPen(Qt::black, 0));
        p.drawPath(outline(m_overlay.rect, m_overlay.shape));
        break;
    case WfOverlay::Line:
        p.setPen(QPen(Qt::black, 0));
        p.drawLine(m_overlay.from, m_overlay.to);
        break;
    case WfOverlay::Band:
        p.setPen(QPen(Qt::black, 0, Qt::DotLine));
        p.drawRect(m_overlay.rect);
        break;
    case WfOverlay::None: break;
    }
    p.restore();
}

void TfWfEditorUI::ShowStatus(const QString& text) { m_status->showMessage(text); }

// The point is in viewport coordinates. popup returns at once, and the choice arrives later
// through the triggered action.
void TfWfEditorUI::PopupMenu(const QPoint& at) { m_popup->popup(m_surface->viewport()->mapToGlobal(at)); }

bool TfWfEditorUI::EditActivity(TdxFcObject* obj, int kind)
{
    return EditActivityProperties(m_context, m_logic.View(), obj, kind, this);
}

bool TfWfEditorUI::EditConnection(TdxFcConnection* conn)
{
    return EditConnectionProperties(m_context.session, m_logic.View(), conn, this);
}

// An empty result means the user cancelled, which the caller can tell from any real point, (0, 0)
// included.
std::optional<QPoint> TfWfEditorUI::AskPoint(const QPoint& p)
{
    TfWfXyUI dialog(this);
    dialog.setWindowTitle(QStringLiteral("设置点"));
    dialog.udX->setValue(p.x());
    dialog.udY->setValue(p.y());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return QPoint(dialog.udX->value(), dialog.udY->value());
}

std::optional<TColor> TfWfEditorUI::AskColor(TColor color)
{
    const QColor c = QColorDialog::getColor(ToQColor(color, palette()), this);
    // The colour dialog reports a cancel as an invalid colour, which must not be converted into a
    // real one.
    if (!c.isValid())
        return std::nullopt;
    return ToTColor(c);
}

std::optional<TFcFont> TfWfEditorUI::AskFont(const TFcFont& font)
{
    // The dialog works on a copy, so the caller's font keeps its value when the choice is
    // cancelled.
    TFcFont f = font;
    if (!pelor::ChooseFont(this, f))
        return std::nullopt;
    return f;
}

// A dialog gets this event again each time it is hidden and shown; m_shown limits FormShow to the
// first time. The focus goes to the surface because the filter takes keys from there.
void TfWfEditorUI::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    m_logic.FormShow();
    m_surface->setFocus();
}

bool TfWfEditorUI::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_surface->viewport()) {
        // A press opens one user action; the view's release ends it.
        const QEvent::Type t = event->type();
        // Qt sends a double click in place of the second press, so both kinds have to open an
        // action. The event is not consumed and still reaches the view, with BeginPress already
        // done.
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick)
            m_logic.BeginPress(t == QEvent::MouseButtonDblClick,
                               static_cast<QMouseEvent*>(event)->position().toPoint());
        if (t == QEvent::ToolTip)
            return showUnionHint(event);
        if (t == QEvent::MouseMove && m_logic.Panel().zoomIn) {
            // The view would put back its own cursor: in zoom mode the move stops here.
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint p = e->position().toPoint();
            // The view does not see this move, so the logic is told of it here.
            m_logic.ViewMouseMove(e->modifiers(), p.x(), p.y());
            updateZoomCursor(e->modifiers());
            return true;
        }
    } else if (watched == m_surface && event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        // The modifiers sent with the Alt key itself may still describe the state before the
        // press. Alt is therefore added here, and removed on release, so the cursor changes
        // without a mouse move.
        if (e->key() == Qt::Key_Alt)
            updateZoomCursor(e->modifiers() | Qt::AltModifier);
        // The keypad flag is dropped, so that a key on the numeric pad reaches the logic with the
        // same modifiers as its twin.
        m_logic.KeyPress(e->key(), e->modifiers() & ~Qt::KeypadModifier);
        // Presses end here: neither the surface nor the dialog acts on them, so Esc with the focus
        // on the chart does not close the window by itself.
        return true;
    } else if (watched == m_surface && event->type() == QEvent::KeyRelease) {
        auto* e = static_cast<QKeyEvent*>(event);
        if (e->key() == Qt::Key_Alt)
            updateZoomCursor(e->modifiers() & ~Qt::AltModifier);
    }
    return QDialog::eventFilter(watched, event);
}

// Connects the commands not bound in makeActions. The find, open and help commands open dialogs or
// pages from this class, the others go straight to the logic.
void TfWfEditorUI::bindCommands()
{
    auto bind = [this](const char* name, auto f) { connect(action(name), &QAction::triggered, this, f); };
    bind("actSelAll", [this] { m_logic.actSelAllExecute(); });
    bind("actSelAllObj", [this] { m_logic.actSelAllObjExecute(); });
    bind("actSelAllCon", [this] { m_logic.actSelAllConExecute(); });
    bind("actClearSelection", [this] { m_logic.actClearSelectionExecute(); });
    bind("actBringToFront", [this] { m_logic.actBringToFrontExecute(); });
    bind("actSendToBack", [this] { m_logic.actSendToBackExecute(); });
    for (const QString& name : kLayout)
        if (name != "|")
            connect(action(name), &QAction::triggered, this, [this, name] { m_logic.LayoutExecute(name); });
    bind("actNewUnion", [this] { m_logic.actNewUnionExecute(); });
    bind("actAddToUnion", [this] { m_logic.actAddToUnionExecute(); });
    bind("actRemoveFromUnion", [this] { m_logic.actRemoveFromUnionExecute(); });
    bind("actClearUnion", [this] { m_logic.actClearUnionExecute(); });
    bind("actClearAllUnions", [this] { m_logic.actClearAllUnionsExecute(); });
    bind("actZoomIn", [this] { m_logic.actZoomInExecute(); });
    bind("actZoomOut", [this] { m_logic.actZoomOutExecute(); });
    action("actFit")->setCheckable(true);
    bind("actFit", [this] {
        m_logic.actFitExecute();
        // A click has already switched the check by then. It is set again from the view, where
        // zoom 0 stands for the fitted state, so the mark shows the real result.
        action("actFit")->setChecked(m_logic.View().Zoom() == 0);
    });
    bind("actActualSize", [this] { m_logic.actActualSizeExecute(); });
    bind("actViewSize", [this] { m_logic.actViewSizeExecute(); });
    bind("actFind", [this] { showFind(false); });
    bind("actFindNext", [this] { m_logic.actFindNextExecute(); });
    bind("actReplace", [this] { showFind(true); });
    bind("actOpen", [this] { openChart(); });
    bind("actContens", [this] {
        const QUrl page = QUrl::fromLocalFile(WfEditorHelpFile());
        // When m_opener is set it receives the page in place of the desktop's own handler.
        if (m_opener)
            m_opener(page);
        else
            QDesktopServices::openUrl(page);
    });
}

void TfWfEditorUI::openChart()
{
    // A file choice set beforehand is used as it is; otherwise one is made on first use, owned by
    // m_ownChoice and kept for later calls.
    if (!m_choice) {
        m_ownChoice = std::make_unique<QtFileChoice>(this);
        m_choice = m_ownChoice.get();
    }
    const std::optional<QString> name = m_choice->openFileName(QStringLiteral("打开"), QStringLiteral("过程文件 (*.pf)"));
    if (!name || name->isEmpty())
        return;
    // The default extension, as the open dialog adds it to a bare name.
    QString file = *name;
    // A bare "order" becomes "order.pf", unless a file named just "order" exists, which is then
    // opened. "order.txt" has an extension and stays unchanged.
    if (QFileInfo(file).suffix().isEmpty() && !QFileInfo::exists(file))
        file += QStringLiteral(".pf");
    m_logic.OpenFile(file);
}

void TfWfEditorUI::showFind(bool replace)
{
    // A reference to the member, so the dialog made below is stored there. Find and replace each
    // keep their own dialog, which lives as long as the window and remembers its text.
    WfFindDialog*& d = replace ? m_replaceDialog : m_findDialog;
    if (!d) {
        d = new WfFindDialog(replace, this);
        WfFindDialog* dialog = d;
        // A new text or new options search from the first object; the same go on.
        dialog->OnFind = [this, dialog] {
            if (dialog->FindText() == m_logic.FindText() && dialog->Options() == m_logic.FindOptions() &&
                m_logic.LastFound().kind != WfFound::None)
                m_logic.actFindNextExecute();
            else
                m_logic.Find(dialog->FindText(), dialog->Options());
        };
        dialog->OnReplace = [this, dialog](bool all) {
            m_logic.Replace(dialog->FindText(), dialog->ReplaceText(), dialog->Options(), all);
        };
    }
    const QString selected = m_logic.SelectedText();
    // Selected text comes first. Without it, the replace dialog takes the text last searched for,
    // and the find dialog keeps what it already holds.
    d->SetFindText(!selected.isEmpty() ? selected : replace ? m_logic.FindText() : d->FindText());
    d->show();
    d->raise();
}

void TfWfEditorUI::updateZoomCursor(Qt::KeyboardModifiers mods)
{
    // The numbers tell three states apart: 0 outside zoom mode, 2001 for zooming in, 2002 with Alt
    // for zooming out. Comparing with the last one avoids setting the cursor again on each mouse
    // move.
    const int id = !m_logic.Panel().zoomIn ? 0 : (mods & Qt::AltModifier) ? 2002 : 2001;
    if (id == m_zoomCursor)
        return;
    m_zoomCursor = id;
    if (id == 0)
        m_surface->viewport()->unsetCursor();
    else
        m_surface->viewport()->setCursor(id == 2001 ? m_zoomInCursor : m_zoomOutCursor);
}

// Takes over the tooltip event entirely: it returns true with or without a hint, so the surface
// does not add one. With no hint, one left from another object is removed.
bool TfWfEditorUI::showUnionHint(QEvent* event)
{
    auto* help = static_cast<QHelpEvent*>(event);
    const QPoint p = help->pos();
    TdxFcObject* obj = m_logic.View().ObjectAt(p.x(), p.y());
    const QString hint = m_logic.UnionHint(obj);
    if (hint.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        // Shown for five seconds over the object.
        QToolTip::showText(help->globalPos(), hint, m_surface->viewport(), QRect(), 5000);
    }
    return true;
}

TdxFcObject* TfWfEditorUI::AskUnion(const TdxFcObject* obj) { return ChooseUnion(m_logic.View(), obj, this); }

// Uses the same two-number dialog as AskPoint, with the labels changed to width and height; a
// cancel gives an empty result and leaves the window size alone.
std::optional<QSize> TfWfEditorUI::AskChartSize(const QSize& size)
{
    TfWfXyUI dialog(this);
    dialog.setWindowTitle(QStringLiteral("尺寸"));
    dialog.lblX->setText(QStringLiteral("宽"));
    dialog.lblY->setText(QStringLiteral("高"));
    dialog.udX->setValue(size.width());
    dialog.udY->setValue(size.height());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The view lays itself out again.
    resize(width() + 1, height());
    return QSize(dialog.udX->value(), dialog.udY->value());
}

// Returns when the window closes. The editor keeps a reference to the context, which must
// therefore stay alive during the whole call.
void DesignFlow(FlowContext& context, const QString& flowKey, QWidget* parent)
{
    TfWfEditorUI editor(context, flowKey, parent);
    editor.exec();
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tf_DesignerTool.h"

#include "views/forms/TDesigner.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>

namespace pelor::views {

namespace {

// Builds a one-row tool palette from a single table and passes its clicks to the designer. The
// constructor turns each table row into a button, and a click comes back as that button's name,
// which is looked up in the same table to find the command to send. The drawing tools send
// nothing: they only stay pressed, and CurrentTool reads the choice from the buttons' "tag"
// property. The test button is checkable too, but its state follows the designer.
struct PaletteButton {
    const char* name;
    const char* hint;
    int group;    // 0 none, 1 the tools, 2 the test button
    int command;  // the designer's command, 0 for none
    const char* face;
};

// Left to right.
const PaletteButton kButtons[] = {
    {"sb_Stop", "结束编辑", 0, 0, "■"},
    {"sb_saveView", "保存视图", 0, 24, "存"},
    {"sb_test", "测试", 2, 0, "▶"},
    {"sb_mouse", "", 1, 0, "↖"},
    {"sb_addButton", "增加按钮", 1, 0, "钮"},
    {"sb_addEdit", "增加编辑框", 1, 0, "编"},
    {"sb_addCombo", "增加组合框", 1, 0, "组"},
    {"sb_addLabel", "增加标签", 1, 0, "标"},
    {"sb_addMemo", "增加备注", 1, 0, "备"},
    {"sb_addDateTime", "增加日期/时间", 1, 0, "日"},
    {"sb_alignLeft", "向左对齐", 0, 1, "⇤"},
    {"sb_alignHCenter", "水平中央对齐", 0, 2, "↔"},
    {"sb_alignRight", "向右对齐", 0, 3, "⇥"},
    {"sb_SpaceHEqually", "沿水平方向均匀分布", 0, 9, "⋯"},
    {"sb_alignTop", "向上对齐", 0, 4, "⤒"},
    {"sb_alignVCenter", "垂直中央对齐", 0, 5, "↕"},
    {"sb_alignBottom", "向下对齐", 0, 6, "⤓"},
    {"sb_SpaceVEqually", "沿垂直方向均匀分布", 0, 10, "⋮"},
    {"sb_bringToFront", "移到最前面", 0, 7, "前"},
    {"sb_sendToBack", "移到最后面", 0, 8, "后"},
};

// The tool of a button, by its name without regard to case.
int toolTag(const QString& name)
{
    // Names absent from this list get tag 0, as sb_test and the alignment buttons do.
    static const std::pair<const char*, int> tags[] = {
        {"sb_mouse", etGeneral},     {"sb_addLabel", etLabel},   {"sb_addEdit", etEdit},
        {"sb_addMemo", etMemo},      {"sb_addCombo", etComboBox}, {"sb_addButton", etButton},
        {"sb_addDateTime", etDateTime}};
    for (const auto& [n, tag] : tags)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return tag;
    return 0;
}

const PaletteButton* findButton(const QString& name)
{
    for (const PaletteButton& b : kButtons)
        if (name == QLatin1String(b.name))
            return &b;
    return nullptr;
}

}  // namespace

Tf_DesignerTool::Tf_DesignerTool(TDesigner& designer)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), m_designer(designer)
{
    setObjectName(QStringLiteral("f_DesignerTool"));
    setWindowTitle(QStringLiteral("工具"));
    m_tools = new QButtonGroup(this);
    // Exclusive, so pressing one tool releases the other. sb_test is checkable but stays outside
    // the group, so starting a test leaves the chosen tool pressed.
    m_tools->setExclusive(true);
    int left = 5;
    for (const PaletteButton& b : kButtons) {
        auto* button = new QToolButton(this);
        const QString name = QString::fromUtf8(b.name);
        button->setObjectName(name);
        button->setToolTip(QString::fromUtf8(b.hint));
        button->setText(QString::fromUtf8(b.face));
        button->setProperty("tag", toolTag(name));
        button->setGeometry(left, 7, 25, 25);
        button->setAutoRaise(true);
        // Buttons touch without gaps: 20 rows starting at 5 leave left at 505, and the final
        // resize makes the window 510 wide.
        left += 25;
        if (b.group == 1) {
            button->setCheckable(true);
            m_tools->addButton(button);
        } else if (b.group == 2) {
            button->setCheckable(true);
        }
        // The name is captured by value because the loop's local is gone when the click arrives.
        connect(button, &QToolButton::clicked, this, [this, name] { clicked(name); });
        m_buttons << button;
    }
    Button(QStringLiteral("sb_mouse"))->setChecked(true);
    resize(left + 5, 39);
}

QToolButton* Tf_DesignerTool::Button(const QString& name) const
{
    for (QToolButton* b : m_buttons)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

int Tf_DesignerTool::CurrentTool() const
{
    if (!isVisible())
        return etGeneral;
    // Goes in table order, where sb_test stands before the tools, so its tag 0 is the result while
    // it is pressed.
    for (QToolButton* b : m_buttons)
        if (b->isChecked())
            return b->property("tag").toInt();
    return 0;
}

void Tf_DesignerTool::SetCurrentTool(int tool)
{
    if (!isVisible())
        return;
    for (QAbstractButton* b : m_tools->buttons())
        if (b->property("tag").toInt() == tool) {
            // setChecked does not emit clicked, so nothing reaches the designer; the group
            // releases the previous tool. A tag that no tool carries leaves the choice as it was.
            b->setChecked(true);
            return;
        }
}

void Tf_DesignerTool::SetTesting(bool testing) { Button(QStringLiteral("sb_test"))->setChecked(testing); }

void Tf_DesignerTool::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    move(5, 5);
    // Widens only: on a screen 1920 wide the palette becomes 1900, while on a very narrow one it
    // keeps the width that holds the buttons.
    if (QScreen* s = QGuiApplication::primaryScreen())
        resize(std::max(width(), s->size().width() - 20), height());
}

void Tf_DesignerTool::clicked(const QString& name)
{
    const PaletteButton* b = findButton(name);
    if (!b)
        return;
    if (name == QLatin1String("sb_Stop")) {
        m_designer.EndEditing();
    } else if (name == QLatin1String("sb_test")) {
        // The designer's state before the call picks the command: 27 while a test runs, 26
        // otherwise. The click has already toggled the button, so its state is then set again from
        // what the designer reports.
        m_designer.ExecuteCommand(m_designer.Testing() ? 27 : 26);
        SetTesting(m_designer.Testing());
    } else if (b->command) {
        m_designer.ExecuteCommand(b->command);
    }
}

}  // namespace pelor::views

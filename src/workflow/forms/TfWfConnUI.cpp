// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfWfConnUI.h"

#include "FlowDialogParts.h"
#include "workflow/flows/ActivityProperties.h"
#include "workflow/flows/FlowPublic.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace pelor {

using namespace flowchart;

namespace {

// Shows a connection's text, font, colours, line width and two ends in a dialog, and carries them
// between the chart and the controls. Fill reads one connection into m_values and the controls,
// changes by the user put control names into m_marks, and btnOKClick reads the controls back
// before it accepts. EditConnectionProperties runs these steps in order and hands values and marks
// to WriteConnection. The object names double as the mark names, so a control renamed here needs
// the same new name in its mark.
void label(QWidget* parent, const QString& text, int x, int y, int w = 50)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 22);
}

}  // namespace

TfWfConnUI::TfWfConnUI(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("fWfConnUI"));
    setWindowTitle(QStringLiteral("连接"));
    setFixedSize(400, 330);
    label(this, QStringLiteral("文本"), 10, 10, 36);
    auto* font = new QToolButton(this);
    font->setObjectName(QStringLiteral("sbFont"));
    font->setText(QStringLiteral("..."));
    font->setGeometry(48, 10, 26, 22);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("MemoText"));
    m_text->setGeometry(80, 10, 310, 56);
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] { mark(QStringLiteral("MemoText")); });
    // The font has no control that btnOKClick could read back: ChooseFont works on m_values.font
    // itself, and the mark is set when it returns true.
    connect(font, &QToolButton::clicked, this, [this] {
        if (ChooseFont(this, m_values.font))
            mark(QStringLiteral("sbFont"));
    });

    label(this, QStringLiteral("连接线"), 10, 78);
    m_color = new ColorPanel(QStringLiteral("pColor"), this);
    m_color->setGeometry(62, 76, 50, 24);
    label(this, QStringLiteral("连接点"), 126, 78);
    m_bkColor = new ColorPanel(QStringLiteral("pBkColor"), this);
    m_bkColor->setGeometry(178, 76, 50, 24);
    connect(m_color, &ColorPanel::chosen, this, [this] { mark(QStringLiteral("pColor")); });
    connect(m_bkColor, &ColorPanel::chosen, this, [this] { mark(QStringLiteral("pBkColor")); });
    label(this, QStringLiteral("线宽"), 246, 78, 36);
    // No signal is connected here, so a changed line width leaves no mark; its value reaches
    // WriteConnection through m_values alone.
    m_lineWidth = new QSpinBox(this);
    m_lineWidth->setObjectName(QStringLiteral("edtLineWidth"));
    m_lineWidth->setRange(1, 10);
    m_lineWidth->setGeometry(284, 76, 106, 24);

    // Describes one end of the connection. The double pointers let the loop below create the
    // controls and store them in the fields of that end, so both ends share one piece of code.
    struct End {
        const char* group;
        const char* title;
        const char* arrow;
        const char* size;
        const char* point;
        const QStringList& entries;
        QComboBox** list;
        QSpinBox** sizeBox;
        QSpinBox** pointBox;
        int x;
    };
    const End ends[] = {{"gbStart", "开始点", "cbSArrowStyle", "seSArrowSize", "seSPoint", StartArrowEntries(), &m_sArrow,
                         &m_sSize, &m_sPoint, 10},
                        {"gbEnd", "结束点", "cbDArrowStyle", "seDArrowSize", "seDPoint", EndArrowEntries(), &m_dArrow,
                         &m_dSize, &m_dPoint, 204}};
    for (const End& e : ends) {
        auto* group = new QGroupBox(QString::fromUtf8(e.title), this);
        group->setObjectName(QString::fromLatin1(e.group));
        group->setGeometry(e.x, 112, 186, 130);
        label(group, QStringLiteral("形状"), 10, 24, 40);
        *e.list = new QComboBox(group);
        (*e.list)->setObjectName(QString::fromLatin1(e.arrow));
        (*e.list)->addItems(e.entries);
        (*e.list)->setGeometry(56, 22, 118, 24);
        const QString arrowName = QString::fromLatin1(e.arrow);
        // Connected after addItems, which selects entry 0 of an empty list and would otherwise
        // mark the control while it is being built.
        connect(*e.list, &QComboBox::currentIndexChanged, this, [this, arrowName] { mark(arrowName); });
        label(group, QStringLiteral("大小"), 10, 58, 40);
        // The sizes are bytes: 1 to 255.
        *e.sizeBox = box(group, e.size, kArrowSizeMin, kArrowSizeMax, kArrowSizeMax, 56, 56);
        label(group, QStringLiteral("点"), 10, 92, 40);
        *e.pointBox = box(group, e.point, 1, kLinkPointShownMax, kLinkPointShownMax, 56, 90);
    }
    const OkCancel b = AddOkCancel(this, 220, 290);
    connect(b.ok, &QPushButton::clicked, this, &TfWfConnUI::btnOKClick);
}

// Makes a number box whose object name is also its mark. The signal is connected after NumberBox
// has returned, so setting up the box marks nothing.
QSpinBox* TfWfConnUI::box(QWidget* parent, const char* name, int min, int max, qint64 keyMax, int x, int y)
{
    const QString n = QString::fromLatin1(name);
    QSpinBox* b = NumberBox(parent, n, min, max, kFlowNumberMin, keyMax);
    b->setGeometry(x, y, 118, 24);
    connect(b, &QSpinBox::valueChanged, this, [this, n] { mark(n); });
    return b;
}

// Setting a control from code sends the same signals as typing does; m_filling tells the two
// apart.
void TfWfConnUI::mark(const QString& control)
{
    if (!m_filling)
        m_marks.Mark(control);
}

void TfWfConnUI::Fill(const TdxFcConnection& conn)
{
    // Stays set until the last control is filled. An early return added in between would leave it
    // set, and later changes by the user would go unmarked.
    m_filling = true;
    m_values = ReadConnection(conn);
    m_lineWidth->setValue(m_values.lineWidth);
    m_text->setPlainText(m_values.text);
    m_sArrow->setCurrentIndex(m_values.startEntry);
    // An entry past the end of the list leaves nothing selected: with 4 items, endEntry 4 becomes
    // -1, and btnOKClick reads -1 back unless the user picks an item.
    m_dArrow->setCurrentIndex(m_values.endEntry < m_dArrow->count() ? m_values.endEntry : -1);
    m_sSize->setValue(m_values.startSize);
    m_dSize->setValue(m_values.endSize);
    // The values count points from 0 and the boxes from 1: point 0 shows as 1, and btnOKClick
    // subtracts the 1 again.
    m_sPoint->setValue(m_values.startPoint + 1);
    m_dPoint->setValue(m_values.endPoint + 1);
    m_color->SetColor(m_values.lineColor);
    m_bkColor->SetColor(m_values.arrowColor);
    m_marks.Clear();
    m_filling = false;
}

void TfWfConnUI::btnOKClick()
{
    m_values.text = m_text->toPlainText();
    // The text is checked before the other controls are read. On a refusal the dialog stays open
    // with its marks kept, so the user can correct the text and confirm again.
    if (HasUnsavableChars(m_values.text)) {
        InfoBox(m_session, kUnsavableText);
        return;
    }
    m_values.lineWidth = m_lineWidth->value();
    m_values.startEntry = m_sArrow->currentIndex();
    m_values.endEntry = m_dArrow->currentIndex();
    m_values.startSize = m_sSize->value();
    m_values.endSize = m_dSize->value();
    m_values.startPoint = m_sPoint->value() - 1;
    m_values.endPoint = m_dPoint->value() - 1;
    m_values.lineColor = m_color->Color();
    m_values.arrowColor = m_bkColor->Color();
    accept();
}

// The connection passed in supplies the values to show; the changes go to the selection of the
// view. A null connection or a cancelled dialog writes nothing and gives false, though the drag
// has ended by then.
bool EditConnectionProperties(Session& session, TWfView& view, TdxFcConnection* conn, QWidget* parent)
{
    view.CancelDrag();
    if (!conn)
        return false;
    TfWfConnUI dialog(session, parent);
    dialog.Fill(*conn);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    WriteConnection(view, dialog.Values(), dialog.Marks());
    return view.SelectedConnectionCount() > 0;
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlowDialogParts.h"

#include "KeyRangeFilter.h"
#include "workflow/forms/FlowChartPainter.h"

#include <QColorDialog>
#include <QDialog>
#include <QFontDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>

namespace pelor {

// Turns Qt colours and fonts into the stored records and builds the widgets the property dialogs
// share. Red goes in the low byte, so pure red gives 0x0000FF and pure blue 0xFF0000; alpha is
// dropped. The colour panel and ChooseFont open Qt's dialogs and change the stored value only if
// the user accepts.
TColor ToTColor(const QColor& c) { return TColor(c.red() | (c.green() << 8) | (c.blue() << 16)); }

TFcFont FromQFont(const TFcFont& old, const QFont& font)
{
    TFcFont f = old;
    f.Name = font.family();
    // A font sized in pixels reports -1 here; the old size is kept then.
    if (font.pointSize() > 0)
        f.SetSize(font.pointSize());
    // The styles are packed as bits: bold with underline gives 1 + 4 = 5.
    f.Style = quint8((font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0)
                     | (font.strikeOut() ? 8 : 0));
    return f;
}

ColorPanel::ColorPanel(const QString& name, QWidget* parent) : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
}

void ColorPanel::SetColor(TColor color)
{
    m_color = color;
    QPalette p = palette();
    // Only the displayed colour is resolved; m_color keeps the stored value, so a system colour
    // stays one until the user picks another.
    p.setColor(QPalette::Window, workflow::ToQColor(color, QPalette()));
    setPalette(p);
}

void ColorPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QColor c = QColorDialog::getColor(workflow::ToQColor(m_color, QPalette()), this);
    if (!c.isValid())
        return;
    SetColor(ToTColor(c));
    // Emitted only after a pick by the user, not by SetColor, so filling a dialog does not look
    // like a change.
    emit chosen();
}

bool ChooseFont(QWidget* parent, TFcFont& font)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, workflow::ToQFont(font), parent);
    if (ok)
        font = FromQFont(font, chosen);
    return ok;
}

QSpinBox* NumberBox(QWidget* parent, const QString& name, int min, int max, qint64 keyMin, qint64 keyMax)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(min, max);
    // The filter makes the box its parent and is deleted with it, so no pointer is kept.
    new KeyRangeFilter(box, keyMin, keyMax);
    return box;
}

OkCancel AddOkCancel(QDialog* dialog, int x, int y)
{
    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), dialog);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setGeometry(x, y, 80, 26);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setGeometry(x + 90, y, 80, 26);
    cancel->setAutoDefault(false);
    // Only cancel is connected here; the caller has to connect ok.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return {ok, cancel};
}

}  // namespace pelor

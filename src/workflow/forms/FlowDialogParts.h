// SPDX-License-Identifier: GPL-3.0-or-later
// What the flow property dialogs share: the colour panels, the stored colour and font turned into
// Qt's and back, the numeric boxes with their ranges and key filter, and the OK and cancel
// buttons.
#pragma once

#include "KeyRangeFilter.h"
#include "workflow/flowchart/FcTypes.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <functional>

class QDialog;
class QPushButton;
class QSpinBox;
class QWidget;

namespace pelor {

using flowchart::TColor;
using flowchart::TFcFont;

// 0x00BBGGRR from a colour.
TColor ToTColor(const QColor& color);
// The font record with the family, point size and styles of a chosen font.
TFcFont FromQFont(const TFcFont& old, const QFont& font);

// A panel showing a stored colour; a click chooses another with the colour dialog.
class ColorPanel : public QFrame {
    Q_OBJECT
public:
    ColorPanel(const QString& name, QWidget* parent);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);

signals:
    // The user chose a colour.
    void chosen();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    TColor m_color = 0;
};

// Asks for a font with the font dialog; false when cancelled.
bool ChooseFont(QWidget* parent, TFcFont& font);

// A spin box of the range with the key filter of the flow dialogs.
QSpinBox* NumberBox(QWidget* parent, const QString& name, int min, int max, qint64 keyMin, qint64 keyMax);

// 确定(&O) and 取消(&C) at the dialog's bottom right; 取消 rejects.
struct OkCancel {
    QPushButton* ok;
    QPushButton* cancel;
};
OkCancel AddOkCancel(QDialog* dialog, int x, int y);

}  // namespace pelor

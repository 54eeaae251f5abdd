// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfWfXyUI.h"

#include "FlowDialogParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace pelor {

// Builds a fixed-size dialog with two labelled number boxes, X above Y, and leaves the results in
// the public udX and udY. One loop makes both rows through pointers to the members, so the two
// boxes cannot differ in range or layout. Accepting first settles typed text into values.
TfWfXyUI::TfWfXyUI(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fWfXyUI"));
    setWindowTitle(QStringLiteral("设置点"));
    setFixedSize(200, 120);
    const char* names[2][3] = {{"lblX", "edtX", "udX"}, {"lblY", "edtY", "udY"}};
    QLabel** labels[2] = {&lblX, &lblY};
    QSpinBox** boxes[2] = {&udX, &udY};
    for (int i = 0; i < 2; ++i) {
        *labels[i] = new QLabel(i == 0 ? QStringLiteral("X") : QStringLiteral("Y"), this);
        (*labels[i])->setObjectName(QString::fromLatin1(names[i][0]));
        (*labels[i])->setGeometry(14, 14 + i * 32, 40, 22);
        auto* box = new QSpinBox(this);
        box->setObjectName(QString::fromLatin1(names[i][2]));
        box->setRange(-3000, 3000);
        box->setGeometry(60, 12 + i * 32, 126, 24);
        // The edit is the spin box's inner child, so it is looked up and renamed, not created.
        if (auto* edit = box->findChild<QLineEdit*>())
            edit->setObjectName(QString::fromLatin1(names[i][1]));
        *boxes[i] = box;
    }
    const OkCancel b = AddOkCancel(this, 14, 84);
    // Half-typed text is interpreted before the dialog closes, so the caller reads a number within
    // the range.
    connect(b.ok, &QPushButton::clicked, this, [this] {
        udX->interpretText();
        udY->interpretText();
        accept();
    });
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/TFormSetColRow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pelor {

// Builds a small dialog that asks for a run of rows or columns and a size, and answers through
// StartIndex, EndIndex and Value. The start list is filled once; each change of it refills the end
// list through startChanged, so an end before the start cannot be chosen. List positions are not
// report indexes: m_first turns one into the other.
TFormSetColRow::TFormSetColRow(const bill::TCustomBill& report, bool rows, int start, QWidget* parent)
    : QDialog(parent), m_rows(rows), m_first(rows ? 1 : 0)
{
    setObjectName(QStringLiteral("FormSetColRow"));
    setWindowTitle(rows ? QStringLiteral("设置行高") : QStringLiteral("设置列宽"));
    const QString unit = rows ? QStringLiteral("行") : QStringLiteral("列");

    ComStart = new QComboBox(this);
    ComStart->setObjectName(QStringLiteral("ComStart"));
    ComEnd = new QComboBox(this);
    ComEnd->setObjectName(QStringLiteral("ComEnd"));
    EditValue = new QSpinBox(this);
    EditValue->setObjectName(QStringLiteral("EditValue"));
    EditValue->setRange(10, 250);
    Label1 = new QLabel(unit, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(unit, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(rows ? QStringLiteral("高") : QStringLiteral("宽"), this);
    Label3->setObjectName(QStringLiteral("Label3"));

    const int last = rows ? report.RowCount() - 2 : report.ColCount() - 1;
    for (int i = m_first; i <= last; ++i)
        ComStart->addItem(rows ? QString::number(i) : bill::ColumnLetters(i));
    connect(ComStart, &QComboBox::currentIndexChanged, this, [this] { startChanged(); });
    // Filling the list has already made its first item current, before the signal was connected.
    // Going through -1 makes the next line a real change, so startChanged fills ComEnd even when
    // the start is the first item.
    ComStart->setCurrentIndex(-1);
    ComStart->setCurrentIndex(std::clamp(start - m_first, 0, std::max(0, int(ComStart->count()) - 1)));

    const int index = std::clamp(start, 0, std::max(0, (rows ? report.RowCount() : report.ColCount()) - 1));
    const int size = rows ? (report.RowCount() ? report.RowHeights.GetSize(index) : 0)
                          : (report.ColCount() ? report.ColWidths.GetSize(index) : 0);
    // Scales the size from 96 pixels per inch to the screen: 20 at 144 becomes 30. The spin box
    // limits the result to its range, so a size of 0 shows as 10.
    EditValue->setValue(size * report.ScreenPpi() / 96);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("从第"), this), 0, 0);
    grid->addWidget(ComStart, 0, 1);
    grid->addWidget(Label1, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("到第"), this), 1, 0);
    grid->addWidget(ComEnd, 1, 1);
    grid->addWidget(Label2, 1, 2);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(EditValue, 2, 1);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSetColRow::startChanged()
{
    ComEnd->clear();
    for (int i = std::max(0, ComStart->currentIndex()); i < ComStart->count(); ++i)
        ComEnd->addItem(ComStart->itemText(i));
    // The end falls back to the start itself, a run of one, whenever the start changes.
    ComEnd->setCurrentIndex(ComEnd->count() ? 0 : -1);
}

int TFormSetColRow::StartIndex() const { return m_first + ComStart->currentIndex(); }

// ComEnd begins at the chosen start, so its position is a distance: start 3 and the third item
// give 3 + 2 = 5.
int TFormSetColRow::EndIndex() const { return StartIndex() + ComEnd->currentIndex(); }

int TFormSetColRow::Value() const { return EditValue->value(); }

}  // namespace pelor

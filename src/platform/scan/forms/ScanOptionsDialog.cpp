// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScanOptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Builds a form of editors from the scanner's option descriptors and writes the edited values
// back. The dialog takes one snapshot of the descriptors when it is constructed; that list decides
// the kind of each editor and is also the baseline apply compares with, so only values that differ
// from it reach the device. Editors are found again by option name. The scanner is held by
// reference and has to outlive the dialog. ChooseScanner works apart from the form and switches
// the device itself.
bool sameValue(const QVariant& a, const QVariant& b)
{
    // A number picked from a list comes back as a double even for an Int option, so one double on
    // either side is enough to compare as numbers: 300 and 300.0 are the same. The 1 is added
    // because qFuzzyCompare is relative to the size of its arguments and would tell 0 from 1e-13.
    if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double)
        return qFuzzyCompare(a.toDouble() + 1, b.toDouble() + 1);
    return a == b;
}

}  // namespace

ScanOptionsDialog::ScanOptionsDialog(Scanner& scanner, QWidget* parent)
    : QDialog(parent), m_scanner(scanner), m_options(scanner.options())
{
    setObjectName(QStringLiteral("ScanOptionsDialog"));
    setWindowTitle(scanner.device());
    auto* layout = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    auto* inner = new QWidget(scroll);
    auto* form = new QFormLayout(inner);
    for (const ScanOption& o : m_options) {
        if (o.kind == ScanOption::Group) {
            // The title is placed in rich text, so a character such as < has to be escaped.
            auto* title = new QLabel(QStringLiteral("<b>%1</b>").arg(o.title.toHtmlEscaped()), inner);
            form->addRow(title);
            continue;
        }
        // An option passed over here has no entry in m_editors, which is how apply knows to leave
        // it alone.
        if (!o.settable || o.kind == ScanOption::Button || o.name.isEmpty())
            continue;
        QWidget* editor = nullptr;
        if (o.kind == ScanOption::Bool) {
            auto* box = new QCheckBox(inner);
            box->setChecked(o.value.toBool());
            editor = box;
        } else if (o.kind == ScanOption::Text && !o.choices.isEmpty()) {
            auto* box = new QComboBox(inner);
            box->addItems(o.choices);
            box->setCurrentText(o.value.toString());
            editor = box;
        } else if (o.kind != ScanOption::Text && !o.values.isEmpty()) {
            // The number travels as item data and the text only displays it, so apply gets the
            // exact value back. A current value missing from the list shows as the first entry.
            auto* box = new QComboBox(inner);
            for (double v : o.values)
                box->addItem(QString::number(v), v);
            box->setCurrentIndex(qMax(0, box->findData(o.value.toDouble())));
            editor = box;
        } else if (o.kind != ScanOption::Text) {
            auto* box = new QDoubleSpinBox(inner);
            box->setDecimals(o.kind == ScanOption::Int ? 0 : 2);
            // The range comes before the value because the box clamps to it: under the default
            // maximum of 99.99 a value of 300 would be cut. Without a range, the limits of 1e9
            // either way still fit the int that apply makes for an Int option.
            box->setRange(o.hasRange ? o.minimum : -1e9, o.hasRange ? o.maximum : 1e9);
            if (o.hasRange && o.step > 0)
                box->setSingleStep(o.step);
            box->setValue(o.value.toDouble());
            editor = box;
        } else {
            continue;
        }
        editor->setObjectName(o.name);
        m_editors.insert(o.name, editor);
        form->addRow(o.title, editor);
    }
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    layout->addWidget(buttons);
    // The options are set before the dialog closes, so they have been sent by the time the caller
    // sees it accepted.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(420, 480);
}

QStringList ScanOptionsDialog::apply()
{
    QStringList refused;
    for (const ScanOption& o : m_options) {
        QWidget* editor = m_editors.value(o.name);
        if (!editor)
            continue;
        QVariant value;
        if (auto* check = qobject_cast<QCheckBox*>(editor))
            value = check->isChecked();
        else if (auto* combo = qobject_cast<QComboBox*>(editor))
            value = o.kind == ScanOption::Text ? QVariant(combo->currentText()) : combo->currentData();
        else if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor))
            value = o.kind == ScanOption::Int ? QVariant(int(spin->value())) : QVariant(spin->value());
        // The baseline is the value read at construction; it is not refreshed after an option is
        // set.
        if (sameValue(value, o.value))
            continue;
        if (!m_scanner.setOption(o.name, value))
            refused << o.name;
    }
    return refused;
}

bool ChooseScanner(Scanner& scanner, QWidget* parent)
{
    const QStringList devices = scanner.devices();
    if (devices.isEmpty())
        return false;
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ChooseScanner"));
    dialog.setWindowTitle(QStringLiteral("选择扫描仪"));
    dialog.setLabelText(QStringLiteral("扫描仪:"));
    dialog.setComboBoxItems(devices);
    dialog.setTextValue(scanner.device());
    // Cancelling and confirming the current device both give false, so true means setDevice was
    // called.
    if (dialog.exec() != QDialog::Accepted || dialog.textValue() == scanner.device())
        return false;
    scanner.setDevice(dialog.textValue());
    return true;
}

}  // namespace pelor

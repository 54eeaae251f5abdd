// SPDX-License-Identifier: GPL-3.0-or-later
// The field dialog of the report designer: the report datasets under their captions with their
// column labels; a label is inserted (插入) or dragged onto a cell as DATASET."label".
#pragma once

#include "platform/report/ReportDesign.h"

#include <QDialog>

class QTreeWidget;

namespace pelor {

class TReportFieldDialog : public QDialog {
    Q_OBJECT
public:
    TReportFieldDialog(const QList<report::ReportDataset>& datasets, QWidget* parent = nullptr);
    QTreeWidget* tree() const { return m_tree; }
    // The field chosen when the dialog was accepted.
    QString dataset() const { return m_dataset; }
    QString label() const { return m_label; }
    // The text a field is dragged with.
    static QString DragText(const QString& dataset, const QString& label) { return report::FieldLine(dataset, label); }
    // The dataset and label of a dragged text; false when it names no field.
    static bool ParseDragText(const QString& text, QString* dataset, QString* label);
    void InsertClick();

private:
    QTreeWidget* m_tree;
    QString m_dataset;
    QString m_label;
};

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/TReportFieldDialog.h"

#include <QHBoxLayout>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Shows the datasets as top rows with their labels as children, and gives one label back in two
// ways: InsertClick stores the pair and accepts, or a drag carries it as text that ParseDragText
// splits again. Rows of both kinds keep the dataset name under this role, since a top row displays
// a caption instead.
constexpr int kDatasetRole = Qt::UserRole;

// A field is dragged as its DATASET."label" text.
class FieldTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    // Only the first item counts. A top row has no parent and yields data without text, so a drop
    // target finds no field in it.
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override
    {
        auto* data = new QMimeData;
        if (!items.isEmpty() && items.first()->parent())
            data->setText(TReportFieldDialog::DragText(items.first()->data(0, kDatasetRole).toString(),
                                                       items.first()->text(0)));
        return data;
    }
    QStringList mimeTypes() const override { return {QStringLiteral("text/plain")}; }
};

}  // namespace

TReportFieldDialog::TReportFieldDialog(const QList<report::ReportDataset>& datasets, QWidget* parent)
    : QDialog(parent), m_tree(new FieldTree(this))
{
    setObjectName(QStringLiteral("ReportFieldDialog"));
    setWindowTitle(QStringLiteral("插入字段"));
    m_tree->setObjectName(QStringLiteral("tvFields"));
    m_tree->setHeaderHidden(true);
    m_tree->setDragEnabled(true);
    for (const report::ReportDataset& d : datasets) {
        auto* top = new QTreeWidgetItem(m_tree, {report::DatasetCaption(d.name)});
        top->setData(0, kDatasetRole, d.name);
        // A dataset row can still be selected and expanded, but no drag starts from it.
        top->setFlags(top->flags() & ~Qt::ItemIsDragEnabled);
        for (const QString& label : d.labels) {
            auto* item = new QTreeWidgetItem(top, {label});
            item->setData(0, kDatasetRole, d.name);
        }
    }
    m_tree->expandAll();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* insert = new QPushButton(QStringLiteral("插入"), this);
    insert->setObjectName(QStringLiteral("btnInsert"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(insert);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(insert, &QPushButton::clicked, this, &TReportFieldDialog::InsertClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { InsertClick(); });
    resize(260, 360);
}

void TReportFieldDialog::InsertClick()
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    // With no current row or a dataset row the dialog stays open and the stored choice is
    // unchanged; a double click on a dataset row ends here too.
    if (!item || !item->parent())
        return;
    m_dataset = item->data(0, kDatasetRole).toString();
    m_label = item->text(0);
    accept();
}

bool TReportFieldDialog::ParseDragText(const QString& text, QString* dataset, QString* label)
{
    // For A."bc" (6 characters) dot is 1, and the label is the 6 - 1 - 3 = 2 characters from index
    // 3. The length test rejects A.", whose single quote would otherwise count as both the opening
    // and the closing one.
    const int dot = int(text.indexOf(QStringLiteral(".\"")));
    if (dot <= 0 || !text.endsWith(QLatin1Char('"')) || text.size() < dot + 3)
        return false;
    *dataset = text.left(dot);
    *label = text.mid(dot + 2, text.size() - dot - 3);
    // A."" gets this far with an empty label, so the outputs can be written even when the result
    // is false.
    return !label->isEmpty();
}

}  // namespace pelor

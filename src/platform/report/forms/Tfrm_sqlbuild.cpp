// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/Tfrm_sqlbuild.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

using sqlwizard::Aggregate;

namespace {

// Builds a query in three steps: pick a table, drag fields into a list with an aggregate for each,
// then edit the generated statement. The chosen table is kept in m_table, its fields in m_fields
// and the picked fields in m_choices. The list widget is only a picture of m_choices, rebuilt by
// refreshList() after each change, so a row number is also an index into m_choices. Next() carries
// the data forward from page to page, and updateButtons() decides from the page and that data
// which steps are open.
constexpr int kTableRole = Qt::UserRole;
// The field names dragged from the field tree, one a line.
const char* const kFieldMime = "application/x-pelor-bill-field";

// A tree whose drags carry field names in the dialog's own format, which the drop side checks
// before it accepts anything.
class FieldTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override
    {
        // The item view's drag code takes ownership of the returned object. Two items named a and
        // b travel as "a\nb", the form that eventFilter() splits again.
        auto* data = new QMimeData;
        QStringList names;
        for (const QTreeWidgetItem* item : items)
            names.append(item->data(0, kTableRole).toString());
        data->setData(QString::fromLatin1(kFieldMime), names.join(QLatin1Char('\n')).toUtf8());
        return data;
    }
    QStringList mimeTypes() const override { return {QString::fromLatin1(kFieldMime)}; }
};

}  // namespace

Tfrm_sqlbuild::Tfrm_sqlbuild(bill::BillConnection* conn, QWidget* parent) : QDialog(parent), m_conn(conn)
{
    setObjectName(QStringLiteral("frm_sqlbuild"));
    setWindowTitle(QStringLiteral("查询向导"));
    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));

    auto* page1 = new QWidget(Pages);
    auto* l1 = new QVBoxLayout(page1);
    l1->addWidget(new QLabel(QStringLiteral("选择要查询的表："), page1));
    TreeView1 = new QTreeWidget(page1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    l1->addWidget(TreeView1);
    // Both signals are needed: moving with the keyboard changes the current item without a click,
    // and clicking the item that is already current changes nothing but still has to select its
    // table.
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { nodeClicked(item); });
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { nodeClicked(item); });

    auto* page2 = new QWidget(Pages);
    auto* l2 = new QHBoxLayout(page2);
    TreeFields = new FieldTree(page2);
    TreeFields->setObjectName(QStringLiteral("TreeFields"));
    TreeFields->setHeaderHidden(true);
    TreeFields->setDragEnabled(true);
    TreeFields->setDragDropMode(QAbstractItemView::DragOnly);
    ListView1 = new QTreeWidget(page2);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("统计字段"), QStringLiteral("统计方式")});
    ListView1->setAcceptDrops(true);
    ListView1->viewport()->setAcceptDrops(true);
    // Drag and drop events of a scroll area arrive at its viewport, not at the list itself, so the
    // filter has to sit there.
    ListView1->viewport()->installEventFilter(this);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    l2->addWidget(TreeFields, 1);
    l2->addWidget(ListView1, 1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* del = PopupMenu1->addAction(QStringLiteral("删除"));
    connect(del, &QAction::triggered, this, [this] { DeleteCurrent(); });
    for (Aggregate a : {Aggregate::Sum, Aggregate::Count, Aggregate::Average, Aggregate::Maximum, Aggregate::Minimum}) {
        QAction* act = PopupMenu1->addAction(sqlwizard::AggregateCaption(a));
        // The stored number tells the aggregate entries from the delete entry, which has no data.
        // The aboutToShow handler relies on that difference.
        act->setData(int(a));
        connect(act, &QAction::triggered, this, [this, a] { SetAggregate(a); });
    }
    // The entries are enabled afresh each time the menu opens. With no current item the row is -1,
    // which disables all of them and keeps m_choices from being indexed.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
        const int row = ListView1->indexOfTopLevelItem(ListView1->currentItem());
        for (QAction* act : PopupMenu1->actions()) {
            if (!act->data().isValid())
                act->setEnabled(row >= 0);
            else
                act->setEnabled(row >= 0 && sqlwizard::Allows(m_choices[row].field, Aggregate(act->data().toInt())));
        }
    });
    // The position is in viewport coordinates, so it is mapped to the screen through the viewport.
    // Using the list would shift the menu by the header's height.
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(ListView1->viewport()->mapToGlobal(p)); });

    auto* page3 = new QWidget(Pages);
    auto* l3 = new QVBoxLayout(page3);
    Memo1 = new QPlainTextEdit(page3);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    l3->addWidget(Memo1);

    Pages->addWidget(page1);
    Pages->addWidget(page2);
    Pages->addWidget(page3);

    btnPrior = new QPushButton(QStringLiteral("<上一步"), this);
    btnPrior->setObjectName(QStringLiteral("btnPrior"));
    btnNext = new QPushButton(QStringLiteral("下一步>"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnFinish = new QPushButton(QStringLiteral("完成"), this);
    btnFinish->setObjectName(QStringLiteral("btnFinish"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {btnPrior, btnNext, btnFinish, btnCancel})
        b->setAutoDefault(false);
    connect(btnPrior, &QPushButton::clicked, this, [this] { Prior(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Next(); });
    connect(btnFinish, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnPrior);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnFinish);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages, 1);
    layout->addLayout(buttons);
    resize(480, 360);
    // This has to come after the pages and buttons exist, because showPage() ends in
    // updateButtons(), which uses them.
    showPage(1);
}

int Tfrm_sqlbuild::Page() const { return Pages->currentIndex() + 1; }

void Tfrm_sqlbuild::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The tables are loaded on the first show only. Showing the dialog again keeps the page, the
    // table and the choices.
    if (m_filled)
        return;
    m_filled = true;
    fillTables();
    TreeView1->setCurrentItem(nullptr);
    m_table.clear();
    showPage(1);
    btnNext->setEnabled(false);
    btnPrior->setEnabled(false);
}

void Tfrm_sqlbuild::fillTables()
{
    // Clearing comes before the connection check, so a dialog without a connection has an empty
    // tree and cannot leave page 1.
    TreeView1->clear();
    if (!m_conn)
        return;
    for (const sqlwizard::TableNode& node : sqlwizard::ListTables(*m_conn)) {
        auto* item = new QTreeWidgetItem(TreeView1, {node.caption});
        item->setData(0, kTableRole, node.table);
        for (const sqlwizard::TableNode& child : node.children) {
            auto* sub = new QTreeWidgetItem(item, {child.caption});
            sub->setData(0, kTableRole, child.table);
        }
    }
}

void Tfrm_sqlbuild::nodeClicked(QTreeWidgetItem* item)
{
    // A node that carries no table name leaves m_table empty, which keeps the next button
    // disabled. Children of such a node can still be chosen.
    m_table = item ? item->data(0, kTableRole).toString() : QString();
    updateButtons();
}

void Tfrm_sqlbuild::showPage(int page)
{
    Pages->setCurrentIndex(page - 1);
    updateButtons();
}

void Tfrm_sqlbuild::updateButtons()
{
    const int page = Page();
    btnPrior->setEnabled(page > 1);
    // Page 1 needs a table and page 2 at least one choice. Whatever changes m_table or the number
    // of choices must call this afterwards.
    btnNext->setEnabled((page == 1 && !m_table.isEmpty()) || (page == 2 && !m_choices.isEmpty()));
    btnFinish->setEnabled(page == 3);
}

void Tfrm_sqlbuild::Next()
{
    // Next() is public, so calls from code obey the same conditions as a click on the button.
    if (!btnNext->isEnabled())
        return;
    if (Page() == 1) {
        m_fields = m_conn ? sqlwizard::ListFields(*m_conn, m_table) : QList<sqlwizard::Field>();
        // The choices belong to the fields of the table chosen before. Going back to page 1 and
        // forward again therefore starts with an empty list, even for the same table.
        m_choices.clear();
        TreeFields->clear();
        for (const sqlwizard::Field& f : m_fields) {
            auto* item = new QTreeWidgetItem(TreeFields, {f.caption.isEmpty() ? f.name : f.caption});
            // The caption is for display, while drags and AddField() work with the name stored
            // here.
            item->setData(0, kTableRole, f.name);
        }
        refreshList();
        showPage(2);
    } else if (Page() == 2) {
        // The statement is generated anew on each move from page 2 to page 3, which replaces edits
        // made in the memo earlier.
        Memo1->setPlainText(sqlwizard::Statement(m_table, m_choices));
        showPage(3);
    }
}

void Tfrm_sqlbuild::Prior()
{
    if (Page() > 1)
        showPage(Page() - 1);
}

bool Tfrm_sqlbuild::AddField(const QString& fieldName)
{
    for (const sqlwizard::Field& f : m_fields) {
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0) {
            // Integer fields start with a sum and others with a count. The same field may be added
            // more than once, for example to show both its maximum and its minimum.
            m_choices.append({f, f.integer ? Aggregate::Sum : Aggregate::Count});
            refreshList();
            ListView1->setCurrentItem(ListView1->topLevelItem(ListView1->topLevelItemCount() - 1));
            updateButtons();
            return true;
        }
    }
    return false;
}

void Tfrm_sqlbuild::SetAggregate(Aggregate a)
{
    const int row = ListView1->indexOfTopLevelItem(ListView1->currentItem());
    // The check is repeated here because the method can be called without the menu, whose disabled
    // entries would otherwise prevent the call.
    if (row < 0 || !sqlwizard::Allows(m_choices[row].field, a))
        return;
    m_choices[row].aggregate = a;
    refreshList();
    // refreshList() deleted the old items and the current row with them, so the row is selected
    // again by number.
    ListView1->setCurrentItem(ListView1->topLevelItem(row));
}

void Tfrm_sqlbuild::DeleteCurrent()
{
    const int row = ListView1->indexOfTopLevelItem(ListView1->currentItem());
    if (row < 0)
        return;
    // Later choices move up by one: after deleting row 1 of 0, 1 and 2, the former row 2 is row 1.
    // The rebuilt list then matches again.
    m_choices.removeAt(row);
    refreshList();
    updateButtons();
}

void Tfrm_sqlbuild::refreshList()
{
    ListView1->clear();
    for (const sqlwizard::Choice& c : m_choices)
        new QTreeWidgetItem(ListView1, {c.field.caption.isEmpty() ? c.field.name : c.field.caption,
                                        sqlwizard::AggregateCaption(c.aggregate)});
}

QString Tfrm_sqlbuild::Statement() const { return Memo1->toPlainText(); }

bool Tfrm_sqlbuild::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListView1->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both types.
            // Accepting the enter event is what makes the later move and drop events arrive.
            auto* e = static_cast<QDragMoveEvent*>(event);
            if (e->mimeData()->hasFormat(QString::fromLatin1(kFieldMime))) {
                e->acceptProposedAction();
                return true;
            }
            break;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            if (!e->mimeData()->hasFormat(QString::fromLatin1(kFieldMime)))
                break;
            const QString names = QString::fromUtf8(e->mimeData()->data(QString::fromLatin1(kFieldMime)));
            // Each name is added separately and in order. A name that is not among the table's
            // fields is passed over, since AddField() returns false for it and the result is not
            // used here.
            for (const QString& name : names.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                AddField(name);
            e->acceptProposedAction();
            return true;
        }
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace pelor

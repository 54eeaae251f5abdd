// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/forms/Tfrm_LjData.h"

#include "collection/filing/FilingRun.h"
#include "collection/forms/Tfrm_makejuan.h"
#include "core/Session.h"
#include "core/UserState.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Collects document libraries into a list and files them into one archive type. FormShow reads the
// libraries into m_roots and gives each tree node its indices into it, which these roles hold. A
// drop on the list reaches AddEntry through the event filter, a double click takes an entry out
// again, and btn1Click passes the listed records to RunFiling. m_listed and the rows of
// LstVw_TableName run in parallel, so both must change together and in the same order.
constexpr int kRootRole = Qt::UserRole;
// The index within the root's libraries, or -1 when the node is the root itself.
constexpr int kLibraryRole = Qt::UserRole + 1;
const QString kCategory = QStringLiteral("收发文");

QGroupBox* Framed(const QString& caption, QWidget* inside, QWidget* parent)
{
    auto* box = new QGroupBox(caption, parent);
    auto* l = new QVBoxLayout(box);
    // Adding the widget to this layout also makes the box its parent, in place of the dialog it
    // was created with.
    l->addWidget(inside);
    return box;
}

}  // namespace

Tfrm_LjData::Tfrm_LjData(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frm_LjData"));
    setWindowTitle(QStringLiteral("收发文立卷"));
    resize(640, 440);
    Label3 = new QLabel(QStringLiteral("收发文自动组卷时：选择收发文数据范围与档案类型"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    TrVw_TableName = new QTreeWidget(this);
    TrVw_TableName->setObjectName(QStringLiteral("TrVw_TableName"));
    TrVw_TableName->setHeaderHidden(true);
    TrVw_TableName->setDragEnabled(true);
    TrVw_TableName->setDragDropMode(QAbstractItemView::DragOnly);
    LstVw_TableName = new QTreeWidget(this);
    LstVw_TableName->setObjectName(QStringLiteral("LstVw_TableName"));
    LstVw_TableName->setRootIsDecorated(false);
    LstVw_TableName->setHeaderLabels({QStringLiteral("选择的数据表"), QStringLiteral("类别")});
    LstVw_TableName->header()->resizeSection(0, 200);
    LstVw_TableName->setAcceptDrops(true);
    LstVw_TableName->viewport()->setAcceptDrops(true);
    // A view receives drags and drops on its viewport, so the filter has to sit there and not on
    // the list itself. It sees the events before the list does.
    LstVw_TableName->viewport()->installEventFilter(this);
    Cmbx_VolFile = new QComboBox(this);
    Cmbx_VolFile->setObjectName(QStringLiteral("Cmbx_VolFile"));
    btn1 = new QPushButton(QStringLiteral("组卷"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn2 = new QPushButton(QStringLiteral("退出"), this);
    btn2->setObjectName(QStringLiteral("btn2"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    auto* lists = new QHBoxLayout;
    lists->addWidget(Framed(QStringLiteral("收发文文件列表："), TrVw_TableName, this), 1);
    lists->addWidget(Framed(QStringLiteral("选择结果："), LstVw_TableName, this), 1);
    layout->addLayout(lists, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("档案类型列表："), this));
    bottom->addWidget(Cmbx_VolFile, 1);
    bottom->addStretch(1);
    bottom->addWidget(btn1);
    bottom->addWidget(btn2);
    layout->addLayout(bottom);

    connect(Cmbx_VolFile, &QComboBox::currentTextChanged, this, &Tfrm_LjData::UpdateButton);
    connect(LstVw_TableName, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { RemoveEntry(item); });
    connect(btn1, &QPushButton::clicked, this, &Tfrm_LjData::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &QDialog::reject);
    // Run from the constructor, so the tree and the type box are filled before the dialog is first
    // shown.
    FormShow();
}

void Tfrm_LjData::FormShow()
{
    m_roots = ReadFilingLibraries(m_session);
    for (int r = 0; r < m_roots.size(); ++r) {
        auto* root = new QTreeWidgetItem(TrVw_TableName, {m_roots[r].root.name});
        // Indices are stored instead of the records, so m_roots must keep its order as long as the
        // tree shows these nodes.
        root->setData(0, kRootRole, r);
        root->setData(0, kLibraryRole, -1);
        for (int l = 0; l < m_roots[r].libraries.size(); ++l) {
            auto* lib = new QTreeWidgetItem(root, {m_roots[r].libraries[l].name});
            lib->setData(0, kRootRole, r);
            lib->setData(0, kLibraryRole, l);
        }
    }
    TrVw_TableName->expandAll();
    Cmbx_VolFile->addItems(ReadFilingTypes(m_session));
    // Adding items to an empty box selects the first one. Resetting to -1 makes the user choose a
    // type on purpose and keeps the filing button disabled until then.
    Cmbx_VolFile->setCurrentIndex(-1);
    UpdateButton();
}

void Tfrm_LjData::UpdateButton()
{
    // Depends on both the type and the list, so it is run again when the type text changes and
    // after entries are added or removed.
    btn1->setEnabled(!Cmbx_VolFile->currentText().trimmed().isEmpty() && !m_listed.isEmpty());
}

bool Tfrm_LjData::AddEntry(QTreeWidgetItem* node)
{
    if (!node)
        return false;
    const int r = node->data(0, kRootRole).toInt();
    const int l = node->data(0, kLibraryRole).toInt();
    // There is no lower check on l, because -1 is valid and means the root. With two libraries, l
    // may be -1, 0 or 1, and 2 is refused.
    if (r < 0 || r >= m_roots.size() || l >= m_roots[r].libraries.size())
        return false;
    const TTableNameRec& root = m_roots[r].root;
    const TTableNameRec& rec = l < 0 ? root : m_roots[r].libraries[l];
    // The decision is made against what is already listed, so the same node can be accepted once
    // and refused later.
    if (!CanListFilingEntry(m_listed, root, rec))
        return false;
    const FilingListEntry entry{FilingEntryCaption(root, rec), rec};
    // The record and its row are both appended, which keeps row i equal to m_listed[i]. Sorting
    // the list widget would break this.
    m_listed << entry;
    new QTreeWidgetItem(LstVw_TableName, {entry.caption, kCategory});
    UpdateButton();
    return true;
}

void Tfrm_LjData::RemoveEntry(QTreeWidgetItem* item)
{
    const int at = LstVw_TableName->indexOfTopLevelItem(item);
    if (at < 0)
        return;
    // takeTopLevelItem gives up ownership, so the item has to be deleted here. Removing row 1 of
    // three moves the third entry to index 1 in the widget and in m_listed alike.
    delete LstVw_TableName->takeTopLevelItem(at);
    m_listed.removeAt(at);
    UpdateButton();
}

bool Tfrm_LjData::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LstVw_TableName->viewport()) {
        // Only entries of the tree are taken: they travel as its item data.
        const auto fromTree = [this](QDropEvent* e) {
            // The dragged data is checked for its format but not decoded. The entry is taken from
            // the tree's current item, which the mouse press that starts the drag has set.
            return e->mimeData() && e->mimeData()->hasFormat(QStringLiteral("application/x-qabstractitemmodeldatalist"))
                   && TrVw_TableName->currentItem();
        };
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Drag enter and drag move events both derive from QDropEvent, so one cast serves the
            // two cases.
            auto* e = static_cast<QDropEvent*>(event);
            if (fromTree(e))
                e->acceptProposedAction();
            else
                e->ignore();
            // Returning true ends the handling here; otherwise the list would go on to apply its
            // own drop rules.
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            if (fromTree(e)) {
                // AddEntry makes the same checks as for a call from outside, so an entry it
                // refuses leaves the list unchanged.
                AddEntry(TrVw_TableName->currentItem());
                e->acceptProposedAction();
            }
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrm_LjData::btn1Click()
{
    QList<TTableNameRec> entries;
    for (const FilingListEntry& e : std::as_const(m_listed))
        entries << e.rec;
    const QString fonds = StateOf(m_session).CurrentUser.QZH;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const FilingOutcome out = RunFiling(m_session, entries, Cmbx_VolFile->currentText().trimmed(),
                                        [&](const QString& code, const QString& condition, const QString& flag) {
                                            // Override cursors form a stack, so the wait cursor is
                                            // taken off while the forming dialog needs input and
                                            // put back before the filing goes on. This keeps the
                                            // final restore after RunFiling balanced, however many
                                            // volumes are formed.
                                            QApplication::restoreOverrideCursor();
                                            const bool formed = ShowMakeVolume(m_session, code, condition, fonds, flag, this);
                                            QApplication::setOverrideCursor(Qt::WaitCursor);
                                            return formed;
                                        });
    QApplication::restoreOverrideCursor();
    // With any other result the form stays open with its list and type, so the user can change
    // them and try again.
    if (out.result == FilingResult::Filed)
        accept();
}

bool ShowFilingForm(Session& session, QWidget* parent)
{
    Tfrm_LjData form(session, parent);
    // The dialog's result is not looked at, so the answer is the same whether something was filed
    // or the user left.
    form.exec();
    return true;
}

}  // namespace pelor

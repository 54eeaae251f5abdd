// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/TfrmsetCorrespondRMSY.h"

#include "core/Database.h"
#include "core/Query.h"
#include "core/Session.h"
#include "platform/Prompter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

// Relates chosen rows of a 人名索引 type to records of another archive type by pairs of fields the
// user puts together. ShowCorrespondRMSY checks the type and the selection, then runs the dialog.
// There the two type boxes fill the two field boxes, chosen pairs collect in the condition list,
// and update() hands them with the row ids to RelateIndexRows and shows its memo on the second
// page. Each box entry carries a whole tCorrespondRecord as its data, which is why the type is
// made known to QVariant here.
Q_DECLARE_METATYPE(pelor::tCorrespondRecord)

namespace pelor {
namespace {

const QString kCaption = QStringLiteral("系统提示");

QPushButton* Button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// An empty box yields a default record, so its table and field name are empty; the callers test
// for that instead of looking at the index.
tCorrespondRecord RecordOf(const QComboBox* box)
{
    return box->currentData().value<tCorrespondRecord>();
}

}  // namespace

TfrmsetCorrespondRMSY::TfrmsetCorrespondRMSY(Session& s, QList<int> indexDids, QWidget* parent)
    : QDialog(parent), m_s(s), m_dids(std::move(indexDids))
{
    setObjectName(QStringLiteral("TfrmsetCorrespondRMSY"));
    setWindowTitle(QStringLiteral("人名索引对应关系设置"));
    resize(640, 460);
    auto* layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    layout->addWidget(m_pages);

    // Made without a parent, like the second page below; addTab hands both to the tab widget,
    // which then owns them.
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* note = new QLabel(QStringLiteral("从外部导入至系统中的人名索引数据,未与其它档案类型中的数据相关联,通过该功能,可将数据进行关联"), page);
    note->setWordWrap(true);
    v->addWidget(note);
    auto* grid = new QGridLayout;
    m_indexType = new QComboBox(page);
    m_indexType->setObjectName(QStringLiteral("cbRmsy"));
    m_otherType = new QComboBox(page);
    m_otherType->setObjectName(QStringLiteral("cbOther"));
    m_indexField = new QComboBox(page);
    m_indexField->setObjectName(QStringLiteral("cbRmsyField"));
    m_otherField = new QComboBox(page);
    m_otherField->setObjectName(QStringLiteral("cbOtherField"));
    grid->addWidget(new QLabel(QStringLiteral("人名索引"), page), 0, 0);
    grid->addWidget(m_indexType, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("其它档案类型"), page), 0, 2);
    grid->addWidget(m_otherType, 0, 3);
    grid->addWidget(m_indexField, 1, 1);
    grid->addWidget(m_otherField, 1, 3);
    v->addLayout(grid);
    m_conditions = new QTreeWidget(page);
    m_conditions->setObjectName(QStringLiteral("lvConditions"));
    m_conditions->setRootIsDecorated(false);
    m_conditions->setHeaderLabels({QStringLiteral("人名索引字段"), QStringLiteral("其它档案类型字段")});
    v->addWidget(m_conditions);
    auto* buttons = new QHBoxLayout;
    QPushButton* add = Button(page, "btnAdd", "添加关联条件");
    QPushButton* del = Button(page, "btnDelete", "删除关联条件");
    QPushButton* upd = Button(page, "btnUpdate", "更新档案关系设置");
    QPushButton* close = Button(page, "btnClose", "关闭");
    for (QPushButton* b : {add, del, upd, close})
        buttons->addWidget(b);
    v->addLayout(buttons);
    m_pages->addTab(page, QStringLiteral("人名索引字段关联设置"));

    auto* faults = new QWidget;
    auto* fv = new QVBoxLayout(faults);
    auto* faultNote = new QLabel(QStringLiteral("以下为未关联成功的数据，请检查关联条件是否能唯一确定其它档案类型中的一份文件"), faults);
    faultNote->setWordWrap(true);
    fv->addWidget(faultNote);
    m_memo = new QPlainTextEdit(faults);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    fv->addWidget(m_memo);
    auto* fb = new QHBoxLayout;
    QPushButton* clear = Button(faults, "btnClear", "清空");
    QPushButton* close2 = Button(faults, "btnClose2", "关闭");
    fb->addStretch();
    fb->addWidget(clear);
    fb->addWidget(close2);
    fv->addLayout(fb);
    m_pages->addTab(faults, QStringLiteral("未关联成功的数据"));

    Query q(m_s.db());
    if (q.open(QStringLiteral("Select CODE, CHNAME, GLMS from S_DALX Where STATUS=0 ORDER BY CODE")))
        for (; !q.eof(); q.next()) {
            // The data table's name is built from the code: CODE 12 gives D_FILE12. The field name
            // stays empty in a type's entry; fillFields sets it in the entries of the field boxes.
            tCorrespondRecord r{q.value(0).toInt(), q.value(2).toInt(), QStringLiteral("D_FILE") + q.value(0).toString().trimmed(),
                                {}, q.value(1).toString().trimmed()};
            // GLMS 4 and 5 mark the index types, the same test ShowCorrespondRMSY makes before it
            // opens the dialog; the two must agree.
            QComboBox* box = (r.glms == 4 || r.glms == 5) ? m_indexType : m_otherType;
            box->addItem(r.chname, QVariant::fromValue(r));
        }
    // Connected after the type boxes are filled, so that adding the first entry doesn't already
    // query the fields. The two direct calls below do the first fill instead.
    connect(m_indexType, &QComboBox::currentIndexChanged, this, [this] { fillFields(m_indexType, m_indexField); });
    connect(m_otherType, &QComboBox::currentIndexChanged, this, [this] { fillFields(m_otherType, m_otherField); });
    connect(m_indexField, &QComboBox::currentIndexChanged, this, &TfrmsetCorrespondRMSY::matchOtherField);
    fillFields(m_indexType, m_indexField);
    fillFields(m_otherType, m_otherField);
    connect(add, &QPushButton::clicked, this, &TfrmsetCorrespondRMSY::addCondition);
    connect(del, &QPushButton::clicked, this, &TfrmsetCorrespondRMSY::removeCondition);
    connect(upd, &QPushButton::clicked, this, &TfrmsetCorrespondRMSY::update);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(close2, &QPushButton::clicked, this, &QDialog::reject);
    connect(clear, &QPushButton::clicked, m_memo, &QPlainTextEdit::clear);
}

// Lists the fields from the table named F_ plus the data table, such as F_D_FILE12, without those
// whose FCATTR is 21 or more. With no type chosen the field box stays empty, and addCondition then
// refuses.
void TfrmsetCorrespondRMSY::fillFields(QComboBox* type, QComboBox* fields)
{
    fields->clear();
    const tCorrespondRecord t = RecordOf(type);
    if (t.table.isEmpty())
        return;
    Query q(m_s.db());
    if (q.open(QStringLiteral("Select FIELDNAME, CHNAME From F_") + t.table + QStringLiteral(" Where FCATTR<21 ORDER BY DID")))
        for (; !q.eof(); q.next()) {
            // Starts from the type's record, so each field entry keeps the table; only the field
            // name and the caption are replaced.
            tCorrespondRecord r = t;
            r.fieldName = q.value(0).toString().trimmed();
            r.chname = q.value(1).toString().trimmed();
            fields->addItem(r.chname, QVariant::fromValue(r));
        }
    // A refill of the index fields matches through their change signal as well, but the other box
    // has no such signal, so its refill needs this call.
    matchOtherField();
}

// Matches by caption, exactly and in one direction: choosing 姓名 on the index side selects 姓名 on
// the other if it exists. Without a match the other box keeps its choice, and a choice made there
// changes nothing on the index side.
void TfrmsetCorrespondRMSY::matchOtherField()
{
    const int at = m_otherField->findText(m_indexField->currentText());
    if (at >= 0)
        m_otherField->setCurrentIndex(at);
}

void TfrmsetCorrespondRMSY::addCondition()
{
    const tCorrespondRecord i = RecordOf(m_indexField), o = RecordOf(m_otherField);
    if (i.fieldName.isEmpty() || o.fieldName.isEmpty())
        return;
    auto* item = new QTreeWidgetItem(m_conditions, {i.chname, o.chname});
    // The columns show captions, while the real field names travel hidden in the same row;
    // conditions() reads both back.
    item->setData(0, Qt::UserRole, i.fieldName);
    item->setData(1, Qt::UserRole, o.fieldName);
}

void TfrmsetCorrespondRMSY::removeCondition()
{
    // Deleting an item takes it out of the tree, and deleting null does nothing, so no check for a
    // current row is needed.
    delete m_conditions->currentItem();
}

QList<RelationCondition> TfrmsetCorrespondRMSY::conditions() const
{
    QList<RelationCondition> list;
    for (int i = 0; i < m_conditions->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = m_conditions->topLevelItem(i);
        list.append({it->text(0), it->text(1), it->data(0, Qt::UserRole).toString(), it->data(1, Qt::UserRole).toString()});
    }
    return list;
}

// Runs the relation once there is a condition and the user has agreed. The tables come from the
// type boxes as they stand now. The name hides QWidget::update(), so a repaint of this dialog has
// to be asked for with the base class name.
void TfrmsetCorrespondRMSY::update()
{
    const QList<RelationCondition> list = conditions();
    if (list.isEmpty()) {
        m_s.prompter.message(kCaption, QStringLiteral("对不起，您还没有设置对应关系，无法进行更新。"), BoxIcon::Information);
        return;
    }
    if (!m_s.prompter.question(kCaption, RelationQuestion()))
        return;
    const RelationResult r =
        RelateIndexRows(m_s.db(), RecordOf(m_indexType).table, RecordOf(m_otherType).table, list, m_dids);
    // A failed run leaves the memo of the last successful one in place; the message below is shown
    // in both cases.
    if (r.ok)
        m_memo->setPlainText(r.memo);
    m_s.prompter.message(kCaption, RelationOutcomeText(r), BoxIcon::Information);
}

// Three checks come before the dialog, each with its own message: a type is chosen, it is an index
// type, and rows are selected. The type code serves the check alone and is not passed on.
void ShowCorrespondRMSY(Session& s, int typeCode, const QList<int>& selectedDids, QWidget* parent)
{
    if (typeCode <= 0) {
        s.prompter.message(kCaption, QStringLiteral("对不起，请首先选择“人名索引”档案类型。"), BoxIcon::Information);
        return;
    }
    bool ok = false;
    const int glms = s.db().scalar(QStringLiteral("Select GLMS from S_DALX Where STATUS=0 And CODE=?"), {typeCode}, &ok).toInt();
    // A failed query is refused like a wrong type. A code without a row or with an empty GLMS
    // reads as 0 and is refused too.
    if (!ok || (glms != 4 && glms != 5)) {
        s.prompter.message(kCaption, QStringLiteral("对不起，该功能只针对“人名索引”档案类型有效。"), BoxIcon::Information);
        return;
    }
    if (selectedDids.isEmpty()) {
        s.prompter.message(kCaption, QStringLiteral("请先选择需要进行对应的数据。"), BoxIcon::Information);
        return;
    }
    TfrmsetCorrespondRMSY dialog(s, selectedDids, parent);
    dialog.exec();
}

}  // namespace pelor

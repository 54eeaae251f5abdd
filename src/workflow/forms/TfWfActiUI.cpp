// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfWfActiUI.h"

#include "FlowDialogParts.h"
#include "TFlowSelUser.h"
#include "workflow/flows/ApproverTree.h"
#include "workflow/flows/DmMain.h"
#include "workflow/forms/FlowChartPainter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace pelor {

using namespace flowchart;

namespace {

// Item data slot for an approver's user code. The row shows just the name, and btnRemoveClick
// needs the code to rebuild the approvers from the rows.
constexpr int kApproverRole = Qt::UserRole + 1;

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w = 60)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 22);
    return l;
}

// The entries are added before the caller connects any signal, so the automatic choice of the
// first entry is not taken for an edit.
QComboBox* list(QWidget* parent, const QString& name, const QStringList& entries, int x, int y, int w)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(entries);
    c->setGeometry(x, y, w, 24);
    return c;
}

}  // namespace

// Builds the pages and their controls without any activity data. Fill() has to run before the
// dialog is shown, since it supplies the kind, the values and the page layout.
TfWfActiUI::TfWfActiUI(FlowContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("fWfActiUI"));
    setWindowTitle(ActivityCaption(0));
    setFixedSize(440, 344);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setGeometry(6, 6, 428, 292);
    // The order is fixed: the builders below take the pages by index, and Fill() hides pages 3 and
    // 4 for the reduced kinds.
    const QStringList pageNames{"tsGeneral", "tsImage", "tsEdge", "tsFlow", "tsUser"};
    const QStringList captions{"一般", "图象", "边框", "流转设置", "权限用户"};
    for (int i = 0; i < 5; ++i) {
        auto* page = new QWidget;
        page->setObjectName(pageNames[i]);
        m_pages->addTab(page, captions[i]);
    }
    buildGeneralPage(m_pages->widget(0));
    buildImagePage(m_pages->widget(1));
    buildEdgePage(m_pages->widget(2));
    buildFlowPage(m_pages->widget(3));
    buildUserPage(m_pages->widget(4));
    const OkCancel b = AddOkCancel(this, 264, 308);
    connect(b.ok, &QPushButton::clicked, this, &TfWfActiUI::btnOKClick);
}

// Records that the user changed a control. While Fill() loads values the same signals fire, and
// m_filling keeps them from counting as edits. The marks are handed to WriteActivity along with
// the values, so a control without a mark() call would look untouched there.
void TfWfActiUI::mark(const QString& control)
{
    if (!m_filling)
        m_marks.Mark(control);
}

void TfWfActiUI::buildGeneralPage(QWidget* page)
{
    m_textLabel = label(page, QStringLiteral("文本"), 10, 10, 36);
    m_textLabel->setObjectName(QStringLiteral("lblText"));
    m_font = new QToolButton(page);
    m_font->setObjectName(QStringLiteral("sbFont"));
    m_font->setText(QStringLiteral("..."));
    m_font->setGeometry(48, 10, 26, 22);
    m_memoText = new QPlainTextEdit(page);
    m_memoText->setObjectName(QStringLiteral("memoText"));
    m_memoText->setGeometry(80, 10, 330, 60);
    connect(m_memoText, &QPlainTextEdit::textChanged, this, [this] { mark(QStringLiteral("memoText")); });
    connect(m_font, &QToolButton::clicked, this, [this] {
        // The chosen font goes straight into m_values, which is why collect() has no line for it.
        // A cancelled choice sets no mark.
        if (ChooseFont(this, m_values.font))
            mark(QStringLiteral("sbFont"));
    });

    label(page, QStringLiteral("文本位置"), 10, 82);
    m_textPosition = list(page, QStringLiteral("cbTextPosition"), PositionEntries(), 80, 80, 120);
    label(page, QStringLiteral("形状"), 220, 82, 40);
    m_shape = list(page, QStringLiteral("cbShapeStyle"), ShapeEntries(), 270, 80, 140);
    connect(m_textPosition, &QComboBox::currentIndexChanged, this, [this] { mark(QStringLiteral("cbTextPosition")); });
    connect(m_shape, &QComboBox::currentIndexChanged, this, [this] { mark(QStringLiteral("cbShapeStyle")); });

    struct Box {
        QSpinBox** box;
        const char* name;
        const char* caption;
        int min, max, x, y;
    };
    // Each row holds the address of a member pointer, so the loop both creates the spin box and
    // stores it in its member.
    const Box boxes[] = {{&m_shapeWidth, "seShapeWidth", "线宽", 1, 10, 10, 116},
                         {&m_height, "seHeight", "高", 1, 600, 150, 116},
                         {&m_width, "seWidth", "宽", 1, 800, 290, 116},
                         {&m_left, "edtLeft", "左", -3000, 3000, 10, 150},
                         {&m_top, "edtTop", "上", -3000, 3000, 150, 150}};
    for (const Box& b : boxes) {
        label(page, QString::fromUtf8(b.caption), b.x, b.y + 2, 36);
        const QString name = QString::fromLatin1(b.name);
        *b.box = NumberBox(page, name, b.min, b.max, kFlowNumberMin, kFlowNumberMax);
        (*b.box)->setGeometry(b.x + 40, b.y, 80, 24);
        // The name is captured by value, as the local variable ends with each pass of the loop.
        connect(*b.box, &QSpinBox::valueChanged, this, [this, name] { mark(name); });
    }

    label(page, QStringLiteral("颜色"), 10, 194, 36);
    m_color = new ColorPanel(QStringLiteral("pColor"), page);
    m_color->setGeometry(50, 192, 60, 24);
    label(page, QStringLiteral("背景色"), 130, 194, 44);
    m_bkColor = new ColorPanel(QStringLiteral("pBkColor"), page);
    m_bkColor->setGeometry(178, 192, 60, 24);
    connect(m_color, &ColorPanel::chosen, this, [this] { mark(QStringLiteral("pColor")); });
    connect(m_bkColor, &ColorPanel::chosen, this, [this] { mark(QStringLiteral("pBkColor")); });
    m_transparent = new QCheckBox(QStringLiteral("透明"), page);
    m_transparent->setObjectName(QStringLiteral("cbTransparent"));
    m_transparent->setGeometry(260, 192, 80, 24);
    connect(m_transparent, &QCheckBox::toggled, this, [this] { mark(QStringLiteral("cbTransparent")); });
}

// A row of lwImage stands for the image with the same number, so the current row is the image
// index itself and -1 means no image.
void TfWfActiUI::buildImagePage(QWidget* page)
{
    m_images = new QListWidget(page);
    m_images->setObjectName(QStringLiteral("lwImage"));
    m_images->setViewMode(QListView::IconMode);
    m_images->setGeometry(10, 10, 400, 190);
    connect(m_images, &QListWidget::currentRowChanged, this, [this] { mark(QStringLiteral("lwImage")); });
    label(page, QStringLiteral("图象位置"), 10, 214);
    m_imagePosition = list(page, QStringLiteral("cbImagePosition"), PositionEntries(), 80, 212, 120);
    connect(m_imagePosition, &QComboBox::currentIndexChanged, this, [this] { mark(QStringLiteral("cbImagePosition")); });
    auto* clear = new QPushButton(QStringLiteral("清除图象"), page);
    clear->setObjectName(QStringLiteral("btnClearImage"));
    clear->setGeometry(320, 212, 90, 26);
    connect(clear, &QPushButton::clicked, this, [this] {
        m_images->setCurrentRow(-1);
        m_images->clearSelection();
        // Marked directly, because currentRowChanged stays silent when the row already was -1.
        // That happens when the activity's image index lies past the end of the list: with index 7
        // and 5 images Fill() selects no row, and clearing must still count as a change.
        m_marks.Mark(QStringLiteral("lwImage"));
    });
}

// Makes one check box per entry of the two flag tables. Fill() and collect() pair box i with table
// entry i, so the boxes must be pushed in table order and none may be left out.
void TfWfActiUI::buildEdgePage(QWidget* page)
{
    auto* edges = new QGroupBox(QStringLiteral("边缘样式"), page);
    edges->setObjectName(QStringLiteral("gbEdgeStyle"));
    edges->setGeometry(10, 8, 130, 150);
    int y = 24;
    for (const EdgeBox& e : EdgeStyleBoxes()) {
        auto* box = new QCheckBox(QString::fromUtf8(e.caption), edges);
        box->setObjectName(QString::fromLatin1(e.name));
        box->setGeometry(12, y, 110, 22);
        y += 28;
        const QString name = box->objectName();
        connect(box, &QCheckBox::toggled, this, [this, name] { mark(name); });
        m_edgeStyle.push_back(box);
    }
    auto* sides = new QGroupBox(QStringLiteral("边界样式"), page);
    sides->setObjectName(QStringLiteral("gbEdgeSides"));
    sides->setGeometry(150, 8, 260, 170);
    int i = 0;
    for (const EdgeBox& e : EdgeSideBoxes()) {
        auto* box = new QCheckBox(QString::fromUtf8(e.caption), sides);
        box->setObjectName(QString::fromLatin1(e.name));
        // Five boxes to a column: the box with i = 6 goes to column 1, row 1, at x = 12 + 120 =
        // 132 and y = 24 + 28 = 52.
        box->setGeometry(12 + (i / 5) * 120, 24 + (i % 5) * 28, 110, 22);
        ++i;
        const QString name = box->objectName();
        connect(box, &QCheckBox::toggled, this, [this, name] { mark(name); });
        m_edgeSides.push_back(box);
    }
}

void TfWfActiUI::buildFlowPage(QWidget* page)
{
    auto* group = new QGroupBox(QStringLiteral("流转方式"), page);
    group->setObjectName(QStringLiteral("rgFlowStyle"));
    group->setGeometry(10, 8, 200, 80);
    m_and = new QRadioButton(QStringLiteral("AND"), group);
    m_and->setObjectName(QStringLiteral("rbAnd"));
    m_and->setGeometry(14, 24, 80, 22);
    m_or = new QRadioButton(QStringLiteral("OR"), group);
    m_or->setObjectName(QStringLiteral("rbOr"));
    m_or->setGeometry(14, 50, 80, 22);
    m_or->setChecked(true);
    // Radio buttons with the same parent exclude each other, so a switch in either direction
    // toggles AND. One connection therefore covers both buttons.
    connect(m_and, &QRadioButton::toggled, this, [this] { mark(QStringLiteral("rgFlowStyle")); });
    m_canEnd = new QCheckBox(QStringLiteral("是否可结束流程"), page);
    m_canEnd->setObjectName(QStringLiteral("ckbCanEnd"));
    m_canEnd->setGeometry(14, 100, 200, 22);
    connect(m_canEnd, &QCheckBox::toggled, this, [this] { mark(QStringLiteral("ckbCanEnd")); });
}

void TfWfActiUI::buildUserPage(QWidget* page)
{
    m_users = new QListWidget(page);
    m_users->setObjectName(QStringLiteral("ListUser"));
    // Several rows can be selected at once, and btnRemoveClick deletes all of them.
    m_users->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_users->setGeometry(10, 10, 300, 200);
    const QStringList names{"btnSelect", "btnRemove", "btnClear"};
    const QStringList captions{"选择", "移除", "清除"};
    QPushButton* buttons[3];
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new QPushButton(captions[i], page);
        buttons[i]->setObjectName(names[i]);
        buttons[i]->setGeometry(322, 10 + i * 36, 86, 26);
        buttons[i]->setAutoDefault(false);
    }
    connect(buttons[0], &QPushButton::clicked, this, &TfWfActiUI::btnSelectClick);
    connect(buttons[1], &QPushButton::clicked, this, &TfWfActiUI::btnRemoveClick);
    connect(buttons[2], &QPushButton::clicked, this, &TfWfActiUI::btnClearClick);
    m_dataDept = new QCheckBox(QStringLiteral("数据所在部门赋权人"), page);
    m_dataDept->setObjectName(QStringLiteral("ckbDataDept"));
    m_dataDept->setGeometry(10, 218, 180, 22);
    m_userDept = new QCheckBox(QStringLiteral("申请人所在部门赋权人"), page);
    m_userDept->setObjectName(QStringLiteral("ckbUserDept"));
    m_userDept->setGeometry(196, 218, 200, 22);
    connect(m_dataDept, &QCheckBox::toggled, this, [this] { mark(QStringLiteral("ckbDataDept")); });
    connect(m_userDept, &QCheckBox::toggled, this, [this] { mark(QStringLiteral("ckbUserDept")); });
}

// Loads an object's properties into the controls and forgets earlier marks, so that afterwards the
// marks stand for the user's changes alone. The order matters: m_filling is set before the first
// control is touched and released after the last.
void TfWfActiUI::Fill(TdxCustomFlowChart& chart, const TdxFcObject& obj, int kind)
{
    m_filling = true;
    m_kind = kind;
    m_values = ReadActivity(obj);
    setWindowTitle(ActivityCaption(kind));
    // Reduced kinds have no editable text, flow settings or approvers here. The memo and two pages
    // are hidden, and the font button moves into the memo's place. Each setting is also written
    // for the other case, so a second Fill() with another kind restores the full layout.
    const bool reduced = IsReducedKind(kind);
    m_memoText->setEnabled(!reduced);
    m_memoText->setVisible(!reduced);
    m_pages->setTabVisible(3, !reduced);
    m_pages->setTabVisible(4, !reduced);
    m_textLabel->setText(reduced ? QStringLiteral("字体") : QStringLiteral("文本"));
    m_font->move(reduced ? m_memoText->pos() : QPoint(48, 10));

    m_memoText->setPlainText(m_values.text);
    m_textPosition->setCurrentIndex(m_values.textPosition);
    m_shape->setCurrentIndex(m_values.shape);
    m_shapeWidth->setValue(m_values.frameWidth);
    m_top->setValue(m_values.top);
    m_left->setValue(m_values.left);
    m_height->setValue(m_values.height);
    m_width->setValue(m_values.width);
    m_images->clear();
    // A chart may have no image list; the list widget then stays empty and the row set below
    // becomes -1.
    if (FlowChartImages* images = chart.Images()) {
        // Only a FlowChartImageList can supply pictures. With another image list the rows show
        // their numbers alone, but the row count and the indexes stay right.
        const auto* pixmaps = dynamic_cast<const workflow::FlowChartImageList*>(images);
        for (int i = 0; i < images->Count(); ++i) {
            auto* item = new QListWidgetItem(QString::number(i), m_images);
            if (pixmaps)
                item->setIcon(QIcon(pixmaps->Pixmap(i)));
        }
    }
    // An index at or past the end selects no row. With 5 images, index 4 selects the last one and
    // index 5 gives -1.
    m_images->setCurrentRow(m_values.imageIndex < m_images->count() ? m_values.imageIndex : -1);
    m_imagePosition->setCurrentIndex(m_values.imagePosition);
    m_color->SetColor(m_values.frameColor);
    m_bkColor->SetColor(m_values.fillColor);
    m_transparent->setChecked(m_values.transparent);
    for (size_t i = 0; i < m_edgeStyle.size(); ++i)
        m_edgeStyle[i]->setChecked(m_values.edgeStyle & EdgeStyleBoxes()[i].flag);
    for (size_t i = 0; i < m_edgeSides.size(); ++i)
        m_edgeSides[i]->setChecked(m_values.edgeSides & EdgeSideBoxes()[i].flag);
    // The hidden pages are not loaded for a reduced kind. Otherwise flow style 0 means AND and any
    // other value OR.
    if (!reduced) {
        (m_values.flowStyle == 0 ? m_and : m_or)->setChecked(true);
        m_canEnd->setChecked(m_values.canEndFlow);
        m_dataDept->setChecked(m_values.dataDept);
        m_userDept->setChecked(m_values.userDept);
        fillApprovers();
    }
    // Drops the marks left from an earlier Fill(); this one set none, as m_filling held them back.
    m_marks.Clear();
    m_filling = false;
}

// Shows the approvers kept in m_values. The names are the visible text and the codes go along as
// item data, so two users with the same name remain distinct.
void TfWfActiUI::fillApprovers()
{
    // The list shows them sorted, and that order is what the objects get.
    SortApprovers(m_values.approvers);
    m_users->clear();
    for (const TUserData& u : m_values.approvers) {
        auto* item = new QListWidgetItem(u.userName);
        item->setData(kApproverRole, u.userCode);
        m_users->addItem(item);
    }
}

// The reverse of Fill(): reads the controls back into m_values, whether they were marked or not.
// The font and the approvers are missing here because their handlers keep m_values up to date
// themselves.
void TfWfActiUI::collect()
{
    m_values.text = m_memoText->toPlainText();
    m_values.textPosition = m_textPosition->currentIndex();
    m_values.shape = m_shape->currentIndex();
    m_values.frameWidth = m_shapeWidth->value();
    m_values.top = m_top->value();
    m_values.left = m_left->value();
    m_values.height = m_height->value();
    m_values.width = m_width->value();
    m_values.imageIndex = m_images->currentRow();
    m_values.imagePosition = m_imagePosition->currentIndex();
    m_values.frameColor = m_color->Color();
    m_values.fillColor = m_bkColor->Color();
    m_values.transparent = m_transparent->isChecked();
    // The flags are rebuilt from zero, so an unticked box clears its bit. Two ticked boxes with
    // the flags 1 and 4 would give 1 | 4 = 5. A bit that has no box in the table is not carried
    // over.
    m_values.edgeStyle = 0;
    for (size_t i = 0; i < m_edgeStyle.size(); ++i)
        if (m_edgeStyle[i]->isChecked())
            m_values.edgeStyle |= EdgeStyleBoxes()[i].flag;
    m_values.edgeSides = 0;
    for (size_t i = 0; i < m_edgeSides.size(); ++i)
        if (m_edgeSides[i]->isChecked())
            m_values.edgeSides |= EdgeSideBoxes()[i].flag;
    // Matches the reading in Fill(): 0 is AND, 1 is OR.
    m_values.flowStyle = m_and->isChecked() ? 0 : 1;
    m_values.canEndFlow = m_canEnd->isChecked();
    m_values.dataDept = m_dataDept->isChecked();
    m_values.userDept = m_userDept->isChecked();
}

// Collects the input, checks it for this kind and closes the dialog when it is accepted. A refusal
// shows its reason and leaves the dialog open; m_values already holds the refused input then, but
// the next OK collects everything again.
void TfWfActiUI::btnOKClick()
{
    collect();
    const QString refused = CheckActivity(m_kind, m_values);
    if (!refused.isEmpty()) {
        InfoBox(m_context.session, refused);
        return;
    }
    // When the text had to be adjusted, the memo is brought in line with m_values. The mark is set
    // as well, because the text now differs from the object's even if the user never typed in the
    // memo.
    if (SpaceReservedText(m_kind, m_values.text)) {
        m_memoText->setPlainText(m_values.text);
        m_marks.Mark(QStringLiteral("memoText"));
    }
    accept();
}

// Lets the user add approvers. The two department boxes are checked first, because together they
// decide the picker's mode and some combinations are refused before it opens.
void TfWfActiUI::btnSelectClick()
{
    const bool dataDept = m_dataDept->isChecked(), userDept = m_userDept->isChecked();
    if (const QString refused = CheckDepartments(dataDept, userDept); !refused.isEmpty()) {
        InfoBox(m_context.session, refused);
        return;
    }
    // The picker adds to m_values.approvers in place. fillApprovers then sorts the longer list and
    // shows it again, and the mark is set after every OK, even when no new user came in.
    if (ShowApproverPicker(m_context, m_values.approvers, ApproverModeFor(dataDept, userDept), this)) {
        fillApprovers();
        m_marks.Mark(QStringLiteral("ListUser"));
    }
}

void TfWfActiUI::btnRemoveClick()
{
    // selectedItems() returns a list of its own, so the loop is not disturbed by the deletions.
    // Deleting an item also takes its row out of the widget.
    for (QListWidgetItem* item : m_users->selectedItems())
        delete item;
    // The approvers are rebuilt from the rows that remain, the name from the text and the code
    // from the item data. The rows were sorted, so the new vector keeps that order.
    std::vector<TUserData> left;
    for (int i = 0; i < m_users->count(); ++i)
        left.push_back({m_users->item(i)->text(), m_users->item(i)->data(kApproverRole).toString()});
    m_values.approvers = std::move(left);
    m_marks.Mark(QStringLiteral("ListUser"));
}

void TfWfActiUI::btnClearClick()
{
    m_users->clear();
    // The rows and the vector must be emptied together, as collect() does not read the approvers
    // from the list.
    m_values.approvers.clear();
    m_marks.Mark(QStringLiteral("ListUser"));
}

// Runs the dialog for one object and writes the result through the view. obj only supplies the
// starting values: WriteActivity gets the view, the values and the marks, but not the object. The
// result is true when OK was pressed and the view has at least one object selected.
bool EditActivityProperties(FlowContext& context, TWfView& view, TdxFcObject* obj, int kind, QWidget* parent)
{
    // A drag begun by the double click ends where the pointer is, before the dialog takes the
    // mouse.
    view.CancelDrag();
    // The drag is ended before this test, so it stops even when there is no object to edit.
    if (!obj)
        return false;
    TfWfActiUI dialog(context, parent);
    // Without Fill() the dialog would show empty controls and use a kind that was never set.
    dialog.Fill(view, *obj, kind);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached only after OK, so a cancelled dialog leaves the chart untouched.
    WriteActivity(view, dialog.Values(), dialog.Marks());
    return view.SelectedObjectCount() > 0;
}

}  // namespace pelor

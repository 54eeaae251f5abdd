// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/Tfrm_BatEdit.h"

#include "controls/grid/ArchiveGrid.h"
#include "core/Messages.h"
#include "core/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Edits one field across the marked rows of a grid, using an expression that the user assembles
// from formulas, data fields and fixed strings. The expression and the run belong to m_logic; the
// dialog passes its inputs on and redraws the expression text after each change. Apply packs the
// target field and the mode settings into a request, follows the run on the progress bar and
// closes when it is done. ShowBatchEdit is the way in: it checks the grid and the marked rows,
// freezes the grid's controls around the modal dialog and restores the position afterwards.
template <typename W>
W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QSpinBox* spin(QWidget* parent, const char* name, int min, int value)
{
    auto* s = named(new QSpinBox(parent), name);
    // The range comes before the value because QSpinBox clamps a value to its current range, which
    // is 0 to 99 on a new box.
    s->setRange(min, 999999);
    s->setValue(value);
    return s;
}

}  // namespace

Tfrm_BatEdit::Tfrm_BatEdit(Session& session, ArchiveGrid& grid, const QString& table, QWidget* parent)
    : QDialog(parent), m_logic(session, grid, table)
{
    setObjectName(QStringLiteral("frm_BatEdit"));
    setWindowTitle(m_logic.Caption());

    cbbField = named(new QComboBox(this), "cbbField");
    cbbField->addItems(m_logic.Fields());
    // Adding items selects the first one by itself. Clearing that makes the user name the field to
    // change; until then Apply sends an empty target.
    cbbField->setCurrentIndex(-1);

    auto* expression = named(new QGroupBox(QStringLiteral("表达式"), this), "grpExpression");
    lblChild = named(new QLabel(m_logic.ChildLabel(), expression), "lblChild");
    // The label makes sense only for a table that has a child table.
    lblChild->setVisible(!m_logic.ChildTable().isEmpty());
    cbbFunction = named(new QComboBox(expression), "cbbFunction");
    cbbFunction->addItems(m_logic.Functions());
    cbbFunctionField = named(new QComboBox(expression), "cbbFunctionField");
    lblStart = named(new QLabel(QStringLiteral("起始值"), expression), "lblStart");
    edtStart = spin(expression, "edtStart", -999999, 1);
    lblWidth = named(new QLabel(QStringLiteral("位数"), expression), "lblWidth");
    edtWidth = spin(expression, "edtWidth", 0, 3);
    chkZero = named(new QCheckBox(QStringLiteral("零填充"), expression), "chkZero");
    chkZero->setChecked(true);
    btnAddFormula = named(new QPushButton(QStringLiteral("添加公式"), expression), "btnAddFormula");
    cbbDataField = named(new QComboBox(expression), "cbbDataField");
    cbbDataField->addItems(m_logic.Fields());
    btnAddField = named(new QPushButton(QStringLiteral("添加数据域"), expression), "btnAddField");
    edtString = named(new QLineEdit(expression), "edtString");
    btnAddString = named(new QPushButton(QStringLiteral("添加字符串"), expression), "btnAddString");
    edtExpression = named(new QLineEdit(expression), "edtExpression");
    // The text is only a view of the expression held by m_logic, so typing into it would change
    // nothing that Apply uses.
    edtExpression->setReadOnly(true);
    btnClear = named(new QPushButton(QStringLiteral("清除"), expression), "btnClear");

    auto* ex = new QGridLayout(expression);
    ex->addWidget(lblChild, 0, 0, 1, 4);
    ex->addWidget(cbbFunction, 1, 0);
    ex->addWidget(cbbFunctionField, 1, 1);
    auto* number = new QHBoxLayout;
    number->addWidget(lblStart);
    number->addWidget(edtStart);
    number->addWidget(lblWidth);
    number->addWidget(edtWidth);
    number->addWidget(chkZero);
    ex->addLayout(number, 1, 2);
    ex->addWidget(btnAddFormula, 1, 3);
    ex->addWidget(cbbDataField, 2, 0, 1, 3);
    ex->addWidget(btnAddField, 2, 3);
    ex->addWidget(edtString, 3, 0, 1, 3);
    ex->addWidget(btnAddString, 3, 3);
    ex->addWidget(named(new QLabel(QStringLiteral("表达式"), expression), "lblExpression"), 4, 0);
    ex->addWidget(edtExpression, 4, 1, 1, 2);
    ex->addWidget(btnClear, 4, 3);

    grpMode = named(new QGroupBox(QStringLiteral("修改方式"), this), "grpMode");
    rbAll = named(new QRadioButton(QStringLiteral("全部修改"), grpMode), "rbAll");
    rbPart = named(new QRadioButton(QStringLiteral("部分修改"), grpMode), "rbPart");
    rbFind = named(new QRadioButton(QStringLiteral("查找修改"), grpMode), "rbFind");
    // The three radio buttons share grpMode as parent, so Qt keeps them exclusive: checking one
    // unchecks the other two.
    rbAll->setChecked(true);
    edtPos = spin(grpMode, "edtPos", 1, 1);
    edtLen = spin(grpMode, "edtLen", 0, 0);
    edtFind = named(new QLineEdit(grpMode), "edtFind");
    auto* modes = new QGridLayout(grpMode);
    modes->addWidget(rbAll, 0, 0);
    modes->addWidget(rbPart, 1, 0);
    modes->addWidget(new QLabel(QStringLiteral("起始位置"), grpMode), 1, 1);
    modes->addWidget(edtPos, 1, 2);
    modes->addWidget(new QLabel(QStringLiteral("取值长度"), grpMode), 1, 3);
    modes->addWidget(edtLen, 1, 4);
    modes->addWidget(rbFind, 2, 0);
    modes->addWidget(new QLabel(QStringLiteral("查找值"), grpMode), 2, 1);
    modes->addWidget(edtFind, 2, 2, 1, 3);

    btnAdvanced = named(new QPushButton(QStringLiteral("高级>>"), this), "btnAdvanced");
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    // A new progress bar has no value yet; 0 makes it start out as an empty bar.
    ProgressBar1->setValue(0);
    btnOk = named(new QPushButton(QStringLiteral("确定"), this), "btnOk");
    btnCancel = named(new QPushButton(QStringLiteral("取消"), this), "btnCancel");

    auto* top = new QHBoxLayout;
    top->addWidget(named(new QLabel(QStringLiteral("修改字段"), this), "lblField"));
    top->addWidget(cbbField, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAdvanced);
    buttons->addWidget(ProgressBar1, 1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(expression);
    layout->addWidget(grpMode);
    layout->addLayout(buttons);

    connect(cbbFunction, &QComboBox::currentIndexChanged, this, &Tfrm_BatEdit::functionChosen);
    connect(btnAddFormula, &QPushButton::clicked, this, [this] {
        // The width goes along only while chkZero is ticked. The initial settings pass start 1 and
        // width 3; with the box unticked they pass 1 and 0.
        m_logic.AddFormula(cbbFunction->currentText(), cbbFunctionField->currentText(), edtStart->value(),
                           chkZero->isChecked() ? edtWidth->value() : 0);
        showExpression();
    });
    connect(btnAddField, &QPushButton::clicked, this, [this] {
        m_logic.AddField(cbbDataField->currentText());
        showExpression();
    });
    connect(btnAddString, &QPushButton::clicked, this, [this] {
        m_logic.AddString(edtString->text());
        showExpression();
    });
    connect(btnClear, &QPushButton::clicked, this, [this] {
        m_logic.Clear();
        showExpression();
    });
    // isHidden() reports whether the group itself was hidden, whereas isVisible() would also be
    // false while the dialog is not on screen. A hidden group is shown and a shown one hidden, so
    // the button works as a toggle.
    connect(btnAdvanced, &QPushButton::clicked, this, [this] { SetAdvanced(grpMode->isHidden()); });
    connect(btnOk, &QPushButton::clicked, this, &Tfrm_BatEdit::Apply);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // cbbFunction was filled before its signal was connected, so its first selection has to be
    // handled by hand. Otherwise the numbering inputs and the field list would not match it.
    functionChosen();
    SetAdvanced(false);
    // The height of 0 leaves it to the layout's minimum size to decide how tall the dialog is.
    resize(560, 0);
}

// Fits the inputs to the chosen function: the start, width and zero-fill controls belong to 自动编号
// alone, and the field list shows only for functions that offer fields. With an empty list
// cbbFunctionField is hidden and its currentText() is empty, which is what the add-formula handler
// then passes.
void Tfrm_BatEdit::functionChosen()
{
    const QString function = cbbFunction->currentText();
    const bool number = function == QStringLiteral("自动编号");
    // The element type is spelled out because the controls are of different classes, from which a
    // common type could not be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{lblStart, edtStart, lblWidth, edtWidth, chkZero})
        w->setVisible(number);
    const QStringList fields = m_logic.FunctionFields(function);
    cbbFunctionField->clear();
    cbbFunctionField->addItems(fields);
    cbbFunctionField->setVisible(!fields.isEmpty());
}

void Tfrm_BatEdit::showExpression() { edtExpression->setText(m_logic.ExpressionText()); }

void Tfrm_BatEdit::SetAdvanced(bool on)
{
    grpMode->setVisible(on);
    btnAdvanced->setText(on ? QStringLiteral("普通>>") : QStringLiteral("高级>>"));
    // Apply reads the radio buttons even when they are hidden, so a mode left on 部分修改 or 查找修改
    // would still take effect unseen.
    if (!on)
        rbAll->setChecked(true);
    // The dialog grows or shrinks with the group, so hiding it leaves no gap.
    adjustSize();
}

void Tfrm_BatEdit::Apply()
{
    BatchEdit::Request r;
    r.target = cbbField->currentText();
    // rbPart is tested first, then rbFind; anything else means the whole value is replaced. The
    // position, length and search text below are sent in every mode, so the mode decides which of
    // them matter.
    r.mode = rbPart->isChecked() ? BatchEditMode::Part : rbFind->isChecked() ? BatchEditMode::Replace
                                                                             : BatchEditMode::Whole;
    r.start = edtPos->value();
    r.length = edtLen->value();
    r.find = edtFind->text();
    const BatchEdit::Outcome outcome = m_logic.Apply(r, [this](int position, int total) {
        // The maximum must be set before the value, since QProgressBar ignores a value outside its
        // range. For 250 rows, position 150 would not show against the default maximum of 100.
        ProgressBar1->setMaximum(total);
        ProgressBar1->setValue(position);
    });
    showExpression();
    // On any other outcome the dialog stays open with its inputs kept, so the user can correct
    // them or cancel.
    if (outcome == BatchEdit::Outcome::Done)
        accept();
}

bool ShowBatchEdit(Session& session, const QString& table, ArchiveGrid* grid, QWidget* parent)
{
    // The checks run in this order because the later ones use the grid and its open data set. Each
    // early return comes before disableControls, so the controls are never left disabled by one.
    if (table.isEmpty() || !grid || !grid->Adq().isOpen())
        return false;
    const int marked = grid->MarkedCount();
    if (marked < 1) {
        MsgInfo(session.prompter, QStringLiteral("请先选择要修改的数据"));
        return false;
    }
    if (marked == 1 && !MsgAsk(session.prompter, QStringLiteral("只选择了一条数据，确定要使用批量修改吗？")))
        return false;
    GridDataSet& q = grid->Adq();
    // The position is saved before the dialog can run anything over the data set and move the
    // current row.
    const GridDataSet::Bookmark at = q.bookmark();
    q.disableControls();
    Tfrm_BatEdit dialog(session, *grid, table, parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Going back to the bookmark while the controls are still disabled keeps the grid from
    // following the jump; enableControls then shows it at the old row.
    q.gotoBookmark(at);
    q.enableControls();
    // Accepting alone is not enough: a run that finished without changing a row gives no success
    // message and returns false.
    const bool changed = accepted && dialog.logic().Changed() > 0;
    if (changed)
        MsgInfo(session.prompter, QStringLiteral("修改成功"));
    return changed;
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tfrm_BatUpLoad.h"

#include "EFileThumbnail.h"
#include "TFrmUpLoadProcess.h"
#include "core/DbRoutines.h"
#include "core/GridAccess.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "efiles/attach/AttachTexts.h"
#include "platform/FileChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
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

// Builds the window in which an expression is put together from terms and then used to attach
// files in bulk. The constructor lays out the widgets, fills the field and configuration lists
// from the database and sets the ready flag once a configuration was found. The add buttons turn
// their inputs into a term, and addTerm puts it both into the term list and into the read-only
// text, so the two stay in step. run() copies the inputs into a request, lends it the label and
// the bar, and on success sets the done flag before closing. ShowBatchAttach makes the checks
// first, holds the grid's display still meanwhile and reports that flag.
template <typename W>
W* Named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// Caption and object name are separate because three buttons here all read 添加; the name is what
// tells them apart in a lookup.
QPushButton* Button(QWidget* parent, const QString& text, const QString& name)
{
    return Named(new QPushButton(text, parent), name);
}

}  // namespace

Tfrm_BatUpLoad::Tfrm_BatUpLoad(Session& s, const QString& recordTable, GridAccess& grid, FileChoice& files,
                               QWidget* parent)
    : QDialog(parent), m_s(s), m_table(recordTable), m_grid(grid), m_fileChoice(files)
{
    setObjectName(QStringLiteral("Tfrm_BatUpLoad"));
    setWindowTitle(QStringLiteral("批量挂接"));
    auto* layout = new QVBoxLayout(this);
    auto* expr = new QHBoxLayout;
    expr->addWidget(new QLabel(QStringLiteral("表达式 "), this));
    m_expression = Named(new QLineEdit(this), QStringLiteral("表达式"));
    m_expression->setReadOnly(true);
    expr->addWidget(m_expression, 1);
    // No pointer to this button is kept; it is found again by its object name where the clicks are
    // connected, so the name here and the one there must change together.
    expr->addWidget(Button(this, QStringLiteral("清除"), QStringLiteral("清除")));
    layout->addLayout(expr);

    auto* number = Named(new QGroupBox(QStringLiteral("添加自动编号"), this), QStringLiteral("添加自动编号"));
    auto* numberLayout = new QHBoxLayout(number);
    numberLayout->addWidget(new QLabel(QStringLiteral("起始值"), number));
    m_start = Named(new QSpinBox(number), QStringLiteral("起始值"));
    m_start->setRange(0, 999999999);
    m_start->setValue(1);
    numberLayout->addWidget(m_start);
    m_zeroFill = Named(new QCheckBox(QStringLiteral("零填充"), number), QStringLiteral("零填充"));
    numberLayout->addWidget(m_zeroFill);
    numberLayout->addWidget(new QLabel(QStringLiteral("位数"), number));
    m_digits = Named(new QSpinBox(number), QStringLiteral("位数"));
    m_digits->setRange(1, 20);
    m_digits->setValue(3);
    // Matches the unticked 零填充 box. The toggled signal comes only on a change, so the starting
    // state has to be set by hand.
    m_digits->setEnabled(false);
    numberLayout->addWidget(m_digits);
    auto* addNumber = Button(number, QStringLiteral("添加"), QStringLiteral("添加自动编号添加"));
    numberLayout->addWidget(addNumber);
    layout->addWidget(number);

    auto* field = Named(new QGroupBox(QStringLiteral("添加数据域"), this), QStringLiteral("添加数据域"));
    auto* fieldLayout = new QHBoxLayout(field);
    m_fields = Named(new QComboBox(field), QStringLiteral("数据域"));
    fieldLayout->addWidget(m_fields, 1);
    m_whole = Named(new QRadioButton(QStringLiteral("取域全部值"), field), QStringLiteral("取域全部值"));
    m_part = Named(new QRadioButton(QStringLiteral("取域部分值"), field), QStringLiteral("取域部分值"));
    // Set before the signals are connected, so the two position boxes are disabled by hand further
    // down.
    m_whole->setChecked(true);
    fieldLayout->addWidget(m_whole);
    fieldLayout->addWidget(m_part);
    fieldLayout->addWidget(new QLabel(QStringLiteral("起始位置"), field));
    m_from = Named(new QSpinBox(field), QStringLiteral("起始位置"));
    m_from->setRange(1, 9999);
    fieldLayout->addWidget(m_from);
    fieldLayout->addWidget(new QLabel(QStringLiteral("取值长度"), field));
    m_count = Named(new QSpinBox(field), QStringLiteral("取值长度"));
    m_count->setRange(1, 9999);
    fieldLayout->addWidget(m_count);
    m_from->setEnabled(false);
    m_count->setEnabled(false);
    auto* addField = Button(field, QStringLiteral("添加"), QStringLiteral("添加数据域添加"));
    fieldLayout->addWidget(addField);
    layout->addWidget(field);

    auto* text = Named(new QGroupBox(QStringLiteral("添加字符串"), this), QStringLiteral("添加字符串"));
    auto* textLayout = new QHBoxLayout(text);
    m_text = Named(new QLineEdit(text), QStringLiteral("字符串"));
    textLayout->addWidget(m_text, 1);
    auto* addText = Button(text, QStringLiteral("添加"), QStringLiteral("添加字符串添加"));
    textLayout->addWidget(addText);
    layout->addWidget(text);

    auto* form = new QFormLayout;
    auto* folderRow = new QHBoxLayout;
    m_folder = Named(new QLineEdit(this), QStringLiteral("文件路径"));
    folderRow->addWidget(m_folder, 1);
    auto* browse = Button(this, QStringLiteral("..."), QStringLiteral("选择路径"));
    folderRow->addWidget(browse);
    m_subfolders = Named(new QCheckBox(QStringLiteral("包含子文件夹"), this), QStringLiteral("包含子文件夹"));
    folderRow->addWidget(m_subfolders);
    form->addRow(QStringLiteral("文件路径"), folderRow);
    auto* matchRow = new QHBoxLayout;
    m_match = Named(new QComboBox(this), QStringLiteral("匹配方式"));
    // The order counts: run() casts the index to MatchKind and the hint texts below are picked by
    // the same index.
    m_match->addItems({QStringLiteral("完全"), QStringLiteral("前缀"), QStringLiteral("包含")});
    matchRow->addWidget(m_match);
    m_matchHint = Named(new QLabel(this), QStringLiteral("匹配说明"));
    matchRow->addWidget(m_matchHint, 1);
    form->addRow(QStringLiteral("匹配方式"), matchRow);
    m_configs = Named(new QComboBox(this), QStringLiteral("挂接配置名"));
    form->addRow(QStringLiteral("挂接配置名"), m_configs);
    layout->addLayout(form);

    m_progressLabel = Named(new QLabel(this), QStringLiteral("进度说明"));
    m_progress = Named(new QProgressBar(this), QStringLiteral("进度"));
    m_progress->setVisible(false);
    layout->addWidget(m_progressLabel);
    layout->addWidget(m_progress);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = Button(this, QStringLiteral("确定"), QStringLiteral("确定"));
    auto* cancel = Button(this, QStringLiteral("取消"), QStringLiteral("取消"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    auto hint = [this](int i) {
        static const char* hints[] = {"表达式值与文件名完全一致", "表达式值为文件名的前缀", "文件名包含表达式值"};
        // The clamp turns the combo's "nothing chosen" index of -1 into 0, so the array is not
        // read out of bounds.
        m_matchHint->setText(QString::fromUtf8(hints[std::clamp(i, 0, 2)]));
    };
    // The combo already stands at its first entry and will not signal that again, so the first
    // hint is written directly.
    hint(0);
    connect(m_match, &QComboBox::currentIndexChanged, this, hint);
    connect(m_zeroFill, &QCheckBox::toggled, m_digits, &QWidget::setEnabled);
    // The two radio buttons share a parent and exclude each other, so watching this one is enough:
    // choosing 取域全部值 switches it off and disables both boxes.
    connect(m_part, &QRadioButton::toggled, this, [this](bool on) {
        m_from->setEnabled(on);
        m_count->setEnabled(on);
    });
    // Another field starts again from its whole value, since a start and length picked for the
    // previous field need not suit it. Checking this button also disables the position boxes
    // through the handler above.
    connect(m_fields, &QComboBox::currentIndexChanged, this, [this] { m_whole->setChecked(true); });
    connect(addNumber, &QPushButton::clicked, this, &Tfrm_BatUpLoad::addAutoNumber);
    connect(addField, &QPushButton::clicked, this, &Tfrm_BatUpLoad::addField);
    connect(addText, &QPushButton::clicked, this, &Tfrm_BatUpLoad::addText);
    connect(findChild<QPushButton*>(QStringLiteral("清除")), &QPushButton::clicked, this,
            &Tfrm_BatUpLoad::clearExpression);
    connect(browse, &QPushButton::clicked, this, &Tfrm_BatUpLoad::chooseFolder);
    connect(ok, &QPushButton::clicked, this, &Tfrm_BatUpLoad::run);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Showing: the table's user fields and the configurations.
    if (IsPlainIdentifier(QStringLiteral("F_") + m_table)) {
        // The table name is joined into the statement as text, which is why it must pass as a
        // plain identifier first. If it does not, or the query fails, the field list stays empty
        // and the window can still be used with numbers and texts.
        Query q(s.db());
        if (q.open(QStringLiteral("SELECT * FROM F_") + m_table + QStringLiteral(" WHERE FCATTR<21 ORDER BY DID")))
            for (; !q.eof(); q.next())
                m_fields->addItem(q.text(QStringLiteral("CHNAME")).trimmed());
    }
    if (m_fields->count() > 0)
        m_fields->setCurrentIndex(0);
    Query c(s.db());
    if (c.open(QStringLiteral("SELECT * FROM S_FWQPZ")))
        for (; !c.eof(); c.next())
            m_configs->addItem(c.text(QStringLiteral("PZNAME")).trimmed());
    // Without a configuration the ready flag stays false and ShowBatchAttach drops the window
    // without showing it; the user has then seen just this message.
    if (m_configs->count() == 0) {
        MsgInfo(s.prompter, QString::fromUtf8(attachtexts::kSetServersFirst));
        return;
    }
    m_configs->setCurrentIndex(0);
    m_ready = true;
    resize(640, 420);
}

// The one place where terms are added. The list is what run() hands over, in the order of the
// clicks; the line edit is for reading and is never parsed back.
void Tfrm_BatUpLoad::addTerm(const QString& term)
{
    m_terms << term;
    m_expression->setText(m_expression->text() + TermShownAs(term));
}

void Tfrm_BatUpLoad::addAutoNumber()
{
    // A width of 0 stands for no zero fill. With start 1 and width 3 the term is made from (1, 3)
    // when the box is ticked and from (1, 0) when it is not.
    addTerm(AutoNumberTerm(m_start->value(), m_zeroFill->isChecked() ? m_digits->value() : 0));
}

void Tfrm_BatUpLoad::addField()
{
    // The index is -1 when no fields could be listed.
    if (m_fields->currentIndex() < 0)
        return;
    const QString name = m_fields->currentText();
    addTerm(m_part->isChecked() ? FieldPartTerm(name, m_from->value(), m_count->value()) : FieldTerm(name));
}

void Tfrm_BatUpLoad::addText()
{
    // The text is not trimmed, so a single blank counts as a text and can serve as a separator
    // between two other terms.
    if (m_text->text().isEmpty()) {
        MsgInfo(m_s.prompter, QString::fromUtf8(attachtexts::kEnterText));
        return;
    }
    addTerm(TextTerm(m_text->text()));
    m_text->clear();
}

void Tfrm_BatUpLoad::clearExpression()
{
    m_terms.clear();
    m_expression->clear();
}

void Tfrm_BatUpLoad::chooseFolder()
{
    const std::optional<QString> folder = m_fileChoice.folderName(QStringLiteral("选择电子文件存放路径"));
    // No folder chosen: the path already entered stays.
    if (!folder)
        return;
    QString f = *folder;
    // The path is made to end in exactly the slash it needs: "D:/scans" becomes "D:/scans/", while
    // "D:/" is left alone.
    if (!f.endsWith(u'/'))
        f += u'/';
    m_folder->setText(f);
}

void Tfrm_BatUpLoad::run()
{
    BatchRequest r;
    r.recordTable = m_table;
    r.configName = m_configs->currentText();
    r.folder = m_folder->text();
    r.terms = m_terms;
    // Relies on the combo's entries standing in the order of the enumeration's values; the clamp
    // maps an index of -1 to the first kind.
    r.kind = MatchKind(std::clamp(m_match->currentIndex(), 0, 2));
    r.subfolders = m_subfolders->isChecked();
    r.thumbnail = MakeEFileThumbnail;
    r.label = [this](const QString& t) { m_progressLabel->setText(t); };
    r.bar = [this](int maximum, int position) {
        // A negative maximum means "keep the present one", so a caller can move the position
        // alone.
        if (maximum >= 0)
            m_progress->setMaximum(maximum);
        m_progress->setVisible(true);
        // QProgressBar ignores values outside its range, so a position past the end is cut back:
        // 12 of 10 shows as 10 instead of leaving the bar where it was.
        m_progress->setValue(std::min(position, m_progress->maximum()));
    };
    TFrmUpLoadProcess window(this);
    window.pauseMs = uploadPauseMs;
    // On failure the window stays open with its terms and settings, so the user can change them
    // and press 确定 again.
    if (!RunBatchAttach(m_s, r, m_grid, window))
        return;
    // ShowBatchAttach reads this flag and not the dialog's result.
    m_done = true;
    accept();
}

bool ShowBatchAttach(Session& s, const QString& recordTable, GridAccess* grid, FileChoice& files, QWidget* parent)
{
    // The grid comes as a pointer and is dereferenced right below, so a true answer here has to
    // imply that there is one.
    if (!MayOpenBatchAttach(s, recordTable, grid))
        return false;
    // Declared before the window, so it is destroyed after it: the grid's display stays suspended
    // for the window's whole life and on both ways out.
    DisplaySuspension still(*grid);
    Tfrm_BatUpLoad window(s, recordTable, *grid, files, parent);
    if (!window.ready())
        return false;
    window.exec();
    return window.done();
}

}  // namespace pelor

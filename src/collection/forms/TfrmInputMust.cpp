// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmInputMust.h"

#include "settings/forms/FormParts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// The sizes of the generated labels and edits; their places follow PlaceOfMustInput.
constexpr int kLeftLabelWidth = 48;
constexpr int kRightLabelWidth = 62;
constexpr int kLabelHeight = 17;
constexpr int kEditWidth = 121;
constexpr int kEditHeight = 21;

}  // namespace

TfrmInputMust::TfrmInputMust(Session& session, const QString& targetTable, int typeCode, const QString& fonds,
                             QWidget* parent)
    : QDialog(parent), m_logic(session, targetTable, typeCode, fonds)
{
    m_logic.Load();
    build();
}

void TfrmInputMust::build()
{
    setObjectName(QStringLiteral("frmInputMust"));
    setWindowTitle(QStringLiteral("必填项录入"));
    resize(430, 320);
    auto* top = new QVBoxLayout(this);
    pgcMust = new QTabWidget(this);
    pgcMust->setObjectName(QStringLiteral("pgcMust"));
    if (m_logic.HasVolumePage())
        pgcMust->addTab(fieldPage("tabVolMust", m_logic.VolumeFields(), m_volumeEdits), QStringLiteral("案卷必填项录入"));
    pgcMust->addTab(fieldPage("tabFileMust", m_logic.FileFields(), m_fileEdits), QStringLiteral("文件必填项录入"));
    pgcMust->addTab(otherPage(), QStringLiteral("其它"));
    top->addWidget(pgcMust, 1);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    QPushButton* ok = NamedButton(this, "btnOk", "确定", buttons);
    QPushButton* cancel = NamedButton(this, "btnCancel", "取消", buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        m_answer = m_logic.Confirm(texts(m_volumeEdits), texts(m_fileEdits), cmbBeginVolNum->currentIndex() + 1);
        if (m_answer)
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        removeFields();
        m_answer.reset();
        reject();
    });
}

QWidget* TfrmInputMust::fieldPage(const char* name, const QList<tFieldRecord>& fields, QList<QLineEdit*>& edits)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QLatin1String(name));
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name) + QStringLiteral("Fields"));
    int bottom = 0;
    for (int i = 0; i < fields.size(); ++i) {
        const MustInputPlace place = PlaceOfMustInput(i);
        auto* label = new QLabel(fields[i].CHNAME, page);
        label->setObjectName(QStringLiteral("LBL_") + fields[i].FIELDNAME);
        label->setGeometry(place.label.x(), place.label.y(), i % 2 == 0 ? kLeftLabelWidth : kRightLabelWidth,
                           kLabelHeight);
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QStringLiteral("EDT_") + fields[i].FIELDNAME);
        edit->setGeometry(place.edit.x(), place.edit.y(), kEditWidth, kEditHeight);
        edits.append(edit);
        m_generated << label << edit;
        bottom = std::max(bottom, place.edit.y() + kEditHeight);
    }
    page->setMinimumSize(PlaceOfMustInput(1).edit.x() + kEditWidth + 8, bottom + 8);
    scroll->setWidget(page);
    return scroll;
}

QWidget* TfrmInputMust::otherPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabOther"));
    auto* box = new QVBoxLayout(page);
    auto* group = new QGroupBox(QStringLiteral("开始卷数"), page);
    group->setObjectName(QStringLiteral("gbBeginVol"));
    auto* line = new QHBoxLayout(group);
    line->addWidget(NamedLabel(group, "lblFrom", "从第"));
    cmbBeginVolNum = new QComboBox(group);
    cmbBeginVolNum->setObjectName(QStringLiteral("cmbBeginVolNum"));
    for (int n = 1; n <= MustInputEntry::kLastVolumeNumber; ++n)
        cmbBeginVolNum->addItem(QString::number(n));
    cmbBeginVolNum->setCurrentIndex(0);
    line->addWidget(cmbBeginVolNum);
    line->addWidget(NamedLabel(group, "lblBeginVol", "卷开始导入"));
    line->addStretch();
    box->addWidget(group);
    box->addWidget(NamedLabel(page, "lblDefault", "默认为从第一卷开始导入"));
    box->addStretch();
    return page;
}

QStringList TfrmInputMust::texts(const QList<QLineEdit*>& edits)
{
    QStringList out;
    for (const QLineEdit* e : edits)
        out.append(e->text());
    return out;
}

void TfrmInputMust::removeFields()
{
    for (QWidget* w : std::as_const(m_generated))
        delete w;
    m_generated.clear();
    m_volumeEdits.clear();
    m_fileEdits.clear();
}

std::optional<MustInputAnswer> ShowInputMust(Session& session, const QString& targetTable, int typeCode,
                                             const QString& fonds, QWidget* parent)
{
    TfrmInputMust form(session, targetTable, typeCode, fonds, parent);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.answer();
}

}  // namespace pelor

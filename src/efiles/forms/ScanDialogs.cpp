// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScanDialogs.h"

#include "core/Session.h"
#include "core/WorkFolder.h"
#include "platform/FileChoice.h"
#include "platform/Prompter.h"
#include "platform/scan/Scanner.h"
#include "platform/scan/forms/ScanOptionsDialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace pelor {

namespace {

// Builds the workbench's small modal dialogs and hands their results back through getters that the
// caller reads once exec has returned Accepted. The setup, page-number and configuration dialogs
// simply hold widgets whose state is the result. The export dialog does more: its ExportTarget
// keeps the parent folder while the name and path fields are edited, each edit updating the other
// side, and the final folder is fixed only when the target confirms it on accept. The two helpers
// create the buttons, so object names and Enter behaviour are the same throughout.
QPushButton* button(QWidget* parent, const char* name, const char* text, QBoxLayout* row)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(name));
    // Auto-default buttons in a QDialog take over Enter when they have the focus; switching that
    // off leaves Enter to the one button that is made the default.
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

// 确定 (the default button, so Enter presses it) and 取消 (Escape rejects the dialog).
QPushButton* okCancel(QDialog* dialog, QBoxLayout* row)
{
    row->addStretch();
    QPushButton* ok = button(dialog, "btnOK", "确定", row);
    QPushButton* cancel = button(dialog, "btnCancel", "取消", row);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // Returned for a dialog that has to grey 确定 while its input is incomplete, as the export
    // dialog does; the others ignore it.
    return ok;
}

}  // namespace

// The scanner is borrowed, not owned, and may be null: the dialog then still works, and 选择扫描仪 does
// nothing when clicked.
TfrmScaner_Setup::TfrmScaner_Setup(Scanner* scanner, QWidget* parent) : QDialog(parent), m_scanner(scanner)
{
    setObjectName(QStringLiteral("TfrmScaner_Setup"));
    setWindowTitle(QStringLiteral("扫描设置"));
    auto* layout = new QVBoxLayout(this);
    auto* header = new QLabel(QStringLiteral("扫描设置"), this);
    header->setObjectName(QStringLiteral("lblHeader"));
    QFont big = header->font();
    big.setBold(true);
    header->setFont(big);
    layout->addWidget(header);
    auto* process = new QGroupBox(this);
    auto* pl = new QVBoxLayout(process);
    auto check = [&](const char* name, const char* text) {
        auto* c = new QCheckBox(QString::fromUtf8(text), process);
        c->setObjectName(QLatin1String(name));
        pl->addWidget(c);
        return c;
    };
    m_deskew = check("cbDeskew", "&自动倾斜校正");
    m_border = check("cbBorder", "&清除黑边");
    m_noise = check("cbNoise", "&清除噪声");
    layout->addWidget(process);
    auto* turn = new QGroupBox(this);
    auto* tl = new QVBoxLayout(turn);
    // The radio buttons share the group box as parent, which makes Qt treat them as mutually
    // exclusive without a button group.
    auto radio = [&](const char* name, const char* text) {
        auto* r = new QRadioButton(QString::fromUtf8(text), turn);
        r->setObjectName(QLatin1String(name));
        tl->addWidget(r);
        return r;
    };
    m_none = radio("rbNone", "&不旋转");
    m_right = radio("rbRight", "&顺时针旋转90度");
    m_left = radio("rbLeft", "&逆时针旋转90度");
    m_half = radio("rbHalf", "&垂直旋转");
    m_none->setChecked(true);
    layout->addWidget(turn);
    auto* row = new QHBoxLayout;
    QPushButton* cancel = button(this, "btnCancel", "取消", row);
    QPushButton* choose = button(this, "btnChoose", "选择扫描仪(&S)", row);
    row->addStretch();
    QPushButton* ok = button(this, "btnOK", "确定", row);
    ok->setDefault(true);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The scanner choice acts on the scanner object at once, so cancelling this dialog afterwards
    // does not take it back.
    connect(choose, &QPushButton::clicked, this, [this] {
        if (m_scanner)
            ChooseScanner(*m_scanner, this);
    });
}

// Tests the turning buttons one after the other; None is the fallback when none of them is
// checked, so m_none itself is never read here.
ScanRotation TfrmScaner_Setup::rotation() const
{
    if (m_right->isChecked())
        return ScanRotation::Right;
    if (m_left->isChecked())
        return ScanRotation::Left;
    return m_half->isChecked() ? ScanRotation::Half : ScanRotation::None;
}

// Combines the ticked boxes into one bit mask, 0 meaning no processing. With deskew and noise
// ticked the result is kProcDeskew | kProcNoise.
int TfrmScaner_Setup::processMask() const
{
    return (m_deskew->isChecked() ? kProcDeskew : 0) | (m_border->isChecked() ? kProcBorder : 0)
           | (m_noise->isChecked() ? kProcNoise : 0);
}

TfrmScaner_MoveTo::TfrmScaner_MoveTo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmScaner_MoveTo"));
    setWindowTitle(QStringLiteral("移动到..."));
    auto* layout = new QVBoxLayout(this);
    auto* line = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("图号(N)"), this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("edtNo"));
    label->setBuddy(m_edit);
    line->addWidget(label);
    line->addWidget(m_edit);
    layout->addLayout(line);
    auto* row = new QHBoxLayout;
    okCancel(this, row);
    layout->addLayout(row);
}

// The raw text, neither trimmed nor checked to be a number; whoever receives it has to cope with
// empty or non-numeric input.
QString TfrmScaner_MoveTo::text() const { return m_edit->text(); }

// Reads the stored configurations once while the dialog is built. The box is editable, so the
// result may be a name that is not in the list.
Tfrm_scaner_PZM::Tfrm_scaner_PZM(Session& s, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrm_scaner_PZM"));
    setWindowTitle(QStringLiteral("挂接配置名"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请选择挂接配置名"), this));
    m_box = new QComboBox(this);
    m_box->setObjectName(QStringLiteral("cbPZM"));
    m_box->setEditable(true);
    m_box->setMinimumWidth(240);
    layout->addWidget(m_box);
    const ScanConfigurations configs = ReadScanConfigurations(s);
    m_box->addItems(configs.names);
    // Filling an empty combo box makes its first entry current, so the stored selection has to be
    // set afterwards, even when it is negative and means none.
    m_box->setCurrentIndex(configs.selected);
    if (configs.selected < 0)
        m_box->setEditText(QString());
    auto* row = new QHBoxLayout;
    okCancel(this, row);
    layout->addLayout(row);
}

QString Tfrm_scaner_PZM::name() const { return m_box->currentText(); }

// The target starts from the work temp folder, and the path field shows that parent until a name
// is typed. The file choice may be null, which turns the browse button into a no-op.
Tfrm_scaner_export::Tfrm_scaner_export(Prompter& prompter, FileChoice* choice, QWidget* parent)
    : QDialog(parent), m_prompter(prompter), m_choice(choice), m_target(EnsureWorkTempDir())
{
    setObjectName(QStringLiteral("Tfrm_scaner_export"));
    setWindowTitle(QStringLiteral("图像导出"));
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("名称"), this));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edtName"));
    nameRow->addWidget(m_name);
    layout->addLayout(nameRow);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("位置"), this));
    m_path = new QLineEdit(m_target.parent(), this);
    m_path->setObjectName(QStringLiteral("edtPath"));
    m_path->setMinimumWidth(280);
    pathRow->addWidget(m_path);
    QPushButton* browse = button(this, "btnBrowse", "...", pathRow);
    layout->addLayout(pathRow);
    auto* row = new QHBoxLayout;
    m_ok = okCancel(this, row);
    layout->addLayout(row);
    // textEdited fires for typing only, not for setText. Because of that prefixEdited can rewrite
    // the path field without folderEdited taking the combined folder for a new parent. updateOk
    // listens to textChanged instead, since it must also see changes made by code.
    connect(m_name, &QLineEdit::textEdited, this, &Tfrm_scaner_export::prefixEdited);
    connect(m_path, &QLineEdit::textEdited, this, &Tfrm_scaner_export::folderEdited);
    connect(browse, &QPushButton::clicked, this, &Tfrm_scaner_export::browse);
    connect(m_name, &QLineEdit::textChanged, this, &Tfrm_scaner_export::updateOk);
    connect(m_path, &QLineEdit::textChanged, this, &Tfrm_scaner_export::updateOk);
    updateOk();
}

QString Tfrm_scaner_export::prefix() const { return m_name->text(); }

// Rebuilds the shown folder from the remembered parent and the new prefix on each keystroke, so a
// shorter or longer name never piles up on the previous one.
void Tfrm_scaner_export::prefixEdited(const QString& text) { m_path->setText(m_target.folderForPrefix(text)); }

void Tfrm_scaner_export::folderEdited(const QString& text) { m_target.setParentFromField(text); }

void Tfrm_scaner_export::browse()
{
    if (!m_choice)
        return;
    const std::optional<QString> chosen = m_choice->folderName(QStringLiteral("选择图像导出目录"));
    if (!chosen)
        return;
    // A refused folder leaves both the target's parent and the path field as they were.
    if (!m_target.pickParent(*chosen)) {
        m_prompter.message(QStringLiteral("错误"), QStringLiteral("目录无效"), BoxIcon::Stop);
        return;
    }
    m_path->setText(m_target.folderForPrefix(m_name->text()));
}

void Tfrm_scaner_export::updateOk() { m_ok->setEnabled(!m_name->text().isEmpty() && !m_path->text().isEmpty()); }

// Also reached by routes other than a click, hence the check of the button state. The dialog stays
// open when the target does not confirm the folder, and m_folder is set before closing so that
// folder() is valid once exec returns.
void Tfrm_scaner_export::accept()
{
    if (!m_ok->isEnabled())
        return;
    QString folder;
    if (m_target.confirm(m_prompter, m_path->text(), m_name->text(), &folder)) {
        m_folder = folder;
        QDialog::accept();
    }
}

// Swallows Enter while a field is still empty; other keys, Escape among them, keep their usual
// QDialog meaning.
void Tfrm_scaner_export::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !m_ok->isEnabled())
        return;
    QDialog::keyPressEvent(event);
}

}  // namespace pelor

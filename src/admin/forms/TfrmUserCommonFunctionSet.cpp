// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/forms/TfrmUserCommonFunctionSet.h"

#include "admin/users/PersonalTexts.h"
#include "core/Session.h"
#include "platform/forms/QtFileChoice.h"

#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Puts a two-page settings dialog in front of PersonalSettings, which does the loading and saving.
// The constructor builds the widgets, has the logic load the values and copies them into the
// fields. Passwords go through a button of their own, while input method, font and folder are
// saved together. The enabled state of the apply button doubles as the mark for unsaved settings:
// edits switch it on, a successful save switches it off, and OkClick() reads it to decide whether
// to save before closing.
constexpr int kPasswordLength = 12;

QLineEdit* passwordEdit(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(kPasswordLength);
    return e;
}

QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default, so Enter in a line edit would press one of them.
    // Turning this off leaves Enter without a button to press.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// A null methods falls back to m_desktopMethods, which the class declares before m_logic and which
// is therefore already constructed when m_logic receives it. A files object passed in is not owned
// and has to outlive the dialog; otherwise m_ownFiles owns the one that m_files points to.
TfrmUserCommonFunctionSet::TfrmUserCommonFunctionSet(Session& session, const InputMethodList* methods,
                                                     FileChoice* files, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_files(files),
      m_logic(session, methods ? *methods : m_desktopMethods)
{
    setObjectName(QStringLiteral("frmUserCommonFunctionSet"));
    setWindowTitle(personaltexts::kTitle);
    if (!m_files) {
        m_ownFiles = std::make_unique<QtFileChoice>(this);
        m_files = m_ownFiles.get();
    }
    // getFont() returns a font even on cancel, so ok decides whether the caller gets it or no
    // value.
    chooseFont = [this](const QFont& start) -> std::optional<QFont> {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, start, this);
        return ok ? std::optional<QFont>(f) : std::nullopt;
    };
    build();
    m_logic.StageUserIni();
    m_logic.LoadPersonalSettings();
    showValues();
}

// Defined here because m_ownFiles holds a type that the header only forward-declares, and
// unique_ptr needs the complete type to delete it.
TfrmUserCommonFunctionSet::~TfrmUserCommonFunctionSet() = default;

void TfrmUserCommonFunctionSet::build()
{
    auto* layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(m_pages);

    auto* passwordPage = new QWidget;
    passwordPage->setObjectName(QStringLiteral("tsPassword"));
    auto* pl = new QVBoxLayout(passwordPage);
    pl->addWidget(new QLabel(QStringLiteral("通过密码修改可以修改用户当前的密码"), passwordPage));
    auto* rows = new QHBoxLayout;
    auto* fields = new QVBoxLayout;
    m_old = passwordEdit("edtOldPassword", passwordPage);
    m_new = passwordEdit("edtNewPassword", passwordPage);
    m_repeat = passwordEdit("edtRepeatPassword", passwordPage);
    const std::pair<const char*, QLineEdit*> lines[] = {
        {"输入旧密码：", m_old}, {"输入新密码：", m_new}, {"重复新密码：", m_repeat}};
    for (const auto& [label, edit] : lines) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QString::fromUtf8(label), passwordPage));
        row->addWidget(edit);
        fields->addLayout(row);
        // textEdited reports the user's edits only, so the clear() calls in ChangePasswordClick()
        // do not come back here.
        connect(edit, &QLineEdit::textEdited, this, &TfrmUserCommonFunctionSet::passwordsChanged);
    }
    rows->addLayout(fields);
    m_change = button(QStringLiteral("更改密码"), "btnChangePassword", passwordPage);
    m_change->setEnabled(false);
    rows->addWidget(m_change);
    pl->addLayout(rows);
    pl->addWidget(new QLabel(QStringLiteral("密码输入完毕后，请点击右侧更改密码按钮进行确认"), passwordPage));
    pl->addStretch();
    m_pages->addTab(passwordPage, QStringLiteral("密码修改"));

    auto* otherPage = new QWidget;
    otherPage->setObjectName(QStringLiteral("tsOther"));
    auto* ol = new QVBoxLayout(otherPage);
    auto* imeGroup = new QGroupBox(QStringLiteral("输入法设置"), otherPage);
    imeGroup->setObjectName(QStringLiteral("gbIme"));
    auto* il = new QVBoxLayout(imeGroup);
    il->addWidget(new QLabel(QStringLiteral("请选择系统使用的输入法："), imeGroup));
    m_ime = new QComboBox(imeGroup);
    m_ime->setObjectName(QStringLiteral("cbIme"));
    il->addWidget(m_ime);
    ol->addWidget(imeGroup);

    auto* fontGroup = new QGroupBox(QStringLiteral("字体设置"), otherPage);
    fontGroup->setObjectName(QStringLiteral("gbFont"));
    auto* fl = new QHBoxLayout(fontGroup);
    m_fontText = new QLabel(QStringLiteral("请选择系统使用字体信息："), fontGroup);
    m_fontText->setObjectName(QStringLiteral("lblFont"));
    fl->addWidget(m_fontText, 1);
    QPushButton* font = button(QStringLiteral("字体选择"), "btnFont", fontGroup);
    fl->addWidget(font);
    ol->addWidget(fontGroup);

    m_pathGroup = new QGroupBox(QStringLiteral("挂接电子文件路径设置"), otherPage);
    m_pathGroup->setObjectName(QStringLiteral("gbEFilePath"));
    auto* gl = new QVBoxLayout(m_pathGroup);
    gl->addWidget(new QLabel(QStringLiteral("请选择或输入您要进行电子文件挂接的路径："), m_pathGroup));
    auto* prow = new QHBoxLayout;
    m_path = new QLineEdit(m_pathGroup);
    m_path->setObjectName(QStringLiteral("edtEFilePath"));
    prow->addWidget(m_path);
    QPushButton* path = button(QStringLiteral("选择路径..."), "btnPath", m_pathGroup);
    prow->addWidget(path);
    gl->addLayout(prow);
    ol->addWidget(m_pathGroup);
    // The folder is kept through every save but not offered.
    m_pathGroup->hide();
    ol->addStretch();
    m_pages->addTab(otherPage, QStringLiteral("其它设置"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = button(QStringLiteral("确定"), "btnOK", this);
    QPushButton* cancel = button(QStringLiteral("取消"), "btnCancel", this);
    m_apply = button(QStringLiteral("应用"), "btnApply", this);
    m_apply->setEnabled(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(m_apply);
    layout->addLayout(buttons);

    connect(m_change, &QPushButton::clicked, this, &TfrmUserCommonFunctionSet::ChangePasswordClick);
    connect(font, &QPushButton::clicked, this, &TfrmUserCommonFunctionSet::FontClick);
    connect(path, &QPushButton::clicked, this, &TfrmUserCommonFunctionSet::PathClick);
    connect(m_apply, &QPushButton::clicked, this, [this] { ApplyClick(); });
    connect(ok, &QPushButton::clicked, this, &TfrmUserCommonFunctionSet::OkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // activated fires only on a user's choice, whereas textChanged below also fires on setText().
    // That lets a folder picked in PathClick() enable the apply button, and it is why showValues()
    // has to raise m_filling.
    connect(m_ime, &QComboBox::activated, this, &TfrmUserCommonFunctionSet::settingsChanged);
    connect(m_path, &QLineEdit::textChanged, this, &TfrmUserCommonFunctionSet::settingsChanged);
    m_pages->setCurrentIndex(0);
}

// Copies the logic's values into the widgets. m_filling is up meanwhile, so that settingsChanged()
// does not take the setText() on the path for an edit and enable the apply button on a freshly
// opened dialog.
void TfrmUserCommonFunctionSet::showValues()
{
    m_filling = true;
    m_ime->clear();
    m_ime->addItems(m_logic.ImeItems());
    m_ime->setCurrentIndex(m_logic.ImeIndex());
    const PersonalValues& v = m_logic.Values();
    m_path->setText(v.efilePath);
    m_font = QFont(v.fontName);
    m_font.setPointSize(v.fontSize);
    m_fontText->setText(QStringLiteral("请选择系统使用字体信息：%1 %2").arg(v.fontName).arg(v.fontSize));
    m_filling = false;
}

void TfrmUserCommonFunctionSet::settingsChanged()
{
    if (!m_filling)
        m_apply->setEnabled(true);
}

void TfrmUserCommonFunctionSet::passwordsChanged() { m_change->setEnabled(true); }

// Clears the three fields only on Failed; after any other result they stay as typed.
void TfrmUserCommonFunctionSet::ChangePasswordClick()
{
    const auto result = m_logic.ChangePassword(m_old->text(), m_new->text(), m_repeat->text());
    if (result == PersonalSettings::PasswordResult::Failed) {
        m_old->clear();
        m_new->clear();
        m_repeat->clear();
    }
}

void TfrmUserCommonFunctionSet::FontClick()
{
    if (chooseFont) {
        if (const std::optional<QFont> f = chooseFont(m_font)) {
            m_font = *f;
            m_fontText->setText(QStringLiteral("请选择系统使用字体信息：%1 %2")
                                    .arg(m_font.family())
                                    .arg(m_font.pointSize()));
        }
    }
    // Whatever the dialog answered.
    m_apply->setEnabled(true);
}

void TfrmUserCommonFunctionSet::PathClick()
{
    if (const std::optional<QString> folder = m_files->folderName(personaltexts::kFolderCaption))
        m_path->setText(*folder);
}

bool TfrmUserCommonFunctionSet::ApplyClick()
{
    PersonalValues v;
    // The logic turns the combo index into the value to store; with nothing selected Qt reports
    // -1, and that is passed on too.
    v.ime = m_logic.ImeToSave(m_ime->currentIndex());
    v.efilePath = m_path->text();
    v.fontName = m_font.family();
    // QFont reports a point size of -1 when its size was set in pixels; such a font is saved with
    // 9 points.
    v.fontSize = m_font.pointSize() > 0 ? m_font.pointSize() : 9;
    QString error;
    if (!m_logic.SavePersonalSettings(v, &error)) {
        m_session.prompter.message(QStringLiteral("错误"), error, BoxIcon::Stop);
        return false;
    }
    // Reached only after a successful save. After a failure the button stays enabled, so the user
    // can try again and OkClick() still sees unsaved settings.
    m_apply->setEnabled(false);
    return true;
}

// With the apply button disabled the dialog closes at once, and a failed save keeps it open. Typed
// passwords are not looked at here; they are submitted only through ChangePasswordClick().
void TfrmUserCommonFunctionSet::OkClick()
{
    if (m_apply->isEnabled() && !ApplyClick())
        return;
    accept();
}

}  // namespace pelor

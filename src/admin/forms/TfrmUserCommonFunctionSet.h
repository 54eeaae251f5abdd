// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog "用户自定义设置": the logged-in user's password on the first page, his input method,
// grid font and attachment folder on the second.
#pragma once

#include "admin/users/PersonalSettings.h"
#include "platform/InputMethodList.h"

#include <QDialog>
#include <QFont>
#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace pelor {

class FileChoice;

class TfrmUserCommonFunctionSet : public QDialog {
    Q_OBJECT
public:
    // methods and files may be null: the desktop's input methods and the program's dialogs.
    TfrmUserCommonFunctionSet(Session& session, const InputMethodList* methods = nullptr,
                              FileChoice* files = nullptr, QWidget* parent = nullptr);
    ~TfrmUserCommonFunctionSet() override;

    PersonalSettings& logic() { return m_logic; }
    // The font dialog; tests answer it themselves. No value when it was cancelled.
    std::function<std::optional<QFont>(const QFont&)> chooseFont;
    QFont chosenFont() const { return m_font; }

    void ChangePasswordClick();
    void FontClick();
    void PathClick();
    // 应用: saves and disables itself; false when the save failed (its box was shown).
    bool ApplyClick();
    void OkClick();

private:
    void build();
    void showValues();
    void settingsChanged();
    void passwordsChanged();

    Session& m_session;
    DesktopInputMethods m_desktopMethods;
    FileChoice* m_files;
    std::unique_ptr<FileChoice> m_ownFiles;
    PersonalSettings m_logic;
    QFont m_font;
    QTabWidget* m_pages = nullptr;
    QLineEdit* m_old = nullptr;
    QLineEdit* m_new = nullptr;
    QLineEdit* m_repeat = nullptr;
    QPushButton* m_change = nullptr;
    QComboBox* m_ime = nullptr;
    QLabel* m_fontText = nullptr;
    QGroupBox* m_pathGroup = nullptr;
    QLineEdit* m_path = nullptr;
    QPushButton* m_apply = nullptr;
    bool m_filling = false;
};

}  // namespace pelor

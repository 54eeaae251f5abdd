// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogs of the program behind FileChoice.
#pragma once

#include "platform/FileChoice.h"

#include <QPointer>
#include <QWidget>

namespace pelor {

// Puts Qt's standard dialogs behind the FileChoice interface, keeping no state but the window they
// open over.
class QtFileChoice : public FileChoice {
public:
    explicit QtFileChoice(QWidget* owner = nullptr) : m_owner(owner) {}
    std::optional<QString> openFileName(const QString& caption, const QString& filter) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& filter) override;
    std::optional<QString> saveFileNameAs(const QString& caption, const QString& filter,
                                          const QString& suggested) override;
    std::optional<QString> folderName(const QString& caption) override;

private:
    // Becomes null by itself when the window is destroyed, so a later dialog opens without a
    // parent instead of using a dangling pointer.
    QPointer<QWidget> m_owner;
};

}  // namespace pelor

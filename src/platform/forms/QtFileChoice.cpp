// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/QtFileChoice.h"

#include <QFileDialog>

namespace pelor {

// Shows Qt's modal file and folder dialogs over the owner window and returns the chosen path. Qt
// reports a cancelled dialog as an empty string; each method turns that into nullopt, so a
// returned path is never empty.
std::optional<QString> QtFileChoice::openFileName(const QString& caption, const QString& filter)
{
    const QString name = QFileDialog::getOpenFileName(m_owner, caption, {}, filter);
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

std::optional<QString> QtFileChoice::saveFileName(const QString& caption, const QString& filter)
{
    const QString name = QFileDialog::getSaveFileName(m_owner, caption, {}, filter);
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

// The suggested name fills the dialog at the start; a path in it also picks the folder shown
// first.
std::optional<QString> QtFileChoice::saveFileNameAs(const QString& caption, const QString& filter,
                                                    const QString& suggested)
{
    const QString name = QFileDialog::getSaveFileName(m_owner, caption, suggested, filter);
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

std::optional<QString> QtFileChoice::folderName(const QString& caption)
{
    const QString name = QFileDialog::getExistingDirectory(m_owner, caption);
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

}  // namespace pelor

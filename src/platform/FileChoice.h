// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing a file to open or to save, or a folder: the windows ask through this, the program
// answers with file dialogs, tests with names they queue.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace pelor {

class FileChoice {
public:
    virtual ~FileChoice() = default;
    // The chosen file, or none when the user cancelled. The filter is the dialogs' own form
    // ("视图文件 (*.vfm);;所有文件 (*)").
    virtual std::optional<QString> openFileName(const QString& caption, const QString& filter) = 0;
    virtual std::optional<QString> saveFileName(const QString& caption, const QString& filter) = 0;
    // The same, offering a file name to start from.
    virtual std::optional<QString> saveFileNameAs(const QString& caption, const QString& filter,
                                                  const QString& suggested)
    {
        (void)suggested;
        return saveFileName(caption, filter);
    }
    // The chosen folder, or none when the user cancelled.
    virtual std::optional<QString> folderName(const QString& caption) = 0;
};

// Answers from a queue, one name per question; an empty queue cancels.
class ScriptedFileChoice : public FileChoice {
public:
    void queue(const QString& name) { m_names << name; }
    std::optional<QString> openFileName(const QString&, const QString&) override { return next(); }
    std::optional<QString> saveFileName(const QString&, const QString&) override { return next(); }
    std::optional<QString> saveFileNameAs(const QString&, const QString& filter, const QString& name) override
    {
        m_filter = filter;
        m_suggested = name;
        return next();
    }
    // The filter and the name offered by the last saveFileNameAs.
    QString filter() const { return m_filter; }
    QString suggested() const { return m_suggested; }
    std::optional<QString> folderName(const QString&) override { return next(); }
    int asked() const { return m_asked; }

private:
    std::optional<QString> next()
    {
        ++m_asked;
        if (m_names.isEmpty())
            return std::nullopt;
        return m_names.takeFirst();
    }
    QStringList m_names;
    QString m_filter;
    QString m_suggested;
    int m_asked = 0;
};

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// Companion programs (the updaters, the reminder program, the domain-user updater) are started
// through this one launcher. A companion is looked for in the program folder under its name
// with and without ".exe", so that an installation may carry either form; a companion that is
// not there is not started.
#pragma once

#include <QString>
#include <QStringList>

namespace pelor {

class CompanionLauncher {
public:
    explicit CompanionLauncher(QString programDir) : m_programDir(std::move(programDir)) {}
    virtual ~CompanionLauncher() = default;

    QString programDir() const { return m_programDir; }

    // The executable file of a companion inside the program folder: the name without ".exe"
    // first, then with it. Empty when neither is an executable file, and for names that would
    // leave the program folder (absolute paths, "..").
    QString locate(const QString& name) const;
    bool exists(const QString& name) const { return !locate(name).isEmpty(); }

    // Starts the companion detached, in the program folder. False when it is missing or could
    // not be started.
    bool start(const QString& name, const QStringList& arguments = {});

protected:
    // Starts a located program; tests record the call instead.
    virtual bool launch(const QString& program, const QStringList& arguments,
                        const QString& workingDir);

private:
    QString m_programDir;
};

}  // namespace pelor

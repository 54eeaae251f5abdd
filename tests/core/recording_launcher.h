// SPDX-License-Identifier: GPL-3.0-or-later
// A companion launcher that records the programs it is asked to start instead of starting them.
#pragma once

#include "platform/CompanionLauncher.h"

#include <QFileInfo>
#include <QStringList>

namespace pelor::test {

class RecordingLauncher : public CompanionLauncher {
public:
    using CompanionLauncher::CompanionLauncher;
    // The file names of the programs, in the order asked.
    QStringList started;

protected:
    bool launch(const QString& program, const QStringList&, const QString&) override
    {
        started << QFileInfo(program).fileName();
        return true;
    }
};

}  // namespace pelor::test

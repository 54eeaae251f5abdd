// SPDX-License-Identifier: GPL-3.0-or-later
#include "InputLanguage.h"

#include "core/Text.h"

namespace pelor {

namespace {

// The string is built on first use, so it is ready even for a caller that runs during static
// initialisation.
QString& record()
{
    static QString name;
    return name;
}

}  // namespace

bool RecordInputLanguage(const QString& localeName)
{
    const QString name = TrimLow(localeName);
    // The match is case-sensitive and made after trimming.
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return false;
    record() = name;
    return true;
}

QString RecordedInputLanguage()
{
    return record();
}

void ClearInputLanguage()
{
    record().clear();
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// Addresses opened in the desktop's browser through xdg-open (xdg-utils), which chooses the
// user's browser (BROWSER where no desktop names one). The address is handed over as it is and
// never written to a log.
#pragma once

#include "use/search/FullTextPage.h"

namespace pelor {

class DesktopUrlOpener : public UrlOpener {
public:
    // False when xdg-open could not be started.
    bool open(const QByteArray& encodedAddress) override;
};

}  // namespace pelor

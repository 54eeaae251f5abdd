// SPDX-License-Identifier: GPL-3.0-or-later
// A database for the trees and pickers: the user, group and role tables of the rights fixture,
// the archive types, the code connectors and the classification of type 3.
#pragma once

#include "rights_fixture.h"

namespace pelor::test {

class TreesDb : public RightsDb {
protected:
    void SetUp() override;

    void addType(int code, const QString& name, int hasPrj = 1, int hasVol = 1, int status = 0);
    // A classification table D_CLASSIFY<code>.
    void defineClassTable(int code);
    void addClass(int code, int did, int pid, const QString& flcode, const QString& flmc);
    void addConnector(int did, int libCode, const QString& ljf);
};

}  // namespace pelor::test

// SPDX-License-Identifier: GPL-3.0-or-later
// A database for the reception settings: fonds 001 and 002, archive type 3 with volumes
// (D_VOL3, D_FILE3) and type 8 without (D_FILE8), made through the templates as the
// archive-library window makes them, and two storage configurations.
#pragma once

#include "rights_fixture.h"

namespace pelor::test {

class ReceptionDb : public RightsDb {
protected:
    void SetUp() override;

    // Stored settings rows, as an earlier save would have left them.
    void addCorrespondence(int did, const QString& table, const QString& qzh, const QString& field, int column,
                           int row);
    void addMustInput(int did, const QString& table, const QString& qzh, const QString& field);

private:
    void makeTable(const QString& table, const QString& tpl, bool hasVol);
};

}  // namespace pelor::test

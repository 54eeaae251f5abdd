// SPDX-License-Identifier: GPL-3.0-or-later
// The login's database (users, groups, rights, the login log and the time windows) for the
// administration windows, with a user who logs in as the login does.
#pragma once

#include "core/login_fixture.h"

#include <QDir>
#include <QFile>

namespace pelor::test {

class SettingsAdminDb : public LoginDb {
protected:
    QString settingsFile() const { return QDir(testDb->programDir()).filePath(QStringLiteral("设置.ini")); }
    // Every further update of the table fails.
    void failUpdates(const QString& table)
    {
        if (isPostgres()) {
            run("CREATE FUNCTION pelor_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; "
                "END $$ LANGUAGE plpgsql");
            run(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON %1 FOR EACH ROW EXECUTE "
                               "FUNCTION pelor_refuse()").arg(table));
        } else {
            run(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON %1 BEGIN SELECT "
                               "RAISE(ABORT,'refused'); END").arg(table));
        }
    }
    QString userIni(int did) { return text("SELECT INI FROM S_USER WHERE DID=?", {did}); }
};

}  // namespace pelor::test

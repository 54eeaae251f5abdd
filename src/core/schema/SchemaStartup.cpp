// SPDX-License-Identifier: GPL-3.0-or-later
#include "SchemaStartup.h"

#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/login/LoginSettings.h"
#include "core/schema/FirstUse.h"
#include "core/schema/Upgrade.h"

#include <QDir>

namespace pelor {

// Connects the start-up's schema hooks to the routines that do the work. WireSchemaSteps stores
// the lambdas, and the two that may need the super user's password build its source from the
// session's programDir when they are called.
SuperUserPasswordSource InstallationPasswordSource(const QString& programDir)
{
    const QString ini = QDir(programDir).filePath(QStringLiteral("设置.ini"));
    SuperUserPasswordSource source;
    // The path is captured by value because the lambda outlives this function. The file is opened
    // at each call, so the setting is read when it is needed.
    source.setting = [ini] {
        const QString name = QStringLiteral("超级用户初始密码");
        return IniFile(ini).readUntrimmed(name, name);
    };
    // The login compares by the same switch.
    source.digest = PasswordDigestSwitch(programDir);
    return source;
}

void WireSchemaSteps(Startup& startup)
{
    startup.createSystemDatabase = [](Session& s) {
        return CreateSystemDatabase(s, InstallationPasswordSource(s.programDir));
    };
    startup.probeSchema = [](Session& s, QString* cause) { return ProbeFirstUse(s.db(), cause); };
    startup.remakeDroppedTables = [](Session& s) {
        return RemakeDroppedTables(s, InstallationPasswordSource(s.programDir));
    };
    startup.upgradeSchema = [](Session& s) {
        QString error;
        if (UpgradeSchema(s, &error))
            return;
        MsgWarn(s.prompter, QStringLiteral("数据库结构升级失败：") + error);
        // The warning comes first, then the end of the program is requested with code 1.
        s.programEnd.request(1);
    };
}

}  // namespace pelor

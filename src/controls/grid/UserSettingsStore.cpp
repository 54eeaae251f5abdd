// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserSettingsStore.h"

#include "core/Query.h"
#include "core/Text.h"

#include <QDir>

namespace pelor {

// Loads a settings text from S_USER and writes it back, with m_owner fixing whose row and sections
// are meant. Load sets the owner, the text and the found flag together, so it has to run before
// Save.
bool UserSettingsStore::PerUserSettings(const QString& programDir)
{
    const IniFile file(QDir(programDir).filePath(QStringLiteral("设置.ini")));
    return file.readString(QStringLiteral("个性设置"), QStringLiteral("个人个性设置"),
                           QStringLiteral("无效"))
           == QStringLiteral("有效");
}

QString UserSettingsStore::SectionKey(const QString& owner, int modeType, const QString& table,
                                      int volType)
{
    return owner + QLatin1Char('_') + QString::number(modeType) + QLatin1Char('_') + table
           + QLatin1Char('_') + QString::number(volType);
}

bool UserSettingsStore::Load(Database& db, const QString& user, bool perUser)
{
    m_owner = perUser ? user : QStringLiteral("ROOT");
    m_found = false;
    // Emptied first, so that a failed or fruitless load does not leave the previous text behind.
    m_ini.setText(QString());
    Query q(db);
    const bool ok = perUser
                        ? q.open(QStringLiteral("SELECT USERCODE,INI FROM S_USER WHERE INI is not NULL "
                                                "and (USERCODE=? OR USERCODE='ROOT')"),
                                 {user})
                        : q.open(QStringLiteral("SELECT USERCODE,INI FROM S_USER WHERE  INI is not "
                                                "NULL and ( USERCODE='ROOT' ) "));
    if (!ok)
        return false;
    QByteArray text;
    for (; !q.eof(); q.next()) {
        // The rows come in no fixed order: the first is taken as it comes, and a later one
        // replaces it only if it is the owner's.
        if (!m_found || q.text(QStringLiteral("USERCODE")) == m_owner)
            text = q.value(QStringLiteral("INI")).toByteArray();
        m_found = true;
    }
    if (m_found)
        m_ini.setText(DecodeLocalText(text));
    return true;
}

bool UserSettingsStore::Save(Database& db) const
{
    // The whole text is replaced. The owner stays the user even when ROOT's text was loaded for
    // him, so it goes into his own row.
    return db.execCount(QStringLiteral("UPDATE S_USER SET INI=? WHERE USERCODE=?"),
                        {m_ini.text().toUtf8(), m_owner})
           > 0;
}

}  // namespace pelor

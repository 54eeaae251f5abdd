// SPDX-License-Identifier: GPL-3.0-or-later
#include "AutoUpdateConfig.h"

#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/Text.h"
#include "platform/FtpClient.h"
#include "platform/SecretBox.h"
#include "settings/SettingsTexts.h"
#include "settings/StorageConfig.h"

#include <QLocale>

namespace pelor {

namespace t = settingstexts;

namespace {

QString tr8(const char* text) { return QString::fromUtf8(text); }

const QString kTable = QStringLiteral("S_AUTOUPDATE");

enum class Saved { Done, Unreadable, NoNumber, Failed };

Saved writeRow(Session& s, const AutoUpdateFields& f)
{
    bool portOk = false;
    const int port = TrimLow(f.port).toInt(&portOk);
    const auto sealed = SealSecret(s.programDir, TrimLow(f.password));
    if (!portOk || !sealed)
        return Saved::Failed;
    Database& db = s.db();
    // The old row goes only when the new one is written.
    Transaction tx(db);
    if (!tx.ok())
        return Saved::Failed;
    {
        Transaction clear(db);
        if (clear.ok() && db.exec(QStringLiteral("DELETE FROM S_AUTOUPDATE")))
            clear.commit();
    }
    if (!TableExists(db, kTable))
        return Saved::Unreadable;
    if (GetMaxId(db, kTable, QStringLiteral("DID")) < 0)
        return Saved::NoNumber;
    const int did = InsertNumberedRow(db, kTable, [&](int n) {
        return db.exec(QStringLiteral("INSERT INTO S_AUTOUPDATE(DID,FTPIP,FTPUSER,FTPPASSWORD,"
                                      "FTPVIRTUALNAME,FTPPORT,VERSION,IAUTOUPDATE) "
                                      "VALUES(?,?,?,?,?,?,?,?)"),
                       {n, TrimLow(f.server), TrimLow(f.user), *sealed, TrimLow(f.folder), port,
                        VersionText(f.version), f.automatic ? 1 : 0});
    });
    if (did < 0 || !tx.commit())
        return Saved::Failed;
    return Saved::Done;
}

}  // namespace

QString VersionText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QDate ReadVersion(const QString& text)
{
    const QString v = TrimLow(text);
    const QDateTime stamp = AsDateTime(v);
    if (stamp.isValid())
        return stamp.date();
    for (const QString& f : {QStringLiteral("yyyy/M/d"), QStringLiteral("yyyy-M-d"),
                             QStringLiteral("yyyy.M.d"), QStringLiteral("yyyy/M/d H:mm:ss"),
                             QStringLiteral("yyyy-M-d H:mm:ss"), QStringLiteral("yyyy/M/d H:mm")}) {
        const QDateTime d = QDateTime::fromString(v, f);
        if (d.isValid())
            return d.date();
    }
    return QLocale::system().toDate(v, QLocale::ShortFormat);
}

AutoUpdateLogic::AutoUpdateLogic(Session& session, AutoUpdateView& view) : m_s(session), m_view(view)
{
}

void AutoUpdateLogic::Show()
{
    AutoUpdateFields f;
    f.version = m_s.clock.now().date();
    Query q(m_s.db());
    if (!q.open(QStringLiteral("SELECT * FROM S_AUTOUPDATE ORDER BY DID"))) {
        MsgWarn(m_s.prompter, tr8(t::kTableUnreadable));
    } else if (!q.eof()) {
        f.server = TrimLow(q.text(QStringLiteral("FTPIP")));
        f.user = TrimLow(q.text(QStringLiteral("FTPUSER")));
        f.password = RevealSecret(m_s.programDir, TrimLow(q.text(QStringLiteral("FTPPASSWORD"))))
                         .value_or(QString());
        f.folder = TrimLow(q.text(QStringLiteral("FTPVIRTUALNAME")));
        f.port = TrimLow(q.text(QStringLiteral("FTPPORT")));
        const QDate version = ReadVersion(q.text(QStringLiteral("VERSION")));
        if (version.isValid())
            f.version = version;
        f.automatic = TrimLow(q.text(QStringLiteral("IAUTOUPDATE"))) == QLatin1String("1");
    }
    m_view.ShowFields(f);
}

void AutoUpdateLogic::Save()
{
    const AutoUpdateFields f = m_view.Fields();
    const char* problem = TrimLow(f.server).isEmpty()   ? t::kNeedServer
                          : TrimLow(f.folder).isEmpty() ? t::kNeedFolder
                          : TrimLow(f.port).isEmpty()   ? t::kNeedPort
                                                        : nullptr;
    if (problem) {
        MsgInfo(m_s.prompter, tr8(problem));
        return;
    }
    switch (writeRow(m_s, f)) {
    case Saved::Done:
        MsgInfo(m_s.prompter, tr8(t::kAdded));
        return;
    case Saved::Unreadable:
        MsgWarn(m_s.prompter, tr8(t::kTableUnreadable));
        return;
    case Saved::NoNumber:
        MsgInfo(m_s.prompter, tr8(t::kNoNumber));
        return;
    case Saved::Failed:
        MsgWarn(m_s.prompter, tr8(t::kAddFailed));
        return;
    }
}

void AutoUpdateLogic::Delete()
{
    if (!MsgAsk(m_s.prompter, tr8(t::kAskDeleteUpdate)))
        return;
    Database& db = m_s.db();
    bool ok = false;
    const int rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM S_AUTOUPDATE"), {}, &ok).toInt();
    if (!ok) {
        MsgWarn(m_s.prompter, tr8(t::kUpdateUnreadable));
        return;
    }
    if (rows == 0) {
        MsgInfo(m_s.prompter, tr8(t::kRowGone));
        return;
    }
    if (db.execCount(QStringLiteral("DELETE FROM S_AUTOUPDATE")) < 0) {
        MsgWarn(m_s.prompter, tr8(t::kDeleteFailed));
        return;
    }
    AutoUpdateFields f = m_view.Fields();
    f.server.clear();
    f.user.clear();
    f.password.clear();
    f.folder.clear();
    f.automatic = false;
    m_view.ShowFields(f);
    MsgInfo(m_s.prompter, tr8(t::kDeleted));
}

void AutoUpdateLogic::Test()
{
    const AutoUpdateFields f = m_view.Fields();
    const FtpLogin login = FileServerLogin(m_s.programDir, f.server, f.port, f.user, f.password);
    MsgInfo(m_s.prompter, tr8(FtpProbeFolder(login, TrimLow(f.folder)) ? t::kFtpOk : t::kFtpFailed));
}

}  // namespace pelor

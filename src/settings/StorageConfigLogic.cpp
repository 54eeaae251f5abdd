// SPDX-License-Identifier: GPL-3.0-or-later
#include "StorageConfigLogic.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "core/Text.h"
#include "platform/FtpClient.h"
#include "settings/SettingsTexts.h"

#include <QDir>
#include <QFileInfo>

namespace pelor {

namespace t = settingstexts;

namespace {

QString tr8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

StorageConfigLogic::StorageConfigLogic(Session& session, StorageConfigView& view)
    : m_s(session), m_view(view)
{
}

QString StorageConfigLogic::currentName() const
{
    return m_current >= 0 && m_current < m_names.size() ? m_names[m_current] : QString();
}

void StorageConfigLogic::showList()
{
    m_view.ShowNames(m_names, m_current);
    m_view.EnableRowCommands(!m_names.isEmpty());
}

void StorageConfigLogic::Show()
{
    const auto names = ListStorageNames(m_s);
    if (!names)
        MsgWarn(m_s.prompter, tr8(t::kTableUnreadable));
    m_names = names.value_or(QStringList());
    m_current = m_names.isEmpty() ? -1 : 0;
    showList();
    if (m_current >= 0)
        load();
}

void StorageConfigLogic::Select(int index)
{
    if (index < 0 || index >= m_names.size())
        return;
    m_current = index;
    load();
}

void StorageConfigLogic::KindChosen(int ccfs)
{
    const bool fileServer = ccfs != kStorageDatabase;
    m_view.ApplyKindRule(tr8(fileServer ? t::kFolderLabel : t::kDbNameLabel), !fileServer);
    applyFieldRule(ccfs, m_view.Fields().dbType);
}

void StorageConfigLogic::DbTypeChosen(int dbType)
{
    applyFieldRule(m_view.Fields().ccfs, dbType);
}

void StorageConfigLogic::applyFieldRule(int ccfs, int dbType)
{
    m_view.EnableServerFields(!(ccfs == kStorageDatabase && dbType == kStoreSqlite));
}

void StorageConfigLogic::load()
{
    m_view.ClearFields();
    StorageConfig c;
    switch (ReadStorageRow(m_s, currentName(), c)) {
    case RowRead::Error:
        MsgWarn(m_s.prompter, tr8(t::kTableUnreadable));
        KindChosen(kStorageDatabase);
        return;
    case RowRead::Missing:
        MsgInfo(m_s.prompter, tr8(t::kRowGone));
        KindChosen(kStorageDatabase);
        return;
    case RowRead::Found:
        break;
    }
    if (c.ccfs != kStorageDatabase) {
        c.ccfs = kStorageFileServer;
        c.dbType = kStoreNone;
    } else if (c.dbType < kStoreSqlServer || c.dbType > kStoreSqlite) {
        c.dbType = kStoreSqlServer;
    }
    m_view.ShowFields(c);
    KindChosen(c.ccfs);
}

bool StorageConfigLogic::check(const StorageConfig& c)
{
    const char* problem = nullptr;
    if (TrimLow(c.name).isEmpty())
        problem = t::kNeedName;
    else if (TrimLow(c.server).isEmpty() && !(c.ccfs == kStorageDatabase && c.dbType == kStoreSqlite))
        problem = t::kNeedServer;
    else if (c.ccfs == kStorageFileServer && TrimLow(c.dbName).isEmpty())
        problem = t::kNeedFolder;
    else if (c.ccfs == kStorageFileServer && TrimLow(c.port).isEmpty())
        problem = t::kNeedPort;
    else if (c.ccfs == kStorageDatabase && c.dbType == kStoreNone)
        problem = t::kNeedDbType;
    else if (c.ccfs == kStorageDatabase && TrimLow(c.dbName).isEmpty())
        problem = t::kNeedDbName;
    else if (c.ccfs == kStorageDatabase && c.dbType == kStoreKingBase && TrimLow(c.port).isEmpty())
        problem = t::kNeedPort;
    if (!problem)
        return true;
    MsgInfo(m_s.prompter, tr8(problem));
    return false;
}

namespace {

// The box of one outcome of a write.
struct Outcome {
    StorageWrite write;
    const char* text;
    bool warning;
};

// Shows the box of the outcome: the command's own, else the ones every command shares.
void report(Prompter& p, StorageWrite w, std::initializer_list<Outcome> own)
{
    static const Outcome shared[] = {
        {StorageWrite::Missing, t::kRowGone, false},
        {StorageWrite::InUse, t::kInUse, false},
        {StorageWrite::ReadError, t::kTableUnreadable, true},
    };
    auto show = [&](const Outcome& o) {
        if (o.warning)
            MsgWarn(p, tr8(o.text));
        else
            MsgInfo(p, tr8(o.text));
    };
    for (const Outcome& o : own)
        if (o.write == w)
            return show(o);
    for (const Outcome& o : shared)
        if (o.write == w)
            return show(o);
}

}  // namespace

void StorageConfigLogic::Add()
{
    const StorageConfig c = m_view.Fields();
    if (!check(c))
        return;
    // Boxes come after the write's transaction has ended.
    const StorageWrite w = AddStorageRow(m_s, c);
    if (w == StorageWrite::Done) {
        m_names << TrimLow(c.name);
        showList();
    }
    report(m_s.prompter, w,
           {{StorageWrite::Done, t::kAdded, false},
            {StorageWrite::NameTaken, t::kNameTaken, false},
            {StorageWrite::NoNumber, t::kNoNumber, false},
            {StorageWrite::WriteFailed, t::kAddFailed, true}});
    if (w == StorageWrite::Done) {
        m_view.ClearFields();
        KindChosen(kStorageDatabase);
    }
}

void StorageConfigLogic::Change()
{
    const QString old = currentName();
    if (old.isEmpty())
        return;
    const StorageConfig c = m_view.Fields();
    if (!check(c))
        return;
    const StorageWrite w = ChangeStorageRow(m_s, old, c);
    if (w == StorageWrite::Done) {
        m_names[m_current] = TrimLow(c.name);
        showList();
    }
    report(m_s.prompter, w,
           {{StorageWrite::Done, t::kChanged, false},
            {StorageWrite::NameTaken, t::kRenameTaken, false},
            {StorageWrite::WriteFailed, t::kChangeFailed, true}});
}

void StorageConfigLogic::Delete()
{
    const QString name = currentName();
    if (name.isEmpty())
        return;
    if (!MsgAsk(m_s.prompter, QStringLiteral("确认要删除配置 ") + name + QStringLiteral(" 吗?")))
        return;
    const StorageWrite w = DeleteStorageRow(m_s, name);
    if (w == StorageWrite::Done) {
        m_names.removeAt(m_current);
        m_current = -1;
        showList();
        m_view.ClearFields();
        KindChosen(kStorageDatabase);
    }
    report(m_s.prompter, w,
           {{StorageWrite::Done, t::kDeleted, false}, {StorageWrite::WriteFailed, t::kDeleteFailed, true}});
}

void StorageConfigLogic::Test()
{
    const StorageConfig c = m_view.Fields();
    if (c.ccfs == kStorageFileServer) {
        const FtpLogin login = FileServerLogin(m_s.programDir, c.server, c.port, c.user, c.password);
        const bool ok = FtpProbeFolder(login, TrimLow(c.dbName));
        MsgInfo(m_s.prompter, tr8(ok ? t::kFtpOk : t::kFtpFailed));
        return;
    }
    bool ok = false;
    const QString conn = StorageConnString(c);
    // A store file may be made by the test, but never in a folder that is not there.
    const bool folderMissing = c.dbType == kStoreSqlite
                               && !QFileInfo(QDir(m_s.programDir).filePath(TrimLow(c.dbName))).absoluteDir().exists();
    if (!conn.isEmpty() && !folderMissing) {
        TDM_Conn probe;
        ok = probe.Connect(conn, m_s.programDir);
        probe.DBServer.close();
    }
    MsgInfo(m_s.prompter, tr8(ok ? t::kDbOk : t::kDbFailed));
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/users/GroupRecord.h"

#include "admin/users/UserTexts.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/Text.h"

namespace pelor {

// Loads one S_GROUP row into cached fields and writes it back as an insert or an update. An empty
// GroupDid is the switch for both: Load then reads nothing and Save inserts. After a successful
// insert Save puts the new number into GroupDid, so a second Save on the same object updates that
// row. Save changes the cached values only after the commit, so a failed one leaves them as they
// were.
GroupRecord::GroupRecord(Session& session) : m_s(session) {}

bool GroupRecord::Load()
{
    m_name.clear();
    m_history.clear();
    m_code.clear();
    if (GroupDid.isEmpty())
        return true;
    Query q(m_s.db());
    if (!q.open(QStringLiteral("SELECT GNAME,BZ,GID FROM S_GROUP WHERE DID=?"), {IntBind(GroupDid)}))
        return false;
    // A number without a row is no error: the three values stay empty and the answer is still
    // true.
    if (!q.eof()) {
        m_name = q.value(0).toString();
        m_history = q.value(1).toString();
        m_code = q.value(2).toString();
    }
    return true;
}

bool GroupRecord::OkEnabled(const QString& name) { return !TrimLow(name).isEmpty(); }

bool GroupRecord::Save(const QString& name, const QString& history, const QString& code)
{
    const std::optional<int> gid = IntOf(code);
    if (!gid) {
        MsgWarn(m_s.prompter, usertexts::kGroupCodeNotInteger);
        return false;
    }
    Database& db = m_s.db();
    QString error;
    int did = -1;
    bool saved = false;
    {
        Transaction tx(db);
        bool ok = tx.ok();
        if (ok && GroupDid.isEmpty()) {
            did = InsertNumberedRow(db, QStringLiteral("S_GROUP"), [&](int n) {
                return db.exec(QStringLiteral("INSERT INTO S_GROUP(DID,PID,QZH,GNAME,BZ,GID) VALUES(?,?,?,?,?,?)"),
                               {n, IntBind(ParentDid), FondsCode, name, history, *gid});
            });
            ok = did >= 0;
        } else if (ok) {
            did = IntOf(GroupDid).value_or(-1);
            ok = db.exec(QStringLiteral("UPDATE S_GROUP SET GNAME=?,BZ=?,GID=? WHERE DID=?"),
                         {name, history, *gid, IntBind(GroupDid)});
        }
        saved = ok && tx.commit();
        if (!saved) {
            // Taken before the rollback, because a later call on the connection could replace the
            // message.
            error = db.lastError();
            tx.rollback();
        }
    }
    // The message comes after the transaction ended.
    if (!saved) {
        MsgWarn(m_s.prompter, error);
        return false;
    }
    GroupDid = QString::number(did);
    GroupName = name;
    m_name = name;
    m_history = history;
    // The parsed number is kept in its own decimal form, not the text as typed, so Code() agrees
    // with the value bound to GID.
    m_code = QString::number(*gid);
    return true;
}

}  // namespace pelor

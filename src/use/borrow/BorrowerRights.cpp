// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/borrow/BorrowerRights.h"

#include "core/DbRoutines.h"
#include "core/Department.h"
#include "core/RecordRightKinds.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/Text.h"

#include <functional>
#include <optional>

namespace pelor {

namespace {

using RightKind = RecordRightKind;

const QString kSuperUser = QStringLiteral("ROOT");

enum class Outcome { Continue, Grant, Refuse, Error };

// A temporary grant as read; the query is closed before anything is written (an open read pins
// SQLite's snapshot).
struct Grant {
    QVariant did;
    int approval = 0;  // CLJG
    int mode = -1;     // FQFS
    int uses = 0;      // FQCS
    QDateTime from;
    QDateTime to;
};

bool readGrant(Database& db, const QString& sql, const QVariantList& binds, std::optional<Grant>& grant)
{
    grant.reset();
    Query q(db);
    if (!q.open(sql, binds))
        return false;
    if (!q.eof()) {
        const QVariant mode = q.value(QStringLiteral("FQFS"));
        grant = Grant{q.value(QStringLiteral("DID")), q.value(QStringLiteral("CLJG")).toInt(),
                      mode.isNull() ? -1 : mode.toInt(), q.value(QStringLiteral("FQCS")).toInt(),
                      AsDateTime(q.value(QStringLiteral("FRMDATE"))), AsDateTime(q.value(QStringLiteral("ENDDATE")))};
    }
    q.close();
    return true;
}

// How often a counted grant is read again when another client changed it in between.
constexpr int kGrantAttempts = 5;

// Runs a step whose failure must not spoil the caller's transaction: in a savepoint when one
// is open. An Error outcome undoes what the step wrote.
Outcome guarded(Database& db, const std::function<Outcome()>& step)
{
    if (!db.inTransaction())
        return step();
    Transaction sp(db);
    if (!sp.ok())
        return Outcome::Error;
    const Outcome o = step();
    if (o == Outcome::Error) {
        sp.rollback();
        return o;
    }
    return sp.commit() ? o : Outcome::Error;
}

class BorrowerCheck {
public:
    BorrowerCheck(Session& session, const Borrower& borrower, const RightKind& right, const QString& ruleMark,
                  bool keepUses, int did, const QString& table, const QString& code, const QString& volume)
        : m_s(session), m_db(session.db()), m_d(session.dialect()), m_b(borrower), m_right(right),
          m_mark(ruleMark), m_keepUses(keepUses), m_did(did), m_table(table), m_code(code), m_vol(volume)
    {
    }

    Outcome run();

private:
    using Who = RuleHolder;

    Outcome readRow();
    Outcome recordGrant();
    Outcome volumeGrant();
    Outcome useCount(Grant grant, bool& spent);
    bool rules(const QString& src, Who who, const char* pattern, QStringList& out);
    Outcome matchRules(const QString& src, Who who, const char* pattern, Outcome onMatch, bool onVolume);
    Outcome ownRecord(const QString& src, const QVariant& pid, const char* pattern, Outcome onMatch);
    std::optional<int> groupMax(const QString& src, const QVariant& pid, const char* pattern);
    Outcome groupRecords(const QString& src, const QVariant& pid, bool refusals);
    std::optional<int> count(const QString& sql, const QVariantList& binds);
    // The borrower's valid grants of the right on one row of a table, the first deciding.
    QString grantSelect() const;

    bool hasVolume() const { return !m_vol.isEmpty(); }
    bool hasChain() const { return !m_b.chain.isEmpty(); }

    Session& m_s;
    Database& m_db;
    const Dialect& m_d;
    const Borrower& m_b;
    const RightKind& m_right;
    QString m_mark;
    bool m_keepUses;
    int m_did;
    QString m_table;
    QString m_code;
    QString m_vol;     // the file's volume table; empty for a volume or a type without volumes
    QVariant m_pid;    // the file's volume
    QString m_creator;
};

std::optional<int> BorrowerCheck::count(const QString& sql, const QVariantList& binds)
{
    bool ok = false;
    const QVariant v = m_db.scalar(sql, binds, &ok);
    if (!ok)
        return std::nullopt;
    return v.toInt();
}

Outcome BorrowerCheck::readRow()
{
    Query q(m_db);
    if (!q.open(QStringLiteral("select PID,CREATOR from ") + m_table + QStringLiteral(" where did=?"), {m_did}))
        return Outcome::Error;
    m_pid = q.eof() ? IntBind(QString()) : IntBind(q.text(QStringLiteral("PID")));
    m_creator = q.eof() ? QString() : TrimLow(q.text(QStringLiteral("CREATOR")));
    return Outcome::Continue;
}

QString BorrowerCheck::grantSelect() const
{
    return QStringLiteral("SELECT * FROM S_TMPRIGHT WHERE ") + m_d.equalsIgnoringCase(QStringLiteral("SRCTENNAME"))
           + QStringLiteral(" AND PID=? AND QXLX=? AND FQZT=1 AND ( GID=? or  SQRDM=?) ORDER BY DID");
}

// Takes one use of an approved counted grant with the count it read: when another client
// changed the grant in between, nothing is written and it is read again. Grant when a use was
// taken; Continue with spent when no use is left, without it when the grant is gone.
Outcome BorrowerCheck::useCount(Grant grant, bool& spent)
{
    spent = false;
    for (int attempt = 0; attempt < kGrantAttempts; ++attempt) {
        if (grant.uses < 1) {
            spent = true;
            return Outcome::Continue;
        }
        const int changed = m_db.execCount(
            QStringLiteral("UPDATE S_TMPRIGHT SET FQCS=FQCS-1 WHERE DID=? AND FQCS=? AND FQZT=1 AND CLJG=1"),
            {grant.did, grant.uses});
        if (changed == 1)
            return Outcome::Grant;
        if (changed < 0)
            return Outcome::Error;
        std::optional<Grant> again;
        if (!readGrant(m_db, QStringLiteral("SELECT * FROM S_TMPRIGHT WHERE DID=? AND FQZT=1 AND CLJG=1"),
                       {grant.did}, again))
            return Outcome::Error;
        if (!again)
            return Outcome::Continue;
        grant = *again;
    }
    return Outcome::Error;
}

Outcome BorrowerCheck::recordGrant()
{
    std::optional<Grant> grant;
    if (!readGrant(m_db, grantSelect(), {m_table, m_did, m_right.qxlx, IntBind(m_b.did), m_b.code}, grant))
        return Outcome::Error;
    if (!grant || grant->approval != 1)
        return Outcome::Continue;
    if (grant->mode == 0) {
        if (m_keepUses)
            return Outcome::Continue;
        bool spent = false;
        const Outcome o = useCount(*grant, spent);
        if (o != Outcome::Continue || !spent)
            return o;
        // No use left: the grant expires and the evaluation goes on.
        return m_db.exec(QStringLiteral("UPDATE S_TMPRIGHT SET CLJG=0, FQZT=2, FQCS=0 WHERE DID=?"), {grant->did})
                   ? Outcome::Continue
                   : Outcome::Error;
    }
    if (grant->mode == 1) {
        // Whole dates: a grant not begun yet answers yes as well.
        const QDate today = GetServerTime(m_db, m_s.clock).date();
        if ((grant->from.isValid() && grant->from.date() > today) || (grant->to.isValid() && grant->to.date() >= today))
            return Outcome::Grant;
        return m_db.exec(QStringLiteral("UPDATE S_TMPRIGHT SET CLJG=0, FQZT=2 WHERE DID=?"), {grant->did})
                   ? Outcome::Continue
                   : Outcome::Error;
    }
    return Outcome::Continue;
}

Outcome BorrowerCheck::volumeGrant()
{
    std::optional<Grant> grant;
    if (!readGrant(m_db, grantSelect(), {m_vol, m_pid, m_right.qxlx, IntBind(m_b.did), m_b.code}, grant))
        return Outcome::Error;
    if (!grant)
        return Outcome::Continue;
    if (grant->approval != 1)
        return Outcome::Refuse;
    if (m_keepUses)
        return Outcome::Grant;
    if (grant->mode == 0) {
        bool spent = false;
        const Outcome o = useCount(*grant, spent);
        if (o != Outcome::Continue || !spent)
            return o;
        // A volume grant expires with FQZT 0 and still answers this time.
        return m_db.exec(QStringLiteral("UPDATE S_TMPRIGHT SET CLJG=0, FQZT=0, FQCS=0 WHERE DID=?"), {grant->did})
                   ? Outcome::Grant
                   : Outcome::Error;
    }
    if (grant->mode == 1) {
        const QDateTime now = GetServerTime(m_db, m_s.clock);
        if (grant->from.isValid() && grant->to.isValid() && now >= grant->from && now >= grant->to
            && !m_db.exec(QStringLiteral("UPDATE S_TMPRIGHT SET CLJG=0, FQZT=0 WHERE DID=?"), {grant->did}))
            return Outcome::Error;
    }
    return Outcome::Grant;
}

bool BorrowerCheck::rules(const QString& src, Who who, const char* pattern, QStringList& out)
{
    return ReadRightRules(m_db, m_d, src, who, m_b.did, m_b.chain, pattern, m_mark, out);
}

// The stored conditions run as the rights administration wrote them, each in parentheses so
// that an OR of its own stays inside it.
Outcome BorrowerCheck::matchRules(const QString& src, Who who, const char* pattern, Outcome onMatch,
                                  bool onVolume)
{
    if (who == Who::Groups && !hasChain())
        return Outcome::Continue;
    QStringList conditions;
    if (!rules(src, who, pattern, conditions))
        return Outcome::Error;
    for (const QString& gz : conditions) {
        if (gz.isEmpty())
            continue;
        const QString sql = onVolume ? QStringLiteral("SELECT COUNT(*) FROM ") + m_table
                                           + QStringLiteral(" WHERE PID IN  (  SELECT DID FROM ") + m_vol
                                           + QStringLiteral(" WHERE (") + gz + QStringLiteral(") ) AND DID=?")
                                     : QStringLiteral("SELECT COUNT(*) FROM ") + m_table
                                           + QStringLiteral(" WHERE DID=? AND (") + gz + QLatin1Char(')');
        const auto n = count(sql, {m_did});
        if (!n)
            return Outcome::Error;
        if (*n > 0)
            return onMatch;
    }
    return Outcome::Continue;
}

Outcome BorrowerCheck::ownRecord(const QString& src, const QVariant& pid, const char* pattern, Outcome onMatch)
{
    Query q(m_db);
    if (!q.open(QStringLiteral("SELECT DID FROM S_DAOPER WHERE ") + m_d.equalsIgnoringCase(QStringLiteral("SRCTBL"))
                    + QStringLiteral(" AND GID=? AND ISUSER=1 AND QX LIKE ? AND PID=?"),
                {src, IntBind(m_b.did), QString::fromLatin1(pattern), pid}))
        return Outcome::Error;
    return q.eof() ? Outcome::Continue : onMatch;
}

std::optional<int> BorrowerCheck::groupMax(const QString& src, const QVariant& pid, const char* pattern)
{
    QVariantList binds{src};
    const QString in = InPlaceholders(m_b.chain, binds);
    binds << QString::fromLatin1(pattern) << pid;
    return count(QStringLiteral("SELECT max(gid) FROM S_DAOPER WHERE ") + m_d.equalsIgnoringCase(QStringLiteral("SRCTBL"))
                     + QStringLiteral(" AND GID IN (") + in + QStringLiteral(") AND ISUSER=0 AND QX LIKE ? AND PID=?"),
                 binds);
}

// Per-record rights of the chain's groups: the larger group number decides, a grant on equal ones.
Outcome BorrowerCheck::groupRecords(const QString& src, const QVariant& pid, bool refusals)
{
    if (!hasChain())
        return Outcome::Continue;
    const auto g = groupMax(src, pid, m_right.grant);
    const auto r = g ? groupMax(src, pid, m_right.refusal) : std::nullopt;
    if (!g || !r)
        return Outcome::Error;
    if (refusals)
        return *g + *r >= 1 && *g < *r ? Outcome::Refuse : Outcome::Continue;
    return *g + *r >= 1 && *g >= *r ? Outcome::Grant : Outcome::Continue;
}

Outcome BorrowerCheck::run()
{
    Outcome o = readRow();
    if (o != Outcome::Continue)
        return o;

    // The creator's own records.
    if (!m_creator.isEmpty() && m_creator == m_b.code) {
        bool ok = true;
        const bool personal =
            HasBorrowerFunctionRight(m_s, m_b.did, -99, QStringLiteral("归档库个人电子文件默认浏览"), &ok);
        if (!ok)
            return Outcome::Error;
        if (personal || m_mark != QLatin1String("0"))
            return Outcome::Grant;
    }

    // A temporary grant on the record answers only yes; its errors let the evaluation go on.
    o = guarded(m_db, [this] { return recordGrant(); });
    if (o == Outcome::Grant)
        return o;
    // One on the volume decides; an error on it answers no.
    if (hasVolume()) {
        o = guarded(m_db, [this] { return volumeGrant(); });
        if (o == Outcome::Error)
            return Outcome::Refuse;
        if (o != Outcome::Continue)
            return o;
    }

    const char* refusal = m_right.refusal;
    const char* grant = m_right.grant;
    const QVariant did(m_did);
    const auto step = [&o](Outcome next) {
        o = next;
        return o != Outcome::Continue;
    };

    // Refusals.
    if (hasVolume()
        && (step(matchRules(m_vol, Who::User, refusal, Outcome::Refuse, true))
            || step(matchRules(m_vol, Who::Groups, refusal, Outcome::Refuse, true))))
        return o;
    if (step(matchRules(m_table, Who::AnyWithUserDid, refusal, Outcome::Refuse, false))
        || step(matchRules(m_table, Who::Groups, refusal, Outcome::Refuse, false))
        || step(ownRecord(m_table, did, refusal, Outcome::Refuse))
        || (hasVolume() && step(ownRecord(m_vol, m_pid, refusal, Outcome::Refuse)))
        || step(groupRecords(m_table, did, true)) || (hasVolume() && step(groupRecords(m_vol, m_pid, true))))
        return o;

    // Grants.
    if (hasVolume()
        && (step(matchRules(m_vol, Who::User, grant, Outcome::Grant, true))
            || step(matchRules(m_vol, Who::Groups, grant, Outcome::Grant, true))))
        return o;
    if (step(matchRules(m_table, Who::User, grant, Outcome::Grant, false))
        || step(matchRules(m_table, Who::Groups, grant, Outcome::Grant, false))
        || step(ownRecord(m_table, did, grant, Outcome::Grant))
        || (hasVolume() && step(ownRecord(m_vol, m_pid, grant, Outcome::Grant)))
        || step(groupRecords(m_table, did, false)) || (hasVolume() && step(groupRecords(m_vol, m_pid, false))))
        return o;

    // The archive type's default, whatever the library type of its rows.
    const auto n = count(QStringLiteral("SELECT COUNT(*) FROM S_MROPER WHERE  LIBCODE=? AND QX LIKE ?"),
                         {IntBind(m_code), QString::fromLatin1(grant)});
    if (!n)
        return Outcome::Error;
    return *n > 0 ? Outcome::Grant : Outcome::Refuse;
}

void setOk(bool* ok, bool value)
{
    if (ok)
        *ok = value;
}

}  // namespace

bool ReadBorrower(Session& session, const QString& code, Borrower& borrower, bool* ok)
{
    setOk(ok, true);
    borrower = Borrower{};
    Database& db = session.db();
    Query q(db);
    if (!q.open(QStringLiteral("select DID,PID,USERCODE from   S_USER   where ")
                    + session.dialect().equalsIgnoringCase(QStringLiteral("USERCODE")) + QStringLiteral(" ORDER BY DID"),
                {code})) {
        setOk(ok, false);
        return false;
    }
    if (q.eof()) {
        q.close();
        MsgInfo(session.prompter, QStringLiteral("借阅人代码不正确,请确认输入了借阅人代码"));
        return false;
    }
    borrower.did = TrimLow(q.text(QStringLiteral("DID")));
    borrower.group = TrimLow(q.text(QStringLiteral("PID")));
    borrower.code = code;
    q.close();
    bool read = false;
    const QVariant fonds = db.scalar(QStringLiteral("SELECT QZH FROM S_GROUP WHERE DID=?"), {IntBind(borrower.group)}, &read);
    if (!read) {
        setOk(ok, false);
        return false;
    }
    borrower.fonds = TrimLow(fonds.toString());
    if (fonds.isValid()) {
        CollectGroupChain(db, borrower.chain, borrower.group, borrower.fonds);
        borrower.chain.chop(borrower.chain.endsWith(QLatin1Char(',')) ? 1 : 0);
    }
    return true;
}

bool HasBorrowerRight(Session& session, const Borrower& borrower, const QString& right, const QString& ruleMark,
                      bool keepUses, const QString& did, const QString& table, bool* ok)
{
    setOk(ok, true);
    // The super user by the code exactly as given.
    if (borrower.code == kSuperUser)
        return true;
    const RightKind* kind = FindRecordRightKind(right);
    QString code;
    int level = 0;
    const auto row = IntOf(did);
    const QString upper = table.toUpper();
    const bool archiveTable = ParseTableName(table, code, level) && IntOf(code)
                              && ((level == 1 && upper.startsWith(QLatin1String("D_FILE")))
                                  || (level == 2 && upper.startsWith(QLatin1String("D_VOL"))))
                              && IsCataloguedTable(session, table);
    if (!kind || !row || !archiveTable) {
        setOk(ok, false);
        return false;
    }
    // A file's volume, where the type has volumes.
    const QString volume = QStringLiteral("D_VOL") + code;
    const bool withVolume = level == 1 && IsCataloguedTable(session, volume);
    BorrowerCheck check(session, borrower, *kind, ruleMark, keepUses, *row, table, code,
                        withVolume ? volume : QString());
    const Outcome o = check.run();
    if (o == Outcome::Error)
        setOk(ok, false);
    return o == Outcome::Grant;
}

bool HasBorrowerEFileRight(Session& session, const QString& right, const QString& borrowerCode,
                           const QString& ruleMark, bool keepUses, const QString& did, const QString& table, bool* ok)
{
    Borrower borrower;
    if (!ReadBorrower(session, borrowerCode, borrower, ok))
        return false;
    return HasBorrowerRight(session, borrower, right, ruleMark, keepUses, did, table, ok);
}

bool HasBorrowerFunctionRight(Session& session, const QString& userDid, int libCode, const QString& name, bool* ok)
{
    setOk(ok, true);
    Database& db = session.db();
    Query q(db);
    if (!q.open(QStringLiteral("SELECT DID,ISXTGN FROM S_XTGN WHERE GNMC=?"), {name})) {
        setOk(ok, false);
        return false;
    }
    if (q.eof())
        return false;
    const QVariant function = q.value(QStringLiteral("DID"));
    const int system = q.value(QStringLiteral("ISXTGN")).toInt();
    if (q.next())
        return false;  // not exactly one
    q.close();
    QVariantList binds;
    QString sql = QStringLiteral("SELECT DID FROM S_ROLERIGHT WHERE ");
    if (system == 0) {
        sql += QStringLiteral("LIBCODE=? AND ");
        binds << libCode;
    }
    sql += QStringLiteral("JSID IN (SELECT JSID FROM S_USERROLE WHERE YHID=?) AND GNLX=? AND GNID=?");
    binds << IntBind(userDid) << system << function;
    if (!q.open(sql, binds)) {
        setOk(ok, false);
        return false;
    }
    return !q.eof();
}

}  // namespace pelor

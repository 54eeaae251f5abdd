// SPDX-License-Identifier: GPL-3.0-or-later
#include "EFileRights.h"
#include "core/RecordRightKinds.h"

#include "core/DbRoutines.h"
#include "core/FunctionRights.h"
#include "core/Lookups.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/Text.h"
#include "core/UserState.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace pelor {

namespace {
// In a LIKE pattern an underscore stands for exactly one character, so each pattern tests one
// position of a five-character QX text: 1 there grants the right and 2 refuses it. For the first
// row, a QX of 01000 fits the grant pattern and 02000 the refusal. The number beside the name is
// the one temporary grants carry in QXLX.
const RecordRightKind kRecordRights[] = {
    {"电子文件浏览", 1, "_1___", "_2___"},
    {"电子文件下载", 2, "__1__", "__2__"},
    {"原文借阅", 3, "___1_", "___2_"},
    {"原文打印", 4, "____1", "____2"},
};
}  // namespace

// Compares the whole name exactly and answers a pointer into the constant table above, so the
// caller never frees it. An unknown name gives null, which HasEFileRight reports as a question it
// could not answer.
const RecordRightKind* FindRecordRightKind(const QString& right)
{
    for (const RecordRightKind& r : kRecordRights) {
        if (right == QString::fromUtf8(r.name))
            return &r;
    }
    return nullptr;
}

// Collects the conditions (GZ) of the matching S_GZOPER rows, each a piece of SQL that a caller
// later puts into a count. They are appended to out, which is not cleared first. A false result
// means the query failed; finding no rule is a success that leaves out unchanged.
bool ReadRightRules(Database& db, const Dialect& dialect, const QString& srcTable, RuleHolder who,
                    const QString& memberDid, const QString& groupChain, const char* pattern, const QString& mark,
                    QStringList& out)
{
    // The values must be added in the order in which their placeholders appear in the text,
    // starting with the table name for the SRCTBL comparison.
    QVariantList binds{srcTable};
    QString sql = QStringLiteral("SELECT GZ FROM S_GZOPER WHERE ") + dialect.equalsIgnoringCase(QStringLiteral("SRCTBL"));
    switch (who) {
    case RuleHolder::User:
        sql += QStringLiteral(" AND ISUSER=1  AND GID=?");
        binds << IntBind(memberDid);
        break;
    case RuleHolder::AnyWithUserDid:
        // The user's own rows; rows of older programs carry no kind. A group's rows never reach
        // the user who shares its number.
        sql += QStringLiteral(" AND (ISUSER=1 OR ISUSER IS NULL) AND GID=?");
        binds << IntBind(memberDid);
        break;
    case RuleHolder::Groups:
        // InPlaceholders works on binds too, so this call has to come after the table name and
        // before the pattern and the mark are added.
        sql += QStringLiteral(" AND isuser=0 and GID in(") + InPlaceholders(groupChain, binds) + QLatin1Char(')');
        break;
    }
    sql += QStringLiteral(" AND QX LIKE ? AND BZ=?");
    binds << QString::fromLatin1(pattern) << mark;
    // Groups come with the largest number first, so the first condition in the list belongs to the
    // highest-numbered group that has a rule. userRules relies on this when it fills blank
    // conditions.
    sql += who == RuleHolder::Groups ? QStringLiteral(" order by gid desc, DID") : QStringLiteral(" order by DID");
    Query q(db);
    if (!q.open(sql, binds))
        return false;
    for (; !q.eof(); q.next())
        out << TrimLow(q.text(QStringLiteral("GZ")));
    return true;
}

namespace {

using RightKind = RecordRightKind;

// Continue means that a step found nothing that decides and the next one is to be asked; the other
// values end the check at once. Error is kept apart from Refuse so that HasEFileRight can tell its
// caller that the database did not answer.
enum class Outcome { Continue, Grant, Refuse, Error };

// One temporary grant as read. The query is closed before anything is written: on SQLite an
// open read pins its snapshot, and a write from it fails once another client has written.
struct Grant {
    QVariant did;
    // 1 is a grant for a period, 0 a grant of a number of uses. Kept as a QVariant because NULL
    // must be refused, while toInt() would turn it into 0 and make it a counted grant.
    QVariant mode;  // FQFS
    int uses = 0;   // FQCS
    QDateTime from;
    QDateTime to;
};

// Takes the first row only, so the ORDER BY of the statement chooses the grant. True with an empty
// grant means that no row matched; false means that the query failed.
bool readGrant(Database& db, const QString& sql, const QVariantList& binds, std::optional<Grant>& grant)
{
    // decideGrant passes in the grant it has just tried, so the old values must go before the new
    // read; otherwise a row that has vanished would look as if it were still there.
    grant.reset();
    Query q(db);
    if (!q.open(sql, binds))
        return false;
    if (!q.eof()) {
        grant = Grant{q.value(QStringLiteral("DID")), q.value(QStringLiteral("FQFS")),
                      q.value(QStringLiteral("FQCS")).toInt(), AsDateTime(q.value(QStringLiteral("FRMDATE"))),
                      AsDateTime(q.value(QStringLiteral("ENDDATE")))};
    }
    q.close();
    return true;
}

// How many times a counted grant is read again when another client changed it between the read
// and the update.
constexpr int kGrantAttempts = 5;

// Answers one question about one row of a file table. run() first sets the table names, the two
// flags and the row's parent and creator, and the other methods read them from the members. The
// object keeps references to the session, the right and the current user, so these must outlive
// it.
class EFileCheck {
public:
    EFileCheck(Session& session, const RightKind& right, const QString& table, int did,
               bool queryOnly, const QString& bz)
        : m_s(session), m_db(session.db()), m_d(session.dialect()), m_right(right), m_table(table),
          m_did(did), m_queryOnly(queryOnly), m_bz(bz), m_user(StateOf(session).CurrentUser)
    {
    }

    Outcome run();

private:
    using Who = RuleHolder;

    Outcome readRow();
    Outcome tempGrant(const QString& srcTable, const QVariant& pid, bool volumeLevel);
    Outcome decideGrant(std::optional<Grant> grant, bool volumeLevel);
    bool rules(const QString& srcTable, Who who, const char* pattern, QStringList& out);
    std::optional<int> count(const QString& sql, const QVariantList& binds);
    Outcome ruleCounts(const QStringList& conditions, Outcome onMatch,
                       const std::function<QString(const QString&)>& countSql);
    Outcome userRules(const QString& srcTable, Who who, const char* pattern, bool fillBlanks,
                      Outcome onMatch, const std::function<QString(const QString&)>& countSql);
    Outcome ownRecord(const QString& srcTable, const QVariant& pid, const char* pattern, Outcome onMatch);
    std::optional<int> groupRecordMax(const QString& srcTable, const QVariant& pid, const char* pattern);
    Outcome groupRecords(const QString& srcTable, const QVariant& pid, bool refusals);

    // The condition stands inside the inner select, so its column names are looked up in the
    // volume table first. The only placeholder is the file's DID, which ruleCounts binds.
    QString volumeCount(const QString& gz) const
    {
        return QStringLiteral("SELECT COUNT(*) FROM ") + m_table
               + QStringLiteral(" WHERE PID IN  (  SELECT DID FROM ") + m_vol + QStringLiteral(" WHERE (")
               + gz + QStringLiteral(") ) AND DID=?");
    }
    // The parentheses around the condition matter: with gz "a=1 or b=2" and none around it, the OR
    // would reach past the DID test and count other rows.
    QString fileCount(const QString& gz) const
    {
        return QStringLiteral("SELECT COUNT(*) FROM ") + m_table + QStringLiteral(" WHERE DID=? AND (") + gz
               + QLatin1Char(')');
    }
    // With volumes a file hangs two levels below its project, so the select goes from project to
    // volume to file. Without them the file's PID names the project directly. m_hasVol must
    // therefore be set before this is called.
    QString projectCount(const QString& gz) const
    {
        if (m_hasVol)
            return QStringLiteral("SELECT COUNT(*) FROM ") + m_table
                   + QStringLiteral(" WHERE PID IN (SELECT DID FROM ") + m_vol
                   + QStringLiteral(" WHERE  PID IN   (  SELECT DID FROM ") + m_prj + QStringLiteral(" WHERE (")
                   + gz + QStringLiteral(") )) AND DID=?");
        return QStringLiteral("SELECT COUNT(*) FROM ") + m_table + QStringLiteral(" WHERE PID IN (   SELECT DID FROM ")
               + m_prj + QStringLiteral(" WHERE  (") + gz + QStringLiteral(") ) AND DID=?");
    }

    Session& m_s;
    Database& m_db;
    const Dialect& m_d;
    const RightKind& m_right;
    QString m_table;
    QString m_vol;
    QString m_prj;
    bool m_hasVol = false;
    bool m_hasPrj = false;
    int m_did;
    QVariant m_pid;  // the row's volume (or project in a type without volumes)
    QString m_creator;
    // When true, a counted temporary grant is looked at but its row is not written.
    bool m_queryOnly;
    // The mark that rules must carry in BZ. It also takes part in the creator's shortcut and picks
    // the dbtype of the archive type's default.
    QString m_bz;
    const TCurrentUser& m_user;
};

// A missing row is no error: the creator stays empty, so the creator's shortcut cannot apply, and
// the parent is bound from an empty text. The later steps still run.
Outcome EFileCheck::readRow()
{
    Query q(m_db);
    if (!q.open(QStringLiteral("select * from ") + m_table + QStringLiteral(" where did=?"), {m_did}))
        return Outcome::Error;
    if (!q.eof()) {
        m_pid = IntBind(q.text(QStringLiteral("PID")));
        m_creator = TrimLow(q.text(QStringLiteral("CREATOR")));
    } else {
        m_pid = IntBind(QString());
    }
    return Outcome::Continue;
}

// Nothing is returned only when the statement fails. A NULL result becomes 0, which groupRecordMax
// needs because max() over no rows is NULL.
std::optional<int> EFileCheck::count(const QString& sql, const QVariantList& binds)
{
    bool ok = false;
    const QVariant v = m_db.scalar(sql, binds, &ok);
    if (!ok)
        return std::nullopt;
    return v.toInt();
}

// Once a grant exists this answers only Grant or Refuse, never Continue, so a temporary grant that
// is used up or out of its period still keeps the permanent rules from being asked in this check.
// The grant is taken by value because the loop replaces it with a fresh read.
Outcome EFileCheck::decideGrant(std::optional<Grant> grant, bool volumeLevel)
{
    for (int attempt = 0; grant && attempt < kGrantAttempts; ++attempt) {
        const QVariant did = grant->did;
        const int uses = grant->uses;
        if (grant->mode.isNull() || (grant->mode.toInt() != 0 && grant->mode.toInt() != 1))
            return Outcome::Refuse;
        if (grant->mode.toInt() == 1) {
            // A grant for a period: in force within it, closed by the first ask outside it.
            const QDateTime t = GetServerTime(m_db, m_s.clock);
            // A missing start or end puts the grant outside its period. The end itself still
            // counts for a volume but not for a single file: with an end of 12:00:00, a check at
            // exactly that time passes on the volume and fails on the file.
            const bool inside = grant->from.isValid() && grant->to.isValid() && grant->from <= t
                                && (volumeLevel ? t <= grant->to : t < grant->to);
            if (inside) {
                m_db.exec(QStringLiteral("UPDATE S_TMPRIGHT SET CLJG=0, FQZT=1 WHERE DID=?"), {did});
                return Outcome::Grant;
            }
            // The reads of grants ask for FQZT=1, so this row is not found again, and a later
            // check goes on to the next grant or to the rules.
            m_db.exec(QStringLiteral("UPDATE S_TMPRIGHT SET FQZT=2 WHERE DID=?"), {did});
            return Outcome::Refuse;
        }
        // A grant of a number of uses.
        if (uses == 0)
            return Outcome::Refuse;
        if (uses < 0) {
            if (!m_queryOnly)
                m_db.exec(QStringLiteral("UPDATE S_TMPRIGHT SET CLJG=0, FQZT=2, FQCS=0 WHERE DID=?"), {did});
            return Outcome::Refuse;
        }
        if (m_queryOnly)
            return volumeLevel ? Outcome::Grant : Outcome::Refuse;
        // One conditional update uses the count that was read: when another client got there
        // first, nothing is written and the grant is read again.
        const int changed =
            volumeLevel && uses == 1
                ? m_db.execCount(QStringLiteral("UPDATE S_TMPRIGHT SET CLJG=0, FQZT=2, FQCS=0 WHERE DID=? AND "
                                                "FQCS=1 AND FQZT=1 AND CLJG=0"),
                                 {did})
                : m_db.execCount(QStringLiteral("UPDATE S_TMPRIGHT SET FQCS=FQCS-1 WHERE DID=? AND FQCS=? AND "
                                                "FQZT=1 AND CLJG=0"),
                                 {did, uses});
        // Say two clients both read 3 uses. The first update writes 2; the second still asks for
        // FQCS=3, changes no row and goes round again with the 2 it then reads. The last use of a
        // volume grant also closes the row, while a file grant stays at 0 with FQZT=1 and is
        // refused at the next check.
        if (changed == 1)
            return Outcome::Grant;
        if (changed < 0)
            return Outcome::Refuse;
        // Reads the same row by its DID, not the first grant again. If another client has closed
        // it meanwhile, grant comes back empty and the loop ends.
        if (!readGrant(m_db, QStringLiteral("SELECT * FROM S_TMPRIGHT WHERE DID=? AND CLJG=0 AND FQZT=1"), {did},
                       grant))
            return Outcome::Refuse;
    }
    // Reached when the grant was closed during the retries or when every attempt lost to another
    // client.
    return Outcome::Refuse;
}

// Looks only at grants made to the user, not to the user's groups. Where several are open, the one
// with the smallest DID decides alone, even if a later one would have granted.
Outcome EFileCheck::tempGrant(const QString& srcTable, const QVariant& pid, bool volumeLevel)
{
    std::optional<Grant> grant;
    if (!readGrant(m_db,
                   QStringLiteral("SELECT * FROM S_TMPRIGHT WHERE ") + m_d.equalsIgnoringCase(QStringLiteral("SRCTENNAME"))
                       + QStringLiteral(" AND PID=? AND QXLX=? AND CLJG=0  AND FQZT=1 AND GID=? AND (ISUSER=1 OR ISUSER IS NULL) ORDER BY DID"),
                   {srcTable, pid, m_right.qxlx, IntBind(m_user.DID)}, grant))
        return Outcome::Error;
    if (!grant)
        return Outcome::Continue;
    return decideGrant(grant, volumeLevel);
}

bool EFileCheck::rules(const QString& srcTable, Who who, const char* pattern, QStringList& out)
{
    return ReadRightRules(m_db, m_d, srcTable, who, m_user.DID, m_user.GroupPath, pattern, m_bz, out);
}

// The conditions are tried in order, each with a query of its own, and the first that counts the
// file ends the search. A condition that the database rejects makes the whole check an Error
// instead of being passed over.
Outcome EFileCheck::ruleCounts(const QStringList& conditions, Outcome onMatch,
                               const std::function<QString(const QString&)>& countSql)
{
    for (const QString& gz : conditions) {
        // An empty condition would leave "()" in the statement, which is not valid SQL, so such a
        // rule has no effect here.
        if (gz.isEmpty())
            continue;
        const auto n = count(countSql(gz), {m_did});
        if (!n)
            return Outcome::Error;
        if (*n > 0)
            return onMatch;
    }
    return Outcome::Continue;
}

// The rules of one kind; with fillBlanks a rule without a condition takes the condition of the
// first group rule.
Outcome EFileCheck::userRules(const QString& srcTable, Who who, const char* pattern, bool fillBlanks,
                              Outcome onMatch, const std::function<QString(const QString&)>& countSql)
{
    QStringList conditions;
    if (!rules(srcTable, who, pattern, conditions))
        return Outcome::Error;
    // Qt treats a null and an empty QString as equal, so this finds blank conditions of either
    // sort, and the group rules are read only when there is one.
    if (fillBlanks && conditions.contains(QString())) {
        QStringList groups;
        if (!rules(srcTable, Who::Groups, pattern, groups))
            return Outcome::Error;
        // With no group rule this is empty, so blanks stay blank and ruleCounts skips them. For
        // example, conditions "" and "a=1" with group rules "b=2" and "c=3" become "b=2" and
        // "a=1".
        const QString first = groups.value(0);
        for (QString& gz : conditions) {
            if (gz.isEmpty())
                gz = first;
        }
    }
    return ruleCounts(conditions, onMatch, countSql);
}

// Only the existence of a matching row counts, so one method serves both refusals and grants: the
// pattern says which rows to look for and onMatch what finding one means.
Outcome EFileCheck::ownRecord(const QString& srcTable, const QVariant& pid, const char* pattern,
                              Outcome onMatch)
{
    Query q(m_db);
    if (!q.open(QStringLiteral("SELECT * FROM S_DAOPER WHERE ") + m_d.equalsIgnoringCase(QStringLiteral("SRCTBL"))
                    + QStringLiteral(" AND GID=? AND ISUSER=1 AND QX LIKE ? AND PID=?"),
                {srcTable, IntBind(m_user.DID), QString::fromLatin1(pattern), pid}))
        return Outcome::Error;
    return q.eof() ? Outcome::Continue : onMatch;
}

// Gives the largest number among the user's groups that have a matching record right, or 0 when
// none has. The binds follow the text: table, groups, pattern, parent.
std::optional<int> EFileCheck::groupRecordMax(const QString& srcTable, const QVariant& pid,
                                              const char* pattern)
{
    QVariantList binds{srcTable};
    const QString in = InPlaceholders(m_user.GroupPath, binds);
    binds << QString::fromLatin1(pattern) << pid;
    return count(QStringLiteral("SELECT max(gid) FROM S_DAOPER WHERE ") + m_d.equalsIgnoringCase(QStringLiteral("SRCTBL"))
                     + QStringLiteral(" AND GID IN (") + in + QStringLiteral(") AND ISUSER=0 AND QX LIKE ? AND PID=?"),
                 binds);
}

// Per-record rights of the user's groups: the group with the larger number decides; on equal
// numbers the grant stands.
Outcome EFileCheck::groupRecords(const QString& srcTable, const QVariant& pid, bool refusals)
{
    // The second query is skipped when the first has failed; either failure ends in Error below.
    const auto g = groupRecordMax(srcTable, pid, m_right.grant);
    const auto r = g ? groupRecordMax(srcTable, pid, m_right.refusal) : std::nullopt;
    if (!g || !r)
        return Outcome::Error;
    // With a grant from group 5 and a refusal from group 8 this refuses; with the numbers
    // exchanged it passes, as it does when neither exists and both are 0.
    if (refusals)
        return *g + *r > 0 && *g < *r ? Outcome::Refuse : Outcome::Continue;
    // With 8 on both sides the refusal pass lets the row through and this grants. The sum keeps 0
    // and 0, where no group has a record, from counting as an equal pair.
    return *g + *r >= 1 && *g >= *r ? Outcome::Grant : Outcome::Continue;
}

// The order of the steps is the rule of precedence, since the first answer other than Continue is
// final. The creator's shortcut and temporary grants come before any refusal, and refusals come
// before the permanent grants, so a matching refusal rule wins over any grant rule. Moving a step
// changes who gets access.
Outcome EFileCheck::run()
{
    // Cuts off the six characters of D_FILE, which HasEFileRight has checked: D_FILE12 leaves 12
    // and leads to D_VOL12 and D_PRJ12.
    const QString code = m_table.mid(6);
    m_vol = QStringLiteral("D_VOL") + code;
    m_prj = QStringLiteral("D_PRJ") + code;
    m_hasVol = TableExists(m_db, m_vol);
    m_hasPrj = TableExists(m_db, m_prj);

    Outcome o = readRow();
    if (o != Outcome::Continue)
        return o;

    // The creator's own files.
    if (!m_creator.isEmpty() && m_creator == TrimLow(m_user.UserCode)) {
        bool ok = true;
        const bool personal = HasFunctionRight(m_s, m_user.DID, QStringLiteral("归档库个人电子文件默认浏览"),
                                               kAnyLibrary, &ok);
        if (!ok)
            return Outcome::Error;
        // With a mark other than "0" being the creator is enough; with "0" the function right is
        // needed as well. A creator without it is not refused here but goes through the remaining
        // steps like other users.
        if (personal || m_bz != QLatin1String("0"))
            return Outcome::Grant;
    }

    // Temporary grants on the row, then on its volume: the first that exists decides.
    const QVariant did(m_did);
    if ((o = tempGrant(m_table, did, false)) != Outcome::Continue)
        return o;
    // Needs no test of m_hasVol, because the volume's name is only compared with a column of
    // S_TMPRIGHT and the volume table itself is not read.
    if ((o = tempGrant(m_vol, m_pid, true)) != Outcome::Continue)
        return o;

    const auto volCount = [this](const QString& gz) { return volumeCount(gz); };
    const auto rowCount = [this](const QString& gz) { return fileCount(gz); };
    const auto prjCount = [this](const QString& gz) { return projectCount(gz); };
    const char* refusal = m_right.refusal;
    const char* grant = m_right.grant;

    // Refusals: rules on the volume and on the file, then per record.
    if (m_hasVol) {
        // The counts for volume rules select from the volume table, so they may run only where
        // that table exists.
        if ((o = userRules(m_vol, Who::User, refusal, false, Outcome::Refuse, volCount)) != Outcome::Continue)
            return o;
        if ((o = userRules(m_vol, Who::Groups, refusal, false, Outcome::Refuse, volCount)) != Outcome::Continue)
            return o;
    }
    // The one step that also accepts the user's rows without a kind. A blank refusal here takes
    // over the condition of the first group refusal.
    if ((o = userRules(m_table, Who::AnyWithUserDid, refusal, true, Outcome::Refuse, rowCount)) != Outcome::Continue)
        return o;
    if ((o = userRules(m_table, Who::Groups, refusal, false, Outcome::Refuse, rowCount)) != Outcome::Continue)
        return o;
    if ((o = ownRecord(m_table, did, refusal, Outcome::Refuse)) != Outcome::Continue)
        return o;
    if (m_hasVol && (o = ownRecord(m_vol, m_pid, refusal, Outcome::Refuse)) != Outcome::Continue)
        return o;
    if ((o = groupRecords(m_table, did, true)) != Outcome::Continue)
        return o;
    // m_pid stands for a volume only in a type that has volumes; without them it holds the
    // project's number, hence the test.
    if (m_hasVol && (o = groupRecords(m_vol, m_pid, true)) != Outcome::Continue)
        return o;

    // Grants: rules on the project, the volume and the file, then per record.
    if (m_hasPrj
        && (o = userRules(m_prj, Who::User, grant, true, Outcome::Grant, prjCount)) != Outcome::Continue)
        return o;
    if (m_hasVol) {
        if ((o = userRules(m_vol, Who::User, grant, false, Outcome::Grant, volCount)) != Outcome::Continue)
            return o;
        if ((o = userRules(m_vol, Who::Groups, grant, false, Outcome::Grant, volCount)) != Outcome::Continue)
            return o;
    }
    if ((o = userRules(m_table, Who::User, grant, false, Outcome::Grant, rowCount)) != Outcome::Continue)
        return o;
    if ((o = userRules(m_table, Who::Groups, grant, false, Outcome::Grant, rowCount)) != Outcome::Continue)
        return o;
    if ((o = ownRecord(m_table, did, grant, Outcome::Grant)) != Outcome::Continue)
        return o;
    if (m_hasVol && (o = ownRecord(m_vol, m_pid, grant, Outcome::Grant)) != Outcome::Continue)
        return o;
    if ((o = groupRecords(m_table, did, false)) != Outcome::Continue)
        return o;
    if (m_hasVol && (o = groupRecords(m_vol, m_pid, false)) != Outcome::Continue)
        return o;

    // The archive type's default.
    QString typeCode;
    int level = 0;
    ParseTableName(m_table, typeCode, level);
    // Asked only when no earlier step has decided. Only the grant pattern is looked for, so a type
    // without a matching default row ends in a refusal.
    const auto n = count(QStringLiteral("SELECT COUNT(*) FROM S_MROPER WHERE dbtype=? and LIBCODE=? AND QX LIKE ?"),
                         {m_bz == QLatin1String("1") ? 1 : 2, IntBind(typeCode), QString::fromLatin1(grant)});
    if (!n)
        return Outcome::Error;
    return *n > 0 ? Outcome::Grant : Outcome::Refuse;
}

}  // namespace

// False has two meanings that only ok separates: with true in ok the right is refused, with false
// the question could not be decided. ok may be null. Unless queryOnly is set, a call can use up
// one use of a counted temporary grant, so asking twice may cost two.
bool HasEFileRight(Session& session, const QString& right, const QString& table, const QString& did,
                   bool queryOnly, const QString& bz, bool* ok)
{
    if (ok)
        *ok = true;
    // The super user by the code exactly as stored.
    if (StateOf(session).CurrentUser.UserCode == QLatin1String("ROOT"))
        return true;
    const RightKind* kind = FindRecordRightKind(right);
    QString code;
    int level = 0;
    const auto row = IntOf(did);
    // EFileCheck writes the table name straight into its statements and derives the other names
    // from it, so only a catalogued D_FILE table of level 1 with a numeric code gets that far.
    const bool fileTable = ParseTableName(table, code, level) && level == 1
                           && table.toUpper().startsWith(QLatin1String("D_FILE")) && IntOf(code)
                           && IsCataloguedTable(session, table);
    if (!kind || !row || !fileTable) {
        if (ok)
            *ok = false;
        return false;
    }
    EFileCheck check(session, *kind, table, *row, queryOnly, bz);
    const Outcome o = check.run();
    if (o == Outcome::Error && ok)
        *ok = false;
    return o == Outcome::Grant;
}

}  // namespace pelor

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

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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

// Longer lists are read in statements of this many values each.
constexpr int kDidsPerList = 500;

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

// The temporary-grant steps of one list row: a grant on the row, then one on its volume. They
// read and write S_TMPRIGHT grant by grant, and run only for the rows that have a grant to read.
class GrantSteps {
public:
    GrantSteps(Session& session, const Borrower& borrower, const RightKind& right, bool keepUses)
        : m_s(session), m_db(session.db()), m_d(session.dialect()), m_b(borrower), m_right(right),
          m_keepUses(keepUses)
    {
    }

    // A grant on the row answers only yes.
    Outcome onRecord(const QString& table, int did);
    // One on the volume decides.
    Outcome onVolume(const QString& volume, const QVariant& pid);

private:
    Outcome useCount(Grant grant, bool& spent);
    // The borrower's valid grants of the right on one row of a table, the first deciding.
    QString grantSelect() const;

    Session& m_s;
    Database& m_db;
    const Dialect& m_d;
    const Borrower& m_b;
    const RightKind& m_right;
    bool m_keepUses;
};

QString GrantSteps::grantSelect() const
{
    return QStringLiteral("SELECT * FROM S_TMPRIGHT WHERE ") + m_d.equalsIgnoringCase(QStringLiteral("SRCTENNAME"))
           + QStringLiteral(" AND PID=? AND QXLX=? AND FQZT=1 AND ( GID=? or  SQRDM=?) ORDER BY DID");
}

// Takes one use of an approved counted grant with the count it read: when another client
// changed the grant in between, nothing is written and it is read again. Grant when a use was
// taken; Continue with spent when no use is left, without it when the grant is gone.
Outcome GrantSteps::useCount(Grant grant, bool& spent)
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

Outcome GrantSteps::onRecord(const QString& table, int did)
{
    std::optional<Grant> grant;
    if (!readGrant(m_db, grantSelect(), {table, did, m_right.qxlx, IntBind(m_b.did), m_b.code}, grant))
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

Outcome GrantSteps::onVolume(const QString& volume, const QVariant& pid)
{
    std::optional<Grant> grant;
    if (!readGrant(m_db, grantSelect(), {volume, pid, m_right.qxlx, IntBind(m_b.did), m_b.code}, grant))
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

// One row of the caller's list as the evaluation follows it.
struct Entry {
    int index = 0;
    int did = 0;
    QVariant pid;  // the file's volume; null without one or without the row
    QString creator;
    bool recordGrant = false;  // a grant on the row to read
    bool volumeGrant = false;  // one on its volume
    Outcome o = Outcome::Continue;
};

// A rule (S_GZOPER) or a per-record right (S_DAOPER) of the borrower or the chain's groups on
// the table or its volumes, with the patterns it matches.
struct RightRow {
    bool onVolume = false;
    std::optional<int> isUser;
    std::optional<qint64> gid;
    qint64 did = 0;
    qint64 pid = 0;  // per-record rights: the row
    bool grants = false;
    bool refuses = false;
    QString condition;  // rules: GZ
};

// The rows of a list on one table (D_VOL<c> or D_FILE<c>), answered in set statements of at
// most kDidsPerList DIDs each. Every step takes the rows no earlier step decided, in the order
// a single row takes them, so that each row ends where it would alone.
class TableCheck {
public:
    TableCheck(Session& session, const Borrower& borrower, const RightKind& right, const QString& ruleMark,
               const QString& table, const QString& code, const QString& volume)
        : m_db(session.db()), m_d(session.dialect()), m_b(borrower), m_right(right), m_mark(ruleMark),
          m_table(table), m_code(code), m_vol(volume)
    {
        m_userDid = IntOf(borrower.did);
        for (const QString& g : borrower.chain.split(QLatin1Char(',')))
            if (const auto v = IntOf(g))
                m_chain << *v;
    }

    QList<Entry*> rows;

    // The borrower's temporary grants and the per-record rights on the rows and the volumes,
    // read first: without any on the volumes the rows' volumes are not needed.
    void readSources();
    // The rows' volumes and creators, or where the volumes are not needed the rows the borrower
    // may have created; false when the read failed (the rows fail).
    bool readRows();
    // Which open rows have a temporary grant to read (on the row, on its volume); false when
    // the grants could not be read, so that every row reads its own.
    bool markGrants();
    // The rules, per-record rights and the type's default for the rows still open; a default
    // already read for the type is passed in and out.
    void decide(std::optional<bool>& typeDefault);

    const QString& table() const { return m_table; }
    const QString& code() const { return m_code; }
    const QString& volume() const { return m_vol; }
    bool hasVolume() const { return !m_vol.isEmpty(); }

private:
    using Who = RuleHolder;

    QList<Entry*> open() const;
    void fail(const QList<Entry*>& entries) const;
    bool readRules();
    bool readRecordRights();
    void conditions(bool onVolume, Who who, bool refusal);
    // The DIDs among dids whose row (or volume) meets the condition; nothing on an error.
    std::optional<QSet<int>> meeting(const QString& condition, bool onVolume, const QList<int>& dids);
    void ownRecords(bool onVolume, bool refusal);
    void groupRecords(bool onVolume, bool refusal);
    bool inChain(const std::optional<qint64>& gid) const { return gid && m_chain.contains(*gid); }
    bool isUser(const RightRow& r) const { return r.gid && m_userDid && *r.gid == *m_userDid; }
    bool hasChain() const { return !m_b.chain.isEmpty(); }
    // "eq(SRCTBL) OR eq(SRCTBL)" over the table and its volumes, with their binds.
    QString sources(const QString& column, QVariantList& binds) const;
    // The same with the table's rows within the range of the entries' DIDs (all of the volumes').
    QString rowsAndVolumes(const QString& column, const QList<Entry*>& entries, QVariantList& binds) const;
    // " CASE … AS ONVOL, … AS GRANTS, … AS REFUSES" of a rule or record right row: whether it is
    // on the volumes, and which of the right's masks it holds; "(QX LIKE ? OR QX LIKE ?)".
    QString rightFlags(QVariantList& binds) const;
    QString eitherPattern(QVariantList& binds) const;

    Database& m_db;
    const Dialect& m_d;
    const Borrower& m_b;
    const RightKind& m_right;
    QString m_mark;
    QString m_table;
    QString m_code;
    QString m_vol;
    std::optional<int> m_userDid;
    QList<qint64> m_chain;
    std::optional<QList<RightRow>> m_rules;
    std::optional<QList<RightRow>> m_recordRights;
    bool m_grantsRead = false;
    QSet<qint64> m_grantsOnRows;
    QSet<qint64> m_grantsOnVolumes;
};

// Runs head + "(?,?,…)" + tail over the values, kDidsPerList at a time, the binds before and
// after them; reads each result row.
bool selectOverIds(Database& db, const QString& head, const QVariantList& before, const QList<qint64>& ids,
                   const QString& tail, const QVariantList& after, const std::function<void(Query&)>& read)
{
    for (qsizetype at = 0; at < ids.size(); at += kDidsPerList) {
        QVariantList binds = before;
        QStringList marks;
        for (qint64 id : ids.mid(at, kDidsPerList)) {
            binds << id;
            marks << QStringLiteral("?");
        }
        binds << after;
        Query q(db);
        if (!q.open(head + QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')') + tail, binds))
            return false;
        for (; !q.eof(); q.next())
            read(q);
    }
    return true;
}

QList<qint64> distinctIds(const QList<Entry*>& entries, bool volumes)
{
    QList<qint64> ids;
    QSet<qint64> seen;
    for (const Entry* e : entries) {
        if (volumes && e->pid.isNull())
            continue;
        const qint64 id = volumes ? e->pid.toLongLong() : e->did;
        if (!seen.contains(id)) {
            seen.insert(id);
            ids << id;
        }
    }
    return ids;
}

// A list of DIDs lying close together is read as its range, with two values bound instead of
// one per DID; the rows of the range that are not asked for are passed over.
bool closeTogether(const QList<qint64>& ids)
{
    if (ids.isEmpty())
        return false;
    const auto [low, high] = std::minmax_element(ids.cbegin(), ids.cend());
    return *high - *low < 2 * ids.size() + 64;
}

std::pair<qint64, qint64> rangeOf(const QList<qint64>& ids)
{
    const auto [low, high] = std::minmax_element(ids.cbegin(), ids.cend());
    return {*low, *high};
}

QList<Entry*> TableCheck::open() const
{
    QList<Entry*> out;
    for (Entry* e : rows)
        if (e->o == Outcome::Continue)
            out << e;
    return out;
}

void TableCheck::fail(const QList<Entry*>& entries) const
{
    for (Entry* e : entries)
        e->o = Outcome::Error;
}

QString TableCheck::sources(const QString& column, QVariantList& binds) const
{
    binds << m_table;
    QString s = QLatin1Char('(') + m_d.equalsIgnoringCase(column);
    if (hasVolume()) {
        s += QStringLiteral(" OR ") + m_d.equalsIgnoringCase(column);
        binds << m_vol;
    }
    return s + QLatin1Char(')');
}

QString TableCheck::rightFlags(QVariantList& binds) const
{
    binds << m_vol << QString::fromLatin1(m_right.grant) << QString::fromLatin1(m_right.refusal);
    return QStringLiteral(" CASE WHEN ") + m_d.equalsIgnoringCase(QStringLiteral("SRCTBL"))
           + QStringLiteral(" THEN 1 ELSE 0 END AS ONVOL, CASE WHEN QX LIKE ? THEN 1 ELSE 0 END AS GRANTS, "
                            "CASE WHEN QX LIKE ? THEN 1 ELSE 0 END AS REFUSES");
}

QString TableCheck::eitherPattern(QVariantList& binds) const
{
    binds << QString::fromLatin1(m_right.grant) << QString::fromLatin1(m_right.refusal);
    return QStringLiteral("(QX LIKE ? OR QX LIKE ?)");
}

QString TableCheck::rowsAndVolumes(const QString& column, const QList<Entry*>& entries, QVariantList& binds) const
{
    const auto [low, high] = rangeOf(distinctIds(entries, false));
    binds << m_table << low << high;
    QString s = QStringLiteral("((") + m_d.equalsIgnoringCase(column) + QStringLiteral(" AND PID BETWEEN ? AND ?)");
    if (hasVolume()) {
        s += QStringLiteral(" OR ") + m_d.equalsIgnoringCase(column);
        binds << m_vol;
    }
    return s + QLatin1Char(')');
}

void TableCheck::readSources()
{
    if (rows.isEmpty())
        return;
    QVariantList binds{m_table};
    QString sql = QStringLiteral("SELECT PID, CASE WHEN ") + m_d.equalsIgnoringCase(QStringLiteral("SRCTENNAME"))
                  + QStringLiteral(" THEN 1 ELSE 0 END AS ONROW FROM S_TMPRIGHT WHERE QXLX=? AND FQZT=1 AND ( GID=? or  SQRDM=?) AND ");
    binds << m_right.qxlx << IntBind(m_b.did) << m_b.code;
    sql += rowsAndVolumes(QStringLiteral("SRCTENNAME"), rows, binds);
    Query q(m_db);
    m_grantsRead = q.open(sql, binds);
    for (; m_grantsRead && !q.eof(); q.next())
        (q.value(1).toInt() == 1 ? m_grantsOnRows : m_grantsOnVolumes).insert(q.value(0).toLongLong());
    q.close();
    // A failure here is met again, and told, by the step that needs the rights.
    readRecordRights();
}

bool TableCheck::readRows()
{
    bool onVolumes = hasVolume() && (!m_grantsRead || !m_grantsOnVolumes.isEmpty() || !m_recordRights);
    if (hasVolume() && m_recordRights)
        for (const RightRow& r : *m_recordRights)
            onVolumes = onVolumes || r.onVolume;
    // Without anything on the volumes only the creator matters: only rows whose creator holds
    // the borrower's code are read (a superset: LIKE ignores case on SQLite), and compared here.
    const QString code = m_b.code;
    if (!onVolumes && code.isEmpty())
        return true;
    QString head = QStringLiteral("select DID,PID,CREATOR from ") + m_table + QStringLiteral(" where ");
    QVariantList binds;
    if (!onVolumes) {
        QString pattern = code;
        pattern.replace(QLatin1Char('!'), QStringLiteral("!!"))
            .replace(QLatin1Char('%'), QStringLiteral("!%"))
            .replace(QLatin1Char('_'), QStringLiteral("!_"));
        head += QStringLiteral("CREATOR LIKE ? ESCAPE '!' AND ");
        binds << QLatin1Char('%') + pattern + QLatin1Char('%');
    }
    head += QStringLiteral("DID ");
    QHash<qint64, std::pair<QString, QString>> found;
    const auto keep = [&found](Query& q) {
        found.insert(q.value(0).toLongLong(), {q.value(1).toString(), q.value(2).toString()});
    };
    const QList<qint64> ids = distinctIds(rows, false);
    bool read = false;
    if (closeTogether(ids)) {
        const auto [low, high] = rangeOf(ids);
        Query q(m_db);
        read = q.open(head + QStringLiteral("BETWEEN ? AND ?"), binds + QVariantList{low, high});
        for (; read && !q.eof(); q.next())
            keep(q);
    } else {
        read = selectOverIds(m_db, head + QStringLiteral("IN "), binds, ids, {}, {}, keep);
    }
    if (!read) {
        fail(rows);
        return false;
    }
    for (Entry* e : rows) {
        const auto it = found.constFind(e->did);
        e->pid = IntBind(it == found.cend() ? QString() : it->first);
        e->creator = it == found.cend() ? QString() : TrimLow(it->second);
    }
    return true;
}

bool TableCheck::markGrants()
{
    if (!m_grantsRead)
        return false;
    for (Entry* e : open()) {
        e->recordGrant = m_grantsOnRows.contains(e->did);
        e->volumeGrant = hasVolume() && !e->pid.isNull() && m_grantsOnVolumes.contains(e->pid.toLongLong());
    }
    return true;
}

// The rules of both tables in one read; the lists of each step are taken from it in the order
// the rule reads of a single row give them.
bool TableCheck::readRules()
{
    if (m_rules)
        return true;
    QVariantList binds;
    // The whole numbers first, which pass over the other members' rows at once.
    QString sql = QStringLiteral("SELECT DID,GID,ISUSER,GZ,") + rightFlags(binds)
                  + QStringLiteral(" FROM S_GZOPER WHERE (GID=? OR (isuser=0 and GID in(");
    binds << IntBind(m_b.did);
    sql += InPlaceholders(m_b.chain, binds) + QStringLiteral("))) AND BZ=? AND ");
    binds << m_mark;
    sql += sources(QStringLiteral("SRCTBL"), binds) + QStringLiteral(" AND ");
    sql += eitherPattern(binds) + QStringLiteral(" ORDER BY DID");
    Query q(m_db);
    if (!q.open(sql, binds))
        return false;
    QList<RightRow> rules;
    for (; !q.eof(); q.next()) {
        RightRow r;
        r.onVolume = q.value(QStringLiteral("ONVOL")).toInt() == 1;
        const QVariant isUser = q.value(QStringLiteral("ISUSER"));
        const QVariant gid = q.value(QStringLiteral("GID"));
        if (!isUser.isNull())
            r.isUser = isUser.toInt();
        if (!gid.isNull())
            r.gid = gid.toLongLong();
        r.did = q.value(QStringLiteral("DID")).toLongLong();
        r.grants = q.value(QStringLiteral("GRANTS")).toInt() == 1;
        r.refuses = q.value(QStringLiteral("REFUSES")).toInt() == 1;
        r.condition = TrimLow(q.text(QStringLiteral("GZ")));
        rules << r;
    }
    m_rules = rules;
    return true;
}

// The per-record rights of the borrower and the chain's groups over the range of the rows, and
// on the volumes.
bool TableCheck::readRecordRights()
{
    if (m_recordRights)
        return true;
    QVariantList binds;
    QString sql = QStringLiteral("SELECT PID,GID,ISUSER,") + rightFlags(binds)
                  + QStringLiteral(" FROM S_DAOPER WHERE ((GID=? AND ISUSER=1) OR (ISUSER=0 AND GID IN (");
    binds << IntBind(m_b.did);
    sql += InPlaceholders(m_b.chain, binds) + QStringLiteral("))) AND ");
    sql += rowsAndVolumes(QStringLiteral("SRCTBL"), rows, binds) + QStringLiteral(" AND ");
    sql += eitherPattern(binds);
    Query q(m_db);
    if (!q.open(sql, binds))
        return false;
    QList<RightRow> rights;
    for (; !q.eof(); q.next()) {
        RightRow r;
        r.pid = q.value(0).toLongLong();
        r.gid = q.value(1).toLongLong();
        r.isUser = q.value(2).toInt();
        r.onVolume = q.value(3).toInt() == 1;
        r.grants = q.value(4).toInt() == 1;
        r.refuses = q.value(5).toInt() == 1;
        rights << r;
    }
    m_recordRights = rights;
    return true;
}

std::optional<QSet<int>> TableCheck::meeting(const QString& condition, bool onVolume, const QList<int>& dids)
{
    // The stored conditions run as the rights administration wrote them, each in parentheses so
    // that an OR of its own stays inside it.
    const QString head = onVolume ? QStringLiteral("SELECT DID FROM ") + m_table + QStringLiteral(" WHERE PID IN  (  SELECT DID FROM ")
                                        + m_vol + QStringLiteral(" WHERE (") + condition + QStringLiteral(") ) AND DID IN ")
                                  : QStringLiteral("SELECT DID FROM ") + m_table + QStringLiteral(" WHERE (") + condition
                                        + QStringLiteral(") AND DID IN ");
    QList<qint64> ids(dids.cbegin(), dids.cend());
    QSet<int> met;
    // In a savepoint of its own: a condition that fails must not spoil the caller's transaction.
    const bool read = TryStep(m_db, [&] {
        return selectOverIds(m_db, head, {}, ids, {}, {},
                             [&met](Query& q) { met.insert(q.value(QStringLiteral("DID")).toInt()); });
    });
    if (!read)
        return std::nullopt;
    return met;
}

void TableCheck::conditions(bool onVolume, Who who, bool refusal)
{
    if (onVolume && !hasVolume())
        return;
    if (who == Who::Groups && !hasChain())
        return;
    if (open().isEmpty())
        return;
    if (!readRules()) {
        fail(open());
        return;
    }
    QList<const RightRow*> list;
    for (const RightRow& r : *m_rules) {
        if (r.onVolume != onVolume || !(refusal ? r.refuses : r.grants))
            continue;
        const bool holds = who == Who::User             ? r.isUser == 1 && isUser(r)
                           : who == Who::AnyWithUserDid ? isUser(r)
                                                        : r.isUser == 0 && inChain(r.gid);
        if (holds)
            list << &r;
    }
    if (who == Who::Groups)
        std::stable_sort(list.begin(), list.end(), [](const RightRow* a, const RightRow* b) { return *a->gid > *b->gid; });
    const Outcome onMatch = refusal ? Outcome::Refuse : Outcome::Grant;
    for (const RightRow* r : list) {
        if (r->condition.isEmpty())
            continue;
        const QList<Entry*> entries = open();
        if (entries.isEmpty())
            return;
        QList<int> dids;
        for (qint64 id : distinctIds(entries, false))
            dids << int(id);
        auto met = meeting(r->condition, onVolume, dids);
        if (!met) {
            // One row's values can make a condition fail: each row is asked alone then.
            met.emplace();
            for (int did : dids) {
                const auto one = meeting(r->condition, onVolume, {did});
                if (!one) {
                    for (Entry* e : entries)
                        if (e->did == did)
                            e->o = Outcome::Error;
                } else {
                    met->unite(*one);
                }
            }
        }
        for (Entry* e : entries)
            if (e->o == Outcome::Continue && met->contains(e->did))
                e->o = onMatch;
    }
}

void TableCheck::ownRecords(bool onVolume, bool refusal)
{
    if (onVolume && !hasVolume())
        return;
    const QList<Entry*> entries = open();
    if (entries.isEmpty())
        return;
    if (!readRecordRights()) {
        fail(entries);
        return;
    }
    QSet<qint64> held;
    for (const RightRow& r : *m_recordRights)
        if (r.onVolume == onVolume && r.isUser == 1 && isUser(r) && (refusal ? r.refuses : r.grants))
            held.insert(r.pid);
    for (Entry* e : entries) {
        const bool on = onVolume ? !e->pid.isNull() && held.contains(e->pid.toLongLong()) : held.contains(e->did);
        if (on)
            e->o = refusal ? Outcome::Refuse : Outcome::Grant;
    }
}

// Per-record rights of the chain's groups: the larger group number decides, a grant on equal ones.
void TableCheck::groupRecords(bool onVolume, bool refusal)
{
    if ((onVolume && !hasVolume()) || !hasChain())
        return;
    const QList<Entry*> entries = open();
    if (entries.isEmpty())
        return;
    if (!readRecordRights()) {
        fail(entries);
        return;
    }
    QHash<qint64, qint64> grants;
    QHash<qint64, qint64> refusals;
    for (const RightRow& r : *m_recordRights) {
        if (r.onVolume != onVolume || r.isUser != 0 || !inChain(r.gid))
            continue;
        if (r.grants)
            grants[r.pid] = std::max(grants.value(r.pid, 0), *r.gid);
        if (r.refuses)
            refusals[r.pid] = std::max(refusals.value(r.pid, 0), *r.gid);
    }
    for (Entry* e : entries) {
        if (onVolume && e->pid.isNull())
            continue;
        const qint64 pid = onVolume ? e->pid.toLongLong() : e->did;
        const qint64 g = grants.value(pid, 0);
        const qint64 r = refusals.value(pid, 0);
        if (refusal && g + r >= 1 && g < r)
            e->o = Outcome::Refuse;
        else if (!refusal && g + r >= 1 && g >= r)
            e->o = Outcome::Grant;
    }
}

void TableCheck::decide(std::optional<bool>& typeDefault)
{
    for (const bool refusal : {true, false}) {
        conditions(true, Who::User, refusal);
        conditions(true, Who::Groups, refusal);
        conditions(false, refusal ? Who::AnyWithUserDid : Who::User, refusal);
        conditions(false, Who::Groups, refusal);
        ownRecords(false, refusal);
        ownRecords(true, refusal);
        groupRecords(false, refusal);
        groupRecords(true, refusal);
    }
    const QList<Entry*> entries = open();
    if (entries.isEmpty())
        return;
    // The archive type's default, whatever the library type of its rows.
    if (!typeDefault) {
        bool ok = false;
        const QVariant n = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM S_MROPER WHERE  LIBCODE=? AND QX LIKE ?"),
                                       {IntBind(m_code), QString::fromLatin1(m_right.grant)}, &ok);
        if (!ok) {
            fail(entries);
            return;
        }
        typeDefault = n.toInt() > 0;
    }
    for (Entry* e : entries)
        e->o = *typeDefault ? Outcome::Grant : Outcome::Refuse;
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

QList<BorrowerAnswer> BorrowerRights(Session& session, const Borrower& borrower, const QString& right,
                                     const QString& ruleMark, bool keepUses, const QList<BorrowerRecord>& records)
{
    // The super user by the code exactly as given.
    if (borrower.code == kSuperUser)
        return QList<BorrowerAnswer>(records.size(), BorrowerAnswer::Granted);
    QList<BorrowerAnswer> answers(records.size(), BorrowerAnswer::Failed);
    const RightKind* kind = FindRecordRightKind(right);
    if (!kind)
        return answers;

    // The rows by table, each table checked once; rows that cannot be asked stay Failed.
    std::vector<Entry> entries;
    entries.reserve(size_t(records.size()));
    std::vector<std::unique_ptr<TableCheck>> tables;
    QHash<QString, TableCheck*> byName;
    QSet<QString> unusable;
    QList<TableCheck*> entryTable;
    entryTable.reserve(records.size());
    TableCheck* last = nullptr;
    for (int i = 0; i < records.size(); ++i) {
        const BorrowerRecord& r = records[i];
        const auto row = IntOf(r.did);
        if (!row || unusable.contains(r.table))
            continue;
        // Lists mostly hold rows of one table: the last one found is tried first.
        TableCheck* table = last && last->table() == r.table ? last : byName.value(r.table);
        if (!table) {
            QString code;
            int level = 0;
            const QString upper = r.table.toUpper();
            const bool archiveTable = ParseTableName(r.table, code, level) && IntOf(code)
                                      && ((level == 1 && upper.startsWith(QLatin1String("D_FILE")))
                                          || (level == 2 && upper.startsWith(QLatin1String("D_VOL"))))
                                      && IsCataloguedTable(session, r.table);
            if (!archiveTable) {
                unusable.insert(r.table);
                continue;
            }
            // A file's volume, where the type has volumes.
            const QString volume = QStringLiteral("D_VOL") + code;
            const bool withVolume = level == 1 && IsCataloguedTable(session, volume);
            tables.push_back(std::make_unique<TableCheck>(session, borrower, *kind, ruleMark, r.table, code,
                                                          withVolume ? volume : QString()));
            table = tables.back().get();
            byName.insert(r.table, table);
        }
        last = table;
        Entry e;
        e.index = i;
        e.did = *row;
        entries.push_back(e);
        entryTable << table;
    }
    for (size_t i = 0; i < entries.size(); ++i)
        entryTable[qsizetype(i)]->rows << &entries[i];

    // The creator's own records, by the personal right read once.
    std::optional<bool> personal;
    bool personalRead = false;
    for (auto& t : tables)
        t->readSources();
    for (auto& t : tables) {
        if (!t->readRows())
            continue;
        for (Entry* e : t->rows) {
            if (e->creator.isEmpty() || e->creator != borrower.code)
                continue;
            if (!personalRead) {
                bool ok = true;
                const bool yes = HasBorrowerFunctionRight(session, borrower.did, -99,
                                                          QStringLiteral("归档库个人电子文件默认浏览"), &ok);
                personalRead = true;
                if (ok)
                    personal = yes;
            }
            if (!personal)
                e->o = Outcome::Error;
            else if (*personal || ruleMark != QLatin1String("0"))
                e->o = Outcome::Grant;
        }
    }

    // Temporary grants in the list's order, since they are used up as they answer: a grant on
    // the row answers only yes and its errors let the evaluation go on; one on the volume
    // decides and its errors answer no. Rows without a grant to read skip the steps (using up
    // or closing a grant never makes one valid); where the grants could not be read, every
    // row reads its own.
    QSet<TableCheck*> grantsUnread;
    for (auto& t : tables)
        if (!t->markGrants())
            grantsUnread.insert(t.get());
    Database& db = session.db();
    GrantSteps grants(session, borrower, *kind, keepUses);
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        TableCheck* t = entryTable[qsizetype(i)];
        if (e.o != Outcome::Continue)
            continue;
        const bool unread = grantsUnread.contains(t);
        if ((unread || e.recordGrant)
            && guarded(db, [&] { return grants.onRecord(t->table(), e.did); }) == Outcome::Grant) {
            e.o = Outcome::Grant;
            continue;
        }
        if (t->hasVolume() && (unread || e.volumeGrant)) {
            const Outcome o = guarded(db, [&] { return grants.onVolume(t->volume(), e.pid); });
            if (o != Outcome::Continue)
                e.o = o == Outcome::Error ? Outcome::Refuse : o;
        }
    }

    // Rules, per-record rights and the type's default, which only read.
    QHash<QString, std::optional<bool>> defaults;
    for (auto& t : tables)
        t->decide(defaults[t->code()]);
    for (const Entry& e : entries)
        answers[e.index] = e.o == Outcome::Grant    ? BorrowerAnswer::Granted
                           : e.o == Outcome::Refuse ? BorrowerAnswer::Refused
                                                    : BorrowerAnswer::Failed;
    return answers;
}

bool HasBorrowerRight(Session& session, const Borrower& borrower, const QString& right, const QString& ruleMark,
                      bool keepUses, const QString& did, const QString& table, bool* ok)
{
    const BorrowerAnswer a = BorrowerRights(session, borrower, right, ruleMark, keepUses, {{did, table}}).value(0);
    setOk(ok, a != BorrowerAnswer::Failed);
    return a == BorrowerAnswer::Granted;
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "CatalogueNodes.h"

#include "controls/conditions/ConditionGrammar.h"
#include "core/Query.h"
#include "core/Text.h"

namespace pelor {

namespace {

// Reads the catalogue tree from S_MLS and works out which records its nodes stand for. The three
// loaders build their SQL from the shared pieces below and hand it to loadRows, which fetches the
// user's permitted types, maps the columns by name and keeps the rows that fit the level and
// RowPasses. For a chosen node, GetShowMode gives the table and BuildNodeCondition the limit,
// which JoinWhere can combine with others. Stored conditions end up inside SQL text, so
// CheckCondition has to accept them first.
const QString kColumns = QStringLiteral(
    "SELECT S_MLS.DID, S_MLS.PID, S_MLS.LIBCODE, S_MLS.JDSX, S_MLS.QZH, S_MLS.JDDM, S_MLS.JDMC, S_MLS.AW, "
    "S_MLS.BZ");
// The left join with the NULL test keeps nodes that have no row in S_DALX. The one placeholder,
// the TYPE of JDSX 2 nodes, comes before anything a loader appends, so its value must be the first
// bind.
const QString kFrom = QStringLiteral(
    " FROM S_MLS Left join S_DALX on S_MLS.LIBCODE=S_DALX.CODE WHERE (S_DALX.STATUS=0 OR S_DALX.STATUS IS NULL) "
    "AND S_MLS.DID>0 AND ((S_MLS.JDSX<>2) OR (S_MLS.JDSX=2 AND S_MLS.TYPE=?))");
// Siblings come out together, ordered by the key that moving a node swaps; DID settles equal or
// missing keys.
const QString kOrder = QStringLiteral(" ORDER BY  S_MLS.PID, S_MLS.BZ, S_MLS.DID");

// The positions of the loaders' columns in a result, found once per statement.
struct RecColumns {
    int did, pid, libCode, jdsx, qzh, jddm, jdmc, aw, bz;
    explicit RecColumns(const Query& q)
    {
        auto at = [&](const char* name) {
            // Names are compared without case, since databases differ in the case they report.
            // Going by name also lets a loader select an extra column.
            for (int i = 0; i < q.columnCount(); ++i)
                if (q.columnName(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                    return i;
            return -1;
        };
        did = at("DID");
        pid = at("PID");
        libCode = at("LIBCODE");
        jdsx = at("JDSX");
        qzh = at("QZH");
        jddm = at("JDDM");
        jdmc = at("JDMC");
        aw = at("AW");
        bz = at("BZ");
    }
    TreeRec read(const Query& q) const
    {
        TreeRec r;
        r.DID = q.value(did).toInt();
        r.PID = q.value(pid).toInt();
        const QVariant lib = q.value(libCode);
        // NULL must not become 0, which would read as a type code; -1 is what AddChildKind tests
        // for.
        r.LIBCODE = lib.isNull() ? -1 : lib.toInt();
        r.JDSX = q.value(jdsx).toInt();
        r.QZH = q.value(qzh).toString();
        r.JDDM = q.value(jddm).toString();
        r.JDMC = q.value(jdmc).toString();
        r.AW = q.value(aw).toString();
        r.BZ = q.value(bz).toString();
        return r;
    }
};

// Runs one loader's statement and keeps the rows of the level asked for that pass the filter.
bool loadRows(Database& db, const TreeLoadOptions& o, const QString& sql, const QVariantList& binds,
              bool topLevel, TreeRecs& out)
{
    QString permitted;
    Query q(db);
    // Both steps can fail only before the first append, so on false out is as the caller passed
    // it. On success rows are added to what it already holds.
    if (!GetPermittedTypes(db, o.UserDid, permitted) || !q.open(sql, binds))
        return false;
    const RecColumns columns(q);
    for (; !q.eof(); q.next()) {
        TreeRec r = columns.read(q);
        // PID 0 marks the top level. The SQL does not separate the levels, so a fonds query also
        // returns top rows, which are dropped here.
        if ((r.PID == 0) != topLevel || !RowPasses(r, o.Qzh, permitted))
            continue;
        out.append(std::move(r));
    }
    return true;
}

}  // namespace

QString NodeKindName(int kind)
{
    switch (kind) {
    case kJdsxClass: return QStringLiteral("分类节点");
    case kJdsxArchive: return QStringLiteral("档案节点");
    case kJdsxData: return QStringLiteral("数据节点");
    case kJdsxFonds: return QStringLiteral("全宗节点");
    default: return {};
    }
}

// A node made in the session gets the loaded pair in reverse order, except a data node, whose pair
// is the same in both cases. An unknown kind gets a default NodeImages.
NodeImages NodeImagesOf(int kind, bool created)
{
    struct Row {
        int kind;
        NodeImages loaded, made;
    };
    static const Row kRows[] = {
        {kJdsxClass, {2, 3}, {3, 2}},
        {kJdsxArchive, {4, 5}, {5, 4}},
        {kJdsxData, {7, 6}, {7, 6}},
        {kJdsxFonds, {0, 1}, {1, 0}},
    };
    for (const Row& r : kRows)
        if (r.kind == kind)
            return created ? r.made : r.loaded;
    return {};
}

bool GetPermittedTypes(Database& db, int userDid, QString& permitted)
{
    permitted.clear();
    Query q(db);
    if (!q.open(QStringLiteral(" SELECT S_USER.USERCODE AS USERCODE,S_ROLE.JSMC AS JSMC FROM S_USER ,S_USERROLE,S_ROLE "
                               "WHERE S_USER.DID=? AND S_USER.DID=S_USERROLE.YHID AND S_USERROLE.JSID=S_ROLE.DID "),
                {userDid}))
        return false;
    QString code, role;
    if (!q.eof()) {
        code = q.text(QStringLiteral("USERCODE"));
        role = TrimLow(q.text(QStringLiteral("JSMC")));
    }
    if (code.isEmpty()) {
        // A user without a role: the user name stands for the role name.
        if (!q.open(QStringLiteral(" SELECT  USERCODE ,USERNAME FROM S_USER WHERE DID=?"), {userDid}))
            return false;
        if (!q.eof()) {
            code = q.text(QStringLiteral("USERCODE"));
            role = TrimLow(q.text(QStringLiteral("USERNAME")));
        }
    }
    const QString upper = code.toUpper();
    if (upper == QLatin1String("SAFEADMIN") || upper == QLatin1String("ROOT") || role == QStringLiteral("单全宗管理员")
        || role == QStringLiteral("多全宗管理员")) {
        // kAllTypes is a marker, not a list; RowPasses compares with it before searching for a
        // code.
        permitted = kAllTypes;
        return true;
    }
    if (!q.open(QStringLiteral("SELECT DISTINCT  libcode FROM S_ROLERIGHT where libcode<>-99 and (libcode  is not null) "
                               "and JSID IN  (    SELECT  JSID FROM S_USERROLE WHERE YHID= ?) ORDER BY libcode"),
                {userDid}))
        return false;
    // Every code ends up between commas: types 3 and 12 give ",3,12,", so a search for ",1," does
    // not hit 12. Without any right the text stays empty, and RowPasses then refuses every archive
    // node.
    for (; !q.eof(); q.next())
        permitted += QLatin1Char(',') + QString::number(q.value(0).toInt());
    if (!permitted.isEmpty())
        permitted += QLatin1Char(',');
    return true;
}

// A row without a fonds passes any fonds filter, and only archive nodes are checked against the
// permitted types. The filter gets a comma in front but none behind, so the list must bring its
// own last comma: "01,02," lets fonds 02 through, while "01,02" would not.
bool RowPasses(const TreeRec& rec, const QString& qzhFilter, const QString& permitted)
{
    const QString filter = TrimLow(qzhFilter);
    const QString qzh = TrimLow(rec.QZH);
    if (!filter.isEmpty() && !qzh.isEmpty()
        && !(QLatin1Char(',') + filter).contains(QLatin1Char(',') + qzh + QLatin1Char(',')))
        return false;
    if (rec.JDSX == kJdsxArchive && permitted != kAllTypes
        && !permitted.contains(QLatin1Char(',') + QString::number(rec.LIBCODE) + QLatin1Char(',')))
        return false;
    return true;
}

// Datatype must be "0" or "1"; anything else returns false without a query. For "0", a JDSX 2 node
// has to match both TYPE=0 and the bound RovVolType, so another RovVolType leaves those nodes out.
bool LoadTopRows(Database& db, const TreeLoadOptions& o, TreeRecs& out)
{
    QString sql;
    QVariantList binds;
    if (o.Datatype == QLatin1String("0")) {
        sql = kColumns + kFrom + QStringLiteral(" and  S_MLS.TYPE=0 ") + kOrder;
        binds << o.RovVolType;
    } else if (o.Datatype == QLatin1String("1")) {
        sql = kColumns + QStringLiteral(",S_MLS.DATATYLE ") + kFrom + QStringLiteral(" and S_MLS.TYPE=1") + kOrder;
        binds << 1;
    } else {
        return false;
    }
    return loadRows(db, o, sql, binds, true, out);
}

bool LoadFondsRows(Database& db, const TreeLoadOptions& o, const QString& qzh, TreeRecs& out)
{
    // The binds follow the placeholders: RovVolType for the one in kFrom, then the fonds.
    return loadRows(db, o, kColumns + kFrom + QStringLiteral(" and S_MLS.QZH=?") + kOrder, {o.RovVolType, qzh},
                    false, out);
}

bool LoadDataRows(Database& db, const TreeLoadOptions& o, const QString& qzh, int libCode, TreeRecs& out)
{
    return loadRows(db, o,
                    kColumns + kFrom + QStringLiteral(" and S_MLS.QZH=?  and  S_MLS.JDSX=2  and S_MLS.LIBCODE=?") + kOrder,
                    {o.RovVolType, qzh, libCode}, false, out);
}

// Projects take precedence over volumes, and files are the fallback: type 5 with HASPRJ 1 and
// HASVOL 1 gives D_PRJ5 and mode "11". Flags are only ever set, so the caller must pass them
// cleared. An unknown code leaves table and mode empty.
void GetShowMode(Database& db, int code, QString& table, QString& mode, LevelFlags& flags)
{
    table.clear();
    mode.clear();
    Query q(db);
    if (!q.open(QStringLiteral("SELECT HASPRJ,HASVOL FROM S_DALX WHERE CODE=?"), {code}) || q.eof())
        return;
    const int hasPrj = q.integer(QStringLiteral("HASPRJ"));
    const int hasVol = q.integer(QStringLiteral("HASVOL"));
    if (hasPrj == 1) {
        table = QStringLiteral("D_PRJ%1").arg(code);
        flags.project = true;
    } else if (hasVol == 1) {
        table = QStringLiteral("D_VOL%1").arg(code);
        flags.volume = true;
    } else {
        table = QStringLiteral("D_File%1").arg(code);
        flags.file = true;
    }
    mode = QString::number(hasPrj) + QString::number(hasVol);
}

namespace {

// A stored condition travels on as text: only a plain condition of columns, operators and
// literals is taken.
bool plainCondition(const QString& aw) { return aw.isEmpty() || CheckCondition(aw).ok; }

}  // namespace

bool BuildNodeCondition(Database& db, int did, QString& condition)
{
    condition.clear();
    Query q(db);
    if (!q.open(QStringLiteral("SELECT * FROM S_MLS WHERE DID=?"), {did}))
        return false;
    // These defaults hold when the node has no row: the parent walk is skipped and, without listed
    // records, the condition stays empty.
    int pid = 0, kind = kJdsxClass;
    QString own;
    if (!q.eof()) {
        const QString aw = TrimLow(q.text(QStringLiteral("AW")));
        if (!plainCondition(aw))
            return false;
        own = aw.isEmpty() ? QStringLiteral("(1=1)") : QStringLiteral("(1=1 AND ") + aw + QLatin1Char(')');
        pid = q.integer(QStringLiteral("PID"));
        kind = q.integer(QStringLiteral("JDSX"));
    }
    QStringList excluded, included;
    if (q.open(QStringLiteral("SELECT DID,WIN,WNIN FROM S_MLNODE WHERE PID=?"), {did})) {
        for (; !q.eof(); q.next()) {
            const int win = q.integer(QStringLiteral("WIN"));
            const int wnin = q.integer(QStringLiteral("WNIN"));
            // A row lists one record: WIN -1 means WNIN is taken out, WNIN -1 means WIN is added.
            // A row with neither at -1 is ignored.
            if (win == -1)
                excluded << QString::number(wnin);
            else if (wnin == -1)
                included << QString::number(win);
        }
    }
    if (!excluded.isEmpty() || !included.isEmpty()) {
        // The node's own part is bracketed whole, so that the records it adds do not escape the
        // conditions joined after it (its ancestors', the page's base limit).
        if (own.isEmpty())
            own = QStringLiteral("(1=1)");
        if (!excluded.isEmpty())
            own += QStringLiteral(" AND (DID not in (") + excluded.join(QLatin1Char(',')) + QStringLiteral("))");
        // AND binds tighter than OR, so added records count even when they fail the node's own
        // condition. With AW "nd=2020", 7 excluded and 9 included, the result is ((1=1 AND
        // nd=2020) AND (DID not in (7)) OR (DID in (9))).
        if (!included.isEmpty())
            own += QStringLiteral(" OR (DID in (") + included.join(QLatin1Char(',')) + QStringLiteral("))");
        own = QLatin1Char('(') + own + QLatin1Char(')');
    }
    condition = own;
    if (kind != kJdsxData)
        return true;
    // Data nodes narrow their parents: each data ancestor adds its condition, up to the first node
    // of another kind. The bound ends the walk if the parent links form a loop.
    for (int guard = 0; guard < 10000; ++guard) {
        if (!q.open(QStringLiteral(" SELECT * FROM S_MLS where DID=?"), {pid}) || q.eof()
            || q.integer(QStringLiteral("JDSX")) != kJdsxData)
            break;
        const QString aw = TrimLow(q.text(QStringLiteral("AW")));
        // By now condition already holds the node's own part, so a caller must not use it when the
        // result is false.
        if (!plainCondition(aw))
            return false;
        if (!aw.isEmpty())
            condition += QStringLiteral(" and (") + aw + QLatin1Char(')');
        const int next = q.integer(QStringLiteral("PID"));
        if (next == pid)
            break;
        pid = next;
    }
    return true;
}

// The parts are joined without brackets, so one with an OR at its outer level must arrive
// bracketed, or the other part would limit only one side of it.
QString JoinWhere(const QString& base, const QString& cond)
{
    if (TrimLow(base).isEmpty())
        return cond;
    if (TrimLow(cond).isEmpty())
        return base;
    return base + QStringLiteral(" and ") + cond;
}

int GetMaxMlsDid(Database& db)
{
    bool ok = false;
    const QVariant v = db.scalar(QStringLiteral("SELECT MAX(DID) FROM S_MLS"), {}, &ok);
    // MAX over an empty table is NULL, so 0 stands for no nodes as well as for a failed query.
    return ok && !v.isNull() ? v.toInt() : 0;
}

}  // namespace pelor

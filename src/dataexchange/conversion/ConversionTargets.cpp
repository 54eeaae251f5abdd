// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataexchange/conversion/ConversionTargets.h"

#include "core/Query.h"
#include "core/Session.h"
#include "core/UserState.h"

namespace pelor {

namespace {

// Builds the choices offered for an import from the catalogue tables, querying the session's
// database afresh on each call. IsRoot, which ignores case and outer blanks, decides whether the
// archive types and fonds are narrowed to the user's roles. The tree composes table names as a
// level prefix plus the archive type's code, and ParentTableOf takes such names apart again, so
// the D_PRJ, D_VOL and D_FILE prefixes must agree in both places.
bool IsRoot(const TCurrentUser& user) { return user.UserCode.trimmed().toUpper() == QLatin1String("ROOT"); }

// Lists the types with STATUS=0 as groups in DID order. For a user other than ROOT, the type's
// code must also appear as a libcode in the rights of one of his roles. A query that fails gives
// an empty list, which leaves the archive branch without children.
QList<TargetNode> ArchiveTypeNodes(Session& session, const TCurrentUser& user)
{
    QList<TargetNode> types;
    Query q(session.db());
    const bool opened = IsRoot(user)
        ? q.open(QStringLiteral("select * from S_DALX where STATUS=0 order by did"))
        : q.open(QStringLiteral("select * from S_DALX where STATUS=0 and code in (SELECT DISTINCT libcode FROM "
                                "S_ROLERIGHT where libcode<>-99 and (libcode is not null) and JSID IN "
                                "(SELECT JSID FROM S_USERROLE WHERE YHID=?)) order by did"),
                 {user.DID.toInt()});
    if (!opened)
        return types;
    for (; !q.eof(); q.next()) {
        const int did = q.integer(QStringLiteral("DID"));
        const QString name = q.text(QStringLiteral("CHNAME")).trimmed();
        const QString code = q.text(QStringLiteral("CODE")).trimmed();
        TargetNode group{name, std::nullopt, {}};
        // Adds one level under the type: CHNAME "X" with CODE "12" and the volume level gives the
        // node "X-案卷库" with table D_VOL12. The levels of a type share its DID, so only the table
        // name and the level word tell them apart.
        const auto level = [&](const QString& word, const QString& prefix) {
            group.children.append({name + QStringLiteral("-") + word, TNodeInfo{did, word, prefix + code}, {}});
        };
        if (q.integer(QStringLiteral("HASPRJ")) == 1)
            level(QStringLiteral("项目库"), QStringLiteral("D_PRJ"));
        if (q.integer(QStringLiteral("HASVOL")) == 1)
            level(QStringLiteral("案卷库"), QStringLiteral("D_VOL"));
        // The file level is added for every type, while the project and volume levels depend on
        // their flags being 1.
        level(QStringLiteral("文件库"), QStringLiteral("D_FILE"));
        types.append(group);
    }
    return types;
}

}  // namespace

TargetNode FillTargetTree(Session& session, const TCurrentUser& user)
{
    TargetNode libraries{QStringLiteral("文件库"), std::nullopt, {}};
    Query q(session.db());
    // The libraries are not narrowed by user. If the query fails, the branch stays in the tree
    // without children.
    if (q.open(QStringLiteral("select * from W_WJKGL where TBLTYPE=0 order by DID"))) {
        for (; !q.eof(); q.next()) {
            const int did = q.integer(QStringLiteral("DID"));
            const QString name = q.text(QStringLiteral("WJKMC")).trimmed();
            // The table name is derived from the key rather than read from the row: DID 7 gives
            // W_QT7.
            libraries.children.append({name, TNodeInfo{did, name, QStringLiteral("W_QT") + QString::number(did)}, {}});
        }
    }
    TargetNode archives{QStringLiteral("档案库"), std::nullopt, ArchiveTypeNodes(session, user)};
    return TargetNode{QStringLiteral("PELOR"), std::nullopt, {libraries, archives}};
}

QList<tUserRecord> FillFondsChoices(Session& session, const TCurrentUser& user)
{
    QList<tUserRecord> choices;
    const bool root = IsRoot(user);
    QString scope;
    bool hasScope = false;
    Query q(session.db());
    // For ROOT the short circuit skips this query altogether. For others, a failed query counts
    // the same as no row: hasScope stays false and only the user's own fonds is offered.
    if (!root
        && q.open(QStringLiteral("select BZ from S_ROLERIGHT WHERE GNID=99998 AND JSID in (SELECT JSID FROM "
                                 "S_USERROLE WHERE YHID IN (SELECT DID FROM S_USER WHERE USERCODE=?)) AND BZ IS "
                                 "NOT NULL"),
                  {user.UserCode})
        && !q.eof()) {
        scope = q.text(QStringLiteral("BZ"));
        hasScope = true;
    }
    q.close();
    if (!q.open(QStringLiteral("select QZH, QZMC from S_QZH order by QZH")))
        return choices;
    for (; !q.eof(); q.next()) {
        const QString code = q.text(QStringLiteral("QZH")).trimmed();
        // The commas on both sides make this a whole-code match: a scope of ",12,15," admits 12
        // but not 1 or 2. A code therefore needs a comma before and after it in BZ, also at the
        // ends of the list.
        const bool inScope = root || (hasScope ? scope.contains(QStringLiteral(",") + code + QStringLiteral(","))
                                               : code == user.QZH.trimmed());
        if (!inScope)
            continue;
        tUserRecord fonds;
        fonds.QZH = code;
        fonds.QZMC = q.text(QStringLiteral("QZMC")).trimmed();
        choices.append(fonds);
    }
    return choices;
}

QString FondsChoiceText(const tUserRecord& fonds) { return fonds.QZH + QStringLiteral("--") + fonds.QZMC; }

// Finds the nearest level above by the type's flags. D_FILE12 gives D_VOL12 when type 12 has
// volumes, else D_PRJ12 when it has projects; D_VOL12 can only give D_PRJ12. A failed query or an
// unknown code gives an empty name.
QString ParentTableOf(Session& session, const QString& table)
{
    const QString upper = table.trimmed().toUpper();
    QString code;
    bool file = false;
    if (upper.contains(QLatin1String("FILE"))) {
        // Skips the six characters of "D_FILE"; the volume branch skips the five of "D_VOL". What
        // is left must be the type's code.
        code = upper.mid(6);
        file = true;
    } else if (upper.contains(QLatin1String("VOL"))) {
        code = upper.mid(5);
    } else {
        return {};
    }
    bool numeric = false;
    const int typeCode = code.toInt(&numeric);
    // A name that merely contains FILE or VOL, without a number after the prefix, ends here and
    // has no parent.
    if (!numeric)
        return {};
    Query q(session.db());
    if (!q.open(QStringLiteral("select HASPRJ, HASVOL from S_DALX where CODE=?"), {typeCode}) || q.eof())
        return {};
    const bool hasPrj = q.integer(QStringLiteral("HASPRJ")) == 1;
    const bool hasVol = q.integer(QStringLiteral("HASVOL")) == 1;
    if (file && hasVol)
        return QStringLiteral("D_VOL") + code;
    if (hasPrj)
        return QStringLiteral("D_PRJ") + code;
    return {};
}

// Looks for the three prefixes anywhere in the name and in either case; an empty name shows the
// range.
bool ShowsDataRange(const QString& table)
{
    const QString upper = table.toUpper();
    return !upper.contains(QLatin1String("W_SW")) && !upper.contains(QLatin1String("W_FW"))
        && !upper.contains(QLatin1String("W_QT"));
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridExp.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Text.h"

namespace pelor {

// Builds an update rule with two queries, the second made from the first's result. The group's
// rows give the tables and column pairs; the target table's name then leads to the field catalogue
// joined to the expression. Each early return hands back what was filled so far, so a missing
// group leaves CrrpId at -1 and a missing expression leaves ExpId at -1.
TGridExp TGridExp::Create(int crrpId, int expId, Database& connection)
{
    TGridExp e;
    e.Connection = &connection;
    Query group(connection);
    if (!group.open(QStringLiteral("SELECT DID, PID, SRCTBL, SCTBLNAME, SFIELD, DSTTBL, DSTTBLNAME, DFIELD "
                                   "FROM S_UPDATECRRP WHERE PID = ? ORDER BY DID"),
                    {crrpId})
        || group.eof())
        return e;
    e.CrrpId = crrpId;
    e.SRCTBL = TrimLow(group.text(QStringLiteral("SRCTBL")));
    e.DSTTBL = TrimLow(group.text(QStringLiteral("DSTTBL")));
    e.SCTBLNAME = TrimLow(group.text(QStringLiteral("SCTBLNAME")));
    e.DSTTBLNAME = TrimLow(group.text(QStringLiteral("DSTTBLNAME")));
    // The first row, already read for the table names, is included, and each row adds to both
    // lists, so equal positions form a pair.
    for (; !group.eof(); group.next()) {
        e.SourceFields.append(TrimLow(group.text(QStringLiteral("SFIELD"))));
        e.TargetFields.append(TrimLow(group.text(QStringLiteral("DFIELD"))));
    }
    const QString catalogue = QStringLiteral("F_") + e.DSTTBL;
    // A table name cannot be bound as a parameter, so it is checked before it joins the
    // statement's text.
    if (!IsPlainIdentifier(catalogue))
        return e;
    Query exp(connection);
    if (!exp.open(QStringLiteral("SELECT U.DID, U.PID, U.UPDATEFIELD, U.EXPRESSIONVALUE, U.DATATYPE, "
                                 "U.EXPRESSIONCAPTION, F.CHNAME DCHNAME, U.ISSUM, U.IsNewRelate FROM "
                                 "S_UPDATEEXP U, ")
                      + catalogue + QStringLiteral(" F WHERE U.DID = ? AND U.UPDATEFIELD = F.FIELDNAME"),
                  {expId})
        || exp.eof() || exp.integer(QStringLiteral("PID")) != crrpId)
        return e;
    e.ExpId = expId;
    e.UPDATEFIELD = TrimLow(exp.text(QStringLiteral("UPDATEFIELD")));
    e.DCHNAME = TrimLow(exp.text(QStringLiteral("DCHNAME")));
    e.EXPRESSIONVALUE = exp.text(QStringLiteral("EXPRESSIONVALUE"));
    e.EXPRESSIONCAPTION = exp.text(QStringLiteral("EXPRESSIONCAPTION"));
    // toInt gives 0 for text that is not a number, not the 2 of an unloaded rule.
    e.ISSUM = TrimLow(exp.text(QStringLiteral("ISSUM"))).toInt();
    e.IsNewRelate = TrimLow(exp.text(QStringLiteral("IsNewRelate"))) == QLatin1String("1");
    return e;
}

}  // namespace pelor

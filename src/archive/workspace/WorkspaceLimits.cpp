// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/workspace/WorkspaceLimits.h"

#include "core/Dialect.h"
#include "core/Text.h"

namespace pelor {

namespace {

// Builds the SQL conditions that decide which rows each grid of the workspace may show. Small
// functions each write one term, such as the fonds, the data range or the class; LimitParts
// carries the finished terms, and NodeLimits and Relimits join them per display mode. The data
// range goes only into the top grid's limit. A missing filter is written as 1=1, which keeps the
// joined text valid without excluding a row.
const QString kAnd = QStringLiteral(" And ");
const QString kAll = QStringLiteral("1=1");

// A LIKE pattern of the prefix: its own wildcards escaped, "%" after it.
QString prefixPattern(const Dialect& d, const QString& prefix)
{
    // With the escape clause a prefix A_1 finds A_12 but not AB12, since its underscore stands for
    // itself; only the "%" added here is a wildcard.
    return d.textLiteral(EscapeLikeText(prefix) + QLatin1Char('%')) + QStringLiteral(" ESCAPE '\\'");
}

// An empty part after a filled one would still get its And and leave the text broken, so a term
// without a condition has to arrive as 1=1.
QString join(std::initializer_list<QString> parts)
{
    QString out;
    for (const QString& p : parts) {
        if (!out.isEmpty())
            out += kAnd;
        out += p;
    }
    return out;
}

QString orAll(const QString& filter) { return filter.trimmed().isEmpty() ? kAll : filter; }

}  // namespace

QString BaseLimitText(const Dialect& d, const QString& stateTerm, const QString& fonds)
{
    return QLatin1Char('(') + stateTerm + QStringLiteral(" AND QZH=") + d.textLiteral(fonds) + QLatin1Char(')');
}

QString NodeConditionText(const QString& awhere)
{
    return awhere.trimmed().isEmpty() ? QStringLiteral("(1=1)") : awhere;
}

QString RangeConditionText(const Dialect& d, DataRange range, const QString& bmid, const QString& user)
{
    if (range == DataRange::OwnDepartment && !bmid.trimmed().isEmpty())
        return QStringLiteral("BMID like ") + prefixPattern(d, bmid);
    if (range == DataRange::Own)
        return QStringLiteral("CREATOR=") + d.textLiteral(user);
    return kAll;
}

QString ClassConditionText(const Dialect& d, const QString& fullCode, const QString& connector)
{
    if (fullCode.isEmpty() || fullCode == QLatin1String("%"))
        return kAll;
    // The connector goes into the pattern so that only true sub-classes match: code A1 with
    // connector "." finds A1 and A1.2, but not A12. The outer brackets hold the "or" together once
    // the term is joined with And.
    return QStringLiteral("(FLH=") + d.textLiteral(fullCode) + QStringLiteral(" or (FLH LIKE ")
           + prefixPattern(d, fullCode + connector) + QStringLiteral("))");
}

bool FilterNamesDepartment(const QString& filter)
{
    // This is a plain search for the letters in any case, so "bmid" counts, and so does a longer
    // name that contains them.
    return filter.toUpper().contains(QLatin1String("BMID"));
}

// The first digit stands for the project grid and the second for the volume grid; the file grid
// belongs to all four modes. Any other text, the empty one included, shows no grid and clears
// valid.
ModeGrids GridsOfMode(const QString& mode)
{
    ModeGrids g;
    g.valid = true;
    if (mode == QLatin1String("11"))
        g.project = g.volume = g.file = true;
    else if (mode == QLatin1String("10"))
        g.project = g.file = true;
    else if (mode == QLatin1String("01"))
        g.volume = g.file = true;
    else if (mode == QLatin1String("00"))
        g.file = true;
    else
        g.valid = false;
    return g;
}

QString TopLimitText(const LimitParts& p, const QString& topFilter)
{
    const QString filter = orAll(topFilter);
    if (FilterNamesDepartment(filter))
        return join({p.base, p.node, filter});
    return join({p.base, p.range, p.node, filter});
}

// Texts of grids that the mode does not show stay empty, and an unknown mode leaves all three
// empty, so an empty limit here means "not used" and not "all rows".
GridLimits NodeLimits(const LimitParts& p)
{
    GridLimits l;
    const QString vf = orAll(p.volumeFilter), ff = orAll(p.fileFilter);
    if (p.mode == QLatin1String("11")) {
        l.project = TopLimitText(p, p.projectFilter);
        l.volume = join({p.base, vf});
        l.file = join({p.base, ff});
    } else if (p.mode == QLatin1String("10")) {
        l.project = TopLimitText(p, p.projectFilter);
        l.file = join({p.base, ff});
    } else if (p.mode == QLatin1String("01")) {
        l.volume = TopLimitText(p, p.volumeFilter);
        l.file = join({p.base, ff});
    } else if (p.mode == QLatin1String("00")) {
        l.file = TopLimitText(p, p.fileFilter);
    }
    return l;
}

GridLimits Relimits(const LimitParts& p)
{
    GridLimits l;
    const QString pf = orAll(p.projectFilter), vf = orAll(p.volumeFilter), ff = orAll(p.fileFilter);
    // The top grid of modes 01 and 00 starts from the class part; the same rule of the range.
    auto top = [&](const QString& filter) {
        if (FilterNamesDepartment(filter))
            return join({p.classPart, p.node, filter});
        return join({p.classPart, p.range, p.node, filter});
    };
    if (p.mode == QLatin1String("11")) {
        l.project = TopLimitText(p, pf);
        // The class part already holds the base limit, so that term occurs twice here; repeating
        // it under And does not change the rows. Unlike NodeLimits, this also gives the volumes
        // the node condition.
        l.volume = join({p.base, p.node, vf, p.classPart});
        l.file = join({p.classPart, ff});
    } else if (p.mode == QLatin1String("10")) {
        l.project = TopLimitText(p, pf);
        l.file = join({p.classPart, ff});
    } else if (p.mode == QLatin1String("01")) {
        l.volume = top(vf);
        l.file = join({p.classPart, ff});
    } else if (p.mode == QLatin1String("00")) {
        l.file = top(ff);
    }
    return l;
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassScheme.h"

#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"

#include <QStringBuilder>
#include <algorithm>
#include <vector>

namespace pelor {

namespace {

// Most codes and names need no trimming; those are kept as they are, sharing the text read (the
// ends are looked at without taking a copy of it).
QString trimmed(const QString& s)
{
    if (s.isEmpty() || (s.at(0) > QLatin1Char(' ') && s.at(s.size() - 1) > QLatin1Char(' ')))
        return s;
    return TrimLow(s);
}

}  // namespace

void ClassScheme::Clear()
{
    m_rows.clear();
    m_byPid.clear();
    m_typeName.clear();
    m_connector.clear();
    m_hasType = false;
}

bool ClassScheme::Load(Session& session, int dalxcode)
{
    Clear();
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT CHNAME from S_DALX WHERE CODE=?"), {dalxcode}) || q.eof())
        return false;
    m_hasType = true;
    m_typeName = TrimLow(q.text(QStringLiteral("CHNAME")));
    // The whole scheme in one read, taken from the database's own rows where it can give them;
    // children are found through the parent map afterwards. The rows read before a failure
    // are kept.
    if (q.open(QStringLiteral("SELECT DID,PID,FLCODE,FLMC FROM D_CLASSIFY%1 ORDER BY DID").arg(dalxcode))) {
        std::vector<QVariant> cells;
        q.readRest(cells);
        const size_t rows = cells.size() / 4;
        m_rows.reserve(qsizetype(rows));
        for (size_t r = 0; r < rows; ++r) {
            const QVariant* v = &cells[4 * r];
            m_byPid[v[1].toInt()].append(int(m_rows.size()));
            m_rows.append({v[0].toInt(), trimmed(v[2].toString()), trimmed(v[3].toString())});
        }
    }
    // The rows stand in DID order, so each parent's row is found by halving.
    for (auto it = m_byPid.constBegin(); it != m_byPid.constEnd(); ++it) {
        const auto row = std::lower_bound(m_rows.begin(), m_rows.end(), it.key(),
                                          [](const Row& r, int did) { return r.did < did; });
        if (row != m_rows.end() && row->did == it.key())
            row->hasChildren = true;
    }
    if (q.open(QStringLiteral("SELECT LJF FROM S_LJF WHERE LIBCODE=? ORDER BY DID"), {dalxcode}) && !q.eof())
        m_connector = TrimLow(q.value(0).toString());
    return true;
}

ClassNode ClassScheme::Root() const
{
    ClassNode n;
    n.caption = m_typeName;
    n.rec.FLMC = m_typeName;
    n.hasChildren = m_byPid.contains(0);
    return n;
}

ClassNodes ClassScheme::ChildrenOf(int did) const
{
    ClassNodes out;
    const auto it = m_byPid.constFind(did);
    if (it == m_byPid.constEnd())
        return out;
    out.reserve(it->size());
    for (int i : *it) {
        const Row& r = m_rows[i];
        ClassNode& n = out.emplace_back();
        n.caption = r.name % QLatin1Char('[') % r.code % QLatin1Char(']');
        n.rec = {r.did, r.code, r.name};
        n.hasChildren = r.hasChildren;
        n.selectedIndex = did == 0 ? 1 : 0;
    }
    return out;
}

ClassSelection ClassScheme::SelectionOf(const QList<ClassNodeRec>& chain) const
{
    ClassSelection s;
    if (chain.isEmpty())
        return s;
    const ClassNodeRec& node = chain.first();
    const QString percent = QStringLiteral("%");
    s.currentflh = node.isRoot() ? percent : node.FLCODE;
    s.AllFLName = node.FLMC;
    QString code = chain.size() == 1 || node.isRoot() ? percent : node.FLCODE;
    bool met = false;
    for (int i = 1; i < chain.size() && !chain[i].isRoot(); ++i) {
        code = chain[i].FLCODE + m_connector + code;
        met = true;
    }
    s.allflh = code;
    if (met)
        s.connector = m_connector;
    return s;
}

}  // namespace pelor

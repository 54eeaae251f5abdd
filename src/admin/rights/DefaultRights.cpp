// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/rights/DefaultRights.h"

#include "core/Database.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/SqlBinds.h"

namespace pelor {

namespace {

// Positions count from 1, as Ticked and SetTicked take them, while m_ticked is indexed one lower:
// kDownload is m_ticked[2].
constexpr int kBrowse = 2;
constexpr int kDownload = 3;
constexpr int kPrint = 5;

}  // namespace

DefaultRights::DefaultRights(Session& session, const QString& typeCode, int kind)
    : m_session(session), m_code(typeCode.trimmed()), m_kind(kind)
{
}

bool DefaultRights::Load()
{
    // Cleared before anything can fail, so a reload that stops early shows no box left over from
    // the previous load.
    m_ticked.fill(false);
    m_typeName.clear();
    const auto code = IntOf(m_code);
    if (!code)
        return false;
    Query q(m_session.db());
    if (!q.open(QStringLiteral("SELECT CHNAME FROM S_DALX WHERE CODE=?"), {*code}))
        return false;
    // A type without a row in S_DALX only leaves the name empty; the boxes are still read.
    if (!q.eof())
        m_typeName = q.text(QStringLiteral("CHNAME")).trimmed();
    if (!q.open(QStringLiteral("SELECT QX FROM S_MROPER WHERE LIBCODE=? AND DBTYPE=? ORDER BY DID"),
                {*code, m_kind}))
        return false;
    // Only the row with the lowest DID is used. Having no row counts as success with every box
    // clear.
    if (q.eof())
        return true;
    // A four-character mask reads with print clear; a box is ticked where its position grants.
    QString qx = q.text(QStringLiteral("QX")).trimmed();
    if (qx.isEmpty())
        return true;
    // "1211" becomes "12110". A still shorter mask gets just one "0", and the loop's second bound
    // leaves the positions beyond it clear.
    if (qx.size() < kMaskLength)
        qx += QLatin1Char('0');
    for (int i = 0; i < kMaskLength && i < qx.size(); ++i)
        m_ticked[i] = qx.at(i) == QLatin1Char('1');
    return true;
}

bool DefaultRights::BrowseEnabled() const
{
    return !Ticked(kDownload) && !Ticked(kPrint);
}

void DefaultRights::SetTicked(int position, bool ticked)
{
    if (position < 1 || position > kMaskLength)
        return;
    // While download or print is ticked, a change to browsing is dropped without notice.
    if (position == kBrowse && !BrowseEnabled())
        return;
    m_ticked[position - 1] = ticked;
    // Unticking works differently: browsing stays ticked when download or print is cleared, and
    // the user may then clear it separately.
    if ((position == kDownload || position == kPrint) && ticked)
        m_ticked[kBrowse - 1] = true;
}

QString DefaultRights::Mask() const
{
    MaskFlags flags{};
    // No position becomes "0" here: with the first three boxes ticked the mask is "11122".
    for (int i = 0; i < kMaskLength; ++i)
        flags[i] = m_ticked[i] ? MaskFlag::Grant : MaskFlag::Refuse;
    return MaskText(flags);
}

bool DefaultRights::Save()
{
    const auto code = IntOf(m_code);
    // The constructor accepts any kind, so the two valid ones are enforced here, before a row is
    // touched.
    if (!code || (m_kind != kPreFilingDefault && m_kind != kPostFilingDefault))
        return false;
    Database& db = m_session.db();
    Transaction tx(db);
    if (!tx.ok())
        return false;
    // Removes every row of this type and kind, so duplicates collapse into the single row inserted
    // below.
    if (!db.exec(QStringLiteral("DELETE FROM S_MROPER WHERE LIBCODE=? AND DBTYPE=?"), {*code, m_kind}))
        return false;
    const QString mask = Mask();
    const int did = InsertNumberedRow(db, QStringLiteral("S_MROPER"), [&](int number) {
        return db.exec(QStringLiteral("INSERT INTO S_MROPER(DID,LIBCODE,QX,DBTYPE) VALUES(?,?,?,?)"),
                       {number, *code, mask, m_kind});
    });
    if (did < 0)
        return false;
    return tx.commit();
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "VolumeFormingSetup.h"

#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/Text.h"
#include "settings/ArchiveRuleFields.h"
#include "settings/CollectionSettings.h"

#include <algorithm>

namespace pelor {

namespace {

// Keeps the choices of a two-page wizard in memory and writes them in one transaction at the end.
// Load lists the types, ChooseType sets m_code, Next keeps the page count and fills the field tree
// and both lists, the drop, remove, move and tick methods edit those lists, and Finish saves.
// m_code is the shared key: it selects the W_PATHCONFIG rows through BZ and forms names such as
// F_D_FILE3 for code 3. Finish relies on Next having succeeded, since it tests neither m_code nor
// m_pages again.
const QString kPages = QStringLiteral("总页数");
const QString kRule = QStringLiteral("案卷规则");

template <class T>
bool hasName(const QList<T>& list, const QString& chName)
{
    return std::any_of(list.cbegin(), list.cend(), [&](const T& e) { return e.chName == chName; });
}

}  // namespace

VolumeFormingSetup::VolumeFormingSetup(Session& session) : m_session(session) {}

void VolumeFormingSetup::Load()
{
    // The two lists are parallel: entry i of both comes from the same S_DALX row.
    m_codes.clear();
    m_typeNames.clear();
    Query q(m_session.db());
    if (!q.open(QStringLiteral("SELECT CODE,CHNAME FROM S_DALX WHERE STATUS=0 ORDER BY DID")))
        return;
    for (; !q.eof(); q.next()) {
        m_codes << q.integer(QStringLiteral("CODE"));
        m_typeNames << TrimLow(q.text(QStringLiteral("CHNAME")));
    }
}

QString VolumeFormingSetup::ChooseType(int i)
{
    if (i < 0 || i >= m_codes.size()) {
        // -1 makes Next refuse to go on until a valid type is chosen.
        m_code = -1;
        return {};
    }
    m_code = m_codes[i];
    m_typeName = m_typeNames[i];
    return ReadVolumeSetting(m_session, QString::number(m_code), kPages).value_or(QString());
}

bool VolumeFormingSetup::Next(const QString& pages)
{
    if (m_code < 0 || pages.isEmpty()) {
        MsgInfo(m_session.prompter, QStringLiteral("请选则档案库或页数不为空！"));
        return false;
    }
    m_pages = pages;
    FillFieldTree(m_session, QStringLiteral("F_D_FILE") + QString::number(m_code), m_typeName, m_fieldTree);
    // Both lists are read again from the database here, so unsaved edits of page two are lost when
    // Next runs again.
    loadLists();
    return true;
}

void VolumeFormingSetup::loadLists()
{
    m_groups.clear();
    m_sorts.clear();
    const QString code = QString::number(m_code);
    const auto stored = ReadVolumeSetting(m_session, code, kRule);
    const bool hasRule = stored.has_value();
    const int rule = TrimLow(stored.value_or(QString())).toInt();
    // size() is read before the append and so equals the new entry's index: a stored 1 ticks
    // entries 0 and 1 and leaves the rest clear. Without a stored rule nothing is ticked.
    for (const VolumeField& f : ReadVolumeGroupFields(m_session, code))
        m_groups.append({f.chName, hasRule && m_groups.size() <= rule});
    for (const VolumeField& f : ReadVolumeSortFields(m_session, code))
        m_sorts.append({f.chName, f.descending});
}

void VolumeFormingSetup::DropGroup(const QString& chName)
{
    if (!chName.isEmpty() && !hasName(m_groups, chName))
        m_groups.append({chName, false});
}

void VolumeFormingSetup::DropSort(const QString& chName, bool descending)
{
    // A field already listed keeps its direction, even when dropped again with the other one.
    if (!chName.isEmpty() && !hasName(m_sorts, chName))
        m_sorts.append({chName, descending});
}

void VolumeFormingSetup::RemoveGroup(int i)
{
    if (i >= 0 && i < m_groups.size())
        m_groups.removeAt(i);
}

void VolumeFormingSetup::RemoveSort(int i)
{
    if (i >= 0 && i < m_sorts.size())
        m_sorts.removeAt(i);
}

bool VolumeFormingSetup::MoveGroup(int i, int delta) { return MoveEntry(m_groups, i, delta); }
bool VolumeFormingSetup::MoveSort(int i, int delta) { return MoveEntry(m_sorts, i, delta); }

void VolumeFormingSetup::SetGroupTicked(int i, bool on)
{
    if (i >= 0 && i < m_groups.size())
        m_groups[i].ticked = on;
}

bool VolumeFormingSetup::Finish()
{
    if (m_groups.isEmpty()) {
        MsgInfo(m_session.prompter, QStringLiteral("请选则分组字段！"));
        return false;
    }
    // The position of the last ticked entry is what gets stored, so ticks at 0 and 2 save 2 and
    // load again as 0, 1 and 2.
    int last = 0;
    for (int i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].ticked)
            last = i;
    const QString code = QString::number(m_code);
    ListItems groups;
    for (const VolumeGroupEntry& g : m_groups)
        groups.append({QString::number(groups.size() + 1), {g.chName}});
    ListItems sorts;
    for (const VolumeSortEntry& e : m_sorts)
        sorts.append({QString::number(sorts.size() + 1),
                      {e.chName, e.descending ? QStringLiteral("降序") : QStringLiteral("升序")}});

    // Everything or nothing: a failure leaves the former settings.
    Database& db = m_session.db();
    // InsertNumberedRow supplies the DID to the callback; a negative result counts as failure.
    auto addSetting = [&](const QString& name, const QString& value) {
        return InsertNumberedRow(db, QStringLiteral("W_PATHCONFIG"), [&](int did) {
                   return db.exec(QStringLiteral("INSERT INTO W_PATHCONFIG(DID,PATHNAME,PATHVALUE,BZ) VALUES(?,?,?,?)"),
                                  {did, name, value, code});
               }) >= 0;
    };
    bool saved = false;
    QString error;
    {
        Transaction tx(db);
        // The chain stops at the first failure, so commit is reached when every earlier step
        // succeeded. The old page count and rule are deleted before their new rows are inserted,
        // which keeps them from piling up under the same BZ.
        saved = tx.ok()
                && db.exec(QStringLiteral("DELETE FROM W_PATHCONFIG WHERE BZ=? AND PATHNAME IN (?,?)"),
                           {code, kPages, kRule})
                && addSetting(kPages, m_pages)
                && (sorts.isEmpty() ? db.exec(QStringLiteral("DELETE FROM D_PXZD") + code)
                                    : SaveSortFields(m_session, code, sorts))
                && addSetting(kRule, QString::number(last)) && SaveGroupFields(m_session, code, groups)
                && tx.commit();
        // Read while tx is still in scope, before its end can touch the connection again. The
        // messages wait until after the block, so no transaction stays open while the user reads
        // them.
        if (!saved)
            error = db.lastError();
    }
    if (!saved) {
        MsgWarn(m_session.prompter, error);
        return false;
    }
    MsgInfo(m_session.prompter, QStringLiteral("参数保存成功！"));
    return true;
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "AddTablePair.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "core/Text.h"
#include "settings/FieldSettingsTexts.h"

namespace pelor {

namespace t = fieldtexts;

// Collects two tables for a correspondence pair: Load fills the tree, Choose and Remove edit the
// list, and Save turns exactly two entries into a TablePair. Position alone decides the role, so
// removing the first entry makes the second the source and the next choice the target.
QString PairDisplayName(const QString& caption, const QString& parentCaption)
{
    if (caption == QStringLiteral("文件库") || caption == QStringLiteral("案卷库"))
        return parentCaption + QLatin1Char('.') + caption;
    return caption;
}

void AddTablePair::Load()
{
    m_tree.clear();
    FillBusinessTree(m_s, m_tree);
}

bool AddTablePair::Choose(const QString& caption, const QString& parentCaption, const QString& table,
                          bool hasChildren)
{
    if (m_chosen.size() >= 2 || hasChildren || table.isEmpty())
        return false;
    m_chosen.append({PairDisplayName(caption, parentCaption), table});
    return true;
}

void AddTablePair::Remove(int index)
{
    // An index outside the list, such as -1, leaves the choice unchanged.
    if (index >= 0 && index < m_chosen.size())
        m_chosen.removeAt(index);
}

QString AddTablePair::Role(int index)
{
    return QString::fromUtf8(index == 0 ? t::kSourceRole : t::kTargetRole);
}

std::optional<TablePair> AddTablePair::Save()
{
    if (m_chosen.size() != 2) {
        MsgInfo(m_s.prompter, QString::fromUtf8(t::kNeedTwoTables));
        return std::nullopt;
    }
    // Only the display names go through TrimLow; the table names are passed on as chosen.
    return TablePair{TrimLow(m_chosen[0].name), TrimLow(m_chosen[1].name), m_chosen[0].table, m_chosen[1].table};
}

}  // namespace pelor

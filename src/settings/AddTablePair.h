// SPDX-License-Identifier: GPL-3.0-or-later
// The add-pair dialog's rules: the business tree, the two chosen tables (the first the source,
// the second the target) and their display names.
#pragma once

#include "core/TreeFillers.h"
#include "settings/FieldCorrespondence.h"

#include <optional>

namespace pelor {

struct Session;

struct ChosenTable {
    QString name;   // the display name
    QString table;
};

// A 文件库 or 案卷库 level is called after its archive type ("文书.案卷库"); other nodes keep
// their own text.
QString PairDisplayName(const QString& caption, const QString& parentCaption);

class AddTablePair {
public:
    explicit AddTablePair(Session& session) : m_s(session) {}

    void Load();
    const TreeNodes& Tree() const { return m_tree; }

    // Adds a chosen node while fewer than two are chosen, when it has no children and a table.
    bool Choose(const QString& caption, const QString& parentCaption, const QString& table,
                bool hasChildren);
    void Remove(int index);
    const QList<ChosenTable>& Chosen() const { return m_chosen; }
    // 源表 for the first entry, 目的表 for the second.
    static QString Role(int index);

    // 保存: the pair with exactly two entries; nothing (after "请输入添加的内容！") otherwise.
    std::optional<TablePair> Save();

private:
    Session& m_s;
    TreeNodes m_tree;
    QList<ChosenTable> m_chosen;
};

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// The working state of the archival-code window: the tree of archive types and their levels, the
// chosen level with its fields and code fields, the working rule and the text of "档号".
#pragma once

#include "core/Lookups.h"
#include "core/TreeFillers.h"
#include "settings/ArchiveCodeRules.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace pelor {

struct Session;

// Asks for the column of a code field (TfrmCodeSelect): table and Chinese name in, the chosen
// column out, nothing on cancel.
using CodeColumnPicker =
    std::function<std::optional<TcodeSelectRecord>(const QString& table, const QString& chName)>;

class ArchiveCodeSetup {
public:
    explicit ArchiveCodeSetup(Session& session);

    // The root "档案数据" with every live archive type in DID order and its level nodes.
    void Load();
    const TreeNodes& Nodes() const { return m_nodes; }

    // A click on a node: type index and level index under it (-1 for the type node itself);
    // type -1 is the root.
    void Choose(int type, int level);
    const TArrColInfo& Fields() const { return m_fields; }
    const QStringList& CodeFields() const { return m_codeFields; }
    const ArchiveCodeRule& Rule() const { return m_rule; }
    QString CodeText() const { return m_shown; }
    QString Table() const { return m_level.TableName; }

    // Adds the listed field by its caption: whole (a code field through the picker) or a part
    // from Start of Length characters, each kept to one digit.
    void AddField(const QString& caption, bool whole, int start, int length, const CodeColumnPicker& pick);
    // Adds a connector while "档号" shows something.
    void AddConnector(const QString& text);
    void Clear();
    void Save();

private:
    bool chosenLevel() const { return m_chosen && !m_hasChildren; }
    void append(const ArchiveCodePart& part);

    Session& m_session;
    TreeNodes m_nodes;
    bool m_chosen = false;
    bool m_hasChildren = false;
    QString m_typeName;
    TSFWRec m_level;
    TArrColInfo m_fields;
    QStringList m_codeFields;
    ArchiveCodeRule m_rule;
    QString m_shown;
};

}  // namespace pelor

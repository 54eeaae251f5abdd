// SPDX-License-Identifier: GPL-3.0-or-later
// The logic of the compilation workspace 档案编研: the entries of a chosen library or class in
// the archive grid, searches over them, removing entries to the recycle bin, and the electronic
// files of the archive record an entry was copied from (every file of a volume's files).
#pragma once

#include "efiles/store/FetchEFile.h"
#include "use/topics/TopicCatalogue.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace pelor {

class ArchiveGrid;
struct Session;

// A line of the list 电子文件信息.
struct CompilationFile {
    EFileListItem item;  // title, extension, configuration, DID
    StoredFileRow stored;
};

class CompilationWorkspace {
public:
    CompilationWorkspace(Session& session, ArchiveGrid& grid);

    // The node whose entries the grid shows (none: the root, nothing happens).
    const std::optional<TopicNode>& node() const { return m_node; }
    // A library shows its live entries, a class those added to it.
    void ChooseNode(const TopicNode& node);

    // 检索: search(table, condition, scope) is the search dialog. Unless the scope is "All" the
    // new condition narrows the old one; then the grid is loaded again. False when cancelled.
    using SearchDialog = std::function<bool(const QString& table, QString& condition, QString& scope)>;
    bool Search(const SearchDialog& search);

    // 删除: asks, then the marked entries (or the current one) get STATUS 1 with a recycle-bin
    // row each, in one transaction; the grid is loaded again. False when refused or failed.
    bool DeleteEntries(const QString& nodeText);

    // The archive type code of the current entry's source (digits only; empty for none).
    QString EntryTypeCode() const;
    // The electronic files of the current entry's source record: a file record's own, or those
    // of every file of a volume, by file and then DID. Empty when there are none or the index
    // cannot be read.
    QList<CompilationFile> EntryFiles(QString* typeCode = nullptr) const;

private:
    Session& m_s;
    ArchiveGrid& m_grid;
    std::optional<TopicNode> m_node;
};

}  // namespace pelor

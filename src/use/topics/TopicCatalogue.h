// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue of topic libraries S_ZTKML: libraries (JKRQ NULL) and one level of classes under
// them (JKRQ the library's DID as text), each seen by the users of its fonds (or by everyone
// when it has none). Names are unique among the libraries and, within a library, among its
// classes. Deleting a library takes its classes and both of its tables with it.
#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace pelor {

struct Session;

struct TopicNode {
    int did = 0;
    QString name;
    QString bz;
    int libraryDid = 0;  // 0 for a library; a class's library otherwise
    bool isLibrary() const { return libraryDid == 0; }
    // The library whose table holds the node's entries.
    int tableDid() const { return isLibrary() ? did : libraryDid; }
};

struct TopicLibrary {
    TopicNode node;
    QList<TopicNode> classes;
};

class FieldDefGrid;

// The table of a library's entries and its field catalogue.
QString TopicTableName(int libraryDid);

// Points a field-definition grid at a library's table, in the topic-library kind, with the
// topic-library template for a table not defined yet, and (unless told not to) empties it and
// loads the definition.
void LoadTopicDefinition(Session& session, FieldDefGrid& grid, int libraryDid, bool load = true);
// 创建库: creates or alters the library's table from the grid's definition and lists it in the
// table catalogue under the library's name; "创建库成功!" or "创建库失败!".
bool CreateTopicTable(Session& session, FieldDefGrid& grid, const QString& libraryName);

class TopicCatalogue {
public:
    explicit TopicCatalogue(Session& session);

    // The libraries the user's fonds sees, in DID order, each with its classes in DID order.
    // False after "专题库目录信息表打开错!" when a statement failed (what was read stays).
    bool ReadTree(QList<TopicLibrary>& out);
    // One row; nullopt with *failed set when the statement failed.
    std::optional<TopicNode> Read(int did, bool* failed = nullptr);

    // A new library (libraryDid 0) or class of a library: the new node, or nullopt after the
    // refusal or the error message.
    std::optional<TopicNode> Add(const QString& name, const QString& bz, int libraryDid = 0);
    // New name and remark of a node; false after the message (nothing changed).
    bool Edit(TopicNode& node, const QString& name, const QString& bz);
    // Asks, then deletes the node: a library with its classes, its table and its catalogue; a
    // class alone (its entries stay in the library's table). False when refused or failed.
    bool Delete(const TopicNode& node);

private:
    QString fonds() const;
    // Whether a name is used at a level (0: among the libraries); nullopt when it cannot be told.
    std::optional<bool> nameUsed(const QString& name, int libraryDid);
    bool refuseName(const QString& name, int libraryDid);

    Session& m_s;
};

}  // namespace pelor

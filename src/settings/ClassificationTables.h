// SPDX-License-Identifier: GPL-3.0-or-later
// The classification tables D_CLASSIFY<c> of the archive types as their maintenance window works
// on them: the types the user may keep, the class tree read in one statement, classes added,
// changed and deleted with their subtree, the automatic index words of a class and the
// connectors of a type.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

struct Session;

struct ClassType {
    int Code = 0;
    QString Name;
};

struct ClassTreeNode {
    int Did = 0;
    QString Caption;  // code "{" name "}"
    QList<ClassTreeNode> Children;
};

// The code and the name a node's text shows: before the first "{", and between it and the first
// "}" after it.
QString CaptionCode(const QString& caption);
QString CaptionName(const QString& caption);
QString ClassCaption(const QString& code, const QString& name);
// The test pattern of the connector lines: "A", line 1, "B", line 2, … on past "Z".
QString ConnectorPattern(const QStringList& lines);

class ClassificationTables {
public:
    explicit ClassificationTables(Session& session) : m_s(session) {}
    Session& session() const { return m_s; }

    // The live types with a classification table, those of the user's roles unless the user is
    // a super user; false after "档案类型信息库打开错!".
    bool LoadTypes(QList<ClassType>& types);
    // Chooses a type (a negative code for none: 0 is the code of the first type made); makes the
    // index-word table when missing.
    void ChooseType(int code);
    int TypeCode() const { return m_code; }
    bool HasType() const { return m_code >= 0; }

    // The connector lines of the type, trimmed; false after "连接符设置信息库打开错!".
    bool LoadConnectors(QStringList& lines);
    // Replaces the type's connectors in one transaction; false after its message.
    bool SaveConnectors(const QStringList& lines);

    // The type's classes, top classes first, children in DID order: one statement.
    bool LoadTree(QList<ClassTreeNode>& tops);
    // The DID of the class reached by the codes from the top; -1 when a level is missing.
    int FindClassNodeId(const QStringList& codesFromTop);

    // The words of a class joined by ",".
    QString LoadIndexWords(int did);
    // Stores the typed words (see the window) inside the caller's transaction; false on failure.
    bool SaveIndexWords(int did, const QString& text);

    // A new class under parentDid (0 at the top): its DID, or -1 after the message.
    int AddClass(int parentDid, const QString& code, const QString& name, const QString& words);
    // Changes the class at the path, under its parent; false after the message.
    bool ModifyClass(const QStringList& path, const QString& code, const QString& name, const QString& words);
    // Deletes the class with its subtree and their words in one transaction.
    bool DeleteClassNode(int did);

private:
    QString table() const;
    bool siblingExists(int pid, const QString& column, const QString& value, bool& ok);

    Session& m_s;
    int m_code = -1;
};

}  // namespace pelor

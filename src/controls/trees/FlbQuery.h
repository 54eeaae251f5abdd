// SPDX-License-Identifier: GPL-3.0-or-later
// The classification picker of the search and entry views: the classes of an archive type loaded
// two levels ahead of what is shown, and the full code joined with one connector per level
// (S_LJF rows of the type in DID order).
#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace pelor {

struct Session;

// A class as its row holds it (texts untrimmed, as the picker shows them).
struct FlbClass {
    int DID = 0;
    QString FLCODE{};
    QString FLMC{};
};

// Images of the picker's nodes.
enum FlbImage { kFlbWithSubClasses = 0, kFlbWithout = 1, kFlbExpanded = 2 };

struct FlbNode {
    QString caption{};  // FLCODE "{" FLMC "}"
    FlbClass rec{};
    int imageIndex = kFlbWithout;
    QList<FlbNode> children{};
};
using FlbNodes = QList<FlbNode>;

// The connectors of archive type LibCode in level order. Shows "连接符信息库打开错！" and answers
// false when they cannot be read.
bool LoadConnectors(Session& session, const QString& libCode, QStringList& connectors);

// The top classes, each with its sub-classes (image 0 when it has any, 1 when not), sorted by
// their texts at every level. Shows "分类表库打开错！" and answers false when the classes cannot be
// read; a type code that is no number cannot be read.
bool LoadClassTree(Session& session, const QString& libCode, FlbNodes& nodes);

// The sub-classes of the given classes in one read, by parent DID, in DID order. Shows
// "查询结果出错！" and answers false when they cannot be read.
bool LoadSubClasses(Session& session, const QString& libCode, const QList<int>& parents,
                    QHash<int, FlbNodes>& children);

// The DID of the class reached from the top by the codes (top code first): at each level the class
// under the previous one whose FLCODE is the code; -1 when a level is not found.
int FindClassDid(Session& session, const QString& libCode, const QStringList& codesFromTop);

// The full code of a class given the codes of its path, top code first: each ancestor's code is
// joined to the code below it by the connector of the ancestor's level (the only connector when
// there is one; none beyond the list; a single blank counts as none).
QString JoinClassCode(const QStringList& codesFromTop, const QStringList& connectors);

}  // namespace pelor

Q_DECLARE_METATYPE(pelor::FlbClass)

// SPDX-License-Identifier: GPL-3.0-or-later
// The classification scheme of an archive type as the filter tree beside the grids shows it: the
// type's name, every class of D_CLASSIFY<code> read once with a map from parent to children, and
// the code connector of S_LJF. A selection's full code joins the codes of the class and its
// ancestors with the connector; the codes come from the node records, never from node texts.
#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>

namespace pelor {

struct Session;

// The data of a node of the classification tree: the class, or the root (DID -1) standing for the
// whole archive type.
struct ClassNodeRec {
    int DID = -1;
    QString FLCODE{};  // trimmed
    QString FLMC{};    // trimmed; the type's name for the root
    bool isRoot() const { return DID == -1; }
};

struct ClassNode {
    QString caption{};  // FLMC "[" FLCODE "]", or the type's name for the root
    ClassNodeRec rec{};
    bool hasChildren = false;
    int imageIndex = 0;
    int selectedIndex = 1;
};
using ClassNodes = QList<ClassNode>;

// What a selection gives: the node's own code ("%" for the root), the full code, the class name
// and the connector the page joins sub-classes with (empty for a top class and the root).
struct ClassSelection {
    QString currentflh{};
    QString allflh{};
    QString AllFLName{};
    QString connector{};
};

class ClassScheme {
public:
    // Reads the type's name, its classes and its connector. False when the type has no S_DALX row
    // (the scheme is empty then); a class table that cannot be read leaves only the root.
    bool Load(Session& session, int dalxcode);
    void Clear();

    bool hasType() const { return m_hasType; }
    const QString& typeName() const { return m_typeName; }
    const QString& connector() const { return m_connector; }
    int classCount() const { return int(m_rows.size()); }

    // The root node, to stand first at the top of the tree.
    ClassNode Root() const;
    // The classes under a class (PID = Did; 0 for the top classes), in DID order. Top classes
    // show image 0 and selected image 1, deeper ones 0 and 0.
    ClassNodes ChildrenOf(int did) const;
    bool HasChildClasses(int did) const { return m_byPid.contains(did); }

    // The selection of a node given with its ancestors, the node first and the root (if any) last.
    ClassSelection SelectionOf(const QList<ClassNodeRec>& nodeAndAncestors) const;

private:
    struct Row {
        int did;
        QString code;
        QString name;
        bool hasChildren = false;
    };
    QList<Row> m_rows;              // in DID order
    QHash<int, QList<int>> m_byPid; // parent DID to the indexes of its children in m_rows
    QString m_typeName;
    QString m_connector;
    bool m_hasType = false;
};

}  // namespace pelor

Q_DECLARE_METATYPE(pelor::ClassNodeRec)

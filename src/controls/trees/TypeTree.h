// SPDX-License-Identifier: GPL-3.0-or-later
// The archive types a user may work with, each with a node per level of its tables (project,
// volume, file), for the settings pages that choose a table by type and level.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>

namespace pelor {

struct Session;

inline constexpr int kTypeNodeLevel = -100;

// The record of every node; the flags and the name are set on type nodes only, the table and the
// level name on level nodes only.
struct tDALXTreeRec {
    int DID = 0;
    int CODE = 0;
    int Level = kTypeNodeLevel;  // -100 the type, 3 project, 2 volume, 1 file
    int HASPRJ = 0;
    int HASVOL = 0;
    int HASCATTABLE = 0;
    QString CHNAME{};
    QString TableName{};
    QString LevelName{};
};

struct TypeNode {
    QString caption{};
    tDALXTreeRec rec{};
    QList<TypeNode> children{};
};
using TypeNodes = QList<TypeNode>;

// The statement of the types user Did sees: every live type for user 1, else the types named by a
// right of one of the user's roles. The user's number is bound.
QString BuildTypeQuery(int userDid, QVariantList& binds);

// Appends the types user Did sees after the nodes already there. A failing statement stops the
// filling silently and keeps what was added.
void FillTypeTree(Session& session, int userDid, TypeNodes& nodes);

// The table of a level of type Code: D_PRJ, D_VOL or D_FILE followed by the code for levels 3, 2
// and 1; empty for any other level.
QString LevelTableName(int level, int code);

}  // namespace pelor

Q_DECLARE_METATYPE(pelor::tDALXTreeRec)

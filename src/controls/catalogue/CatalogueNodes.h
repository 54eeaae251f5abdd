// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue tree's rows of S_MLS as plain node lists: the row filter by fonds and archive-type
// rights, the three loaders (top level, one fonds, the data nodes of one fonds and type), the
// show mode of an archive type and the record condition of a node. The widget (forms/
// tPeLorDicTree) turns the lists into tree nodes.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace pelor {

class Database;

// Node kinds (S_MLS.JDSX).
enum NodeKind : int { kJdsxRoot = -1, kJdsxClass = 0, kJdsxArchive = 1, kJdsxData = 2, kJdsxFonds = 3 };

// The record attached to every node that stands for an S_MLS row.
struct TreeRec {
    int DID = 0;
    int PID = 0;
    int LIBCODE = -1;
    int JDSX = 0;
    QString JDDM{};
    QString JDMC{};
    QString QZH{};
    QString AW{};
    QString BZ{};
    bool TopEntry = false;  // in the copy list: a direct child of the copied node
};
using TreeRecs = QList<TreeRec>;

// "分类节点", "档案节点", "数据节点", "全宗节点" for kinds 0 to 3, empty otherwise.
QString NodeKindName(int kind);

// The images of a node kind: loaded from S_MLS, or created by the menu commands. -1 when the kind
// has none.
struct NodeImages {
    int image = -1;
    int selected = -1;
};
NodeImages NodeImagesOf(int kind, bool created);

// What the loaders are given by the page.
struct TreeLoadOptions {
    QString Qzh;                            // ",001,002," or empty for every fonds
    QString Datatype = QStringLiteral("0");  // "0" ordinary, "1" the variant rows
    int UserDid = 0;
    int RovVolType = 0;
};

// "AllDalx" for the users who see every archive type, else ",3,5," (empty: no archive node).
// False when a statement failed.
inline const QString kAllTypes = QStringLiteral("AllDalx");
bool GetPermittedTypes(Database& db, int userDid, QString& permitted);

// Whether a row is shown under the fonds filter and the permitted types.
bool RowPasses(const TreeRec& rec, const QString& qzhFilter, const QString& permitted);

// The three loaders: every row that passes the filter, in the order PID, BZ, DID; the caller
// places them. False when a statement could not run ("目录树信息库打开错!"; the rows read so far
// stay in out). The top level keeps only rows of PID 0; the others drop them.
bool LoadTopRows(Database& db, const TreeLoadOptions& o, TreeRecs& out);
bool LoadFondsRows(Database& db, const TreeLoadOptions& o, const QString& qzh, TreeRecs& out);
bool LoadDataRows(Database& db, const TreeLoadOptions& o, const QString& qzh, int libCode, TreeRecs& out);
inline QString TreeOpenError() { return QStringLiteral("目录树信息库打开错!"); }

// The levels of archive types shown so far; they decide which counts the properties take.
struct LevelFlags {
    bool project = false;
    bool volume = false;
    bool file = false;
};

// The top table of archive type code and its show mode ("11", "10", "01", "00"); both empty when
// the type is unknown or the statement failed. Sets the flag of the level found.
void GetShowMode(Database& db, int code, QString& table, QString& mode, LevelFlags& flags);

// The record condition of node did: its own condition less the records taken out, or one of the
// records added, the whole bracketed, and for a data node the condition of every data node above
// it. False when the node could not be read or a stored condition is not a plain condition.
bool BuildNodeCondition(Database& db, int did, QString& condition);

// "base and cond", or the one that is not blank.
QString JoinWhere(const QString& base, const QString& cond);

// The largest DID of S_MLS; 0 when there is none or the statement failed.
int GetMaxMlsDid(Database& db);

}  // namespace pelor

Q_DECLARE_METATYPE(pelor::TreeRec)

// SPDX-License-Identifier: GPL-3.0-or-later
// What the data-conversion wizard imports into: the target tree (document libraries and the
// levels of the archive types the user may see), the fonds he may stamp, and the parent level
// a volume or file target links to.
#pragma once

#include "controls/trees/UserPickers.h"

#include <QList>
#include <QString>

#include <optional>

namespace pelor {

struct Session;
struct TCurrentUser;

// One tree node that names a real table.
struct TNodeInfo {
    int DID = 0;        // W_WJKGL.DID for a document library, S_DALX.DID for an archive type
    QString Name;       // the library name, or the level word
    QString TableName;
};

// One chosen user as the import wizards hold him, the record the user dialogs hand out (the
// fonds choices fill only QZH and QZMC).
using tUserRecord = tUserAndGroupRecord;

struct TargetNode {
    QString text;
    std::optional<TNodeInfo> info;  // group nodes carry none
    QList<TargetNode> children;
};

// "PELOR" with "文件库" (the document libraries) and "档案库" (one group per archive type with
// its project, volume and file levels); a user other than ROOT sees only the types named by the
// library codes of his roles.
TargetNode FillTargetTree(Session& session, const TCurrentUser& user);

// The fonds the user may stamp, each shown as QZH "--" QZMC: every fonds for ROOT, else those
// of his fonds scope, or his own fonds alone when he has no scope row.
QList<tUserRecord> FillFondsChoices(Session& session, const TCurrentUser& user);
QString FondsChoiceText(const tUserRecord& fonds);

// The table a volume or file target links its rows to; empty for projects, document libraries
// and types without the level above.
QString ParentTableOf(Session& session, const QString& table);

// The range group (归档后库/归档前库) means nothing for document and correspondence tables.
bool ShowsDataRange(const QString& table);

}  // namespace pelor

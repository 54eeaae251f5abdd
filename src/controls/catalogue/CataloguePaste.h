// SPDX-License-Identifier: GPL-3.0-or-later
// The copy list of the catalogue tree and its paste: the branch copied, its rows written anew
// under a target node in one transaction, numbered above every DID.
#pragma once

#include "controls/catalogue/CatalogueNodes.h"

namespace pelor {

class Database;

// A loaded node as the copy collects it: its record and its loaded children.
struct CopySource {
    TreeRec rec;
    QList<CopySource> children;
};

// The copy list of a node's children: each child (TopEntry true) followed depth-first by its
// descendants whose PID is their parent's DID (TopEntry false).
TreeRecs CollectCopyList(const QList<CopySource>& children);

// The node a paste goes under.
struct PasteTarget {
    int DID = 0;
    int LIBCODE = -1;
    QString QZH;
};

// A row written by a paste, with the DID of the new row it went under.
struct PastedRow {
    TreeRec rec;
    int parentDid = 0;
};

// Writes the top entries of the list under the target and, below each, the entries that follow
// it by PID, depth-first, in one transaction: all or none. Top entries take the target's LIBCODE,
// or their own when the target has none; below them the top entry's (keepOwnLibCode: their own,
// as a fonds copy pastes). The rows written in order, or nothing when the paste failed.
bool PasteUnder(Database& db, const TreeRecs& list, const PasteTarget& target, bool keepOwnLibCode,
                QList<PastedRow>& out);

}  // namespace pelor

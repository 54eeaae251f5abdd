// SPDX-License-Identifier: GPL-3.0-or-later
// Copying the marked volume or file rows of an archive grid into a topic library: one entry per
// row in the library's table, filled by the field correspondence of the source table and the
// library, all of one call in one transaction (one statement per 500 rows, numbered in the
// order the rows were marked).
#pragma once

#include <QString>
#include <functional>

namespace pelor {

class ArchiveGrid;
struct Session;

// The picker's answer: the library whose table takes the entries, the class they go to (-1:
// the library itself) and the chosen node's text.
struct TopicChoice {
    int libraryDid = 0;
    int ztkId = -1;
    QString text;
};
// Shows the picker; false when it was cancelled.
using TopicPicker = std::function<bool(TopicChoice&)>;

// The entries added; 0 when nothing was asked for or the user was refused or cancelled, -1
// after a database failure (nothing added). Messages as the steps tell them.
int AddToTopicLibrary(Session& session, ArchiveGrid& grid, const TopicPicker& pick);

// The number of source rows one statement copies.
inline constexpr int kTopicCopyChunk = 500;

}  // namespace pelor

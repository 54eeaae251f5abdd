// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the logged-in user may browse, download, borrow or print the electronic files of one
// file row. The answer combines, in a fixed order, the creator's own access, temporary grants
// (used up as they are used), refusals and grants by rule and per record on the file, its
// volume and its project, and the archive type's default; the first test that decides ends the
// evaluation, and refusals are tested before grants.
//
// Using up a counted temporary grant is one conditional update (the count it read is the count
// it lowers), so two clients cannot both take its last use; a use that could not be recorded
// is not granted.
#pragma once

#include <QString>

namespace pelor {

struct Session;

// Right is "电子文件浏览", "电子文件下载", "原文借阅" or "原文打印"; Table the file table
// D_FILE<c> of the row; DID the row's number; Bz "1" for collection data, "0" for archived
// data. QueryOnly asks without using up a temporary grant. A database error, an unknown right
// or a table that is no catalogued file table answers false with *ok false.
bool HasEFileRight(Session& session, const QString& right, const QString& table, const QString& did,
                   bool queryOnly, const QString& bz, bool* ok = nullptr);

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// 加入: the rows selected in a child grid become children of the parent grid's current row, each
// saved through its grid (so its equal-rule fields fill and values roll up into the new parent),
// all in one transaction. Volumes joined to a project take its ATTREX and its non-empty values
// of the follow-the-parent fields.
#pragma once

namespace pelor {

class ArchiveWorkspace;
struct Session;

// True when it committed (also when the combination of mode and grid changes nothing); on a
// failure everything is taken back and "操作失败,请检查自动跟随上级的字段类型是否与上级一致" shown.
bool JoinToParent(Session& session, ArchiveWorkspace& workspace);

}  // namespace pelor

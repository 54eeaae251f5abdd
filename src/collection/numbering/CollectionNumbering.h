// SPDX-License-Identifier: GPL-3.0-or-later
// The collection's numbering: the archival code composed on every save of a collected row (the
// archive's composer with the collection's rules: codes counted among the collected live rows,
// its own switch for the question, parts of a field taken as they stand, an unreadable part
// taking the positions of the one before), and the item numbers 件号 of the selected rows by
// retention period and organisation.
#pragma once

#include "archive/saving/ArchivalCode.h"

namespace pelor {

class ArchiveGrid;
class CollectionWorkspace;
struct Session;

namespace numberingtexts {
inline const QString kFileCodeTaken = QStringLiteral("输入的文件档号档号已经存在, 是否保存此记录?");
inline const QString kAskSetting = QStringLiteral("收集整编档号重复提示");
inline const QString kNoReadOnly = QStringLiteral("所选数据中不允许有只读数据！");
inline const QString kOneYear = QStringLiteral("所选数据必须是同一年度值");
inline const QString kItemsDone = QStringLiteral("件号生成完毕!");
inline const QString kItemAction = QStringLiteral("Act_Create_JH");
}  // namespace numberingtexts

// The composer's options for a grid of the workspace: the D_VOL. and D_PRJ. parts come from the
// grid that shows the row's volume and project in the current display mode.
ArchivalCodeOptions CollectionCodeOptions(CollectionWorkspace& workspace, ArchiveGrid& grid);

// Installs the code on the workspace's grids (composed and asked about before each save's
// transaction) and binds 生成件号.
void InstallCollectionNumbering(Session& session, CollectionWorkspace& workspace);

// 生成件号 on the current grid. Every selected row is checked first (read-only rows and rows of
// another year stop it before any change); then per retention period a count runs across the
// organisations in their order; each row is saved through the grid by itself.
void CreateItemNumbers(Session& session, CollectionWorkspace& workspace);

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// The messages and captions of the topic libraries, the compilation workspace and the picker.
#pragma once

#include <QString>

namespace pelor::topictexts {

// Fixed Chinese texts, kept in one place so that the code showing them holds no wording of its
// own. Being inline, each is a single object shared by all the sources that include it. The texts
// that carry a name are built by small functions instead.
inline const QString kManagerCaption = QStringLiteral("专题库管理");
inline const QString kPickerRoot = QStringLiteral("专题集合");
// Shown when reading S_ZTKML fails, be it for the tree, the check of a name or the lookup before a
// delete.
inline const QString kCatalogueError = QStringLiteral("专题库目录信息表打开错!");
inline const QString kLibraryGone = QStringLiteral("对不起，该专题库可能已删除!");
inline const QString kNameMissing = QStringLiteral("请输入专题库名称!");
inline const QString kLibraryNameUsed = QStringLiteral("对不起，已定义了相同的专题库名称!");
inline const QString kClassNameUsed = QStringLiteral("对不起，已定义了相同的分类!");
inline const QString kNoNewId = QStringLiteral("生成专题库ID出错!");
inline const QString kAddFailed = QStringLiteral("添加专题库出错!");
// Edit shows this when its update matched no row, and the next text when the statement or the
// commit failed.
inline const QString kEditGone = QStringLiteral("对不起，该专题库可能已被删除，无法修改!");
inline const QString kEditFailed = QStringLiteral("对不起，访问数据库出错，无法修改!");
// Comes from Delete's lookup by name, before any row is touched.
inline const QString kDeleteGone = QStringLiteral("该专题库可能已被删除，无法继续!");
inline const QString kDeleteFailed = QStringLiteral("删除专题库失败!");
inline const QString kDeleted = QStringLiteral("删除专题库成功!");
// The name stands between blanks: for 法规 the question ends in 确认要删除 法规 吗? Libraries and classes
// share this wording.
inline QString DeleteQuestion(const QString& name)
{
    return QStringLiteral("删除专题库将会使其下所有信息被删除，确认要删除 ") + name + QStringLiteral(" 吗?");
}
inline const QString kCreated = QStringLiteral("创建库成功!");
inline const QString kCreateFailed = QStringLiteral("创建库失败!");

// Adding records.
inline const QString kOnlyVolumesAndFiles = QStringLiteral("对不起，只有案卷和文件信息才能加入专题库!");
inline const QString kNothingMarked = QStringLiteral("请先选择欲加入专题库的信息!");
inline const QString kTableMissing =
    QStringLiteral("对不起，专题库尚未创建，请先进入\"专题库管理\"创建专题库!");
inline const QString kMappingError = QStringLiteral("字段对应关系信息库打开错!");
inline const QString kNoMapping = QStringLiteral("对不起，请先定义当前档案库与所选择专题库的字段对应关系!");
inline const QString kNoEntryId = QStringLiteral("获取专题DID出错!");
inline const QString kAddEntryFailed = QStringLiteral("数据加入出错!");
inline QString Added(const QString& node) { return QStringLiteral("数据成功加入专题库：") + node + QStringLiteral("!"); }
inline const QString kPickNode = QStringLiteral("请选择欲转入的专题!");

// The compilation workspace.
inline const QString kDeleteEntriesQuestion = QStringLiteral("确认要删除所选择的数据吗?");
inline const QString kRecycleKind = QStringLiteral("删除专题内容");
inline const QString kEntriesDeleted = QStringLiteral("数据删除成功!");

}  // namespace pelor::topictexts

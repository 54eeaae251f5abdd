// SPDX-License-Identifier: GPL-3.0-or-later
// The captions and messages of the record editor "查看数据".
#pragma once

#include <QString>

namespace pelor::editortexts {

// Holds the record editor's wording in one place, including the names of rights and of the logged
// operation, which are passed to routines as well as shown. Inline constants give the program one
// object of each. Some are fragments that the caller joins to a field name or a module prefix, so
// their first characters matter.
inline const QString kFormCaption = QStringLiteral("查看数据");
inline const QString kProjectCaption = QStringLiteral("项目信息");
inline const QString kVolumeCaption = QStringLiteral("案卷信息");
inline const QString kFileCaption = QStringLiteral("文件信息");
inline const QString kNoView = QStringLiteral("找不到案卷界面定义文件，无法进行编辑！");
inline const QString kAskSaveNew = QStringLiteral("是否保存新增加的条目?");
inline const QString kAskSaveEdit = QStringLiteral("是否保存对条目的修改?");
// Save puts the field's name in front without a blank: 档号 gives "档号字段不允许为空！".
inline const QString kRequired = QStringLiteral("字段不允许为空！");
// Both undo captions may share the key U because RefreshState shows one of them at a time.
inline const QString kUndoEdit = QStringLiteral("撤销修改(&U)");
inline const QString kUndoNew = QStringLiteral("撤销新增(&U)");

// This and kDeleteRight begin with a hyphen because deleteAllowed puts the caption prefix before
// them; the result has the form of "收集整编-归档".
inline const QString kOwnMaintain = QStringLiteral("-数据维护(个人数据增、改)");
inline const QString kDeleteRight = QStringLiteral("-删除数据");
inline const QString kNoDeleteRight = QStringLiteral("您的权限级别不够,不能删除数据!");
inline const QString kNotOwnRow = QStringLiteral("您的权限级别不够，请于管理员联系!");
inline const QString kNoRight = QStringLiteral("您的权限级别不够,请跟系统管理员联系!");

// 归档 in the collection.
inline const QString kArchiveRight = QStringLiteral("收集整编-归档");
inline const QString kCodeTaken = QStringLiteral("档号已经存在，归档操作取消！");
// A project without volumes is refused with this text, while the two texts after it are questions
// the user may answer with yes.
inline const QString kEmptyProject = QStringLiteral("所选择的项目中有空项目，请检查修改！");
inline const QString kEmptyVolumesOfProject = QStringLiteral("所选择的案卷中有空项目，是否继续归档？");
inline const QString kEmptyVolume = QStringLiteral("所选择的案卷中有空案卷，是否继续归档？");
inline const QString kArchived = QStringLiteral("档案归档成功。");
// Shown when the update or the commit answers no; kArchiveError is for an exception on the way.
inline const QString kArchiveFailed = QStringLiteral("归档失败！");
inline const QString kArchiveError = QStringLiteral("对不起，归档失败，请重新尝试或与管理员联系。");

// The file panel.
inline const QString kAttachRight = QStringLiteral("挂接电子文件");
// The name of a right. kDeleteFileOperation has the same wording but goes to the log and the
// recycle bin, so a change to one is not meant for the other by itself.
inline const QString kDeleteFileRight = QStringLiteral("删除电子文件");
inline const QString kCheckServers = QStringLiteral("请检查文件服务器设置");
inline const QString kNoServers = QStringLiteral("请先设置文件服务器");
inline const QString kIndexOpenError = QStringLiteral("电子文件索引库打开错!");
inline const QString kAskDeleteFile = QStringLiteral("确认要删除该电子文件吗?");
inline const QString kFileGone = QStringLiteral("该电子文件可能已被删除!");
inline const QString kDeleteFileError = QStringLiteral("删除出错!");
// Put as a yes or no question: yes repeats the deletion without recycle-bin rows.
inline const QString kRecycleFailed = QStringLiteral("写入回收站出错，删除后数据将丢失，要继续删除吗？");
inline const QString kDeleteFileOperation = QStringLiteral("删除电子文件");
inline const QString kNoBrowseRight = QStringLiteral("您没有权限浏览该电子文件");
inline const QString kCannotOpenImage =
    QStringLiteral("对不起，识别窗体无法打开该格式文件，请尝试其它格式。");

// The recognition panel.
inline const QString kRecognitionCaption = QStringLiteral("电子文件识别");
inline const QString kPreviewCaption = QStringLiteral("电子文件预览");
inline const QString kNothingRecognised = QStringLiteral(
    "对不起，OCR未识别出当前选择内容，请重新进行选择或重新启动程序再进行尝试。");
inline const QString kSystemCaption = QStringLiteral("系统提示");
inline const QString kOcrSettingsSaved = QStringLiteral("识别窗口设置保存成功。");

}  // namespace pelor::editortexts

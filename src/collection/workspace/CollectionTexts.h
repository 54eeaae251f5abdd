// SPDX-License-Identifier: GPL-3.0-or-later
// The captions, messages and settings of the collection workspace (收集整编).
#pragma once

#include <QString>

namespace pelor::collectiontexts {

// Holds the wording the collection workspace shows and the section names it reads from 设置.ini.
// ChooseNode and the label clicks pick the grid captions from here, and the append rules pick
// their refusals.
inline const QString kCaption = QStringLiteral("收集整编");
inline const QString kModuleText = QStringLiteral("收集整编");

inline const QString kAppendRefused = QStringLiteral("您没有权限增加条目，请与管理员联系");
inline const QString kFileInVolume = QStringLiteral("只能在案卷内添加文件,请先选择一个案卷");
inline const QString kVolumeInProject = QStringLiteral("只能在项目内添加案卷,请先选择一个项目或改为显示散案卷");
inline const QString kFileInVolumeOrLoose = QStringLiteral("只能在案卷内添加文件,请先选择一个案卷或改为显示散文件");

// The leading space belongs to the text, which PrepareFieldChecks hands to the entry checks.
inline const QString kDuplicate =
    QStringLiteral(" 被设置为不可重复，请尝试填入不同的内容,或者请确认回收站中是否有相同信息的数据存在");

// Labels.
inline const QString kProject = QStringLiteral("项目");
inline const QString kProjectFiles = QStringLiteral("项目内文件");
inline const QString kLooseFiles = QStringLiteral("散文件");
inline const QString kVolume = QStringLiteral("案卷");
inline const QString kVolumeFiles = QStringLiteral("案卷内文件");
// The box captions replace the volume captions in mode "01" when the type's GLMS is "1".
inline const QString kBox = QStringLiteral("盒");
inline const QString kBoxFiles = QStringLiteral("盒内文件");
inline const QString kFile = QStringLiteral("文件");
inline const QString kShowProjectVolumes = QStringLiteral("显示项目内案卷");
inline const QString kShowLooseVolumes = QStringLiteral("显示散案卷");
inline const QString kShowVolumeFiles = QStringLiteral("显示案卷内文件");
inline const QString kShowLooseFiles = QStringLiteral("显示散文件");

// 设置.ini.
inline const QString kTreeValidSection = QStringLiteral("目录树是否有效");
// Holds the numbers LabelVol and LabelFile; 1 makes a label name what is shown, and a missing
// entry counts as 0.
inline const QString kSpecialSection = QStringLiteral("收集整编特殊显示");

}  // namespace pelor::collectiontexts

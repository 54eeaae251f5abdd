// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard's steps: which page and buttons each step shows, and the checks that let the user
// past the source-and-target page, with the stamp values they settle.
#pragma once

#include "dataexchange/conversion/ConversionTargets.h"

#include <QList>
#include <QString>

namespace pelor {

enum class ConversionStep { SourceKind = 0, SourceAndTarget = 1, Mapping = 2, Conversion = 3 };

struct StepView {
    int page = 0;  // index among 源库类型, 源库和目标库, 字段对应, 数据转换
    bool previousVisible = true;
    bool previousEnabled = false;
    bool nextEnabled = true;
    bool importEnabled = false;  // 选择导入, 全部导入, 检索 (and 导出)
};
StepView ViewOfStep(ConversionStep step);
ConversionStep PreviousStep(ConversionStep step);

// How imported rows are stamped with a user.
enum class UpdateMode { None = -1, CurrentUser = 0, OtherUser = 1, Unchanged = 2 };

// The logged-in user as the stamp list's one record.
tUserRecord CurrentUserRecord(const TCurrentUser& user);

struct StepOneInput {
    bool sourceTableChosen = false;
    bool targetNodeChosen = false;
    const TNodeInfo* target = nullptr;  // null for a group node
    UpdateMode mode = UpdateMode::None;
    QList<tUserRecord> users;           // the stamp user list; only the first entry counts
    QString fondsCode;                  // QZH of the fonds chosen in 全宗号, empty while none
    QString loginUserCode;
};

struct StepOneResult {
    bool ok = false;
    QString message;
    bool messageBox = false;  // shown as a box captioned 系统提示 rather than an information
    bool stamp = false;
    QString creator;
    QString bmid;
    QString qzh;
};
StepOneResult CheckSourceAndTarget(const StepOneInput& in);
// The update-mode part of those checks alone (mode, users, fonds code and login user code).
StepOneResult CheckUpdateMode(const StepOneInput& in);

}  // namespace pelor

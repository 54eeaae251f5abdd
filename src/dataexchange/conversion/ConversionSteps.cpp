// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataexchange/conversion/ConversionSteps.h"

#include "core/UserState.h"

namespace pelor {

// Works out what each wizard step shows and whether the source-and-target page may be left, as
// free functions that keep no state. ViewOfStep gives one StepView per step, its values in the
// order page, previousVisible, previousEnabled, nextEnabled, importEnabled. CheckSourceAndTarget
// tests the chosen tables and then hands over to CheckUpdateMode, which settles the stamp values.
// The caller reads those values only when ok is true, since a refused result can already carry
// some of them.
StepView ViewOfStep(ConversionStep step)
{
    switch (step) {
    case ConversionStep::SourceKind:
        return {0, true, false, true, false};
    case ConversionStep::SourceAndTarget:
        // The source kind is settled when the wizard opens: there is no way back to it.
        return {1, false, false, true, false};
    case ConversionStep::Mapping:
        return {2, true, true, true, false};
    case ConversionStep::Conversion:
        return {3, true, true, false, true};
    }
    return {};
}

// Steps back by the number behind the enum, so its values must stay consecutive: Mapping (2) gives
// SourceAndTarget (1), while SourceKind (0) gives itself rather than -1.
ConversionStep PreviousStep(ConversionStep step)
{
    return step == ConversionStep::SourceKind ? step : static_cast<ConversionStep>(static_cast<int>(step) - 1);
}

tUserRecord CurrentUserRecord(const TCurrentUser& user)
{
    tUserRecord r;
    r.DID = user.DID.toInt();
    r.PID = user.GroupDID.toInt();
    r.DeptCode = user.BMID;
    r.name = user.DeptName;
    r.QZH = user.QZH;
    r.QZMC = user.FondsName;
    r.USERCODE = user.UserCode;
    r.USERNAME = user.UserName;
    return r;
}

StepOneResult CheckSourceAndTarget(const StepOneInput& in)
{
    StepOneResult r;
    const auto fail = [&r](const QString& text, bool box) {
        r.message = text;
        r.messageBox = box;
        return r;
    };
    if (!in.sourceTableChosen)
        return fail(QStringLiteral("请先选择源表!"), false);
    if (!in.targetNodeChosen)
        return fail(QStringLiteral("请先选择目标库!"), false);
    // A group node arrives here as a null target, so the pointer is tested before TableName is
    // read.
    if (!in.target || in.target->TableName.trimmed().isEmpty())
        return fail(QStringLiteral("选择的目标库不是实际数据库表，请重新选择!"), false);
    return CheckUpdateMode(in);
}

StepOneResult CheckUpdateMode(const StepOneInput& in)
{
    StepOneResult r;
    const auto fail = [&r](const QString& text, bool box) {
        r.message = text;
        r.messageBox = box;
        return r;
    };
    if (in.mode == UpdateMode::None)
        return fail(QStringLiteral("请先选择更新方式，再进行下一步操作。"), true);
    r.stamp = in.mode == UpdateMode::CurrentUser || in.mode == UpdateMode::OtherUser;
    // The fonds code comes from the page's own choice in both branches, never from the QZH of the
    // stamp user's record.
    r.qzh = in.fondsCode.trimmed();
    if (r.stamp) {
        if (in.users.isEmpty())
            return fail(QStringLiteral("您未设置用户信息或者用户信息不完整，请重新设置。"), true);
        // With USERCODE " A1 ", DeptCode "20" and fonds "001", the result is creator "A1", bmid
        // "20" and qzh "001"; a value of blanks only counts as missing.
        r.creator = in.users.first().USERCODE.trimmed();
        r.bmid = in.users.first().DeptCode.trimmed();
        if (r.creator.isEmpty() || r.bmid.isEmpty() || r.qzh.isEmpty())
            return fail(QStringLiteral("被用于更新的用户信息不完整，请进行确认。"), true);
    } else if (r.qzh.isEmpty() || in.loginUserCode.trimmed().isEmpty()) {
        return fail(QStringLiteral("您的用户信息不完整，请进行确认。"), true);
    }
    r.ok = true;
    return r;
}

}  // namespace pelor

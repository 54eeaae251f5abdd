// SPDX-License-Identifier: GPL-3.0-or-later
// The state and the rules of the data-conversion wizard, apart from its form: the step, the
// stamp user list and values, the chosen target and fonds, the source and the mapping, the
// function rights of the import and export actions, and the import they run (bound by the
// import itself; until then the actions stay disabled).
#pragma once

#include "dataexchange/conversion/ConversionSource.h"
#include "dataexchange/conversion/ConversionSteps.h"
#include "dataexchange/conversion/ConversionTargets.h"
#include "dataexchange/conversion/FieldMapping.h"

#include <functional>
#include <optional>

namespace pelor {

class ConversionWizard;

// The import the actions run: over the selected source rows or over all of them.
using ConversionImport = std::function<void(ConversionWizard& wizard, bool selectedOnly)>;

class ConversionWizard {
public:
    ConversionWizard(Session& session, const QString& caption);

    Session& session() { return m_session; }
    QString caption() const { return m_caption; }
    const TCurrentUser& user() const;

    ConversionStep step() const { return m_step; }
    StepView view() const { return ViewOfStep(m_step); }
    // 下一步: at the source-and-target page after its checks (their message shown, the step kept
    // on failure); true when the step moved on.
    bool next(const StepOneInput& checks);
    // The plain move to the next page, as the wizard's opening does from the source kind.
    void advance();
    void back();

    // The update mode: the current user as the stamp list's one record, or an empty list.
    void setUpdateMode(UpdateMode mode);
    UpdateMode updateMode() const { return m_mode; }
    QList<tUserRecord> users;
    bool stamp() const { return m_stamp; }
    QString stampCreator() const { return m_creator; }
    QString stampBmid() const { return m_bmid; }
    QString stampQzh() const { return m_qzh; }

    // The chosen target node (a copy; none for group nodes) and its parent table.
    void chooseTarget(const std::optional<TNodeInfo>& node);
    const std::optional<TNodeInfo>& target() const { return m_target; }
    QString parentTable() const { return m_parent; }
    bool targetExists() const { return m_targetExists; }

    ConversionSource source;
    FieldMapping mapping;

    // 选择导入 and 全部导入 ask the caption's 选择导入 right, 导出 its 导出 right; a refusal tells
    // "您的权限级别不够,请跟系统管理员联系!" and does nothing else.
    bool checkRight(const QString& action);

    // 检索 in plain mode, with the condition the fuzzy dialog built: the source statement with
    // it, which must open on the source (its error told otherwise), and the 转入模糊查询 log row
    // of the target. Empty when nothing is to be shown anew.
    QString plainSearch(const QString& condition);
    static void BindImport(ConversionImport import);
    static bool ImportBound();
    void importSelected();
    void importAll();

private:
    void runImport(bool selectedOnly);

    Session& m_session;
    QString m_caption;
    ConversionStep m_step = ConversionStep::SourceKind;
    UpdateMode m_mode = UpdateMode::None;
    bool m_stamp = false;
    QString m_creator;
    QString m_bmid;
    QString m_qzh;
    std::optional<TNodeInfo> m_target;
    QString m_parent;
    bool m_targetExists = false;
};

}  // namespace pelor

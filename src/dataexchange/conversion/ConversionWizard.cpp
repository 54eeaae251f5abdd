// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataexchange/conversion/ConversionWizard.h"

#include "core/DbRoutines.h"
#include "core/FunctionRights.h"
#include "core/Messages.h"
#include "core/OperLog.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/UserState.h"

namespace pelor {

namespace {

// Carries the wizard from page to page and keeps what the user has settled: stamp values, target
// and parent table. Leaving the source-and-target page is the one gated move; it stores the stamp
// values and restores the remembered mapping, so the source fields and the target must have been
// set by then. The import itself is a function held here in a static, shared by all wizards of the
// process and run only when bound and permitted.
ConversionImport& BoundImport()
{
    static ConversionImport import;
    return import;
}

// Gives user() something to refer to when the session has no state; being static, it outlives each
// returned reference.
const TCurrentUser& NoUser()
{
    static const TCurrentUser none;
    return none;
}

}  // namespace

ConversionWizard::ConversionWizard(Session& session, const QString& caption)
    : source(session), m_session(session), m_caption(caption)
{
}

const TCurrentUser& ConversionWizard::user() const
{
    return m_session.state ? m_session.state->CurrentUser : NoUser();
}

bool ConversionWizard::next(const StepOneInput& checks)
{
    if (m_step == ConversionStep::SourceAndTarget) {
        const StepOneResult r = CheckSourceAndTarget(checks);
        if (!r.ok) {
            if (r.messageBox)
                m_session.prompter.message(QStringLiteral("系统提示"), r.message, BoxIcon::Information);
            else
                MsgInfo(m_session.prompter, r.message);
            return false;
        }
        // The stamp values are taken over only after the checks pass, so a refusal leaves those of
        // an earlier pass in place.
        m_stamp = r.stamp;
        m_creator = r.creator;
        m_bmid = r.bmid;
        m_qzh = r.qzh;
        m_step = ConversionStep::Mapping;
        // Runs on each pass from this page, so going back and forward again puts remembered names
        // over captions changed in between.
        mapping.restore(m_session);
        return true;
    }
    if (m_step == ConversionStep::Conversion)
        return false;
    advance();
    return true;
}

// Makes neither the checks nor the restore that next() does, and stays put on the last step.
void ConversionWizard::advance()
{
    if (m_step != ConversionStep::Conversion)
        m_step = static_cast<ConversionStep>(static_cast<int>(m_step) + 1);
}

void ConversionWizard::back() { m_step = PreviousStep(m_step); }

// Empties the list for the other modes too. For OtherUser the caller must then fill users, or
// CheckUpdateMode refuses the step.
void ConversionWizard::setUpdateMode(UpdateMode mode)
{
    m_mode = mode;
    users.clear();
    if (mode == UpdateMode::CurrentUser)
        users.append(CurrentUserRecord(user()));
}

void ConversionWizard::chooseTarget(const std::optional<TNodeInfo>& node)
{
    m_target = node;
    // All that hangs on the former target is dropped first, so the early returns below cannot
    // leave its parent or mapping behind. A node whose table is not found stays in m_target, with
    // targetExists() false.
    m_parent.clear();
    m_targetExists = false;
    mapping.clearTarget();
    if (!node)
        return;
    m_targetExists = IsPlainIdentifier(node->TableName) && TableExists(m_session.db(), node->TableName);
    if (!m_targetExists)
        return;
    // The parent is found before the mapping is set, because setTarget lists the fields of both
    // tables.
    m_parent = ParentTableOf(m_session, node->TableName);
    mapping.setTarget(m_session, node->TableName, m_parent);
}

bool ConversionWizard::checkRight(const QString& action)
{
    // The right's name is the caption, an underscore and the action, so the same action under
    // another caption is a separate right.
    if (HasFunctionRight(m_session, user().DID, m_caption + QStringLiteral("_") + action, -99))
        return true;
    MsgInfo(m_session.prompter, QStringLiteral("您的权限级别不够,请跟系统管理员联系!"));
    return false;
}

QString ConversionWizard::plainSearch(const QString& condition)
{
    if (source.table().isEmpty() || condition.trimmed().isEmpty() || !source.source())
        return {};
    if (source.fieldNames().isEmpty()) {
        MsgInfo(m_session.prompter, QStringLiteral("该表内字段为空,不能查询."));
        return {};
    }
    const QString statement = source.selectStatement() + QStringLiteral(" WHERE ") + condition;
    Query q(*source.source());
    // Opened only to prove that the source accepts the condition; the rows are not read, and the
    // caller gets the statement's text to open itself.
    if (!q.open(statement)) {
        MsgInfo(m_session.prompter, source.source()->scrub(source.source()->lastError()));
        return {};
    }
    q.close();
    OperLogRow row;
    // Without a chosen target the log row is still written, just without the library and table.
    if (m_target) {
        row.LibCode = QString::number(m_target->DID);
        row.SrcTEnName = m_target->TableName;
        row.SrcTChName = m_target->Name;
    }
    row.Detail = QStringLiteral("转入模糊查询");
    row.Title = QStringLiteral("转入模糊查询");
    row.Operation = QStringLiteral("查询");
    WriteOperLog(m_session, row);
    return statement;
}

void ConversionWizard::BindImport(ConversionImport import) { BoundImport() = std::move(import); }

bool ConversionWizard::ImportBound() { return static_cast<bool>(BoundImport()); }

void ConversionWizard::importSelected() { runImport(true); }

// 全部导入 asks the same right as 选择导入: without it a refused user would import every row.
void ConversionWizard::importAll() { runImport(false); }

void ConversionWizard::runImport(bool selectedOnly)
{
    // The binding is tested first, so an unbound import returns silently instead of showing the
    // refusal message.
    if (!ImportBound() || !checkRight(QStringLiteral("选择导入")))
        return;
    BoundImport()(*this, selectedOnly);
}

}  // namespace pelor

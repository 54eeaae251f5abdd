// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlowSave.h"

#include "core/Database.h"
#include "core/FieldLengths.h"
#include "core/Session.h"
#include "core/Text.h"
#include "workflow/flowchart/WfView.h"
#include "workflow/flows/FlowPublic.h"
#include "workflow/flows/FlowTables.h"

#include <QBuffer>
#include <exception>
#include <vector>

namespace pelor {

using flowchart::TdxFcConnection;
using flowchart::TdxFcObject;
using flowchart::TWfActiG;
using flowchart::TWfView;

namespace {

const QString kUpdateChart = QStringLiteral("UPDATE FLOWDEF SET INI=? WHERE GUID=?");
const QString kDeleteUnits = QStringLiteral("delete from FLOWUNITDEF where ownerguid=?");
const QString kDeleteUsers = QStringLiteral("delete from FLOWUSERLIST where FLOWGUID=?");
const QString kInsertUnit = QStringLiteral(
    "insert into FLOWUNITDEF(GUID, PARENTGUID, NEXTGUID, NAME, KIND, OWNERGUID, FLOWSTYLE, CANENDFLOW, DATADEPT, "
    "USERDEPT)  values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kInsertUser = QStringLiteral("insert into FLOWUSERLIST(FLOWGUID, TASKGUID, USERCODE) values(?, ?, ?)");

const QString kActivityKind = QStringLiteral("atNormal");
const QString kLinkKind = QStringLiteral("atLink");

// The kind of an object of the view; -1 for none.
int kindOf(const TdxFcObject* obj)
{
    const auto* acti = dynamic_cast<const TWfActiG*>(obj);
    return acti ? acti->Kind() : -1;
}

int flag(bool set) { return set ? 1 : 0; }

}  // namespace

QString FlowSaveFailedText() { return QStringLiteral("保存流程设计信息失败，请重新保存！"); }
QString FlowErrorCaption() { return QStringLiteral("流程错误"); }

FlowSave::FlowSave(Session& session, TWfView& view, const QString& flowKey)
    : m_session(session), m_view(view), m_flowKey(flowKey)
{
}

bool FlowSave::actSaveAsExecute()
{
    bool saved = false;
    try {
        saved = CheckFlow() && writeFlow();
    } catch (const std::exception&) {
        // The transaction of writeFlow is rolled back as it unwinds.
        saved = false;
    }
    if (!saved)
        m_session.prompter.message(FlowErrorCaption(), FlowSaveFailedText(), BoxIcon::Stop);
    return saved;
}

bool FlowSave::writeFlow()
{
    QByteArray ini;
    if (!TransferChart(true, m_view, ini))
        return false;
    Database& db = m_session.db();
    Transaction tx(db);
    if (!tx.ok())
        return false;
    // The flow's own row first: a flow deleted meanwhile fails here, and the row stays locked
    // until the commit, so a second save of this flow waits instead of meeting this one's keys.
    if (db.execCount(kUpdateChart, {ini, m_flowKey}) != 1)
        return false;
    return SaveFlowUnits() && tx.commit();
}

bool FlowSave::CheckFlow()
{
    m_units.clear();
    m_users.clear();
    m_visited.clear();
    if (!m_view.SelectKind(TWfActiG::Start)) {
        InfoBox(m_session, QStringLiteral("未添加开始对象，请添加！"));
        return false;
    }
    if (!m_view.SelectKind(TWfActiG::End) && !m_view.SelectKind(TWfActiG::Terminate)) {
        InfoBox(m_session, QStringLiteral("未添加结束或者终止对象，请添加结束或者终止对象之一！"));
        return false;
    }
    for (int i = 0; i < m_view.ObjectCount(); ++i) {
        const TdxFcObject* obj = m_view.Objects(i);
        if (obj->ConnectionCount() == 0) {
            InfoBox(m_session, QStringLiteral("“") + obj->Text() + QStringLiteral("”活动的连接至少需要一个！"));
            return false;
        }
    }
    // The first activity: where the first connection attached to the first start object leads.
    const TdxFcObject* start = nullptr;
    for (int i = 0; i < m_view.ObjectCount() && !start; ++i)
        if (kindOf(m_view.Objects(i)) == TWfActiG::Start)
            start = m_view.Objects(i);
    TdxFcObject* first = start->Connections(0)->DestObject();
    if (kindOf(first) != TWfActiG::Activity)
        return false;
    // At most one row per object and per connection.
    m_units.reserve(m_view.ObjectCount() + m_view.ConnectionCount());
    m_units.append(activityRow(first, QStringLiteral("-1")));
    SaveApproverRows(first);
    SaveFollowingUnits(first);
    return fitsColumns();
}

void FlowSave::SaveApproverRows(const TdxFcObject* obj)
{
    for (const TUserData& user : obj->Approvers())
        m_users.append({obj->Key(), user.userCode});
}

void FlowSave::SaveFollowingUnits(TdxFcObject* obj)
{
    if (kindOf(obj) != TWfActiG::Activity)
        return;
    // Each frame is an activity and the next of its connections to look at: the order of the
    // recursive walk, without its depth of calls.
    struct Frame {
        TdxFcObject* obj;
        int next;
    };
    std::vector<Frame> stack{{obj, 0}};
    m_visited.insert(obj->Key());
    while (!stack.empty()) {
        TdxFcObject* at = stack.back().obj;
        if (stack.back().next >= at->ConnectionCount()) {
            stack.pop_back();
            continue;
        }
        const TdxFcConnection* conn = at->Connections(stack.back().next++);
        const TdxFcObject* source = conn->SourceObject();
        TdxFcObject* dest = conn->DestObject();
        // Only the connections leaving this activity for another activity.
        if (!source || source->Key() != at->Key() || kindOf(dest) != TWfActiG::Activity)
            continue;
        m_units.append(linkRow(conn));
        if (m_visited.contains(dest->Key()))
            continue;
        m_units.append(activityRow(dest, QStringLiteral("0")));
        SaveApproverRows(dest);
        m_visited.insert(dest->Key());
        stack.push_back({dest, 0});
    }
}

bool FlowSave::SaveFlowUnits()
{
    Database& db = m_session.db();
    if (!db.exec(kDeleteUnits, {m_flowKey}) || !db.exec(kDeleteUsers, {m_flowKey}))
        return false;
    for (const FlowUnitRow& r : m_units)
        if (!db.exec(kInsertUnit, {r.guid, r.parentGuid, r.nextGuid, r.name, r.kind, m_flowKey, r.flowStyle,
                                   r.canEndFlow, r.dataDept, r.userDept}))
            return false;
    for (const FlowUserRow& r : m_users)
        if (!db.exec(kInsertUser, {m_flowKey, r.taskGuid, r.userCode}))
            return false;
    return true;
}

bool FlowSave::fitsColumns() const
{
    // PostgreSQL refuses a text longer than its column where SQLite keeps it whole: both refuse
    // it here, before anything is written. The texts are measured directly, row by row.
    const FieldLengths& units = FlowTableLengths(QStringLiteral("FLOWUNITDEF"));
    const FieldLengths& users = FlowTableLengths(QStringLiteral("FLOWUSERLIST"));
    auto tooLong = [](const FieldLengths& lengths, int slot, const QString& text) {
        const int max = lengths.limit(slot);
        return slot >= 0 && text.size() > max && CharacterCount(text) > max;
    };
    const int guid = units.slot(QStringLiteral("GUID"));
    const int parent = units.slot(QStringLiteral("PARENTGUID"));
    const int next = units.slot(QStringLiteral("NEXTGUID"));
    const int name = units.slot(QStringLiteral("NAME"));
    if (tooLong(units, units.slot(QStringLiteral("OWNERGUID")), m_flowKey))
        return false;
    for (const FlowUnitRow& r : m_units)
        if (tooLong(units, guid, r.guid) || tooLong(units, parent, r.parentGuid) || tooLong(units, next, r.nextGuid)
            || tooLong(units, name, r.name))
            return false;
    const int task = users.slot(QStringLiteral("TASKGUID"));
    const int code = users.slot(QStringLiteral("USERCODE"));
    for (const FlowUserRow& r : m_users)
        if (tooLong(users, task, r.taskGuid) || tooLong(users, code, r.userCode))
            return false;
    return true;
}

FlowUnitRow FlowSave::activityRow(const TdxFcObject* obj, const QString& parent) const
{
    return {obj->Key(),
            parent,
            QStringLiteral("0"),
            obj->Text(),
            kActivityKind,
            obj->FlowStyle(),
            flag(obj->CanEndFlow()),
            flag(obj->DataDeptApprover()),
            flag(obj->UserDeptApprover())};
}

FlowUnitRow FlowSave::linkRow(const TdxFcConnection* conn) const
{
    return {conn->Key(), conn->SourceObject()->Key(), conn->DestObject()->Key(), QStringLiteral(" "), kLinkKind};
}

bool TransferChart(bool toBlob, TWfView& view, QByteArray& ini)
{
    try {
        if (toBlob) {
            ini.clear();
            QBuffer buffer(&ini);
            buffer.open(QIODevice::WriteOnly);
            view.SaveToStream(buffer);
        } else {
            QBuffer buffer(&ini);
            buffer.open(QIODevice::ReadOnly);
            view.LoadFromStream(buffer);
        }
        return true;
    } catch (const std::exception&) {
        // A half-read chart is no drawing to show or to save.
        if (!toBlob)
            view.Clear();
        return false;
    }
}

}  // namespace pelor

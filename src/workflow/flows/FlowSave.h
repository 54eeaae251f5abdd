// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a drawn approval flow: the checks of the drawing, the walk that turns it into the
// flow's steps (FLOWUNITDEF) and named approvers (FLOWUSERLIST), and the drawing itself as its
// chart stream in FLOWDEF.INI, all in one transaction, so that a flow is saved whole or not at
// all. The checks and the walk run on the drawing first and every message is shown before a
// transaction begins; only a drawing that passes is written. The flow's row is updated first,
// which fails the save when the row is gone and holds it, so that two saves of one flow follow
// each other.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

namespace pelor {

struct Session;

namespace flowchart {
class TdxFcObject;
class TdxFcConnection;
class TWfView;
}  // namespace flowchart

// A FLOWUNITDEF row of the flow: an activity ("atNormal") or a connection between two
// activities ("atLink", whose four numbers are -1).
struct FlowUnitRow {
    QString guid;
    QString parentGuid;
    QString nextGuid;
    QString name;
    QString kind;
    int flowStyle = -1;
    int canEndFlow = -1;
    int dataDept = -1;
    int userDept = -1;
};

// A FLOWUSERLIST row: one named approver of an activity.
struct FlowUserRow {
    QString taskGuid;
    QString userCode;
};

// The box after every failed save, and its caption.
QString FlowSaveFailedText();
QString FlowErrorCaption();

class FlowSave {
public:
    FlowSave(Session& session, flowchart::TWfView& view, const QString& flowKey);

    // The editor's 保存 (and the tool button of 另存为): the checks, then, in one transaction,
    // the drawing into the flow's INI and the flow's steps and approvers in place of the old
    // ones. After every false result the box "保存流程设计信息失败，请重新保存！" ("流程错误", error
    // icon), shown with no transaction open.
    bool actSaveAsExecute();

    // The checks in their order, each with its message (a start that does not lead to an
    // activity fails without one), then the walk from the first activity, gathering its rows,
    // and the column lengths of what it gathered (a text too long fails without a message).
    // Leaves the first start object, then the first end (or terminate) object selected, as the
    // checks find them.
    bool CheckFlow();
    // Inside the caller's transaction: deletes every step and approver of the flow and writes
    // the rows CheckFlow gathered. False on the first database error; the caller rolls back.
    bool SaveFlowUnits();
    // Gathers the approver rows of an activity, in the order of its list.
    void SaveApproverRows(const flowchart::TdxFcObject* obj);
    // Gathers, depth first from an activity, every outgoing connection to an activity and every
    // activity not visited yet, with its approvers. The walk keeps its own stack, so a long chain
    // needs no deep calls.
    void SaveFollowingUnits(flowchart::TdxFcObject* obj);

    // What the last CheckFlow gathered, in the order it is written.
    const QList<FlowUnitRow>& units() const { return m_units; }
    const QList<FlowUserRow>& users() const { return m_users; }

private:
    bool writeFlow();
    bool fitsColumns() const;
    FlowUnitRow activityRow(const flowchart::TdxFcObject* obj, const QString& parent) const;
    FlowUnitRow linkRow(const flowchart::TdxFcConnection* conn) const;

    Session& m_session;
    flowchart::TWfView& m_view;
    QString m_flowKey;
    QList<FlowUnitRow> m_units;
    QList<FlowUserRow> m_users;
    // The keys of the activities written in this save.
    QSet<QString> m_visited;
};

// Moves the drawing between the view and the bytes of FLOWDEF.INI, through memory. toBlob: the
// view's chart stream into ini. Otherwise the view is read from ini; a stream it cannot read
// leaves it empty. False when the stream could not be written or read.
bool TransferChart(bool toBlob, flowchart::TWfView& view, QByteArray& ini);

}  // namespace pelor

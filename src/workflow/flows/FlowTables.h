// SPDX-License-Identifier: GPL-3.0-or-later
// The six flow tables: the flows (FLOWDEF), their steps (FLOWUNITDEF) and approvers
// (FLOWUSERLIST), written by the designer, and the three tables of the approval run-time outside
// this program (S_TMPFLOW, S_TMPFLOWUNIT, S_TMPMSG), which the designer only creates. None is
// registered in the table catalogue: they are probed by name and made here when missing.
#pragma once

#include "core/FieldLengths.h"
#include "core/schema/TableDefs.h"

#include <QList>
#include <QString>

namespace pelor {

struct Session;

struct FlowTableDef {
    QString name;
    QString key;  // empty: no primary key
    QList<FieldDef> columns;
    QString failureText;  // shown when the table cannot be made
};

// The six in the order the workspace makes them.
const QList<FlowTableDef>& FlowTableDefs();
const FlowTableDef* FindFlowTable(const QString& name);

// Probes the table and, when the probe fails, creates it; a failed creation shows the table's
// message in a plain box. True when the table was there or is made now.
bool EnsureFlowTable(Session& session, const FlowTableDef& table);
bool EnsureFlowDefTable(Session& session);
bool EnsureFlowUnitDefTable(Session& session);
bool EnsureFlowUserListTable(Session& session);
bool EnsureTmpFlowTable(Session& session);
bool EnsureTmpFlowUnitTable(Session& session);
bool EnsureTmpMsgTable(Session& session);
// All six in order; the workspace goes on whatever each answers.
void EnsureFlowTables(Session& session);

// The text lengths of FLOWDEF from its definition (it has no field catalogue), for the one
// length check before every write.
const FieldLengths& FlowDefLengths();
// The same of any of the six tables by name (FLOWUNITDEF, FLOWUSERLIST, ...).
const FieldLengths& FlowTableLengths(const QString& name);

}  // namespace pelor

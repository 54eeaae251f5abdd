// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrm_dicCombQuery.h"

namespace pelor {

// Runs the condition builder with the node rules as a dialog made afresh for each call, and
// returns both the condition and its readable text.
TFrm_dicCombQuery::TFrm_dicCombQuery(Session& session, QWidget* parent)
    : ConditionBuilderForm(session, NodeBuilderRules(), QStringLiteral("Frm_dicCombQuery"), parent)
{
}

bool ShowNodeConditionBuilder(Session& session, QString& condition, QString& display, const QString& table,
                              int value, const QString& extra)
{
    TFrm_dicCombQuery form(session);
    form.SetContext(table, value, extra);
    // On any other ending both outputs keep the caller's values.
    if (form.exec() != QDialog::Accepted)
        return false;
    condition = form.GetCondition();
    display = form.builder().DisplayText();
    return true;
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrm_CombQuery.h"

#include "LiveForms.h"

#include <QPushButton>
#include <memory>

namespace pelor {

// Each builder enters itself in LiveForms when made and leaves it when destroyed, so instance()
// and ShowCombinedQuery can find one that is already there.
TFrm_CombQuery::TFrm_CombQuery(Session& session, QWidget* parent)
    : ConditionBuilderForm(session, CombinedBuilderRules(), QStringLiteral("Frm_CombQuery"), parent)
{
    newRowButton()->hide();
    LiveForms<TFrm_CombQuery>::add(this);
}

TFrm_CombQuery::~TFrm_CombQuery() { LiveForms<TFrm_CombQuery>::remove(this); }

TFrm_CombQuery* TFrm_CombQuery::instance() { return LiveForms<TFrm_CombQuery>::last(); }

bool ShowCombinedQuery(Session& session, QString& condition, const QString& table, const QString& initial,
                       bool logEnabled)
{
    // Holds a builder made for this call and frees it on return; it stays empty when an existing
    // one is used.
    std::unique_ptr<TFrm_CombQuery> made;
    TFrm_CombQuery* form = LiveForms<TFrm_CombQuery>::existingOr(made, [&] { return std::make_unique<TFrm_CombQuery>(session); });
    // Replaces whatever context an existing builder had from earlier use.
    form->SetContext(table, initial, logEnabled);
    if (form->exec() != QDialog::Accepted)
        return false;
    condition = form->GetCondition();
    return true;
}

}  // namespace pelor

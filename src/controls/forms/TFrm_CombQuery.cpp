// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrm_CombQuery.h"

#include <QList>
#include <QPushButton>
#include <memory>

namespace pelor {

namespace {

QList<TFrm_CombQuery*>& live()
{
    static QList<TFrm_CombQuery*> forms;
    return forms;
}

}  // namespace

TFrm_CombQuery::TFrm_CombQuery(Session& session, QWidget* parent)
    : ConditionBuilderForm(session, CombinedBuilderRules(), QStringLiteral("Frm_CombQuery"), parent)
{
    newRowButton()->hide();
    live().append(this);
}

TFrm_CombQuery::~TFrm_CombQuery() { live().removeAll(this); }

TFrm_CombQuery* TFrm_CombQuery::instance() { return live().isEmpty() ? nullptr : live().last(); }

bool ShowCombinedQuery(Session& session, QString& condition, const QString& table, const QString& initial,
                       bool logEnabled)
{
    std::unique_ptr<TFrm_CombQuery> made;
    TFrm_CombQuery* form = TFrm_CombQuery::instance();
    if (!form) {
        made = std::make_unique<TFrm_CombQuery>(session);
        form = made.get();
    }
    form->SetContext(table, initial, logEnabled);
    if (form->exec() != QDialog::Accepted)
        return false;
    condition = form->GetCondition();
    return true;
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tfrm_UntMhDataQuery.h"

#include "controls/conditions/FuzzyTerms.h"

#include "LiveForms.h"

#include <memory>

namespace pelor {

// Turns a typed keyword into a fuzzy condition for a table behind another connection. A dialog is
// registered in LiveForms from construction to destruction, so ShowFuzzyDataQuery can reuse a
// living one. SetContext has to come before BuildCondition.
Tfrm_UntMhDataQuery::Tfrm_UntMhDataQuery(QWidget* parent) : FuzzyDialog(QStringLiteral("frm_UntMhDataQuery"), parent)
{
    LiveForms<Tfrm_UntMhDataQuery>::add(this);
}

Tfrm_UntMhDataQuery::~Tfrm_UntMhDataQuery() { LiveForms<Tfrm_UntMhDataQuery>::remove(this); }

Tfrm_UntMhDataQuery* Tfrm_UntMhDataQuery::instance() { return LiveForms<Tfrm_UntMhDataQuery>::last(); }

void Tfrm_UntMhDataQuery::SetContext(const QString& table, const QString& initial, Database& connection)
{
    TableName = table;
    InitialCondition = initial;
    // Only the address is kept, so the connection must outlive its use here.
    Connection = &connection;
}

QString Tfrm_UntMhDataQuery::BuildCondition() const
{
    // Without a context there is no connection, and the condition is empty.
    return Connection ? DataFuzzyCondition(*Connection, TableName, keyword(), InitialCondition) : QString();
}

bool ShowFuzzyDataQuery(QString& condition, const QString& table, const QString& initial, Database& connection)
{
    // Owns a dialog made for this call and frees it on return; stays null when an existing one is
    // reused.
    std::unique_ptr<Tfrm_UntMhDataQuery> made;
    Tfrm_UntMhDataQuery* form = LiveForms<Tfrm_UntMhDataQuery>::existingOr(made, [&] { return std::make_unique<Tfrm_UntMhDataQuery>(); });
    form->SetContext(table, initial, connection);
    if (form->exec() != QDialog::Accepted)
        return false;
    condition = form->BuildCondition();
    return true;
}

}  // namespace pelor

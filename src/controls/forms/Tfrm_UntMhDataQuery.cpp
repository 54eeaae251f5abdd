// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tfrm_UntMhDataQuery.h"

#include "controls/conditions/FuzzyTerms.h"

#include <QList>
#include <memory>

namespace pelor {

namespace {

QList<Tfrm_UntMhDataQuery*>& live()
{
    static QList<Tfrm_UntMhDataQuery*> forms;
    return forms;
}

}  // namespace

Tfrm_UntMhDataQuery::Tfrm_UntMhDataQuery(QWidget* parent) : FuzzyDialog(QStringLiteral("frm_UntMhDataQuery"), parent)
{
    live().append(this);
}

Tfrm_UntMhDataQuery::~Tfrm_UntMhDataQuery() { live().removeAll(this); }

Tfrm_UntMhDataQuery* Tfrm_UntMhDataQuery::instance() { return live().isEmpty() ? nullptr : live().last(); }

void Tfrm_UntMhDataQuery::SetContext(const QString& table, const QString& initial, Database& connection)
{
    TableName = table;
    InitialCondition = initial;
    Connection = &connection;
}

QString Tfrm_UntMhDataQuery::BuildCondition() const
{
    return Connection ? DataFuzzyCondition(*Connection, TableName, keyword(), InitialCondition) : QString();
}

bool ShowFuzzyDataQuery(QString& condition, const QString& table, const QString& initial, Database& connection)
{
    std::unique_ptr<Tfrm_UntMhDataQuery> made;
    Tfrm_UntMhDataQuery* form = Tfrm_UntMhDataQuery::instance();
    if (!form) {
        made = std::make_unique<Tfrm_UntMhDataQuery>();
        form = made.get();
    }
    form->SetContext(table, initial, connection);
    if (form->exec() != QDialog::Accepted)
        return false;
    condition = form->BuildCondition();
    return true;
}

}  // namespace pelor

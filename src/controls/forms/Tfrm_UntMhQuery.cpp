// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tfrm_UntMhQuery.h"

#include "controls/conditions/FuzzyTerms.h"
#include "controls/conditions/QueryLog.h"

#include "LiveForms.h"

#include <QPushButton>
#include <memory>

namespace pelor {

// Asks for a keyword and turns it into a fuzzy condition on a catalogue table, logging the search
// if wanted. ShowFuzzyQuery reuses a dialog registered in LiveForms or makes one, sets its
// context, runs it and builds the condition after acceptance.
Tfrm_UntMhQuery::Tfrm_UntMhQuery(Session& session, QWidget* parent)
    : FuzzyDialog(QStringLiteral("frm_UntMhQuery"), parent), m_session(session)
{
    // 确定 ends the dialog through btn_OkClick.
    okButton()->disconnect(this);
    // Must follow the disconnect, which drops all connections from the button to this dialog and
    // would remove this one too.
    connect(okButton(), &QPushButton::clicked, this, &Tfrm_UntMhQuery::btn_OkClick);
    LiveForms<Tfrm_UntMhQuery>::add(this);
}

Tfrm_UntMhQuery::~Tfrm_UntMhQuery() { LiveForms<Tfrm_UntMhQuery>::remove(this); }

Tfrm_UntMhQuery* Tfrm_UntMhQuery::instance() { return LiveForms<Tfrm_UntMhQuery>::last(); }

void Tfrm_UntMhQuery::SetContext(const QString& table, const QString& initial, bool logEnabled, bool chineseNames)
{
    TableName = table;
    InitialCondition = initial;
    LogEnabled = logEnabled;
    UseChineseNames = chineseNames;
}

QString Tfrm_UntMhQuery::BuildCondition() const
{
    return CatalogueFuzzyCondition(m_session, TableName, keyword(), InitialCondition, UseChineseNames);
}

void Tfrm_UntMhQuery::btn_OkClick()
{
    // Logged before accept, and so only for a confirmed search; cancelling leaves no entry.
    if (LogEnabled)
        LogQuery(m_session, TableName, kFuzzyQuery, QStringLiteral("模糊检索条件：") + keyword());
    accept();
}

bool ShowFuzzyQuery(Session& session, QString& condition, const QString& table, const QString& initial,
                    bool logEnabled, bool chineseNames)
{
    std::unique_ptr<Tfrm_UntMhQuery> made;
    Tfrm_UntMhQuery* form = LiveForms<Tfrm_UntMhQuery>::existingOr(made, [&] { return std::make_unique<Tfrm_UntMhQuery>(session); });
    // A reused dialog still holds the values of its last call, so the context is set every time.
    form->SetContext(table, initial, logEnabled, chineseNames);
    if (form->exec() != QDialog::Accepted) {
        // Cancelling replaces the caller's condition with one that is true for every row.
        condition = QStringLiteral(" 1=1");
        return false;
    }
    condition = form->BuildCondition();
    return true;
}

}  // namespace pelor

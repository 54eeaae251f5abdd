// SPDX-License-Identifier: GPL-3.0-or-later
// "查询": the condition dialog of a rule, the combined condition builder embedded in its page
// "组合规则". 确定 takes the built condition when the database accepts it.
#pragma once

#include <QDialog>
#include <QStringList>

class QPushButton;

namespace pelor {

struct Session;
class TFrm_CombQuery;

class Tfrm_searchgz : public QDialog {
    Q_OBJECT
public:
    Tfrm_searchgz(Session& session, const QString& table, QWidget* parent = nullptr);

    TFrm_CombQuery* builder() const { return m_builder; }
    QString Condition() const { return m_condition; }
    // The rows of the builder's condition list, as it shows them.
    QStringList DescriptionLines() const;

    void btn6Click();
    void btn7Click() { reject(); }

private:
    Session& m_session;
    QString m_table;
    QString m_condition;
    TFrm_CombQuery* m_builder = nullptr;
};

// Shows the condition dialog for the table; true with the bracketed condition and the
// description lines when the administrator confirmed a valid condition. number, when not 0, is
// only remembered; the rule dialog passes 0 and the scope "All".
bool ShowRuleConditionBuilder(Session& session, const QString& table, QString& condition, QString& scope,
                              int number, QStringList& description, QWidget* parent = nullptr);

}  // namespace pelor

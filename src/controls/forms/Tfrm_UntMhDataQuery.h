// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzzy search over every column of a table reached through another connection (the
// transfer-in wizards' source databases).
#pragma once

#include "FuzzyDialog.h"

namespace pelor {

class Database;

class Tfrm_UntMhDataQuery : public FuzzyDialog {
    Q_OBJECT
public:
    explicit Tfrm_UntMhDataQuery(QWidget* parent = nullptr);
    ~Tfrm_UntMhDataQuery() override;
    static Tfrm_UntMhDataQuery* instance();

    QString TableName;
    QString InitialCondition;
    Database* Connection = nullptr;

    void SetContext(const QString& table, const QString& initial, Database& connection);
    QString BuildCondition() const;
};

// True with the condition when the dialog ended with 确定; otherwise the condition is left as it
// was. An existing dialog is used (neither made nor freed).
bool ShowFuzzyDataQuery(QString& condition, const QString& table, const QString& initial, Database& connection);

}  // namespace pelor

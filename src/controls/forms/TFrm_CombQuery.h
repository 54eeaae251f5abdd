// SPDX-License-Identifier: GPL-3.0-or-later
// The combined condition builder "检索" of the search windows: stand-alone through
// ShowCombinedQuery, embedded in a search window (its three bottom buttons hidden), or driven
// through SetContext and GetCondition.
#pragma once

#include "ConditionBuilderForm.h"

namespace pelor {

class TFrm_CombQuery : public ConditionBuilderForm {
    Q_OBJECT
public:
    explicit TFrm_CombQuery(Session& session, QWidget* parent = nullptr);
    ~TFrm_CombQuery() override;

    // The builder that exists, if any (the most recently made one).
    static TFrm_CombQuery* instance();

    void SetContext(const QString& table, const QString& initial, bool logEnabled)
    {
        builder().SetContext(table, initial, logEnabled);
    }
};

// Builds a condition on the table; true with it when the dialog ended with 检索 or 列所有; on
// 取消 false and the condition untouched. An existing builder is used (neither made nor freed).
bool ShowCombinedQuery(Session& session, QString& condition, const QString& table,
                       const QString& initial, bool logEnabled);

}  // namespace pelor

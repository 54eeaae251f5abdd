// SPDX-License-Identifier: GPL-3.0-or-later
// The builder of a catalogue node's record condition "检索", opened by the node form while it
// saves a data node.
#pragma once

#include "ConditionBuilderForm.h"

namespace pelor {

class TFrm_dicCombQuery : public ConditionBuilderForm {
    Q_OBJECT
public:
    explicit TFrm_dicCombQuery(Session& session, QWidget* parent = nullptr);

    // The table, a spare number and the condition appended to the answer.
    void SetContext(const QString& table, int value, const QString& extra)
    {
        m_value = value;
        builder().SetContext(table, extra, false);
    }
    int value() const { return m_value; }

private:
    int m_value = 0;
};

// True with the condition and its display text (every row preceded by " ") when the dialog
// ended with 检索 or 列所有.
bool ShowNodeConditionBuilder(Session& session, QString& condition, QString& display, const QString& table,
                              int value, const QString& extra);

}  // namespace pelor

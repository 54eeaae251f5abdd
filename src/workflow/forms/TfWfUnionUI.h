// SPDX-License-Identifier: GPL-3.0-or-later
// "选择组合": the user picks a union of the chart by its main object.
#pragma once

#include "workflow/flows/FlowUnions.h"

#include <QDialog>

class QListWidget;

namespace pelor {

class TfWfUnionUI : public QDialog {
public:
    explicit TfWfUnionUI(QWidget* parent = nullptr);
    void Fill(const std::vector<UnionEntry>& entries);
    // The main object of the chosen entry, none when nothing is chosen.
    TdxFcObject* Chosen() const;

private:
    QListWidget* m_list;
    std::vector<UnionEntry> m_entries;
};

// Without an object every union of the chart, with one the unions holding a selected object;
// answers the chosen union's main object, none when cancelled or nothing was chosen.
TdxFcObject* ChooseUnion(const TdxCustomFlowChart& chart, const TdxFcObject* obj, QWidget* parent = nullptr);

}  // namespace pelor

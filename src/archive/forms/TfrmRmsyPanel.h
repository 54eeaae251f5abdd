// SPDX-License-Identifier: GPL-3.0-or-later
// 人名索引 from the workspace: index rows added for the selected file records, then shown in the
// window "加入人名索引" (the panel PanelRmsy with its grid RovgridRmsy and label LabelRmsy).
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;

namespace pelor {

class ArchiveGrid;
class TROVGrid;
struct Session;

class TfrmRmsyPanel : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRmsyPanel(Session& s, QWidget* parent = nullptr);
    TROVGrid* grid() const { return m_grid; }
    QLabel* label() const { return m_label; }
    // 追加 runs 人名索引 again; 删除 opens the relation dialog over the panel's rows.
    std::function<void()> onAppend, onRelate;

private:
    TROVGrid* m_grid;
    QLabel* m_label;
};

// Runs 人名索引 on the file grid's selection: the checks and messages, the rows added, and the
// window over the index rows of the selected records. False when it stopped at a check.
bool RunPersonIndex(Session& s, ArchiveGrid& fileGrid, QWidget* parent = nullptr);

}  // namespace pelor

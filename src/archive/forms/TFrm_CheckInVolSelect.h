// SPDX-License-Identifier: GPL-3.0-or-later
// 文件迁移-迁入案卷选择: a read-only grid over the volume table within the workspace's limits;
// 确定 takes the current volume when at most one row is marked.
#pragma once

#include <QDialog>
#include <functional>

class QPushButton;

namespace pelor {

class ArchiveGrid;
class TROVGrid;
struct Session;

class TFrm_CheckInVolSelect : public QDialog {
    Q_OBJECT
public:
    using Search = std::function<bool(const QString& table, QString& condition, QString& scope)>;
    // volumes: the workspace's volume grid, whose table, connection and limits the picker takes.
    TFrm_CheckInVolSelect(Session& session, ArchiveGrid& volumes, Search search, QWidget* parent = nullptr);

    // The chosen volume's DID, 0 when none was chosen.
    int Result() const { return m_result; }
    TROVGrid* grid() const { return m_grid; }
    QPushButton* btnSearch = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void search();
    void accept() override;

    TROVGrid* m_grid = nullptr;
    Search m_search;
    int m_result = 0;
};

// Shows the picker modally; the chosen DID or 0.
int PickTargetVolume(Session& session, ArchiveGrid& volumes, const TFrm_CheckInVolSelect::Search& search,
                     QWidget* parent);

}  // namespace pelor

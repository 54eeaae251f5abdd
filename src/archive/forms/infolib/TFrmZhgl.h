// SPDX-License-Identifier: GPL-3.0-or-later
// "综合管理": the information libraries by category in a tree and the chosen library's rows in
// the archive data grid; for a climate library its readings (温湿度管理), checked against the
// normal range and drawn red outside it, and their chart.
#pragma once

#include "archive/infolib/Comprehensive.h"

#include <QWidget>

class QAction;
class QToolBar;
class QTreeWidget;

namespace pelor {

class FileChoice;
class ModuleHost;
class TROVGrid;
struct Session;

namespace infolib {

class TFrmZhgl : public QWidget {
    Q_OBJECT
public:
    TFrmZhgl(Session& s, ModuleHost* host, FileChoice* files = nullptr, QWidget* parent = nullptr);
    QToolBar* toolBar() const { return m_bar; }
    QTreeWidget* tree() const { return m_tree; }
    TROVGrid* grid() const { return m_grid; }
    QAction* action(const char* name) const;
    const ClimateRange& range() const { return m_range; }

    void setClimateMode(bool on);
    void addRow();
    void deleteRows();
    // 检索: the general search's condition joined to the grid's, or over all rows.
    void search();
    // 打印: the common print dialog over the grid's rows.
    void print();
    void showInfo();

private:
    void chosen();
    void loadSource(const GridSource& source);
    void beforePost();
    Session& m_s;
    ModuleHost* m_host;
    FileChoice* m_files;
    QToolBar* m_bar;
    QTreeWidget* m_tree;
    TROVGrid* m_grid;
    InfoLibrary m_lib;
    bool m_hasLib = false;
    ClimateRange m_range;
};

}  // namespace infolib
}  // namespace pelor

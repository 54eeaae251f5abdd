// SPDX-License-Identifier: GPL-3.0-or-later
// 工作量统计: the department tree, the period choice, the workload grid with its two-line titles
// and footers, and the per-type list of 数量汇总. The counting is in reports/statistics/Workload.h.
#pragma once

#include "reports/statistics/Workload.h"

#include <QHeaderView>
#include <QWidget>
#include <memory>

class QAction;
class QDateEdit;
class QLabel;
class QRadioButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class FileChoice;
class ModuleHost;
class TActionToolBar;
struct ModuleCall;

// A header of two lines: the upper one shared by every column, the lower one each column's own.
class TwoLineHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TwoLineHeader(QWidget* parent = nullptr);
    void setSharedTitle(const QString& title);
    QString sharedTitle() const { return m_title; }
    // Export writes the lower line alone.
    void setSingleLine(bool single);

protected:
    QSize sizeHint() const override;
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QString m_title;
    bool m_single = false;
};

class Tfrm_workload : public QWidget {
    Q_OBJECT
public:
    Tfrm_workload(Session& session, ModuleHost* host, QWidget* parent = nullptr);
    ~Tfrm_workload() override;

    TActionToolBar* ActionToolBar1() const { return m_bar; }
    QTreeWidget* qDirTrVw() const { return m_tree; }
    QTableView* DBGrid1() const { return m_grid; }
    QTableView* footer() const { return m_footer; }
    TwoLineHeader* gridHeader() const { return m_header; }
    QTreeWidget* ListView1() const { return m_list; }
    // The file of the last 数量汇总; empty before one.
    QString quantityFile() const { return m_quantityFile; }
    // Tests answer the save dialog through this.
    void setFileChoice(FileChoice* files) { m_files = files; }

    void Count();
    void SumQuantities();
    void SaveAs();

private:
    Period period() const;
    void nodeChosen(QTreeWidgetItem* item);
    void showRows(const QList<WorkloadRow>& rows, const QString& title);
    void syncFooter();

    Session& m_session;
    ModuleHost* m_host;
    TActionToolBar* m_bar;
    QAction* m_actTj;
    QAction* m_actZCSJ;
    QAction* m_actSlhz;
    QAction* m_actTc;
    QTreeWidget* m_tree;
    QRadioButton* m_rbMonth;
    QRadioButton* m_rbDate;
    QRadioButton* m_rbBetween;
    QSpinBox* m_se1;
    QSpinBox* m_se2;
    QDateEdit* m_dtp1;
    QDateEdit* m_dtp2;
    QTableView* m_grid;
    TwoLineHeader* m_header;
    QTableView* m_footer;
    QStandardItemModel* m_model;
    QStandardItemModel* m_footerModel;
    QTreeWidget* m_list;
    QList<WorkloadRow> m_rows;
    QString m_quantityFile;
    FileChoice* m_files = nullptr;
    std::unique_ptr<FileChoice> m_ownFiles;
};

// The entry of 工作量统计: the form docked in the module area under the item's caption.
bool ShowWorkload(ModuleCall& call);

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// 导出报表 and 导入报表 of the report maintenance: the export tree with its marks, and the import
// wizard that writes one report of an archive over the report chosen in 报表维护.
#pragma once

#include "reports/maintenance/ReportArchive.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class FileChoice;

class TFrm_RptOutPut : public QDialog {
    Q_OBJECT
public:
    TFrm_RptOutPut(Session& session, FileChoice& files, QWidget* parent = nullptr);

    // A double click: marks the node and all below it, or clears it, its ancestors and all below.
    void toggleMark(QTreeWidgetItem* item);
    bool marked(QTreeWidgetItem* item) const;
    QList<qint64> selection() const { return m_selected; }
    void exportReports();
    void browse();

    QTreeWidget* TreeView;
    QLineEdit* PathEdt;
    QPushButton* BrowseBtn;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

private:
    void addNode(QTreeWidgetItem* parent, const ReportExportNode& node);
    void setMark(QTreeWidgetItem* item, bool on);
    void markBelow(QTreeWidgetItem* item, bool on);

    Session& m_session;
    FileChoice& m_files;
    ReportExport m_logic;
    QList<qint64> m_selected;
};

class TFrm_RptInput : public QDialog {
    Q_OBJECT
public:
    TFrm_RptInput(Session& session, FileChoice& files, qint64 did, QWidget* parent = nullptr);
    ~TFrm_RptInput() override;

    void next();
    void previous();
    void browse();
    int page() const;
    ReportImport& logic() { return m_logic; }

    QStackedWidget* Pages;
    QWidget* SelectPathPage;
    QWidget* ListRPTPage;
    QLineEdit* FileEdt;
    QPushButton* BrowseBtn;
    QTreeWidget* RptList;
    QPushButton* PrevBtn;
    QPushButton* NextBtn;
    QPushButton* CancelBtn;

private:
    void showFirstPage();

    FileChoice& m_files;
    ReportImport m_logic;
};

// The two entries of 报表维护's actions; true when an archive was written or a report imported.
bool ShowReportExport(Session& session, QWidget* parent, FileChoice* files = nullptr);
bool ShowReportImport(Session& session, qint64 did, QWidget* parent, FileChoice* files = nullptr);

}  // namespace pelor

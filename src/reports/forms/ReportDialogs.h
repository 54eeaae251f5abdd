// SPDX-License-Identifier: GPL-3.0-or-later
// The report maintenance's dialogs: the report's name and description (修改报表属性), the template
// picker (选择模板), the special report's statement or procedure (特殊报表), and the report designer
// behind the design flow's port.
#pragma once

#include "reports/maintenance/ReportDesignFlow.h"
#include "reports/maintenance/ReportMaintenance.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace pelor {

class TReportDesigner;

class TFrm_ReportEdt : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_ReportEdt(QWidget* parent = nullptr);
    // Edit mode: the first button reads "修  改", else "添  加".
    void setMode(bool edit);
    QLineEdit* NameEdt;
    QLineEdit* ContentEdt;
    QPushButton* okButton;
    QPushButton* cancelButton;
};

// The properties dialog, made once and kept; true when the first button confirmed it, the texts
// read from the edits afterwards.
bool ShowReportProperties(bool edit, QString& name, QString& remark, QWidget* parent = nullptr);
// The dialog kept for it (tests look at it).
TFrm_ReportEdt* ReportPropertiesDialog(QWidget* parent = nullptr);

class TfrmUseModal : public QDialog {
    Q_OBJECT
public:
    TfrmUseModal(Prompter& prompter, const QList<ReportListRow>& templates, QWidget* parent = nullptr);
    // The one checked template; none after 取消 or with none checked.
    std::optional<qint64> chosen() const { return m_chosen; }
    QTreeWidget* list() const { return m_list; }
    void confirm();

private:
    Prompter& m_prompter;
    QTreeWidget* m_list;
    std::optional<qint64> m_chosen;
};

class Tfrmtsbb : public QDialog {
    Q_OBJECT
public:
    Tfrmtsbb(Session& session, const QString& statement, const QString& procedure, QWidget* parent = nullptr);
    SpecialReportChoice choice() const;
    // 测试: runs the box's statement where it can change nothing.
    void test();
    QTabWidget* pages;
    QPlainTextEdit* sqlBox;
    QLineEdit* procedureEdit;

private:
    Session& m_session;
};

// The report designer window behind the design flow.
class DesignerWindow : public ReportDesignerPort {
public:
    DesignerWindow(Prompter& prompter, QWidget* parent);
    ~DesignerWindow() override;
    void Run(const std::optional<report::ReportTemplate>& t, const QList<report::ReportDataset>& datasets,
             const QStringList& fieldLines) override;
    std::optional<QByteArray> SavedBytes() const override;
    QStringList FieldLines() const override;

private:
    TReportDesigner* m_designer;
};

}  // namespace pelor

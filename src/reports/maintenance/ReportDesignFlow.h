// SPDX-License-Identifier: GPL-3.0-or-later
// 设计 and 报表预览 of a stored report: the designer opened on its layout, its datasets and its
// field list, the layout, field list and statement stored afterwards; the special reports fed by a
// statement or a procedure of their own; the preview over the stored statement.
#pragma once

#include "core/Session.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDesign.h"

#include <QByteArray>
#include <QStringList>
#include <memory>
#include <optional>

namespace pelor {

// The designer as the design flow drives it (the report designer window, or a test's script).
class ReportDesignerPort {
public:
    virtual ~ReportDesignerPort() = default;
    // Runs the designer on the template (none: a new one) until the user leaves it.
    virtual void Run(const std::optional<report::ReportTemplate>& t, const QList<report::ReportDataset>& datasets,
                     const QStringList& fieldLines) = 0;
    // The layout the user saved, if any, and the field list the design ends with.
    virtual std::optional<QByteArray> SavedBytes() const = 0;
    virtual QStringList FieldLines() const = 0;
};

// What the special-report dialog was confirmed with.
struct SpecialReportChoice {
    bool procedurePage = false;
    QString statement;  // the statement box
    QString procedure;  // 存储过程名称
};

// The special-report dialog as the flow asks it: the stored statement and procedure in, the
// confirmed choice out (none after 取消).
using SpecialReportAsk =
    std::function<std::optional<SpecialReportChoice>(const QString& statement, const QString& procedure)>;

// Whether 设置.ini [报表] 扩展 enables special reports.
bool SpecialReportsEnabled(const Session& session);

// 测试 of a special report's statement: runs it in a transaction that can read only and is rolled
// back, so that no statement changes the database; true when it ran.
bool TestReportStatement(Session& session, const QString& sql);

class ReportDesignFlow {
public:
    explicit ReportDesignFlow(const Session& session) : m_session(session) {}

    // 设计 of the selected reports (one only). True when the row was written back.
    bool Design(const QList<qint64>& selected, ReportDesignerPort& designer, const SpecialReportAsk& special);
    // The datasets the last design offered.
    const QList<report::ReportDataset>& datasets() const { return m_datasets; }

    // 报表预览: the report prepared over its statement or procedure, or null after the message.
    std::unique_ptr<report::Report> Preview(qint64 did);

private:
    bool DesignTemplate(qint64 did, const QVariant& layout, ReportDesignerPort& designer);
    // The datasets of a confirmed special report: MYDATAEFILE over its statement or procedure.
    QList<report::ReportDataset> SpecialDatasets(const SpecialReportChoice& choice);

    Session m_session;
    QList<report::ReportDataset> m_datasets;
};

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// The common print dialog's logic: the reports kept for a table (S_REPORT), and for the chosen
// one its template, its parameters, its statement merged with the window's condition and order,
// and its rows bound to the report engine, ready to preview or print.
#pragma once

#include "controls/print/PrintMerge.h"
#include "core/Session.h"
#include "platform/report/Report.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace pelor {

struct ReportListItem {
    QString name;
    QString remark;
    qint64 did = 0;
};

// The texts of the dialog's three failures.
QString ReportNotDesignedMessage();   // no template, or not one of ours
QString ReportStatementMissingMessage();  // neither statement nor procedure
QString ReportStatementFailedMessage();   // the merged statement did not run
inline QString ReportMessageCaption() { return QStringLiteral("详细信息"); }
// The report that runs the database's procedure TESTTEST first.
inline QString SpecialStatisticsReport() { return QStringLiteral("特殊统计表"); }

class CommonPrint {
public:
    // Asks for the parameters named by the labels; answers one value per label (the prompt
    // confirms on closing, so there is always an answer).
    using AskParameters = std::function<QStringList(const QStringList& labels)>;

    // The statement is the window's statement as the entries prepared it.
    CommonPrint(const Session& session, const QString& table, const QString& printKind,
                const QString& statement);

    const QString& table() const { return m_table; }
    const QString& statement() const { return m_statement; }
    const QString& printKind() const { return m_printKind; }

    // The live reports of the table by name; empty (no message) when the table has none or the
    // statement failed.
    QList<ReportListItem> Reports();

    // The report prepared for previewing or printing (the two differ only in what is done with
    // it); null after the message when it cannot be.
    std::unique_ptr<report::Report> Prepare(qint64 did, const AskParameters& ask);
    // The statement (or procedure select) the last preparation ran, and its bound values.
    const QString& lastStatement() const { return m_lastStatement; }
    const QVariantList& lastBinds() const { return m_lastBinds; }
    // Told before each band is placed (an empty hook here; reports may set one).
    report::Report::BandStart bandStart;

private:
    // Runs the database's TESTTEST where the database has it.
    void RunTestProcedure();
    QList<SortItem> DefaultSortItems(const QString& table);
    void Fail(const QString& text);

    Session m_session;
    QString m_table;
    QString m_printKind;
    QString m_statement;
    QString m_lastStatement;
    QVariantList m_lastBinds;
};

}  // namespace pelor

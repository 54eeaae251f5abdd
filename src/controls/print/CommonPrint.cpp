// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/print/CommonPrint.h"

#include "controls/print/PrintEntries.h"
#include "controls/print/QueryRows.h"
#include "core/DbRoutines.h"
#include "core/Lookups.h"
#include "core/Query.h"
#include "core/Text.h"

namespace pelor {

// Lists the reports stored for a table and turns a chosen one into a prepared report object.
// Prepare drives the work in a fixed order: read the S_REPORT row, load its template, fill in
// parameters, merge the window's condition and order into the statement, open the query and hand
// its rows to the report engine. A failing step shows one of the message texts defined here and
// ends with a null pointer. The statement and binds last built stay in the object for callers to
// read afterwards.
QString ReportNotDesignedMessage() { return QStringLiteral("调用的报表没有进行过设计！"); }
QString ReportStatementMissingMessage() { return QStringLiteral("调用的报表解析SQL语句出错，请重新设计！"); }
QString ReportStatementFailedMessage() { return QStringLiteral("调用的报表查询SQL语句出错，请重新设计！"); }

CommonPrint::CommonPrint(const Session& session, const QString& table, const QString& printKind,
                         const QString& statement)
    : m_session(session), m_table(TrimLow(table)), m_printKind(printKind), m_statement(statement)
{
}

void CommonPrint::Fail(const QString& text)
{
    m_session.prompter.message(ReportMessageCaption(), text, BoxIcon::Information);
}

QList<ReportListItem> CommonPrint::Reports()
{
    QList<ReportListItem> out;
    const Dialect& d = m_session.dialect();
    Query q(m_session.db());
    // The table name is bound and compared without case. DID as the last sort key gives reports of
    // the same name a stable order.
    if (!q.open(QStringLiteral("SELECT DID, RPTNAME, BZ FROM S_REPORT WHERE ") +
                    d.equalsIgnoringCase(QStringLiteral("SRCTBL")) +
                    QStringLiteral(" AND STATUS=0 ORDER BY ") + d.orderText(QStringLiteral("RPTNAME")) +
                    QStringLiteral(", DID"),
                {m_table}))
        return out;
    for (; !q.eof(); q.next())
        out.append({TrimLow(q.text(QStringLiteral("RPTNAME"))), TrimLow(q.text(QStringLiteral("BZ"))),
                    q.value(QStringLiteral("DID")).toLongLong()});
    return out;
}

void CommonPrint::RunTestProcedure()
{
    const QString name = QStringLiteral("TESTTEST");
    const Dialect& d = m_session.dialect();
    bool isFunction = false;
    // A dialect without a lookup statement skips the existence check, and the name is then called
    // as a procedure.
    if (!d.procedureLookup().isEmpty()) {
        bool ok = false;
        const QVariantList row = m_session.db().row(d.procedureLookup(), {name}, &ok);
        if (!ok || row.isEmpty())
            return;  // the database has none
        // The first column of the lookup row tells a function from a procedure, which decides both
        // the call text and how it is run.
        isFunction = row.value(0).toBool();
    }
    const QString call = d.callProcedure(name, isFunction);
    if (call.isEmpty())
        return;
    // What the procedure computes is the database's; its failure does not stop the print.
    TryStep(m_session.db(), [&] {
        Query q(m_session.db());
        // A function is opened as a query, as its call yields a result; a procedure is executed.
        return isFunction ? q.open(call) : q.exec(call);
    });
}

// Called back from MergeReportStatement for the tables a report joins, not for the dialog's own
// table. A failed read looks like a table without default order.
QList<SortItem> CommonPrint::DefaultSortItems(const QString& table)
{
    QList<SortItem> out;
    Query q(m_session.db());
    if (!q.open(QStringLiteral("SELECT TBLNAME, FIELDNAME, PXFS FROM S_XTPXZD WHERE ") +
                    m_session.dialect().equalsIgnoringCase(QStringLiteral("TBLNAME")) +
                    QStringLiteral(" ORDER BY DID"),
                {table}))
        return out;
    for (; !q.eof(); q.next())
        out.append({q.text(QStringLiteral("TBLNAME")), q.text(QStringLiteral("FIELDNAME")),
                     q.text(QStringLiteral("PXFS"))});
    return out;
}

std::unique_ptr<report::Report> CommonPrint::Prepare(qint64 did, const AskParameters& ask)
{
    // Cleared first, so a failure before the statement is built leaves no trace of an earlier
    // report. If opening the query fails, they still hold the statement that was tried.
    m_lastStatement.clear();
    m_lastBinds.clear();
    Database& db = m_session.db();
    bool ok = false;
    const QVariantList row = db.row(
        QStringLiteral("SELECT RPTNAME, RPTITEM, SQLSTR, SqlPro, EDITOR FROM S_REPORT WHERE DID=?"),
        {did}, &ok);
    if (!ok || row.isEmpty()) {
        Fail(ReportNotDesignedMessage());
        return nullptr;
    }
    // Runs before the report's query is opened below, so whatever the procedure changes in the
    // database is there to be read. It also precedes the template check.
    if (TrimLow(row[0].toString()) == SpecialStatisticsReport())
        RunTestProcedure();

    auto report = std::make_unique<report::Report>();
    if (row[1].isNull() || !report->loadTemplate(row[1].toByteArray())) {
        Fail(ReportNotDesignedMessage());
        return nullptr;
    }
    QString sql = row[2].toString();
    const QString procedure = TrimLow(row[3].toString());
    // The procedure is used only when the statement text is empty; where a row has both, the
    // statement is taken.
    const bool byProcedure = TrimLow(sql).isEmpty() && !procedure.isEmpty();
    if (TrimLow(sql).isEmpty() && procedure.isEmpty()) {
        Fail(ReportStatementMissingMessage());
        return nullptr;
    }
    const QStringList labels = ParameterLabels(row[4].toString());
    // Filled before the merge, so a ##1 inside the window's own condition is never taken for a
    // parameter. Without labels or without a callback the placeholders stay in the text.
    if (!labels.isEmpty() && ask)
        sql = FillParameters(sql, ask(labels), m_session.dialect());

    MergeInput in;
    in.table = m_table;
    in.windowStatement = m_statement;
    in.reportStatement = sql;
    in.catalogue = PrintCatalogue(m_session, m_table);
    in.sortItems = [this](const QString& t) { return DefaultSortItems(t); };
    // The merge also runs for procedure reports, with an empty report statement; of its result
    // they use just the condition.
    const MergeResult merged = MergeReportStatement(in);

    if (byProcedure) {
        // The procedure's condition travels as a bound value, never inside the statement.
        const QString select = IsPlainIdentifier(procedure)
                                   ? m_session.dialect().procedureRows(procedure)
                                   : QString();
        // Empty either because the stored name is no plain identifier or because the dialect
        // offers no select for it.
        if (select.isEmpty()) {
            Fail(ReportStatementFailedMessage());
            return nullptr;
        }
        m_lastStatement = select;
        // The merged condition is empty or begins with AND, so the leading 1=1 makes it a complete
        // condition in both cases.
        m_lastBinds = {QStringLiteral(" 1=1 ") + merged.condition};
    } else {
        m_lastStatement = merged.statement;
    }
    auto q = std::make_unique<Query>(db);
    if (!q->open(m_lastStatement, m_lastBinds)) {
        Fail(ReportStatementFailedMessage());
        return nullptr;
    }
    // Ownership of the opened query passes to the row source here; q must not be used afterwards.
    // Rows and band hook are set before prepare, which is the step that needs them.
    report->setRows(StatementRows(db, std::move(q), m_lastStatement, m_lastBinds));
    report->setBandStart(bandStart);
    if (!report->prepare()) {
        Fail(ReportStatementFailedMessage());
        return nullptr;
    }
    return report;
}

}  // namespace pelor

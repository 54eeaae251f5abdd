// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/maintenance/ReportDesignFlow.h"

#include "controls/print/QueryRows.h"
#include "core/DbRoutines.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Text.h"
#include "reports/maintenance/ReportDatasets.h"
#include "reports/maintenance/ReportMaintenance.h"

#include <QDir>

namespace pelor {

namespace {

// Takes one stored report through the designer and back into its S_REPORT row, and prepares a
// stored report for preview. Design reads the row, opens the datasets, runs the designer and then
// writes layout, field list and statement together; Preview later executes what Design stored.
// Rows whose source table is "nil" are templates and take the shorter path through DesignTemplate.
// Statements typed by the user are tried out only through readOnlyStep. m_datasets is filled
// during a Design call and emptied before it returns, so datasets() has content only while the
// designer is running.
const QString kNil = QStringLiteral("nil");

// A stored layout the engine can read; bytes of another format count as none.
std::optional<report::ReportTemplate> storedLayout(const QVariant& v)
{
    // A null or empty value means that no layout exists yet, which makes Design ask before it
    // starts a new one.
    if (v.isNull())
        return std::nullopt;
    const QByteArray bytes = v.toByteArray();
    if (bytes.isEmpty())
        return std::nullopt;
    return report::ReadTemplate(bytes);
}

// Keeps the value typed as a byte array, so layouts and UTF-8 field lists are bound as binary data
// and not as text.
QVariant blob(const QByteArray& bytes) { return QVariant(bytes); }

// The select a procedure report's rows come from, or empty where the database has none.
QString procedureSelect(const Session& s, const QString& name)
{
    const QString n = TrimLow(name);
    // The name becomes part of the statement text, so anything but a plain identifier gives an
    // empty select, which the callers treat as nothing to run.
    return IsPlainIdentifier(n) ? s.dialect().procedureRows(n) : QString();
}

// Runs a step in a transaction that can only read and is always rolled back. SQLite's
// transaction takes the write lock as it begins, so the connection turns read-only inside it.
bool readOnlyStep(Session& s, const std::function<bool()>& step)
{
    Database& db = s.db();
    const bool sqlite = db.kind() == DbKind::Sqlite;
    bool ok = false;
    bool guarded = false;
    {
        Transaction t(db);
        // If the read-only mode cannot be set, the step is not run at all and the result stays
        // false.
        guarded = t.ok() && db.exec(sqlite ? QStringLiteral("PRAGMA query_only=1")
                                           : QStringLiteral("SET TRANSACTION READ ONLY"));
        if (guarded)
            ok = step();
        // Rolls back whether the step succeeded or not; nothing done inside is meant to last.
        t.rollback();
    }
    // query_only belongs to the SQLite connection and outlives the transaction, so it must be
    // switched off again or later updates on this connection would fail. SET TRANSACTION READ ONLY
    // ends with its transaction and needs no counterpart.
    if (sqlite && guarded)
        db.exec(QStringLiteral("PRAGMA query_only=0"));
    return ok;
}

}  // namespace

bool SpecialReportsEnabled(const Session& session)
{
    // A missing key reads as 无效, so special reports stay off unless the value is exactly 有效.
    return IniFile(QDir(session.programDir).filePath(QStringLiteral("设置.ini")))
               .readString(QStringLiteral("报表"), QStringLiteral("扩展"), QStringLiteral("无效")) ==
           QStringLiteral("有效");
}

bool TestReportStatement(Session& session, const QString& sql)
{
    if (TrimLow(sql).isEmpty())
        return false;
    return readOnlyStep(session, [&] {
        // The query is local to the step, so it is gone before readOnlyStep rolls the transaction
        // back.
        Query q(session.db());
        return q.open(sql);
    });
}

QList<report::ReportDataset> ReportDesignFlow::SpecialDatasets(const SpecialReportChoice& choice)
{
    // The table name serves only as a tag here: for a special report Design stores the chosen
    // statement and does not build one from this dataset's table.
    report::ReportDataset ds{QStringLiteral("MYDATAEFILE"), QStringLiteral("specreport"), {}};
    QString sql;
    QVariantList binds;
    if (choice.procedurePage) {
        sql = procedureSelect(m_session, choice.procedure);
        // The procedure takes a condition as its one bound value; a false one is enough, since
        // only the column names are wanted.
        binds = {QStringLiteral("(1=0)")};
    } else {
        sql = choice.statement;
    }
    // The statement is the user's own: it is read for its columns only, in a transaction that
    // cannot write.
    if (!TrimLow(sql).isEmpty())
        readOnlyStep(m_session, [&] {
            Query q(m_session.db());
            if (!q.open(sql, binds))
                return false;
            for (int i = 0; i < q.columnCount(); ++i)
                ds.labels << q.columnName(i);
            return true;
        });
    // The dataset is returned even when the statement is blank or fails. It then has no labels,
    // and the designer still opens.
    return {ds};
}

bool ReportDesignFlow::DesignTemplate(qint64 did, const QVariant& layout, ReportDesignerPort& designer)
{
    // A template belongs to no source table, so it is designed without datasets or stored field
    // lines.
    designer.Run(storedLayout(layout), {}, {});
    const std::optional<QByteArray> saved = designer.SavedBytes();
    if (!saved)
        return false;
    const QStringList lines = designer.FieldLines();
    Database& db = m_session.db();
    // STAITEM is replaced only when the design ended with fields; otherwise the stored list stays.
    // SQLSTR is not touched in either case.
    const bool ok = lines.isEmpty()
                        ? db.execCount(QStringLiteral("UPDATE S_REPORT SET RPTITEM=?, SQLCHANGED=0 WHERE DID=?"),
                                       {blob(*saved), did}) > 0
                        : db.execCount(QStringLiteral("UPDATE S_REPORT SET RPTITEM=?, SQLCHANGED=0, STAITEM=? WHERE DID=?"),
                                       {blob(*saved), blob(lines.join(QLatin1Char('\n')).toUtf8()), did}) > 0;
    if (!ok)
        MsgInfo(m_session.prompter, QStringLiteral("修改模板错误!"));
    return ok;
}

bool ReportDesignFlow::Design(const QList<qint64>& selected, ReportDesignerPort& designer,
                              const SpecialReportAsk& special)
{
    // Cleared first, so that an early return does not leave the datasets of a previous design
    // behind.
    m_datasets.clear();
    if (selected.isEmpty())
        return false;
    if (selected.size() > 1) {
        MsgInfo(m_session.prompter, QStringLiteral("这个操作不支持多选，请选定一个!"));
        return false;
    }
    const qint64 did = selected.first();
    Database& db = m_session.db();
    bool ok = false;
    const QVariantList row = db.row(
        QStringLiteral("SELECT SRCTBL, RPTITEM, STAITEM, SQLSTR, SqlPro FROM S_REPORT WHERE DID=?"), {did}, &ok);
    if (row.isEmpty()) {
        m_session.prompter.message(reportmsg::Caption(), reportmsg::NotFound(), BoxIcon::Information);
        return false;
    }
    const QString source = TrimLow(row[0].toString());
    // NewReport stores the tree node's table in SRCTBL, and the template node's table is "nil".
    if (source.compare(kNil, Qt::CaseInsensitive) == 0)
        return DesignTemplate(did, row[1], designer);

    const QStringList stored =
        QString::fromUtf8(row[2].toByteArray()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // STAITEM holds one field per line. Trimming removes stray carriage returns, and lines of
    // blanks only are dropped.
    QStringList lines;
    for (const QString& l : stored)
        if (!l.trimmed().isEmpty())
            lines << l.trimmed();
    m_datasets = OpenReportDatasets(m_session, source);

    const std::optional<report::ReportTemplate> layout = storedLayout(row[1]);
    // Asked only when no readable layout is stored. Bytes in another format count as none, so
    // agreeing and then saving replaces them.
    if (!layout && !m_session.prompter.question(QStringLiteral("信息"), QStringLiteral("下面将新建一个报表，继续吗？"))) {
        MsgInfo(m_session.prompter, QStringLiteral("用户终止了新建报表工作!"));
        m_datasets.clear();
        return false;
    }

    std::optional<SpecialReportChoice> choice;
    // Needs both the ini setting and a callback. If the dialog is cancelled, choice stays empty
    // and the design goes on as an ordinary one over the source table's datasets.
    if (SpecialReportsEnabled(m_session) && special) {
        choice = special(TrimLow(row[3].toString()), TrimLow(row[4].toString()));
        if (choice)
            m_datasets = SpecialDatasets(*choice);
    }

    designer.Run(layout, m_datasets, lines);

    // Read again: another client may have removed the report meanwhile.
    const QVariantList again = db.row(QStringLiteral("SELECT DID FROM S_REPORT WHERE DID=?"), {did}, &ok);
    if (!ok || again.isEmpty()) {
        MsgInfo(m_session.prompter, QStringLiteral("统计项表错误!"));
        m_datasets.clear();
        return false;
    }
    // A stored layout is always written back; a new one only when the user saved it.
    const std::optional<QByteArray> saved = designer.SavedBytes();
    // Without a save, a new report leaves the row untouched. An existing one goes on with its old
    // bytes, but its field list and statement are still refreshed from the designer.
    if (!saved && !layout) {
        m_datasets.clear();
        return false;
    }
    const QByteArray bytes = saved ? *saved : row[1].toByteArray();
    const QStringList fields = designer.FieldLines();
    QString sql;
    QString procedure;
    // A confirmed special report supplies its own statement, and the procedure is cleared unless
    // the procedure page was chosen. An ordinary report gets a statement built from its fields and
    // keeps its stored procedure name.
    if (choice) {
        sql = choice->statement;
        procedure = choice->procedurePage ? TrimLow(choice->procedure) : QString();
    } else {
        sql = BuildReportSqlFromFields(m_session, fields, m_datasets);
        procedure = TrimLow(row[4].toString());
    }
    // One UPDATE carries all the parts, so layout, field list and statement cannot get out of step
    // if it fails.
    const bool written =
        db.execCount(QStringLiteral("UPDATE S_REPORT SET RPTITEM=?, SQLCHANGED=0, STAITEM=?, SQLSTR=?, SqlPro=? WHERE DID=?"),
                     {blob(bytes), blob(fields.join(QLatin1Char('\n')).toUtf8()), sql, procedure, did}) > 0;
    if (!written)
        MsgInfo(m_session.prompter, QStringLiteral("统计项修改错误!"));
    m_datasets.clear();
    return written;
}

std::unique_ptr<report::Report> ReportDesignFlow::Preview(qint64 did)
{
    Database& db = m_session.db();
    bool ok = false;
    const QVariantList row =
        db.row(QStringLiteral("SELECT RPTITEM, SQLSTR, SqlPro FROM S_REPORT WHERE DID=?"), {did}, &ok);
    if (row.isEmpty()) {
        m_session.prompter.message(reportmsg::Caption(), reportmsg::NotFound(), BoxIcon::Information);
        return nullptr;
    }
    auto report = std::make_unique<report::Report>();
    // Covers a report that was never designed as well as a layout the engine cannot load.
    if (row[0].isNull() || !report->loadTemplate(row[0].toByteArray())) {
        m_session.prompter.message(reportmsg::Caption(), QStringLiteral("报表没有设计过报表格式,请修正！"),
                                   BoxIcon::Information);
        return nullptr;
    }
    const QString sqlText = row[1].toString();
    const QString procedure = TrimLow(row[2].toString());
    QString sql;
    QVariantList binds;
    // A stored statement takes precedence; the procedure is used only when SQLSTR is blank.
    if (procedure.isEmpty() || !TrimLow(sqlText).isEmpty()) {
        sql = sqlText;
    } else {
        sql = procedureSelect(m_session, procedure);
        binds = {QStringLiteral("(did in (1))")};
    }
    // Returns a null pointer so that each failing step can show the same message and leave with
    // "return fail()".
    auto fail = [&] {
        MsgInfo(m_session.prompter, QStringLiteral("解析SQL语句出错，请重新设计报表"));
        return nullptr;
    };
    // Also reached when the procedure name is no plain identifier or the database offers no
    // procedure select.
    if (TrimLow(sql).isEmpty())
        return fail();
    auto q = std::make_unique<Query>(db);
    if (!q->open(sql, binds))
        return fail();
    // Ownership of the opened query passes to the row source, so q must not be used after this
    // line.
    report->setRows(StatementRows(db, std::move(q), sql, binds));
    if (!report->prepare())
        return fail();
    return report;
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// The annual-report database with the folders and reports of 自定义年报 beside it: S_NBTREE and
// S_NB, and D_FILE3 with a year column ND for the cells' statements. Reports are made here as a
// user's earlier work would have left them: a layout stream in S_NB.NB.
#pragma once

#include "annual_fixture.h"

#include "platform/report/bill/BillReport.h"
#include "reports/annual/CustomAnnualReports.h"

#include <QBuffer>

#include <functional>

namespace pelor::test {

class CustomAnnualDb : public AnnualDb {
protected:
    void SetUp() override
    {
        AnnualDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SchemaBuilder builder(s());
        ASSERT_TRUE(DefineTable(builder, kAnnualFolderTable)) << qPrintable(db().lastError());
        ASSERT_TRUE(DefineTable(builder, kAnnualReportTable)) << qPrintable(db().lastError());
        defineTable("D_FILE3", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                                {"STATUS", "状态", 3, 0, 1, 0, 1, 21, 0},
                                {"ND", "年度", 1, 8, 0, 0, 0, 0, 0}});
    }

    // The stream of a report of cols × head rows (no body, no tail) that setup may change.
    static QByteArray reportBytes(int cols, int rows, const std::function<void(bill::TCustomBill&)>& setup = {})
    {
        bill::TCustomBill report;
        report.SetColCount(cols);
        report.SetRowCountHead(rows);
        report.SetRowCountBody(0);
        report.SetRowCountTail(0);
        if (setup)
            setup(report);
        return streamOf(report);
    }
    static QByteArray streamOf(const bill::TCustomBill& report)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        report.SaveToStream(buffer);
        return bytes;
    }
    // A report read from bytes (none when they are not a whole report).
    static std::unique_ptr<bill::TCustomBill> reportOf(QByteArray bytes)
    {
        auto report = std::make_unique<bill::TCustomBill>();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        try {
            report->LoadFromStream(buffer);
        } catch (...) {
            return nullptr;
        }
        return report;
    }

    void folder(int did, int pid, const QString& name)
    {
        run(QStringLiteral("INSERT INTO S_NBTREE(DID,PID,JDMC) VALUES(?,?,?)"), {did, pid, name});
    }
    void report(int did, int pid, const QString& name, const QByteArray& bytes)
    {
        run(QStringLiteral("INSERT INTO S_NB(DID,PID,NBMC,NB) VALUES(?,?,?,?)"), {did, pid, name, bytes});
    }
    QByteArray stored(int did)
    {
        return db().scalar(QStringLiteral("SELECT NB FROM S_NB WHERE DID=?"), {did}).toByteArray();
    }
    // The text of a cell of the stored report.
    QString storedText(int did, int col, int row)
    {
        const auto r = reportOf(stored(did));
        return r ? r->GetCellAt(col, row)->Text : QStringLiteral("<unreadable>");
    }
};

}  // namespace pelor::test

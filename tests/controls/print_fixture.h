// SPDX-License-Identifier: GPL-3.0-or-later
// A database for the print dialog: an archive file table D_FILE3 with its volumes D_VOL3, the
// report table S_REPORT and report templates of our format printing the column 文件_题名.
#pragma once

#include "controls/print/CommonPrint.h"
#include "grid_fixture.h"
#include "platform/report/Report.h"

namespace pelor::test {

class PrintDb : public GridDb {
protected:
    void SetUp() override;

    void addFile(int did, const QString& title, const QString& nd = QStringLiteral("2020"),
                 const QString& bgqx = QStringLiteral("永久"), int status = 0, int pid = -1);
    // Files 1 … n titled "文件<n>" in one transaction.
    void addFiles(int n);
    // A report row; a null template is a report never designed.
    void addReport(int did, const QString& name, const QString& sql, const QString& procedure = {},
                   const QString& editor = {}, const QVariant& item = Template(),
                   const QString& table = QStringLiteral("D_FILE3"), int status = 0,
                   const QString& remark = {});
    // A catalogue template: title, page header, the data row ["文件_题名"], footer page/pages.
    static QByteArray Template();
    // The data-row texts of a prepared report, in order.
    static QStringList Titles(const report::Report& r);
    // The grid's window statement of the example.
    static QString Window();

    std::unique_ptr<CommonPrint> print(const QString& statement);
};

}  // namespace pelor::test

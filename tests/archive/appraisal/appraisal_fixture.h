// SPDX-License-Identifier: GPL-3.0-or-later
// The workspace's database with the appraisal library's pieces: retention periods, a user named
// 档案员 and the session clock at 2010-05-06 07:08:09. Type 2 (volumes and files, "01") carries
// most cases; type 1 ("11") the projects and type 3 ("00") the loose files.
#pragma once

#include "archive/appraisal/AppraisalLibrary.h"
#include "workspace_fixture.h"

namespace pelor::test {

class AppraisalDb : public WorkspaceDb {
protected:
    void SetUp() override;

    // An archive row with its year and retention period.
    void addArchived(const QString& table, int did, int pid, int status = 0, const QString& nd = "2000",
                     const QString& bgqx = "十年");
    // A copy row of the library, stamped as a batch copy of 档案员 at the given time.
    void addCopy(const QString& table, int did, int pid, int status, int attr,
                 const QString& time = "2010-05-06 07:08:09");
    // Makes every statement of the kind on the table fail (a trigger that raises).
    void failOn(const QString& table, const QString& event, const QString& when = "1=1");
    int intOf(const QString& sql, const QVariantList& binds = {});
    // The batch condition of the fixture's user at a time, as the copy writes it.
    QString awOf(const QString& time = "2010-05-06 07:08:09");
    CopyRequest volumeCopy(const QList<int>& dids);
};

}  // namespace pelor::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The loan database of the borrowing tests: archive type 3 文书档案 with volumes and files, type
// 5 照片档案 with files only, both with their settings tables; fonds 001 and 002; the chain
// 办公室 < 行政部 < 总部 of fonds 001 and the group 档案室 below 总部; the users u1 (the
// archivist, logged in, in 档案室), u2 in 办公室 with card C002, u3 in no group without a card
// and "u'2" in 办公室; the rights tables, S_BORROW and S_BORROWMLS.
#pragma once

#include "core/rights_fixture.h"

#include <QDateTime>
#include <QVariantMap>

namespace pelor::test {

class LoanDb : public RightsDb {
protected:
    void SetUp() override;

    // Group and user rows.
    static constexpr int kHeadOffice = 1;   // 总部
    static constexpr int kAdminDept = 2;    // 行政部
    static constexpr int kOffice = 3;       // 办公室
    static constexpr int kArchiveRoom = 4;  // 档案室
    static constexpr int kU1 = 21;
    static constexpr int kU2 = 22;
    static constexpr int kU3 = 23;
    static constexpr int kQuoted = 24;      // "u'2"

    // A temporary grant of the right kind qxlx on a row; answers its DID.
    struct GrantRow {
        QString table = QStringLiteral("D_FILE3");
        int pid = 1;
        int qxlx = 3;
        int gid = kU2;
        QString requester;
        int approval = 1;  // CLJG
        int valid = 1;     // FQZT
        int mode = 0;      // FQFS
        int uses = 1;      // FQCS
        QDateTime from;
        QDateTime to;
    };
    int addGrant(const GrantRow& g);
    // A rule right of S_GZOPER with rule mark "0".
    void addRule(const QString& table, int isUser, int gid, const QString& mask, const QString& condition);
    // A per-record right of S_DAOPER.
    void addRecordRight(const QString& table, int isUser, int gid, const QString& mask, int pid);
    // The default of an archive type in S_MROPER.
    void addDefault(int libCode, int dbType, const QString& mask);
    // Empties the rights tables.
    void clearRights();
    // A loan row of S_BORROW with its times (invalid ones stay NULL).
    void addLoan(int did, const QVariant& isyy, const QDateTime& due, const QVariant& returned,
                 const QDateTime& renewed = {}, const QDateTime& from = {}, const QDateTime& until = {});
    // Every further statement of the kind (INSERT or UPDATE) on the table fails where the
    // condition on NEW holds ("1=1" for every row).
    void failOn(const QString& what, const QString& table, const QString& condition);

    QDateTime now() const { return clock.now(); }
    // The time the borrowing compares loans with: the server's (the session clock on SQLite).
    QDateTime serverNow();
    // A borrowing setting row of a type's settings table.
    void setSetting(int typeCode, const QString& key, const QString& value);
    // An S_BORROW row of the columns given (those left out stay NULL).
    void addBorrowRow(const QVariantMap& columns);
};

}  // namespace pelor::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The administration database with S_USER as the main window leaves it (the approver flag
// 是否赋权人 added), and the rows a user save writes, read back.
#pragma once

#include "admin_fixture.h"

#include "admin/users/UserRecord.h"
#include "core/Query.h"
#include "core/schema/Ensure.h"

namespace pelor::test {

class UsersDb : public AdminDb {
protected:
    void SetUp() override
    {
        AdminDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(EnsureColumn(s(), "S_USER", "ISEMPOWER", "是否赋权人", 3, 0, true));
    }

    // The dialog's record of a user (empty did: a new one in the group), loaded.
    std::unique_ptr<UserRecord> openUser(const QString& did, const QString& group = {})
    {
        auto r = std::make_unique<UserRecord>(s());
        r->UserDid = did;
        r->GroupDid = group;
        EXPECT_TRUE(r->Load());
        return r;
    }
    QString passwd(const QString& code)
    {
        return text("SELECT PASSWD FROM S_USER WHERE USERCODE=?", {code});
    }
    // The whole S_USER row of a user, column by column, as texts.
    QStringList userRow(int did)
    {
        Query q(db());
        EXPECT_TRUE(q.open("SELECT * FROM S_USER WHERE DID=?", {did}));
        QStringList out;
        for (int i = 0; !q.eof() && i < q.columnCount(); ++i)
            out << q.columnName(i).toUpper() + "=" + q.value(i).toString();
        return out;
    }
    // The administration log rows as "CZLX/CZBYWM/CZBZWM/CZNR/YHDM/BZ", in order.
    QStringList adminLog()
    {
        QStringList rows;
        Query q(db());
        if (!q.open("SELECT CZLX,CZBYWM,CZBZWM,CZNR,YHDM,BZ FROM S_CREATEAdminLOG ORDER BY DID"))
            return rows;  // not made yet: nothing was logged
        for (; !q.eof(); q.next())
            rows << QStringList{q.text("CZLX"), q.text("CZBYWM"), q.text("CZBZWM"), q.text("CZNR"), q.text("YHDM"),
                                q.text("BZ")}
                        .join('/');
        return rows;
    }
    // The roles of a user, by their DID.
    QList<int> rolesOf(int user) { return dids("SELECT JSID AS DID FROM S_USERROLE WHERE YHID=? ORDER BY JSID", {user}); }
};

}  // namespace pelor::test

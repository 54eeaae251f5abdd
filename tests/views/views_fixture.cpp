// SPDX-License-Identifier: GPL-3.0-or-later
#include "views_fixture.h"

#include "core/Query.h"
#include "core/schema/SystemTables.h"

namespace pelor::test {

// Builds the database the view tests start from and gives them access to what was stored. SetUp
// makes the catalogue S_ALL first, then S_VFM with its XML column, the library D_FILE1 and the
// parameter library P_MJ, and creates the context last, over the finished tables. The helpers read
// or change these tables directly, so tests see the stored bytes and not a loaded model.
void ViewsDb::SetUp()
{
    DbTest::SetUp();
    // A skip or fatal failure in the base only returns from the base's own function, so it has to
    // be checked here.
    if (IsSkipped() || HasFatalFailure())
        return;
    SchemaBuilder builder(session());
    ASSERT_TRUE(builder.CreateCatalogTable(QStringLiteral("S_ALL")));
    ASSERT_TRUE(DefineTable(builder, QStringLiteral("S_VFM"))) << qPrintable(db().lastError());
    // Databases of earlier versions lack the XML column until the upgrade adds it.
    run(db().dialect().addColumn(QStringLiteral("S_VFM"),
                                 QStringLiteral("VFMXML") + db().dialect().columnType(15, {})));
    defineTable(QStringLiteral("D_FILE1"), {
        {"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
        {"TITLE", "题名", 1, 254, 1, 0, 0, 0, 0},
        {"RQ", "日期", 11, 0, 0, 0, 0, 0, 0},
        {"BZ", "备注", 16, 0, 0, 0, 0, 0, 0},
        {"MJ", "密级", 1, 20, 0, 0, 0, 0, 0},
        {"STATUS", "状态", 3, 0, 0, 0, 1, 21, 0},
    });
    defineTable(QStringLiteral("P_MJ"), {
        {"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
        {"MJDM", "密级代码", 1, 10, 0, 0, 0, 0, 0},
        {"MJMC", "密级名称", 1, 20, 0, 0, 0, 0, 0},
    });
    // Type 2 and this display name let views find P_MJ as the parameter library 密级.
    run("UPDATE S_ALL SET TBLCHNAME=?, TBLTYPE=2 WHERE TBLENNAME=?", {QStringLiteral("密级"), QStringLiteral("P_MJ")});
    ctx = std::make_unique<views::ViewContext>(session());
}

void ViewsDb::defineTable(const QString& name, const QList<FieldDef>& fields)
{
    SchemaBuilder builder(session());
    builder.ClearFieldDefs();
    for (const FieldDef& f : fields)
        builder.AddFieldDef(f);
    ASSERT_TRUE(builder.CreateCatalogedTable(name, name, 1, 1, QStringLiteral("F_") + name,
                                             QStringLiteral("DID")))
        << qPrintable(db().lastError());
}

void ViewsDb::addFileField(const QString& field, const QString& chName, int fieldType)
{
    bool ok = false;
    // The next free number; an empty table yields NULL, which becomes 0 and so gives 1.
    const int did = db().scalar(QStringLiteral("SELECT MAX(DID) FROM F_D_FILE1"), {}, &ok).toInt() + 1;
    ASSERT_TRUE(ok);
    run(QStringLiteral("INSERT INTO F_D_FILE1(DID,FIELDNAME,CHNAME,FIELDTYPE,LENGTH,%1,NOTDUP,NOTINWEB,FCATTR) "
                       "VALUES(?,?,?,?,50,0,0,0,0)").arg(db().dialect().sqlName(QStringLiteral("NOTNULL"))),
        {did, field, chName, fieldType});
    run(db().dialect().addColumn(QStringLiteral("D_FILE1"), field + db().dialect().columnType(fieldType, QStringLiteral("50"))));
}

QByteArray ViewsDb::storedVfm(const QString& table)
{
    Query q(db());
    EXPECT_TRUE(q.open(QStringLiteral("SELECT VFM FROM S_VFM WHERE SRCTBL=?"), {table}));
    // A missing row and an empty column both read as empty bytes; use count() to tell them apart.
    return q.eof() ? QByteArray() : q.value(0).toByteArray();
}

QByteArray ViewsDb::storedXml(const QString& table)
{
    Query q(db());
    EXPECT_TRUE(q.open(QStringLiteral("SELECT VFMXML FROM S_VFM WHERE SRCTBL=?"), {table}));
    return q.eof() ? QByteArray() : q.value(0).toByteArray();
}

int ViewsDb::boxesShown(const QString& text) const
{
    return int(prompter.texts().count(text));
}

}  // namespace pelor::test

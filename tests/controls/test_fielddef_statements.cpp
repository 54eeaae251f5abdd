// SPDX-License-Identifier: GPL-3.0-or-later
// The statements of table creation and alteration as each kind writes them, and the plan that
// compares a definition with its stored catalogue.
#include "controls/fielddef/FieldDefStatements.h"
#include "core/Dialect.h"

#include <gtest/gtest.h>

using namespace pelor;

namespace {

const Dialect& kind(DbKind k) { return Dialect::forKind(k); }

}  // namespace

TEST(FieldDefStatements, CreateTableClauses)
{
    // Each column is name, type, length, not-null flag and unique flag. The third has a name that
    // is itself a keyword, which has to be quoted in the statement.
    const QList<FdColumn> cols{{"DID", "整数", "0", true, true},
                               {"TITLE", "字符", "254", false, false},
                               {"NOTNULL", "日期", "0", false, false}};
    // The whole text is compared, so blanks and line breaks count too.
    EXPECT_EQ(CreateTableSql(kind(DbKind::SqlServer), "D_PRJ5", cols),
              "CREATE TABLE D_PRJ5 ( \nDID int NOT NULL PRIMARY KEY \n,TITLE varchar(254)\n"
              ",\"NOTNULL\" datetime\n ) ");
    // The same date type is written timestamp for this kind and datetime for SQL Server.
    EXPECT_EQ(ColumnClause(kind(DbKind::Odbc), cols.at(2)), "\"NOTNULL\" timestamp");
    // The clause alone carries NOT NULL but no PRIMARY KEY.
    EXPECT_EQ(ColumnClause(kind(DbKind::Oracle), cols.at(0)), "DID int NOT NULL");
}

TEST(FieldDefStatements, ColumnChangesPerKind)
{
    // SQL Server, Oracle and DB2 restate the whole column, so NOT NULL appears even when only the
    // type changes; in SQL Server, leaving it out could make the column nullable. The ODBC kind
    // needs one statement for the type and another for the null rule. SQLite gets none, because it
    // cannot change a column in place and rebuilds the table.
    const struct {
        DbKind kind;
        bool typeChanged, nullChanged;
        QStringList statements;
    } cases[] = {
        {DbKind::SqlServer, true, false, {"ALTER TABLE T ALTER COLUMN F varchar(60) NOT NULL"}},
        {DbKind::Oracle, true, false, {"ALTER TABLE T MODIFY (F varchar(60) NOT NULL)"}},
        {DbKind::Db2, true, false, {"ALTER TABLE T ALTER COLUMN F varchar(60) NOT NULL"}},
        {DbKind::Odbc, true, true,
         {"ALTER TABLE T ALTER COLUMN F TYPE varchar(60) USING F::varchar(60)",
          "ALTER TABLE T ALTER COLUMN F SET NOT NULL"}},
        {DbKind::Odbc, false, true, {"ALTER TABLE T ALTER COLUMN F SET NOT NULL"}},
        {DbKind::Sqlite, true, true, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(int(k.kind));
        // The type text brings its own leading blank, which separates it from the column name.
        EXPECT_EQ(kind(k.kind).changeColumn("T", "F", " varchar(60)", true, k.typeChanged,
                                            k.nullChanged),
                  k.statements);
    }
    // The flags are the wanted not-null state, type changed and null changed, so this lifts the
    // constraint and leaves the type alone.
    EXPECT_EQ(kind(DbKind::Odbc).changeColumn("T", "F", " int", false, false, true),
              QStringList{"ALTER TABLE T ALTER COLUMN F DROP NOT NULL"});
    EXPECT_TRUE(kind(DbKind::Sqlite).rebuildsToChangeColumn());
    EXPECT_FALSE(kind(DbKind::Odbc).rebuildsToChangeColumn());
}

TEST(FieldDefStatements, IndexStatementsPerKind)
{
    // SQL Server names the table in front of the index; the other kinds checked here drop it by
    // its name alone.
    EXPECT_EQ(kind(DbKind::SqlServer).dropIndex("IDX_D_VOL5_TITLE", "D_VOL5"),
              "DROP INDEX D_VOL5.IDX_D_VOL5_TITLE");
    EXPECT_EQ(kind(DbKind::SqlServer).dropIndex("IDX_X_D_VOL5_TITLE", "X_D_VOL5"),
              "DROP INDEX X_D_VOL5.IDX_X_D_VOL5_TITLE");
    EXPECT_EQ(kind(DbKind::Oracle).dropIndex("IDX_T_F", "T"), "DROP INDEX IDX_T_F");
    EXPECT_EQ(kind(DbKind::Db2).dropIndex("IDX_T_F", "T"), "DROP INDEX IDX_T_F");
    EXPECT_EQ(kind(DbKind::Odbc).dropIndex("IDX_T_F", "T"), "DROP INDEX IDX_T_F");
    for (DbKind k : {DbKind::SqlServer, DbKind::Oracle, DbKind::Odbc, DbKind::Db2, DbKind::Sqlite}) {
        EXPECT_EQ(kind(k).createUniqueIndex("IDX_T_F", "T", {"F"}), "CREATE UNIQUE INDEX IDX_T_F\nON T (F) ");
        EXPECT_EQ(kind(k).dropColumn("T", "F"), "ALTER TABLE T DROP COLUMN F");
        EXPECT_FALSE(kind(k).indexCountStatement().isEmpty());
    }
    // The table name is part of the index name, which keeps a table and its mirror apart. In
    // PostgreSQL and SQLite, index names are not local to a table, so a shared name would clash.
    EXPECT_EQ(UniqueIndexName("X_D_VOL5", "TITLE"), "IDX_X_D_VOL5_TITLE");
    EXPECT_EQ(ParentIndexName("D_FILE3"), "IXP_D_FILE3_PID");
    EXPECT_TRUE(IsArchiveTable("D_VOL5"));
    EXPECT_FALSE(IsArchiveTable("W_QT3"));
}

TEST(FieldDefPlan, OnlyWhatChangedIsAltered)
{
    // Stored columns are name, type code, length, not-null flag and unique flag; the rows below
    // use type names and lengths as text.
    const QList<StoredColumn> stored{{"DID", 3, 0, true, true},
                                     {"TITLE", 1, 50, false, false},
                                     {"MJ", 1, 12, false, true},
                                     {"ND", 1, 4, false, true}};
    const QList<FdColumn> rows{{"DID", "整数", "0", true, true},
                               {"TITLE", "字符", "50", false, true},   // unique flag only
                               {"ND", "字符", "8", false, false},      // wider, flag cleared
                               {"BZ", "字符", "64", false, true}};     // new, unique
    const AlterPlan plan = PlanAlteration(rows, stored);
    // Indexes are planned apart from the column changes. TITLE differs in its flag alone, so it is
    // listed here and missing from the changes.
    EXPECT_EQ(plan.createIndexes, (QStringList{"TITLE", "BZ"}));
    // ND lost its flag and MJ is no longer among the rows. MJ is both here and among the dropped
    // columns, since its index must go first.
    EXPECT_EQ(plan.dropIndexes, (QStringList{"ND", "MJ"}));
    // ND changed, BZ added, MJ dropped, in that order.
    ASSERT_EQ(plan.changes.size(), 3);
    EXPECT_EQ(plan.changes.at(0).kind, ColumnChange::Change);
    EXPECT_EQ(plan.changes.at(0).column.name, "ND");
    EXPECT_TRUE(plan.changes.at(0).typeChanged);
    // 字符 stays 字符, so the code is the same; going from 4 to 8 counts as a type change only because
    // the length is part of the declared type.
    EXPECT_FALSE(plan.changes.at(0).codeChanged);
    EXPECT_EQ(plan.changes.at(1).kind, ColumnChange::Add);
    EXPECT_EQ(plan.changes.at(2).kind, ColumnChange::Drop);
    EXPECT_EQ(plan.changes.at(2).column.name, "MJ");
    // A width change alone rebuilds nothing; a type or not-null change does, where the kind must.
    EXPECT_FALSE(PlanNeedsRebuild(kind(DbKind::Sqlite), plan));
    // Only DID and TITLE are compared; the other stored columns are cut off, as they would
    // otherwise be planned as drops.
    const AlterPlan retyped = PlanAlteration({{"DID", "整数", "0", true, true},
                                              {"TITLE", "整数", "0", false, false}},
                                             stored.mid(0, 2));
    EXPECT_TRUE(PlanNeedsRebuild(kind(DbKind::Sqlite), retyped));
    EXPECT_FALSE(PlanNeedsRebuild(kind(DbKind::Odbc), retyped));
    // Nothing differs: nothing to do.
    EXPECT_TRUE(PlanAlteration(rows.mid(0, 1), stored.mid(0, 1)).isEmpty());
}

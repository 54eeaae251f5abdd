// SPDX-License-Identifier: GPL-3.0-or-later
#include "trees_fixture.h"

#include "core/schema/SystemTables.h"

namespace pelor::test {

// Builds the tables the tree tests need on top of the rights fixture and offers helpers that
// insert single rows. SetUp stops after a skip or fatal failure, and empties the type and
// connector tables so that tests see only their own rows.
void TreesDb::SetUp()
{
    RightsDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"S_DALX", "S_LJF"});
    if (HasFatalFailure())
        return;
    run("DELETE FROM S_DALX");
    run("DELETE FROM S_LJF");
    defineClassTable(3);
}

// DID is the code plus 100, so type 3 gets 103 and a mix-up of the two numbers shows.
void TreesDb::addType(int code, const QString& name, int hasPrj, int hasVol, int status)
{
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(?,?,?,?,?,1,2,?)",
        {code + 100, code, name, hasPrj, hasVol, status});
}

void TreesDb::defineClassTable(int code)
{
    SchemaBuilder builder(s());
    ASSERT_TRUE(DefineTable(builder, "D_CLASSIFY{code}", {{"code", QString::number(code)}, {"typename", "类"}}))
        << qPrintable(db().lastError());
}

void TreesDb::addClass(int code, int did, int pid, const QString& flcode, const QString& flmc)
{
    // A table name cannot be a bound parameter, so only the code goes into the text.
    run(QStringLiteral("INSERT INTO D_CLASSIFY%1(DID,PID,FLCODE,FLMC) VALUES(?,?,?,?)").arg(code),
        {did, pid, flcode, flmc});
}

void TreesDb::addConnector(int did, int libCode, const QString& ljf)
{
    run("INSERT INTO S_LJF(DID,LIBCODE,LJF) VALUES(?,?,?)", {did, libCode, ljf});
}

}  // namespace pelor::test

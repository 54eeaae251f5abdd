// SPDX-License-Identifier: GPL-3.0-or-later
// A database for the filing of incoming and outgoing documents, on top of the forming database
// (type 3 文书档案 with volumes and its forming rules): the incoming libraries 收文一 (1) and
// 收文二 (2), the outgoing library 发文一 (5) and another library 其它一 (6) in W_WJKGL; the
// incoming rows W_SW with their index E_FILESW and the correspondences W_SW→D_FILE3 (and
// →D_FILE8); type 8 一事一件 without volumes; the rights tables; a user of department 001_7.
#pragma once

#include "collection/filing/FilingRun.h"
#include "core/schema/ArchiveTypeTables.h"
#include "core/schema/Ensure.h"
#include "forming_fixture.h"

namespace pelor::test {

class FilingDb : public FormingDb {
protected:
    void SetUp() override
    {
        FormingDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        state.CurrentUser.DID = "7";
        state.CurrentUser.BMID = "001_7";
        SchemaBuilder builder(*sess);
        for (const char* t : {"S_XTGN", "S_ROLE", "S_USERROLE", "S_ROLERIGHT"})
            ASSERT_TRUE(DefineTable(builder, QLatin1String(t))) << t;
        run("INSERT INTO W_WJKGL(DID,TBLTYPE,WJKMC) VALUES(1,0,'收文一'),(2,0,'收文二'),(5,1,'发文一'),(6,2,'其它一')");
        const auto text = [](const char* n, const char* c, int len = 60) { return FieldDef{n, c, 1, len, 0, 0, 0, 0, 0}; };
        const auto number = [](const char* n, const char* c) { return FieldDef{n, c, 3, 0, 0, 0, 0, 21, 0}; };
        defineTable("W_SW", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0}, number("STATUS", "状态"), number("SFYLJ", "是否已立卷"),
                             number("SFXYGD", "是否需要归档"), number("WJKID", "文件库ID"), text("BMID", "部门ID", 254),
                             number("ATTREX", "扩展属性"), text("TITLE", "文件标题", 254), text("BGQX", "保管期限"),
                             {"YS", "页数", 3, 0, 0, 0, 0, 0, 0}, text("CWRQ", "成文日期", 10), text("ND", "年度", 4)});
        ASSERT_TRUE(CreateEFileIndexTable(builder, "E_FILESW"));
        ASSERT_TRUE(EnsureColumn(s(), "D_FILE3", "GDRQ", "归档日期", 11, 0, true));
        run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(0,0,0,0,2,8,'一事一件档案',0)");
        run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(0,1,0,3,4,9,'人名索引',0)");
        ASSERT_TRUE(CreateArchiveTypeTables(*sess, "8", "一事一件档案"));
        defineTable("D_FILE8", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0}, number("PID", "父ID"), text("QZH", "全宗号"),
                                text("BGQX", "保管期限"), number("YS", "页数"), text("TITLE", "题名"), number("ATTR", "属性"),
                                number("STATUS", "状态"), text("BMID", "部门"), text("KEYWORD", "档号")});
        for (const char* c : {"D_FILE3", "D_FILE8"})
            for (const auto& [from, to] : {std::pair{"TITLE", "TITLE"}, {"BGQX", "BGQX"}, {"YS", "YS"}, {"CWRQ", "WJRQ"},
                                          {"CWRQ", "GDRQ"}, {"ND", "ND"}, {"NOSUCH", "TITLE"}})
                run("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,SFIELD,DSTTBL,DFIELD,DYGZ) VALUES(?,'W_SW',?,?,?,'')",
                    {++m_ids, QString::fromLatin1(from), QString::fromLatin1(c), QString::fromLatin1(to)});
    }

    // A row of W_SW; answers its DID.
    int libRow(int wjkid, const QString& title, const QString& bmid = "001_7", int sfxygd = 1, int sfylj = 0,
               int status = 0, const QVariant& cwrq = "2021-03-04", int pages = 10)
    {
        const int did = ++m_rows;
        run("INSERT INTO W_SW(DID,STATUS,SFYLJ,SFXYGD,WJKID,BMID,ATTREX,TITLE,BGQX,YS,CWRQ,ND) "
            "VALUES(?,?,?,?,?,?,0,?,'永久',?,?,'2021')",
            {did, status, sfylj, sfxygd, wjkid, bmid, title, pages, cwrq});
        return did;
    }
    void eFile(int pid, const QString& title, const QVariant& efiledb = "E_DB1")
    {
        run("INSERT INTO E_FILESW(DID,PID,EFILENAME,TITLE,EXT,PZM,PATHNAME,EFILEDB,EFILEID,STATUS,ATTR,ATTREX) "
            "VALUES(?,?,?,?,'pdf',' 本地 ',NULL,?,?,0,1,0)",
            {++m_efiles, pid, title + ".pdf", title, efiledb, 40 + m_efiles});
    }
    // Gives the user the right 查看所有部门数据 on type 3.
    void grantAllDepartments()
    {
        run("DELETE FROM S_XTGN WHERE DID=99999 OR GNMC='查看所有部门数据'");
        run("INSERT INTO S_XTGN(DID,PID,GNMC,ISXTGN) VALUES(99999,0,'查看所有部门数据',0)");
        run("INSERT INTO S_USERROLE(DID,YHID,JSID) VALUES(1,7,1)");
        run("INSERT INTO S_ROLERIGHT(DID,JSID,GNLX,LIBCODE,GNID) VALUES(1,1,0,3,99999)");
    }

    static TTableNameRec incoming() { return {"收文", "W_SW", "E_FILESW", -1, -1}; }
    static TTableNameRec library(int did, const QString& name) { return {name, "W_SW", "E_FILESW", did, 0}; }

    // Runs a filing; the forming step is the real forming unless one is given. Records the
    // forming's arguments.
    FilingOutcome file(const QList<TTableNameRec>& entries, const QString& type = "文书档案",
                       FilingFormVolumes form = {})
    {
        formings.clear();
        return RunFiling(s(), entries, type, [&](const QString& c, const QString& cond, const QString& flag) {
            formings << c + "|" + cond + "|" + flag;
            return form ? form(c, cond, flag) : FormVolumes(s(), {c, cond, flag}).finished;
        });
    }
    // SFYLJ|ATTREX of the W_SW rows.
    QStringList libStates() { return rows("W_SW", "SFYLJ,ATTREX"); }

    QStringList formings;
    int m_rows = 0;
    int m_efiles = 0;
};

}  // namespace pelor::test

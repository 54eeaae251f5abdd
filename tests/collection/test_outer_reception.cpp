// SPDX-License-Identifier: GPL-3.0-or-later
// Removable-media reception on both databases over a real file server: the volume and file
// sheets, the electronic files by item number, breaking off and resuming, a type without
// volumes, and the catalogue tree's fonds limit.
#include "outer_reception_fixture.h"

#include "core/IniFile.h"
#include "core/Query.h"

#include <QElapsedTimer>
#include <QFile>

#include "platform/CompanionLauncher.h"

using namespace pelor;
using namespace pelor::test;

namespace {

const char* kDone = "移动载体数据接收完成。";
const char* kBroken = "移动载体数据接收过程中出现问题，请重新启动档案系统，点击”续传“按钮尝试继续接收。";
const char* kExcel = "对不起，EXCEL文件打开失败，请重新尝试或与管理员联系。";

// A file line ends with its attached flag, ATTR, ATTREX, fonds and stored files. 文三 is the third
// item of its volume and so owns 3.pdf and 3.tif. 文二 is the second, has no file on the medium and
// keeps the flag 0. The apostrophe in the first title checks that quotes survive the way into the
// database.
const QStringList kFullState{
    "卷 第一卷's 题名|2024|永久|-1|1|0|001|0",
    "  件 文一|3|秘密|1|1|0|001|1.pdf",
    "  件 文二|5|秘密|0|1|0|001|",
    "  件 文三|7|秘密|1|1|0|001|3.pdf,3.tif",
    "卷 第二卷|2025|永久|-1|1|0|001|0",
    "  件 文四|9|秘密|1|1|0|001|1.pdf",
};

class OuterReception : public OuterReceptionDb {
protected:
    // Chooses type 3 of fonds 001, whose rows go to D_VOL3 and D_FILE3, and passes the check
    // before receiving. The result is that of Receive itself, so tests of a failing run can use it
    // too.
    bool receiveType3()
    {
        reception->ChooseNode({3, "001"});
        EXPECT_TRUE(reception->CheckReceive());
        return reception->Receive(medium("案卷目录.xls"), answerFor("D_VOL3", 3));
    }
    // One file left over is enough for true, so a false result proves that the resume information
    // is gone completely.
    bool resumeFilesExist() const
    {
        for (const char* name : {"SYSINFO.INI", "VOLDIDLIST.TMP", "RECEIVESTATUS.TMP"})
            if (QFile::exists(programFile(name)))
                return true;
        return false;
    }
    // Opens the file anew on each call, so the value is what the last reception left on disk.
    QString iniValue(const char* key) const
    {
        return IniFile(programFile("SYSINFO.INI")).readString("RECEIVE_WHEN_DISCONNECT_INFO", key);
    }
    // One volume DID per line, in the order of import. A missing file gives an empty list.
    QStringList volumeList() const
    {
        QFile f(programFile("VOLDIDLIST.TMP"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // The store folder of a received file on the server holds the bytes of the medium's file.
    QStringList serverContents() const
    {
        QStringList out;
        for (const QString& path : serverFiles()) {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            out << QString::fromUtf8(f.readAll());
        }
        // Sorted so that the comparison does not depend on the order in which the server's files
        // are listed.
        out.sort();
        return out;
    }
    // Empties the received rows and the server, to run again on the same database.
    void forgetReceived()
    {
        // Goes from the electronic files to the file rows and then the volumes, so children are
        // removed before their parents.
        run("DELETE FROM E_FILE3");
        run("DELETE FROM D_FILE3");
        run("DELETE FROM D_VOL3");
        for (const QString& f : serverFiles())
            QFile::remove(f);
        prompter.clear();
        // A new object carries nothing over from the earlier run, much as after a restart of the
        // program.
        reception = std::make_unique<OuterDataReception>(s(), window);
    }
};

}  // namespace

TEST_P(OuterReception, TwoVolumesGiveTheirRowsAndFilesByItemNumber)
{
    writeStandardMedium();
    EXPECT_TRUE(receiveType3());
    // Compares the rows of both volumes with their files, so a file attached to the wrong item
    // shows up here even when the counts below are right.
    EXPECT_EQ(receivedState(), kFullState);
    EXPECT_EQ(count("D_VOL3"), 2);
    EXPECT_EQ(count("D_FILE3"), 4);
    EXPECT_EQ(count("E_FILE3"), 4);
    // The sheet of the volume folder is never stored; the others are, byte for byte.
    EXPECT_EQ(serverContents(), QStringList({"four", "one", "three-pdf", "three-tif"}));
    EXPECT_EQ(prompter.texts(), QStringList{kDone});
    EXPECT_FALSE(resumeFilesExist());
    // The rows were made by the user at the server's time, and the list shows every step done.
    EXPECT_EQ(count("D_FILE3", "CREATOR='ROOT' AND CREATETIME IS NOT NULL"), 4);
    // The volume sheet comes first, then for each volume its inner sheet followed by the folder,
    // which makes 1 + 2 × 2 = 5 lines.
    const QList<ReceiveInfoLine> wantList{{"案卷目录.xls", "导入完成"},  {"第1卷/卷内目录.xls", "导入完成"},
                                          {"第1卷", "导入完成"},          {"第2卷/卷内目录.xls", "导入完成"},
                                          {"第2卷", "导入完成"}};
    EXPECT_EQ(reception->ReceiveInfo, wantList);
    EXPECT_EQ(errorLog(), "");
}

TEST_P(OuterReception, TheFirstVolumeNumberChoosesTheFoldersAndTheSheetIsFoundInAnyCase)
{
    writeSheet(medium("案卷目录.xls"), {{"题名", "年度"}, {"七", "2024"}});
    // A medium written on another system may spell the extension in capitals.
    writeSheet(medium("第7卷/卷内目录.XLS"), {{"题名", "页数"}, {"七之一", 1}});
    writeFile(medium("第7卷/1.pdf"), "seven");
    reception->ChooseNode({3, "001"});
    ASSERT_TRUE(reception->CheckReceive());
    // The 7 is the number of the first volume, so the single row of the sheet is matched with the
    // folder 第7卷 and not with 第1卷. Inside it, 1.pdf belongs to item 1, 七之一.
    EXPECT_TRUE(reception->Receive(medium("案卷目录.xls"), answerFor("D_VOL3", 3, 7)));
    EXPECT_EQ(receivedState(), QStringList({"卷 七|2024|永久|-1|1|0|001|0", "  件 七之一|1|秘密|1|1|0|001|1.pdf"}));
}

TEST_P(OuterReception, AFailedUploadSavesTheVolumeAndResumingTwiceEndsAsAWholeRun)
{
    writeStandardMedium();
    ASSERT_TRUE(receiveType3());
    // An undisturbed run on the same database gives the state that the resumed run must reach in
    // the end. Its rows and files are then removed.
    const QStringList full = receivedState();
    forgetReceived();

    // An entry of item 1 that cannot be read breaks the upload of volume 2 after its 1.pdf.
    ASSERT_TRUE(QDir().mkpath(medium("第2卷/1.broken")));
    EXPECT_FALSE(receiveType3());
    EXPECT_EQ(prompter.texts(), QStringList{kBroken});
    // The index counts from 0 in the saved list of volumes, so 1 is the second volume, the one
    // that broke. BeginNum is the number in its folder's name, 2 for 第2卷.
    EXPECT_EQ(iniValue("VolDidIndex"), "1");
    EXPECT_EQ(iniValue("BeginNum"), "2");
    EXPECT_EQ(iniValue("DIRECOTRYNAME"), "第2卷");
    EXPECT_EQ(iniValue("PZM"), "光盘库");
    EXPECT_EQ(iniValue("LibCode"), "3");
    const QStringList vols = volumeList();
    ASSERT_EQ(vols.size(), 2);
    // Both volumes were written before the first folder was read, so the list is complete although
    // the second volume failed. The lower DID comes first.
    EXPECT_EQ(vols, QStringList({text("SELECT MIN(DID) FROM D_VOL3"), text("SELECT MAX(DID) FROM D_VOL3")}));
    EXPECT_TRUE(errorLog().contains("上传BatUpLoadEFileG返回值为False"));
    EXPECT_TRUE(errorLog().contains("  TfrmReceiveOuterData.GetEFile  "));
    // Volume 2's file row and its one stored file are there, not yet flagged.
    EXPECT_EQ(count("D_FILE3", "PID=" + vols[1]), 1);
    // These are 文一 and 文三 of volume 1; 文二 has no file.
    EXPECT_EQ(count("D_FILE3", "ATTACHED=1"), 2);
    // Three files of volume 1 (1.pdf, 3.pdf, 3.tif) and the 1.pdf of volume 2, stored before the
    // break.
    EXPECT_EQ(serverFiles().size(), 4);

    // Resuming with the break still there: the partial rows and file go first, the same break
    // comes again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        prompter.clear();
        // The new object knows nothing of the broken run, so what it resumes has to come from the
        // files in the program folder.
        reception = std::make_unique<OuterDataReception>(s(), window);
        EXPECT_FALSE(reception->ContinueReceive());
        EXPECT_EQ(prompter.texts(), QStringList{kBroken}) << attempt;
        EXPECT_EQ(count("D_FILE3", "PID=" + vols[1]), 1) << attempt;
        EXPECT_EQ(count("E_FILE3"), 4) << attempt;
        EXPECT_EQ(serverFiles().size(), 4) << attempt;
        // The volume sheet is listed as done from the start, because its rows were already written
        // in the first run.
        EXPECT_EQ(reception->ReceiveInfo.first(), (ReceiveInfoLine{"案卷目录.xls", "导入完成"}));
    }

    ASSERT_TRUE(QDir(medium("第2卷/1.broken")).removeRecursively());
    prompter.clear();
    reception = std::make_unique<OuterDataReception>(s(), window);
    EXPECT_TRUE(reception->ContinueReceive());
    EXPECT_EQ(prompter.texts(), QStringList{kDone});
    // Equality with the undisturbed run shows that no volume or file row was doubled or lost on
    // the way.
    EXPECT_EQ(receivedState(), full);
    EXPECT_EQ(serverContents(), QStringList({"four", "one", "three-pdf", "three-tif"}));
    EXPECT_FALSE(resumeFilesExist());
    const QList<ReceiveInfoLine>& list = reception->ReceiveInfo;
    // The sheet at which the work was taken up again has its own status text, different from that
    // of a normal import.
    EXPECT_TRUE(list.contains(ReceiveInfoLine{"第2卷/卷内目录.xls", "开始续传数据"}));
    // A later 续传 finds nothing to do.
    prompter.clear();
    // The successful run removed the resume files, so this call returns false without a prompt and
    // leaves the rows as they are.
    EXPECT_FALSE(reception->ContinueReceive());
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(receivedState(), full);
}

TEST_P(OuterReception, AMissingVolumeFolderStopsThereAndResumesWhenAdded)
{
    writeStandardMedium();
    ASSERT_TRUE(QDir(medium("第2卷")).removeRecursively());
    EXPECT_FALSE(receiveType3());
    // The unreadable inner sheet is reported first, then the break of the whole reception.
    EXPECT_EQ(prompter.texts(), QStringList({kExcel, kBroken}));
    EXPECT_TRUE(errorLog().contains("GetExcelValueVol 326行 "));
    EXPECT_EQ(iniValue("VolDidIndex"), "1");
    EXPECT_EQ(iniValue("DIRECOTRYNAME"), "第2卷");
    // The volume rows come from the volume sheet and are there before a folder is opened. The
    // three file rows are those of volume 1.
    EXPECT_EQ(count("D_VOL3"), 2);
    EXPECT_EQ(count("D_FILE3"), 3);

    // Adds the folder with the same content as on the standard medium, because the final state is
    // compared with kFullState.
    writeSheet(medium("第2卷/卷内目录.xls"), {{"题名", "页数"}, {"文四", 9}});
    writeFile(medium("第2卷/1.pdf"), "four");

    // A resume file whose mandatory values were edited into SQL is not taken.
    const QString kept = iniValue("MUSTINPUTSTRFILE");
    ASSERT_FALSE(kept.isEmpty());
    {
        IniFile ini(programFile("SYSINFO.INI"));
        // The valid part stays in front, so the refusal can be due to nothing but the added
        // assignment with its subquery.
        ini.setValue("RECEIVE_WHEN_DISCONNECT_INFO", "MUSTINPUTSTRFILE", kept + ",TITLE=(SELECT MAX(KEYWORD) FROM D_VOL3)");
        ASSERT_TRUE(ini.save());
    }
    prompter.clear();
    reception = std::make_unique<OuterDataReception>(s(), window);
    // The refusal looks like a broken reception to the user. The counts below show that it adds
    // and removes no rows.
    EXPECT_FALSE(reception->ContinueReceive());
    EXPECT_EQ(prompter.texts(), QStringList{kBroken});
    EXPECT_EQ(count("D_VOL3"), 2);
    EXPECT_EQ(count("D_FILE3"), 3);
    {
        IniFile ini(programFile("SYSINFO.INI"));
        ini.setValue("RECEIVE_WHEN_DISCONNECT_INFO", "MUSTINPUTSTRFILE", kept);
        ASSERT_TRUE(ini.save());
    }

    prompter.clear();
    reception = std::make_unique<OuterDataReception>(s(), window);
    // Succeeds once the text is restored, which shows that the refused attempt did not use up the
    // resume information.
    EXPECT_TRUE(reception->ContinueReceive());
    EXPECT_EQ(prompter.texts(), QStringList{kDone});
    EXPECT_EQ(receivedState(), kFullState);
    EXPECT_FALSE(resumeFilesExist());
}

TEST_P(OuterReception, ATypeWithoutVolumesImportsTheSheetAsFileRowsAsTyped)
{
    // The title holds both kinds of quotes, and the second row has an empty page count.
    writeSheet(medium("文件目录.xls"), {{"题名", "页数"}, {"O'Brien 的\"信\"", 4}, {"第二件", ""}});
    reception->ChooseNode({8, "001"});
    EXPECT_FALSE(reception->HasVolumes);
    // Without volumes the sheet goes straight into the file table, and the rows get PID -1 in
    // place of a volume.
    EXPECT_EQ(reception->TargetTable, "D_FILE8");
    ASSERT_TRUE(reception->CheckReceive());
    EXPECT_TRUE(reception->Receive(medium("文件目录.xls"), answerFor("D_FILE8", 8)));
    EXPECT_EQ(prompter.texts(), QStringList{kDone});
    Query q(db());
    ASSERT_TRUE(q.open("SELECT TITLE, YS, MJ, PID, ATTR, ATTREX, QZH FROM D_FILE8 ORDER BY DID"));
    QStringList rows;
    // Tells a NULL page count from a number, since an empty cell must become NULL and not 0.
    for (; !q.eof(); q.next())
        rows << QStringList{q.text("TITLE"), q.value("YS").isNull() ? "null" : q.text("YS"), q.text("MJ"),
                            q.text("PID"), q.text("ATTR"), q.text("ATTREX"), q.text("QZH")}
                    .join('|');
    // 秘密 is no column of the sheet; it comes from the mandatory values given in the answer.
    EXPECT_EQ(rows, QStringList({"O'Brien 的\"信\"|4|秘密|-1|1|0|001", "第二件|null|秘密|-1|1|0|001"}));
}

TEST_P(OuterReception, ASheetRowThatFailsLeavesNoRowOfTheSheet)
{
    // Makes the second 同名 fail after the first has gone in, so a count of 0 proves that the sheet
    // is taken as a whole or not at all.
    run("CREATE UNIQUE INDEX D_FILE8_TITLE ON D_FILE8(TITLE)");
    writeSheet(medium("文件目录.xls"), {{"题名", "页数"}, {"同名", 1}, {"同名", 2}, {"另一", 3}});
    reception->ChooseNode({8, "001"});
    ASSERT_TRUE(reception->CheckReceive());
    EXPECT_FALSE(reception->Receive(medium("文件目录.xls"), answerFor("D_FILE8", 8)));
    EXPECT_EQ(count("D_FILE8"), 0);
    EXPECT_EQ(prompter.texts(), QStringList{kBroken});
    EXPECT_FALSE(errorLog().isEmpty());
    // A failure in the sheet itself leaves nothing to resume, unlike one in a volume's folder.
    EXPECT_FALSE(resumeFilesExist());
}

TEST_P(OuterReception, WithoutANodeOrAConfigurationNothingIsReceived)
{
    // Three reasons for a refusal: no type chosen, a fonds without a configuration, and a
    // configuration whose file server name is empty. The last case changes the settings for the
    // rest of the test, so it has to stay at the end.
    const struct {
        tTreeRecord node;
        bool dropSettings;
        const char* message;
    } cases[] = {
        {{-1, ""}, false, "对不起，请先选择欲要导入的档案类型，再进行导入操作。"},
        {{3, "002"}, false, "对不起，请先填写配置名，再进行导入操作。"},
        {{3, "001"}, true, "对不起，请先填写配置名，再进行导入操作。"},
    };
    for (const auto& c : cases) {
        if (c.dropSettings)
            run("UPDATE S_TBLIMPORTOUTERDATASET SET EFILEFTPNAME=''");
        prompter.clear();
        reception->ChooseNode(c.node);
        EXPECT_FALSE(reception->CheckReceive()) << c.message;
        EXPECT_EQ(prompter.texts(), QStringList{c.message});
    }
    prompter.clear();
    reception->ChooseNode({-1, ""});
    // The settings button has a message of its own for a missing type, different from the one for
    // receiving.
    EXPECT_FALSE(reception->CheckSettings());
    EXPECT_EQ(prompter.texts(), QStringList{"对不起，请先选择合适的档案类型，再进行设置"});
}

TEST_P(OuterReception, AnUnreadableVolumeSheetIsReportedAndWritesNothing)
{
    writeFile(medium("案卷目录.xls"), "not a workbook");
    reception->ChooseNode({3, "001"});
    ASSERT_TRUE(reception->CheckReceive());
    EXPECT_FALSE(reception->Receive(medium("案卷目录.xls"), answerFor("D_VOL3", 3)));
    // There is no second prompt about resuming here, because the run ended before a volume was
    // written.
    EXPECT_EQ(prompter.texts(), QStringList{kExcel});
    EXPECT_TRUE(errorLog().contains("GetExcelValueVol 285行 "));
    EXPECT_EQ(count("D_VOL3"), 0);
}

TEST_P(OuterReception, TheTreeShowsTheFondsOfTheUsersRightsOnly)
{
    run("INSERT INTO S_MLS(DID,PID,QZH,JDMC,LIBCODE,BZ) VALUES(1,0,'001','一号文书',3,'1')");
    run("INSERT INTO S_MLS(DID,PID,QZH,JDMC,LIBCODE,BZ) VALUES(2,1,'001','一号照片',8,'2')");
    run("INSERT INTO S_MLS(DID,PID,QZH,JDMC,LIBCODE,BZ) VALUES(3,0,'002','二号文书',3,'3')");
    // With PID -1 this row hangs under neither the root 0 nor another node, so it is missing from
    // the tree even for a user who sees both fonds.
    run("INSERT INTO S_MLS(DID,PID,QZH,JDMC,LIBCODE,BZ) VALUES(4,-1,'001','根外',3,'4')");
    // Reads the tree again on each call, so the result follows whoever is logged in at that
    // moment.
    auto captions = [&] {
        QStringList out;
        for (const ReceiveTreeNode& n : reception->ReadTree())
            out << n.caption + "/" + QString::number(n.record.LibCode) + "/" + n.record.QZH;
        return out;
    };
    EXPECT_EQ(captions(), QStringList({"一号文书/3/001", "一号照片/8/001", "二号文书/3/002"}));

    addUser(2, 0, "KEEPER");
    addRole(5, "全宗管理");
    giveRole(2, 5);
    const struct {
        const char* bz;
        QStringList want;
    } cases[] = {
        {"QZFW: 001", {"一号文书/3/001", "一号照片/8/001"}},
        {"QZFW: 001,002", {"一号文书/3/001", "一号照片/8/001", "二号文书/3/002"}},
        // A text that would have widened the statement is a fonds name like any other.
        {"QZFW: 001') Or ('1'='1", {}},
        {"QZFW: ", {}},
    };
    for (const auto& c : cases) {
        // Removes the right of the previous case, so the role holds just the one text under test.
        run("DELETE FROM S_ROLERIGHT");
        addRoleRight(5, 99998, 0, 0, c.bz);
        // The login comes after the new right is written, so the session starts with it in place.
        logIn(2);
        EXPECT_EQ(captions(), c.want) << c.bz;
    }
}

PELOR_BOTH_BACKENDS(OuterReception);

namespace {

// A CAD disc of drawings and a stand-in for the drawing-number companion in the program folder.
class CadReception : public OuterReceptionDb {
protected:
    void SetUp() override
    {
        OuterReceptionDb::SetUp();
        // A skip or a fatal failure in the base SetUp ends that function alone, so it has to be
        // asked for here before the database and the reception are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        run("ALTER TABLE D_VOL3 ADD TH VARCHAR(64)");
        // Describes the added column TH under the caption 图号或文号, the place where the tests expect
        // the drawing number.
        run("INSERT INTO F_D_VOL3(DID,FIELDNAME,CHNAME,FIELDTYPE,FCATTR) VALUES(9999,'TH','图号或文号',1,0)");
        // The two drawings spell their extension differently and must both be taken, while the
        // text file must be left out.
        writeFile(medium("cad/A-100.DWG"), "drawing a");
        writeFile(medium("cad/b-200.dwg"), "drawing b");
        writeFile(medium("cad/说明.txt"), "not a drawing");
        reception->ChooseNode({3, "001"});
        // Asks for the answer each 50 ms, which keeps the tests short.
        reception->pollMs = 50;
    }
    // The stand-in answers after a pause by writing its answer beside itself.
    void companion(const QString& body)
    {
        const QString path = programFile("GetDwg/GetDwgNo");
        writeFile(path, ("#!/bin/sh\n" + body + "\n").toUtf8());
        // The script has to be executable, or the launcher could not start it.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Takes the drawing's path, cuts the file name at the first dot and answers with it: A-100.DWG
    // gives DWGNO=A-100 and TITLE=图 A-100. The answer is written under another name and then
    // renamed, so the polling cannot catch half a file.
    static constexpr char kAnswering[] =
        "sleep 0.3\nn=$(basename \"$1\" | cut -d. -f1)\n"
        "printf 'DWGNO=%s\\nTITLE=图 %s\\n' \"$n\" \"$n\" > \"$(dirname \"$0\")/GetDWGNo.tmp\"\n"
        "mv \"$(dirname \"$0\")/GetDWGNo.tmp\" \"$(dirname \"$0\")/GetDWGNo.txt\"";
};

}  // namespace

TEST_P(CadReception, TwoDrawingsGiveOneVolumeAndTwoStoredFilesNotAStaleAnswer)
{
    companion(kAnswering);
    // An answer left from an earlier run is never read.
    writeFile(programFile("GetDwg/GetDWGNo.txt"), "DWGNO=STALE\nTITLE=STALE\n");
    CompanionLauncher launcher(testDb->programDir());
    EXPECT_TRUE(reception->ReceiveCad(medium("cad"), launcher));
    EXPECT_EQ(prompter.texts(), QStringList{"CAD数据接收完成。"});
    // The volume takes its number and title from the first drawing; both drawings become files of
    // that one volume.
    EXPECT_EQ(text("SELECT TH FROM D_VOL3"), "A-100");
    EXPECT_EQ(text("SELECT TITLE FROM D_VOL3"), "图 A-100");
    EXPECT_EQ(count("D_VOL3", "PID=-1 AND ATTR=1 AND ATTREX=0 AND QZH='001' AND CREATOR='ROOT'"), 1);
    const QString volume = text("SELECT DID FROM D_VOL3");
    Query q(db());
    ASSERT_TRUE(q.open("SELECT TITLE, ATTACHED, PID FROM D_FILE3 ORDER BY DID"));
    QStringList files;
    // Writes v when the file's PID is the DID of the new volume, so the expected texts need no
    // actual key.
    for (; !q.eof(); q.next())
        files << q.text("TITLE").trimmed() + "|" + q.text("ATTACHED") + "|" + (q.text("PID") == volume ? "v" : "?");
    EXPECT_EQ(files, QStringList({"图 A-100|1|v", "图 b-200|1|v"}));
    EXPECT_EQ(count("E_FILE3"), 2);
    QStringList stored;
    for (const QString& path : serverFiles()) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        stored << QString::fromUtf8(f.readAll());
    }
    stored.sort();
    // The contents come from the two drawings; the text file beside them was not stored.
    EXPECT_EQ(stored, QStringList({"drawing a", "drawing b"}));
}

TEST_P(CadReception, ANumberAnsweredAsNoneLeavesTheColumnEmpty)
{
    // EOF in place of a value means that the drawing has none. The column must then be NULL and
    // not hold the word, while both drawings are still stored.
    companion("printf 'DWGNO=EOF\\nTITLE=EOF\\n' > \"$(dirname \"$0\")/GetDWGNo.txt\"");
    CompanionLauncher launcher(testDb->programDir());
    EXPECT_TRUE(reception->ReceiveCad(medium("cad"), launcher));
    EXPECT_EQ(count("D_VOL3", "TH IS NULL"), 1);
    EXPECT_EQ(count("D_FILE3", "ATTACHED=1"), 2);
}

TEST_P(CadReception, ACompanionThatNeverAnswersStopsAfterTheWait)
{
    // exec puts sleep in the place of the shell, so there is a single process and no child left
    // behind when it is ended.
    companion("exec sleep 30");
    reception->waitMs = 800;
    CompanionLauncher launcher(testDb->programDir());
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(reception->ReceiveCad(medium("cad"), launcher));
    // The limit lies between the wait of 0.8 s and the 30 s of the companion, so it shows that the
    // reception gave up by itself and did not wait for the process to end.
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_EQ(prompter.texts(), QStringList{"图号提取程序没有回答，CAD数据接收已停止。"});
    EXPECT_EQ(count("D_VOL3"), 0);
    EXPECT_EQ(count("D_FILE3"), 0);
    // A cancel ends the wait as well.
    prompter.clear();
    // The wait is now far longer, so it is the cancel callback, true from the first time it is
    // asked, that ends the reception.
    reception->waitMs = 60000;
    reception->cancelled = [] { return true; };
    EXPECT_FALSE(reception->ReceiveCad(medium("cad"), launcher));
    EXPECT_EQ(count("D_VOL3"), 0);
}

TEST_P(CadReception, WithoutTheCompanionOrAConfigurationNothingIsWritten)
{
    CompanionLauncher launcher(testDb->programDir());
    // No companion has been written to the program folder at this point, so the launch has nothing
    // to start.
    EXPECT_FALSE(reception->ReceiveCad(medium("cad"), launcher));
    run("UPDATE S_TBLIMPORTOUTERDATASET SET EFILEFTPNAME=''");
    // With the companion in place, the empty configuration is the one reason left for the refusal.
    companion(kAnswering);
    prompter.clear();
    EXPECT_FALSE(reception->ReceiveCad(medium("cad"), launcher));
    EXPECT_EQ(prompter.texts(), QStringList{"对不起，请先填写配置名，再进行导入操作。"});
    EXPECT_EQ(count("D_VOL3"), 0);
}

PELOR_BOTH_BACKENDS(CadReception);

// SPDX-License-Identifier: GPL-3.0-or-later
// Report archives as a user meets them in 报表维护: the export tree and its marks, archives written
// and read back by Debian's zip and unzip, the import wizard over the chosen report, and member
// names that would name a path.
#include "report_fixture.h"

#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/Text.h"
#include "core/WorkFolder.h"
#include "platform/FileChoice.h"
#include "reports/forms/ReportsModules.h"
#include "reports/forms/TFrm_RptArchive.h"
#include "reports/forms/TfrmBBWH.h"
#include "support/ModalHelpers.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

using namespace pelor;
using namespace pelor::test;

namespace {

// Drives report archives through the windows, the logic classes behind them and the zip and unzip
// programs. The database tests start from three reports and a password in 设置.ini; exports write an
// archive into the work folder, imports read one back over report 9, and the tests then compare
// database rows, messages and files on disk. The windows are modal, so their steps are handed over
// before the action that opens them is triggered. Archives with odd member names or another
// password are built with libzip.
const QString kPassword = QStringLiteral("pw2027ab");

// Takes the place of the main window and keeps just the form docked last. The QPointer turns null
// by itself when that form is deleted, so a test may delete it directly and FreeCurrentModule
// afterwards deletes nothing.
class Host : public ModuleHost {
public:
    QObject* CurrentModule() const override { return current; }
    void FreeCurrentModule() override { delete current.data(); }
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        current = form;
        return true;
    }
    void CloseModule(QObject* form) override { delete form; }
    QObject* WindowObject() override { return nullptr; }
    QPointer<QObject> current;
};

// Waits for a modal window of type W: a modal of another kind is left alone and the wait is set up
// again. act is captured by value, as the handler can run after this call has returned.
template <class W>
void whenModalIs(std::function<void(W*)> act)
{
    whenModal([act](QWidget* w) {
        if (auto* wanted = qobject_cast<W*>(w))
            act(wanted);
        else
            whenModalIs<W>(act);
    });
}

// Does nothing unless PELOR_SCREENSHOT_DIR is set, and the result of save is not looked at, so a
// picture cannot decide a test.
void grab(QWidget* w, const char* name)
{
    const QByteArray dir = qgetenv("PELOR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Runs a program; its exit code, with its output in *out.
int RunProgram(const QString& program, const QStringList& args, const QString& dir = {}, QByteArray* out = nullptr)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Added to the inherited environment, so PATH stays, while program output no longer depends on
    // the language of the machine.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(30000);
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Writes a file whose name is the given bytes (GBK names as a Windows peer leaves them).
bool WriteRawName(const QString& dir, const QByteArray& name, const QByteArray& bytes)
{
    // The name is appended as raw bytes and opened with the system call. QFile takes a QString and
    // would encode the name itself, so GBK bytes would not arrive unchanged on a UTF-8 system.
    const QByteArray path = QFile::encodeName(dir) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, bytes.constData(), bytes.size()) == bytes.size();
    ::close(fd);
    return ok;
}

// An archive written member by member, as a foreign or a forged one would be.
bool WriteArchive(const QString& path, const QList<std::pair<QByteArray, QByteArray>>& members, const QString& password)
{
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za)
        return false;
    // zip_source_buffer is told with 0 not to take over the memory, and libzip reads it when
    // zip_close writes the archive. The copies must therefore live until the end of the function.
    QList<QByteArray> keep;
    for (const auto& [name, bytes] : members) {
        keep << bytes;
        zip_source_t* src = zip_source_buffer(za, keep.last().constData(), keep.last().size(), 0);
        // The name goes in as its bytes, without a path check here, which is what lets ../x.rls
        // into an archive.
        const zip_int64_t at = zip_file_add(za, name.constData(), src, ZIP_FL_ENC_CP437);
        if (at < 0 || zip_file_set_encryption(za, at, ZIP_EM_TRAD_PKWARE, password.toUtf8().constData()) != 0) {
            zip_discard(za);
            return false;
        }
    }
    return zip_close(za) == 0;
}

class ReportArchiveTest : public ReportDb {
protected:
    void SetUp() override
    {
        ReportDb::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that function, so this one has to
        // stop by itself before it uses the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(work.isValid());
        fields = QByteArray("借阅_借阅人\n借阅_借阅日期\n");
        layout = report::WriteTemplate(Layout(QStringLiteral("借阅_借阅人")));
        // Reports 4 and 9 share name, table and type, so the DID has to tell them apart. 4 has a
        // field list, a layout, a trailing blank in its remark and a line break in its SQL, all of
        // which the export must deal with; 9 has none of these, and 11 belongs to a table without
        // a node in the tree.
        insert(4, QStringLiteral("借阅单"), QStringLiteral("S_BORROW"), 2, QStringLiteral("有效 "), fields, layout,
               QStringLiteral("select *\nfrom S_BORROW"));
        insert(9, QStringLiteral("借阅单"), QStringLiteral("S_BORROW"), 2, QStringLiteral("空白"), {}, {}, {});
        insert(11, QStringLiteral("收文单"), QStringLiteral("W_QT4"), 0, {}, {}, {}, {});
        setPassword(kPassword);
    }

    void insert(qint64 did, const QString& name, const QString& table, int type, const QString& remark,
                const QByteArray& staitem, const QByteArray& rptitem, const QString& sql)
    {
        // A typed null, so a report without fields or layout gets NULL in the column and not an
        // empty blob.
        const QVariant none(QMetaType(QMetaType::QByteArray));
        // SQLCHANGED starts at 1 and CREATOR at li so that an import, which leaves 0 and zhang
        // there, can be seen to have changed them.
        run("INSERT INTO S_REPORT(DID,SRCTBL,RPTTYPE,RPTNAME,BZ,STAITEM,RPTITEM,SQLSTR,STATUS,SQLCHANGED,CREATOR,CREATETIME) "
            "VALUES(?,?,?,?,?,?,?,?,0,1,'li',?)",
            {did, table, type, name, remark, staitem.isEmpty() ? none : QVariant(staitem),
             rptitem.isEmpty() ? none : QVariant(rptitem), sql,
             db().bindable(QDateTime(QDate(2026, 5, 1), QTime(10, 20, 30)))});
    }

    void setPassword(const QString& value)
    {
        QFile f(QDir(sess->programDir).filePath(QStringLiteral("设置.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // With an empty value the truncated file stays empty, which leaves no stored password and
        // makes export and import ask for one.
        if (!value.isEmpty())
            f.write((QStringLiteral("[报表]\n报表文件密码=") + value + QLatin1Char('\n')).toUtf8());
    }

    TfrmBBWH* open()
    {
        ModuleRegistry registry;
        RegisterReportsModules(registry);
        EXPECT_TRUE(registry.Call(QStringLiteral("ShowReportMaintenance"), s(), host, QStringLiteral("报表维护")));
        auto* form = qobject_cast<TfrmBBWH*>(host.current.data());
        if (form)
            form->show();
        return form;
    }

    static QTreeWidgetItem* child(QTreeWidgetItem* at, const QString& text, int nth = 0)
    {
        // nth counts the matches from 0 and goes down only on an equal text, since && stops before
        // it otherwise. A null parent gives null, so calls can be nested without checks in
        // between.
        for (int i = 0; at && i < at->childCount(); ++i)
            if (at->child(i)->text(0) == text && nth-- == 0)
                return at->child(i);
        return nullptr;
    }
    static void all(QTreeWidgetItem* at, QList<QTreeWidgetItem*>& out)
    {
        out << at;
        for (int i = 0; i < at->childCount(); ++i)
            all(at->child(i), out);
    }

    // Chooses the report in 报表维护 (固定统计项 → 借阅单) and runs 导入报表 on it with act.
    void importInto(qint64 did, std::function<void(TFrm_RptInput*)> act)
    {
        TfrmBBWH* form = open();
        ASSERT_NE(form, nullptr);
        QTreeWidgetItem* root = form->tree()->topLevelItem(0);
        QTreeWidgetItem* loans = nullptr;
        for (int i = 0; i < root->childCount() && !loans; ++i)
            loans = child(root->child(i), QStringLiteral("借阅单"));
        ASSERT_NE(loans, nullptr);
        form->tree()->setCurrentItem(loans);
        QTreeWidgetItem* row = nullptr;
        // Two reports are called 借阅单, so the row is found by the DID kept in Qt::UserRole.
        for (int i = 0; i < form->list()->topLevelItemCount(); ++i)
            if (form->list()->topLevelItem(i)->data(0, Qt::UserRole).toLongLong() == did)
                row = form->list()->topLevelItem(i);
        ASSERT_NE(row, nullptr);
        form->list()->setCurrentItem(row);
        row->setSelected(true);
        ASSERT_EQ(form->currentReport(), did);
        bool shown = false;
        // Set up before trigger, which does not return while the wizard is open. shown proves
        // afterwards that act ran at all; otherwise its expectations could be skipped unnoticed.
        whenModalIs<TFrm_RptInput>([&](TFrm_RptInput* w) {
            shown = true;
            act(w);
            // act may return early on a failed ASSERT, which leaves only the function it stands
            // in. Without this click the window would then stay open and the test would hang.
            if (w->isVisible())
                w->CancelBtn->click();
        });
        form->findChild<QAction*>(QStringLiteral("actInbb"))->trigger();
        EXPECT_TRUE(shown);
        delete form;
    }

    QString rows() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM S_REPORT")).toString(); }

    QTemporaryDir work;
    QByteArray fields;
    QByteArray layout;
    Host host;
};

TEST_P(ReportArchiveTest, TheExportTreeOffersTheReportsOfItsNodesAndMarksBranches)
{
    TfrmBBWH* form = open();
    ASSERT_NE(form, nullptr);
    const QString path = work.filePath(QStringLiteral("借阅.rpt"));
    // Filled inside the handler and compared after it, so a window that never opened fails the
    // test with an empty list.
    QStringList seen;
    QString folder;
    whenModalIs<TFrm_RptOutPut>([&](TFrm_RptOutPut* w) {
        seen << w->windowTitle() << w->OkBtn->text() << w->CancelBtn->text() << w->BrowseBtn->text() << w->PathEdt->text();
        QTreeWidgetItem* root = w->TreeView->topLevelItem(0);
        ASSERT_EQ(root->text(0), QStringLiteral("报表维护"));
        EXPECT_EQ(root->data(0, Qt::UserRole).toString(), QStringLiteral("BnilGnilCnil"));
        QStringList level1;
        for (int i = 0; i < root->childCount(); ++i)
            level1 << root->child(i)->text(0);
        EXPECT_EQ(level1, (QStringList{"档案类型报表", "文件统计项", "专题信息统计项", "自定义统计项", "固定统计项", "报表模板"}));
        QTreeWidgetItem* fixed = child(root, QStringLiteral("固定统计项"));
        QTreeWidgetItem* loans = child(fixed, QStringLiteral("借阅"));
        ASSERT_NE(loans, nullptr);
        EXPECT_EQ(loans->data(0, Qt::UserRole).toString(), QStringLiteral("BS_BORROWG2Cnil"));
        EXPECT_EQ(child(child(child(root, "档案类型报表"), "科技档案"), "案卷")->data(0, Qt::UserRole).toString(),
                  QStringLiteral("BD_VOL5G0C5"));
        ASSERT_EQ(loans->childCount(), 2);
        QList<qint64> offered;
        QList<QTreeWidgetItem*> every;
        all(root, every);
        // Node keys start with B, so whatever does not is a report, with its DID one role further.
        for (QTreeWidgetItem* i : every)
            if (!i->data(0, Qt::UserRole).toString().startsWith('B'))
                offered << i->data(0, Qt::UserRole + 1).toLongLong();
        EXPECT_EQ(offered, (QList<qint64>{4, 9})) << "the W_QT4 report has no node";

        // A double click on an unmarked branch marks everything below it. selection counts
        // reports, not nodes, and so gives 2.
        emit w->TreeView->itemDoubleClicked(fixed, 0);
        EXPECT_TRUE(w->marked(loans->child(0)) && w->marked(loans->child(1)) && w->marked(loans));
        EXPECT_EQ(w->selection().size(), 2);
        // Taking one report out also unmarks the branches above it, as they are no longer whole,
        // while the other report and the sibling branch 销毁 keep their marks. A double click on the
        // now unmarked 借阅 marks both reports again.
        emit w->TreeView->itemDoubleClicked(loans->child(1), 0);
        EXPECT_FALSE(w->marked(loans->child(1)));
        EXPECT_FALSE(w->marked(loans));
        EXPECT_FALSE(w->marked(fixed));
        EXPECT_TRUE(w->marked(loans->child(0)));
        EXPECT_TRUE(w->marked(child(fixed, QStringLiteral("销毁"))));
        EXPECT_EQ(w->selection(), QList<qint64>{loans->child(0)->data(0, Qt::UserRole + 1).toLongLong()});
        emit w->TreeView->itemDoubleClicked(loans, 0);
        EXPECT_EQ(w->selection().size(), 2);
        w->TreeView->expandAll();
        grab(w, "report_export");
        w->PathEdt->setText(path);
        w->OkBtn->click();
        EXPECT_FALSE(w->isVisible()) << "a written archive closes the window";
        if (w->isVisible())
            w->CancelBtn->click();
    });
    form->findChild<QAction*>(QStringLiteral("actSTA"))->trigger();
    EXPECT_EQ(seen, (QStringList{"导出报表", "确  定", "取  消", "浏览", ""}));
    EXPECT_EQ(prompter.texts().last(), QStringLiteral("生成报表文件") + path + QStringLiteral(",导出2个报表！"));
    EXPECT_EQ(prompter.shown().last().caption, QStringLiteral("详细资料"));
    delete form;

    // Debian's unzip reads what was written, with the password only.
    QByteArray listing;
    // -Z1 prints bare member names, one to a line, here as the GBK bytes of the archive. Report 9
    // has neither fields nor layout and so adds no member; it appears in rpt.lst alone.
    ASSERT_EQ(RunProgram(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path}, {}, &listing), 0);
    QStringList names = FromGbk(listing).split('\n', Qt::SkipEmptyParts);
    names.sort();
    EXPECT_EQ(names, (QStringList{"rpt.lst", "借阅单_4.ini", "借阅单_4.rls"}));
    const QString out = work.filePath(QStringLiteral("out"));
    EXPECT_NE(RunProgram(QStringLiteral("unzip"), {QStringLiteral("-P"), QStringLiteral("wrong"), QStringLiteral("-d"), out, path}), 0);
    // unzip may leave an empty file behind when the password is wrong, so only one with content
    // counts as a failure.
    EXPECT_FALSE(QFile::exists(QDir(out).filePath(QStringLiteral("rpt.lst"))) &&
                 QFileInfo(QDir(out).filePath(QStringLiteral("rpt.lst"))).size() > 0);
    // Leftovers would make the next unzip stop and ask whether to overwrite them.
    QDir(out).removeRecursively();
    ASSERT_EQ(RunProgram(QStringLiteral("unzip"), {QStringLiteral("-P"), kPassword, QStringLiteral("-d"), out, path}), 0);
    auto read = [&](const QByteArray& gbkName) {
        const QByteArray p = QFile::encodeName(out) + '/' + gbkName;
        const int fd = ::open(p.constData(), O_RDONLY);
        QByteArray b;
        if (fd >= 0) {
            char buf[4096];
            ssize_t n;
            while ((n = ::read(fd, buf, sizeof buf)) > 0)
                b.append(buf, n);
            ::close(fd);
        }
        return b;
    };
    EXPECT_EQ(read(ToGbk(QStringLiteral("借阅单_4.ini"))), fields);
    EXPECT_EQ(read(ToGbk(QStringLiteral("借阅单_4.rls"))), layout);
    const QStringList lines = FromGbk(read("rpt.lst")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    QStringList sorted = lines;
    sorted.sort();
    // Tabs separate DID, name, remark, time, table and SQL. The remark has lost its trailing blank
    // and the line break in the SQL has become a blank, so one report stays on one line.
    EXPECT_EQ(sorted[0], QStringLiteral("4\t借阅单\t有效\t2026-05-01 10:20:30\tS_BORROW\tselect * from S_BORROW"));
    EXPECT_EQ(sorted[1], QStringLiteral("9\t借阅单\t空白\t2026-05-01 10:20:30\tS_BORROW\t"));
}

TEST_P(ReportArchiveTest, AnExportThatCannotBeWrittenSaysWhyAndWritesNothing)
{
    const QString locked = work.filePath(QStringLiteral("locked"));
    QDir().mkpath(locked);
    struct Case {
        const char* what;
        QList<qint64> dids;
        QString path;
        QString text;
        QString caption;
    };
    QList<Case> cases = {
        {"nothing chosen", {}, work.filePath("a.rpt"), "请指定要导出的报表！", "提示信息"},
        {"no path", {4}, "  ", "请指定报表要导出的路径目录！", "详细资料"},
        {"no such folder", {4}, work.filePath("missing/a.rpt"), "生成报表文件错误，请确认指定路径是否正确！", "详细资料"},
        {"a folder as the archive", {4}, locked, "生成报表文件错误，请确认指定路径是否正确！", "详细资料"},
    };
    // Root may write regardless of the permission bits, so for root the last case would not fail
    // and is left out.
    if (::geteuid() != 0) {
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        cases.append({"no write right", {4}, QDir(locked).filePath("a.rpt"), "生成报表文件错误，请确认指定路径是否正确！", "详细资料"});
    }
    for (const Case& c : cases) {
        prompter.clear();
        ReportExport logic(s());
        EXPECT_FALSE(logic.Export(c.dids, c.path)) << c.what;
        ASSERT_EQ(prompter.shown().size(), 1) << c.what << qPrintable(prompter.texts().join('|'));
        EXPECT_EQ(prompter.shown()[0].text, c.text) << c.what;
        EXPECT_EQ(prompter.shown()[0].caption, c.caption) << c.what;
        // An empty lastFolder means the export stopped before it made a folder; where there was
        // one, it must be gone again.
        if (!logic.lastFolder().isEmpty())
            EXPECT_FALSE(QFileInfo::exists(logic.lastFolder())) << c.what;
    }
    EXPECT_FALSE(QFile::exists(work.filePath("a.rpt")));
    // The rights are given back so that the temporary folder can be removed at the end.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_P(ReportArchiveTest, AnArchiveOfZipWithGbkNamesImportsIntoTheChosenReport)
{
    // A peer's archive: GBK names, a GBK list, the password of the installation.
    const QString src = work.filePath(QStringLiteral("src"));
    QDir().mkpath(src);
    const QByteArray peerFields("档号\n题名\n");
    const QByteArray peerLayout = report::WriteTemplate(Layout(QStringLiteral("文件_题名")));
    ASSERT_TRUE(WriteRawName(src, "rpt.lst", ToGbk(QStringLiteral("57\t卷内目录\t外单位的\t2025-03-04 08:00:00\tD_FILE3\tselect 1\r\n"
                                                                 "58\t备考表\t无格式\t2025-03-05 08:00:00\tD_FILE3\t\r\n"))));
    ASSERT_TRUE(WriteRawName(src, ToGbk(QStringLiteral("卷内目录_57.ini")), peerFields));
    ASSERT_TRUE(WriteRawName(src, ToGbk(QStringLiteral("卷内目录_57.rls")), peerLayout));
    const QString archive = work.filePath(QStringLiteral("peer.rpt"));
    // The shell expands * inside src, which passes the GBK names on as raw bytes and gives members
    // without a folder part.
    ASSERT_EQ(RunProgram(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("zip -q -P '%1' '%2' *").arg(kPassword, archive)}, src), 0);
    const QVariantList before = report(4, QStringLiteral("RPTNAME,SRCTBL,RPTTYPE,BZ,STAITEM,RPTITEM"));
    const QVariantList other = report(11, QStringLiteral("RPTNAME,BZ,SQLSTR,CREATOR"));
    const QString count = rows();

    QString folder;
    importInto(9, [&](TFrm_RptInput* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("导入报表"));
        EXPECT_EQ(w->Pages->currentWidget(), w->SelectPathPage);
        EXPECT_FALSE(w->PrevBtn->isVisible());
        EXPECT_EQ(w->NextBtn->text(), QStringLiteral("下一步"));
        w->FileEdt->setText(archive);
        w->NextBtn->click();
        folder = w->logic().folder();
        ASSERT_EQ(w->Pages->currentWidget(), w->ListRPTPage) << qPrintable(prompter.texts().join('|'));
        EXPECT_TRUE(w->PrevBtn->isVisible());
        EXPECT_EQ(w->NextBtn->text(), QStringLiteral("完成"));
        ASSERT_EQ(w->RptList->topLevelItemCount(), 2);
        QTreeWidgetItem* first = w->RptList->topLevelItem(0);
        EXPECT_EQ((QStringList{first->text(0), first->text(1), first->text(2)}),
                  (QStringList{"卷内目录", "外单位的", "2025-03-04 08:00:00"}));
        grab(w, "report_import_list");
        w->RptList->setCurrentItem(first);
        first->setSelected(true);
        w->NextBtn->click();
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_FALSE(folder.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder)) << "the private folder goes with the import";
    const QVariantList after = report(9, QStringLiteral("RPTNAME,SRCTBL,RPTTYPE,BZ,STAITEM,RPTITEM,SQLSTR,SQLCHANGED,CREATOR,CREATETIME"));
    ASSERT_EQ(after.size(), 10);
    // Report 9 keeps its own name, table and type; remark, fields and layout come from the
    // archive. The list carried select 1 as SQL, yet the stored SQL ends up empty and SQLCHANGED
    // goes from 1 to 0.
    EXPECT_EQ(after[0].toString(), QStringLiteral("借阅单"));
    EXPECT_EQ(after[1].toString(), QStringLiteral("S_BORROW"));
    EXPECT_EQ(after[2].toInt(), 2);
    EXPECT_EQ(after[3].toString(), QStringLiteral("外单位的"));
    EXPECT_EQ(after[4].toByteArray(), peerFields);
    EXPECT_EQ(after[5].toByteArray(), peerLayout);
    EXPECT_TRUE(after[6].toString().isEmpty());
    EXPECT_EQ(after[7].toInt(), 0);
    EXPECT_EQ(after[8].toString(), QStringLiteral("zhang"));
    EXPECT_EQ(AsDateTime(after[9]).date(), sess->clock.now().date());
    // An equal count and unchanged reports 4 and 11 show that the import updated one row: 4 has
    // the same name and table as the target and would be hit by a match on those.
    EXPECT_EQ(rows(), count);
    EXPECT_EQ(report(4, QStringLiteral("RPTNAME,SRCTBL,RPTTYPE,BZ,STAITEM,RPTITEM")), before);
    EXPECT_EQ(report(11, QStringLiteral("RPTNAME,BZ,SQLSTR,CREATOR")), other);

    // A row without members (备考表) takes the description and keeps the layout it had.
    ReportImport again(s(), 9);
    ASSERT_TRUE(again.Open(archive));
    ASSERT_TRUE(again.Finish(1));
    const QVariantList kept = report(9, QStringLiteral("BZ,STAITEM,RPTITEM"));
    EXPECT_EQ(kept[0].toString(), QStringLiteral("无格式"));
    EXPECT_EQ(kept[1].toByteArray(), peerFields);
    EXPECT_EQ(kept[2].toByteArray(), peerLayout);
}

TEST_P(ReportArchiveTest, TheWizardRefusesWhatItCannotReadAndStaysOnItsFirstPage)
{
    const QString archive = work.filePath(QStringLiteral("ok.rpt"));
    ASSERT_TRUE(ReportExport(s()).Export({4}, archive));
    const QString text = work.filePath(QStringLiteral("text.rpt"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("4\t借阅单\n");
    }
    const QString other = work.filePath(QStringLiteral("other.rpt"));
    // The archive is well formed but encrypted with another password; the user gets the same
    // message as for a file that is no zip.
    ASSERT_TRUE(WriteArchive(other, {{"rpt.lst", ToGbk(QStringLiteral("4\t借阅单\t\t\tS_BORROW\t\r\n"))}}, QStringLiteral("another")));
    const QVariantList before = report(9, QStringLiteral("BZ,STAITEM,RPTITEM,SQLSTR,SQLCHANGED,CREATOR"));
    struct Case {
        QString file;
        QString text;
    };
    const QList<Case> cases = {{"", "电子文件导入地址不能为空！"},
                               {work.filePath("none.rpt"), "请确认电子文件是否存在！"},
                               {text, "请确认电子文件格式是否正确！"},
                               {other, "请确认电子文件格式是否正确！"}};
    QStringList folders;
    importInto(9, [&](TFrm_RptInput* w) {
        for (const Case& c : cases) {
            prompter.clear();
            w->FileEdt->setText(c.file);
            w->NextBtn->click();
            EXPECT_EQ(prompter.texts(), QStringList{c.text}) << qPrintable(c.file);
            EXPECT_EQ(prompter.shown().value(0).caption, QStringLiteral("详细信息"));
            EXPECT_EQ(w->Pages->currentWidget(), w->SelectPathPage) << qPrintable(c.file);
            folders << w->logic().folder();
        }
        prompter.clear();
        w->FileEdt->setText(archive);
        w->NextBtn->click();
        ASSERT_EQ(w->Pages->currentWidget(), w->ListRPTPage);
        w->NextBtn->click();
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("请选择要导入的报表！")});
        EXPECT_TRUE(w->isVisible());
        w->PrevBtn->click();
        EXPECT_EQ(w->Pages->currentWidget(), w->SelectPathPage);
        EXPECT_FALSE(w->PrevBtn->isVisible());
        EXPECT_EQ(w->NextBtn->text(), QStringLiteral("下一步"));
        // Going back and forward opens the archive a second time, and the cancel that follows must
        // leave report 9 and the disk as they were.
        w->NextBtn->click();
        ASSERT_EQ(w->Pages->currentWidget(), w->ListRPTPage);
        folders << w->logic().folder();
        w->RptList->setCurrentItem(w->RptList->topLevelItem(0));
        w->CancelBtn->click();
    });
    EXPECT_EQ(report(9, QStringLiteral("BZ,STAITEM,RPTITEM,SQLSTR,SQLCHANGED,CREATOR")), before);
    for (const QString& f : folders)
        if (!f.isEmpty())
            EXPECT_FALSE(QFileInfo::exists(f)) << qPrintable(f);
}

TEST_P(ReportArchiveTest, NamesThatWouldBePathsStayInsideThePrivateFolder)
{
    // A report named a/b travels as a_b_<did> and comes back whole.
    insert(20, QStringLiteral("a/b"), QStringLiteral("S_BORROW"), 2, QStringLiteral("斜杠"), "F\n", "L-bytes", {});
    const QString archive = work.filePath(QStringLiteral("slash.rpt"));
    ReportExport out(s());
    ASSERT_TRUE(out.Export({20}, archive));
    EXPECT_FALSE(QFileInfo::exists(out.lastFolder()));
    QByteArray listing;
    ASSERT_EQ(RunProgram(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive}, {}, &listing), 0);
    QStringList names = QString::fromLatin1(listing).split('\n', Qt::SkipEmptyParts);
    names.sort();
    EXPECT_EQ(names, (QStringList{"a_b_20.ini", "a_b_20.rls", "rpt.lst"}));
    ReportImport in(s(), 9);
    ASSERT_TRUE(in.Open(archive));
    ASSERT_EQ(in.rows().size(), 1);
    // The name comes from rpt.lst, where the slash survives; a_b_20 is just the name of the
    // members.
    EXPECT_EQ(in.rows()[0].name, QStringLiteral("a/b"));
    ASSERT_TRUE(in.Finish(0));
    EXPECT_FALSE(QFileInfo::exists(in.folder()));
    const QVariantList got = report(9, QStringLiteral("BZ,STAITEM,RPTITEM"));
    EXPECT_EQ(got, (QVariantList{QStringLiteral("斜杠"), QByteArray("F\n"), QByteArray("L-bytes")}));

    // Members and lines that name a path are refused, and nothing lands beside the folder.
    const QString base = EnsureWorkTempDir();
    const QString outside = QDir(base).filePath(QStringLiteral("x.rls"));
    // A file left by an earlier run would make the later check fail for no reason.
    QFile::remove(outside);
    const QByteArray list = ToGbk(QStringLiteral("4\t借阅单\t\t\tS_BORROW\t\r\n"));
    // The first three put the path into a member name: upwards, absolute, and with backslashes.
    // The fourth has a plain member name and carries ../x in the DID column, from which the names
    // of the .ini and .rls members are formed.
    const QList<QList<std::pair<QByteArray, QByteArray>>> forged = {
        {{"rpt.lst", list}, {"../x.rls", "evil"}},
        {{"rpt.lst", list}, {"/tmp/x.rls", "evil"}},
        {{"rpt.lst", list}, {"..\\x.rls", "evil"}},
        {{"rpt.lst", ToGbk(QStringLiteral("../x\t借阅单\t\t\tS_BORROW\t\r\n"))}},
    };
    const QVariantList before = report(9, QStringLiteral("BZ,STAITEM,RPTITEM"));
    for (int i = 0; i < forged.size(); ++i) {
        const QString path = work.filePath(QStringLiteral("forged%1.rpt").arg(i));
        ASSERT_TRUE(WriteArchive(path, forged[i], kPassword));
        prompter.clear();
        ReportImport bad(s(), 9);
        EXPECT_FALSE(bad.Open(path)) << i;
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("请确认电子文件格式是否正确！")}) << i;
        EXPECT_FALSE(QFileInfo::exists(bad.folder())) << i;
        EXPECT_FALSE(QFile::exists(outside)) << i;
        // /tmp is shared, so an unrelated x.rls may lie there; only one of 4 bytes, the length of
        // evil, counts.
        EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/x.rls")) && QFile(QStringLiteral("/tmp/x.rls")).size() == 4) << i;
    }
    EXPECT_EQ(report(9, QStringLiteral("BZ,STAITEM,RPTITEM")), before);
}

TEST_P(ReportArchiveTest, WithoutAStoredPasswordTheUserTypesItAndNothingKeepsIt)
{
    setPassword({});
    const QString archive = work.filePath(QStringLiteral("typed.rpt"));
    prompter.queuePassword(QStringLiteral("typed-pw"));
    ASSERT_TRUE(ReportExport(s()).Export({4}, archive));
    EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("导出报表"));
    EXPECT_EQ(RunProgram(QStringLiteral("unzip"), {QStringLiteral("-t"), QStringLiteral("-P"), QStringLiteral("typed-pw"), archive}), 0);
    QFile ini(QDir(sess->programDir).filePath(QStringLiteral("设置.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("typed-pw"));

    // A cancelled prompt writes nothing and says nothing more.
    prompter.clear();
    const QString none = work.filePath(QStringLiteral("cancelled.rpt"));
    // No password is queued now, which the prompter answers as a cancel; the one entry counted
    // below is the prompt itself.
    EXPECT_FALSE(ReportExport(s()).Export({4}, none));
    EXPECT_EQ(prompter.shown().size(), 1);
    EXPECT_FALSE(QFile::exists(none));
    prompter.queuePassword(QStringLiteral("wrong"));
    ReportImport in(s(), 9);
    EXPECT_FALSE(in.Open(archive));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("请确认电子文件格式是否正确！")));
    // A refusal does not use up the object: with the right password the same one opens the
    // archive.
    prompter.queuePassword(QStringLiteral("typed-pw"));
    EXPECT_TRUE(in.Open(archive));
}

TEST_P(ReportArchiveTest, BrowsingFillsTheArchiveNames)
{
    ScriptedFileChoice files;
    // The queue holds three names for four clicks, so the last click finds it empty and acts as a
    // cancelled dialog.
    files.queue(work.filePath(QStringLiteral("借阅")));
    files.queue(work.filePath(QStringLiteral("other.zip")));
    files.queue(work.filePath(QStringLiteral("in.rpt")));
    TFrm_RptOutPut out(s(), files);
    out.BrowseBtn->click();
    EXPECT_EQ(out.PathEdt->text(), work.filePath(QStringLiteral("借阅.rpt"))) << "the default extension";
    // The ending .rpt was added to a name that had none; this one has .zip and keeps it.
    out.BrowseBtn->click();
    EXPECT_EQ(out.PathEdt->text(), work.filePath(QStringLiteral("other.zip")));
    TFrm_RptInput in(s(), files, 9);
    in.BrowseBtn->click();
    EXPECT_EQ(in.FileEdt->text(), work.filePath(QStringLiteral("in.rpt")));
    in.BrowseBtn->click();
    EXPECT_EQ(in.FileEdt->text(), work.filePath(QStringLiteral("in.rpt"))) << "a cancelled dialog keeps the name";
}

TEST(ReportArchiveNames, MemberNamesHoldNoPathAndAreWrittenInGbk)
{
    // Each character that cannot stand in a file name becomes one underscore: c:*?"<>| has seven
    // of them, and the eighth underscore joins the DID. Dots stay, and U+0E01, which GBK lacks, is
    // replaced as well.
    const QList<std::pair<QString, QString>> cases = {
        {"借阅单", "借阅单_4"}, {"a/b", "a_b_4"}, {"..\\..\\x", ".._.._x_4"}, {"c:*?\"<>|", "c________4"},
        {QStringLiteral("tab\there"), "tab_here_4"}, {QStringLiteral("表\u0e01"), "表__4"}};
    for (const auto& [name, base] : cases)
        EXPECT_EQ(rptarchive::MemberBase(name, QStringLiteral("4")), base) << qPrintable(name);
    for (const char* bad : {"", ".", "..", "../x.rls", "/x", "a\\b", "c:x"})
        EXPECT_FALSE(rptarchive::PlainMemberName(QString::fromUtf8(bad))) << bad;
    // A name may begin with two dots as long as it is not just .. and has no separator: MemberBase
    // itself yields such names, as .._.._x_4 shows.
    EXPECT_TRUE(rptarchive::PlainMemberName(QStringLiteral("..x_4.rls")));
}

PELOR_BOTH_BACKENDS(ReportArchiveTest);

}  // namespace

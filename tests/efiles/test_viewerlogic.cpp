// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer window's rules and state, driven through a fake surface that records what the
// window's controls were told: displays by suffix, zoom, rotation, pages, file moves over files
// fetched from pyftpdlib, rights, Save As and the annotation page of EDI documents.
#include "efile_records_fixture.h"
#include "efiles/links/RecordEFiles.h"
#include "efiles/viewer/ViewerLogic.h"
#include "efiles/viewer/WordRecognition.h"
#include "platform/viewer/OfficeConverter.h"

#include <QTemporaryDir>

#include <stdexcept>

using namespace pelor;
using namespace pelor::test;

namespace {

// Drives ViewerLogic without a window and checks its decisions from what it tells its surface.
// FakeSurface stands in for the controls: it writes commands down and answers with values a test
// can set, while refusals and errors arrive at the prompter. The free functions for suffixes,
// zoom, pages and filters are tested on their own first. The ViewerState tests then open local
// files or files fetched from the server, and open() must come before states or commands are
// looked at. Last, text is put into Word files through LibreOffice.
const char* kNoDownload = "您没有权限下载该电子文件的权限，不能用外部工具浏览文件！";

// Most commands become lines of one log, so their order can be checked; displays, angles and web
// addresses have lists of their own. Nothing is cleared on a new open, so a test that reuses the
// surface clears what it compares.
class FakeSurface : public ViewerSurface {
public:
    int engineOpen(const QString& file) override
    {
        log << "engine " + QFileInfo(file).suffix();
        // Plays a document the box cannot show. The attempt is in the log before the exception
        // leaves.
        if (file.endsWith(".bad"))
            throw std::runtime_error("cannot show");
        // A fresh document stands at 50 percent, so the first zoom in after opening gives 65.
        engineZoomValue = 50;
        return enginePages;
    }
    int engineFileKind() const override { return 2; }
    double engineZoom() const override { return engineZoomValue; }
    void engineSetZoom(double percent) override { engineZoomValue = percent; log << "engine zoom " + QString::number(percent); }
    // The fraction is there to show that the zoom text cuts and does not round.
    void engineFitTo(int how) override { log << "engine fit " + QString::number(how); engineZoomValue = 77.6; }
    void engineGotoPage(int page) override { log << "engine page " + QString::number(page); }
    void engineSetRotation(int angle) override { angles << angle; }
    void engineSetMouseMode(int mode) override { log << "mode " + QString::number(mode); }
    bool imageOpen(const QString& file) override { log << "image " + QFileInfo(file).suffix(); return true; }
    int imagePageCount() const override { return 3; }
    int imageFileType() const override { return 1; }
    double imageZoom() const override { return imageZoomValue; }
    void imageSetZoom(double percent) override { imageZoomValue = percent; log << "image zoom " + QString::number(percent); }
    void imageFitTo(int option) override { log << "image fit " + QString::number(option); imageZoomValue = 40; }
    void imageShowPage(int page) override { log << "image page " + QString::number(page); }
    void showDisplay(ViewerDisplay d) override { shown << int(d); }
    void hideBoxes() override { log << "hide boxes"; }
    bool openOutside(const QString& file) override { log << "outside " + QFileInfo(file).suffix(); return outsideWorks; }
    void showWeb(const QString& address) override { web << address; }
    void showOffice(const QString& file) override { log << "office " + QFileInfo(file).suffix(); }
    // Writes the wait down without waiting, so the tests stay fast.
    void pause(int ms) override { log << "pause " + QString::number(ms); }

    QStringList log, web;
    QList<int> angles, shown;
    int enginePages = 1;
    double engineZoomValue = 100, imageZoomValue = 100;
    bool outsideWorks = true;
};

TEST(ViewerRules, TheDisplayFollowsTheSuffixInTheRulesOrder)
{
    const QStringList outside{"dwg", "tar.gz"};
    // Case does not matter, and the order of the rules does: a file name beginning with "http"
    // goes to the web display even as a PDF, but a folder of that name changes nothing. A listed
    // "tar.gz" matches the end of the name, while a plain .gz is not listed and falls to the
    // engine box.
    const struct {
        const char* path;
        ViewerDisplay display;
    } cases[] = {
        {"/c/a.TIF", ViewerDisplay::Engine},    {"/c/a.jpg", ViewerDisplay::Engine},
        {"/c/a.BMP", ViewerDisplay::Engine},    {"/c/a.pdf", ViewerDisplay::Engine},
        {"/c/a.11TIF", ViewerDisplay::Image},   {"/c/a.11jpg", ViewerDisplay::Image},
        {"/c/a.111BMP", ViewerDisplay::Image},  {"/c/a.htm", ViewerDisplay::Web},
        {"/c/a.HTML", ViewerDisplay::Web},      {"/c/a.djvu", ViewerDisplay::Web},
        {"/c/Http_a.pdf", ViewerDisplay::Web},  {"/c/a.doc", ViewerDisplay::Office},
        {"/c/a.DOCX", ViewerDisplay::Office},   {"/c/a.xls", ViewerDisplay::Office},
        {"/c/a.mp3", ViewerDisplay::Media},     {"/c/a.rmvb", ViewerDisplay::Media},
        {"/c/a.DWG", ViewerDisplay::Outside},   {"/c/a.tar.gz", ViewerDisplay::Outside},
        {"/c/a.gz", ViewerDisplay::Engine},     {"/c/http/a.DWG", ViewerDisplay::Outside},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseDisplay(c.path, outside), c.display) << c.path;
    // A dot in a folder's name is no suffix.
    EXPECT_EQ(UpperSuffix("/a.b/c"), "");
    EXPECT_EQ(UpperSuffix("/x/report.v2.Pdf"), ".PDF");
}

TEST(ViewerRules, ZoomRotationPagesAndFilters)
{
    // A step multiplies or divides by 1.3, drops the fraction and does not go below 5: 6 gives 7.8
    // and so 7, while 6 / 1.3 is 4.6 and is raised to 5. Out does not exactly undo in: 169 goes to
    // 219, and 219 back to 168.
    const struct {
        double from;
        int in, out;
    } zooms[] = {{6, 7, 5}, {5, 6, 5}, {100, 130, 76}, {130, 169, 100}, {169, 219, 130}, {219, 284, 168}, {4, 5, 5}};
    for (const auto& z : zooms) {
        EXPECT_EQ(ZoomedIn(z.from), z.in) << z.from;
        EXPECT_EQ(ZoomedOut(z.from), z.out) << z.from;
    }
    EXPECT_EQ(ZoomText(219.7), "219%");
    EXPECT_EQ(ZoomEntry("150%"), 150);
    // Only percentages from the list are taken, from 5% to 250%.
    EXPECT_FALSE(ZoomEntry("151%"));
    EXPECT_EQ(ZoomList().size(), 12);
    EXPECT_EQ(ZoomList().first().first, "5%");
    EXPECT_EQ(ZoomList().last().second, 250);

    QList<int> right, left;
    // The angle counts against the clock, so a clockwise turn goes from 0 to 270 and then down.
    // Four turns either way end at 0.
    for (int i = 0, a = 0, b = 0; i < 4; ++i) {
        right << (a = RotatedClockwise(a));
        left << (b = RotatedCounterClockwise(b));
    }
    EXPECT_EQ(right, (QList<int>{270, 180, 90, 0}));
    EXPECT_EQ(left, (QList<int>{90, 180, 270, 0}));

    // A page is a whole number from 1 to the page count; blanks around it are ignored.
    for (const char* bad : {"0", "6", "x", "", "-1", "2.5"})
        EXPECT_FALSE(PageFromText(bad, 5)) << bad;
    EXPECT_EQ(PageFromText(" 5 ", 5), 5);

    EXPECT_EQ(SaveAsFilter("/w/Efile/3_12.pdf"), "pdf files (*.pdf)|*.pdf");
    // The filter text holds a label and a pattern divided by a bar; the dialog needs just the part
    // before the bar.
    EXPECT_EQ(DialogFilter(SaveAsFilter("/w/a.pdf")), "pdf files (*.pdf)");
    // The label takes at most eight characters of the suffix, while the pattern keeps all ten.
    EXPECT_EQ(SaveAsFilter("/w/a.abcdefghij"), "abcdefgh files (*.abcdefghij)|*.abcdefghij");
    EXPECT_EQ(SaveAsFilter("/w.d/noext"), "");
    EXPECT_EQ(SaveAsTarget("/out/copy", "/w/a.pdf"), "/out/copy.pdf");
    // A suffix already there in other case is kept and not added twice.
    EXPECT_EQ(SaveAsTarget("/out/copy.PDF", "/w/a.pdf"), "/out/copy.PDF");

    // Blanks inside a line go as well as the line ends, which suits Chinese text, where words are
    // not parted by spaces.
    EXPECT_EQ(JoinRecognisedLines("第 一 行\r\n 二 \n三"), "第一行二三");
}

TEST(ViewerRules, TheEdiPageCarriesTheDocumentAndTheControl)
{
    const QStringList lines = EdiPageText("C:\\scan\\a.edi").split("\r\n");
    ASSERT_EQ(lines.size(), 36);  // 35 lines, each ended by CR LF
    EXPECT_EQ(lines.first(), "<html>");
    // The path stands inside a script string, so each backslash has to be doubled.
    EXPECT_EQ(lines[6], "\tvar pp = OpenEDI(\"C:\\\\scan\\\\a.edi\",\"\",0);");
    EXPECT_EQ(lines[9], "\t}catch(e){\t");
    EXPECT_TRUE(lines.contains("    DWebPostil1.PenWidth =3;"));
    EXPECT_TRUE(lines.contains("\tDWebPostil1.OutFileName = ediname;\t"));
    EXPECT_TRUE(lines.contains("<BODY onload=\"return button5_onclick();\">"));
    EXPECT_TRUE(lines.contains("<OBJECT id=DWebPostil1 "));
    EXPECT_TRUE(lines.contains(
        " CODEBASE=\"c:\\edi\\WebPostil.cab#version=1,0,0,1\" VIEWASTEXT><PARAM NAME=\"_Version\" VALUE=\"65536\">"
        "<PARAM NAME=\"_ExtentX\" VALUE=\"2487\"><PARAM NAME=\"_ExtentY\" VALUE=\"291\">"
        "<PARAM NAME=\"_StockProps\" VALUE=\"0\"></OBJECT></P>"));
    // The CR LF after the last line leaves an empty entry at the end, so the closing tag is the
    // one before it.
    EXPECT_EQ(lines[lines.size() - 2], "</HTML>");
}

class ViewerState : public EFileRecordsDb {
protected:
    // Describes a window on record 7 of library 3 with no file list and no outside suffixes; tests
    // add these where they need them.
    ViewerOpening opening(const QString& file, bool download = true)
    {
        ViewerOpening o;
        o.fileName = file;
        o.libCode = "3";
        o.tableName = "D_FILE3";
        o.recordDid = "7";
        o.allowDownload = download;
        return o;
    }
    // Writes a small file and returns its path, for tests that need a local copy but no server.
    QString local(const QString& name, const QByteArray& bytes = "x")
    {
        const QString path = programPath("cache/" + name);
        writeFile(path, bytes);
        return path;
    }
    // One surface serves all the viewers of a test, so its lists run on from one viewer to the
    // next.
    FakeSurface surface;
};

TEST_P(ViewerState, WithoutTheDownloadRightOutsideWebOfficeAndMediaAreRefusedWhileAPdfShows)
{
    for (const char* name : {"a.HTM", "b.DOC", "c.MP3"}) {
        prompter.clear();
        ViewerLogic v(s(), surface, opening(local(name), false));
        v.open();
        EXPECT_EQ(prompter.texts(), QStringList{kNoDownload}) << name;
        EXPECT_TRUE(surface.log.contains("hide boxes"));
        EXPECT_TRUE(surface.web.isEmpty());
    }
    prompter.clear();
    ViewerOpening withBrowser = opening(local("d.dwg"), false);
    // The list is in capitals and the file's suffix is not: they still match, and the missing
    // right stops the file before the desktop is asked.
    withBrowser.outsideSuffixes = {"DWG"};
    ViewerLogic outside(s(), surface, withBrowser);
    outside.open();
    EXPECT_EQ(prompter.texts(), QStringList{kNoDownload});
    EXPECT_FALSE(outside.states().settingsMenus);
    EXPECT_FALSE(surface.log.contains("outside dwg"));

    prompter.clear();
    surface.log.clear();
    surface.enginePages = 4;
    ViewerLogic pdf(s(), surface, opening(local("e.pdf"), false));
    pdf.open();
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(surface.log.first(), "engine pdf");
    EXPECT_EQ(pdf.display(), ViewerDisplay::Engine);
    EXPECT_EQ(pdf.pageCount(), 4);
    // A PDF is shown inside the window, so without the right it opens, but saving it stays off.
    EXPECT_FALSE(pdf.states().saveAs);
    EXPECT_TRUE(pdf.states().settingsMenus);
}

TEST_P(ViewerState, WithTheDownloadRightTheOtherDisplaysShowAndTheDesktopsFailureIsTold)
{
    ViewerLogic doc(s(), surface, opening(local("a.docx")));
    doc.open();
    EXPECT_TRUE(surface.log.contains("office docx"));
    EXPECT_EQ(surface.shown.last(), int(ViewerDisplay::Office));
    ViewerLogic page(s(), surface, opening(local("b.html")));
    page.open();
    // A local page goes to the web display as its plain path.
    EXPECT_EQ(surface.web.last(), programPath("cache/b.html"));
    EXPECT_FALSE(page.states().viewTools);

    ViewerOpening o = opening(local("c.dwg"));
    o.outsideSuffixes = {"dwg"};
    // Makes the desktop refuse the file, which must end in a message to the user.
    surface.outsideWorks = false;
    ViewerLogic outside(s(), surface, o);
    outside.open();
    EXPECT_EQ(prompter.texts(), QStringList{"打开该文件的Exe文件不存在,请安装打开该文件的应用程序！"});
    // Without the record's list a media file has no row to stream from.
    surface.web.clear();
    ViewerLogic media(s(), surface, opening(local("d.mp3")));
    media.open();
    EXPECT_TRUE(surface.web.isEmpty());
}

TEST_P(ViewerState, TwoEdiDocumentsEachGetAPageOfTheirOwn)
{
    QStringList pages;
    for (const char* name : {"first.edi", "second.edi"}) {
        ViewerLogic v(s(), surface, opening(local(name)));
        v.open();
        ASSERT_FALSE(surface.web.isEmpty());
        pages << QString::fromLocal8Bit(readAll(surface.web.last()));
        // The page written for the document takes its place as the current file.
        EXPECT_TRUE(v.currentFile().endsWith(".htm"));
    }
    EXPECT_TRUE(pages[0].contains("first.edi"));
    EXPECT_TRUE(pages[1].contains("second.edi"));
    EXPECT_FALSE(pages[1].contains("first.edi"));
    // A listed "htm" sends the written page to the desktop.
    ViewerOpening o = opening(local("third.edi"));
    // The suffix is looked up again for the written page, so the list needs "htm" and not "edi"
    // for this to happen.
    o.outsideSuffixes = {"htm"};
    ViewerLogic outside(s(), surface, o);
    outside.open();
    EXPECT_TRUE(surface.log.contains("outside htm"));
}

TEST_P(ViewerState, ZoomRotationAndPagesActOnTheEngineBox)
{
    surface.enginePages = 5;
    ViewerLogic v(s(), surface, opening(local("a.pdf")));
    v.open();
    ViewerStates st = v.states();
    // On page 1 of 5 only the forward commands are on. The file commands are off because the
    // opening has no list.
    EXPECT_FALSE(st.firstPage || st.prevPage);
    EXPECT_TRUE(st.nextPage && st.lastPage);
    EXPECT_FALSE(st.prevFile || st.nextFile);

    // Sets a known start, since opening left the zoom at 50.
    v.zoomTo("100%");
    QStringList seen;
    for (int i = 0; i < 4; ++i) {
        v.zoomIn();
        seen << v.zoomText();
    }
    // Every step starts from the whole number before it: 169 gives 219.7, shown and kept as 219,
    // and 219 gives 284.7, kept as 284.
    EXPECT_EQ(seen, (QStringList{"130%", "169%", "219%", "284%"}));
    v.zoomTo("6%");  // no entry: ignored
    EXPECT_EQ(v.zoomText(), "284%");
    v.zoomTo("5%");
    // 5 / 1.3 is 3.8, which is held at the lower limit of 5.
    v.zoomOut();
    EXPECT_EQ(v.zoom(), 5);
    v.fitWidth();
    EXPECT_EQ(v.zoomText(), "77%");

    for (int i = 0; i < 4; ++i)
        v.rotateClockwise();
    EXPECT_EQ(surface.angles, (QList<int>{270, 180, 90, 0}));

    for (const char* bad : {"0", "6", "x"}) {
        EXPECT_FALSE(v.gotoPage(bad));
        // A refused entry leaves the page where it was.
        EXPECT_EQ(v.page(), 1) << bad;
    }
    EXPECT_TRUE(v.gotoPage("5"));
    EXPECT_EQ(v.page(), 5);
    EXPECT_EQ(surface.log.last(), "engine page 5");
    // The states are a copy taken at the time of the call, so they are asked for again after the
    // move.
    st = v.states();
    EXPECT_FALSE(st.nextPage || st.lastPage);
    EXPECT_TRUE(st.firstPage && st.prevPage);
    v.previousPage();
    v.firstPage();
    EXPECT_EQ(v.page(), 1);

    // A one-page file disables all four page commands.
    surface.enginePages = 1;
    ViewerLogic one(s(), surface, opening(local("b.pdf")));
    one.open();
    st = one.states();
    EXPECT_FALSE(st.firstPage || st.prevPage || st.nextPage || st.lastPage);
}

TEST_P(ViewerState, ADocumentTheBoxCannotShowGivesItsMessageAndTheWindowGoesOn)
{
    ViewerLogic v(s(), surface, opening(local("broken.bad")));
    v.open();
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, "浏览出错！");
    EXPECT_EQ(prompter.shown()[0].caption, "信息提示");
    EXPECT_EQ(v.pageCount(), 0);
    // After a failed opening there are no pages, and the commands must do no harm: the page stays
    // 1.
    v.nextPage();
    v.zoomIn();
    EXPECT_EQ(v.page(), 1);
}

TEST_P(ViewerState, FilesFetchedFromTheServerMoveBetweenTheImageControlAndTheBox)
{
    storeFile(1, 7, "扫描", "11TIF", "tiff bytes");
    storeFile(2, 7, "正文", "pdf", "pdf bytes");
    ViewerOpening o = opening({});
    o.fileList = ListRecordEFiles(s(), "3", "7");
    ASSERT_EQ(o.fileList->size(), 2);
    // The caller fetches the first file itself; the moves between files fetch theirs through the
    // viewer.
    o.fileName = FetchEFileToCache(s(), &o.fileList->at(0), "3");
    ASSERT_FALSE(o.fileName.isEmpty());
    EXPECT_EQ(readAll(o.fileName), "tiff bytes");
    ViewerLogic v(s(), surface, o);
    v.open();
    EXPECT_EQ(v.display(), ViewerDisplay::Image);
    EXPECT_EQ(v.pageCount(), 3);
    EXPECT_EQ(v.zoom(), 40);  // fitted to the window
    EXPECT_FALSE(v.states().prevFile);
    EXPECT_TRUE(v.states().nextFile);
    v.nextPage();
    EXPECT_EQ(surface.log.last(), "image page 2");
    // The name comes from the row's title and suffix, not from the name of the cached copy.
    EXPECT_EQ(v.proposedSaveName(), "扫描.11TIF");

    v.nextFile();
    // Files are counted from 1.
    EXPECT_EQ(v.fileIndex(), 2);
    EXPECT_EQ(readAll(v.currentFile()), "pdf bytes");
    EXPECT_EQ(v.display(), ViewerDisplay::Engine);
    // A new file starts on its first page, although page 2 was shown in the one before.
    EXPECT_EQ(v.page(), 1);
    surface.log.clear();
    v.zoomIn();
    v.lastPage();
    // The fresh document stands at 50 and 50 × 1.3 is 65; it has a single page, so the last page
    // is 1.
    EXPECT_EQ(surface.log, (QStringList{"engine zoom 65", "engine page 1"}));
    EXPECT_TRUE(v.states().prevFile);
    EXPECT_FALSE(v.states().nextFile);
    EXPECT_EQ(v.saveAsFilter(), "pdf files (*.pdf)|*.pdf");
    EXPECT_EQ(v.proposedSaveName(), "正文.pdf");

    // Save As copies the local copy, the suffix added to a bare name.
    ASSERT_TRUE(QDir().mkpath(programPath("out")));
    ASSERT_TRUE(v.saveAs(programPath("out/copy")));
    EXPECT_EQ(readAll(programPath("out/copy.pdf")), "pdf bytes");
    // Save As does not create missing folders; it fails with a message.
    EXPECT_FALSE(v.saveAs(programPath("no/such/folder/x.pdf")));
    EXPECT_EQ(prompter.texts().last(), "保存失败！");

    // Without the list no name is proposed.
    ViewerLogic bare(s(), surface, opening(v.currentFile()));
    bare.open();
    EXPECT_EQ(bare.proposedSaveName(), "");
}

TEST_P(ViewerState, AMediaFileOfTheListIsStreamedFromItsServer)
{
    // Name and path are stored with blanks around them, which must be trimmed before they go into
    // the stream's address.
    run("INSERT INTO E_FILE3 (DID, PID, PZM, EFILENAME, PATHNAME, EXT, TITLE, STATUS, ATTR, ATTREX) "
        "VALUES (9, 7, 'ftp', ' song.mp3 ', ' E_File3\\2009 ', 'mp3', '歌', 0, 0, 0)");
    ftpConfig();
    ViewerOpening o = opening(local("3_9.mp3"));
    o.fileList = ListRecordEFiles(s(), "3", "7");
    ViewerLogic v(s(), surface, o);
    v.open();
    ASSERT_FALSE(surface.web.isEmpty());
    // The backslash inside the stored path stays as it is; slashes are put only around the path.
    EXPECT_EQ(surface.web.last(), "mms://127.0.0.1/E_File3\\2009/song.mp3");
}

TEST_P(ViewerState, OpeningAsksThePrintRightOnceUsingACountedGrant)
{
    // With this table emptied, the answer depends on the counted grant in S_TMPRIGHT, which starts
    // with three uses.
    run("DELETE FROM S_MROPER");
    run("INSERT INTO D_FILE3(DID,PID,TITLE,ATTR,STATUS,CREATOR) VALUES(7,0,'t',0,0,'maker')");
    run("INSERT INTO S_TMPRIGHT(DID,PID,SRCTENNAME,GID,QXLX,FQFS,FQCS,CLJG,FQZT) VALUES(1,7,'D_FILE3',10,4,0,3,0,1)");
    {
        ViewerLogic v(s(), surface, opening(local("a.pdf")));
        v.open();
        EXPECT_TRUE(v.canPrint());
        EXPECT_TRUE(v.states().print);
    }
    // Opening, canPrint() and states() together cost one use, 3 to 2: the right is asked at
    // opening and the answer kept.
    EXPECT_EQ(text("SELECT FQCS FROM S_TMPRIGHT WHERE DID=1").toInt(), 2);
    // The grant row is still there but has no use left, so printing is refused.
    run("UPDATE S_TMPRIGHT SET FQCS=0");
    ViewerLogic refused(s(), surface, opening(local("a.pdf")));
    refused.open();
    EXPECT_FALSE(refused.states().print);
}

}  // namespace

// The Word tests below use no database, so they are plain tests and run once.
PELOR_BOTH_BACKENDS(ViewerState);

// 识别到word..: the text becomes the first paragraph, in a new file made from TEMP1.DOC and in an
// existing one, through LibreOffice.
TEST(WordRecognition, TheTextBecomesTheFirstParagraph)
{
    // The paragraph goes after the declarations and before the first old paragraph, and "<" is
    // escaped so that the text cannot break the XML.
    EXPECT_EQ(InsertFirstParagraph("<office:body><office:text><text:sequence-decls/><text:p>old</text:p>"
                                   "</office:text></office:body>",
                                   "a<b"),
              "<office:body><office:text><text:sequence-decls/><text:p>a&lt;b</text:p><text:p>old</text:p>"
              "</office:text></office:body>");
    // An empty, self-closed body has to be opened to take the paragraph. Without a text body the
    // result is empty.
    EXPECT_EQ(InsertFirstParagraph("<office:text/>", "x"), "<office:text><text:p>x</text:p></office:text>");
    EXPECT_EQ(InsertFirstParagraph("<no body/>", "x"), "");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray oldTmp = qgetenv("TMPDIR");
    // Sends temporary files into the test's own folder, which is removed with it; the old value is
    // put back at the end.
    qputenv("TMPDIR", dir.path().toLocal8Bit());
    const QString txt = QDir(dir.path()).filePath("TEMP1.txt");
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("blank template line\n");
    // Closed before the conversion, so that the buffered line is on disk when LibreOffice reads
    // it.
    f.close();
    const OfficeConversion office{dir.path(), 120000};
    const QString made = ConvertOfficeFile(txt, "doc:MS Word 97", "doc", office);
    // The template is looked up under exactly this name in the folder passed to
    // PutTextIntoWordFile.
    ASSERT_TRUE(QFile::rename(made, QDir(dir.path()).filePath("TEMP1.DOC")));
    const QString target = QDir(dir.path()).filePath("result.DOC");
    // The target does not exist yet, so this call starts it from the template; the next one
    // changes the file made here.
    ASSERT_TRUE(PutTextIntoWordFile(target, "识别文本", dir.path()));
    ASSERT_TRUE(PutTextIntoWordFile(target, "second", dir.path()));
    const QString back = ConvertOfficeFile(target, "txt:Text (encoded):UTF8", "txt", office);
    QFile t(back);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    // The export may begin with a byte order mark, which would spoil the comparison of the first
    // line.
    const QStringList lines = QString::fromUtf8(t.readAll()).remove(QChar(0xFEFF)).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    // Each call inserts at the top, so the latest text comes first and the template's own line
    // last.
    EXPECT_EQ(lines[0].trimmed(), "second");
    EXPECT_EQ(lines[1].trimmed(), "识别文本");
    EXPECT_EQ(lines[2].trimmed(), "blank template line");
    // Without TEMP1.DOC a new file cannot be started.
    EXPECT_FALSE(PutTextIntoWordFile(QDir(dir.path()).filePath("none/x.DOC"), "t", "/no/such/folder"));
    qputenv("TMPDIR", oldTmp);
}

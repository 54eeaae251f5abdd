// SPDX-License-Identifier: GPL-3.0-or-later
// The report designer on the engine's templates: bands of cells made, saved and opened again, the
// report datasets' fields inserted and dropped with the field list they keep, pictures told by their
// signature, and the new template.
#include "platform/ScriptedPrompter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDesign.h"
#include "platform/report/forms/ReportPainter.h"
#include "platform/report/forms/TLabelPanel.h"
#include "platform/report/forms/TReportDesigner.h"
#include "platform/report/forms/TReportFieldDialog.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::report;

namespace {

// The dialog test leans on this order. The tree's first entry must be MYDATAFILE and its first
// field 文件_题名, because the test picks item 0, child 0. Three of the names are expected under
// Chinese captions, USERSQL under its own name.
const QList<ReportDataset> kDatasets{
    {"MYDATAFILE", "D_FILE3", {"文件_题名", "文件_页数"}},
    {"mydatavol", "D_VOL3", {"案卷_案卷号"}},
    {"mydataefile", "E_FILE3", {"电子文件_题名"}},
    {"USERSQL", "", {"合计"}},
};

// Acts on the modal window once it is shown.
void whenModal(std::function<void(QWidget*)> act)
{
    // The zero timer fires only when an event loop runs, so call this just before the blocking
    // call that opens the window; that window's own loop then runs the lambda. If no modal window
    // is up yet, the lambda queues itself again. It holds a copy of act because it outlives this
    // call.
    QTimer::singleShot(0, [act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            whenModal(act);
            return;
        }
        act(w);
    });
}

class Designer : public ::testing::Test {
protected:
    // Members are built in declaration order and destroyed in reverse, so the prompter handed to
    // the designer exists before it and outlives it.
    ScriptedPrompter prompter;
    TReportDesigner designer{prompter, nullptr, 96};
};

int countIn(const QStringList& texts, const QString& prefix)
{
    // Matches on the prefix, so "R" counts R1 to R60 in one go. It would also count other page
    // text that begins with R.
    return int(std::count_if(texts.begin(), texts.end(), [&](const QString& t) { return t.startsWith(prefix); }));
}

}  // namespace

TEST_F(Designer, ATemplateMadeHereSavesReadsBackPreparesAndOpensAgain)
{
    // Without a template, Open starts from the new one, which has a page header and a master data
    // band. Switching the title on makes the three boxes expected below.
    designer.Open(std::nullopt, kDatasets, {});
    designer.SetBand(BandKind::Title, true);
    TLabelPanel* title = designer.bandPanel(BandKind::Title);
    ASSERT_NE(title, nullptr);
    // One box per band, in the engine's order.
    EXPECT_EQ(designer.findChildren<QWidget*>(QRegularExpression("^band[0-4]$")).size(), 3);
    // AddTextCell names no band: the cell goes to the current panel, so the panel is chosen first.
    // The text, font and alignment calls that follow likewise name no cell and reach the one just
    // added.
    designer.setCurrentPanel(title);
    TDummyLabel* heading = designer.AddTextCell();
    ASSERT_NE(heading, nullptr);
    title->SetCurrentLabelText("文件目录");
    designer.SetFontName("宋体");
    designer.SetFontSize(16);
    designer.SetFontStyle(bill::fsBold, true);
    designer.SetAlignment(Qt::AlignHCenter);

    TLabelPanel* data = designer.bandPanel(BandKind::MasterData);
    ASSERT_NE(data, nullptr);
    designer.setCurrentPanel(data);
    // The dropped text splits in two: the cell keeps only the label, as ["文件_题名"], while the field
    // list keeps the whole line with its dataset.
    ASSERT_TRUE(designer.DropField(data->labels().first(), "MYDATAFILE.\"文件_题名\""));
    // SavedTemplate and SavedBytes are both read after this call. The bytes go through
    // ReadTemplate, and the result must equal the saved template as a value and when written
    // again.
    designer.Save();
    const std::optional<ReportTemplate> saved = designer.SavedTemplate();
    ASSERT_TRUE(saved);
    QString error;
    const std::optional<ReportTemplate> read = ReadTemplate(designer.SavedBytes(), &error);
    ASSERT_TRUE(read) << qPrintable(error);
    EXPECT_EQ(WriteTemplate(*read), WriteTemplate(*saved));
    EXPECT_EQ(*read, *saved);
    ASSERT_EQ(saved->bands.size(), 3);
    EXPECT_EQ(saved->bands[0].kind, BandKind::Title);
    const ReportCell& h = saved->bands[0].cells.first();
    EXPECT_EQ(h.text, "文件目录");
    EXPECT_TRUE(h.font.bold);
    EXPECT_EQ(h.font.pointSize, 16);
    EXPECT_EQ(h.font.family, "宋体");
    EXPECT_TRUE(h.align & Qt::AlignHCenter);
    const ReportCell& field = saved->band(BandKind::MasterData)->cells.first();
    EXPECT_EQ(field.text, "[\"文件_题名\"]");
    EXPECT_EQ(field.borders, (ReportBorders{true, true, true, true, 0.2}));
    EXPECT_EQ(field.rect, NewReportTemplate().band(BandKind::MasterData)->cells.first().rect);  // not moved: exact
    EXPECT_EQ(designer.FieldLines(), QStringList{"MYDATAFILE.\"文件_题名\""});

    // 60 rows on A4 with 10 mm margins and bands of 8 mm: 32 on the first page, 28 on the second.
    QList<QVariantList> rows;
    for (int i = 1; i <= 60; ++i)
        rows << QVariantList{QStringLiteral("R%1").arg(i)};
    Report report;
    report.setTemplate(*saved);
    // The report gets a factory that builds a new MemoryRows on each call, and the captured copy
    // of rows frees it from the local list. The column name is the bare label, the same text that
    // stands between the quotes in the cell.
    report.setRows([rows] { return std::make_unique<MemoryRows>(QStringList{"文件_题名"}, rows); });
    ASSERT_TRUE(report.prepare());
    ASSERT_EQ(report.pageCount(), 2);
    // A4 leaves 297 - 20 = 277 mm of height. Title and page header take 16 mm, and 261 / 8 gives
    // 32 whole rows. The remaining 28 need 224 mm, which page two has room for. The title's text
    // is expected on the first page only.
    EXPECT_EQ(countIn(report.pageTexts(0), "R"), 32);
    EXPECT_EQ(countIn(report.pageTexts(1), "R"), 28);
    EXPECT_EQ(countIn(report.pageTexts(0), "文件目录"), 1);
    EXPECT_EQ(countIn(report.pageTexts(1), "文件目录"), 0);

    TReportDesigner again(prompter, nullptr, 96);
    again.Open(read, kDatasets, designer.FieldLines());
    EXPECT_TRUE(again.HasBand(BandKind::Title));
    EXPECT_TRUE(again.HasBand(BandKind::PageHeader));
    EXPECT_FALSE(again.HasBand(BandKind::Summary));
    EXPECT_EQ(again.bandPanel(BandKind::MasterData)->labels().size(), 5);
    EXPECT_EQ(again.bandPanel(BandKind::Title)->labels().first()->caption(), "文件目录");
    // CurrentTemplate is read without a Save. Equality here means that turning cells into labels
    // and back loses nothing, and that opening alone does not count as a change.
    EXPECT_EQ(again.CurrentTemplate(), *read);
    EXPECT_FALSE(again.Modified());
}

TEST_F(Designer, TheFieldDialogShowsCaptionsAndInsertsEachFieldOnce)
{
    // The list starts with a line that no cell uses. It stays through the insertions below, since
    // this test does not save.
    designer.Open(std::nullopt, kDatasets, {"USERSQL.\"合计\""});
    TReportFieldDialog dialog(kDatasets);
    QStringList captions;
    for (int i = 0; i < dialog.tree()->topLevelItemCount(); ++i)
        captions << dialog.tree()->topLevelItem(i)->text(0);
    EXPECT_EQ(captions, (QStringList{"文件信息", "案卷信息", "电子文件信息", "USERSQL"}));
    // The second round picks the same field again, and the list must still hold it once.
    for (int round = 0; round < 2; ++round) {
        whenModal([](QWidget* w) {
            auto* tree = w->findChild<QTreeWidget*>("tvFields");
            tree->setCurrentItem(tree->topLevelItem(0)->child(0));
            // This click is the only thing that ends the dialog; InsertField would not return
            // without it.
            w->findChild<QPushButton*>("btnInsert")->click();
        });
        designer.InsertField();
    }
    EXPECT_EQ(designer.FieldLines(), (QStringList{"MYDATAFILE.\"文件_题名\"", "USERSQL.\"合计\""}));
    designer.InsertChosenField("mydatavol", "案卷_案卷号");
    // The lines follow character codes, not the order of insertion: M (77) comes before U (85),
    // and lowercase m (109) after both. The dataset name keeps the spelling it was given.
    EXPECT_EQ(designer.FieldLines(),
              (QStringList{"MYDATAFILE.\"文件_题名\"", "USERSQL.\"合计\"", "mydatavol.\"案卷_案卷号\""}));
    QString dataset, label;
    EXPECT_TRUE(TReportFieldDialog::ParseDragText("MYDATAFILE.\"文件_题名\"", &dataset, &label));
    EXPECT_EQ(dataset, "MYDATAFILE");
    EXPECT_EQ(label, "文件_题名");
    EXPECT_FALSE(TReportFieldDialog::ParseDragText("no field", &dataset, &label));
}

TEST_F(Designer, DroppedFieldsAndTheFieldListThatSavingPrunes)
{
    designer.Open(std::nullopt, kDatasets, {});
    TLabelPanel* data = designer.bandPanel(BandKind::MasterData);
    designer.setCurrentPanel(data);
    TDummyLabel* text = data->labels().at(0);
    // The dataset was opened as mydatavol. The upper-case spelling is accepted, and the field list
    // keeps it as dropped.
    ASSERT_TRUE(designer.DropField(text, "MYDATAVOL.\"案卷_案卷号\""));
    EXPECT_EQ(text->caption(), "[\"案卷_案卷号\"]");
    TDummyLabel* picture = designer.AddPictureCell();
    ASSERT_TRUE(designer.DropField(picture, "MYDATAFILE.\"文件_题名\""));
    // A picture cell takes the bare label as its "field" extra, where a text cell takes it into
    // its caption in brackets and quotes.
    EXPECT_EQ(picture->extra("field").toString(), "文件_题名");
    // MYDATARM is not among the opened datasets. The drop still succeeds and sets the cell's text,
    // but adds no line to the field list.
    ASSERT_TRUE(designer.DropField(data->labels().at(1), "MYDATARM.\"文件_页数\""));
    EXPECT_EQ(designer.FieldLines(), (QStringList{"MYDATAFILE.\"文件_题名\"", "MYDATAVOL.\"案卷_案卷号\""}));

    // The only cell that uses 文件_题名 goes: saving drops its line.
    data->ClearSelection(false);
    // The selection is emptied first so that DeleteCells takes the picture alone. The band had
    // five cells, the picture made six, and five are left.
    data->SelectLabel(picture);
    designer.DeleteCells();
    designer.Save();
    EXPECT_EQ(designer.FieldLines(), QStringList{"MYDATAVOL.\"案卷_案卷号\""});
    const ReportBand* band = designer.SavedTemplate()->band(BandKind::MasterData);
    EXPECT_EQ(band->cells.size(), 5);
    EXPECT_EQ(band->cells.at(1).text, "[\"文件_页数\"]");
}

TEST_F(Designer, ANewTemplateAndLeavingWithoutSaving)
{
    const ReportTemplate t = NewReportTemplate();
    ASSERT_EQ(t.bands.size(), 2);
    for (const ReportBand& b : t.bands) {
        ASSERT_EQ(b.cells.size(), 5) << int(b.kind);
        // Cells are measured from the left margin: 210 mm of paper less two margins of 10 mm
        // leaves 190, where the fifth cell ends.
        EXPECT_DOUBLE_EQ(b.cells.at(4).rect.right(), 190);
        EXPECT_TRUE(b.cells.at(2).borders.any());
    }
    EXPECT_EQ(t.page.width, 210);
    EXPECT_FALSE(t.page.landscape);

    designer.Open(std::nullopt, kDatasets, {});
    EXPECT_EQ(designer.bandPanel(BandKind::PageHeader)->labels().size(), 5);
    // This one change makes Exit ask. The answer has to be queued before Exit is called; false
    // declines saving, so there is no saved template and the dialog ends as rejected.
    designer.AddTextCell();
    prompter.queueAnswers({false});
    designer.Exit();
    EXPECT_EQ(prompter.texts(), QStringList{"报表已修改，是否保存？"});
    EXPECT_FALSE(designer.SavedTemplate());
    EXPECT_EQ(designer.result(), QDialog::Rejected);

    // Drops the question recorded by Exit, so that the count below sees only what About shows.
    prompter.clear();
    designer.About();
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown().first().text, "档案管理系统－报表设计器\nV1.0 buid 2004-10-28");
}

TEST(ReportPictures, AreToldByTheirSignatureAndDrawnByThePainter)
{
    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    auto encoded = [&](const char* format) {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        red.save(&buf, format);
        return bytes;
    };
    QTemporaryDir dir;
    const QString png = dir.filePath("red.png");
    red.save(png);
    // ImageMagick makes what Qt does not write: GIF and a big-endian TIFF.
    auto converted = [&](const QStringList& args, const QString& out) {
        QProcess p;
        p.start("convert", QStringList{png} + args + QStringList{out});
        p.waitForFinished(30000);
        QFile f(out);
        // If convert is not installed or fails, no output file exists and an empty array comes
        // back. The isEmpty assertion in the loop then stops the whole test instead of passing a
        // missing picture on.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const struct {
        const char* name;
        QByteArray bytes;
        const char* format;
    } cases[] = {
        {"JPEG", encoded("JPEG"), "JPEG"},
        {"PNG", encoded("PNG"), "PNG"},
        {"BMP", encoded("BMP"), "BMP"},
        {"TIFF II", converted({"-endian", "LSB"}, dir.filePath("ii.tif")), "TIFF"},
        {"TIFF MM", converted({"-endian", "MSB"}, dir.filePath("mm.tif")), "TIFF"},
        {"GIF", converted({}, dir.filePath("red.gif")), "GIF"},
        {"random", QByteArray("\x13\x37 IM not a picture at all"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty());
        // A null format marks bytes that are no picture. EXPECT_STREQ treats two null pointers as
        // equal, so the random case needs no branch here.
        EXPECT_STREQ(PictureFormat(c.bytes), c.format);
        ReportTemplate t;
        ReportBand band;
        ReportCell cell;
        cell.kind = ReportCell::Kind::Picture;
        // Must equal the column name given to MemoryRows below, or the cell finds no picture
        // bytes.
        cell.field = "PIC";
        cell.rect = QRectF(0, 0, 40, 40);
        band.height = 40;
        band.cells << cell;
        t.bands << band;
        Report report;
        report.setTemplate(t);
        const QList<QVariantList> rows{{c.bytes}};
        report.setRows([rows] { return std::make_unique<MemoryRows>(QStringList{"PIC"}, rows); });
        ASSERT_TRUE(report.prepare());
        QImage page(400, 400, QImage::Format_RGB32);
        page.fill(Qt::white);
        // 96 / 0.0254 is 3779.5, rounded to 3780 dots per metre. At 3.78 pixels per millimetre the
        // cell's middle, 30 mm in, falls on pixel 113. The resolution is set before the painter is
        // opened on the image.
        page.setDotsPerMeterX(3780);  // 96 dpi
        page.setDotsPerMeterY(3780);
        QPainter painter(&page);
        PaintPage(painter, report, 0);
        painter.end();
        // The cell lies 10 mm in (the margins), 40 mm wide: its middle at 30 mm.
        const QColor middle = page.pixelColor(113, 113);
        if (c.format) {
            // Loose limits leave room for JPEG loss and scaling. The random bytes must leave the
            // page white.
            EXPECT_GT(middle.red(), 200);
            EXPECT_LT(middle.green(), 60);
        } else {
            EXPECT_EQ(middle, QColor(Qt::white));
        }
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pdf/PdfSeal.h"

#include "platform/Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace pelor {
namespace {

// The family of the "Chinese" font object: a CJK font that the PDF writer embeds.
const char* const kSealFamilies[] = {"Noto Sans CJK SC", "Noto Serif CJK SC", "WenQuanYi Zen Hei"};

// The families are tried in the order of the list, so the second and third count only where the
// ones before them are not installed.
QFont SealFont(int pointSize)
{
    QFont font;
    font.setFamilies({QString::fromLatin1(kSealFamilies[0]), QString::fromLatin1(kSealFamilies[1]),
                      QString::fromLatin1(kSealFamilies[2])});
    font.setPointSize(pointSize);
    return font;
}

// The seal: a frame of five rows split in two cells, one text in each cell.
constexpr int kSealWidth = 180, kSealHeight = 120, kRows = 5;

// The caller sets the pen, which draws both frame and texts, and the painter's unit is the unit of
// box. Texts run row by row: text i goes to row i / 2, column i % 2. In a box of 180 by 120 the
// rows are 24 high and text 7 lands in row 3, right cell, 72 below the top.
void DrawSeal(QPainter& painter, const QRectF& box, const SealTexts& texts, int pointSize)
{
    painter.drawRect(box);
    const qreal rowHeight = box.height() / kRows;
    for (int row = 1; row < kRows; ++row)
        painter.drawLine(QPointF(box.left(), box.top() + row * rowHeight),
                         QPointF(box.right(), box.top() + row * rowHeight));
    const qreal middle = box.left() + box.width() / 2;
    painter.drawLine(QPointF(middle, box.top()), QPointF(middle, box.bottom()));
    painter.setFont(SealFont(pointSize));
    for (int i = 0; i < 10; ++i) {
        const int row = i / 2, column = i % 2;
        // Two units are left free on either side so that the text does not touch the lines: a cell
        // 90 wide gives it 86.
        QRectF cell(box.left() + column * box.width() / 2 + 2, box.top() + row * rowHeight,
                    box.width() / 2 - 4, rowHeight);
        painter.drawText(cell, Qt::AlignVCenter | Qt::AlignLeft, texts[size_t(i)]);
    }
}

// Origin is the top left corner with y growing downwards, and all sizes share one unit. For a page
// of 595 by 842, a seal of 180 by 120 and a margin of 24, ptDownRight puts the corner at (391,
// 698). The centre ignores the margin.
QRectF SealBox(TPositionType position, const QSizeF& page, const QSizeF& seal, qreal margin)
{
    switch (position) {
    case TPositionType::ptUpLeft: return {QPointF(margin, margin), seal};
    case TPositionType::ptUpRight: return {QPointF(page.width() - seal.width() - margin, margin), seal};
    case TPositionType::ptDownLeft:
        return {QPointF(margin, page.height() - seal.height() - margin), seal};
    case TPositionType::ptDownRight:
        return {QPointF(page.width() - seal.width() - margin, page.height() - seal.height() - margin),
                seal};
    case TPositionType::ptCenter:
        return {QPointF((page.width() - seal.width()) / 2, (page.height() - seal.height()) / 2), seal};
    }
    return {};
}

// "owner_pw x" or "x" -> "x"; the pdftk keyword in front of a value is optional.
QString OptionValue(const QString& text, const QString& keyword)
{
    QString value = text.trimmed();
    // The keyword counts only with a space behind it, so a password such as "owner_pw2" is kept
    // whole.
    if (value.startsWith(keyword + QLatin1Char(' '), Qt::CaseInsensitive))
        value = value.mid(keyword.size() + 1).trimmed();
    return value;
}

// The three option texts become qpdf's encryption settings (AES-256).
void ApplyEncryption(QPDFWriter& writer, const TPdfSeal& seal)
{
    const QString owner = OptionValue(seal.OwnerParam, QStringLiteral("owner_pw"));
    const QString user = OptionValue(seal.UserParam, QStringLiteral("user_pw"));
    const QString allow = OptionValue(seal.AllowParams, QStringLiteral("allow"));
    // One text that is not empty is enough to turn encryption on; actions that are not named are
    // then forbidden.
    if (owner.isEmpty() && user.isEmpty() && allow.isEmpty())
        return;
    const QStringList words = allow.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Whole words are compared, without regard to case, so "DegradedPrinting" does not also grant
    // "Printing". "AllFeatures" grants every action asked for here.
    auto allowed = [&](const char* word) {
        return words.contains(QLatin1String(word), Qt::CaseInsensitive) ||
               words.contains(QLatin1String("AllFeatures"), Qt::CaseInsensitive);
    };
    // Full printing is tested first and wins when both printing words are given.
    const qpdf_r3_print_e print = allowed("Printing")           ? qpdf_r3p_full
                                  : allowed("DegradedPrinting") ? qpdf_r3p_low
                                                                : qpdf_r3p_none;
    // An owner password is needed for the restrictions to mean anything; without one the
    // user password stands in.
    const QByteArray ownerBytes = (owner.isEmpty() ? user : owner).toUtf8();
    const QByteArray userBytes = user.toUtf8();
    // The flags are told apart by position alone: accessibility, extraction, assembly,
    // annotations, form filling, other changes. The final true encrypts the metadata as well.
    writer.setR6EncryptionParameters(userBytes.constData(), ownerBytes.constData(),
                                     allowed("ScreenReaders"), allowed("CopyContents"),
                                     allowed("Assembly"), allowed("ModifyAnnotations"),
                                     allowed("FillIn"), allowed("ModifyContents"), print, true);
}

// Answers false in every case so that a caller can report and leave in one return statement; error
// may be null.
bool Fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

}  // namespace

bool TPdfSeal::makeSealPage(const QString& path) const
{
    QPdfWriter writer(path);
    // With A4, no margins and 72 dots per inch, one painter unit is one PDF point and
    // writer.width() and height() span the whole sheet. The seal's size and margin are given in
    // points and rely on this.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const QSizeF page(writer.width(), writer.height());
    QPen pen(Qt::red);
    pen.setWidthF(1);
    painter.setPen(pen);
    DrawSeal(painter, SealBox(PositionType, page, QSizeF(kSealWidth, kSealHeight), 24), sParams, 8);
    // Ending the painter here finishes the PDF and lets a failure reach stamp, which reads the
    // file next.
    return painter.end();
}

// Builds the seal page and the sealed output in a temporary folder and copies the result out as
// the last step, so a damaged source or a failed write in qpdf leaves nothing at the destination.
// The folder goes when the method returns.
bool TPdfSeal::stamp(const QString& source, const QString& destinationIn, QString* error) const
{
    const QFileInfo info(destinationIn);
    // Only the last extension is exchanged: "a.b.tif" becomes "a.b.pdf", while "copy.PDF" stays.
    // The output is found under this name, not under the one passed in.
    const QString destination = info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0
                                    ? destinationIn
                                    : info.path() + QLatin1Char('/') + info.completeBaseName() +
                                          QStringLiteral(".pdf");
    // Compared after the extension is settled, so source "x.pdf" with destination "x.tif" is
    // caught too.
    if (QFileInfo(source).absoluteFilePath() == QFileInfo(destination).absoluteFilePath())
        return Fail(error, QStringLiteral("source and destination are one file"));
    // The stamping never replaces a file; an existing destination would not hold the output.
    if (QFileInfo::exists(destination))
        return Fail(error, QStringLiteral("the destination exists"));
    QTemporaryDir work;
    if (!work.isValid())
        return Fail(error, QStringLiteral("no working folder"));
    const QString sealPath = work.filePath(QStringLiteral("seal.pdf"));
    const QString output = work.filePath(QStringLiteral("out.pdf"));
    if (!makeSealPage(sealPath))
        return Fail(error, QStringLiteral("the seal page could not be made"));
    // qpdf reports a broken or locked file by throwing; the catch below turns that into false and
    // a message. Both documents live until after write(), because the copied seal's stream data
    // may be fetched from its source only then.
    try {
        QPDF document;
        document.processFile(QFile::encodeName(source).constData());
        QPDF sealDocument;
        sealDocument.processFile(QFile::encodeName(sealPath).constData());
        // The seal page becomes one form object that the sealed pages share, so its drawing is
        // stored once however many pages there are.
        QPDFObjectHandle sealForm = document.copyForeignObject(
            QPDFPageDocumentHelper(sealDocument).getAllPages().at(0).getFormXObjectForPage());
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(document).getAllPages();
        // The minimum covers a document without pages, where nothing may be indexed.
        const size_t sealed = PageOneOnly ? std::min<size_t>(1, pages.size()) : pages.size();
        for (size_t i = 0; i < sealed; ++i) {
            QPDFPageObjectHelper& page = pages[i];
            // Resources can be inherited or shared between pages. Asking for a copy if shared
            // gives this page its own dictionary, so the seal's name is not added to other pages.
            QPDFObjectHandle resources = page.getAttribute("/Resources", true);
            int suffix = 1;
            // The name is one the page does not use yet: "/Seal1", or "/Seal2" if that is taken.
            const std::string name = resources.getUniqueResourceName("/Seal", suffix);
            // Yields the drawing operators that centre the A4 seal page in the trim box. On a
            // smaller page the seal and its margins shrink together; on a larger one they are not
            // enlarged.
            const std::string place =
                page.placeFormXObject(sealForm, name, page.getTrimBox().getArrayAsRectangle());
            // Without operators there is nothing to draw, and the page is left as it was.
            if (place.empty())
                continue;
            // Makes sure that an /XObject dictionary exists before a key is put into it; entries
            // already there are kept.
            resources.mergeResources(QPDFObjectHandle::parse("<< /XObject << >> >>"));
            resources.getKey("/XObject").replaceKey(name, sealForm);
            // A stamp goes after the page's content and so covers it, a background goes before it.
            // For a stamp the old content is wrapped in q and Q, since a matrix or clip it leaves
            // behind would otherwise move or cut the seal. For a background the seal itself is
            // wrapped, to shield the content.
            if (MarkKind == TMarkKind::mkStamp) {
                page.addPageContents(document.newStream("q\n"), true);
                page.addPageContents(document.newStream("\nQ\n" + place), false);
            } else {
                page.addPageContents(document.newStream("q\n" + place + "\nQ\n"), true);
            }
        }
        QPDFWriter writer(document, QFile::encodeName(output).constData());
        // The settings have to be in place before write(), which produces the encrypted file.
        ApplyEncryption(writer, *this);
        writer.write();
    } catch (const std::exception& e) {
        return Fail(error, QString::fromLocal8Bit(e.what()));
    }
    if (!QFile::copy(output, destination)) {
        QFile::remove(destination);
        return Fail(error, QStringLiteral("the destination could not be written"));
    }
    return true;
}

// Position and encryption keep their defaults, lower right and none. The rules of stamp hold: an
// existing destination is refused, not replaced.
bool SealPdfFile(const SealTexts& texts, const QString& source, const QString& destination)
{
    TPdfSeal seal;
    seal.sParams = texts;
    seal.MarkKind = TMarkKind::mkStamp;
    seal.PageOneOnly = true;
    return seal.stamp(source, destination);
}

bool DrawSealImage(const SealTexts& texts, const QString& source, const QString& destination)
{
    QImageReader reader(source);
    // The pixels are taken as stored, without turning them by the orientation tag, so width and
    // height stay those of the file.
    reader.setAutoTransform(false);
    const QImage picture = reader.read();
    if (picture.isNull())
        return false;
    // A fresh RGB32 image can be painted on whatever the source's format, and the white fill shows
    // where the source is transparent.
    QImage copy(picture.size(), QImage::Format_RGB32);
    // At 72 dots per inch a 6 point font is 6 pixels high, matching the seal's size in pixels
    // whatever resolution the source states.
    copy.setDotsPerMeterX(qRound(72 / 0.0254));
    copy.setDotsPerMeterY(qRound(72 / 0.0254));
    copy.fill(Qt::white);
    {
        QPainter painter(&copy);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                               QPainter::TextAntialiasing);
        painter.drawImage(0, 0, picture);
        QPen pen(QColor(255, 255, 255, 153));
        pen.setWidth(1);
        painter.setPen(pen);
        // The seal shrinks to fit small pictures: one of 100 by 50 gets a seal of 98 by 48. At
        // 1000 by 800 it keeps its full size with its corner at (819, 679).
        const QSizeF seal(std::min<qreal>(kSealWidth, copy.width() - 2),
                          std::min<qreal>(kSealHeight, copy.height() - 2));
        DrawSeal(painter, SealBox(TPositionType::ptDownRight, copy.size(), seal, 1), texts, 6);
    }
    // Reached only once the picture has been read, so an unreadable source leaves an older
    // destination alone.
    QFile::remove(destination);
    return copy.save(destination, "JPEG", 100) && QFileInfo::exists(destination);
}

bool LibreOfficeConverter::convert(const QString& file, const QString& outputPdf)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return false;
    QTemporaryDir work;
    if (!work.isValid())
        return false;
    // A profile of its own, so that a running office of the user does not take the job.
    QProcess process;
    process.setProgram(soffice);
    process.setArguments({QStringLiteral("-env:UserInstallation=file://") + work.filePath(QStringLiteral("profile")),
                          QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                          QStringLiteral("pdf"), QStringLiteral("--outdir"), work.path(), file});
    process.start();
    // Also false when the program did not start. After the kill, the second wait lets the process
    // end before its folder is deleted.
    if (!process.waitForFinished(m_timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    // The converter names its output after the input, "a.b.doc" giving "a.b.pdf". Whether that
    // file exists decides success; the exit code is not looked at.
    const QString made = work.filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".pdf"));
    if (!QFileInfo::exists(made))
        return false;
    // QFile::copy does not overwrite, so the old file must go first; a failed conversion never
    // gets this far.
    QFile::remove(outputPdf);
    return QFile::copy(made, outputPdf);
}

bool PrintToVirtualPdf(PdfConverter& converter, Prompter& prompter, const QString& file,
                       const QString& outputPdf)
{
    // The question comes after the conversion, so a "no" leaves outputPdf on disk although the
    // answer is false.
    if (!converter.convert(file, outputPdf))
        return false;
    return prompter.question(QStringLiteral("系统提示"),
                             QStringLiteral("已经转换成印章文件，是否进行打印?"));
}

bool PrintSealedCopy(PdfConverter& converter, Prompter& prompter, const SealTexts& texts,
                     const QString& file, const QString& destination)
{
    QTemporaryDir work;
    if (!work.isValid())
        return false;
    const QString virtualFile = work.filePath(QStringLiteral("VirtualFile.pdf"));
    if (!PrintToVirtualPdf(converter, prompter, file, virtualFile))
        return false;
    // SealPdfFile refuses an existing destination. Deleting it only after the user agreed keeps
    // the older copy when the answer is no, and makes the final existence check speak for the new
    // file. The destination should end in ".pdf", as the seal is written under that extension.
    QFile::remove(destination);
    SealPdfFile(texts, virtualFile, destination);
    QFile::remove(virtualFile);
    return QFileInfo::exists(destination);
}

}  // namespace pelor

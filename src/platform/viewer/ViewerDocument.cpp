// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewerDocument.h"

#include "platform/viewer/OfficeConverter.h"
#include "platform/viewer/PdfDocument.h"
#include "platform/viewer/RasterDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringList>

namespace pelor {

// Picks the document class for a file and supplies the defaults for documents without text or
// colours. OpenViewerDocument goes from the surest evidence to the weakest: signatures in the
// first bytes, then Qt's picture readers, and last the suffix, which alone leads to a LibreOffice
// conversion.
QString ViewerDocument::textIn(int, const QRectF&) { return {}; }

void ViewerDocument::setColours(quint32, quint32) {}

namespace {

// Office formats LibreOffice reads; the list is data, one suffix per entry.
const QStringList& officeSuffixes()
{
    static const QStringList s = {
        QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("dot"), QStringLiteral("dotx"),
        QStringLiteral("rtf"), QStringLiteral("odt"),  QStringLiteral("ott"), QStringLiteral("wps"),
        QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("ods"), QStringLiteral("et"),
        QStringLiteral("ppt"), QStringLiteral("pptx"), QStringLiteral("odp"), QStringLiteral("dps"),
        QStringLiteral("txt"), QStringLiteral("csv"),
    };
    return s;
}

}  // namespace

bool IsOfficeSuffix(const QString& suffix)
{
    // Case and one leading dot are ignored, so ".DOCX" is looked up as "docx".
    QString s = suffix.toLower();
    if (s.startsWith(QLatin1Char('.')))
        s.remove(0, 1);
    return officeSuffixes().contains(s);
}

std::unique_ptr<ViewerDocument> OpenViewerDocument(const QString& path, const OfficeConversion& office)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ViewerError("the file cannot be read");
    const QByteArray head = file.read(8);
    file.close();
    if (head.isEmpty())
        throw ViewerError("the file is empty");
    if (head.startsWith("%PDF-"))
        return OpenPdfDocument(path, kViewerPaged);
    // The lengths are given because these signatures contain a zero byte, where a plain string
    // would end. The forms with + are BigTIFF.
    if (head.startsWith(QByteArray("II*\0", 4)) || head.startsWith(QByteArray("MM\0*", 4))
        || head.startsWith(QByteArray("II+\0", 4)) || head.startsWith(QByteArray("MM\0+", 4)))
        return OpenTiffDocument(path);
    // Being tried before the suffix, a PNG picture named .doc opens as a picture.
    if (auto picture = OpenPictureDocument(path))
        return picture;
    if (IsOfficeSuffix(QFileInfo(path).suffix()))
        return OpenPdfDocument(ConvertOfficeToPdf(path, office), kViewerOffice);
    throw ViewerError("the engine cannot show this kind of file");
}

}  // namespace pelor

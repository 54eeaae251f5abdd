// SPDX-License-Identifier: GPL-3.0-or-later
#include "WordRecognition.h"

#include "core/WorkFolder.h"
#include "platform/viewer/OfficeConverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace pelor {

// Puts text at the start of a Word document by going through flat ODF. PutTextIntoWordFile makes
// sure the target exists, converts it, hands the XML to InsertFirstParagraph, converts the result
// back and swaps it in. InsertFirstParagraph escapes the text, so characters such as < stay text,
// and gives an empty string when it finds no place for the paragraph; that ends the job before the
// target is replaced.
QString InsertFirstParagraph(const QString& flatOdf, const QString& text)
{
    const QString paragraph = QStringLiteral("<text:p>") + text.toHtmlEscaped() + QStringLiteral("</text:p>");
    const int body = flatOdf.indexOf(QLatin1String("<office:text"));
    if (body < 0)
        return {};
    const int bodyEnd = flatOdf.indexOf(QLatin1Char('>'), body);
    if (bodyEnd < 0)
        return {};
    QString out = flatOdf;
    if (flatOdf.at(bodyEnd - 1) == QLatin1Char('/')) {  // an empty body: <office:text/>
        // The two characters that close the empty element give way to ">", the paragraph and a
        // closing tag of the body.
        out.replace(bodyEnd - 1, 2, QStringLiteral(">") + paragraph + QStringLiteral("</office:text>"));
        return out;
    }
    // Before the first paragraph, heading, list or table; the declarations stay first.
    int at = -1;
    // The match nearest the body's start wins, not the first tag in this list. The closing tag
    // takes part so that a body with none of the other elements still gets the paragraph at its
    // end.
    for (const char* tag : {"<text:p", "<text:h", "<text:list", "<table:table", "</office:text>"}) {
        const int i = flatOdf.indexOf(QLatin1String(tag), bodyEnd);
        if (i >= 0 && (at < 0 || i < at))
            at = i;
    }
    if (at < 0)
        return {};
    out.insert(at, paragraph);
    return out;
}

bool PutTextIntoWordFile(const QString& target, const QString& text, const QString& programDir)
{
    if (!QFileInfo::exists(target) && !QFile::copy(QDir(programDir).filePath(QStringLiteral("TEMP1.DOC")), target))
        return false;
    const QString work = EnsureWorkTempSubDir(QStringLiteral("office"));
    if (work.isEmpty())
        return false;
    // Declared outside the try block, so the folder and the edited copy in it are removed on every
    // way out.
    QTemporaryDir dir(QDir(work).filePath(QStringLiteral("word-XXXXXX")));
    if (!dir.isValid())
        return false;
    const OfficeConversion office{work, 120000};
    try {
        const QString flat = ConvertOfficeFile(target, QStringLiteral("fodt"), QStringLiteral("fodt"), office);
        QFile in(flat);
        const bool read = in.open(QIODevice::ReadOnly);
        const QString body = read ? InsertFirstParagraph(QString::fromUtf8(in.readAll()), text) : QString();
        in.close();
        QFile::remove(flat);
        if (body.isEmpty())
            return false;
        const QString edited = QDir(dir.path()).filePath(QFileInfo(target).completeBaseName() + QStringLiteral(".fodt"));
        QFile out(edited);
        if (!out.open(QIODevice::WriteOnly) || out.write(body.toUtf8()) < 0)
            return false;
        out.close();
        const QString doc = ConvertOfficeFile(edited, QStringLiteral("doc:MS Word 97"), QStringLiteral("doc"), office);
        // The new document is first brought beside the target, so the old one is not removed until
        // the new one has arrived. A leftover .part goes first because neither QFile::rename nor
        // QFile::copy overwrites.
        const QString part = target + QStringLiteral(".part");
        QFile::remove(part);
        const bool placed = QFile::rename(doc, part) || QFile::copy(doc, part);
        QFile::remove(doc);
        if (!placed)
            return false;
        QFile::remove(target);
        return QFile::rename(part, target);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// The archive's seal on handed-out copies: a small stamp of ten texts laid onto a PDF (qpdf in
// process, no outside program), drawn into a copy of a picture, or laid onto another document
// after it has been converted to PDF.
#pragma once

#include <QString>
#include <array>
#include <functional>

namespace pelor {

class Prompter;

// The ten seal texts the viewer sets before each call.
using SealTexts = std::array<QString, 10>;

enum class TMarkKind { mkBackground, mkStamp };
enum class TPositionType { ptUpLeft, ptUpRight, ptDownLeft, ptDownRight, ptCenter };

class TPdfSeal {
public:
    SealTexts sParams;
    TMarkKind MarkKind = TMarkKind::mkStamp;
    // Encryption of the output: the allowed actions ("Printing CopyContents …" or "allow …"),
    // the owner and the user password ("owner_pw x", "user_pw y" or the bare values). All empty:
    // no encryption.
    QString AllowParams, OwnerParam, UserParam;
    TPositionType PositionType = TPositionType::ptDownRight;
    bool PageOneOnly = false;

    // Seals source into destination (given the extension ".pdf"). False when both name one
    // file, when the destination already exists, or when anything fails; true only when the
    // destination holds the new output.
    bool stamp(const QString& source, const QString& destination, QString* error = nullptr) const;

    // The one-page seal PDF (A4 points) with the texts at the chosen corner or the centre.
    bool makeSealPage(const QString& path) const;
};

// The seal with the current texts on the first page, stamped over the content.
bool SealPdfFile(const SealTexts& texts, const QString& source, const QString& destination);

// The seal drawn at 60 % white into a copy of the picture, saved as JPEG (quality 100) of the
// same width and height; true when the destination exists afterwards.
bool DrawSealImage(const SealTexts& texts, const QString& source, const QString& destination);

// Turns a document into a PDF: the stand-in of the virtual PDF printer.
class PdfConverter {
public:
    virtual ~PdfConverter() = default;
    // Writes the PDF form of file into outputPdf; false when none was made.
    virtual bool convert(const QString& file, const QString& outputPdf) = 0;
};

// LibreOffice headless (soffice --convert-to pdf), run without a shell into a private folder.
class LibreOfficeConverter : public PdfConverter {
public:
    explicit LibreOfficeConverter(int timeoutMs = 120000) : m_timeoutMs(timeoutMs) {}
    bool convert(const QString& file, const QString& outputPdf) override;

private:
    int m_timeoutMs;
};

// Converts the file (the "print" to the virtual printer), then asks
// "已经转换成印章文件，是否进行打印?"; no, or a failed conversion: false.
bool PrintToVirtualPdf(PdfConverter& converter, Prompter& prompter, const QString& file,
                       const QString& outputPdf);

// Converts the file into the private work folder, seals it (first page) into destination (an
// existing destination is deleted first), removes the intermediate and answers whether the
// destination exists.
bool PrintSealedCopy(PdfConverter& converter, Prompter& prompter, const SealTexts& texts,
                     const QString& file, const QString& destination);

}  // namespace pelor

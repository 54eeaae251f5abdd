// SPDX-License-Identifier: GPL-3.0-or-later
#include "OfficeConverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace pelor {

// Runs LibreOffice as a child process and hands back the path of the file it made. Each conversion
// writes into a temporary folder of its own, and the result is moved beside that folder before it
// is deleted. The call blocks until the process ends or the time limit passes, and each failure
// leaves as a ViewerError.
QString ConvertOfficeToPdf(const QString& path, const OfficeConversion& office)
{
    return ConvertOfficeFile(path, QStringLiteral("pdf"), QStringLiteral("pdf"), office);
}

QString ConvertOfficeFile(const QString& path, const QString& format, const QString& extension,
                          const OfficeConversion& office)
{
    QString program = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (program.isEmpty())
        throw ViewerError("LibreOffice is not installed: office files cannot be shown");
    const QString base = office.workDir.isEmpty() ? QDir::tempPath() : office.workDir;
    QTemporaryDir out(QDir(base).filePath(QStringLiteral("office-XXXXXX")));
    if (!out.isValid())
        throw ViewerError("no work folder for the converted copy");
    // LibreOffice takes the profile location as a URL, not as a plain path.
    const QString profile = QUrl::fromLocalFile(QDir(base).filePath(QStringLiteral("lo-profile"))).toString();
    QProcess lo;
    lo.setProcessChannelMode(QProcess::MergedChannels);
    lo.start(program, {QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                       QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--convert-to"),
                       format, QStringLiteral("--outdir"), out.path(),
                       QFileInfo(path).absoluteFilePath()});
    if (!lo.waitForStarted(10000))
        throw ViewerError("LibreOffice does not start");
    if (!lo.waitForFinished(office.timeLimitMs)) {
        // The killed process is waited for, so that it is normally gone before its output folder
        // is deleted.
        lo.kill();
        lo.waitForFinished(5000);
        throw ViewerError("LibreOffice took too long to convert the file");
    }
    // Only the last suffix is replaced, as LibreOffice does: report.v2.docx is looked for as
    // report.v2.pdf.
    const QString made = QDir(out.path()).filePath(QFileInfo(path).completeBaseName() + QLatin1Char('.') + extension);
    // The exit code is not consulted; a missing output file is the sign of failure. Merged
    // channels put the error output into this message too.
    if (lo.exitStatus() != QProcess::NormalExit || !QFileInfo::exists(made))
        throw ViewerError("LibreOffice cannot convert the file: " + lo.readAll().right(300).toStdString());
    // The copy moves out of the temporary folder, which goes when this returns.
    const QString kept = out.path() + QLatin1Char('.') + extension;
    if (!QFile::rename(made, kept))
        throw ViewerError("the converted copy cannot be kept");
    return kept;
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScanExport.h"

#include "ScanTexts.h"
#include "core/IniFile.h"
#include "core/Query.h"
#include "core/Session.h"
#include "platform/Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pelor {

// Gives page files their place in an export folder and settles the questions around exporting and
// closing. New numbers follow the highest one found in the folder, so earlier exports under the
// same prefix stay in place. The folder comes from ExportTarget, which keeps its parent with
// forward slashes and a trailing slash so that a prefix can simply be appended. The closing
// question takes its dialog as a callback and has no state of its own.
int HighestExportNumber(const QString& folder, const QString& prefix)
{
    int highest = -1;
    const QStringList names = QDir(folder).entryList({prefix + QStringLiteral("*.tif")}, QDir::Files);
    for (const QString& name : names) {
        // The prefix is part of a wildcard pattern above, so a * or ? in it could match other
        // names; this compares it literally. The length check keeps the cut below from going
        // negative.
        if (!name.startsWith(prefix, Qt::CaseInsensitive) || name.size() < prefix.size() + 4)
            continue;
        bool ok = false;
        // With prefix "A", "A00012.tif" has 10 characters: 10 - 1 - 4 leaves "00012", which gives
        // 12.
        const QString part = name.mid(prefix.size(), name.size() - prefix.size() - 4);
        int number = part.toInt(&ok);
        if (!ok || part.isEmpty())
            number = -1;
        highest = qMax(highest, number);
    }
    return highest;
}

QString ExportFileName(const QString& prefix, int number)
{
    return prefix + QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0')) + QStringLiteral(".tif");
}

QStringList ExportPages(const QStringList& pages, const QString& folder, const QString& prefix)
{
    QStringList written;
    // An empty folder gives -1 + 1 = 0, so the first file ends in 00000.tif.
    int next = HighestExportNumber(folder, prefix) + 1;
    for (const QString& page : pages) {
        // The number advances even when the copy fails, which leaves a gap in the numbering.
        const QString target = QDir(folder).filePath(ExportFileName(prefix, next++));
        // QFile::copy refuses an existing target.
        QFile::remove(target);
        if (QFile::copy(page, target))
            written << target;
    }
    return written;
}

QString ExportTarget::withSlash(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An empty path stays empty; a slash added to it would name the root.
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

bool ExportTarget::pickParent(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    m_parent = withSlash(folder);
    return true;
}

bool ExportTarget::confirm(Prompter& prompter, const QString& folderField, const QString& prefix, QString* folder) const
{
    const QString target = withSlash(folderField);
    // Handed out before the checks, so the caller gets the folder even when the answer is false.
    if (folder)
        *folder = target;
    if (QFileInfo(target).isDir()) {
        if (QDir(target).entryList({prefix + QStringLiteral("*.tif")}, QDir::Files).isEmpty())
            return true;
        return prompter.ask(QStringLiteral("导出"), QStringLiteral("该目录中有同前缀的文件，继续导出到该目录？"),
                            BoxIcon::Question, BoxButtons::YesNo, BoxAnswer::Yes)
               == BoxAnswer::Yes;
    }
    // The result of mkpath is not needed: the isDir test that follows decides.
    QDir().mkpath(target);
    if (QFileInfo(target).isDir())
        return true;
    prompter.message(QString::fromUtf8(scantexts::kError), QStringLiteral("目录无效"), BoxIcon::Stop);
    return false;
}

ScanConfigurations ReadScanConfigurations(Session& s)
{
    ScanConfigurations out;
    Query q(s.db());
    if (!q.open(QStringLiteral("SELECT * FROM S_FWQPZ")))
        return out;
    // Set before the rows are read, so an empty table differs from one that could not be opened.
    out.read = true;
    for (; !q.eof(); q.next()) {
        // Taken before the name is appended, so the size is this row's index: a default in the
        // third row gives 2.
        if (q.value(QStringLiteral("ISDEFAULT")).toInt() == 1)
            out.selected = int(out.names.size());
        out.names << q.text(QStringLiteral("PZNAME")).trimmed();
    }
    if (out.selected < 0 && !out.names.isEmpty())
        out.selected = 0;
    return out;
}

bool ConfirmScanClose(Prompter& prompter, bool hasPages, const std::function<bool(QString*)>& chooseConfiguration,
                      bool* attach, QString* name, bool* dialogShown)
{
    if (dialogShown)
        *dialogShown = false;
    // With pages to attach, attach and name must both be valid pointers, as a chosen configuration
    // is written through them.
    if (!hasPages || (attach && *attach))
        return true;
    // Yes shows the configuration dialog again, No closes with nothing attached, and Cancel keeps
    // the workbench open.
    for (;;) {
        if (dialogShown)
            *dialogShown = true;
        QString chosen;
        if (chooseConfiguration(&chosen)) {
            *attach = true;
            *name = chosen;
            return true;
        }
        const BoxAnswer answer =
            prompter.ask(QString::fromUtf8(scantexts::kWarning), QString::fromUtf8(scantexts::kLoseQuestion),
                         BoxIcon::Warning, BoxButtons::YesNoCancel, BoxAnswer::Yes);
        if (answer == BoxAnswer::No)
            return true;
        if (answer == BoxAnswer::Cancel)
            return false;
    }
}

bool MultiPageScanning(const QString& programDir)
{
    const QString value =
        ReadIniString(QDir(programDir).filePath(QStringLiteral("设置.ini")), QStringLiteral("多页扫描"), QStringLiteral("dysm"));
    return value.trimmed() == QLatin1String("1");
}

}  // namespace pelor

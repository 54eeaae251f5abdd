// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocalFiles.h"

#include "core/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace pelor {

// Reads, replaces and appends to small files and reports failure through the return value, without
// messages. Whole files are replaced through QSaveFile, so a failed write leaves the old content,
// while appending works in place on the open file. AppendLineToFile only builds the path and
// leaves the rest to AppendLine.
std::optional<QByteArray> ReadRegularFile(const QString& path)
{
    // Looked at before the open: opening a pipe waits for a writer. What was opened is looked
    // at once more.
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly) || f.isSequential())
        return std::nullopt;
    return f.readAll();
}

bool WriteTextFile(const QString& file, const QString& text)
{
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write((text + QLatin1Char('\n')).toUtf8()) < 0)
        return false;
    return f.commit();
}

bool AppendLine(const QString& path, const QString& line, bool create)
{
    // Opening with ReadWrite would create a missing file, so without create its existence is
    // tested first.
    if (!create && !QFileInfo(path).isFile())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray out;
    // A file whose last line lacks its break gets one first, so the new line stands alone.
    if (f.size() > 0 && f.seek(f.size() - 1)) {
        char last = 0;
        if (f.getChar(&last) && last != '\n')
            out += '\n';
    }
    QString one = line;
    // The pair goes first so that "\r\n" becomes one blank and not two.
    one.replace(QLatin1String("\r\n"), QLatin1String(" "));
    one.replace(QLatin1Char('\r'), QLatin1Char(' '));
    one.replace(QLatin1Char('\n'), QLatin1Char(' '));
    out += one.toUtf8() + '\n';
    // A file opened with ReadWrite stands at its start; without this seek the line could overwrite
    // the beginning.
    if (!f.seek(f.size()))
        return false;
    // The flush brings write errors out now, while they can still be returned.
    return f.write(out) == out.size() && f.flush();
}

bool AppendLineToFile(const QString& programDir, const QString& name, const QString& line)
{
    return AppendLine(QDir(programDir).filePath(name), line, false);
}

QDateTime GetFileDateTime(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    QDateTime t = info.lastModified().toLocalTime();
    const QTime time = t.time();
    // An odd second is rounded down, 37 to 36, and the milliseconds are dropped.
    t.setTime(QTime(time.hour(), time.minute(), time.second() - time.second() % 2));
    return t;
}

QString ReadWindowTitle(const QString& programDir)
{
    QFile f(QDir(programDir).filePath(QStringLiteral("title.txt")));
    // The default stands in only when the file cannot be opened.
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("沐原澜川电子档案信息管理系统");
    QString text = DecodeLocalText(f.readAll());
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

}  // namespace pelor

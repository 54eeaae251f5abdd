// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiscSummary.h"

#include "core/IniFile.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace pelor {

// Produces a disc's two texts by different rules. The summary is deleted and rebuilt from running
// totals at every call, so calling it again after each run is enough to bring it up to date. The
// log only grows, and its object remembers the last record written so that consecutive failures of
// one record share a title line.
bool WriteAutoIni(const QString& discFolder, const DiscSummary& summary, const QString& programDir,
                  bool withFondsNames)
{
    const QString file = QDir(discFolder).filePath(QStringLiteral("auto.ini"));
    const QString settings = QDir(programDir).filePath(QStringLiteral("设置.ini"));
    QString path = ReadIniString(settings, QStringLiteral("光盘文件路径"), QStringLiteral("FilePath"));
    if (path.isEmpty())
        path = QString::fromLatin1(kDefaultDiscPath);
    // Written whole each time (the counts are the window's running totals), so the keys keep their
    // order whichever were there before.
    if (QFile::exists(file) && !QFile::remove(file))
        return false;
    const QString info = QStringLiteral("info");
    auto text = [&](const QString& key, const QString& value) {
        return WriteIniValue(file, info, key, 1, value, 0, false);
    };
    bool ok = text(QStringLiteral("全宗数"), QStringLiteral("1"));
    if (withFondsNames)
        ok = text(QStringLiteral("全宗名称"), summary.fondsNames) && ok;
    // The write stands before "&& ok" so that it still happens after an earlier key has failed;
    // the other way round, one failure would skip all later keys.
    ok = text(QStringLiteral("案卷数"), QString::number(summary.volumes)) && ok;
    ok = text(QStringLiteral("文件数"), QString::number(summary.files)) && ok;
    // With 12 electronic files handled and 9 file rows, 9 is written.
    ok = text(QStringLiteral("原文数"), QString::number(std::min(summary.efiles, summary.files))) && ok;
    ok = text(QStringLiteral("path"), path) && ok;
    return ok;
}

QString ExportFailureReason(int code)
{
    switch (code) {
    case 1: return QStringLiteral("原因为： 数据库中无电子原文信息。");
    case 2: return QStringLiteral("原因为： 文件服务器连接失败。");
    case 3: return QStringLiteral("原因为： 在服务器上未找到电子原文。");
    default: return {};
    }
}

bool ExportLog::append(const ExportFailure& failure)
{
    QString block;
    // The flag is needed because the remembered key starts out empty and would match a first
    // failure whose key is empty too. Failures of records A, A, B get titles at the first and
    // third; A, B, A gets three.
    if (!m_logged || failure.recordKey != m_lastRecord)
        block += QStringLiteral("标题为：") + failure.title + QStringLiteral("    档号为：") + failure.keyword
                 + QStringLiteral(" 的记录原文下载失败。\n");
    block += QStringLiteral("原文名称为： ") + failure.did + QLatin1Char('.') + failure.ext + QLatin1Char('\n');
    const QString reason = ExportFailureReason(failure.code);
    if (!reason.isEmpty())
        block += reason + QLatin1Char('\n');
    block += QLatin1Char('\n');
    QFile f(m_path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(block.toUtf8()) < 0)
        return false;
    // Remembered only after the write went through, so a block that failed and is appended again
    // still carries its title.
    m_logged = true;
    m_lastRecord = failure.recordKey;
    return true;
}

}  // namespace pelor

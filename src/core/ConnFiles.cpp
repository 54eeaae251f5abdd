// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConnFiles.h"

#include "core/ConnString.h"
#include "core/IniFile.h"
#include "core/LocalFiles.h"
#include "core/Scramble.h"
#include "core/Text.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <optional>

namespace pelor {

namespace {

std::optional<QString> readText(const QString& path)
{
    const std::optional<QByteArray> bytes = ReadRegularFile(path);
    if (!bytes)
        return std::nullopt;
    return DecodeLocalText(*bytes);
}

QStringList splitLines(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Only real line breaks at the end go: a file saved without a final line break keeps all its
// characters.
QString withoutTrailingBreaks(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && (s[n - 1] == QLatin1Char('\n') || s[n - 1] == QLatin1Char('\r')))
        --n;
    return s.left(n);
}

// The value of the first "name=value" line whose name is name (without regard to case).
std::optional<QString> lineValue(const QStringList& lines, const QString& name)
{
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && TrimLow(line.left(eq)).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return std::nullopt;
}

// Whether a SQLite string names a file that keeps what is written: not an empty or missing
// Data Source (a misspelt key is missing), not a database in memory.
bool namesSqliteFile(const QString& connString)
{
    QString file = TrimLow(ConnValue(ParseConnString(connString), QStringLiteral("Data Source")));
    if (file.size() >= 2 && (file.front() == QLatin1Char('"') || file.front() == QLatin1Char('\''))
        && file.back() == file.front())
        file = TrimLow(file.mid(1, file.size() - 2));
    return !file.isEmpty() && file.compare(QLatin1String(":memory:"), Qt::CaseInsensitive) != 0;
}

ConnFileResult failed(const QString& problem)
{
    ConnFileResult r;
    r.problem = problem;
    return r;
}

}  // namespace

bool ConnFilesScrambled(const QString& programDir)
{
    // A missing key reads as something other than "有效": plain files.
    return IniFile(QDir(programDir).filePath(QStringLiteral("设置.ini")))
               .readString(QStringLiteral("数据库密码加密"), QStringLiteral("数据库密码加密"),
                           QStringLiteral("有效1"))
           == QStringLiteral("有效");
}

ConnFileResult ComposeConnString(const QString& programDir, Prompter& prompter)
{
    const QDir dir(programDir);
    const auto conf = readText(dir.filePath(QStringLiteral("PelorDbConf.ini")));
    if (!conf)
        return failed(QStringLiteral("PelorDbConf.ini is missing in %1 or not a regular file").arg(programDir));
    QString s = withoutTrailingBreaks(*conf);

    const bool scrambled = ConnFilesScrambled(programDir);
    std::optional<ScrambleKeys> keys;
    if (scrambled) {
        keys = LoadScrambleKeys(programDir);
        if (!keys)
            return failed(QStringLiteral("%1 cannot be read or is incomplete")
                              .arg(QLatin1String(kScrambleKeyFile)));
        const auto plain = DecodeText(prompter, TrimLow(s), keys->key);
        if (!plain)
            return failed(QStringLiteral("PelorDbConf.ini cannot be unscrambled"));
        s = withoutTrailingBreaks(DecodeLocalText(*plain));
    }

    const auto kind = DetectDbKind(s);
    if (!kind)
        return failed(QStringLiteral("PelorDbConf.ini names no known provider"));
    // Without a file SQLite opens a temporary database, and everything done in it is lost at
    // the end of the program.
    if (*kind == DbKind::Sqlite && !namesSqliteFile(s))
        return failed(QStringLiteral("PelorDbConf.ini names no SQLite file (Data Source)"));

    if (*kind == DbKind::Oracle) {
        const auto dbset = readText(dir.filePath(QStringLiteral("dbset.ini")));
        if (!dbset)
            return failed(QStringLiteral("dbset.ini is missing in %1 or not a regular file").arg(programDir));
        const QStringList lines = splitLines(*dbset);
        if (lines.size() < 6)
            return failed(QStringLiteral("dbset.ini has no password line"));
        const QString passwordLine = TrimLowRight(lines[5]);
        const qsizetype semi = s.indexOf(QLatin1Char(';'));
        QString rest = semi < 0 ? QString() : s.mid(semi + 1);
        if (!scrambled) {
            rest += QLatin1Char(';') + passwordLine;
        } else {
            QByteArray passwordKey = keys->key;
            if (const auto keyword = lineValue(lines, QStringLiteral("KEYWORD"))) {
                const auto k = DecodeText(prompter, TrimLow(*keyword), keys->key);
                if (!k)
                    return failed(QStringLiteral("the KEYWORD of dbset.ini cannot be unscrambled"));
                passwordKey = keys->keywordPrefix + *k;
            }
            const auto p = DecodeText(prompter, TrimLow(passwordLine.mid(9)), passwordKey);
            if (!p)
                return failed(QStringLiteral("the password of dbset.ini cannot be unscrambled"));
            rest += QStringLiteral(";PASSWORD=") + DecodeLocalText(*p);
        }
        // Every Oracle connection goes through OraOLEDB with PL/SQL record sets, whichever
        // Oracle provider the file named.
        s = QStringLiteral("Provider=OraOLEDB.Oracle.1;Extended Properties=\"PLSQLRSet=1\";") + rest;
    }

    ConnFileResult r;
    r.ok = true;
    r.kind = *kind;
    r.connString = s;
    return r;
}

}  // namespace pelor

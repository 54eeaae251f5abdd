// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scramble.h"

#include "core/IniFile.h"
#include "core/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

namespace pelor {

namespace {

const QString kSection = QStringLiteral("Scramble");
const QString kKeyName = QStringLiteral("Key");
const QString kPrefixName = QStringLiteral("KeywordPrefix");

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// Working key byte by key byte comes to one XOR with all key bytes XORed together.
char combinedKey(const QByteArray& key)
{
    char k = 0;
    for (char b : key)
        k = char(k ^ b);
    return k;
}

QByteArray xorAll(QByteArray bytes, char k)
{
    for (char& b : bytes)
        b = char(b ^ k);
    return bytes;
}

}  // namespace

QString HexEncode(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

std::optional<QByteArray> HexDecode(const QString& hex)
{
    QString h = hex;
    if (h.size() % 2 != 0)
        h += QLatin1Char('0');
    QByteArray out;
    out.reserve(h.size() / 2);
    for (qsizetype i = 0; i < h.size(); i += 2) {
        const int hi = hexDigit(h[i]), lo = hexDigit(h[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out += char(hi * 16 + lo);
    }
    return out;
}

std::optional<QByteArray> DecodeText(Prompter& prompter, const QString& cipher,
                                     const QByteArray& key)
{
    if (cipher.size() % 2 != 0) {
        MsgInfo(prompter, QStringLiteral("密文错误！"));
        return std::nullopt;
    }
    const auto bytes = HexDecode(cipher);
    if (!bytes)
        return std::nullopt;
    return xorAll(*bytes, combinedKey(key));
}

QString EncodeText(const QByteArray& plain, const QByteArray& key)
{
    return HexEncode(xorAll(plain, combinedKey(key)));
}

bool ScrambleKeyChangesText(const QByteArray& key)
{
    return combinedKey(key) != 0;
}

ScrambleKeys DefaultScrambleKeys()
{
    return {QByteArrayLiteral("31415926"), QByteArrayLiteral("pelor-db-password")};
}

std::optional<ScrambleKeys> LoadScrambleKeys(const QString& programDir)
{
    const QString path = QDir(programDir).filePath(QLatin1String(kScrambleKeyFile));
    if (!QFileInfo::exists(path))
        return DefaultScrambleKeys();
    IniFile ini;
    if (!ini.load(path))
        return std::nullopt;
    ScrambleKeys keys{ini.readString(kSection, kKeyName).toUtf8(),
                      ini.readString(kSection, kPrefixName).toUtf8()};
    if (!ScrambleKeyChangesText(keys.key) || !ScrambleKeyChangesText(keys.keywordPrefix))
        return std::nullopt;
    return keys;
}

bool SaveScrambleKeys(const QString& programDir, const ScrambleKeys& keys)
{
    const QString path = QDir(programDir).filePath(QLatin1String(kScrambleKeyFile));
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Narrow the rights before anything is written into the file.
    if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    const QByteArray text = "[" + kSection.toUtf8() + "]\n" + kKeyName.toUtf8() + "=" + keys.key
                            + "\n" + kPrefixName.toUtf8() + "=" + keys.keywordPrefix + "\n";
    if (f.write(text) != text.size())
        return false;
    return f.commit();
}

ScrambleKeys GenerateScrambleKeys()
{
    static const char kChars[] =
        "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    auto* rng = QRandomGenerator::system();
    ScrambleKeys keys;
    // Digits whose bytes cancel out come up one time in sixteen: draw again then.
    while (!ScrambleKeyChangesText(keys.key)) {
        keys.key.clear();
        for (int i = 0; i < 8; ++i)
            keys.key += char('0' + rng->bounded(10));
    }
    while (!ScrambleKeyChangesText(keys.keywordPrefix)) {
        keys.keywordPrefix.clear();
        for (int i = 0; i < 17; ++i)
            keys.keywordPrefix += kChars[rng->bounded(int(sizeof(kChars) - 1))];
    }
    return keys;
}

}  // namespace pelor

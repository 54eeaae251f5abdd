// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Scramble.h"
#include "platform/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelor;

namespace {

// The unscrambling worked out the long way: one pass over the text for every key byte, from
// the last key byte to the first, the text written back as hexadecimal after each pass.
QByteArray decodeByKeyBytes(const QString& cipher, const QByteArray& key)
{
    // Each pass XORs the whole text, so the passes add up to one XOR with all key bytes combined,
    // and their order does not change the result. With key "ab" the byte 0x50 becomes 0x32 and
    // then 0x53, the same as 0x50 ^ 0x03. An empty key makes no pass, and the text is just decoded
    // from hexadecimal.
    QString work = cipher;
    for (qsizetype i = key.size() - 1; i >= 0; --i) {
        QByteArray bytes = QByteArray::fromHex(work.toLatin1());
        for (char& b : bytes)
            b = char(b ^ key[i]);
        work = QString::fromLatin1(bytes.toHex().toUpper());
    }
    return QByteArray::fromHex(work.toLatin1());
}

// Takes numbers because a zero byte must count as data: bytes({0x41, 0x00}) has size 2, while a C
// string would end at the zero.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

}  // namespace

TEST(Scramble, HexEncodeUpperCasePairs)
{
    // 0x0a must keep its leading zero and 0x00 must not end the text, so four bytes give eight
    // digits.
    EXPECT_EQ(HexEncode(bytes({0x41, 0x00, 0xff, 0x0a})), QStringLiteral("4100FF0A"));
    EXPECT_EQ(HexEncode(QByteArray()), QString());
}

TEST(Scramble, HexDecode)
{
    // Empty text is a success with an empty value, unlike the refusals below, which give no value
    // at all.
    struct Case { const char* hex; QByteArray want; } cases[] = {
        {"414", bytes({0x41, 0x40})},  // odd: read as "4140"
        {"4a4B", QByteArrayLiteral("JK")},
        {"00FF", bytes({0x00, 0xff})},
        {"", QByteArray()},
    };
    for (const auto& c : cases) {
        const auto got = HexDecode(QString::fromLatin1(c.hex));
        ASSERT_TRUE(got) << c.hex;
        EXPECT_EQ(*got, c.want) << c.hex;
    }
    // These three have an even length, so it is their characters that are refused. In "41 2" that
    // is the space, which QByteArray::fromHex would skip silently.
    EXPECT_FALSE(HexDecode(QStringLiteral("4G")));
    EXPECT_FALSE(HexDecode(QStringLiteral("41 2")));
    EXPECT_FALSE(HexDecode(QStringLiteral("档案")));
}

TEST(Scramble, OneByteKeyIsPlainXor)
{
    ScriptedPrompter p;
    for (int k : {0x01, 0x20, 0x7f, 0xff}) {
        const QByteArray key = bytes({k});
        // For k = 0x20 the bytes 41 62 0A become 61 42 2A.
        const auto got = DecodeText(p, QStringLiteral("41620A"), key);
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, bytes({0x41 ^ k, 0x62 ^ k, 0x0a ^ k})) << k;
    }
    EXPECT_TRUE(p.shown().isEmpty());
}

TEST(Scramble, LongKeysMatchTheByteByByteForm)
{
    ScriptedPrompter p;
    const QString cipher = QStringLiteral("50726F76696465723D53514C6974653B0D0A");
    // The digits of "31415926" combine to 0x0F: the 0x30 parts of eight digits cancel in pairs and
    // the low halves leave 15. The twenty-byte key is longer than the eighteen-byte text, and the
    // empty key must leave the text as it was.
    for (const QByteArray& key : {QByteArrayLiteral("31415926"), QByteArrayLiteral("ab"),
                                  QByteArrayLiteral("pelor-db-passwordXYZ"), QByteArray()}) {
        const auto got = DecodeText(p, cipher, key);
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, decodeByKeyBytes(cipher, key)) << key.constData();
    }
}

TEST(Scramble, OddCipherShowsItsMessage)
{
    ScriptedPrompter p;
    // HexDecode alone would read "414" as "4140", so DecodeText has to judge the length before it
    // decodes.
    EXPECT_FALSE(DecodeText(p, QStringLiteral("414"), QByteArrayLiteral("1")));
    ASSERT_EQ(p.shown().size(), 1);
    EXPECT_EQ(p.shown()[0].text, QStringLiteral("密文错误！"));
    EXPECT_EQ(p.shown()[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(p.shown()[0].icon, BoxIcon::Information);

    // A pair that is not hexadecimal fails without a message.
    p.clear();
    EXPECT_FALSE(DecodeText(p, QStringLiteral("41ZZ"), QByteArrayLiteral("1")));
    EXPECT_TRUE(p.shown().isEmpty());
}

TEST(Scramble, EncodeIsUndoneByDecode)
{
    ScriptedPrompter p;
    const QByteArray plain = QStringLiteral("Provider=SQLite;Data Source=档案/archive.db").toUtf8();
    const QByteArray key = QByteArrayLiteral("27182818");
    const QString cipher = EncodeText(plain, key);
    // Without this check a key that combines to zero would pass the round trip below while
    // scrambling nothing. "27182818" combines to 0x0F.
    EXPECT_NE(cipher, HexEncode(plain));
    EXPECT_EQ(cipher, cipher.toUpper());
    EXPECT_EQ(DecodeText(p, cipher, key).value_or(QByteArray()), plain);
}

TEST(ScrambleKeys, DefaultsWhenNoKeyFile)
{
    QTemporaryDir dir;
    const auto keys = LoadScrambleKeys(dir.path());
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->key, DefaultScrambleKeys().key);
    EXPECT_EQ(keys->keywordPrefix, DefaultScrambleKeys().keywordPrefix);
    EXPECT_EQ(keys->key.size(), 8);
    // toUInt gives 0 for text that is not a number, so this also proves that the default key
    // consists of digits.
    EXPECT_TRUE(QString::fromLatin1(keys->key).toUInt() > 0);
    EXPECT_EQ(keys->keywordPrefix.size(), 17);
}

TEST(ScrambleKeys, SavedOwnerOnlyAndReadBack)
{
    QTemporaryDir dir;
    const ScrambleKeys made = GenerateScrambleKeys();
    EXPECT_EQ(made.key.size(), 8);
    for (char c : made.key)
        EXPECT_TRUE(c >= '0' && c <= '9');
    EXPECT_EQ(made.keywordPrefix.size(), 17);
    // Two calls must differ, so the prefix cannot be a constant.
    EXPECT_NE(GenerateScrambleKeys().keywordPrefix, made.keywordPrefix);

    ASSERT_TRUE(SaveScrambleKeys(dir.path(), made));
    const QFileInfo info(QDir(dir.path()).filePath(QStringLiteral("pelor.key")));
    const auto groupOther = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                            | QFileDevice::ExeGroup | QFileDevice::ReadOther
                            | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(info.permissions() & groupOther);
    // testFlags needs both bits set; a plain & would be satisfied by one of them.
    EXPECT_TRUE(info.permissions().testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const auto back = LoadScrambleKeys(dir.path());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->key, made.key);
    EXPECT_EQ(back->keywordPrefix, made.keywordPrefix);
}

TEST(ScrambleKeys, IncompleteKeyFileIsRefused)
{
    QTemporaryDir dir;
    QFile f(QDir(dir.path()).filePath(QStringLiteral("pelor.key")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[scramble]\nkey=12345678\n");
    // QFile buffers its writes, so the text must be flushed by closing before the keys are loaded
    // from the same file.
    f.close();
    // A missing file gives the defaults, but a file without the prefix gives nothing: falling back
    // here would mix a saved key with a default prefix.
    EXPECT_FALSE(LoadScrambleKeys(dir.path()));
}

// Keys whose bytes cancel out leave the text as it was: the scrambled form is the plain text's
// hexadecimal form.
TEST(ScrambleKeys, KeysThatChangeNothingAreNeverMadeNorRead)
{
    const QByteArray plain = QByteArrayLiteral("PWD=secret");
    struct Case {
        const char* key;
        const char* prefix;
        bool read;
    } cases[] = {
        {"12341234", "pelor-db-password", false},  // 1^2^3^4 twice: nothing
        {"00000000", "pelor-db-password", false},
        {"31415926", "abab", false},
        {"31415926", "pelor-db-password", true},
        {"12345678", "abc", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + std::string(" ") + c.prefix);
        // First the table itself is checked against EncodeText: both values must change the text
        // for the pair to be readable. "12345678" combines to 0x08 and "abc" to 0x60, so that pair
        // is accepted.
        EXPECT_EQ(EncodeText(plain, c.key) != HexEncode(plain) &&
                      EncodeText(plain, c.prefix) != HexEncode(plain),
                  c.read);
        QTemporaryDir dir;
        // Saving does not judge the keys and succeeds for the useless pairs too; it is the loading
        // that refuses them.
        ASSERT_TRUE(SaveScrambleKeys(dir.path(), {c.key, c.prefix}));
        EXPECT_EQ(LoadScrambleKeys(dir.path()).has_value(), c.read);
        EXPECT_EQ(ScrambleKeyChangesText(c.key) && ScrambleKeyChangesText(c.prefix), c.read);
    }
    // One digit key in sixteen cancels out; none of the made keys may.
    for (int i = 0; i < 400; ++i) {
        const ScrambleKeys made = GenerateScrambleKeys();
        ASSERT_NE(EncodeText(plain, made.key), HexEncode(plain)) << made.key.constData();
        ASSERT_NE(EncodeText(plain, made.keywordPrefix), HexEncode(plain))
            << made.keywordPrefix.constData();
        ASSERT_EQ(made.key.size(), 8);
        ASSERT_EQ(made.keywordPrefix.size(), 17);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileCipher.h"
#include "platform/SecretBox.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelor;

namespace {

// Encrypts and decrypts real files in a temporary directory and compares the bytes on disk with
// what went in. The fixture writes a plain file, encrypts it and hands back the result, which the
// tests then decrypt, alter or cut short. Result codes are checked together with the destination
// file, because a refusal must leave it absent or unchanged. The last test covers the passwords,
// which share a key file with the sealing key.
QByteArray randomBytes(qint64 n)
{
    QByteArray b(n, '\0');
    for (qint64 i = 0; i < n; ++i)
        b[i] = char(QRandomGenerator::global()->bounded(256));
    return b;
}

// The ASSERT macros return from this helper only, so the calling test goes on after a failure
// here. The file is closed on return, which flushes it before another function opens it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Gives empty bytes when the file can't be opened, so a missing file and an empty one look alike.
// Tests for absence therefore use QFileInfo::exists.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FileCipherTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return QDir(dir.path()).filePath(QLatin1String(name)); }
    // Encrypts bytes with the password and answers the encrypted file's bytes.
    QByteArray encrypted(const QByteArray& bytes, const QString& password = "kel7315")
    {
        // Both names are reused, so after a second call "enc" holds only the newer result. EXPECT
        // is used below because ASSERT can't return from a function that has a value.
        writeFile(path("plain"), bytes);
        EXPECT_EQ(EncryptFile(path("plain"), path("enc"), password), CipherResult::Done);
        return readFile(path("enc"));
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(FileCipherTest, RoundTripsAcrossThePieceBoundaries)
{
    const qint64 piece = 64 * 1024;
    // The sizes sit on and beside the 65536-byte piece, plus the empty file and 1048577 bytes,
    // which is sixteen pieces and one byte over.
    for (qint64 size : std::initializer_list<qint64>{0, 1, piece - 1, piece, piece + 1, 1024 * 1024 + 1}) {
        SCOPED_TRACE(size);
        const QByteArray plain = randomBytes(size);
        const QByteArray enc = encrypted(plain);
        // The body is as long as the plain text, with no padding: an empty file becomes just
        // header and tag.
        EXPECT_EQ(enc.size(), size + kCipherHeaderBytes + kCipherTagBytes);
        EXPECT_TRUE(enc.startsWith("PLRENC1"));
        // A prefix of one byte would turn up in the encrypted bytes by chance, and an empty one is
        // found at once, so only longer inputs are searched for.
        if (size > 16) {
            EXPECT_EQ(enc.indexOf(plain.left(16)), -1);
        }
        EXPECT_TRUE(HasCipherHeader(path("enc")));
        EXPECT_EQ(AESDecryptFile(path("enc"), path("back"), "kel7315"), 1);
        EXPECT_EQ(readFile(path("back")), plain);
    }
}

TEST_F(FileCipherTest, EveryFileHasItsOwnNonce)
{
    const QByteArray plain = randomBytes(1000);
    const QByteArray a = encrypted(plain);
    const QByteArray b = encrypted(plain);
    EXPECT_NE(a.mid(kCipherHeaderBytes), b.mid(kCipherHeaderBytes));
    // The nonce is the last 12 bytes of the header. It must differ even though content and
    // password are the same.
    EXPECT_NE(a.mid(kCipherHeaderBytes - 12, 12), b.mid(kCipherHeaderBytes - 12, 12));
}

TEST_F(FileCipherTest, WrongPasswordAlteredOrCutFilesAreRefusedAndLeaveNoOutput)
{
    const QByteArray plain = randomBytes(200 * 1024);
    const QByteArray enc = encrypted(plain);
    struct Case {
        const char* name;
        QByteArray bytes;
        QString password;
        CipherResult expected;
    };
    QByteArray flipped = enc;
    // Offset 70000 of the body lies beyond the first 65536 bytes, so the damage comes after a
    // whole good piece, and still no output may appear.
    flipped[kCipherHeaderBytes + 70000] = char(flipped[kCipherHeaderBytes + 70000] ^ 0x01);
    QByteArray headerFlipped = enc;
    headerFlipped[10] = char(headerFlipped[10] ^ 0x80);  // the salt: another key
    QByteArray tagFlipped = enc;
    tagFlipped[enc.size() - 1] = char(tagFlipped[enc.size() - 1] ^ 0x01);
    const Case cases[] = {
        {"wrong password", enc, "kel7316", CipherResult::Refused},
        {"flipped body byte", flipped, "kel7315", CipherResult::Refused},
        {"flipped salt byte", headerFlipped, "kel7315", CipherResult::Refused},
        {"flipped tag byte", tagFlipped, "kel7315", CipherResult::Refused},
        {"cut in the body", enc.left(enc.size() - 1000), "kel7315", CipherResult::Refused},
        {"cut in the tag", enc.left(enc.size() - 5), "kel7315", CipherResult::Refused},
        {"header only", enc.left(kCipherHeaderBytes), "kel7315", CipherResult::Refused},
        {"plain file", plain, "kel7315", CipherResult::NotEncrypted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("in"), c.bytes);
        // Clears the destination of the previous case, so that the check for absence below speaks
        // for this case alone.
        QFile::remove(path("out"));
        EXPECT_EQ(DecryptFile(path("in"), path("out"), c.password), c.expected);
        // The AES function folds the different reasons into 0, where DecryptFile tells a refused
        // file from one that was not encrypted.
        EXPECT_EQ(AESDecryptFile(path("in"), path("out"), c.password), 0);
        EXPECT_FALSE(QFileInfo::exists(path("out")));
    }
    // A refused file leaves a destination that was there as it was.
    writeFile(path("out"), "before");
    writeFile(path("in"), flipped);
    EXPECT_EQ(DecryptFile(path("in"), path("out"), "kel7315"), CipherResult::Refused);
    EXPECT_EQ(readFile(path("out")), QByteArray("before"));
    // The single match is "out" itself, so no temporary file whose name begins with "out" was left
    // beside it.
    EXPECT_TRUE(QDir(dir.path()).entryList({"out*"}, QDir::Files | QDir::Hidden).size() == 1);
}

TEST_F(FileCipherTest, MissingSourceWritesNothing)
{
    EXPECT_EQ(EncryptFile(path("none"), path("enc"), "x"), CipherResult::SourceUnreadable);
    EXPECT_EQ(AESEncryptFile(path("none"), path("enc"), "x"), 0);
    EXPECT_FALSE(QFileInfo::exists(path("enc")));
    EXPECT_FALSE(HasCipherHeader(path("none")));
}

TEST_F(FileCipherTest, PasswordsAreLinesOfTheKeyFileWithTheirDefaults)
{
    EXPECT_EQ(FileCipherPassword(dir.path(), CipherPassword::StoredFiles), QString("kel7315"));
    EXPECT_EQ(FileCipherPassword(dir.path(), CipherPassword::ViewerPackages), QString("Medix4862"));
    // The sealing key stays the first line and still opens what it sealed.
    const auto sealed = SealSecret(dir.path(), "ftp-pass");
    ASSERT_TRUE(sealed);
    QFile f(QDir(dir.path()).filePath(kSecretKeyFile));
    // Append keeps the sealing key that SealSecret wrote as the first line. Truncating would lose
    // it, and the reveal at the end would fail.
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("efile-password=s3cret=x\r\n");
    f.close();
    // Only the first equals sign separates name from value, so the second stays in the password,
    // while the line ending is dropped. The other password has no line and keeps its default.
    EXPECT_EQ(FileCipherPassword(dir.path(), CipherPassword::StoredFiles), QString("s3cret=x"));
    EXPECT_EQ(FileCipherPassword(dir.path(), CipherPassword::ViewerPackages), QString("Medix4862"));
    EXPECT_EQ(RevealSecret(dir.path(), *sealed), QString("ftp-pass"));
}

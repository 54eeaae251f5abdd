// SPDX-License-Identifier: GPL-3.0-or-later
#include "SecretBox.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <memory>

#include <unistd.h>

namespace pelor {

namespace {

// Turns a password into marked text that can be stored, and back again, with AES-256-GCM from
// OpenSSL. The stored form is the mark followed by the base64 of nonce, ciphertext and tag, in
// that order. SealSecret() reads the key file or makes it when absent, whereas RevealSecret() only
// ever reads it. Failures in the helpers travel up as an empty optional, which is distinct from an
// empty password.
constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

QString keyPath(const QString& programDir)
{
    return QDir(programDir).filePath(QLatin1String(kSecretKeyFile));
}

// The key of the file: 64 hexadecimal digits on the first line.
std::optional<QByteArray> readKey(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // fromHex() skips characters that are not hexadecimal digits, so the size check has to catch a
    // short or damaged line: 62 digits give 31 bytes and are refused.
    const QByteArray key = QByteArray::fromHex(f.readLine().trimmed());
    if (key.size() != kKeyBytes)
        return std::nullopt;
    return key;
}

// Makes the key file unless another client made it first; then that one's key counts, so that
// no value sealed by either is lost.
std::optional<QByteArray> makeKey(const QString& path)
{
    QByteArray key(kKeyBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeyBytes) != 1)
        return std::nullopt;
    // The temporary file lies beside the target because a hard link cannot cross file systems. Its
    // own name is removed with tmp, while the linked name keeps the content.
    QTemporaryFile tmp(path + QStringLiteral(".XXXXXX"));
    if (!tmp.open())
        return std::nullopt;
    // Narrow the rights before the key is written into the file.
    if (!tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return std::nullopt;
    const QByteArray line = key.toHex() + '\n';
    // The flush comes before the link, so a client that finds the key file also finds the whole
    // line in it.
    if (tmp.write(line) != line.size() || !tmp.flush())
        return std::nullopt;
    // A hard link is made only where no file is: the one atomic "create if absent".
    if (::link(QFile::encodeName(tmp.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return errno == EEXIST ? readKey(path) : std::nullopt;
    // Reached only when the link was made here, so this key is the one in the file.
    return key;
}

std::optional<QByteArray> seal(const QByteArray& key, const QByteArray& plain)
{
    // Each value gets a fresh nonce, because GCM breaks down when a key is used twice with the
    // same one. Sealing the same text twice therefore gives different results.
    QByteArray nonce(kNonceBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonceBytes) != 1)
        return std::nullopt;
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* iv = reinterpret_cast<const unsigned char*>(nonce.constData());
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k, iv) != 1)
        return std::nullopt;
    // GCM ciphertext is as long as the plain text, so only the tag needs extra room.
    QByteArray out(plain.size() + kTagBytes, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int n = 0, tail = 0;
    if (EVP_EncryptUpdate(ctx.get(), o, &n, reinterpret_cast<const unsigned char*>(plain.constData()),
                          int(plain.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), o + n, &tail) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, o + n + tail) != 1)
        return std::nullopt;
    out.resize(n + tail + kTagBytes);
    // A password of 5 bytes becomes 12 + 5 + 16 = 33 bytes; open() cuts at the same places.
    return nonce + out;
}

std::optional<QByteArray> open(const QByteArray& key, const QByteArray& sealed)
{
    // Fewer than 28 bytes cannot hold both nonce and tag, and the lengths computed below would go
    // wrong.
    if (sealed.size() < kNonceBytes + kTagBytes)
        return std::nullopt;
    const QByteArray nonce = sealed.left(kNonceBytes);
    const QByteArray body = sealed.mid(kNonceBytes, sealed.size() - kNonceBytes - kTagBytes);
    QByteArray tag = sealed.right(kTagBytes);
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        return std::nullopt;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.constData()),
                           reinterpret_cast<const unsigned char*>(nonce.constData()))
        != 1)
        return std::nullopt;
    // The spare byte keeps the buffer from being empty when the body is; the resize below drops
    // it.
    QByteArray out(body.size() + 1, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int n = 0, tail = 0;
    // The tag must be set before the final call, which checks it. Until that call succeeds the
    // decrypted bytes are unverified, so nothing is returned earlier.
    if (EVP_DecryptUpdate(ctx.get(), o, &n, reinterpret_cast<const unsigned char*>(body.constData()),
                          int(body.size())) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1
        || EVP_DecryptFinal_ex(ctx.get(), o + n, &tail) != 1)
        return std::nullopt;
    out.resize(n + tail);
    return out;
}

}  // namespace

bool IsSealed(const QString& stored) { return stored.startsWith(QLatin1String(kSealMark)); }

std::optional<QString> SealSecret(const QString& programDir, const QString& plain)
{
    // Decided before the key is looked up, so an empty password never creates a key file.
    if (plain.isEmpty())
        return QString();
    const QString path = keyPath(programDir);
    // A key file that exists but cannot be read gives no value instead of a new key, which could
    // not open the values sealed so far.
    auto key = QFileInfo::exists(path) ? readKey(path) : makeKey(path);
    if (!key)
        return std::nullopt;
    const auto sealed = seal(*key, plain.toUtf8());
    if (!sealed)
        return std::nullopt;
    return QLatin1String(kSealMark) + QString::fromLatin1(sealed->toBase64());
}

std::optional<QString> RevealSecret(const QString& programDir, const QString& stored)
{
    // Unmarked values return before the key is read, so they work without a key file.
    if (!IsSealed(stored))
        return stored;
    const auto key = readKey(keyPath(programDir));
    if (!key)
        return std::nullopt;
    // Malformed base64 decodes to an empty array here, which open() refuses as too short.
    const QByteArray raw = QByteArray::fromBase64(
        stored.mid(int(qstrlen(kSealMark))).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto plain = open(*key, raw);
    if (!plain)
        return std::nullopt;
    return QString::fromUtf8(*plain);
}

}  // namespace pelor

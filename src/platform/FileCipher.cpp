// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileCipher.h"

#include "SecretBox.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdio>
#include <cstring>
#include <vector>
#include <memory>
#include <mutex>

namespace pelor {

namespace {

// Encrypts files with AES-256-GCM under a key derived from a password, and restores them. An
// encrypted file is a header (magic, version, salt, iteration count, nonce), the ciphertext and a
// tag that covers both. EncryptFile and DecryptFile get the key from a process-wide cache, run
// pump over the data and write through Output, whose temporary file takes the destination's name
// only on commit. Decryption commits after the tag has been verified, so unverified plaintext does
// not appear under the destination name.
constexpr int kVersion = 1;
constexpr int kSaltBytes = 16;
// Twelve bytes is GCM's default nonce length, which is why no call sets it on the context.
constexpr int kNonceBytes = 12;
constexpr int kKeyBytes = 32;
// Used for new files only. Reading takes the count from the header, so another value here, from 1
// to kMostIterations, leaves existing files readable.
constexpr quint32 kIterations = 200000;
// A header asking for more work than this is not one of ours (and would stall the fetch).
constexpr quint32 kMostIterations = 10000000;
constexpr qint64 kPiece = 64 * 1024;
// Reads and writes of the files.
constexpr qint64 kBlock = 1024 * 1024;

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The output, written beside its destination and renamed onto it once whole (a work copy
// needs no flush to the disk, so none is asked for); removed when given up.
class Output {
public:
    explicit Output(const QString& destination)
        : m_destination(destination), m_file(destination + QStringLiteral(".XXXXXX"))
    {
    }
    bool open() { return m_file.open(); }
    qint64 write(const char* data, qint64 n) { return m_file.write(data, n); }
    qint64 write(const QByteArray& b) { return m_file.write(b); }
    void cancelWriting() { m_file.close(); }  // removed with the object
    bool commit()
    {
        // Buffered bytes may fail to reach the file only now, for instance on a full disk;
        // checking here keeps an incomplete file from being renamed.
        if (!m_file.flush())
            return false;
        m_file.close();
        // On POSIX systems std::rename replaces an existing destination in one step, whereas
        // QFile::rename would refuse it.
        if (std::rename(QFile::encodeName(m_file.fileName()).constData(),
                        QFile::encodeName(m_destination).constData()) != 0)
            return false;
        // The temporary name no longer belongs to this object's file, so the destructor must not
        // try to remove it.
        m_file.setAutoRemove(false);
        return true;
    }

private:
    QString m_destination;
    QTemporaryFile m_file;
};

// Derived keys by salt, iterations and a digest of the password: the derivation is the slow
// part on purpose and runs once per process for each.
class KeyCache {
public:
    std::optional<QByteArray> key(const QByteArray& salt, quint32 iterations, const QString& password)
    {
        const QByteArray pw = password.toUtf8();
        // The password enters the cache's index as a digest, not as clear text. Salt and count
        // belong to it because each of them changes the derived key.
        const QByteArray id = salt + QByteArray::number(iterations) + ':'
                              + QCryptographicHash::hash(pw, QCryptographicHash::Sha256);
        // Held during the derivation too: a second thread that wants the same key waits and then
        // finds it, instead of repeating the slow work. A failed derivation is not stored, so the
        // next call tries again.
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_keys.constFind(id);
        if (it != m_keys.constEnd())
            return *it;
        QByteArray k(kKeyBytes, '\0');
        if (PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()),
                              reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                              int(iterations), EVP_sha256(), kKeyBytes,
                              reinterpret_cast<unsigned char*>(k.data()))
            != 1)
            return std::nullopt;
        m_keys.insert(id, k);
        return k;
    }

private:
    std::mutex m_mutex;
    QHash<QByteArray, QByteArray> m_keys;
};

KeyCache& keys()
{
    static KeyCache cache;
    return cache;
}

// The salt of everything this process encrypts.
const QByteArray& processSalt()
{
    // One salt per process lets the cache serve all files encrypted with the same password after a
    // single derivation; the fresh nonce of each file keeps their encryptions distinct. If no
    // random bytes can be had, the salt stays empty for the life of the process and EncryptFile
    // gives WriteFailed.
    static const QByteArray salt = [] {
        QByteArray s(kSaltBytes, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char*>(s.data()), kSaltBytes) != 1)
            s.clear();
        return s;
    }();
    return salt;
}

// Lowest byte first, whatever the machine's own order: 200000 is hex 00030D40 and is written as 40
// 0D 03 00. le32 reads it back.
void putLe32(QByteArray& out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
}

quint32 le32(const char* p)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(p[i]);
    return v;
}

// bytes keeps the header exactly as read, because DecryptFile feeds it to the cipher as
// authenticated data.
struct Header {
    QByteArray bytes;
    QByteArray salt;
    quint32 iterations = 0;
    QByteArray nonce;
};

// The offsets mirror the order in which EncryptFile appends: version at 7, salt at 8 to 23, count
// at 24 to 27, nonce at 28 to 39. A file shorter than the header fails the size test before a byte
// is looked at.
std::optional<Header> parseHeader(const QByteArray& h)
{
    if (h.size() != kCipherHeaderBytes || !h.startsWith(kCipherMagic) || quint8(h[7]) != kVersion)
        return std::nullopt;
    Header out;
    out.bytes = h;
    out.salt = h.mid(8, kSaltBytes);
    out.iterations = le32(h.constData() + 8 + kSaltBytes);
    out.nonce = h.mid(8 + kSaltBytes + 4, kNonceBytes);
    if (out.iterations == 0 || out.iterations > kMostIterations)
        return std::nullopt;
    return out;
}

const unsigned char* u(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }
unsigned char* u(QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); }

// Runs the cipher over count bytes of in into out, 64 KiB at a time. The file is read and
// written a block at a time, the blocks counted from the start of the output (prefix, the
// header, goes first), so that no write straddles the pages of the output.
bool pump(EVP_CIPHER_CTX* ctx, bool encrypt, QFile& in, qint64 count, Output& out, const QByteArray& prefix = {})
{
    std::vector<char> buf(static_cast<std::size_t>(kBlock));
    std::vector<char> res(static_cast<std::size_t>(kBlock + 64));
    qint64 at = prefix.size();
    std::memcpy(res.data(), prefix.constData(), size_t(at));
    // The header takes its share of the first block: 40 bytes of prefix leave 1048536 bytes to
    // read, so a first full write is exactly 1 MiB and later ones start on block boundaries.
    qint64 want = qMin(count, kBlock - at);
    for (;;) {
        // A short read means that the file ended before the size it reported, so the run is given
        // up.
        if (want > 0 && in.read(buf.data(), want) != want)
            return false;
        for (qint64 off = 0; off < want; off += kPiece) {
            const int len = int(qMin(kPiece, want - off));
            auto* o = reinterpret_cast<unsigned char*>(res.data() + at);
            const auto* i = reinterpret_cast<const unsigned char*>(buf.data() + off);
            int n = 0;
            if ((encrypt ? EVP_EncryptUpdate(ctx, o, &n, i, len) : EVP_DecryptUpdate(ctx, o, &n, i, len)) != 1)
                return false;
            at += n;
        }
        // With nothing to process, the loop above is skipped: encrypting an empty file writes the
        // header alone, and decrypting one writes nothing.
        if (at > 0 && out.write(res.data(), at) != at)
            return false;
        count -= want;
        if (count <= 0)
            return true;
        at = 0;
        want = qMin(count, kBlock);
    }
}

}  // namespace

// Looks below the first line of the key file for the entry of the wanted kind. The first match
// wins and may be empty; the built-in value serves when the file cannot be opened or has no such
// line.
QString FileCipherPassword(const QString& programDir, CipherPassword which)
{
    const QLatin1String key = which == CipherPassword::StoredFiles ? QLatin1String("efile-password=")
                                                                    : QLatin1String("package-password=");
    QFile f(QDir(programDir).filePath(QLatin1String(kSecretKeyFile)));
    if (f.open(QIODevice::ReadOnly)) {
        f.readLine();  // the sealing key
        while (!f.atEnd()) {
            // Only line-end characters are removed, so blanks at either end of the value count as
            // part of the password.
            const QString line = QString::fromUtf8(f.readLine()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
            if (line.startsWith(key))
                return line.mid(key.size());
        }
    }
    return which == CipherPassword::StoredFiles ? QStringLiteral("kel7315") : QStringLiteral("Medix4862");
}

CipherResult EncryptFile(const QString& source, const QString& destination, const QString& password)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return CipherResult::SourceUnreadable;
    const QByteArray& salt = processSalt();
    QByteArray nonce(kNonceBytes, '\0');
    if (salt.isEmpty() || RAND_bytes(u(nonce), kNonceBytes) != 1)
        return CipherResult::WriteFailed;
    const auto key = keys().key(salt, kIterations, password);
    if (!key)
        return CipherResult::WriteFailed;
    // This order is the file format that parseHeader reads; a change to it needs a new version
    // number and a matching change there.
    QByteArray header(kCipherMagic);
    header.append(char(kVersion));
    header.append(salt);
    putLe32(header, kIterations);
    header.append(nonce);

    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0;
    // An update without an output buffer feeds the header in as authenticated data: it is not
    // encrypted, but altering it makes the tag fail on decryption. It has to come before the body.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, u(*key), u(nonce)) != 1
        || EVP_EncryptUpdate(ctx.get(), nullptr, &n, u(header), int(header.size())) != 1)
        return CipherResult::WriteFailed;
    Output out(destination);
    if (!out.open())
        return CipherResult::WriteFailed;
    if (!pump(ctx.get(), true, in, in.size(), out, header)) {
        out.cancelWriting();
        return CipherResult::WriteFailed;
    }
    QByteArray tail(32, '\0');
    QByteArray tag(kCipherTagBytes, '\0');
    // The tag exists only after the final call. GCM has no padding, so n is 0 here and the file
    // gets just the tag.
    if (EVP_EncryptFinal_ex(ctx.get(), u(tail), &n) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kCipherTagBytes, u(tag)) != 1
        || out.write(tail.constData(), n) != n || out.write(tag) != tag.size()) {
        out.cancelWriting();
        return CipherResult::WriteFailed;
    }
    return out.commit() ? CipherResult::Done : CipherResult::WriteFailed;
}

// NotEncrypted means that the header is not of this format. Refused covers a file too short for
// its tag and a tag that does not match, which is also how a wrong password shows itself.
CipherResult DecryptFile(const QString& source, const QString& destination, const QString& password)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return CipherResult::SourceUnreadable;
    const auto header = parseHeader(in.read(kCipherHeaderBytes));
    if (!header)
        return CipherResult::NotEncrypted;
    // A file of just header and tag gives 0 and is accepted as an encrypted empty file; one byte
    // less is refused.
    const qint64 body = in.size() - kCipherHeaderBytes - kCipherTagBytes;
    if (body < 0)
        return CipherResult::Refused;
    const auto key = keys().key(header->salt, header->iterations, password);
    if (!key)
        return CipherResult::WriteFailed;
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, u(*key), u(header->nonce)) != 1
        || EVP_DecryptUpdate(ctx.get(), nullptr, &n, u(header->bytes), int(header->bytes.size())) != 1)
        return CipherResult::WriteFailed;
    Output out(destination);
    if (!out.open())
        return CipherResult::WriteFailed;
    if (!pump(ctx.get(), false, in, body, out)) {
        out.cancelWriting();
        return CipherResult::WriteFailed;
    }
    // pump has read exactly body bytes, so the file now stands at the tag.
    QByteArray tag = in.read(kCipherTagBytes);
    QByteArray tail(32, '\0');
    // The expected tag must be set before the final call, because that call makes the comparison.
    if (tag.size() != kCipherTagBytes
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kCipherTagBytes, u(tag)) != 1
        || EVP_DecryptFinal_ex(ctx.get(), u(tail), &n) != 1) {
        out.cancelWriting();
        return CipherResult::Refused;
    }
    return out.commit() ? CipherResult::Done : CipherResult::WriteFailed;
}

// Reduces the result to 1 for done and 0 for any failure; callers that need the reason use
// EncryptFile.
int AESEncryptFile(const QString& source, const QString& destination, const QString& password)
{
    return EncryptFile(source, destination, password) == CipherResult::Done ? 1 : 0;
}

int AESDecryptFile(const QString& source, const QString& destination, const QString& password)
{
    return DecryptFile(source, destination, password) == CipherResult::Done ? 1 : 0;
}

// Looks at the header alone: true does not mean that the password fits or that the body is whole.
// A file that cannot be opened gives false.
bool HasCipherHeader(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && parseHeader(f.read(kCipherHeaderBytes)).has_value();
}

}  // namespace pelor

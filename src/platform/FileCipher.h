// SPDX-License-Identifier: GPL-3.0-or-later
// The file cipher of stored electronic files and viewer packages. A file is encrypted whole
// with AES-256-GCM, read and written in 64 KiB pieces so that no file is ever held in memory,
// under a key drawn from the password by PBKDF2-HMAC-SHA256. The encrypted form is
//   "PLRENC1", version byte, 16-byte salt, iterations (4 bytes, little-endian), 12-byte nonce,
//   the cipher text (as long as the plain text), the 16-byte tag,
// with the header bound into the tag. The output appears at its path only once it is whole
// (and, decrypting, once the tag has been checked): a wrong password, an altered or a cut file
// leaves no output behind.
#pragma once

#include <QString>

namespace pelor {

inline constexpr const char kCipherMagic[] = "PLRENC1";
inline constexpr int kCipherHeaderBytes = 7 + 1 + 16 + 4 + 12;
inline constexpr int kCipherTagBytes = 16;

// The passwords of an installation's files: the one of stored electronic files and the key of
// viewer packages. They are lines "efile-password=…" and "package-password=…" of the key file
// (platform/SecretBox.h) after its first line; without such a line the built-in default holds.
enum class CipherPassword { StoredFiles, ViewerPackages };
QString FileCipherPassword(const QString& programDir, CipherPassword which);

enum class CipherResult {
    Done,
    SourceUnreadable,
    NotEncrypted,  // the source does not begin with the header
    Refused,       // wrong password, altered or cut: the tag does not check
    WriteFailed,
};

// Encrypts source into destination (replacing it). A nonce of its own for every file; the salt
// is drawn once per process, so the key is derived once per password.
CipherResult EncryptFile(const QString& source, const QString& destination, const QString& password);
CipherResult DecryptFile(const QString& source, const QString& destination, const QString& password);

// The library's calls: 1 when the destination was written, 0 otherwise.
int AESEncryptFile(const QString& source, const QString& destination, const QString& password);
int AESDecryptFile(const QString& source, const QString& destination, const QString& password);

// Whether the file begins with the header of this cipher.
bool HasCipherHeader(const QString& path);

}  // namespace pelor

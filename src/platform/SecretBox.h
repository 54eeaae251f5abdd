// SPDX-License-Identifier: GPL-3.0-or-later
// Passwords of outside servers that the database keeps (storage servers, the update server) are
// sealed with AES-256-GCM under a key that lives in an owner-only key file of the installation,
// never in the database. A sealed value is marked, so that a value written before sealing
// existed (one without the mark) is still taken as the password itself.
#pragma once

#include <QString>
#include <optional>

namespace pelor {

// The name of the key file in the program folder. Every client sharing one database needs the
// same file.
inline constexpr const char* kSecretKeyFile = "pelor-secrets.key";
// What begins every sealed value.
inline constexpr const char* kSealMark = "{AES256GCM}";

bool IsSealed(const QString& stored);

// The sealed form of plain, creating the key file (owner-only) when there is none. An empty
// password stays empty. No value when the key cannot be read or made.
std::optional<QString> SealSecret(const QString& programDir, const QString& plain);

// The password a stored value stands for: an unmarked value as it is, a sealed one opened with
// the key file. No value when the key is missing or the value does not open with it (altered,
// or sealed under another installation's key).
std::optional<QString> RevealSecret(const QString& programDir, const QString& stored);

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// The scrambled form of connection files and password lines: the bytes of a text XORed with a
// key and written as upper-case hexadecimal pairs. It keeps passwords from a casual glance and
// nothing more: whatever the key, every byte is XORed with one and the same value. The files
// are protected by their permissions, not by this.
#pragma once

#include "platform/Prompter.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace pelor {

// Each byte as two upper-case hexadecimal digits, in order.
QString HexEncode(const QByteArray& bytes);
// Pairs of hexadecimal digits to bytes; an odd length gets one "0" appended first. No value
// when a pair is not hexadecimal.
std::optional<QByteArray> HexDecode(const QString& hex);

// Unscrambles cipher (hexadecimal text) with key. An odd length shows "密文错误！" and gives no
// value; so does a pair that is not hexadecimal (without a message).
std::optional<QByteArray> DecodeText(Prompter& prompter, const QString& cipher,
                                     const QByteArray& key);
// The scrambled form of plain: what DecodeText turns back into plain with the same key.
QString EncodeText(const QByteArray& plain, const QByteArray& key);

// False for a key under which scrambled text comes out as it went in: its bytes cancel out
// (an empty key too). Such a key is never made, and a key file holding one is refused.
bool ScrambleKeyChangesText(const QByteArray& key);

// The keys of an installation: the key of connection files and password lines, and the text
// that begins the key of passwords whose dbset.ini carries a KEYWORD line.
struct ScrambleKeys {
    QByteArray key;
    QByteArray keywordPrefix;
};

// The name of the key file in the program folder.
inline constexpr const char* kScrambleKeyFile = "pelor.key";

// The keys used when the program folder has no key file.
ScrambleKeys DefaultScrambleKeys();
// The keys of the key file in programDir, or the defaults when there is none. No value when
// the file exists but cannot be read, lacks one of its two values or holds one that changes no
// text: then nothing scrambled with it could be read back, or it was never hidden, and guessing
// the defaults would only hide that.
std::optional<ScrambleKeys> LoadScrambleKeys(const QString& programDir);
// Writes the key file, readable and writable by its owner only. False on an error.
bool SaveScrambleKeys(const QString& programDir, const ScrambleKeys& keys);
// New random keys: 8 decimal digits and a 17-character text, each changing the text.
ScrambleKeys GenerateScrambleKeys();

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// Small pieces the exchange formats share: GBK bytes cut at a character boundary, date-time text,
// a file's name in the bytes of the C libraries.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace pelor::exchange {

// The longest head of text whose GBK bytes fit in maxBytes.
QByteArray GbkHead(const QString& text, int maxBytes);
QString FromGbkBytes(const QByteArray& bytes);
// The form date-times are kept in as text: "yyyy-MM-dd HH:mm:ss".
QString DateTimeText(const QVariant& value);
// A date-time read from text in the forms the formats write (with "T" or a blank, date alone).
QDateTime ReadDateTime(const QString& text);
QByteArray LocalPath(const QString& path);
// The first bytes of a file (to tell SQLite from Access).
QByteArray FileHead(const QString& path, int bytes);

}  // namespace pelor::exchange

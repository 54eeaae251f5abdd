// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the chart stream: little-endian fields packed into a byte array, read back
// through a reader that checks every length and count against the bytes left, and the stream
// string that keeps the bytes it was read from.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <stdexcept>

namespace pelor::flowchart {

// The chart stream ended early or holds a count that cannot fit in what is left.
class FcReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The stream could not be written (a device or a file that refuses the bytes).
class FcWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The longest text a stream string holds, in bytes.
inline constexpr int kFcMaxStringBytes = 65535;

// A text of an item. It keeps the bytes a stream gave it and writes them back while the text is
// not changed, so that a stream read and written again keeps bytes that do not decode cleanly.
class FcText {
public:
    FcText() = default;
    explicit FcText(const QString& text) { Set(text); }

    const QString& Text() const { return m_text; }
    // Sets the text; false (and nothing changes) when it is the same text.
    bool Set(const QString& text);
    // The bytes the stream holds for it: the stored ones, or the text in GBK, cut at the last
    // character boundary within the longest string.
    const QByteArray& Bytes() const { return m_bytes; }
    void SetStored(QByteArray bytes);
    bool IsEmpty() const { return m_text.isEmpty(); }

private:
    QString m_text;
    QByteArray m_bytes;
};

// The GBK bytes of a text as a stream string holds them (cut to the longest string).
QByteArray StreamStringBytes(const QString& text);
// The text of a stream string's bytes.
QString StreamStringText(const QByteArray& bytes);

class FcWriter {
public:
    explicit FcWriter(QByteArray& out) : m_out(out) {}

    void U8(quint8 v) { m_out.append(char(v)); }
    void U16(quint16 v) { put(v); }
    void I16(qint16 v) { put(v); }
    void U32(quint32 v) { put(v); }
    void I32(qint32 v) { put(v); }
    void Raw(const char* data, qsizetype n) { m_out.append(data, n); }
    void Raw(const QByteArray& bytes) { m_out.append(bytes); }
    // A stream string: the 16-bit length, then the bytes (at most the longest string).
    void String(const QByteArray& bytes);
    QByteArray& Out() { return m_out; }

private:
    template <typename T>
    void put(T v)
    {
        char b[sizeof(T)];
        qToLittleEndian(v, b);
        m_out.append(b, sizeof(T));
    }
    QByteArray& m_out;
};

class FcReader {
public:
    explicit FcReader(const QByteArray& bytes) : m_p(bytes.constData()), m_left(bytes.size()) {}

    qsizetype Left() const { return m_left; }
    // Throws the read error unless n bytes are left.
    void Need(qsizetype n) const;
    // Throws the read error unless count records of at least minSize bytes each can follow.
    void NeedRecords(quint64 count, quint64 minSize) const;
    // The next n bytes, which must be there; the reader moves past them.
    const char* Take(qsizetype n);

    quint8 U8() { return quint8(*Take(1)); }
    quint16 U16() { return qFromLittleEndian<quint16>(Take(2)); }
    qint16 I16() { return qFromLittleEndian<qint16>(Take(2)); }
    quint32 U32() { return qFromLittleEndian<quint32>(Take(4)); }
    qint32 I32() { return qFromLittleEndian<qint32>(Take(4)); }
    // A stream string's bytes.
    QByteArray String();

private:
    const char* m_p;
    qsizetype m_left;
};

// Little-endian fields at an offset of a fixed block.
template <typename T>
inline void PutAt(char* block, int offset, T v)
{
    qToLittleEndian(v, block + offset);
}
template <typename T>
inline T GetAt(const char* block, int offset)
{
    return qFromLittleEndian<T>(block + offset);
}

}  // namespace pelor::flowchart

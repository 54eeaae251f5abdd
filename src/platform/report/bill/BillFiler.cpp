// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/bill/BillFiler.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cmath>
#include <limits>

namespace pelor::bill {

namespace {

// Turns integers, strings and marks into tagged bytes and back: a tag byte names the kind, then
// come little-endian numbers, or a length and GBK text. The reader keeps one position that moves
// on with every item taken, so items must be read in the order they were written. The header
// writes the list and boolean tags as the plain numbers 1, 8 and 9, which must stay equal to the
// ones here.
enum Tag : quint8 { kTagList = 1, kTagInt8 = 2, kTagInt16 = 3, kTagInt32 = 4, kTagString = 6, kTagFalse = 8,
                    kTagTrue = 9, kTagLongString = 12 };

void appendLittle(QByteArray& out, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

}  // namespace

void BillWriter::WriteInteger(qint32 v)
{
    // 200 does not fit a signed byte, so it becomes tag 3 and the bytes C8 00; -2 becomes tag 2
    // and FE.
    if (v >= -128 && v <= 127) {
        m_bytes.append(char(kTagInt8));
        appendLittle(m_bytes, quint32(v), 1);
    } else if (v >= -32768 && v <= 32767) {
        m_bytes.append(char(kTagInt16));
        appendLittle(m_bytes, quint32(v), 2);
    } else {
        m_bytes.append(char(kTagInt32));
        appendLittle(m_bytes, quint32(v), 4);
    }
}

void BillWriter::WriteString(const QString& s)
{
    // Text of the ASCII range is its own GBK.
    bool ascii = true;
    for (QChar ch : s)
        if (ch.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    const QByteArray bytes = ascii ? s.toLatin1() : QByteArray(m_gbk.encode(s));
    // The limit counts encoded bytes, not characters, as the short form has one byte for the
    // length: 128 two-byte characters already need the long form.
    if (bytes.size() <= 255) {
        m_bytes.append(char(kTagString));
        m_bytes.append(char(bytes.size()));
    } else {
        m_bytes.append(char(kTagLongString));
        appendLittle(m_bytes, quint32(bytes.size()), 4);
    }
    m_bytes.append(bytes);
}

quint8 BillReader::take()
{
    if (m_pos >= m_bytes.size())
        throw EReadError("Stream read error");
    return quint8(m_bytes.at(m_pos++));
}

QByteArray BillReader::takeBytes(qsizetype n)
{
    // Comparing with what is left, rather than adding n to the position, cannot overflow for a
    // huge length.
    if (n < 0 || n > m_bytes.size() - m_pos)
        throw EReadError("Stream read error");
    const QByteArray out = m_bytes.mid(m_pos, n);
    m_pos += n;
    return out;
}

qint32 BillReader::ReadInteger()
{
    const quint8 tag = take();
    const int size = tag == kTagInt8 ? 1 : tag == kTagInt16 ? 2 : tag == kTagInt32 ? 4 : 0;
    if (size == 0)
        throw EReadError(kInvalidPropertyValue);
    const QByteArray b = takeBytes(size);
    quint32 v = 0;
    for (int i = 0; i < size; ++i)
        v |= quint32(quint8(b.at(i))) << (8 * i);
    // The narrow cast brings the sign back: FE is 254 in v and -2 as a qint8.
    if (size == 1)
        return qint8(v);
    if (size == 2)
        return qint16(v);
    return qint32(v);
}

QString BillReader::ReadString()
{
    const quint8 tag = take();
    qsizetype length = 0;
    if (tag == kTagString) {
        length = take();
    } else if (tag == kTagLongString) {
        const QByteArray b = takeBytes(4);
        quint32 v = 0;
        for (int i = 0; i < 4; ++i)
            v |= quint32(quint8(b.at(i))) << (8 * i);
        length = qsizetype(v);
    } else {
        throw EReadError(kInvalidPropertyValue);
    }
    if (length < 0 || length > m_bytes.size() - m_pos)
        throw EReadError("Stream read error");
    const QByteArrayView bytes(m_bytes.constData() + m_pos, length);
    m_pos += length;
    return m_gbk.decode(bytes);
}

bool BillReader::ReadBoolean()
{
    const quint8 tag = take();
    if (tag != kTagTrue && tag != kTagFalse)
        throw EReadError(kInvalidPropertyValue);
    return tag == kTagTrue;
}

void BillReader::ReadListBegin()
{
    if (take() != kTagList)
        throw EReadError(kInvalidPropertyValue);
}

bool BillReader::EndOfList()
{
    // The byte is only looked at unless it is 0; no tag is 0, so an item is never mistaken for the
    // end.
    if (m_pos < m_bytes.size() && m_bytes.at(m_pos) == 0) {
        ++m_pos;
        return true;
    }
    if (m_pos >= m_bytes.size())
        throw EReadError("Stream read error");
    return false;
}

int MulDiv(int value, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    // The product is formed in double, so it cannot overflow an int; -55 × 1 ÷ 2 is -27.5 and
    // gives -28.
    const double exact = double(value) * numerator / denominator;
    return int(exact < 0 ? -std::floor(-exact + 0.5) : std::floor(exact + 0.5));
}

}  // namespace pelor::bill

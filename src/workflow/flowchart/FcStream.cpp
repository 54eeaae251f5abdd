// SPDX-License-Identifier: GPL-3.0-or-later
#include "FcStream.h"

#include "core/Text.h"

#include <algorithm>

namespace pelor::flowchart {

// Turns texts into stream strings and back, and moves bytes in and out of the chart stream. FcText
// holds a text beside its bytes, converting only when one of them is set. Reads go through
// FcReader::Take, which checks the length before it moves.
QByteArray StreamStringBytes(const QString& text)
{
    // GBK keeps ASCII as it is; keys and most names need no converter.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii && text.size() <= kFcMaxStringBytes)
        return text.toLatin1();
    QByteArray bytes = ToGbk(text);
    if (bytes.size() > kFcMaxStringBytes)
        bytes = ToGbk(CutToGbkBytes(text, kFcMaxStringBytes));
    return bytes;
}

QString StreamStringText(const QByteArray& bytes)
{
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    return ascii ? QString::fromLatin1(bytes) : FromGbk(bytes);
}

bool FcText::Set(const QString& text)
{
    // Leaves before m_bytes is rebuilt, so setting an unchanged text does not replace stored
    // bytes.
    if (text == m_text)
        return false;
    m_text = text;
    m_bytes = StreamStringBytes(text);
    return true;
}

void FcText::SetStored(QByteArray bytes)
{
    // Decoded first, because the move below gives the bytes away.
    m_text = StreamStringText(bytes);
    m_bytes = std::move(bytes);
}

void FcWriter::String(const QByteArray& bytes)
{
    // The length field has 16 bits; a longer array is cut to 65535 bytes so that length and data
    // agree.
    const qsizetype n = qMin<qsizetype>(bytes.size(), kFcMaxStringBytes);
    U16(quint16(n));
    m_out.append(bytes.constData(), n);
}

void FcReader::Need(qsizetype n) const
{
    if (n < 0 || n > m_left)
        throw FcReadError("the chart stream ends early");
}

void FcReader::NeedRecords(quint64 count, quint64 minSize) const
{
    // Both factors are at most 32 bits wide, so the product cannot overflow.
    if (count * minSize > quint64(m_left))
        throw FcReadError("a count of the chart stream does not fit in what is left");
}

const char* FcReader::Take(qsizetype n)
{
    // Throws before the position changes, so a failed Take consumes nothing.
    Need(n);
    const char* p = m_p;
    m_p += n;
    m_left -= n;
    return p;
}

QByteArray FcReader::String()
{
    const quint16 n = U16();
    const char* p = Take(n);
    return QByteArray(p, n);
}

}  // namespace pelor::flowchart

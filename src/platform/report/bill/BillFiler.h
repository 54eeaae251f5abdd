// SPDX-License-Identifier: GPL-3.0-or-later
// The items a table report's layout stream is made of: integers in the smallest size that holds
// them, GBK strings, booleans, list marks and the raw codes of the records. The writer appends to a
// byte array; the reader takes any integer size and throws EReadError at a wrong or missing item.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <stdexcept>

namespace pelor::bill {

// A stream that is not a report layout: "Invalid property value", or the reason it ended.
class EReadError : public std::runtime_error {
public:
    explicit EReadError(const std::string& what) : std::runtime_error(what) {}
};

inline constexpr const char* kInvalidPropertyValue = "Invalid property value";

class BillWriter {
public:
    void WriteInteger(qint32 v);
    void WriteString(const QString& s);
    void WriteBoolean(bool b) { m_bytes.append(char(b ? 9 : 8)); }
    void WriteListBegin() { m_bytes.append(char(1)); }
    void WriteListEnd() { m_bytes.append(char(0)); }
    void WriteCode(quint8 code) { m_bytes.append(char(code)); }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    QStringEncoder m_gbk{"GBK"};
};

class BillReader {
public:
    explicit BillReader(const QByteArray& bytes) : m_bytes(bytes) {}
    qint32 ReadInteger();
    QString ReadString();
    bool ReadBoolean();
    void ReadListBegin();
    // True (and the end mark taken) when the list ends here.
    bool EndOfList();
    // A record's code: its lowest 7 bits.
    quint8 ReadCode() { return quint8(take() & 0x7F); }
    bool AtEnd() const { return m_pos >= m_bytes.size(); }

private:
    quint8 take();
    QByteArray takeBytes(qsizetype n);

    QByteArray m_bytes;
    qsizetype m_pos = 0;
    QStringDecoder m_gbk{"GBK"};
};

// MulDiv as the screen rescales stored pixels: value × numerator ÷ denominator, rounded half away
// from zero (27.5 gives 28).
int MulDiv(int value, int numerator, int denominator);

}  // namespace pelor::bill

// SPDX-License-Identifier: GPL-3.0-or-later
#include "VfmCursor.h"

namespace pelor::views {

namespace {
bool isLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }
}  // namespace

bool SameWord(QStringView text, const char* word)
{
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

QStringView TrimmedLow(QStringView text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b].unicode() <= 0x20)
        ++b;
    while (e > b && text[e - 1].unicode() <= 0x20)
        --e;
    return text.mid(b, e - b);
}

QString VfmCursor::nullToEmpty(const QString& s) { return SameWord(s, "NULL") ? QString() : s; }

qsizetype VfmCursor::lineEnd() const
{
    qsizetype i = m_pos;
    const qsizetype n = m_text.size();
    while (i < n && !isLineEnd(m_text[i]))
        ++i;
    return i;
}

void VfmCursor::consumeLineEnd()
{
    // CR LF, a lone CR and a lone LF each pass as one line end.
    if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('\r'))
        ++m_pos;
    if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('\n'))
        ++m_pos;
}

// Called by a read before it takes its item. The mark it sets stays until clearBroken(), so a
// caller can make several reads and ask broken() once.
bool VfmCursor::startRead()
{
    if (atEnd()) {
        m_cut = true;
        return false;
    }
    return true;
}

// The view points into m_text and holds only while that text lives. Line ends are skipped too, so
// a word missing on its line is taken from a later one.
QStringView VfmCursor::scanWord()
{
    const qsizetype n = m_text.size();
    while (m_pos < n && (m_text[m_pos] == QLatin1Char(' ') || isLineEnd(m_text[m_pos])))
        ++m_pos;
    if (!startRead())
        return {};
    const qsizetype start = m_pos;
    while (m_pos < n && m_text[m_pos] != QLatin1Char(' ') && !isLineEnd(m_text[m_pos]))
        ++m_pos;
    return QStringView(m_text).mid(start, m_pos - start);
}

QString VfmCursor::rawWord()
{
    QString w = scanWord().toString();
    // A word that ends its line takes the line end along, so a following wholeLine() reads the
    // next line.
    if (atEnd() || isLineEnd(m_text[m_pos]))
        consumeLineEnd();
    return w;
}

QString VfmCursor::rest()
{
    if (!startRead())
        return {};
    const qsizetype n = m_text.size();
    // Line ends are not skipped here: an empty line answers empty instead of giving the next one.
    while (m_pos < n && m_text[m_pos] == QLatin1Char(' '))
        ++m_pos;
    const qsizetype end = lineEnd();
    QString r = m_text.mid(m_pos, end - m_pos);
    m_pos = end;
    consumeLineEnd();
    return nullToEmpty(r);
}

QString VfmCursor::wholeLine()
{
    if (!startRead())
        return {};
    const qsizetype end = lineEnd();
    QString r = m_text.mid(m_pos, end - m_pos);
    m_pos = end;
    consumeLineEnd();
    return r;
}

int VfmCursor::integer()
{
    // A number leaves its line end for the skip that follows it.
    const QStringView w = scanWord();
    bool ok = false;
    const int v = w.toInt(&ok);
    // Also set for a number outside the int range, such as 99999999999.
    if (!ok)
        m_badNumber = true;
    return ok ? v : 0;
}

void VfmCursor::skipLine()
{
    m_pos = lineEnd();
    consumeLineEnd();
}

}  // namespace pelor::views

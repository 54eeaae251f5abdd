// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the items of a view text: words, line rests, whole lines and integers. A read that
// starts at the end of the text answers empty and marks the text cut short.
#pragma once

#include <QString>

namespace pelor::views {

class VfmCursor {
public:
    explicit VfmCursor(const QString& text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    // Set when a read found the text ended, or a number that was none.
    bool broken() const { return m_cut || m_badNumber; }
    void clearBroken() { m_cut = m_badNumber = false; }
    void markBadNumber() { m_badNumber = true; }

    // Blanks skipped, also across line ends; up to the next blank or the line end, which is
    // consumed with it. Not turned from "NULL" to empty (keywords are words too).
    QString rawWord();
    // A word; "NULL" in any case stands for empty.
    QString word() { return nullToEmpty(rawWord()); }
    // Blanks skipped, the rest of the line, the line end consumed; "NULL" stands for empty.
    QString rest();
    // The rest of the current line unchanged, the line end consumed.
    QString wholeLine();
    // A decimal integer, blanks and line ends before it skipped; its own line end stays.
    int integer();
    // Past the next line end.
    void skipLine();

    static QString nullToEmpty(const QString& s);

private:
    QStringView scanWord();
    qsizetype lineEnd() const;
    void consumeLineEnd();
    bool startRead();

    const QString& m_text;
    qsizetype m_pos = 0;
    bool m_cut = false;
    bool m_badNumber = false;
};

// True when the text, ignoring case, equals the word (ASCII).
bool SameWord(QStringView text, const char* word);
// The text without the characters up to U+0020 at both ends.
QStringView TrimmedLow(QStringView text);

}  // namespace pelor::views

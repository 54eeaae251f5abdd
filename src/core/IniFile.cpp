// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFile.h"

#include "core/LocalFiles.h"
#include "core/Text.h"

#include <QFile>
#include <QSaveFile>
#include <limits>
#include <optional>

namespace pelor {

namespace {

// The section a header line names, or no value when the line is not a header.
std::optional<QString> headerName(const QString& line)
{
    // Leading blanks do not hide a header, and text after the bracket is ignored: "  [ Main ] x"
    // names "Main". An empty "[]" is still a header and therefore ends the section before it.
    const QString t = TrimLow(line);
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return TrimLow(t.mid(1, close - 1));
}

bool isComment(const QString& line)
{
    const QString t = TrimLowLeft(line);
    return t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'));
}

// The key of a "key=value" line, or no value for lines that hold none.
std::optional<QString> keyOf(const QString& line)
{
    // Comments and headers are ruled out first, because both may contain "=": ";a=1" and "[a]=1"
    // hold no key.
    if (isComment(line) || headerName(line))
        return std::nullopt;
    // The first "=" divides the line, so "a=b=c" has the key "a" and the value "b=c". rawValue
    // cuts at the same place.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    const QString key = TrimLow(line.left(eq));
    if (key.isEmpty())
        return std::nullopt;
    return key;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool hasLineBreak(const QString& s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

}  // namespace

IniFile::IniFile(const QString& path) { load(path); }

bool IniFile::load(const QString& path)
{
    // The path is kept even when reading fails, so that setValue and save on the emptied object
    // can create the file there.
    m_path = path;
    const std::optional<QByteArray> bytes = ReadRegularFile(path);
    if (!bytes) {
        setText(QString());
        return false;
    }
    setText(DecodeLocalText(*bytes));
    return true;
}

void IniFile::setText(const QString& text)
{
    m_lines.clear();
    // One break style is kept for the whole text: a single "\r\n" anywhere makes text() write
    // "\r\n" after every line.
    m_eol = QStringLiteral("\n");
    if (text.contains(QLatin1String("\r\n")))
        m_eol = QStringLiteral("\r\n");
    QString normal = text;
    // Pairs are replaced before single "\r" characters; the other way round each "\r\n" would
    // become two breaks and add a blank line.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_lines = normal.split(QLatin1Char('\n'));
    // The final line break does not start another line.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

QString IniFile::text() const
{
    QString out;
    for (const QString& line : m_lines)
        out += line + m_eol;
    // Every line gets a break, the last one too, even if the text that was set ended without one.
    return out;
}

qsizetype IniFile::findSection(const QString& section) const
{
    const QString want = TrimLow(section);
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // The first header of that name wins, so reads and setValue do not look at a later section
        // of the same name.
        const auto name = headerName(m_lines[i]);
        if (name && sameName(*name, want))
            return i;
    }
    return -1;
}

qsizetype IniFile::findKey(qsizetype header, const QString& key) const
{
    const QString want = TrimLow(key);
    // The search stops at the next header, so a key of the following section is not taken for one
    // of this section.
    for (qsizetype i = header + 1; i < m_lines.size() && !headerName(m_lines[i]); ++i) {
        const auto k = keyOf(m_lines[i]);
        if (k && sameName(*k, want))
            return i;
    }
    return -1;
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    const qsizetype header = findSection(section);
    return header >= 0 && findKey(header, key) >= 0;
}

std::optional<QString> IniFile::rawValue(const QString& section, const QString& key) const
{
    const qsizetype header = findSection(section);
    // No value means that the key is missing. A line "key=" gives an empty text instead, and the
    // caller's default is then not used by readString or readUntrimmed.
    const qsizetype at = header < 0 ? -1 : findKey(header, key);
    if (at < 0)
        return std::nullopt;
    const QString& line = m_lines[at];
    return line.mid(line.indexOf(QLatin1Char('=')) + 1);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const std::optional<QString> raw = rawValue(section, key);
    if (!raw)
        return def;
    // Blanks outside the quotes go, those inside stay: " ' a ' " gives " a ". The size test keeps
    // a lone quote from being taken as both ends of a pair.
    QString v = TrimLow(*raw);
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\''))
        && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

QString IniFile::readUntrimmed(const QString& section, const QString& key, const QString& def) const
{
    return rawValue(section, key).value_or(def);
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    QString t = readString(section, key);
    bool negative = false;
    // The sign is taken off before the base is chosen, so "-$10" is read as -16.
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.front() == QLatin1Char('-');
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    // What follows sign and prefix must begin with a letter or digit, which refuses a second sign
    // as in "--5". A present but empty value also ends here and gives def.
    if (t.isEmpty() || !t[0].isLetterOrNumber())
        return def;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok, base);
    if (!ok)
        return def;
    // The number is read in 64 bits and then checked, so "3000000000" gives def instead of
    // wrapping round, while "-2147483648" is still accepted.
    const qlonglong v = negative ? -n : n;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return def;
    return int(v);
}

QStringList IniFile::sectionKeys(const QString& section) const
{
    QStringList out;
    const qsizetype header = findSection(section);
    if (header < 0)
        return out;
    // A key written twice in the section is listed twice, although reads use the first one.
    for (qsizetype i = header + 1; i < m_lines.size() && !headerName(m_lines[i]); ++i) {
        if (const auto k = keyOf(m_lines[i]))
            out.append(*k);
    }
    return out;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const QString& line : m_lines) {
        if (const auto name = headerName(line))
            out.append(*name);
    }
    return out;
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    // Names are refused when they would read back differently: "]" would end the header early, "="
    // would cut the key short, and a key starting with "[", ";" or "#" could turn its line into a
    // header or a comment. The value is stored untrimmed.
    const QString s = TrimLow(section), k = TrimLow(key);
    if (s.isEmpty() || k.isEmpty() || hasLineBreak(s) || hasLineBreak(k) || hasLineBreak(value)
        || s.contains(QLatin1Char(']')) || k.contains(QLatin1Char('='))
        || k.startsWith(QLatin1Char('[')) || k.startsWith(QLatin1Char(';'))
        || k.startsWith(QLatin1Char('#')))
        return false;
    const QString entry = k + QLatin1Char('=') + value;
    qsizetype header = findSection(s);
    if (header < 0) {
        // A blank line separates the new section from what precedes it, unless the text is empty
        // or already ends in a blank line.
        if (!m_lines.isEmpty() && !TrimLow(m_lines.last()).isEmpty())
            m_lines.append(QString());
        m_lines.append(QLatin1Char('[') + s + QLatin1Char(']'));
        m_lines.append(entry);
        return true;
    }
    const qsizetype at = findKey(header, k);
    if (at >= 0) {
        // The key keeps the spelling it has in the file; blanks around it are dropped. An entry
        // "Name = x" set under "NAME" to "y" becomes "Name=y".
        const QString& line = m_lines[at];
        m_lines[at] = TrimLow(line.left(line.indexOf(QLatin1Char('=')))) + QLatin1Char('=') + value;
        return true;
    }
    // After the section's last non-blank line, so that blank separators stay between sections.
    qsizetype last = header;
    // For the lines "[A]", "x=1", "", "[B]" last ends at 1, so the entry goes in at 2, before the
    // blank line. A section without entries gets it right below its header.
    for (qsizetype i = header + 1; i < m_lines.size() && !headerName(m_lines[i]); ++i) {
        if (!TrimLow(m_lines[i]).isEmpty())
            last = i;
    }
    m_lines.insert(last + 1, entry);
    return true;
}

bool IniFile::eraseSection(const QString& section)
{
    bool erased = false;
    // The search starts over after each removal because the indexes have shifted. Each round
    // removes at least the header line, so the loop ends. Comments and blank lines below the
    // header go with the section.
    for (qsizetype header = findSection(section); header >= 0; header = findSection(section)) {
        qsizetype end = header + 1;
        while (end < m_lines.size() && !headerName(m_lines[end]))
            ++end;
        m_lines.remove(header, end - header);
        erased = true;
    }
    return erased;
}

bool IniFile::save() const
{
    QSaveFile f(m_path);
    // QSaveFile writes to a temporary file and replaces the target at commit(), so a return before
    // that leaves the old file as it was.
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(text().toUtf8()) < 0)
        return false;
    return f.commit();
}

int ReadIniInteger(const QString& file, const QString& section, const QString& key)
{
    return IniFile(file).readInteger(section, key, 0);
}

QString ReadIniString(const QString& file, const QString& section, const QString& key)
{
    return IniFile(file).readString(section, key);
}

bool WriteIniValue(const QString& file, const QString& section, const QString& key, int kind,
                   const QString& text, int number, bool flag)
{
    QString value;
    switch (kind) {
    case 0: value = QString::number(number); break;
    case 1: value = text; break;
    case 2: value = flag ? QStringLiteral("1") : QStringLiteral("0"); break;
    default: return false;
    }
    // A missing file is no error here: load leaves an empty object that knows its path, and save
    // creates the file.
    IniFile ini;
    if (!ini.load(file) && QFile::exists(file))
        return false;  // present but unreadable: writing would replace what we could not read
    return ini.setValue(section, key, value) && ini.save();
}

QStringList ReadIniSection(const QString& file, const QString& section)
{
    return IniFile(file).sectionKeys(section);
}

}  // namespace pelor

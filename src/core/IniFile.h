// SPDX-License-Identifier: GPL-3.0-or-later
// Local settings files (设置.ini and its kin) read and written by the rules the settings were
// written for: sections and keys without regard to case, values trimmed, and a missing value
// gives the caller's default. Files are read as UTF-8, or as GBK when they are not valid
// UTF-8, and written as UTF-8.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace pelor {

class IniFile {
public:
    IniFile() = default;
    // Loads path; a missing or unreadable file reads as empty.
    explicit IniFile(const QString& path);

    // False when the file is missing or cannot be read; the object is then empty.
    bool load(const QString& path);
    QString path() const { return m_path; }
    // The settings as text held in memory (a settings blob of a row); no file is involved.
    void setText(const QString& text);
    QString text() const;

    bool hasKey(const QString& section, const QString& key) const;
    // The value of the first such key in the first such section, trimmed, with one pair of
    // enclosing quotes removed; def when the key is missing.
    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    // The value exactly as written after the "=", blanks and quotes kept (a password is what
    // it is); def when the key is missing.
    QString readUntrimmed(const QString& section, const QString& key, const QString& def = {}) const;
    // Decimal, or hexadecimal written "$1F" or "0x1F"; def when missing or not a number.
    int readInteger(const QString& section, const QString& key, int def = 0) const;
    // Key names of the section in file order.
    QStringList sectionKeys(const QString& section) const;
    QStringList sections() const;

    // Sets a value, keeping every other line as it was. False for names or values that the
    // file format cannot hold (line breaks, "=" in a key, "]" in a section, empty names).
    bool setValue(const QString& section, const QString& key, const QString& value);
    // Removes the section with its keys (every section of that name); false when there was none.
    bool eraseSection(const QString& section);
    // Writes the file (UTF-8) atomically; false on an error.
    bool save() const;

private:
    // The text after the "=" of the key's line, as written.
    std::optional<QString> rawValue(const QString& section, const QString& key) const;
    // Index of the section's header line, or -1.
    qsizetype findSection(const QString& section) const;
    // Index of the key's line inside the section starting at header, or -1.
    qsizetype findKey(qsizetype header, const QString& key) const;

    QString m_path;
    QStringList m_lines;
    QString m_eol = QStringLiteral("\n");
};

// The routines the modules call with a file path.
int ReadIniInteger(const QString& file, const QString& section, const QString& key);
QString ReadIniString(const QString& file, const QString& section, const QString& key);
// Kind 0 writes number, 1 writes text, 2 writes flag ("1" or "0"); true when written.
bool WriteIniValue(const QString& file, const QString& section, const QString& key, int kind,
                   const QString& text, int number, bool flag);
QStringList ReadIniSection(const QString& file, const QString& section);

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewerSettings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace pelor {

namespace {

const QString kColours = QStringLiteral("PELOR");
const QString kBrowsers = QStringLiteral("PELOR/FILEBROWSER");

// Missing, empty, negative or non-decimal text fails toUInt and gives def, and so does a number
// above 0xffffff: "16777215" is kept, "16777216" is not. Blanks around the number are trimmed
// first.
quint32 readColour(const QString& file, const QString& key, quint32 def)
{
    QSettings s(file, QSettings::IniFormat);
    bool ok = false;
    const quint32 value = s.value(kColours + QLatin1Char('/') + key).toString().trimmed().toUInt(&ok);
    return ok && value <= 0xffffffu ? value : def;
}

QString engineIni(const QString& engineFolder)
{
    return QDir(engineFolder).filePath(QStringLiteral("AVBOX32.INI"));
}

}  // namespace

QString DefaultViewerSettingsFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("pelor/viewer.ini"));
}

ViewerSettings::ViewerSettings(QString file) : m_file(std::move(file)) {}

quint32 ViewerSettings::foreColor() const { return readColour(m_file, QStringLiteral("FCOLOR"), 0); }

quint32 ViewerSettings::backColor() const { return readColour(m_file, QStringLiteral("BCOLOR"), 16777215); }

// Values are expected to be at most 0xffffff, since readColour answers its default for anything
// larger.
bool ViewerSettings::setColors(quint32 fore, quint32 back)
{
    QSettings s(m_file, QSettings::IniFormat);
    s.setValue(kColours + QStringLiteral("/FCOLOR"), QString::number(fore));
    s.setValue(kColours + QStringLiteral("/BCOLOR"), QString::number(back));
    // QSettings holds writes back, so without this sync the status below would not yet show a file
    // that cannot be written.
    s.sync();
    return s.status() == QSettings::NoError;
}

QStringList ViewerSettings::browserSuffixes() const
{
    QSettings s(m_file, QSettings::IniFormat);
    s.beginGroup(kBrowsers);
    // The suffixes are the key names of the group; their values are not read.
    return s.childKeys();
}

bool ViewerSettings::setBrowserSuffixes(const QStringList& rows)
{
    QSettings s(m_file, QSettings::IniFormat);
    // Removing the group name drops every key under it. It has to come before beginGroup, which
    // would make the name relative to the group itself.
    s.remove(kBrowsers);
    s.beginGroup(kBrowsers);
    for (const QString& row : rows) {
        const QString suffix = row.trimmed();
        // The suffix is the key and its value stays empty, so a suffix that occurs twice in rows
        // is stored once.
        if (!suffix.isEmpty())
            s.setValue(suffix, QString());
    }
    s.endGroup();
    s.sync();
    return s.status() == QSettings::NoError;
}

QString ReadDrawingFontFolder(const QString& engineFolder)
{
    QSettings s(engineIni(engineFolder), QSettings::IniFormat);
    return s.value(QStringLiteral("options/xfontpaths")).toString().left(200);
}

bool WriteDrawingFontFolder(const QString& engineFolder, const QString& folder)
{
    // The folder may not exist yet, and QSettings needs it to create the file.
    QDir().mkpath(engineFolder);
    QSettings s(engineIni(engineFolder), QSettings::IniFormat);
    s.setValue(QStringLiteral("options/xfontpaths"), folder);
    s.sync();
    return s.status() == QSettings::NoError;
}

QStringList RemoveBrowserRow(QStringList rows, int index)
{
    // This test comes first, so an index out of range leaves even a single row as it is, and an
    // empty list comes back empty.
    if (index < 0 || index >= rows.size())
        return rows;
    if (rows.size() == 1)
        return {QString()};
    rows.removeAt(index);
    return rows;
}

}  // namespace pelor

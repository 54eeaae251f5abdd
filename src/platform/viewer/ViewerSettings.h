// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's settings that other installations keep in the registry (the engine colours
// FCOLOR and BCOLOR, the suffixes handed to the desktop's own programs, FILEBROWSER) live in a
// settings file of the user's configuration folder; the folder of the Chinese drawing fonts is
// the key xfontpaths of section "options" in the engine's AVBOX32.INI.
#pragma once

#include <QString>
#include <QStringList>

namespace pelor {

// <user configuration folder>/pelor/viewer.ini
QString DefaultViewerSettingsFile();

class ViewerSettings {
public:
    explicit ViewerSettings(QString file = DefaultViewerSettingsFile());
    QString file() const { return m_file; }

    // Windows colour values; black and white when missing or not a number.
    quint32 foreColor() const;
    quint32 backColor() const;
    // Written as decimal text.
    bool setColors(quint32 fore, quint32 back);

    QStringList browserSuffixes() const;
    // Deletes every suffix, then writes each row whose trimmed text is not empty.
    bool setBrowserSuffixes(const QStringList& rows);

private:
    QString m_file;
};

// At most 200 characters of xfontpaths in engineFolder's AVBOX32.INI.
QString ReadDrawingFontFolder(const QString& engineFolder);
bool WriteDrawingFontFolder(const QString& engineFolder, const QString& folder);

// The outside-viewer grid's rows after deleting row index: the later rows move up; deleting
// the only row leaves one empty row.
QStringList RemoveBrowserRow(QStringList rows, int index);

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "AttachForm.h"

#include "AttachTexts.h"
#include "BatchAttach.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/WorkFolder.h"
#include "efiles/scan/ScanExport.h"

#include <QDir>
#include <QFile>

namespace pelor {

namespace {

QString SettingsFile(const QString& programDir) { return QDir(programDir).filePath(QStringLiteral("设置.ini")); }

}  // namespace

AttachConfigs LoadAttachConfigs(Session& s)
{
    AttachConfigs out;
    const ScanConfigurations read = ReadScanConfigurations(s);
    if (!read.read) {
        MsgInfo(s.prompter, QString::fromUtf8(attachtexts::kCheckServers));
        return out;
    }
    out.names = read.names;
    out.selected = read.selected;
    if (out.names.isEmpty()) {
        MsgInfo(s.prompter, QString::fromUtf8(attachtexts::kSetServersFirst));
        return out;
    }
    out.attachEnabled = true;
    return out;
}

QStringList AttachTitles::triples(const QString& recordDid, const QStringList& paths, const QString& titleText)
{
    if (!titleText.isEmpty() && titleText != m_remembered) {
        m_remembered = titleText;
        m_counter = 0;
    }
    QStringList out;
    for (const QString& path : paths) {
        QString title;
        if (!titleText.isEmpty()) {
            ++m_counter;
            title = paths.size() < 2 ? titleText : titleText + QString::number(m_counter);
        }
        out << recordDid << path << title;
    }
    return out;
}

QString ReadUploadFolder(const QString& programDir)
{
    return ReadIniString(SettingsFile(programDir), QStringLiteral("电子文件上传默认路径"), QStringLiteral("path"));
}

void SaveUploadFolder(const QString& programDir, const QString& folder)
{
    WriteIniValue(SettingsFile(programDir), QStringLiteral("电子文件上传默认路径"), QStringLiteral("path"), 1, folder,
                  0, false);
}

void RemoveFieldWidthFile()
{
    QFile::remove(QDir(EnsureWorkTempDir()).filePath(QStringLiteral("FieldWidth.ini")));
}

bool AttachChosenFiles(Session& s, AttachTitles& titles, const AttachFormRequest& r, UploadProgress& window)
{
    if (r.configName.trimmed().isEmpty()) {
        MsgInfo(s.prompter, QString::fromUtf8(attachtexts::kChooseConfig));
        return false;
    }
    AttachRequest a;
    a.libCode = r.libCode;
    a.configName = r.configName;
    a.list = titles.triples(r.recordDid, r.paths, r.titleText);
    a.writeLog = true;
    if (ManagementModeOf(s, r.libCode) == 4)
        a.thumbnail = r.thumbnail;
    const bool attached = AttachEFile(s, a, window);
    if (attached && r.markAttached)
        r.markAttached();
    return attached;
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// The logic of the attach form: the configurations offered, the titles given to the chosen
// files, the remembered folder, and the attaching itself for one record.
#pragma once
#include "AttachEFile.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace pelor {

struct Session;
class UploadProgress;

// The configurations of S_FWQPZ (PZNAME trimmed, in row order) and the one preselected: the
// last row marked ISDEFAULT 1, else the first. Without rows, or when they cannot be read, the
// message is shown and attaching stays disabled.
struct AttachConfigs {
    QStringList names;
    int selected = -1;
    bool attachEnabled = false;
};
AttachConfigs LoadAttachConfigs(Session& s);

// Titles of the files of one click: none when the title field is empty; the text itself for a
// single file, else the text and a counter that goes on across clicks while the text stays.
class AttachTitles {
public:
    QStringList triples(const QString& recordDid, const QStringList& paths, const QString& titleText);

private:
    QString m_remembered;
    int m_counter = 0;
};

// 设置.ini [电子文件上传默认路径] path: the folder the file list opens at.
QString ReadUploadFolder(const QString& programDir);
void SaveUploadFolder(const QString& programDir, const QString& folder);
// The column-width work file the form leaves behind, removed when the form shows.
void RemoveFieldWidthFile();

struct AttachFormRequest {
    QString recordDid;
    QString libCode;
    QString configName;
    QStringList paths;  // the chosen files, in list order
    QString titleText;
    ThumbnailMaker thumbnail;  // used for the thumbnail libraries only
    // Sets ATTACHED := 1 on the record's dataset; false when it has no such column.
    std::function<bool()> markAttached;
};

// "挂接": the triples, the attach run (with thumbnails in management mode 4) and the record's
// flag. False, with "请选择挂接配置名!", without a configuration; else whether a file was attached.
bool AttachChosenFiles(Session& s, AttachTitles& titles, const AttachFormRequest& r, UploadProgress& window);

}  // namespace pelor

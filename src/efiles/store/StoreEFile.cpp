// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreEFile.h"

#include "core/IniFile.h"
#include "core/Lookups.h"
#include "core/Session.h"
#include "core/WorkFolder.h"
#include "efiles/store/FileServerUpload.h"
#include "efiles/store/RuleLayout.h"
#include "efiles/store/StoreConfig.h"
#include "efiles/store/StoreDatabase.h"
#include "platform/FileCipher.h"
#include "settings/SaveRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pelor {

namespace {

// The encrypted copy, removed when the store is over.
class EncryptedCopy {
public:
    // An empty path means that no copy is left to remove.
    ~EncryptedCopy()
    {
        if (!m_path.isEmpty())
            QFile::remove(m_path);
    }
    // The copy of source, encrypted; empty when it cannot be made.
    QString make(const QString& programDir, const QString& source)
    {
        // The path is kept from the moment the file exists, so the destructor can remove it. One
        // object covers one copy: a second call would overwrite the path of the first.
        m_path = CreateUniqueWorkFile(QStringLiteral("ENCRYPT_") + QFileInfo(source).fileName());
        if (m_path.isEmpty())
            return {};
        // Only 1 means success. After a failure the incomplete copy is removed, and the cleared
        // path tells the caller that there is nothing to store.
        if (AESEncryptFile(source, m_path, FileCipherPassword(programDir, CipherPassword::StoredFiles)) != 1) {
            QFile::remove(m_path);
            m_path.clear();
        }
        return m_path;
    }

private:
    QString m_path;
};

}  // namespace

bool StoreEncryptionOn(const QString& programDir)
{
    // Only the value 1 switches encryption on; 0 or 2 switches it off.
    return IniFile(QDir(programDir).filePath(QStringLiteral("设置.ini")))
               .readInteger(QStringLiteral("UPLOAD_EFILE_ENCRYPT"), QStringLiteral("ENCRYPT"), 1)
           == 1;
}

bool StoreEFile(Session& s, UploadRun& run, QString& storedName, QString& location, const TFWQPZ& c,
                const QString& localPath, const QString& libCode, const QString& recordDid, Database* store)
{
    storedName = QStringLiteral("-1");
    const QFileInfo source(localPath);
    // Tested before any encryption work. The size is that of the source; StoreFileInDatabase
    // applies the limit again to the file it is given, which may be the encrypted copy. The
    // library code goes into table names and locations below.
    if (!source.isFile() || source.size() > kMostStoredBytes || !IsLibraryCode(libCode))
        return false;
    // An empty file has no row in a store database, encrypted or not.
    if (store && source.size() == 0)
        return false;
    if (!run.encrypted)
        run.encrypted = StoreEncryptionOn(s.programDir);
    const bool encrypted = *run.encrypted;
    // Declared at function level so that the copy lasts until the upload is over; every return
    // removes it.
    EncryptedCopy copy;
    const QString file = encrypted ? copy.make(s.programDir, localPath) : localPath;
    if (file.isEmpty())
        return false;

    // Save rules play no part in a store database: the slot is the name and the store table the
    // location.
    if (store) {
        QString slot;
        StoreFileInDatabase(file, location, c, slot, store);
        storedName = slot;
        return slot != QLatin1String("-1");
    }

    location = QStringLiteral("E_File") + libCode;
    // Code "QT12" gives the record table W_QT12 and the field table F_W_QT12; code "12" gives
    // D_FILE12 and F_D_FILE12.
    const QString recordTable = libCode.contains(QLatin1String("QT")) ? QStringLiteral("W_") + libCode
                                                                        : QStringLiteral("D_FILE") + libCode;
    const QString fieldTable = QStringLiteral("F_") + recordTable;
    auto known = run.saveRules.constFind(recordTable);
    if (known == run.saveRules.constEnd())
        known = run.saveRules.insert(recordTable, ReadEFileSaveRule(s, recordTable));
    const EFileSaveRule& rule = *known;
    QString folder, nameBase;
    // The three switches build on one folder in this order. With the library name "Deeds" and the
    // rule values "2009" and "A" it grows from "Deeds" to "Deeds\2009\A\". Without the main folder
    // it starts with the backslash.
    if (rule.mainDirByName) {
        folder = PathComponent(GetLibChName(s, libCode));
        location = folder;
    }
    if (rule.folderRuleOn) {
        QString values;
        BuildRuleFolder(s, recordTable, rule.folderRule, QString(), values, fieldTable, recordDid);
        folder += QLatin1Char('\\') + values;
        location = folder;
    }
    if (rule.fileNameRuleOn) {
        BuildRuleFileName(s, QStringLiteral("E_File") + libCode, rule.fileNameRule, recordTable, nameBase,
                          fieldTable, recordDid);
        // With only the file-name rule on, the folder is empty, and so the location is too.
        location = folder;
    }
    QString name;
    // One switch is enough for the rule layout. The dated layout is used when all three are off,
    // and its upload receives the location set above.
    const bool ok = rule.mainDirByName || rule.folderRuleOn || rule.fileNameRuleOn
                        ? UploadToRulePath(s, run, file, folder, nameBase, rule.fileNameRuleOn, name, c, encrypted)
                        : UploadToDatedFolder(s, run, file, c, location, name, encrypted);
    // The name is passed on only after a successful upload, so storedName keeps "-1" otherwise,
    // though the location may have changed by then.
    if (ok)
        storedName = name;
    return ok;
}

}  // namespace pelor

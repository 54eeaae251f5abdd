// SPDX-License-Identifier: GPL-3.0-or-later
#include "OcrSettings.h"

#include "core/Database.h"
#include "core/IniFile.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"

#include <QDir>

#include <optional>

namespace pelor {

namespace {

const QString kAddressRow = QStringLiteral("OCRSERVERIP");
const QString kPortRow = QStringLiteral("OCRSERVERPORT");

IniFile programSettings(Session& s) { return IniFile(QDir(s.programDir).filePath(QStringLiteral("设置.ini"))); }

// The value of the last row of that name; none when there is no row.
std::optional<QString> readRow(Session& s, const QString& name)
{
    Query q(s.db());
    if (!q.open(QStringLiteral("SELECT PATHVALUE FROM S_PATHCONFIG WHERE UPPER(PATHNAME)=? ORDER BY DID"), {name}))
        throw OcrSettingsError(("S_PATHCONFIG cannot be read: " + q.lastError()).toStdString());
    std::optional<QString> value;
    for (; !q.eof(); q.next())
        value = q.text(QStringLiteral("PATHVALUE")).trimmed();
    return value;
}

}  // namespace

QString ReadOcrServerAddress(Session& s)
{
    if (const auto row = readRow(s, kAddressRow))
        return *row;
    return programSettings(s).readString(QStringLiteral("OCR服务器"), QStringLiteral("默认地址"),
                                         QStringLiteral("127.0.0.1"));
}

QString ReadOcrServerPortText(Session& s)
{
    return readRow(s, kPortRow).value_or(QString::number(kDefaultOcrPort));
}

int ReadOcrServerPort(Session& s)
{
    const QString text = ReadOcrServerPortText(s);
    bool ok = false;
    const int port = text.toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        throw OcrSettingsError(("the OCR server port is no number: " + text).toStdString());
    return port;
}

int ReadOcrReadTimeoutMs(Session& s)
{
    const int seconds = programSettings(s).readInteger(QStringLiteral("OCR服务器"), QStringLiteral("读取超时"), 60);
    return (seconds > 0 ? seconds : 60) * 1000;
}

bool SaveOcrServerSettings(Session& s, const QString& address, const QString& port)
{
    Database& db = s.db();
    Transaction t(db);
    if (!t.ok())
        return false;
    const std::pair<QString, QString> rows[] = {{kAddressRow, address}, {kPortRow, port}};
    for (const auto& [name, value] : rows) {
        Query q(db);
        if (!q.open(QStringLiteral("SELECT DID FROM S_PATHCONFIG WHERE UPPER(PATHNAME)=?"), {name}))
            return false;
        const bool exists = !q.eof();
        q.close();
        if (exists) {
            if (!db.exec(QStringLiteral("UPDATE S_PATHCONFIG SET PATHVALUE=? WHERE UPPER(PATHNAME)=?"), {value, name}))
                return false;
            continue;
        }
        const int did = InsertNumberedRow(db, QStringLiteral("S_PATHCONFIG"), [&](int n) {
            return db.exec(QStringLiteral("INSERT INTO S_PATHCONFIG (DID,PATHNAME,PATHVALUE) VALUES (?,?,?)"),
                           {n, name, value});
        });
        if (did == -1)
            return false;
    }
    return t.commit();
}

}  // namespace pelor

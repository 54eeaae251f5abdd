// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecognizeTifFile.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "efiles/ocr/OcrSettings.h"
#include "platform/ocr/OcrClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace pelor {

namespace {

const QString kCannotConnect = QStringLiteral("无法连接服务器,请检查识别服务器设置");

}  // namespace

QString OcrResultPath(const QString& tifPath)
{
    const QFileInfo info(tifPath);
    const QString name = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(name + QStringLiteral(".txt"));
}

bool RecognizeTifFile(Session& s, const QString& tifPath, OcrSettingsWindow& settingsWindow)
{
    // Both settings are read afresh for every file.
    const QString address = ReadOcrServerAddress(s);
    const QString portText = ReadOcrServerPortText(s);
    auto cannotConnect = [&] {
        MsgInfo(s.prompter, kCannotConnect);
        settingsWindow.open(s, address, portText);
        return false;
    };
    int port = 0;
    try {
        port = ReadOcrServerPort(s);
    } catch (const OcrSettingsError&) {
        return cannotConnect();  // a port that is no number reaches no server
    }
    QFile tif(tifPath);
    if (!tif.open(QIODevice::ReadOnly))
        return false;
    OcrServer server;
    server.host = address;
    server.port = quint16(port);
    server.readTimeoutMs = ReadOcrReadTimeoutMs(s);
    QByteArray text;
    const OcrOutcome outcome = ExchangeTifForText(server, tif, tif.size(), &text);
    if (outcome == OcrOutcome::FileTooLarge)
        return false;
    if (outcome != OcrOutcome::Recognised)
        return cannotConnect();
    QSaveFile out(OcrResultPath(tifPath));
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
        return false;
    return out.commit();
}

}  // namespace pelor

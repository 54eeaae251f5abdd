// SPDX-License-Identifier: GPL-3.0-or-later
// What an attach run tells the upload window: how many files there are, which one is being sent
// and how far its bytes have got. The window (forms/TFrmUpLoadProcess) answers it on the screen;
// work without a screen passes a silent one, which keeps what it was told.
#pragma once
#include <QString>
#include <QStringList>

namespace pelor {

class UploadProgress {
public:
    virtual ~UploadProgress() = default;
    // The run has files: the window is made and shown, sized for a file server (with the byte
    // bar and the file line) or for a storage database (without them).
    virtual void open(int fileTotal, bool fileServer) = 0;
    virtual void setFilesDone(int done) = 0;
    // The file being sent, n counting from 1.
    virtual void showFile(const QString& fileName, int n) = 0;
    virtual void setByteTotal(qint64 total) = 0;
    virtual void setBytesDone(qint64 done) = 0;
    // The run is over; the window lets the user see the end for a moment, then goes.
    virtual void close() = 0;
};

class SilentUploadProgress : public UploadProgress {
public:
    void open(int fileTotal, bool fileServer) override
    {
        opened = true;
        total = fileTotal;
        forFileServer = fileServer;
    }
    void setFilesDone(int done) override { filesDone = done; }
    void showFile(const QString& fileName, int n) override { shown << QStringLiteral("%1 %2").arg(n).arg(fileName); }
    void setByteTotal(qint64 t) override { byteTotal = t; }
    void setBytesDone(qint64 d) override { bytesDone = d; }
    void close() override { closed = true; }

    bool opened = false;
    bool closed = false;
    bool forFileServer = false;
    int total = 0;
    int filesDone = 0;
    qint64 byteTotal = 0;
    qint64 bytesDone = 0;
    QStringList shown;
};

}  // namespace pelor

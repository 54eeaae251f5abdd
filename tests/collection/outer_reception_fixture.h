// SPDX-License-Identifier: GPL-3.0-or-later
// A reception database (types 3 with volumes and 8 without) whose received files go to a file
// server (pyftpdlib on loopback) through the configuration "光盘库", with a medium folder the
// tests fill with sheets written by another program (xlwt) and electronic files.
#pragma once

#include "collection/reception/MustInput.h"
#include "collection/reception/OuterDataReception.h"
#include "efiles/attach/UploadProgress.h"
#include "reception_fixture.h"
#include "support/FtpTestServer.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVariant>

namespace pelor::test {

class OuterReceptionDb : public ReceptionDb {
protected:
    void SetUp() override;
    void TearDown() override;

    // An .xls of the rows given (a header row first), each cell text or number.
    void writeSheet(const QString& path, const QList<QVariantList>& rows);
    void writeFile(const QString& path, const QByteArray& bytes = "content");
    QString medium(const QString& relative = {}) const { return QDir(m_medium.path()).filePath(relative); }
    QString programFile(const QString& name) const { return QDir(testDb->programDir()).filePath(name); }
    QString errorLog() const;

    // The standard medium: a volume sheet of two rows, 第1卷 with three file rows and 1.pdf,
    // 3.pdf, 3.tif and 卷内目录.doc, 第2卷 with one row and 1.pdf.
    void writeStandardMedium();
    // The answer of the mandatory input for type 3 (保管期限 of volumes, 密级 of files).
    MustInputAnswer answerFor(const QString& target, int type, int firstVolume = 1);

    // The received rows by content, without numbers or times: each volume's title and its
    // files' titles, pages, mandatory value, flag and stored names.
    QStringList receivedState();
    // Files the server holds below the configuration's folder.
    QStringList serverFiles() const;

    FtpTestServer server{"keeper", "pw"};
    SilentUploadProgress window;
    std::unique_ptr<OuterDataReception> reception;

private:
    QTemporaryDir m_medium;
    QByteArray m_oldTmp;
};

}  // namespace pelor::test

// SPDX-License-Identifier: GPL-3.0-or-later
// Half a gigabyte into a store and back holds no file in memory: the peak of resident memory
// grows by far less than the file.
#include "efiles/store/FetchEFile.h"
#include "efiles/store/FileServerUpload.h"
#include "efiles/store/StoreEFile.h"
#include "store_fixture.h"

#include <QFileInfo>

using namespace pelor;
using namespace pelor::test;

namespace {

// A line of /proc/self/status in KiB.
qint64 statusKiB(const char* key)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Sets the peak back to what is resident now.
bool resetPeak()
{
    QFile f("/proc/self/clear_refs");
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

class StoreMemoryDb : public StoreDb {};

}  // namespace

TEST_P(StoreMemoryDb, A512MiBFileIsStoredAndFetchedWithoutHoldingIt)
{
    const qint64 size = qint64(512) << 20;
    {
        QFile f(programPath("big.bin"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray piece = Patterned(1 << 20);
        for (qint64 at = 0; at < size; at += piece.size())
            ASSERT_EQ(f.write(piece), piece.size());
    }
    const std::optional<StorageConfig> config =
        isPostgres() ? postgresStore("store") : std::optional<StorageConfig>(sqliteStore("store", "store.db"));
    ASSERT_TRUE(config);
    const TFWQPZ c = addConfig(*config);
    Database* store = OpenStoreDatabase(s(), c);
    ASSERT_TRUE(store);
    setEncryption(1);
    // Warm up the key derivation and the statements, then measure.
    writeFile(programPath("small.bin"), "x");
    UploadRun run;
    QString name, location;
    ASSERT_TRUE(StoreEFile(s(), run, name, location, c, programPath("small.bin"), "3", "1", store));
    ASSERT_TRUE(resetPeak());
    const qint64 before = statusKiB("VmRSS:");
    ASSERT_TRUE(StoreEFile(s(), run, name, location, c, programPath("big.bin"), "3", "1", store));
    indexRow(1, 1, "store", location, name, "big.bin", "");
    const EFileListItem item{"t", "bin", "store", "1"};
    const QString back = FetchEFileToCache(s(), &item, "3");
    ASSERT_FALSE(back.isEmpty());
    const qint64 peak = statusKiB("VmHWM:");
    EXPECT_LT(peak - before, 64 * 1024) << "peak " << peak << " KiB from " << before << " KiB";
    EXPECT_EQ(QFileInfo(back).size(), size);
    EXPECT_EQ(Sha256Of(back), Sha256Of(programPath("big.bin")));
    QFile::remove(back);
}

PELOR_BOTH_BACKENDS(StoreMemoryDb);

// SPDX-License-Identifier: GPL-3.0-or-later
// The archive every benchmark of the data windows works on: archive type 1 with its project,
// volume and file tables made through the templates and the field-definition grid, the file
// table widened to 40 columns (Chinese text, integers, dates), and filled by prepared batch
// inserts in one transaction. SQLite in a temporary folder, or a new database on the PostgreSQL
// server the test command starts (PELOR_PG_HOST, PELOR_PG_PORT, PELOR_PG_USER).
#pragma once

#include "core/Session.h"
#include "platform/ScriptedPrompter.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>
#include <memory>

namespace pelor {
class FieldDefGrid;
}

namespace pelor::bench {

struct ArchiveSize {
    int projects = 100;
    int volumes = 10000;
    int files = 1000000;
};

class ArchiveFixture {
public:
    static constexpr const char* kProjects = "D_PRJ1";
    static constexpr const char* kVolumes = "D_VOL1";
    static constexpr const char* kFiles = "D_FILE1";
    static constexpr int kFileColumns = 40;

    // Builds the archive; ok() tells whether it worked (false, for instance, without a server).
    ArchiveFixture(bool postgres, const ArchiveSize& size = {});
    ~ArchiveFixture();

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    bool postgres() const { return !m_pgName.isEmpty(); }
    Database& db();
    Session session();
    ScriptedPrompter& prompter() { return m_prompter; }
    double buildSeconds() const { return m_buildSeconds; }

private:
    bool build(const ArchiveSize& size);
    bool makeTable(const QString& table, void (*fillGrid)(FieldDefGrid&));
    bool fill(const QString& table, const QStringList& columns, int rows,
              const std::function<void(int, QVariantList&)>& row);

    QTemporaryDir m_dir;
    std::unique_ptr<TDM_Conn> m_dm;
    ScriptedPrompter m_prompter;
    FakeClock m_clock;
    ProgramEnd m_end;
    QString m_pgName;
    QString m_error;
    double m_buildSeconds = 0;
    bool m_ok = false;
};

// The sizes of a run, from PELOR_BENCH_FILES (files; volumes and projects scale with them) or
// the full archive.
ArchiveSize BenchArchiveSize();

// The archive of each kind a benchmark program shares, made at its first use and readied by
// `ready` (the tables and rows the program reads besides the archive's); null when either fails,
// with the reason on standard error. DropSharedArchives() lets them go before the application.
ArchiveFixture* SharedArchive(bool postgres, const ArchiveSize& size,
                              const std::function<bool(ArchiveFixture&)>& ready = {});
void DropSharedArchives();

// The table catalogue with the archive's three tables, and these system tables defined, as the
// archive-library window leaves them.
bool RegisterArchiveCatalogue(ArchiveFixture& a, std::initializer_list<const char*> systemTables);

// The time zone as the program sets it when unset: the zone file read once, not at every date.
inline void ZoneAsTheProgramSetsIt()
{
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

}  // namespace pelor::bench

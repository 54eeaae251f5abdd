// SPDX-License-Identifier: GPL-3.0-or-later
// An archive for the data-conversion import: archive type 3 (文书) with volumes and files made
// through the templates, its archival-code rules table, a document library W_QT7, fonds 001 and
// 002, user u1 logged in, and the target grid over a table. Sources are SQLite files: one read
// through the SQLite ODBC driver, one a dBASE file read into the snapshot.
#pragma once

#include "controls/grid/ArchiveGrid.h"
#include "dataexchange/conversion/ConversionImport.h"
#include "dataexchange/conversion/ConversionSource.h"
#include "odbc_fixture.h"
#include "platform/Progress.h"
#include "rights_fixture.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace pelor::test {

// A source row: TM, ND, AJH (null for a missing value).
struct SourceRow {
    QVariant tm, nd, ajh;
};

class ImportDb : public RightsDb {
protected:
    void SetUp() override;
    void TearDown() override;

    // The target grid over a table, as the wizard leaves it: no rows shown.
    void openTarget(const QString& table);
    // A source table "src" of the rows (TM, ND, AJH) through the SQLite ODBC data source, or
    // as a dBASE file read into the snapshot; the source is open on it afterwards.
    enum class SourceKind { Odbc, Snapshot };
    void makeSource(SourceKind kind, const QList<SourceRow>& rows);
    // The options of an import of TM→题名, ND→年度, AJH→案卷号 into the open target, 归档前库,
    // stamping u1 of department 0101 in fonds 001.
    ImportOptions options(ImportKind kind) const;
    // Runs an import of the source's statement (every row, or the rows at these positions).
    ImportOutcome importRows(const ImportOptions& o, const std::vector<int>* selected = nullptr);
    // A column added to an archive table and its catalogue; a field's NOTNULL and NOTDUP marks.
    void addField(const QString& table, const QString& field, const QString& chName, int length = 16);
    void markField(const QString& table, const QString& field, int notNull, int notDup);
    // Archival-code rule parts of a table: "QZH|全部", "-" (a literal), "ND|COPY,3,2".
    void codeRule(const QString& table, const QStringList& parts);
    // A row of D_VOL3 with the state columns and its AJH.
    void addVolume(int did, const QString& qzh, int attr, const QString& ajh, int status = 0);
    // The log rows' titles in DID order.
    QStringList logTitles();

    static constexpr const char* kFiles = "D_FILE3";
    static constexpr const char* kVolumes = "D_VOL3";
    std::unique_ptr<OdbcFiles> odbc;
    std::unique_ptr<ConversionSource> source;
    std::unique_ptr<ArchiveGrid> target;
    SilentProgress progress;
    TNodeInfo node{1, QStringLiteral("文件库"), QString::fromLatin1(kFiles)};

private:
    void makeTable(const QString& table, const QString& tpl, bool hasVol);
    QTemporaryDir m_files;
};

}  // namespace pelor::test

// SPDX-License-Identifier: GPL-3.0-or-later
// A volume table D_VOL3 with one volume (DID 42) and its file table D_FILE3, whose page counts
// roll up into the volume; a file grid under the volume grid, answered by scripted files,
// progress and import questions.
#pragma once

#include "../grid_fixture.h"
#include "controls/exchange/GridExchange.h"

#include <QTemporaryDir>
#include <deque>

namespace pelor::test {

class ScriptedQuestions : public ImportQuestions {
public:
    QString fieldMapping(const QStringList& importColumns, const QStringList& parentColumns) override
    {
        seenImport = importColumns;
        seenParent = parentColumns;
        ++mappingAsked;
        return mapping;
    }
    int overrideAnswer() override
    {
        ++overrideAsked;
        if (answers.empty())
            return OverrideCancel;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    QString mapping;
    std::deque<int> answers;
    QStringList seenImport, seenParent;
    int mappingAsked = 0;
    int overrideAsked = 0;
};

class ExchangeDb : public GridDb {
protected:
    void SetUp() override;

    // A stored file row under the volume.
    void file(int did, const QString& title, const QString& year, int pages, const QString& note = {});
    // The volume grid on its row 42 and the file grid under it, both loaded.
    void loadGrids();
    QString path(const QString& name) const { return dir.filePath(name); }
    // The rows marked in the file grid, then exported to file.
    bool exportRows(const QString& file, const std::vector<int>& rows);
    bool importFile(const QString& file, bool useTransaction);
    QString value(const QString& column, const QString& where);

    QTemporaryDir dir;
    std::unique_ptr<ArchiveGrid> vol;
    std::unique_ptr<ArchiveGrid> files;
    ScriptedFileChoice choice;
    SilentProgress progress;
    ScriptedQuestions questions;
};

}  // namespace pelor::test

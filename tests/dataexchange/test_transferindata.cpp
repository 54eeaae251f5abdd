// SPDX-License-Identifier: GPL-3.0-or-later
// The transfer-in wizard's data page over a package: the live top-level rows in the archive data
// grid, the search that narrows them, and the two import actions over a fake copy.
#include "transferin_fixture.h"

#include "controls/grid/ArchiveGrid.h"
#include "core/Query.h"
#include "platform/Progress.h"

namespace pelor::test {

namespace {

class TransferInData : public TransferInTest {
protected:
    // The wizard on its data page over the package, with one field of each page mapped.
    std::unique_ptr<TransferInWizard> onDataPage(const QString& code, const char* user = "WANG", const char* did = "6")
    {
        login(user, did);
        if (package.isEmpty())
            package = writePackage();
        auto w = wizardAt(package, code, code);
        grid = std::make_unique<ArchiveGrid>(*gridSession);
        w->setGrid(grid.get());
        EXPECT_TRUE(w->next()) << qPrintable(prompter.texts().join('\n'));
        while (w->page() != TransferPage::Tab5 && !HasFailure()) {
            const TransferLevel level = w->page() == TransferPage::Tab2   ? TransferLevel::Project
                                        : w->page() == TransferPage::Tab3 ? TransferLevel::Volume
                                                                          : TransferLevel::File;
            w->mapSelected(level, 3, 3);
            EXPECT_TRUE(w->next()) << qPrintable(prompter.texts().join('\n'));
        }
        return w;
    }

    QList<qlonglong> shownKeys()
    {
        QList<qlonglong> keys;
        GridDataSet& q = grid->Adq();
        for (int i = 0; i < q.recordCount(); ++i)
            keys << q.keyAt(i);
        return keys;
    }

    // A copy that reports what it was given and answers as told.
    struct FakeCopy {
        TransferCopyOutcome answer;
        int calls = 0;
        bool allRows = false;
        QList<qlonglong> marked;
        QString attached;
    };
    void bind(FakeCopy& fake)
    {
        TransferInWizard::BindCopy([&fake](TransferInWizard& w, ArchiveGrid& rows, bool all, Progress& progress) {
            ++fake.calls;
            fake.allRows = all;
            fake.attached = w.StorageName();
            rows.ForEachMarkedKey([&](qint64 key) {
                fake.marked << key;
                return true;
            });
            progress.start(QString(), rows.Adq().recordCount());
            return fake.answer;
        });
    }

    QString package;
    std::unique_ptr<ArchiveGrid> grid;
};

TEST_P(TransferInData, TopLevelRowsOfEachKindOfType)
{
    struct Case {
        const char* code;
        const char* table;
        const char* label;
        QList<qlonglong> keys;
    };
    // Files not deleted, projects of STATUS 0.
    const Case cases[] = {
        {"2", "D_File2", "共有 5条数据", {1, 2, 3, 4, 5}},
        {"1", "D_Prj1", "共有 1条数据", {1}},
        {"4", "D_Prj4", "共有 2条数据", {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto w = onDataPage(QLatin1String(c.code));
        ASSERT_EQ(w->page(), TransferPage::Tab5);
        EXPECT_EQ(w->SourceTableName(), QLatin1String(c.table));
        EXPECT_EQ(w->Label12, QString::fromUtf8(c.label));
        EXPECT_EQ(shownKeys(), c.keys);
        EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('\n'));
    }
    // The columns are the package catalogue's, by their Chinese names.
    auto w = onDataPage(QStringLiteral("2"));
    EXPECT_TRUE(grid->Adq().hasColumn(QStringLiteral("题名")));
    EXPECT_TRUE(grid->Adq().hasColumn(QStringLiteral("责任者")));
    EXPECT_EQ(w->AttrValue(), 0);
    w->back();
    w->rangeIndex = 1;
    ASSERT_TRUE(w->next());
    EXPECT_EQ(w->AttrValue(), 1);
}

// A top level longer than the grid's first page: counted by one statement, live rows only, and
// the key list read when it is wanted.
TEST_P(TransferInData, ALongTopLevelIsCountedWithoutItsKeyList)
{
    ASSERT_TRUE(db().begin());
    for (int i = 8; i < 1208; ++i)
        run(QStringLiteral("INSERT INTO D_FILE2 (DID, PID, STATUS, TM) VALUES (?, -1, ?, '卷')"), {i, i % 3 == 0 ? 1 : 0});
    ASSERT_TRUE(db().commit());
    auto w = onDataPage(QStringLiteral("2"));
    // 5 of the fixture, and 800 of the 1,200 added.
    EXPECT_EQ(w->Label12, QStringLiteral("共有 805条数据"));
    EXPECT_FALSE(grid->Adq().keysComplete());
    EXPECT_EQ(grid->Adq().recordCount(), 805);
    EXPECT_EQ(grid->Adq().keyAt(804), 1207);
}

TEST_P(TransferInData, SearchNarrowsTheLiveRowsOnly)
{
    auto w = onDataPage(QStringLiteral("2"));
    ASSERT_EQ(w->Label12, QStringLiteral("共有 5条数据"));
    // Deleted plans (6 and 7) stay out.
    EXPECT_TRUE(w->search(QStringLiteral("TM LIKE '%计划%'")));
    EXPECT_EQ(shownKeys(), (QList<qlonglong>{1, 3}));
    EXPECT_EQ(w->Label12, QStringLiteral("共有 5条数据"));
    // An empty condition shows nothing anew; a failing one tells the database's text and the
    // rows of before stay.
    EXPECT_FALSE(w->search(QStringLiteral("  ")));
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_FALSE(w->search(QStringLiteral("NOSUCH = 1")));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_FALSE(prompter.shown().first().text.isEmpty());
    EXPECT_EQ(shownKeys(), (QList<qlonglong>{1, 3}));
}

TEST_P(TransferInData, ImportActionsReportWhatTheCopyDid)
{
    FakeCopy fake;
    bind(fake);
    auto w = onDataPage(QStringLiteral("2"));
    int boxes = 0;
    const auto progress = [&boxes] {
        ++boxes;
        return std::make_unique<SilentProgress>();
    };
    const auto lastLog = [this] {
        Query q(db());
        EXPECT_TRUE(q.open(QStringLiteral("SELECT * FROM S_LOG ORDER BY DID DESC")));
        return QStringList{q.text(QStringLiteral("LIBCODE")), q.text(QStringLiteral("SRCTENNAME")),
                           q.text(QStringLiteral("TITLE")), q.text(QStringLiteral("USERCODE"))};
    };

    // 选择导入 without a selected row copies nothing and says so.
    prompter.clear();
    w->importRows(false, progress);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("请选择源数据中要转入的行.")});
    EXPECT_EQ(fake.calls, 0);
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(count(QStringLiteral("S_LOG")), 0);

    struct Case {
        const char* name;
        bool all;
        TransferCopyOutcome answer;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {"selected, all written", false, {2, 0, false, false}, "数据导入成功！", "导入数据成功"},
        {"all, two skipped", true, {3, 2, false, false}, "数据导入完成，2条记录未能导入！", "导入数据失败"},
        {"cancelled after the last row", true, {5, 0, true, false}, "导入数据失败！", "导入数据失败"},
        {"an error the copy let through", false, {1, 0, false, true}, "导入数据失败！", "导入数据失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake = FakeCopy();
        fake.answer = c.answer;
        grid->Marks().mark(0);
        grid->Marks().mark(2);
        prompter.clear();
        const int before = boxes;
        w->importRows(c.all, progress);
        EXPECT_EQ(fake.calls, 1);
        EXPECT_EQ(fake.allRows, c.all);
        EXPECT_EQ(w->ImportAllRows(), c.all);
        EXPECT_EQ(fake.marked, (QList<qlonglong>{1, 3}));
        EXPECT_EQ(fake.attached, QStringLiteral("主库"));
        EXPECT_EQ(boxes, before + 1);
        EXPECT_EQ(prompter.texts(), QStringList{QString::fromUtf8(c.text)});
        EXPECT_EQ(lastLog(), (QStringList{"2", "D_File2", QString::fromUtf8(c.title), "WANG"}));
        // The rows stay for another import, without selection.
        EXPECT_EQ(grid->MarkedCount(), 0);
        EXPECT_EQ(grid->Adq().recordCount(), 5);
    }
    EXPECT_EQ(count(QStringLiteral("S_LOG")), 4);
}

TEST_P(TransferInData, ImportNeedsRowsAndTheRightForBothActions)
{
    FakeCopy fake;
    bind(fake);
    auto w = onDataPage(QStringLiteral("2"));
    // LI lacks the right 单机版数据转入_选择导入: neither action copies.
    login("LI", "5");
    grid->Marks().mark(0);
    for (const bool all : {false, true}) {
        prompter.clear();
        w->importRows(all, {});
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("您的权限级别不够,请跟系统管理员联系!")}) << all;
    }
    // No rows shown: nothing to import, whoever asks.
    login("WANG", "6");
    ASSERT_TRUE(w->search(QStringLiteral("TM = '无此题名'")));
    for (const bool all : {false, true}) {
        prompter.clear();
        w->importRows(all, {});
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("当前没有要导入的数据！")}) << all;
    }
    EXPECT_EQ(fake.calls, 0);
    EXPECT_EQ(count(QStringLiteral("S_LOG")), 0);
}

PELOR_BOTH_BACKENDS(TransferInData);

}  // namespace

}  // namespace pelor::test

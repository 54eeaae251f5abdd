// SPDX-License-Identifier: GPL-3.0-or-later
// Per-record rights over the million-row archive, on SQLite and (when the test command's
// PostgreSQL server is reachable) on PostgreSQL:
// - saving the rights of 10,000 selected files for 5 changed members beside the same deletes and
//   inserts run bare in one transaction;
// - opening a group of 500 users over those files (their rights read) beside its bare selects.
#include "ArchiveFixture.h"
#include "BenchSession.h"
#include "admin/rights/MemberTree.h"
#include "admin/rights/RecordRights.h"
#include "core/Query.h"
#include "core/UserState.h"
#include "platform/Progress.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

// The benchmarks form two pairs over a shared archive that archive() prepares once for each
// backend: saving rights through SaveRecordRights beside plain deletes and inserts, and loading a
// group through MemberTree beside plain selects. Selected() supplies the same 10,000 record
// numbers to all of them, already cut into lists. The preparation saves the rights of the first
// five users once, so timed saves replace existing rows and timed loads have rights to find. main
// drops the shared archives after the last run.
constexpr int kFiles = 10000;
constexpr int kChanged = 5;
constexpr int kUsers = 500;
// Users take the numbers 1000 to 1499, and the first five, 1000 to 1004, are the changed members.
constexpr int kFirstUser = 1000;
constexpr int kGroup = 10;
const QString kTable = QStringLiteral("D_FILE1");

// Builds the selection of records 1 to 10,000 in lists of at most kDidListSize, since each number
// becomes a bound parameter and databases limit how many a statement may have.
RecordRightsInput Selected()
{
    RecordRightsInput in;
    in.table = kTable;
    in.count = kFiles;
    for (int d = 1; d <= kFiles; ++d) {
        // True for d = 1 and again after each full list, so last() below always has a list to
        // append to.
        if ((d - 1) % kDidListSize == 0)
            in.didLists.append(QList<qint64>());
        in.didLists.last().append(d);
    }
    return in;
}

// The tree of one group with its users, the first kChanged marked changed.
struct GroupTree {
    // Must stay declared before tree, whose constructor is given its address. A copied GroupTree
    // would have a tree still pointing at the source's selection.
    RecordRightsInput in = Selected();
    MemberTree tree;
    MemberNode group;
    explicit GroupTree(Session& s) : tree(s, &in)
    {
        group.id = QString::number(kGroup);
        for (int i = 0; i < kChanged; ++i) {
            auto n = std::make_unique<MemberNode>();
            n->id = QString::number(kFirstUser + i);
            n->kind = kUserMember;
            // The same five digits appear as the text 01120 in BM_BareSave. BM_OpenGroup looks for
            // the 1 at index 2, so a change here has to reach both places.
            n->flags = {0, 1, 1, 2, 0};
            n->changed = true;
            group.children.push_back(std::move(n));
        }
    }
    // Gives the group first and then its five children, six pointers in all. The nodes stay owned
    // by this object, so the list is valid only while it lives.
    std::vector<MemberNode*> nodes()
    {
        std::vector<MemberNode*> out{&group};
        for (auto& c : group.children)
            out.push_back(c.get());
        return out;
    }
};

// Returns the shared archive of one backend, or null when it cannot be had. The callback adds what
// the rights benchmarks need beyond the archive itself: the catalogue tables, one group, its 500
// users and a first save.
ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, bench::BenchArchiveSize(), [postgres](ArchiveFixture& a) {
        if (!bench::RegisterArchiveCatalogue(a, {"S_QZH", "S_GROUP", "S_USER", "S_DAOPER", "S_TMPRIGHT"}))
            return false;
        Database& db = a.db();
        if (!db.exec(QStringLiteral("INSERT INTO S_GROUP(DID,PID,QZH,GNAME) VALUES(?,0,'Q001','g')"), {kGroup}))
            return false;
        // One transaction for all 500 users avoids a commit for each row.
        Transaction tx(db);
        for (int i = 0; i < kUsers; ++i)
            if (!db.exec(QStringLiteral("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(?,?,?,?)"),
                         {kFirstUser + i, kGroup, QStringLiteral("u%1").arg(i), QStringLiteral("u%1").arg(i)}))
                return false;
        if (!tx.commit())
            return false;
        // The changed members hold their rows already, as after a first save.
        Session s = a.session();
        GroupTree t(s);
        SilentProgress p;
        RecordRightsSave save{&t.in, 1, t.nodes(), nullptr};
        if (!SaveRecordRights(s, save, p, nullptr))
            return false;
        // PostgreSQL plans from collected statistics, and the rows just added are not in them
        // until ANALYZE has run.
        if (postgres)
            db.exec(QStringLiteral("ANALYZE"));
        return true;
    });
}

// Declares a in the calling function and may return from it, so it fits only functions that return
// void. It is not wrapped in a block of its own because a would then be out of reach for the lines
// after it.
#define NEED_ARCHIVE(state)                           \
    ArchiveFixture* a = archive(state.range(0) == 1); \
    if (!a) {                                         \
        state.SkipWithError("no database");           \
        return;                                       \
    }

// The tree and the save request are built once before the loop, so only SaveRecordRights and a
// silent progress object are timed.
void BM_SaveRecordRights(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    Session s = a->session();
    GroupTree t(s);
    RecordRightsSave save{&t.in, 1, t.nodes(), nullptr};
    for (auto _ : state) {
        SilentProgress p;
        if (!SaveRecordRights(s, save, p, nullptr)) {
            state.SkipWithError("not saved");
            break;
        }
    }
}

// For each of the five members, deletes the rows of all selected records and inserts them again:
// 50,000 inserts in one transaction.
void BM_BareSave(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    Session s = a->session();
    Database& db = s.db();
    const RecordRightsInput in = Selected();
    for (auto _ : state) {
        Transaction tx(db);
        bool ok = tx.ok();
        for (int m = 0; m < kChanged && ok; ++m) {
            const int gid = kFirstUser + m;
            for (const auto& dids : in.didLists) {
                // The binds follow the marks in order: table, member and the user flag, then the
                // record numbers of this list.
                QVariantList binds{kTable, gid, 1};
                for (qint64 d : dids)
                    binds << d;
                ok = ok && db.exec(QStringLiteral("DELETE FROM S_DAOPER WHERE SRCTBL=? AND GID=? AND ISUSER=? AND PID IN (")
                                       + BindMarks(dids.size()) + QLatin1Char(')'),
                                   binds);
            }
            // Read again for each member inside the transaction, so it sees the rows just inserted
            // and the second member continues where the first ended. On an empty table MAX is
            // NULL, which toInt() turns into 0, and numbering starts at 1.
            int next = db.scalar(QStringLiteral("SELECT MAX(DID) FROM S_DAOPER")).toInt() + 1;
            for (const auto& dids : in.didLists)
                for (qint64 d : dids)
                    ok = ok && db.exec(QStringLiteral("INSERT INTO S_DAOPER(DID,PID,LIBCODE,SRCTBL,GID,QX,ISUSER) "
                                                      "VALUES(?,?,?,?,?,?,?)"),
                                       {next++, d, 1, kTable, gid, QStringLiteral("01120"), 1});
        }
        // The commit is inside the timed loop, so the cost of making the rows durable counts.
        if (!ok || !tx.commit()) {
            state.SkipWithError("not written");
            break;
        }
    }
}

// Times what opening the group node costs: its members are loaded along with their rights on the
// selected records.
void BM_OpenGroup(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    Session s = a->session();
    const RecordRightsInput in = Selected();
    for (auto _ : state) {
        // A new tree and node for every iteration, so nothing loaded before can shorten the next
        // load.
        MemberTree tree(s, &in);
        MemberNode group;
        group.id = QString::number(kGroup);
        // Besides the 500 children, the first child's flag at index 2 must be 1. That child is
        // user 1000, whose rights the preparation saved, so the check shows that rights were read
        // and not only names.
        if (!tree.LoadMembers(&group, group.id, QStringLiteral("1")) || group.children.size() != kUsers
            || group.children[0]->flags[2] != 1) {
            state.SkipWithError("not loaded");
            break;
        }
    }
}

// Sends the selects by hand: users, subgroups, then the two rights tables once for each list of
// records. Rows are only counted, with no nodes built.
void BM_BareOpenGroup(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    Session s = a->session();
    const RecordRightsInput in = Selected();
    for (auto _ : state) {
        Query q(s.db());
        // The user numbers are collected first because the rights queries bind them.
        QVariantList ids;
        q.open(QStringLiteral("SELECT DID,USERNAME FROM S_USER WHERE PID=? ORDER BY DID"), {kGroup});
        for (; !q.eof(); q.next())
            ids << q.value(0).toInt();
        q.open(QStringLiteral("SELECT DID,GNAME FROM S_GROUP WHERE PID=? ORDER BY DID"), {kGroup});
        for (; !q.eof(); q.next())
            benchmark::DoNotOptimize(q.value(0));
        int seen = 0;
        for (const char* sql : {"SELECT GID,QX FROM S_DAOPER WHERE ISUSER=1 AND SRCTBL=? AND GID IN (",
                                "SELECT DID,GID,QXLX,CLJG FROM S_TMPRIGHT WHERE ISUSER=1 AND SRCTENNAME=? AND GID IN ("})
            for (const auto& dids : in.didLists) {
                // The order is table, 500 user numbers, then the records of this list, matching
                // the two IN groups of the statement.
                QVariantList binds{kTable};
                binds << ids;
                for (qint64 d : dids)
                    binds << d;
                q.open(QLatin1String(sql) + BindMarks(ids.size()) + QStringLiteral(") AND PID IN (") + BindMarks(dids.size())
                           + QStringLiteral(") ORDER BY DID"),
                       binds);
                for (; !q.eof(); q.next())
                    ++seen;
            }
        // Reading no rights at all would make the time meaningless, so it counts as a failure just
        // like a wrong number of users.
        if (ids.size() != kUsers || seen == 0) {
            state.SkipWithError("not read");
            break;
        }
    }
}

}  // namespace

BENCHMARK(BM_SaveRecordRights)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSave)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGroup)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareOpenGroup)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Called before the application object and any connection exist, so that all later work runs
    // under the same time zone.
    bench::ZoneAsTheProgramSetsIt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Comes after the last benchmark, since all four share these archives, and before the
    // application object is destroyed.
    bench::DropSharedArchives();
    return 0;
}

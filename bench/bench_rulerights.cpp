// SPDX-License-Identifier: GPL-3.0-or-later
// Rule rights beside the million-row archive, on SQLite and (when the test command's PostgreSQL
// server is reachable) on PostgreSQL:
// - listing the rules of a member holding 200 rules beside the bare select of them;
// - loading the user picker over 2,000 groups and 20,000 users beside its two bare selects and
//   the paths made of them.
#include "ArchiveFixture.h"
#include "BenchSession.h"
#include "admin/rights/RuleRights.h"
#include "admin/rights/RuleUserPicker.h"
#include "core/Query.h"
#include "core/UserState.h"

#include <QCoreApplication>
#include <QHash>
#include <benchmark/benchmark.h>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

// The member is given every fifth of 5 * 200 inserted rules: i = 5 goes to member 900, while i = 7
// goes to 900 + 7 % 5 = 902. Members 900 to 904 thus hold 200 each, and both rule benchmarks check
// for exactly this count.
constexpr int kRules = 200;
constexpr int kTopGroups = 100;
// Includes the top groups: numbers 1 to 100 are at the top and 101 to 2000 are below them.
constexpr int kGroups = 2000;
constexpr int kUsers = 20000;

ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, bench::BenchArchiveSize(), [postgres](ArchiveFixture& a) {
        if (!bench::RegisterArchiveCatalogue(a, {"S_DALX", "S_QZH", "S_GROUP", "S_USER", "S_GZOPER"}))
            return false;
        Database& db = a.db();
        // One transaction spans all 23,001 inserts; otherwise each would be committed by itself
        // and building the archive would take far longer.
        Transaction tx(db);
        // Both the fonds code and its name are used later: the picker's group select joins on
        // S_QZH, so without this row it would return no groups, and BM_BarePickerSelects puts 总馆
        // and Q001 at the head of its paths.
        bool ok = tx.ok() && db.exec(QStringLiteral("INSERT INTO S_QZH(DID,QZH,QZMC) VALUES(1,'Q001','总馆')"));
        // Other members' rules around the listed member's 200.
        for (int i = 1; ok && i <= 5 * kRules; ++i)
            ok = db.exec(QStringLiteral("INSERT INTO S_GZOPER(DID,SRCTBL,GID,LIBCODE,GZ,GZMS,QX,ISUSER,BZ) "
                                        "VALUES(?,'D_FILE1',?,1,?,?,'12222',1,'0')"),
                         {i, i % 5 == 0 ? 900 : 900 + i % 5, QStringLiteral("(DID>%1)").arg(i),
                          QStringLiteral("[ID] 大于 %1").arg(i)});
        // 100 top groups, each with 19 subgroups; 10 users a group.
        for (int g = 1; ok && g <= kGroups; ++g) {
            // Spreads the subgroups evenly over the top groups: 101 gets parent 1, 200 gets parent
            // 100 and 201 gets parent 1 again. Parents lie between 1 and 100, so the tree is two
            // levels deep and free of cycles.
            const int parent = g <= kTopGroups ? 0 : 1 + (g - 1) % kTopGroups;
            ok = db.exec(QStringLiteral("INSERT INTO S_GROUP(DID,PID,QZH,GNAME) VALUES(?,?,'Q001',?)"),
                         {g, parent, QStringLiteral("组%1").arg(g)});
        }
        // Users go round the groups in turn: users 1, 2001 and 4001 are all in group 1, which
        // makes ten a group. Each PID is an existing group, so no user is lost when paths are
        // looked up.
        for (int u = 1; ok && u <= kUsers; ++u)
            ok = db.exec(QStringLiteral("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(?,?,?,?)"),
                         {1000 + u, 1 + (u - 1) % kGroups, QStringLiteral("c%1").arg(u), QStringLiteral("用户%1").arg(u)});
        ok = ok && tx.commit();
        // Comes after the commit, so the statistics describe the finished tables.
        if (ok && postgres)
            db.exec(QStringLiteral("ANALYZE"));
        return ok;
    });
}

#define NEED_ARCHIVE(state)                           \
    ArchiveFixture* a = archive(state.range(0) == 1); \
    if (!a) {                                         \
        state.SkipWithError("no database");           \
        return;                                       \
    }

void BM_BareRuleSelect(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    Session s = a->session();
    for (auto _ : state) {
        // A new Query for each pass, so that its set-up counts in the time as it would for a
        // single listing.
        Query q(s.db());
        int n = 0;
        // The same statement, its three values read into a plain list.
        std::vector<RuleItem> rules;
        if (q.open(QStringLiteral("SELECT GZ,GZMS,DID FROM S_GZOPER WHERE SRCTBL=? AND GID=? AND ISUSER=? AND BZ=? "
                                  "ORDER BY DID"),
                   {QStringLiteral("D_FILE1"), 900, 1, QStringLiteral("0")}))
            for (; !q.eof(); q.next()) {
                rules.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong()});
                ++n;
            }
        benchmark::DoNotOptimize(rules.data());
        // A select that failed to open leaves n at 0 and is caught here too.
        if (n != kRules) {
            state.SkipWithError("wrong count");
            break;
        }
    }
}

void BM_LoadRules(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    Session s = a->session();
    // The table and the '0' are the values the bare select binds for SRCTBL and BZ; together with
    // the user member 900 below they have to lead to the same 200 rows.
    RuleRights r(s, {QStringLiteral("D_FILE1"), QStringLiteral("1"), QStringLiteral("0")});
    MemberNode member;
    member.id = QStringLiteral("900");
    member.kind = kUserMember;
    // Kept across passes, so LoadRules has to replace the contents: if it appended, the second
    // pass would hold 400 rules and fail the size check.
    std::vector<RuleItem> rules;
    for (auto _ : state) {
        if (!r.LoadRules(member, rules) || rules.size() != kRules) {
            state.SkipWithError("wrong count");
            break;
        }
        benchmark::DoNotOptimize(rules.data());
    }
}

// The picker's two selects and the paths made of them, written out plainly.
void BM_BarePickerSelects(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    Session s = a->session();
    for (auto _ : state) {
        QHash<int, std::pair<int, QString>> groups;  // DID -> parent, name
        Query g(s.db());
        // The inner join keeps only groups whose fonds is listed in S_QZH.
        g.open(QStringLiteral("SELECT G.DID,G.PID,G.GNAME FROM S_GROUP G INNER JOIN S_QZH Q ON G.QZH=Q.QZH"));
        for (; !g.eof(); g.next())
            groups.insert(g.value(0).toInt(), {g.value(1).toInt(), g.value(2).toString()});
        QHash<int, std::pair<QString, QString>> paths;  // name path, id path
        for (auto it = groups.constBegin(); it != groups.constEnd(); ++it) {
            QString names = it->second, ids = QString::number(it.key());
            // Climbs from the group to the top, putting each parent in front. Group 101 with
            // parent 1 gives 组1>组101 and 1>101. A parent that isn't in the hash yields a default
            // pair with 0 as its parent, which ends the climb.
            for (int p = it->first; p != 0; p = groups.value(p).first) {
                names = groups.value(p).second + QLatin1Char('>') + names;
                ids = QString::number(p) + QLatin1Char('>') + ids;
            }
            paths.insert(it.key(), {QStringLiteral("总馆>") + names, QStringLiteral("Q001>") + ids});
        }
        Query u(s.db());
        u.open(QStringLiteral("SELECT PID, USERCODE, USERNAME, DID FROM S_USER WHERE USERNAME IS NOT NULL ORDER BY DID"));
        QList<PickerUser> users;
        for (; !u.eof(); u.next()) {
            // A user whose group has no path is left out, in the same way as groups without a
            // listed fonds are.
            const auto path = paths.constFind(u.value(0).toInt());
            if (path != paths.constEnd())
                users.append({path->first, u.value(2).toString(), u.value(1).toString(), u.value(3).toInt(),
                              path->second});
        }
        const int n = int(users.size());
        if (n < kUsers) {
            state.SkipWithError("wrong count");
            break;
        }
    }
}

void BM_LoadPicker(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    Session s = a->session();
    for (auto _ : state) {
        // Built inside the loop, so each pass loads into an empty picker and its destruction is
        // timed as well.
        RuleUserPicker picker;
        if (!picker.Load(s) || picker.Users().size() < kUsers) {
            state.SkipWithError("wrong count");
            break;
        }
        benchmark::DoNotOptimize(picker.Users().data());
    }
}

}  // namespace

// No fixed iteration count here: these benchmarks only read, so the archive is the same after each
// pass and the library can repeat them as often as it needs for a steady time.
BENCHMARK(BM_BareRuleSelect)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRules)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePickerSelects)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPicker)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    bench::ZoneAsTheProgramSetsIt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Has to run before main returns, while the application object that Qt's SQL drivers rely on
    // still exists.
    bench::DropSharedArchives();
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// An editor saving one flow again and again, each time with a drawing of its own:
//   pelor_flowsave_worker <conn> <dir> <flow key> <n> <tag>
// Drawing i is a chain of 20 to 50 activities named <tag><i>-1 .. each with one approver <tag>.
// Connects, then waits for a line on its input, so that two workers begin at once. After each
// save it reads, in one snapshot, the flow's drawing and steps, which must agree: the steps are
// those the stored drawing makes. Prints how many saves succeeded and how many reads found the
// two apart; fails when a save failed.
#include "core/Query.h"
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "platform/ScriptedPrompter.h"
#include "workflow/flowchart/WfView.h"
#include "workflow/flows/FlowSave.h"

#include <QCoreApplication>
#include <cstdio>

using namespace pelor;
using namespace pelor::flowchart;

namespace {

void draw(TWfView& view, const QString& prefix, int activities, const QString& tag)
{
    auto add = [&view](int kind, const QString& text) {
        auto* obj = static_cast<TWfActiG*>(view.CreateObject(0, 0, 80, 40, fcsRectangle));
        obj->SetKind(quint8(kind));
        obj->SetText(text);
        return obj;
    };
    TdxFcObject* last = add(TWfActiG::Start, QStringLiteral("S"));
    for (int j = 1; j <= activities; ++j) {
        TdxFcObject* next = add(TWfActiG::Activity, prefix + QString::number(j));
        next->SetApprovers({{tag, tag}});
        view.CreateConnection(last, next, 0, 0);
        last = next;
    }
    view.CreateConnection(last, add(TWfActiG::End, QStringLiteral("E")), 0, 0);
}

// The steps of a flow as "GUID|PARENTGUID|NEXTGUID|NAME|KIND", sorted.
QStringList steps(const QList<FlowUnitRow>& rows)
{
    QStringList out;
    for (const FlowUnitRow& r : rows)
        out << QStringList{r.guid, r.parentGuid, r.nextGuid, r.name, r.kind}.join(QLatin1Char('|'));
    out.sort();
    return out;
}

// Whether the stored steps are those the stored drawing makes, read in one snapshot; false also
// when they cannot be read.
bool agrees(Session& session, const QString& key)
{
    Database& db = session.db();
    Transaction tx(db);
    if (db.kind() != DbKind::Sqlite && !db.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ")))
        return false;
    bool ok = false;
    QByteArray ini = db.scalar(QStringLiteral("SELECT INI FROM FLOWDEF WHERE GUID=?"), {key}, &ok).toByteArray();
    Query q(db);
    if (!ok || !q.open(QStringLiteral("SELECT GUID,PARENTGUID,NEXTGUID,NAME,KIND FROM FLOWUNITDEF WHERE OWNERGUID=?"), {key}))
        return false;
    QStringList stored;
    for (; !q.eof(); q.next())
        stored << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString(), q.value(4).toString()}
                      .join(QLatin1Char('|'));
    stored.sort();
    TWfView drawn;
    FlowSave plan(session, drawn, key);
    return TransferChart(false, drawn, ini) && plan.CheckFlow() && steps(plan.units()) == stored;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 6)
        return 2;
    TDM_Conn dm;
    if (!dm.Connect(QString::fromUtf8(argv[1]), QString::fromUtf8(argv[2]))) {
        std::fprintf(stderr, "%s\n", qPrintable(dm.DBServer.lastError()));
        return 3;
    }
    ScriptedPrompter prompter;
    SystemClock clock;
    ProgramEnd end;
    Session session{dm, prompter, clock, end, QString::fromUtf8(argv[2])};
    const QString key = QString::fromUtf8(argv[3]);
    const int n = atoi(argv[4]);
    const QString tag = QString::fromUtf8(argv[5]);
    char go[8];
    if (!std::fgets(go, sizeof go, stdin))
        return 4;
    int saved = 0;
    int apart = 0;
    for (int i = 0; i < n; ++i) {
        TWfView view;
        draw(view, tag + QString::number(i) + QLatin1Char('-'), 20 + 10 * (i % 4), tag);
        if (FlowSave(session, view, key).actSaveAsExecute())
            ++saved;
        else
            std::fprintf(stderr, "save %d: %s\n", i, qPrintable(dm.DBServer.lastError()));
        if (!agrees(session, key))
            ++apart;
    }
    std::printf("%d %d\n", saved, apart);
    return saved == n ? 0 : 1;
}

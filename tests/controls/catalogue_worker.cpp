// SPDX-License-Identifier: GPL-3.0-or-later
// A client that adds catalogue nodes through the node form's save as fast as it can:
// pelor_catalogue_worker <conn> <dir> <n> <tag>. Adds classification nodes named <tag><i> under
// node 1 (fonds 001) and prints how many it added.
#include "controls/catalogue/NodeForm.h"
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "platform/ScriptedPrompter.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 5)
        return 2;
    pelor::TDM_Conn dm;
    if (!dm.Connect(QString::fromUtf8(argv[1]), QString::fromUtf8(argv[2]))) {
        std::fprintf(stderr, "%s\n", qPrintable(dm.DBServer.lastError()));
        return 3;
    }
    pelor::ScriptedPrompter prompter;
    pelor::SystemClock clock;
    pelor::ProgramEnd end;
    pelor::Session session{dm, prompter, clock, end, QString::fromUtf8(argv[2])};
    const int n = atoi(argv[3]);
    const QString tag = QString::fromUtf8(argv[4]);
    pelor::TreeRec parent;
    parent.DID = 1;
    parent.QZH = QStringLiteral("001");
    parent.JDSX = pelor::kJdsxFonds;
    int done = 0;
    pelor::NodeFormLogic form(session);
    for (int i = 0; i < n; ++i) {
        pelor::NodeFormContext c;
        c.node = parent;
        form.Show(c);
        pelor::NodeFormEntry e;
        e.kind = pelor::kJdsxClass;
        e.name = tag + QString::number(i);
        if (form.SureBtnClick(e))
            ++done;
    }
    std::printf("%d\n", done);
    if (!prompter.texts().isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(prompter.texts().join(QLatin1Char('|'))));
    return done == n ? 0 : 1;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// A client deleting file rows of D_FILE3 one by one, each row once by the single-row soft
// deletion and the next by the grid deletion, in the order given:
//   pelor_delete_worker <conn> <dir> <first DID> <pairs> soft|grid
// Prints the number of deletions that failed.
#include "core/GridAccess.h"
#include "core/LogicalDelete.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "platform/ScriptedPrompter.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// One selected row that answers its DID and a text for every other column.
class OneRowGrid : public pelor::GridAccess {
public:
    int did = -1;
    int SelectedCount() const override { return 1; }
    bool GoToSelected(int index) override { return index == 0; }
    QVariant CurrentValue(const QString& column) const override
    {
        if (column.compare(QLatin1String("DID"), Qt::CaseInsensitive) == 0)
            return did;
        return QStringLiteral("row %1").arg(did);
    }
    bool IsReadOnly() const override { return false; }
    GridAccess* ParentGrid() const override { return nullptr; }
    void SuspendDisplay() override {}
    void ResumeDisplay() override {}
    void RecalcVolumeSums(int) override {}
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 6)
        return 2;
    pelor::TDM_Conn dm;
    if (!dm.Connect(QString::fromUtf8(argv[1]), QString::fromUtf8(argv[2]))) {
        std::fprintf(stderr, "%s\n", qPrintable(dm.DBServer.lastError()));
        return 3;
    }
    pelor::ScriptedPrompter prompter;
    pelor::FakeClock clock;
    pelor::ProgramEnd end;
    pelor::AppState state;
    state.CurrentUser.UserCode = QStringLiteral("clerk");
    state.CurrentUser.UserName = QStringLiteral("张三");
    pelor::Session s{dm, prompter, clock, end, QString::fromUtf8(argv[2]), &state};
    const int first = atoi(argv[3]);
    const int pairs = atoi(argv[4]);
    const bool softFirst = qstrcmp(argv[5], "soft") == 0;
    OneRowGrid grid;
    int failed = 0;
    for (int i = 0; i < pairs; ++i) {
        const int soft = first + 2 * i, byGrid = soft + 1;
        auto softDelete = [&] {
            return pelor::SoftDeleteFileRows(s, soft, QStringLiteral("D_FILE3"), QString(), 0, 0, 1, true);
        };
        auto gridDelete = [&] {
            grid.did = byGrid;
            return pelor::DeleteSelectedRecords(s, &grid, QStringLiteral("D_FILE3"), QStringLiteral("3"),
                                                QString(), false);
        };
        if (softFirst) {
            failed += !softDelete();
            failed += !gridDelete();
        } else {
            failed += !gridDelete();
            failed += !softDelete();
        }
    }
    if (failed)
        std::fprintf(stderr, "%s\n", qPrintable(dm.DBServer.lastError()));
    std::printf("%d\n", failed);
    return failed == 0 ? 0 : 1;
}

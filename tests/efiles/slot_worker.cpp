// SPDX-License-Identifier: GPL-3.0-or-later
// Takes slots of the store on a database, as a second client does: slot_worker CONNSTRING
// PROGRAMDIR COUNT prints "<store number>:<slot>" per slot taken; exits 1 when one fails.
#include "core/TDM_Conn.h"
#include "efiles/store/StoreSlots.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    pelor::TDM_Conn dm;
    if (!dm.Connect(args[1], args[2]))
        return 3;
    QTextStream out(stdout);
    const int n = args[3].toInt();
    for (int i = 0; i < n; ++i) {
        QString number, slot;
        if (!pelor::ReserveStoreSlot(dm.DBServer, number, slot, dm.kind())) {
            QTextStream(stderr) << dm.DBServer.lastError() << '\n';
            return 1;
        }
        out << number << ':' << slot << '\n';
    }
    return 0;
}

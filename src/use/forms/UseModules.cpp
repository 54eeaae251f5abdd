// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/UseModules.h"

#include "core/mainwindow/ModuleEntries.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "use/forms/TFrmBorrowConf.h"
#include "use/forms/TFrmBorrowManage.h"
#include "use/forms/TFrmBorrowReg.h"
#include "use/forms/Tfrm_kkjs.h"
#include "use/forms/TfrmSendInfo.h"
#include "use/forms/topics/TopicModules.h"

#include <memory>

namespace pelor {

// Connects the names in the module registry with the functions that open the borrowing, search and
// data push windows. RegisterUseModules stores one small lambda per name, which takes session,
// host and, where needed, the argument out of the ModuleCall when it is run. The lambdas drop the
// openers' results, so a caller through the registry is not told of a failure. ShowBorrowSettings
// blocks until its dialog closes and turns an exception into false.
bool ShowBorrowSettings(Session& session, const QString& caption, QWidget* parent)
{
    try {
        auto dialog = std::make_unique<TFrmBorrowConf>(session, caption, parent);
        dialog->exec();
    } catch (...) {
        return false;
    }
    return true;
}

void RegisterUseModules(ModuleRegistry& registry)
{
    registry.Register(QStringLiteral("ShowBorrowSettings"), [](ModuleCall& call) {
        // If the host's window object is no QWidget, the cast gives null and the dialog opens
        // without a parent.
        ShowBorrowSettings(call.session, call.argument, qobject_cast<QWidget*>(call.host.WindowObject()));
    });
    // The registry is captured by reference and handed on, so it must stay at the same address for
    // as long as this entry can be called.
    registry.Register(QStringLiteral("ShowBorrowManagement"), [&registry](ModuleCall& call) {
        ShowBorrowManagement(call.session, call.host, call.argument, nullptr, &registry);
    });
    registry.Register(QLatin1String(kBorrowRegistrationEntry),
                      [](ModuleCall& call) { ShowBorrowRegistration(call.session, call.host, call.argument); });
    registry.Register(QLatin1String(kBorrowReservationsEntry),
                      [](ModuleCall& call) { ShowBorrowReservations(call.session, call.host); });
    registry.Register(QStringLiteral("ShowSearchForm"), [](ModuleCall& call) { ShowSearchForm(call.session, call.host); });
    registry.Register(QLatin1String(kCrossLibrarySearchEntry),
                      [](ModuleCall& call) { ShowSearchFormFreeStanding(call.session, &call.host); });
    registry.Register(QStringLiteral("ShowDataPush"), [](ModuleCall& call) { ShowDataPush(call.session, call.host); });
    RegisterTopicModules(registry);
}

}  // namespace pelor

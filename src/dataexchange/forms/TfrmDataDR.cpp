// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataexchange/forms/TfrmDataDR.h"

#include "core/mainwindow/ModuleRegistry.h"
#include "dataexchange/transferin/TransferInCopy.h"
#include "efiles/forms/TFrmUpLoadProcess.h"

#include <QPointer>
#include <QToolBar>

namespace pelor {

namespace {

// Opens the transfer-in wizard for disc databases and binds the copy that its import actions run.
// The form takes its pages and handlers from TfrmDataZR and switches on one field rule in the
// wizard it inherits. This pointer empties itself when the form is destroyed, so a closed wizard
// does not block a new one.
QPointer<TfrmDataDR> g_discForm;  // one disc wizard at a time

}  // namespace

TfrmDataDR::TfrmDataDR(Session& session, ModuleHost* host, const QString& caption, FileChoice* files, QWidget* parent)
    : TfrmDataZR(session, host, caption, files, parent)
{
    setObjectName(QStringLiteral("frmDataDR"));
    setWindowTitle(QStringLiteral("光盘数据转入"));
    wizard().DiscFieldRule = true;
}

void BindTransferInCopy()
{
    BindTransferCopy([] { return std::make_unique<TFrmUpLoadProcess>(); });
}

bool ShowDiscImport(ModuleCall& call, FileChoice* files)
{
    if (g_discForm && call.host.CurrentModule() == g_discForm)
        return true;
    // A failure frees the form and leaves no module recorded.
    TfrmDataDR* form = nullptr;
    try {
        form = new TfrmDataDR(call.session, &call.host, call.argument, files);
    } catch (...) {
        // Still null when the constructor threw, so this delete does nothing.
        delete form;
        g_discForm = nullptr;
        return true;
    }
    if (!call.host.DockModule(form, form->toolBar(), {})) {
        delete form;
        g_discForm = nullptr;
        return true;
    }
    g_discForm = form;
    return true;
}

}  // namespace pelor

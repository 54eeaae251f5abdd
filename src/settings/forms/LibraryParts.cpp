// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/forms/LibraryParts.h"

#include "controls/forms/TFD.h"
#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "settings/LibraryViews.h"
#include "views/forms/TDesigner.h"

#include "core/mainwindow/ModuleHost.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QToolBar>

namespace pelor {

// Builds the shared parts of the library manager forms: tool bars, actions that can be found again
// by object name, dialog buttons, header styling and the way a form closes. A form makes its bar
// with ModuleToolBar, fills it through BarAction and later reaches an action again through
// FindBarAction, so the object name is the link between the two. The two functions at the end
// drive the library's table: it has to be created before its designer can be opened.
QAction* BarAction(QToolBar* bar, const char* name, const QString& text, const QString& category)
{
    QAction* a = bar->addAction(text);
    a->setObjectName(QLatin1String(name));
    if (!category.isEmpty())
        a->setProperty("category", category);
    return a;
}

QAction* FindBarAction(const QToolBar* bar, const char* name)
{
    // A linear search in bar order in which the first match wins, so a name must be used once per
    // bar for the right action to be found.
    for (QAction* a : bar->actions())
        if (a->objectName() == QLatin1String(name))
            return a;
    return nullptr;
}

QToolBar* ModuleToolBar(QWidget* form, const char* name)
{
    auto* bar = new QToolBar(form);
    bar->setObjectName(QLatin1String(name));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return bar;
}

void CloseModuleForm(ModuleHost* host, QWidget* form)
{
    // Without a host, deletion waits for the event loop, because the call can come from an action
    // that belongs to the form itself; a plain delete would destroy the sender while its signal is
    // still running.
    if (host)
        host->CloseModule(form);
    else
        form->deleteLater();
}

QDialogButtonBox* DialogButtons(QDialog* dialog, const QString& okText)
{
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(okText, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    // The default button is the one Enter presses in the dialog.
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

void SkyBlueHeaders(QWidget* grid)
{
    grid->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: #A6CAF0; }"));
}

void CreateLibraryTable(Session& s, TFD* grid, views::ViewContext& ctx, const std::function<bool()>& fillLibrary)
{
    // The definition is saved first; on failure neither fillLibrary nor the view is touched.
    if (!grid->SaveDefinition()) {
        MsgWarn(s.prompter, QStringLiteral("创建库失败!"));
        return;
    }
    MsgInfo(s.prompter, QStringLiteral("创建库成功!"));
    if (fillLibrary())
        BringViewInLine(ctx);
}

void OpenLibraryDesigner(Session& s, const QString& table, views::ViewContext& ctx,
                         std::unique_ptr<views::TDesigner>& designer)
{
    // The physical table carries the prefix F_, so for the library table "ABC" the check looks for
    // "F_ABC".
    if (!TableExists(s.db(), QStringLiteral("F_") + table)) {
        MsgInfo(s.prompter, QStringLiteral("请先创建数据库！"));
        return;
    }
    // The caller owns the designer and keeps it between calls, so ctx is used here just for the
    // first opening and later calls reopen the same object.
    if (!designer)
        designer = std::make_unique<views::TDesigner>(ctx);
    designer->Open();
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "TDesigner.h"

#include "views/DefaultView.h"
#include "views/ViewMessages.h"
#include "views/ViewStorage.h"
#include "views/forms/TPropertyGrid.h"
#include "views/forms/Tf_DesignerTool.h"
#include "views/forms/Tf_InputAction.h"
#include "views/forms/Tf_InputExpr.h"
#include "views/forms/Tf_InputOptionExpr.h"
#include "views/forms/Tf_InputSQL.h"
#include "views/forms/Tf_StrRule.h"
#include "views/forms/Tf_Property.h"
#include "views/forms/TfmTest.h"
#include "views/forms/TfmViewDesigner.h"

#include <QGuiApplication>
#include <QScreen>

namespace pelor::views {

namespace {

// The single instances of the process, created by the first controller that finds none.
struct Instances {
    // QPointer turns null when a window is destroyed elsewhere, which is why the users of these
    // members test them before a call.
    QPointer<Tf_Property> property;
    QPointer<Tf_DesignerTool> tool;
    QPointer<Tf_InputSQL> sql;
    QPointer<TfmTest> test;
    QPointer<Tf_InputExpr> expr;
    QPointer<Tf_StrRule> rule;
    QPointer<Tf_InputAction> action;
    QPointer<Tf_InputOptionExpr> option;
};
Instances& instances()
{
    static Instances i;
    return i;
}

// The real screen is preferred; the height in the context serves when there is no primary screen.
int screenHeight(const ViewContext& ctx)
{
    if (QScreen* s = QGuiApplication::primaryScreen())
        return s->size().height();
    return ctx.ScreenHeight;
}

}  // namespace

TDesigner::TDesigner(ViewContext& ctx, QObject* owner) : QObject(owner), m_ctx(ctx)
{
    Instances& in = instances();
    // The property window stands for the whole set: if it exists, the others are taken to exist
    // too. The controller that creates the set also deletes it.
    if (!in.property) {
        m_ownsInstances = true;
        in.property = new Tf_Property(*this);
        in.tool = new Tf_DesignerTool(*this);
        in.sql = new Tf_InputSQL;
        in.test = new TfmTest(ctx.prompter());
        in.expr = new Tf_InputExpr;
        in.rule = new Tf_StrRule;
        // The action dialog takes references to the expression and rule dialogs, so those two are
        // made first.
        in.action = new Tf_InputAction(ctx, *in.expr, *in.rule);
        in.option = new Tf_InputOptionExpr(ctx);
    }
    // Kept so that the destructor can put it back. Controllers that share a context must therefore
    // be destroyed in the reverse order of their creation for the right editors to return.
    m_previousEditors = ctx.editors;
    TViewEditors& e = ctx.editors;
    // The callbacks look the dialog up at each call instead of holding a pointer, so once it is
    // gone they answer false.
    e.editSql = [](QStringList& lines) { return instances().sql && instances().sql->Edit(lines); };
    // The dialogs read the active design window's components and fields.
    e.editExpression = [this](QString& expr) {
        return instances().expr && instances().expr->Edit(expr, activeDesign());
    };
    e.editActions = [this](QStringList& lines) {
        return instances().action && instances().action->Edit(lines, activeDesign());
    };
    Prompter& p = ctx.prompter();
    e.editOptions = [&p](const QString& lib, QString& expr, QString& value) {
        if (!instances().option)
            return false;
        try {
            return instances().option->Edit(lib, expr, value);
        } catch (const ViewError& err) {
            // A library name the catalogue lacks: its message reaches the user.
            MsgError(p, err.message());
            return false;
        }
    };
}

TDesigner::~TDesigner()
{
    // The test is stopped first, while its window and loader are still there. The design windows
    // close next, because RemoveDesignWindow still uses the property window.
    if (m_testing)
        AV_StopTest();
    closeWindows();
    Instances& in = instances();
    if (in.tool)
        in.tool->hide();
    if (in.property)
        in.property->close();
    if (m_ownsInstances) {
        delete in.property;
        delete in.tool;
        delete in.sql;
        delete in.test;
        // Goes before the expression and rule dialogs, to which it holds references.
        delete in.action;
        delete in.expr;
        delete in.rule;
        delete in.option;
    }
    m_ctx.editors = m_previousEditors;
}

Tf_Property* TDesigner::PropertyWindow() const { return instances().property; }
Tf_DesignerTool* TDesigner::ToolWindow() const { return instances().tool; }
Tf_InputSQL* TDesigner::SqlDialog() const { return instances().sql; }
TfmTest* TDesigner::TestWindow() const { return instances().test; }
Tf_InputExpr* TDesigner::ExprDialog() const { return instances().expr; }
Tf_StrRule* TDesigner::StrRuleDialog() const { return instances().rule; }
Tf_InputAction* TDesigner::ActionDialog() const { return instances().action; }
Tf_InputOptionExpr* TDesigner::OptionDialog() const { return instances().option; }

ViewDesign* TDesigner::activeDesign() const { return m_active ? &m_active->Design() : nullptr; }

void TDesigner::closeWindows()
{
    // Each close asks to save a changed view and takes the window off the list.
    while (!m_windows.isEmpty()) {
        // Always takes the first window, since closing changes the list during the loop.
        TfmViewDesigner* w = m_windows.first();
        w->close();
        // A window still listed after close(), for instance because closing was refused, is
        // removed and deleted here, so the loop always ends. Until this test w is only compared,
        // as it may already be destroyed.
        if (m_windows.contains(w)) {
            m_windows.removeOne(w);
            delete w;
        }
    }
    m_active = nullptr;
}

void TDesigner::Open()
{
    ShowToolWindow();
    ShowPropertyWindow();
    if (FindDesignWindow())
        return;
    // True means that nothing is stored for the library, so a default view is generated; otherwise
    // command 21 loads the stored one into the new window.
    if (NewDesignWindow())
        AutoCreateView(m_active);
    else
        ExecuteCommand(21);
}

bool TDesigner::AutoCreateView(TfmViewDesigner* window)
{
    ViewDocument* doc = window ? &window->Design().Doc() : nullptr;
    // The views:: prefix is needed: inside the class the plain name finds the member function,
    // which hides the free one. Without a window the document passed is null.
    if (!views::AutoCreateView(m_ctx, doc, screenHeight(m_ctx)))
        return false;
    if (window) {
        // The current component is asked for after the generation, so the property window does not
        // keep one from before it.
        if (window == m_active && PropertyWindow())
            PropertyWindow()->Associate(window->Design().CurrentComp());
        window->FitToDocument();
    }
    return true;
}

bool TDesigner::NewDesignWindow()
{
    const TCurLib& lib = m_ctx.CurLib;
    auto* w = new TfmViewDesigner(*this, m_ctx, lib);
    m_windows << w;
    w->show();
    w->raise();
    m_active = w;
    // The answer is inverted: true says the library has no stored view yet, not that the window
    // was made.
    return !HasStoredView(lib.Code, lib.LibType);
}

bool TDesigner::FindDesignWindow()
{
    const TCurLib& lib = m_ctx.CurLib;
    for (TfmViewDesigner* w : m_windows)
        if (w->LibCode() == lib.Code && w->LibType() == lib.LibType) {
            w->show();
            w->raise();
            w->activateWindow();
            m_active = w;
            return true;
        }
    return false;
}

bool TDesigner::HasStoredView(const QString& code, int kind)
{
    return views::HasStoredView(m_ctx, code, kind);
}

void TDesigner::ShowPropertyWindow()
{
    if (PropertyWindow())
        PropertyWindow()->show();
}

void TDesigner::ShowToolWindow()
{
    if (ToolWindow())
        ToolWindow()->show();
}

bool TDesigner::ExecuteCommand(int code)
{
    if (!m_active)
        return false;
    switch (code) {
    // The comma operator drops whatever ReloadView returns, so a reload always answers true.
    case 21: return m_active->ReloadView(), true;
    case 22: return SaveIfModified();
    case 26: return StartTest();
    case 27: return AV_StopTest();
    default: break;
    }
    // Codes not handled above go to the design itself, and the window is redrawn only when the
    // code was known there.
    const bool known = RunDesignCommand(m_active->Design(), code);
    if (known)
        m_active->Refresh();
    return known;
}

bool TDesigner::SaveIfModified()
{
    return views::SaveIfModified(m_active ? &m_active->Design() : nullptr, m_ctx.prompter());
}

bool TDesigner::StartTest()
{
    // A value still being typed in the grid is committed first; otherwise the save below would
    // miss it.
    if (PropertyWindow())
        PropertyWindow()->Grid()->CommitEditor();
    if (!m_active)
        return false;
    // The loader is given just the library code and type, not the open design, so changes have to
    // be stored before they can be tested.
    if (!SaveIfModified()) {
        MsgSysInfo(m_ctx.prompter(), QStringLiteral("只有您保存了所作的修改之后才能进行测试！"));
        return false;
    }
    TfmTest* test = TestWindow();
    test->show();
    auto loader = std::make_unique<TVFMLoader>(m_ctx);
    loader->LibCode = m_active->LibCode();
    loader->LibType = m_active->LibType();
    // The window is tied to the loader before loading, so a failed load must clear the view before
    // the local loader goes out of scope.
    test->RunView(*loader);
    if (!loader->LoadView()) {
        test->ClearView();
        test->hide();
        return false;
    }
    loader->SetChangeParentSize(true);
    loader->ForTest = true;
    try {
        loader->CreateControls();
    } catch (const ViewError& e) {
        // The controls made so far stay, as in an entry form.
        MsgError(m_ctx.prompter(), e.message());
    }
    test->FitView();
    // The controls on the test window work with this loader, so the member keeps it until
    // AV_StopTest.
    m_testLoader = std::move(loader);
    m_testing = true;
    if (ToolWindow())
        ToolWindow()->SetTesting(true);
    return true;
}

bool TDesigner::AV_StopTest()
{
    // Stopping without a running test is an error and throws, so the destructor and EndEditing
    // check m_testing first. Command 27 passes the exception on to its caller.
    if (!m_testing)
        throw ViewError(kImpossibleCall, QStringLiteral("TDESIGNER.AV_STOPTEST"));
    // The window lets go of the view before the loader it was given is destroyed.
    TestWindow()->ClearView();
    m_testLoader.reset();
    TestWindow()->hide();
    m_testing = false;
    if (ToolWindow())
        ToolWindow()->SetTesting(false);
    return true;
}

void TDesigner::ShowComponentProperties(TComponentRecord* comp)
{
    if (!m_active || !PropertyWindow())
        return;
    PropertyWindow()->Grid()->ShowRows(m_active->Design().ShowProperties(comp), comp);
}

void TDesigner::PropertyChanged(const std::set<int>& rows)
{
    if (m_active) {
        m_active->Design().PropertyChanged(rows);
        m_active->Refresh();
    }
}

void TDesigner::RemoveDesignWindow(TfmViewDesigner* window)
{
    // A window that is no longer listed is ignored, so a repeated call does no harm.
    const qsizetype at = m_windows.indexOf(window);
    if (at < 0)
        return;
    m_windows.removeAt(at);
    // The rows shown may be the closing window's; none may outlive it.
    if (PropertyWindow())
        PropertyWindow()->Clear();
    if (m_windows.isEmpty()) {
        m_active = nullptr;
        return;
    }
    // After the removal the same index holds the following window, with the first as fallback.
    // From A, B, C, closing B (index 1) activates C, while closing C (index 2) activates A.
    TfmViewDesigner* next = m_windows.value(at, m_windows.first());
    next->raise();
    next->activateWindow();
    WindowActivated(next);
}

void TDesigner::WindowActivated(TfmViewDesigner* window)
{
    // Activation of a window already taken off the list must not make it the active one again.
    if (!m_windows.contains(window))
        return;
    m_active = window;
    Tf_Property* p = PropertyWindow();
    TComponentRecord* cur = window->Design().CurrentComp();
    // Skipped when the visible property window already shows this component, so merely switching
    // back does not associate it anew.
    if (p && !(p->isVisible() && p->IsShowing() && p->Associated() == cur))
        p->Associate(cur);
}

void TDesigner::EndEditing()
{
    if (m_testing) {
        ExecuteCommand(27);
        if (ToolWindow())
            ToolWindow()->SetTesting(false);
    }
    closeWindows();
    // Deletion waits for the event loop, so code of this object or its windows that is still on
    // the call stack can return first. The destructor then finds the window list empty.
    deleteLater();
}

}  // namespace pelor::views

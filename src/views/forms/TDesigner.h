// SPDX-License-Identifier: GPL-3.0-or-later
// The view designer's controller: the design windows and the active one, the single palette,
// property window, the expression, string-rule, action, option and SQL dialogs and the test
// window, the commands of the palette and the test run.
// It works on the context's current library, which the caller fills before every call.
#pragma once

#include "views/TVFMLoader.h"

#include "views/ViewContext.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>
#include <set>

namespace pelor::views {

class TComponentRecord;
class TViewRecord;
class TfmViewDesigner;
class Tf_DesignerTool;
class Tf_Property;
class Tf_InputSQL;
class Tf_InputExpr;
class Tf_StrRule;
class Tf_InputAction;
class Tf_InputOptionExpr;
class TfmTest;
class ViewDesign;

class TDesigner : public QObject {
public:
    explicit TDesigner(ViewContext& ctx, QObject* owner = nullptr);
    ~TDesigner() override;

    // How the library managers open the designer on the current library: the palette, the
    // property window, then the level's window brought forward, or a new one with the default
    // view or the stored one.
    void Open();

    bool AutoCreateView(TfmViewDesigner* window);
    bool NewDesignWindow();
    bool FindDesignWindow();
    bool HasStoredView(const QString& code, int kind);
    void ShowPropertyWindow();
    void ShowToolWindow();
    bool ExecuteCommand(int code);
    bool SaveIfModified();
    bool StartTest();
    bool AV_StopTest();
    void ShowComponentProperties(TComponentRecord* comp);
    void PropertyChanged(const std::set<int>& rows);
    void RemoveDesignWindow(TfmViewDesigner* window);
    // The palette's "结束编辑": stops a test, closes every design window (each asks to save
    // a changed view), then the controller is freed.
    void EndEditing();

    // A design window became active.
    void WindowActivated(TfmViewDesigner* window);
    TfmViewDesigner* ActiveWindow() const { return m_active; }
    const QList<TfmViewDesigner*>& Windows() const { return m_windows; }
    bool Testing() const { return m_testing; }

    Tf_Property* PropertyWindow() const;
    Tf_DesignerTool* ToolWindow() const;
    Tf_InputSQL* SqlDialog() const;
    TfmTest* TestWindow() const;
    Tf_InputExpr* ExprDialog() const;
    Tf_StrRule* StrRuleDialog() const;
    Tf_InputAction* ActionDialog() const;
    Tf_InputOptionExpr* OptionDialog() const;

private:
    void closeWindows();
    ViewDesign* activeDesign() const;

    ViewContext& m_ctx;
    QList<TfmViewDesigner*> m_windows;
    TfmViewDesigner* m_active = nullptr;
    bool m_testing = false;
    // The view shown by a test run.
    // The test loader, present only while a test runs.
    std::unique_ptr<TVFMLoader> m_testLoader;
    bool m_ownsInstances = false;
    TViewEditors m_previousEditors;
};

}  // namespace pelor::views

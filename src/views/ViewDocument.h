// SPDX-License-Identifier: GPL-3.0-or-later
// The document of a design window: one view record and the components it owns, the library it
// belongs to, its client size and the modified mark. The designer's window draws it; the
// default view and the refresh of a stored view work on one without any window.
#pragma once

#include "views/ViewModel.h"
#include "views/ViewStorage.h"

namespace pelor::views {

class ViewDocument {
public:
    ViewDocument(ViewContext& ctx, const QString& libCode, int libType, bool hasPrj = false,
                 bool hasVol = false);

    ViewContext& Context() const { return m_ctx; }
    TViewRecord& View() { return *m_view; }
    TComponentList& Components() { return m_components; }

    QString LibCode;
    int LibType = ltUnknown;
    bool HasPrj = false;
    bool HasVol = false;
    bool ViewModified = false;
    // The window's place and client size; the view's rectangle when it is saved.
    int Left = 0;
    int Top = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    // The one selected component, or none.
    TComponentRecord* CurrentComp = nullptr;

    // Appends a component, which the document then owns.
    TComponentRecord& AddComponent(std::unique_ptr<TComponentRecord> comp);
    // Frees the component (none when it is not the document's).
    void RemoveComponent(TComponentRecord* comp);
    void ClearComponents();

    // Stores the view: its rectangle from the window, the focus from the current component.
    bool SaveView(SaveMode mode = SaveMode::Replace);
    // Reads the stored view anew into a new view record; the client size follows it.
    bool ReloadView();

private:
    ViewContext& m_ctx;
    std::unique_ptr<TViewRecord> m_view;
    TComponentList m_components;
};

}  // namespace pelor::views

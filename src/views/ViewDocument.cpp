// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewDocument.h"

namespace pelor::views {

namespace {

// Owns the view record and the components of one design and moves them to and from storage through
// SaveViewDef and LoadViewDef. Each component added gets a pointer back to the current record, so
// a reload drops the components before it replaces the record.
std::unique_ptr<TViewRecord> newView(ViewContext& ctx, int libType)
{
    auto v = std::make_unique<TViewRecord>();
    v->Context = &ctx;
    v->ViewLibType = libType;
    return v;
}

}  // namespace

ViewDocument::ViewDocument(ViewContext& ctx, const QString& libCode, int libType, bool hasPrj,
                           bool hasVol)
    : LibCode(libCode),
      LibType(libType),
      HasPrj(hasPrj),
      HasVol(hasVol),
      m_ctx(ctx),
      m_view(newView(ctx, libType))
{
}

TComponentRecord& ViewDocument::AddComponent(std::unique_ptr<TComponentRecord> comp)
{
    comp->OwnerView = m_view.get();
    m_components.push_back(std::move(comp));
    // The reference is to the object itself, so it stays valid when the list grows.
    return *m_components.back();
}

void ViewDocument::RemoveComponent(TComponentRecord* comp)
{
    if (CurrentComp == comp)
        CurrentComp = nullptr;
    std::erase_if(m_components, [comp](const auto& c) { return c.get() == comp; });
}

void ViewDocument::ClearComponents()
{
    CurrentComp = nullptr;
    m_components.clear();
}

bool ViewDocument::SaveView(SaveMode mode)
{
    // Set first so that a failed save leaves the view marked as modified.
    ViewModified = true;
    // Right and Bottom are inclusive: Left 10 with a ClientWidth of 400 gives Right 409.
    m_view->Bounds = {Left, Top, Left + ClientWidth - 1, Top + ClientHeight - 1};
    m_view->FocusName = CurrentComp ? CurrentComp->Name() : QString();
    if (!SaveViewDef(m_ctx, LibCode, LibType, *m_view, m_components, mode))
        return false;
    ViewModified = false;
    return true;
}

bool ViewDocument::ReloadView()
{
    ClearComponents();
    m_view = newView(m_ctx, LibType);
    const bool loaded = LoadViewDef(m_ctx, LibCode, LibType, *m_view, m_components);
    ClientWidth = m_view->Bounds.width();
    ClientHeight = m_view->Bounds.height();
    ViewModified = false;
    return loaded;
}

}  // namespace pelor::views

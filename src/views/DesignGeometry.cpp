// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignGeometry.h"

#include <algorithm>

namespace pelor::views {

// Computes positions and hits on the design surface from plain bounds, without any state of its
// own. HandleRect alone places the sizing squares, and HandleRects and HandleAt build on it. The
// handle numbers are shared with HandleCursor and ResizeByHandle, so renumbering must touch all of
// them. AlignBounds writes straight into the bounds of the selected components, while
// LayOutTestWindow returns a fresh layout for the caller to apply.
QRect HandleRect(const TBounds& b, int handle)
{
    // With Left 10 and Right 109, m is 62 and the middle square covers 57 to 61, around the centre
    // of the edge.
    const int m = (b.Left + b.Right + 5) / 2;
    const int n = (b.Top + b.Bottom + 5) / 2;
    // Left, top of each square; the squares are 5 × 5.
    QPoint tl;
    switch (handle) {
    // Bounds are inclusive, so a square from Left - 5 ends at Left - 1 and one from Right + 1
    // starts just past the edge; no square covers the component itself.
    case 1: tl = {b.Left - 5, b.Top - 5}; break;
    case 2: tl = {m - 5, b.Top - 5}; break;
    case 3: tl = {b.Right + 1, b.Top - 5}; break;
    case 4: tl = {b.Left - 5, n - 5}; break;
    case 5: tl = {b.Right + 1, n - 5}; break;
    case 6: tl = {b.Left - 5, b.Bottom + 1}; break;
    case 7: tl = {m - 5, b.Bottom + 1}; break;
    case 8: tl = {b.Right + 1, b.Bottom + 1}; break;
    // An unknown number gives an empty rectangle, which contains no point.
    default: return {};
    }
    return QRect(tl, QSize(5, 5));
}

std::array<QRect, 8> HandleRects(const TBounds& b)
{
    std::array<QRect, 8> r;
    for (int i = 0; i < 8; ++i)
        r[size_t(i)] = HandleRect(b, i + 1);
    return r;
}

int HandleAt(const TBounds& b, const QPoint& p)
{
    // Counting down decides overlaps on small components: with Left 10 and Right 12, squares 1 and
    // 2 cover 5 to 9 and 8 to 12, so x = 8 on that row gives 2.
    for (int h = 8; h >= 1; --h)
        if (HandleRect(b, h).contains(p))
            return h;
    return 0;
}

Qt::CursorShape HandleCursor(int handle)
{
    switch (handle) {
    case 1: case 8: return Qt::SizeFDiagCursor;
    case 2: case 7: return Qt::SizeVerCursor;
    case 3: case 6: return Qt::SizeBDiagCursor;
    case 4: case 5: return Qt::SizeHorCursor;
    default: return Qt::ArrowCursor;
    }
}

bool BoundsContain(const TBounds& b, const QPoint& p)
{
    return p.x() >= b.Left && p.x() <= b.Right && p.y() >= b.Top && p.y() <= b.Bottom;
}

TComponentRecord* ComponentAt(const TComponentList& list, const QPoint& p)
{
    // Skipping etRect lets a point on a rectangle reach a component earlier in the list. The
    // result still belongs to the list.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->ToolKind != etRect && BoundsContain((*it)->Bounds, p))
            return it->get();
    return nullptr;
}

TBounds BandBounds(const QPoint& a, const QPoint& b)
{
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
            std::max(a.y(), b.y())};
}

bool BandTakes(const TBounds& band, const TBounds& c)
{
    // Touching is enough, enclosing is not needed: a component from 10 to 110 is taken once the
    // band's Right reaches 12 or its Left comes down to 108, if the vertical test holds too. The
    // band must be in order, as BandBounds returns it.
    return band.Right >= c.Left + 2 && band.Left <= c.Right - 2 && band.Bottom >= c.Top + 1
           && band.Top <= c.Bottom - 1;
}

TBounds Ordered(const TBounds& b)
{
    return {std::min(b.Left, b.Right), std::min(b.Top, b.Bottom), std::max(b.Left, b.Right),
            std::max(b.Top, b.Bottom)};
}

void ResizeByHandle(TBounds& b, int handle, const QPoint& p)
{
    // Corner handles pass two of these tests, side handles one. Nothing stops an edge from
    // crossing its opposite, so Left may end up greater than Right; Ordered turns such bounds
    // round.
    if (handle == 1 || handle == 4 || handle == 6)
        b.Left = p.x();
    if (handle == 3 || handle == 5 || handle == 8)
        b.Right = p.x();
    if (handle == 1 || handle == 2 || handle == 3)
        b.Top = p.y();
    if (handle == 6 || handle == 7 || handle == 8)
        b.Bottom = p.y();
}

namespace {

// Moves opposite edges by the same amount, so the size is kept.
void shift(TBounds& b, int dx, int dy)
{
    b.Left += dx;
    b.Right += dx;
    b.Top += dy;
    b.Bottom += dy;
}

// Equal spacing along one axis: the first and last by their leading edge stay, the others
// (ties in selection order) are dealt the steps between.
bool spaceEqually(const std::vector<TComponentRecord*>& sel, bool horizontal)
{
    auto lead = [horizontal](const TComponentRecord* c) {
        return horizontal ? c->Bounds.Left : c->Bounds.Top;
    };
    std::vector<TComponentRecord*> order = sel;
    std::stable_sort(order.begin(), order.end(),
                     [&](auto* a, auto* b) { return lead(a) < lead(b); });
    const int first = lead(order.front());
    // Needs at least two components, which AlignBounds checks. The division drops the remainder:
    // leading edges 10, 50 and 111 give a step of 50, the middle one goes to 60 and the last gap
    // is one pixel wider. Leading edges are spaced, not the gaps between components of different
    // sizes.
    const int step = (lead(order.back()) - first) / int(order.size() - 1);
    // The step is 0 when the edges coincide or lie fewer pixels apart than there are steps.
    if (step <= 0)
        return false;
    // The first and last are left out, so two components with different leading edges stay put and
    // the result is still true.
    for (size_t k = 1; k + 1 < order.size(); ++k) {
        const int d = first + int(k) * step - lead(order[k]);
        shift(order[k]->Bounds, horizontal ? d : 0, horizontal ? 0 : d);
    }
    return true;
}

}  // namespace

bool AlignBounds(const std::vector<TComponentRecord*>& sel, int operation)
{
    if (sel.size() < 2 || operation < 1 || operation > 8)
        return false;
    if (operation == 7 || operation == 8)
        return spaceEqually(sel, operation == 7);
    // The first selected item is the reference and never moves; the loop starts at 1.
    const TBounds ref = sel.front()->Bounds;
    for (size_t i = 1; i < sel.size(); ++i) {
        TBounds& b = sel[i]->Bounds;
        switch (operation) {
        case 1: shift(b, ref.Left - b.Left, 0); break;
        // Centres are compared as whole numbers: for a reference of 10 to 110 (centre 60), bounds
        // of 0 to 41 (centre 20) move by 40 to 40 to 81.
        case 2: shift(b, -((b.Left + b.Right) / 2 - (ref.Left + ref.Right) / 2), 0); break;
        case 3: shift(b, ref.Right - b.Right, 0); break;
        case 4: shift(b, 0, ref.Top - b.Top); break;
        case 5: shift(b, 0, -((b.Top + b.Bottom) / 2 - (ref.Top + ref.Bottom) / 2)); break;
        case 6: shift(b, 0, ref.Bottom - b.Bottom); break;
        }
    }
    return true;
}

TestWindowLayout LayOutTestWindow(const QSize& form, const std::array<QSize, 3>& buttons)
{
    TestWindowLayout l;
    l.form = QRect(QPoint(5, 5), form);
    int buttonsWidth = 0;
    int buttonsHeight = 0;
    for (const QSize& s : buttons) {
        buttonsWidth += s.width();
        buttonsHeight = std::max(buttonsHeight, s.height());
    }
    // 15 is the 5 left of the form plus 10 on the right; 25 is 5 on the left, two gaps of 5 and 10
    // on the right.
    const int width = std::max(form.width() + 15, buttonsWidth + 25);
    // QRect::bottom() is the last row inside, hence the + 1 before the gap: a form 100 high ends
    // at 104 and the buttons start at 110.
    const int top = l.form.bottom() + 1 + 5;
    int right = width - 10;
    // Placed from the right edge inwards, so the last button is the rightmost and spare width
    // collects on the left.
    for (int i = 2; i >= 0; --i) {
        const QSize& s = buttons[size_t(i)];
        l.buttons[size_t(i)] = QRect(QPoint(right - s.width(), top), s);
        right -= s.width() + 5;
    }
    l.client = QSize(width, top + buttonsHeight + 5);
    return l;
}

}  // namespace pelor::views

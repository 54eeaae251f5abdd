// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/TLabelPanel.h"

#include "platform/report/forms/LabelGeometry.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace pelor {

using namespace bandlabels;

namespace {

// Lets the user select, move, resize and align text labels on a white panel with the mouse, and
// copies them from and to footer items. The panel filters the presses on its labels and sizing
// handles, grabs the mouse and then handles the moves and the release itself. During a drag just
// the outlines change; the labels take their new geometry at the release. Outlines and corner
// marks are drawn on one overlay above the labels, while the single set of eight sizing handles is
// lent to the label that is selected alone. The lists m_selected and m_objects must stay in the
// same order, because one index is used for both.
const QColor kFixedColor(72, 183, 147);

QColor buttonShadow() { return QApplication::palette().color(QPalette::Dark); }

// A small square of one colour (a handle).
class HandleSquare : public QWidget {
public:
    HandleSquare(QWidget* parent, const QColor& c) : QWidget(parent), m_color(c)
    {
        resize(kHandleSize, kHandleSize);
        hide();
    }
    void setColor(const QColor& c)
    {
        m_color = c;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_color);
    }

private:
    QColor m_color;
};

}  // namespace

// --- The label ---------------------------------------------------------------------------------

TDummyLabel::TDummyLabel(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    textChanged();
}

QFont TDummyLabel::labelFont() const
{
    QFont f(m_v.fontName);
    // A size of zero or less becomes 9, as QFont does not accept point sizes that are not
    // positive.
    f.setPointSize(m_v.fontSize > 0 ? m_v.fontSize : 9);
    f.setBold(m_v.fontStyle & bill::fsBold);
    f.setItalic(m_v.fontStyle & bill::fsItalic);
    f.setUnderline(m_v.fontStyle & bill::fsUnderline);
    return f;
}

// A function of kind 1 to 3 is shown in place of the caption, which stays stored: kind 1 on column
// 3 reads "[列3小计]". The range check also keeps the table index valid.
QString TDummyLabel::displayText() const
{
    static const char* const kinds[] = {"", "小计]", "累计]", "合计]"};
    if (m_v.funcKind >= 1 && m_v.funcKind <= 3)
        return QStringLiteral("[列") + QString::number(m_v.funcColumn) + QString::fromUtf8(kinds[m_v.funcKind]);
    return m_v.caption;
}

QColor TDummyLabel::color() const
{
    if (m_color)
        return *m_color;
    return m_v.fixed ? kFixedColor : QColor(Qt::white);
}

// Must run after each change that affects the font or the shown text. The resize reaches the panel
// through boundsChanged, so the marks of a selected label follow its new size.
void TDummyLabel::textChanged()
{
    setFont(labelFont());
    // Only a left-aligned label takes the size of its text.
    if (m_sizing && m_sizesToText && m_v.alignment == 0) {
        const QFontMetrics fm(font());
        // An empty text still gets a width of one pixel, and the height comes from the font alone.
        resize(std::max(1, fm.horizontalAdvance(displayText())), fm.height());
    }
    update();
}

void TDummyLabel::setValues(const LabelValues& v)
{
    // With sizing off, textChanged leaves the loaded bounds alone; otherwise a left-aligned label
    // would shrink or grow to its text as soon as it was loaded.
    m_sizing = false;
    m_v = v;
    setGeometry(v.bounds);
    textChanged();
    m_sizing = true;
}

void TDummyLabel::setCaption(const QString& text)
{
    m_v.caption = text;
    textChanged();
}

void TDummyLabel::setAlignment(quint8 alignment)
{
    m_v.alignment = alignment;
    textChanged();
}

void TDummyLabel::setLayout(quint8 layout)
{
    // The vertical placement changes neither font nor text width, so a repaint is enough.
    m_v.layout = layout;
    update();
}

void TDummyLabel::setFontName(const QString& name)
{
    m_v.fontName = name;
    textChanged();
}

void TDummyLabel::setFontSize(int size)
{
    m_v.fontSize = size;
    textChanged();
}

void TDummyLabel::setFontStyle(int style, bool on)
{
    // Switching on adds the given bits and switching off removes just those: 5 with 4 switched off
    // leaves 1.
    m_v.fontStyle = on ? (m_v.fontStyle | style) : (m_v.fontStyle & ~style);
    textChanged();
}

void TDummyLabel::setFixed(bool fixed)
{
    m_v.fixed = fixed;
    update();
}

void TDummyLabel::setFunction(quint8 kind, int column)
{
    m_v.funcKind = kind;
    m_v.funcColumn = column;
    textChanged();
}

void TDummyLabel::setExtra(const QString& key, const QVariant& value)
{
    // The repaint is needed because paintEvent reads the "borders" entry. LoadValues carries these
    // entries along; the footer items of LoadLabels and StoreLabels have no place for them.
    m_v.extras.insert(key, value);
    update();
}

void TDummyLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), color());
    if (!m_v.fixed) {
        p.setPen(Qt::black);
        // A one-pixel pen draws the right and bottom edges at x + width and y + height, so the
        // rectangle is made one smaller to stay inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // The borders an editor keeps for the label.
    const int borders = m_v.extras.value(QStringLiteral("borders")).toInt();
    // One bit for each side: 1 left, 2 top, 4 right, 8 bottom, so 5 draws left and right. A label
    // without the entry reads as 0 and gets none.
    if (borders) {
        p.setPen(QPen(Qt::black, 1));
        const QRect r = rect().adjusted(0, 0, -1, -1);
        if (borders & 1)
            p.drawLine(r.topLeft(), r.bottomLeft());
        if (borders & 2)
            p.drawLine(r.topLeft(), r.topRight());
        if (borders & 4)
            p.drawLine(r.topRight(), r.bottomRight());
        if (borders & 8)
            p.drawLine(r.bottomLeft(), r.bottomRight());
    }
    p.setFont(font());
    // The stored codes are not in visual order: 1 is right and 2 is centred, and other values fall
    // to the left. Vertically 0 is top, 2 is bottom and the rest are centred.
    Qt::Alignment a = m_v.alignment == 1 ? Qt::AlignRight : m_v.alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    a |= m_v.layout == 0 ? Qt::AlignTop : m_v.layout == 2 ? Qt::AlignBottom : Qt::AlignVCenter;
    p.setPen(Qt::black);
    p.drawText(rect(), int(a | Qt::TextWordWrap), displayText());
}

void TDummyLabel::moveEvent(QMoveEvent* event)
{
    // Keeps the stored bounds equal to the widget's, whoever moved it. The panel is told
    // afterwards, so its handler already sees the new geometry.
    m_v.bounds = geometry();
    QWidget::moveEvent(event);
    emit boundsChanged(this);
}

void TDummyLabel::resizeEvent(QResizeEvent* event)
{
    m_v.bounds = geometry();
    QWidget::resizeEvent(event);
    // A setGeometry that changes both position and size of a visible label emits this signal
    // twice, once from each event, so handlers must bear repeated calls.
    emit boundsChanged(this);
}

// --- Marks -------------------------------------------------------------------------------------

MarksOverlay::MarksOverlay(TLabelPanel* panel) : QWidget(panel), m_panel(panel)
{
    // The overlay covers the whole panel, so without this it would swallow the presses meant for
    // the labels below it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // No background is painted, which lets the labels show through between the marks.
    setAttribute(Qt::WA_NoSystemBackground);
}

void MarksOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    m_panel->paintMarks(p);
}

void TBoundsRect::setBounds(const QRect& r)
{
    if (r == m_last)
        return;
    // The new place is recorded even while the outline is hidden, and just a visible one costs a
    // repaint. The drag code relies on this when it reads the geometry of an outline that is not
    // shown.
    m_last = r;
    if (m_visible)
        m_panel->marksChanged();
}

void TBoundsRect::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    m_panel->marksChanged();
}

void TSelectionHandles::placeAround(const QRect& r)
{
    if (r == m_around)
        return;
    m_around = r;
    if (m_visible)
        m_panel->marksChanged();
}

void TSelectionHandles::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    m_panel->marksChanged();
}

// Worked out from the framed rectangle at each call, so there is no second copy that could go
// stale.
QList<QRect> TSelectionHandles::rects() const { return CornerHandleRects(m_around); }

TSizingHandles::TSizingHandles(TLabelPanel* panel)
{
    static const Qt::CursorShape cursors[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                               Qt::SizeHorCursor,   Qt::SizeHorCursor, Qt::SizeBDiagCursor,
                                               Qt::SizeVerCursor,   Qt::SizeFDiagCursor};
    // The number i is also what SizingHandleRect and ResizeByHandle are given, so the cursor table
    // must keep the same order as those functions.
    for (int i = 0; i < 8; ++i) {
        auto* h = new HandleSquare(panel, m_color);
        h->setObjectName(QStringLiteral("SizingHandle%1").arg(i));
        h->setProperty("tag", i);
        h->setCursor(cursors[i]);
        m_handles.push_back(h);
    }
}

TSizingHandles::~TSizingHandles()
{
    // The handles are children of the panel as well. Deleting them here, while the panel still
    // exists, takes them off its child list, so Qt does not delete them a second time.
    for (QWidget* h : m_handles)
        delete h;
}

void TSizingHandles::placeAround(const QRect& r)
{
    for (int i = 0; i < 8; ++i)
        m_handles[size_t(i)]->setGeometry(SizingHandleRect(i, r));
}

void TSizingHandles::setVisible(bool visible)
{
    for (QWidget* h : m_handles)
        h->setVisible(visible);
}

// The first handle answers for all eight, since setVisible switches them together.
bool TSizingHandles::isVisible() const { return !m_handles.empty() && m_handles.front()->isVisible(); }

void TSizingHandles::setColor(const QColor& c)
{
    m_color = c;
    for (QWidget* h : m_handles)
        static_cast<HandleSquare*>(h)->setColor(c);
}

// Tells the panel's event filter whether a press hit a handle; -1 means that the widget is
// something else.
int TSizingHandles::numberOf(const QObject* w) const
{
    for (int i = 0; i < 8; ++i)
        if (m_handles[size_t(i)] == w)
            return i;
    return -1;
}

TSelectionObject::TSelectionObject(TLabelPanel* panel, TDummyLabel* label)
    : m_panel(panel), m_label(label), m_outline(std::make_unique<TBoundsRect>(panel)),
      m_corners(std::make_unique<TSelectionHandles>(panel))
{
    m_outline->setBounds(label->geometry());
}

TSelectionObject::~TSelectionObject()
{
    // The handles belong to the panel and are just returned here, hidden. The two calls below ask
    // the panel for a repaint, so the panel must still be alive.
    giveUpSizing();
    m_outline->hide();
    m_corners->setVisible(false);
}

// Borrows the panel's one set of handles. A previous holder has to give it up first, because
// giveUpSizing hides the set whoever is using it by then. The handles appear at the next
// showMarks.
void TSelectionObject::takeSizing(TSizingHandles* handles)
{
    m_sizing = handles;
    // White handles on a dark label, black on any other.
    const QColor c = m_label->color();
    const bool dark = c == QColor(Qt::black) || c == QColor(0, 0, 128);
    m_sizing->setColor(dark ? QColor(Qt::white) : QColor(Qt::black));
}

void TSelectionObject::giveUpSizing()
{
    // Calling this without handles does nothing, so the destructor can call it again after a
    // second label was selected.
    if (m_sizing)
        m_sizing->setVisible(false);
    m_sizing = nullptr;
}

// Returns to the resting look: sizing handles if this object holds them, corner marks if not,
// never both. The hidden outline is still set to the label's bounds, so the next drag starts from
// the right place.
void TSelectionObject::showMarks()
{
    m_outline->setBounds(m_label->geometry());
    m_outline->hide();
    if (m_sizing) {
        m_corners->setVisible(false);
        m_sizing->placeAround(m_label->geometry());
        m_sizing->setVisible(true);
    } else {
        m_corners->placeAround(m_label->geometry());
        m_corners->setVisible(true);
    }
}

void TSelectionObject::showOutline()
{
    // The look during a drag. The handles are hidden but not given up, so showMarks can bring them
    // back at the release.
    m_corners->setVisible(false);
    if (m_sizing)
        m_sizing->setVisible(false);
    m_outline->show();
}

// --- The panel -----------------------------------------------------------------------------------

TLabelPanel::TLabelPanel(QWidget* parent)
    : QWidget(parent), m_overlay(new MarksOverlay(this)), m_sizing(std::make_unique<TSizingHandles>(this))
{
    setObjectName(QStringLiteral("LabelPanel"));
    m_overlay->resize(size());
    // Promises Qt that paintEvent covers the whole panel, which its white fill does; Qt then does
    // not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(QFont(QStringLiteral("宋体"), 9));
    for (int i = 0; i < 8; ++i)
        watch(m_sizing->handle(i));
}

TLabelPanel::~TLabelPanel()
{
    // Done in the body, before the members go: each object's destructor hides the shared handles
    // and calls marksChanged, which needs the overlay and the flag.
    qDeleteAll(m_objects);
    m_objects.clear();
    m_objectOf.clear();
}

void TLabelPanel::marksChanged()
{
    // One repaint of the marks is asked for until it has been painted.
    if (m_marksPending)
        return;
    // Cleared again by paintMarks. Any other way of painting the overlay must clear it too, or
    // later changes would no longer ask for a repaint.
    m_marksPending = true;
    if (m_overlay->geometry() != rect())
        m_overlay->setGeometry(rect());
    m_overlay->update();
}

// A newly created label lies on top of its siblings, so this has to follow each creation of
// labels. The order counts as well: the last widget raised ends up on top.
void TLabelPanel::raiseMarks()
{
    // Above every label: the marks, then the sizing handles.
    m_overlay->raise();
    for (int i = 0; i < 8; ++i)
        m_sizing->handle(i)->raise();
}

void TLabelPanel::paintMarks(QPainter& p) const
{
    m_marksPending = false;
    // Outlines and corner marks in the button-shadow colour, inverted where the device can.
    const QColor shadow = buttonShadow();
    for (const TSelectionObject* obj : m_objects) {
        if (obj->outline()->isVisible()) {
            p.setPen(QPen(shadow, 2));
            p.setBrush(Qt::NoBrush);
            // The two-pixel pen is centred on the line, so the inset of one keeps it inside the
            // bounds: an outline from 10 to 110 is drawn along 11 and 109 and covers exactly 10 to
            // 110.
            p.drawRect(obj->outline()->geometry().adjusted(1, 1, -1, -1));
        }
        if (const_cast<TSelectionObject*>(obj)->corners().isVisible())
            for (const QRect& r : const_cast<TSelectionObject*>(obj)->corners().rects())
                p.fillRect(r, shadow);
    }
}

void TLabelPanel::watch(QWidget* w) { w->installEventFilter(this); }

// Gives null for a label that is not selected, and the callers test for that.
TSelectionObject* TLabelPanel::selectionOf(const TDummyLabel* label) const { return m_objectOf.value(label); }

// Each label has to come from here, as this connects its mouse presses and bounds changes to the
// panel. The label is still hidden and without values; the caller sets it up, shows it and calls
// raiseMarks.
TDummyLabel* TLabelPanel::makeLabel()
{
    auto* label = new TDummyLabel(this);
    watch(label);
    connect(label, &TDummyLabel::boundsChanged, this, &TLabelPanel::labelBoundsChanged);
    m_labels.append(label);
    return label;
}

TDummyLabel* TLabelPanel::AddLabel(int x, int y)
{
    // Silent, because SelectLabel below reports the change; the listener is called once and not
    // twice.
    ClearSelection(false);
    TDummyLabel* label = makeLabel();
    label->move(x, y);
    label->setCaption(CreateText + QString::number(m_counter++));
    label->show();
    raiseMarks();
    // Must come after show, since SelectLabel ignores a hidden label.
    SelectLabel(label);
    return label;
}

void TLabelPanel::raiseSelectionChange()
{
    if (OnSelectionChange)
        OnSelectionChange(this);
}

void TLabelPanel::recomputeGroup()
{
    // The group rectangle limits how far a drag can go, so it has to be rebuilt when selected
    // labels change size or leave the selection; SelectLabel by itself can just enlarge it.
    QList<QRect> rects;
    for (TDummyLabel* l : std::as_const(m_selected))
        rects << l->geometry();
    m_group = GroupRect(rects);
}

void TLabelPanel::SelectLabel(TDummyLabel* label)
{
    // isHidden is true for a label that was not shown itself, but not for one whose panel is still
    // hidden, so labels can be selected before the window appears.
    if (!label || m_objectOf.contains(label) || label->isHidden())
        return;
    m_selected.append(label);
    auto* obj = new TSelectionObject(this, label);
    m_objects.append(obj);
    m_objectOf.insert(label, obj);
    m_current = label;
    // The first label starts the group and later ones extend it: 50 by 20 at (10, 10) joined with
    // 50 by 20 at (100, 40) gives 140 by 50 at (10, 10).
    m_group = m_selected.size() == 1 ? label->geometry() : m_group.united(label->geometry());
    if (m_selected.size() == 1) {
        obj->takeSizing(m_sizing.get());
        obj->showMarks();
        raiseSelectionChange();
        return;
    }
    // With a second label the first one loses the sizing handles and gets corner marks like the
    // rest. The listener is called just when the selection becomes a single label, not for further
    // ones.
    if (m_selected.size() == 2) {
        m_objects.first()->giveUpSizing();
        m_objects.first()->showMarks();
    }
    obj->showMarks();
}

void TLabelPanel::DeselectLabel(TDummyLabel* label)
{
    if (!m_objectOf.contains(label))
        return;
    // The position is looked up before anything is removed, because it names the same label in
    // both lists. Both entries must go together.
    const qsizetype i = m_selected.indexOf(label);
    m_objectOf.remove(label);
    delete m_objects.takeAt(i);
    m_selected.removeAt(i);
    recomputeGroup();
    // When one label is left it becomes current, takes the sizing handles and is reported. An
    // empty selection is not reported here; DeleteSelected and endBand do that through
    // ClearSelection.
    if (m_selected.size() == 1) {
        m_objects.first()->takeSizing(m_sizing.get());
        m_objects.first()->showMarks();
        m_current = m_selected.first();
        raiseSelectionChange();
    } else if (m_current == label) {
        m_current = m_selected.isEmpty() ? nullptr : m_selected.last();
    }
}

void TLabelPanel::ClearSelection(bool raiseEvent)
{
    m_current = nullptr;
    // Each destructor asks for a repaint of the marks. That paint is merely queued, so the list is
    // empty again before paintMarks could walk over deleted objects.
    qDeleteAll(m_objects);
    m_objects.clear();
    m_objectOf.clear();
    m_selected.clear();
    m_group = QRect();
    if (raiseEvent)
        raiseSelectionChange();
}

void TLabelPanel::toggle(TDummyLabel* label)
{
    if (m_objectOf.contains(label))
        DeselectLabel(label);
    else
        SelectLabel(label);
}

void TLabelPanel::AlignLabels(int command)
{
    if (m_selected.isEmpty())
        return;
    QList<QRect> rects;
    for (TDummyLabel* l : std::as_const(m_selected))
        rects << l->geometry();
    // All rectangles are collected before any label moves, so the result does not depend on labels
    // already shifted. Result i belongs to selected label i and to its object.
    const QList<QRect> aligned = AlignRects(command, rects, width(), height());
    for (int i = 0; i < m_selected.size(); ++i) {
        m_objects[i]->outline()->setBounds(aligned[i]);
        m_selected[i]->setGeometry(aligned[i]);
        m_objects[i]->showMarks();
    }
    recomputeGroup();
}

void TLabelPanel::DeleteSelected()
{
    // A copy, because DeselectLabel takes entries out of m_selected during the loop. Each label is
    // deselected before it is deleted, so no selection object or group calculation meets a dead
    // pointer. With three selected, the last one is briefly current and reported before its turn
    // comes.
    const QList<TDummyLabel*> doomed = m_selected;
    for (TDummyLabel* l : doomed) {
        DeselectLabel(l);
        m_labels.removeOne(l);
        delete l;
    }
    ClearSelection(true);
}

void TLabelPanel::SetLabelsAlignment(quint8 alignment)
{
    for (TDummyLabel* l : std::as_const(m_selected))
        l->setAlignment(alignment);
}

void TLabelPanel::SetLabelsFontStyle(int style, bool on)
{
    for (TDummyLabel* l : std::as_const(m_selected))
        l->setFontStyle(style, on);
    // Left-aligned labels may have changed size with the font, and the next drag must be limited
    // by the new edges.
    recomputeGroup();
}

void TLabelPanel::SetLabelsFontName(const QString& name)
{
    for (TDummyLabel* l : std::as_const(m_selected))
        l->setFontName(name);
    recomputeGroup();
}

void TLabelPanel::SetLabelsFontSize(int size)
{
    for (TDummyLabel* l : std::as_const(m_selected))
        l->setFontSize(size);
    recomputeGroup();
}

void TLabelPanel::SetCurrentLabelText(const QString& text)
{
    if (!m_current)
        return;
    m_current->setCaption(text);
    recomputeGroup();
}

void TLabelPanel::SetCurrentLabelFixed(bool fixed)
{
    if (m_current)
        m_current->setFixed(fixed);
}

void TLabelPanel::labelBoundsChanged(TDummyLabel* label)
{
    // The marks follow the label, unless it is being dragged or resized (then the outline leads).
    if (TSelectionObject* obj = selectionOf(label); obj && !m_moving && !m_resizing)
        obj->showMarks();
}

void TLabelPanel::LoadLabels(const std::vector<std::unique_ptr<bill::TFooter>>& items)
{
    // The selection goes first, because its objects point at the labels deleted next.
    ClearSelection(false);
    qDeleteAll(m_labels);
    m_labels.clear();
    for (const auto& item : items) {
        LabelValues v;
        v.caption = item->Text;
        v.fontName = item->FontName;
        v.fontSize = item->FontSize;
        v.fontStyle = item->FontStyle;
        v.alignment = item->Alignment;
        v.layout = item->Layout;
        v.fixed = item->Fixed;
        v.funcKind = item->FuncKind;
        v.funcColumn = item->FuncColumn;
        // Right and Bottom are edges, not sizes: Left 10 and Right 110 give a width of 100.
        v.bounds = QRect(item->Rect.Left, item->Rect.Top, item->Rect.Right - item->Rect.Left,
                         item->Rect.Bottom - item->Rect.Top);
        TDummyLabel* label = makeLabel();
        label->setValues(v);
        label->show();
    }
    raiseMarks();
    // The next added label is numbered after the loaded ones: three items make it 4.
    m_counter = int(items.size()) + 1;
}

// Works like LoadLabels but takes complete values, including the extras.
void TLabelPanel::LoadValues(const QList<LabelValues>& values)
{
    ClearSelection(false);
    qDeleteAll(m_labels);
    m_labels.clear();
    for (const LabelValues& v : values) {
        TDummyLabel* label = makeLabel();
        label->setValues(v);
        label->show();
    }
    raiseMarks();
    m_counter = int(values.size()) + 1;
}

void TLabelPanel::StoreLabels(std::vector<std::unique_ptr<bill::TFooter>>& items) const
{
    items.clear();
    for (const TDummyLabel* label : m_labels) {
        const LabelValues& v = label->values();
        auto item = std::make_unique<bill::TFooter>();
        // Read from the widget and not from the stored bounds, since Qt holds back the move and
        // resize events of a hidden widget and the stored copy can lag behind.
        const QRect r = label->geometry();
        // LoadLabels subtracts Left from Right to get the width, so the edge must be x + width;
        // QRect::right() is one less.
        item->Rect = {r.x(), r.y(), RightOf(r), BottomOf(r)};
        item->FontName = v.fontName;
        item->FontSize = v.fontSize;
        item->FontStyle = v.fontStyle;
        item->Alignment = v.alignment;
        item->Layout = v.layout;
        item->Fixed = v.fixed;
        // The caption is stored, not the text on display, so a function label keeps its own
        // caption beside kind and column.
        item->Text = v.caption;
        item->FuncKind = v.funcKind;
        item->FuncColumn = v.funcColumn;
        items.push_back(std::move(item));
    }
}

// --- The mouse -----------------------------------------------------------------------------------

bool TLabelPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);
    // Other buttons are passed on, so the pressed widget still gets them.
    if (me->button() != Qt::LeftButton)
        return false;
    // Outlines, band and group are all in panel coordinates: a press at (5, 4) in a label at (30,
    // 20) becomes (35, 24).
    const QPoint at = static_cast<QWidget*>(watched)->mapTo(this, me->position().toPoint());
    if (const int handle = m_sizing->numberOf(watched); handle >= 0) {
        handlePressed(handle);
        return true;
    }
    if (auto* label = qobject_cast<TDummyLabel*>(watched)) {
        labelPressed(label, at, me->modifiers());
        return true;
    }
    return false;
}

void TLabelPanel::labelPressed(TDummyLabel* label, const QPoint& at, Qt::KeyboardModifiers mods)
{
    // With Ctrl a band can be started on top of a label, where a plain press would move it. Shift
    // in addition keeps the existing selection.
    if (mods & Qt::ControlModifier) {
        m_band = true;
        m_bandAdds = mods & Qt::ShiftModifier;
        m_bandStart = m_bandEnd = at;
        grabMouse();
        return;
    }
    if (mods & Qt::ShiftModifier) {
        // Shift adds or removes the label. A plain press on one of several selected labels keeps
        // them all, so the group can be dragged, and a press on an unselected label replaces the
        // selection.
        toggle(label);
    } else if (m_selected.size() > 1 && m_objectOf.contains(label)) {
        m_current = label;
    } else if (!m_objectOf.contains(label)) {
        ClearSelection(false);
        SelectLabel(label);
    }
    // A Shift press may have removed the last selected label, and then there is nothing to move.
    if (m_band || m_resizing || !m_current)
        return;
    TSelectionObject* current = selectionOf(m_current);
    if (!current)
        return;
    // Kept to tell a click from a drag at the release. The next line stores where the pointer sits
    // relative to the current label: (35, 24) on a label at (30, 20) gives (5, 4).
    m_pressOutline = current->outline()->geometry().topLeft();
    m_pressPoint = at - m_current->geometry().topLeft();
    for (TSelectionObject* obj : std::as_const(m_objects)) {
        obj->outline()->setBounds(obj->label()->geometry());
        obj->showOutline();
    }
    m_moving = true;
    grabMouse();
}

void TLabelPanel::handlePressed(int handle)
{
    TSelectionObject* current = m_current ? selectionOf(m_current) : nullptr;
    if (!current)
        return;
    m_resizing = true;
    m_handle = handle;
    current->outline()->setBounds(m_current->geometry());
    current->showOutline();
    // The press went to the handle; the grab brings the moves and the release to the panel
    // instead.
    grabMouse();
}

void TLabelPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_band = true;
    m_bandAdds = event->modifiers() & Qt::ShiftModifier;
    m_bandStart = m_bandEnd = event->position().toPoint();
    grabMouse();
}

void TLabelPanel::mouseMoveEvent(QMouseEvent* event) { pointerMoved(event->position().toPoint()); }

void TLabelPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pointerReleased(event->position().toPoint());
}

void TLabelPanel::pointerMoved(const QPoint& p)
{
    if (m_band) {
        m_bandEnd = p;
        // The band is drawn by the panel's own paintEvent, so the panel and not the overlay is
        // repainted.
        update();
        return;
    }
    TSelectionObject* current = m_current ? selectionOf(m_current) : nullptr;
    if (!current)
        return;
    if (m_resizing) {
        // Each step starts from the outline as the previous step left it; the label itself waits
        // for endResize.
        current->outline()->setBounds(ResizeByHandle(m_handle, current->outline()->geometry(), p));
        return;
    }
    if (!m_moving)
        return;
    // The pointer keeps its place inside the label; the group stays inside the panel.
    const QRect outline = current->outline()->geometry();
    // This is the distance still to go, not a position: pointer (50, 40), press point (5, 4) and
    // outline at (30, 20) give (15, 16).
    const QPoint wanted(p.x() - m_pressPoint.x() - outline.x(), p.y() - m_pressPoint.y() - outline.y());
    const QPoint d = ClampGroupMove(m_group, wanted.x(), wanted.y(), width(), height());
    for (TSelectionObject* obj : std::as_const(m_objects))
        obj->outline()->setBounds(obj->outline()->geometry().translated(d));
    // The group must move by the same limited distance as the outlines, or the next step would be
    // limited from an old position.
    m_group.translate(d);
}

void TLabelPanel::pointerReleased(const QPoint& p)
{
    releaseMouse();
    if (m_band) {
        m_bandEnd = p;
        endBand();
    } else if (m_resizing) {
        endResize();
    } else if (m_moving) {
        endMove();
    }
}

void TLabelPanel::endMove()
{
    // Cleared before the labels move, so labelBoundsChanged lets the marks follow them again.
    m_moving = false;
    TSelectionObject* current = m_current ? selectionOf(m_current) : nullptr;
    // If the outline is back where it was pressed, it was a click or a drag that returned, and no
    // label is touched. The marks are restored below in either case.
    if (current && current->outline()->geometry().topLeft() != m_pressOutline) {
        for (TSelectionObject* obj : std::as_const(m_objects)) {
            obj->outline()->setBounds(QRect(obj->outline()->geometry().topLeft(), obj->label()->size()));
            obj->label()->setGeometry(obj->outline()->geometry());
        }
    }
    for (TSelectionObject* obj : std::as_const(m_objects))
        obj->showMarks();
    recomputeGroup();
}

void TLabelPanel::endResize()
{
    m_resizing = false;
    m_moving = false;
    TSelectionObject* current = m_current ? selectionOf(m_current) : nullptr;
    if (!current)
        return;
    current->outline()->hide();
    // Hiding the outline leaves its rectangle intact, so it can still be read here.
    m_current->setGeometry(current->outline()->geometry());
    current->showMarks();
    recomputeGroup();
}

void TLabelPanel::endBand()
{
    m_band = false;
    const QRect band = BandRect(m_bandStart, m_bandEnd);
    // Without Shift the toggling below starts from nothing and so selects each touched label. With
    // Shift, touched labels that were already selected drop out.
    if (!m_bandAdds)
        ClearSelection(false);
    for (TDummyLabel* label : std::as_const(m_labels))
        if (BandTouches(band, label->geometry()))
            toggle(label);
    // Reports the empty result, as after a band over bare panel; the earlier clearing was silent.
    if (m_selected.isEmpty())
        ClearSelection(true);
    update();
}

void TLabelPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_band) {
        QPen pen(Qt::black, 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Labels are child widgets and are painted over the panel, so the band is visible just
        // between them.
        p.drawRect(BandRect(m_bandStart, m_bandEnd));
    }
}

// --- The host ------------------------------------------------------------------------------------

TDummyPanel::TDummyPanel(QWidget* parent) : QWidget(parent), m_panel(new TLabelPanel(this))
{
    setObjectName(QStringLiteral("DummyPanel"));
    resize(185, 41);
    m_panel->move(0, 0);
    m_panel->resize(size());
}

void TDummyPanel::setBorderStyle(BorderStyle style)
{
    m_border = style;
    const int frame = style == BorderStyle::Single ? 1 : 0;
    // The panel is inset by the frame on each side: a host of 185 by 41 with a single border
    // leaves 183 by 39 at (1, 1).
    m_panel->setGeometry(frame, frame, width() - 2 * frame, height() - 2 * frame);
    update();
}

void TDummyPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Setting the same style again refits the inner panel to the new size.
    setBorderStyle(m_border);
}

void TDummyPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_border == BorderStyle::Single) {
        p.setPen(Qt::black);
        // The frame falls in the one-pixel margin that setBorderStyle leaves free; without it the
        // opaque panel would cover the line.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

}  // namespace pelor

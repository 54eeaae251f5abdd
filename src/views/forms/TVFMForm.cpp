// SPDX-License-Identifier: GPL-3.0-or-later
#include "TVFMForm.h"

#include "views/ViewMessages.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace pelor::views {

namespace {

// The earliest date a picker shows; a picker at it shows nothing (an empty date).
const QDate kEmptyDate(1900, 1, 1);

// A size of zero or less leaves the application's default point size in place.
QFont fontOf(const TViewFont& f)
{
    QFont font(f.Name);
    if (f.Size > 0)
        font.setPointSize(f.Size);
    font.setBold(f.Style & fsBold);
    font.setItalic(f.Style & fsItalic);
    font.setUnderline(f.Style & fsUnderline);
    font.setStrikeOut(f.Style & fsStrikeOut);
    return font;
}

// 2 centres and 3 aligns right; other values, 0 and 1 among them, align left. The text is centred
// vertically in each case.
Qt::Alignment alignmentOf(int align)
{
    switch (align) {
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    case 3: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

TVFMForm::TVFMForm(QWidget* parent) : QWidget(parent)
{
    // A click on the bare panel takes the focus, so an edit being left this way still gets its
    // FocusOut and the loader its Exit.
    setFocusPolicy(Qt::StrongFocus);
}

TVFMForm::~TVFMForm()
{
    // m_loader is null if the loader was freed first. Otherwise the loader must drop both its view
    // and the picker made here, which dies with the panel; a picker supplied from elsewhere is
    // left alone.
    if (m_loader) {
        m_loader->setView(nullptr);
        if (m_loader->ClassPicker == m_classPicker.get())
            m_loader->ClassPicker = nullptr;
    }
}

void TVFMForm::attach(TVFMLoader& loader)
{
    m_loader = &loader;
    loader.setView(this);
    loader.ParentWidth = width();
    loader.ParentHeight = height();
    loader.ParentIsForm = isWindow();
    loader.ParentOnForm = true;
    // A picker the loader already has is kept. The panel's own is made at first need and reused by
    // later calls.
    if (!loader.ClassPicker) {
        if (!m_classPicker)
            m_classPicker = std::make_unique<FlbClassPicker>(loader.context().session, this);
        loader.ClassPicker = m_classPicker.get();
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        loader.ScreenWidth = screen->size().width();
        loader.ScreenHeight = screen->size().height();
    }
}

// Only ViewError is caught; other exceptions pass on to the caller.
void TVFMForm::guarded(const std::function<void()>& call)
{
    try {
        call();
    } catch (const ViewError& e) {
        MsgError(m_loader->context().prompter(), e.message());
    }
}

// Several objects can lead to one control, since the inner parts of a compound widget receive
// mouse events of their own. Each of them needs the filter and an entry in m_controls.
void TVFMForm::watch(QWidget* w, FormControl& c)
{
    m_controls.insert(w, &c);
    w->installEventFilter(this);
}

// The connections below hold a reference to the record, and the maps its address, so a record must
// stay where it is until controlsCleared.
void TVFMForm::controlCreated(FormControl& c)
{
    QWidget* w = nullptr;
    switch (c.kind) {
    case etLabel: w = new QLabel(this); break;
    case etEdit: {
        auto* e = new QLineEdit(this);
        connect(e, &QLineEdit::textEdited, this, [this, &c](const QString& t) {
            if (!m_updating)
                m_loader->TextTyped(&c, t);
        });
        w = e;
        break;
    }
    case etMemo: {
        auto* m = new QPlainTextEdit(this);
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Unlike textEdited of a line edit, textChanged also fires when mirror sets the text;
        // m_updating tells the two apart.
        connect(m, &QPlainTextEdit::textChanged, this, [this, &c, m] {
            if (!m_updating)
                m_loader->TextTyped(&c, m->toPlainText());
        });
        // Clicks in the text area go to the viewport, not to the QPlainTextEdit itself.
        watch(m->viewport(), c);
        w = m;
        break;
    }
    case etComboBox: {
        auto* b = new QComboBox(this);
        b->setEditable(true);
        // Enter would otherwise add the typed text to the list, which would then no longer match
        // the record's items.
        b->setInsertPolicy(QComboBox::NoInsert);
        connect(b, &QComboBox::editTextChanged, this, [this, &c](const QString& t) {
            if (!m_updating)
                m_loader->TextTyped(&c, t);
        });
        connect(b, &QComboBox::activated, this, [this, &c](int i) {
            if (!m_updating)
                m_loader->ItemChosen(&c, i);
        });
        watch(b->lineEdit(), c);
        w = b;
        break;
    }
    case etButton: {
        auto* b = new QPushButton(this);
        // The clicked signal covers mouse and keyboard alike, which is why eventFilter leaves out
        // the mouse release of buttons.
        connect(b, &QPushButton::clicked, this, [this, &c] { guarded([&] { m_loader->Click(&c); }); });
        w = b;
        break;
    }
    case etDateTime: {
        auto* d = new QDateTimeEdit(this);
        d->setDisplayFormat(c.timeKind ? QStringLiteral("HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(!c.timeKind);
        d->setMinimumDate(kEmptyDate);
        // Qt shows this text in place of the minimum, so 1900-01-01 00:00 appears blank. It has to
        // be a space, because an empty text turns the feature off.
        d->setSpecialValueText(QStringLiteral(" "));
        connect(d, &QDateTimeEdit::dateTimeChanged, this, [this, &c](const QDateTime& t) {
            if (!m_updating)
                m_loader->DateChosen(&c, t);
        });
        if (auto* inner = d->findChild<QLineEdit*>())
            watch(inner, c);
        w = d;
        break;
    }
    // Other kinds get no widget, and controlChanged and focusChanged cope with widgetOf giving
    // null for them.
    default: return;
    }
    w->setObjectName(c.name);
    if (!m_font || m_font->first != c.font)
        m_font.emplace(c.font, fontOf(c.font));
    w->setFont(m_font->second);
    if (c.kind != etLabel) {
        w->setAttribute(Qt::WA_InputMethodEnabled, c.kind != etButton);
        w->setProperty("ime", c.ime);
    }
    watch(w, c);
    m_widgets.insert(&c, w);
    mirror(c, w);
}

void TVFMForm::controlChanged(FormControl& c)
{
    if (QWidget* w = widgetOf(c))
        mirror(c, w);
}

void TVFMForm::mirror(FormControl& c, QWidget* w)
{
    // The setters below emit the same change signals as the user's input. Without the flag, values
    // coming from the record would go back to the loader as typed.
    m_updating = true;
    // Only what differs is given to the widget: a row read changes the values alone.
    const QRect r(c.left, c.top, c.width, c.height);
    if (w->geometry() != r)
        w->setGeometry(r);
    // isVisibleTo ignores whether the panel itself is on screen yet; isVisible would be false for
    // each control of a panel not yet shown.
    if (w->isVisibleTo(this) != c.visible)
        w->setVisible(c.visible);
    if (w->isEnabled() != c.enabled)
        w->setEnabled(c.enabled);
    if (w->toolTip() != c.hint)
        w->setToolTip(c.hint);
    if (c.helpCursor)
        w->setCursor(Qt::WhatsThisCursor);
    // m_shaded remembers the state last applied, so the palette is rebuilt only when the shading
    // flips.
    if (m_shaded.contains(&c) != c.shaded) {
        QPalette pal = palette();
        if (c.shaded)
            pal.setColor(QPalette::Base, pal.color(QPalette::Button));
        w->setPalette(pal);
        if (c.shaded)
            m_shaded.insert(&c);
        else
            m_shaded.remove(&c);
    }
    switch (c.kind) {
    case etLabel: {
        auto* l = static_cast<QLabel*>(w);
        if (l->text() != c.text)
            l->setText(c.text);
        if (l->alignment() != alignmentOf(c.align))
            l->setAlignment(alignmentOf(c.align));
        break;
    }
    case etEdit: {
        auto* e = static_cast<QLineEdit*>(w);
        if (e->isReadOnly() != c.readOnly)
            e->setReadOnly(c.readOnly);
        // setText puts the cursor at the end, so equal text is left alone; otherwise an update
        // during typing would make the cursor jump.
        if (e->text() != c.text)
            e->setText(c.text);
        break;
    }
    case etMemo: {
        auto* m = static_cast<QPlainTextEdit*>(w);
        m->setReadOnly(c.readOnly);
        if (m->toPlainText() != c.text)
            m->setPlainText(c.text);
        break;
    }
    case etComboBox: {
        auto* b = static_cast<QComboBox*>(w);
        // The order is list, index, text, because filling the list and setting the index both
        // overwrite the edit text. With index -1 and the text "abc", setting the index empties the
        // edit and setEditText then puts "abc" back.
        if (b->count() != c.items.size()) {
            b->clear();
            QStringList texts;
            texts.reserve(c.items.size());
            for (const FormItem& i : c.items)
                texts << i.text;
            b->addItems(texts);
        }
        if (b->currentIndex() != c.itemIndex)
            b->setCurrentIndex(c.itemIndex);
        if (b->currentText() != c.text)
            b->setEditText(c.text);
        break;
    }
    case etButton: static_cast<QPushButton*>(w)->setText(c.text); break;
    case etDateTime: {
        auto* d = static_cast<QDateTimeEdit*>(w);
        // An invalid date becomes the picker's minimum, which is displayed as blank.
        d->setDateTime(c.dateTime.isValid() ? c.dateTime : QDateTime(kEmptyDate, QTime(0, 0)));
        break;
    }
    default: break;
    }
    m_updating = false;
}

void TVFMForm::controlsCleared()
{
    for (QWidget* w : std::as_const(m_widgets))
        delete w;
    // The maps are keyed by address. A stale entry could match a new record or widget at the same
    // address, and a leftover in m_shaded would keep a new control from being shaded.
    m_widgets.clear();
    m_controls.clear();
    m_shaded.clear();
}

// The hash has no order, so the widgets are sorted before they are chained pair by pair. Tab
// orders 2, 0, -1 and 1 give the chain 0, 1, 2; a negative one is left out.
void TVFMForm::tabOrderChanged()
{
    QList<std::pair<int, QWidget*>> order;
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it)
        if (it.key()->tabOrder >= 0)
            order.append({it.key()->tabOrder, it.value()});
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1].second, order[i].second);
}

// With no control, or one without a widget, the panel takes the focus. The reason given is not one
// that eventFilter excludes, so an edit losing the focus this way still reports Exit.
void TVFMForm::focusChanged(FormControl* c)
{
    QWidget* w = c ? widgetOf(*c) : nullptr;
    (w ? w : this)->setFocus(Qt::OtherFocusReason);
}

void TVFMForm::parentChanged()
{
    if (!m_loader)
        return;
    // A size that is not positive in both directions leaves the panel as it is.
    if (m_loader->ParentWidth > 0 && m_loader->ParentHeight > 0)
        resize(m_loader->ParentWidth, m_loader->ParentHeight);
    if (m_loader->ParentIsForm && !m_loader->ParentCaption.isEmpty())
        setWindowTitle(m_loader->ParentCaption);
}

bool TVFMForm::eventFilter(QObject* watched, QEvent* event)
{
    FormControl* c = m_controls.value(watched, nullptr);
    // Once the loader is freed, the widgets go on working but nothing more is reported.
    if (!c || !m_loader)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // A double click on a control other than a button brings two releases, so the loader sees
        // Click, DblClick and Click again.
        if (c->kind != etButton)
            guarded([&] { m_loader->Click(c); });
        break;
    case QEvent::MouseButtonDblClick: guarded([&] { m_loader->DblClick(c); }); break;
    case QEvent::FocusIn:
        // Inner parts are watched too, so only the control's outer widget reports Enter.
        if (watched == widgetOf(*c))
            guarded([&] { m_loader->Enter(c); });
        break;
    case QEvent::FocusOut: {
        // Leaving means another control of the form takes the focus, not another window (the
        // error box itself among them).
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (c->kind == etEdit && why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            guarded([&] { m_loader->Exit(c); });
        break;
    }
    case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            break;
        // If KeyPress raises an error, this stays false and the key goes on to the widget.
        bool swallowed = false;
        guarded([&] { swallowed = m_loader->KeyPress(c, TVFMLoader::kReturn); });
        // A combo box does not get Enter itself, whatever the loader answers.
        if (swallowed || c->kind == etComboBox)
            return true;
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace pelor::views

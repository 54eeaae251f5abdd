// SPDX-License-Identifier: GPL-3.0-or-later
// One control of a running entry form as the form's logic keeps it, and what the widgets that
// mirror the controls are told. The logic holds every rule; a widget shows its record and hands
// clicks, entering, keys, leaving and typed values back to the loader.
#pragma once

#include "views/ViewTypes.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace pelor::views {

class TComponentRecord;

struct FormItem {
    QString text;
    std::optional<QString> carried;  // the value written for the item, when it carries one
};

struct FormControl {
    int kind = etLabel;
    QString name;                          // the widget's object name
    TComponentRecord* component = nullptr;  // not owned
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    bool enabled = true;
    bool readOnly = false;  // an edit or memo that cannot be typed in
    bool shaded = false;    // drawn in the button-face colour
    bool events = false;    // clicks, keys, entering and leaving reach the loader
    int align = 1;          // of a label: 1 left, 2 centre, 3 right
    TViewFont font;
    QString ime;            // the input method asked for a text control
    QString text;           // a label's or button's caption, an edit's, memo's or combo's text
    QList<FormItem> items;
    int itemIndex = -1;
    bool timeKind = false;  // a time picker, else a date picker
    QDateTime dateTime;     // of a picker; invalid while a date picker is empty
    QString hint;
    int maxBytes = 0;       // of an edit bound to a string field; 0 for no limit
    int fieldType = -1;     // the FormFieldType of an edit's field; -1 when unknown
    int tabOrder = -1;
    bool helpCursor = false;  // an edit whose double click opens a picker or an indexing

    bool windowed() const { return kind != etLabel; }
    bool canFocus() const { return windowed() && visible && enabled; }
};

// The widgets of a form. Every call is made after the record changed.
class FormView {
public:
    virtual ~FormView() = default;
    virtual void controlCreated(FormControl& c) = 0;
    virtual void controlChanged(FormControl& c) = 0;
    // Before the controls are freed.
    virtual void controlsCleared() = 0;
    virtual void tabOrderChanged() = 0;
    // None: the parent itself.
    virtual void focusChanged(FormControl* c) = 0;
    virtual void parentChanged() = 0;
    // The loader is being freed: its controls are gone.
    virtual void loaderFreed() {}
};

}  // namespace pelor::views

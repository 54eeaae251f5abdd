// SPDX-License-Identifier: GPL-3.0-or-later
// The parent panel of a running entry form: one widget per control record of the loader, named
// by the control's name, kept in step with its record, and handing clicks, entering, keys,
// leaving and typed values back to the loader. Errors of the actions are shown as error boxes.
#pragma once

#include "views/TVFMLoader.h"
#include "views/forms/FlbClassPicker.h"

#include <QFont>
#include <QHash>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

namespace pelor::views {

class TVFMForm : public QWidget, public FormView {
public:
    explicit TVFMForm(QWidget* parent = nullptr);
    ~TVFMForm() override;

    // The loader the panel mirrors; its parent settings come from the panel, and its
    // classification picker when it has none.
    void attach(TVFMLoader& loader);
    TVFMLoader* loader() const { return m_loader; }
    QWidget* widgetOf(const FormControl& c) const { return m_widgets.value(&c, nullptr); }

    void controlCreated(FormControl& c) override;
    void controlChanged(FormControl& c) override;
    void controlsCleared() override;
    void tabOrderChanged() override;
    void focusChanged(FormControl* c) override;
    void parentChanged() override;
    void loaderFreed() override { m_loader = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mirror(FormControl& c, QWidget* w);
    void watch(QWidget* w, FormControl& c);
    // Runs a call into the loader; an error it raises is shown, not passed to the event loop.
    void guarded(const std::function<void()>& call);

    TVFMLoader* m_loader = nullptr;
    std::unique_ptr<FlbClassPicker> m_classPicker;
    QHash<const FormControl*, QWidget*> m_widgets;
    QHash<const QObject*, FormControl*> m_controls;
    QSet<const FormControl*> m_shaded;  // drawn in the button-face colour
    // The font last made, with the view font it was made from: the controls of a view mostly
    // share one, and a shared font is resolved once.
    std::optional<std::pair<TViewFont, QFont>> m_font;
    bool m_updating = false;
};

}  // namespace pelor::views

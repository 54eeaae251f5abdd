// SPDX-License-Identifier: GPL-3.0-or-later
// The classification picker of a running entry form: one "选择分类" window, made at the first
// double click and kept for the next.
#pragma once

#include "controls/forms/Tf_FlbQuery.h"
#include "views/EditPickers.h"

#include <QPointer>

namespace pelor::views {

class FlbClassPicker : public ClassificationPicker {
public:
    FlbClassPicker(Session& session, QWidget* owner);
    ~FlbClassPicker() override;

    bool PickClass(const QString& libCode, QString& number, QString& name) override;
    // The window, once it was made.
    Tf_FlbQuery* window() const { return m_window; }

private:
    Session& m_session;
    QPointer<QWidget> m_owner;
    QPointer<Tf_FlbQuery> m_window;
};

}  // namespace pelor::views

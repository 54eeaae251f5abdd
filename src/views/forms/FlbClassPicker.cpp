// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlbClassPicker.h"

#include "controls/forms/Tf_FlbQuery.h"

namespace pelor::views {

FlbClassPicker::FlbClassPicker(Session& session, QWidget* owner) : m_session(session), m_owner(owner) {}

FlbClassPicker::~FlbClassPicker()
{
    // Owned by the form's widget when it has one; else by the picker.
    if (m_window && !m_window->parent())
        delete m_window;
}

bool FlbClassPicker::PickClass(const QString& libCode, QString& number, QString& name)
{
    if (!m_window)
        m_window = new Tf_FlbQuery(m_session, m_owner);
    m_window->LibCode = libCode;
    if (m_window->exec() != QDialog::Accepted)
        return false;
    number = m_window->ChosenCode;
    name = m_window->ChosenName;
    return true;
}

}  // namespace pelor::views

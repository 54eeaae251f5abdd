// SPDX-License-Identifier: GPL-3.0-or-later
// The test window "测试": the saved view laid out in its form area, and the three buttons that
// only explain what they would do in a real entry form. The form area shows the view's
// components read only, with placeholders for the values; no record is read or written.
#pragma once

#include "views/ViewModel.h"

#include <QWidget>

class QPushButton;
class QScrollArea;

namespace pelor {
class Prompter;
}

namespace pelor::views {

class TfmTest : public QWidget {
public:
    explicit TfmTest(Prompter& prompter);
    ~TfmTest() override;

    // Lays out the components of a view (its rectangle gives the form size) and the window.
    void ShowView(const TViewRecord& view, const TComponentList& list);
    void ClearView();
    QScrollArea* ScrollBox() const { return m_scroll; }
    QPushButton* Button(int i) const { return m_buttons[i]; }

private:
    void layOut(const QSize& form);

    Prompter& m_prompter;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_form = nullptr;
    QPushButton* m_buttons[3] = {};
};

}  // namespace pelor::views

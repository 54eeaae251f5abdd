// SPDX-License-Identifier: GPL-3.0-or-later
// The test window "测试": the saved view running in its form area in test mode, and the three
// buttons that only explain what they would do in a real entry form. No record is read or
// written; expressions show placeholders.
#pragma once


#include <QWidget>

class QPushButton;
class QScrollArea;

namespace pelor {
class Prompter;
}

namespace pelor::views {

class TVFMForm;
class TVFMLoader;

class TfmTest : public QWidget {
public:
    explicit TfmTest(Prompter& prompter);
    ~TfmTest() override;

    // Puts a panel for the loader's controls into the form area.
    TVFMForm* RunView(TVFMLoader& loader);
    // Lays the window out around the panel, which has taken the view's size.
    void FitView();
    void ClearView();
    TVFMForm* Form() const { return m_form; }
    QScrollArea* ScrollBox() const { return m_scroll; }
    QPushButton* Button(int i) const { return m_buttons[i]; }

private:
    void layOut(const QSize& form);

    Prompter& m_prompter;
    QScrollArea* m_scroll = nullptr;
    TVFMForm* m_form = nullptr;
    QPushButton* m_buttons[3] = {};
};

}  // namespace pelor::views

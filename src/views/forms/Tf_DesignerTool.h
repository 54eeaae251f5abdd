// SPDX-License-Identifier: GPL-3.0-or-later
// The tool palette "工具": one row of buttons choosing the kind to draw (group 1, the pointer
// pressed at start) and sending the designer's commands.
#pragma once

#include "views/ViewTypes.h"

#include <QWidget>

class QToolButton;
class QButtonGroup;

namespace pelor::views {

class TDesigner;

class Tf_DesignerTool : public QWidget {
public:
    explicit Tf_DesignerTool(TDesigner& designer);

    // The pointer while the palette is hidden, else the tag of the first pressed button.
    int CurrentTool() const;
    // Presses the group-1 button of that tag; nothing while the palette is hidden.
    void SetCurrentTool(int tool);
    QToolButton* Button(const QString& name) const;
    // Shows the test button pressed exactly while a test runs.
    void SetTesting(bool testing);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void clicked(const QString& name);

    TDesigner& m_designer;
    QList<QToolButton*> m_buttons;
    QButtonGroup* m_tools = nullptr;
};

}  // namespace pelor::views

// SPDX-License-Identifier: GPL-3.0-or-later
// The property window "属性": the property grid of the component it is pointed at, or of the
// view when none.
#pragma once

#include "views/ViewDesign.h"

#include <QWidget>

namespace pelor::views {

class TDesigner;
class TPropertyGrid;

class Tf_Property : public QWidget, public PropertyPanel {
public:
    explicit Tf_Property(TDesigner& designer);

    bool IsVisible() const override { return isVisible(); }
    bool IsShowing() const override { return m_showing; }
    TComponentRecord* Associated() const override { return m_comp; }
    void Associate(TComponentRecord* comp) override;
    void Clear() override;
    TPropertyGrid* Grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TDesigner& m_designer;
    TPropertyGrid* m_grid = nullptr;
    TComponentRecord* m_comp = nullptr;
    bool m_showing = false;
};

}  // namespace pelor::views

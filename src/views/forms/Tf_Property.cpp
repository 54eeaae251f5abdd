// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tf_Property.h"

#include "views/forms/TDesigner.h"
#include "views/forms/TPropertyGrid.h"

#include <QCloseEvent>

namespace pelor::views {

// Tool window around one property grid: Associate points it at a component and asks the designer
// to show the properties, Clear empties it, and an edited row goes back to the designer by number.
Tf_Property::Tf_Property(TDesigner& designer)
    : QWidget(nullptr, Qt::Tool), m_designer(designer)
{
    setObjectName(QStringLiteral("f_Property"));
    setWindowTitle(QStringLiteral("属性"));
    resize(200, 200);
    m_grid = new TPropertyGrid(this);
    m_grid->setRowCount(1);
    m_grid->setColumnWidth(0, width() / 2 - 3);
    m_grid->setColumnWidth(1, width() / 2 - 3);
    m_grid->Changed = [this](int row) { m_designer.PropertyChanged({row}); };
}

void Tf_Property::Associate(TComponentRecord* comp)
{
    // Set before the designer is called, so the panel already answers with the new state; a null
    // component counts as showing too.
    m_showing = true;
    m_comp = comp;
    m_grid->Clear();
    m_designer.ShowComponentProperties(comp);
}

void Tf_Property::Clear()
{
    m_showing = false;
    m_comp = nullptr;
    m_grid->Clear();
}

void Tf_Property::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Each show returns the window to the same place and height; only its width is kept.
    setGeometry(5, 80, width(), 200);
}

void Tf_Property::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_grid->setGeometry(rect());
}

void Tf_Property::closeEvent(QCloseEvent* e)
{
    Clear();
    QWidget::closeEvent(e);
}

}  // namespace pelor::views

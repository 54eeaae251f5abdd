// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/forms/LibraryParts.h"

#include <QAction>
#include <QToolBar>

namespace pelor {

QAction* BarAction(QToolBar* bar, const char* name, const QString& text, const QString& category)
{
    QAction* a = bar->addAction(text);
    a->setObjectName(QLatin1String(name));
    if (!category.isEmpty())
        a->setProperty("category", category);
    return a;
}

QAction* FindBarAction(const QToolBar* bar, const char* name)
{
    for (QAction* a : bar->actions())
        if (a->objectName() == QLatin1String(name))
            return a;
    return nullptr;
}

QToolBar* ModuleToolBar(QWidget* form, const char* name)
{
    auto* bar = new QToolBar(form);
    bar->setObjectName(QLatin1String(name));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return bar;
}

void SkyBlueHeaders(QWidget* grid)
{
    grid->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: #A6CAF0; }"));
}

}  // namespace pelor

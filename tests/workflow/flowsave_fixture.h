// SPDX-License-Identifier: GPL-3.0-or-later
// Drawings of approval flows built in code, as the editor builds them, and the saved rows of a
// flow read back with keys turned into the names of what they stand for.
#pragma once

#include "workflow/flowchart/WfView.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

namespace pelor::test {

using flowchart::TdxFcConnection;
using flowchart::TdxFcObject;
using flowchart::TWfActiG;
using flowchart::TWfView;

class Drawing {
public:
    Drawing() : view(std::make_unique<TWfView>()) {}

    // An object of the kind with its text, to the right of the last.
    TWfActiG* add(int kind, const QString& text);
    TWfActiG* start() { return add(TWfActiG::Start, QStringLiteral("S")); }
    TWfActiG* end() { return add(TWfActiG::End, QStringLiteral("E")); }
    TWfActiG* activity(const QString& text) { return add(TWfActiG::Activity, text); }
    TdxFcConnection* link(TdxFcObject* from, TdxFcObject* to);
    // A chain: start, activities named prefix1 .. prefixN, end.
    void chain(const QString& prefix, int n);

    // The name of what a key stands for: an object's text, "a>b" for a connection from a to b,
    // the key itself for anything else ("-1", "0").
    QString label(const QString& key) const;

    std::unique_ptr<TWfView> view;

private:
    int m_x = 0;
};

}  // namespace pelor::test

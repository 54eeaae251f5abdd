// SPDX-License-Identifier: GPL-3.0-or-later
#include "flowsave_fixture.h"

namespace pelor::test {

// Objects are 80 wide and placed 120 apart, at 0, 120, 240 and so on, which leaves gaps of 40. The
// cast relies on the view making TWfActiG objects.
TWfActiG* Drawing::add(int kind, const QString& text)
{
    auto* obj = static_cast<TWfActiG*>(view->CreateObject(m_x, 40, 80, 40, flowchart::fcsRectangle));
    m_x += 120;
    obj->SetKind(quint8(kind));
    obj->SetText(text);
    return obj;
}

TdxFcConnection* Drawing::link(TdxFcObject* from, TdxFcObject* to) { return view->CreateConnection(from, to, 0, 0); }

// For n = 2 this gives S, prefix1, prefix2, E and three connections; for n = 0 the start is joined
// straight to the end.
void Drawing::chain(const QString& prefix, int n)
{
    TdxFcObject* last = start();
    for (int i = 1; i <= n; ++i) {
        TdxFcObject* next = activity(prefix + QString::number(i));
        link(last, next);
        last = next;
    }
    link(last, end());
}

// Objects are searched before connections. A connection with a free end keeps that side empty, as
// in "a>".
QString Drawing::label(const QString& key) const
{
    for (int i = 0; i < view->ObjectCount(); ++i)
        if (view->Objects(i)->Key() == key)
            return view->Objects(i)->Text();
    for (int i = 0; i < view->ConnectionCount(); ++i) {
        const TdxFcConnection* c = view->Connections(i);
        if (c->Key() == key)
            return (c->SourceObject() ? c->SourceObject()->Text() : QString()) + QLatin1Char('>')
                   + (c->DestObject() ? c->DestObject()->Text() : QString());
    }
    return key;
}

}  // namespace pelor::test

// SPDX-License-Identifier: GPL-3.0-or-later
// Comparing view models field by field, and a corpus of views with every kind of component.
#pragma once

#include "views/ViewModel.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace pelor::test {

// Every stored property of the two views and their components agrees (field names as given).
::testing::AssertionResult SameView(const views::TViewRecord& a, const views::TComponentList& ca,
                                    const views::TViewRecord& b, const views::TComponentList& cb);

// A named view of the corpus; the query names the fields of the test table D_FILE1.
struct CorpusView {
    const char* name;
    std::unique_ptr<views::TViewRecord> view;
    views::TComponentList comps;
};
std::vector<CorpusView> ViewCorpus();

// The view of the examples: one edit with a bold red font, read-only off and a JUMP line, and
// the lines of its view text and the bytes of its XML copy over D_FILE1's catalogue.
void OneEditView(views::TViewRecord& view, views::TComponentList& comps);
extern const QStringList kOneEditLines;
extern const QByteArray kOneEditXml;

// The GBK bytes of a text written with CRLF after every line.
QByteArray GbkLines(const QStringList& lines);

}  // namespace pelor::test

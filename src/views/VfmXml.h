// SPDX-License-Identifier: GPL-3.0-or-later
// The XML copy of a view, written for other readers of the database and never read back here:
// UTF-8 without a byte-order mark, CRLF after every line.
#pragma once

#include "views/ViewModel.h"

#include <QByteArray>
#include <QHash>

namespace pelor::views {

// A field of the view's table as its catalogue row describes it.
struct CatalogueField {
    QString FieldName;
    QString FieldType;
    QString Length;
    QString NotNull;
    QString NotDup;
};
// The fields of a catalogue by Chinese name (the first row of a name counts).
using FieldCatalogue = QHash<QString, CatalogueField>;

QByteArray WriteViewXml(const TViewRecord& view, const TComponentList& list,
                        const FieldCatalogue& catalogue);

// "0x" and six hexadecimal digits red, green, blue of a colour value as the copy writes it.
QString XmlFontColor(qint32 color);
// "bold", "italic", "underline" or "strikeout" for exactly that one style, else "normal".
QString XmlFontStyle(int style);

}  // namespace pelor::views

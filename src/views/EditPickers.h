// SPDX-License-Identifier: GPL-3.0-or-later
// The pickers an entry form opens from the edits of special fields. The form's logic only asks;
// the windows that answer live with the forms (the classification picker) or with the storeroom
// (the location picker).
#pragma once

#include <QString>

namespace pelor::views {

class ClassificationPicker {
public:
    virtual ~ClassificationPicker() = default;
    // Shows the classes of archive type libCode; on OK the full number (the path's codes joined
    // by the type's connectors) and the class name, false when cancelled.
    virtual bool PickClass(const QString& libCode, QString& number, QString& name) = 0;
};

class StoreroomLocationPicker {
public:
    virtual ~StoreroomLocationPicker() = default;
    // Shows the storeroom of library libCode for the record; the chosen location, or the empty
    // text when cancelled.
    virtual QString PickStoreroomLocation(const QString& libCode, const QString& current,
                                          const QString& did, const QString& title) = 0;
};

}  // namespace pelor::views

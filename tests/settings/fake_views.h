// SPDX-License-Identifier: GPL-3.0-or-later
// Views without widgets for the settings logic: they hold the fields and record what the logic
// asks of the window.
#pragma once

#include "settings/AutoUpdateConfig.h"
#include "settings/StorageConfigLogic.h"

namespace pelor::test {

// Stands in for the window: the logic reads the input through Fields and writes back through the
// other overrides, while a test sets and inspects the public members directly.
class FakeStorageView : public StorageConfigView {
public:
    StorageConfig Fields() const override { return fields; }
    void ShowFields(const StorageConfig& c) override { fields = c; }
    void ClearFields() override
    {
        // The reset below replaces the whole configuration, so the three values that outlive a
        // clear are saved first. With name "x" and port "2121", the port stays "2121" and the name
        // returns to its default.
        const QString port = fields.port;
        const int dbType = fields.dbType;
        const bool isDefault = fields.isDefault;
        fields = StorageConfig{};
        fields.port = port;
        fields.dbType = dbType;
        fields.isDefault = isDefault;
        ++cleared;
    }
    void ApplyKindRule(const QString& label, bool enabled) override
    {
        dbNameLabel = label;
        dbTypeEnabled = enabled;
    }
    void ShowNames(const QStringList& n, int c) override
    {
        names = n;
        current = c;
    }
    void EnableRowCommands(bool enabled) override { rowCommands = enabled; }
    void EnableServerFields(bool enabled) override { serverFields = enabled; }
    bool serverFields = true;

    StorageConfig fields;
    QStringList names;
    // Starts at -2, so a call of ShowNames with -1 or a row number still leaves a trace.
    int current = -2;
    QString dbNameLabel;
    bool dbTypeEnabled = true;
    bool rowCommands = true;
    int cleared = 0;
};

class FakeUpdateView : public AutoUpdateView {
public:
    AutoUpdateFields Fields() const override { return fields; }
    void ShowFields(const AutoUpdateFields& f) override
    {
        fields = f;
        // Counts a repeated show of equal fields too; setting the member directly does not count.
        ++shown;
    }
    AutoUpdateFields fields;
    int shown = 0;
};

}  // namespace pelor::test

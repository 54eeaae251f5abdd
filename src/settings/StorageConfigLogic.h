// SPDX-License-Identifier: GPL-3.0-or-later
// The storage-configuration window's rules: its list of names, loading a configuration, the
// checks before a write, adding, changing, deleting and testing. The window implements the view.
#pragma once

#include "settings/StorageConfig.h"

#include <QStringList>

namespace pelor {

struct Session;

class StorageConfigView {
public:
    virtual ~StorageConfigView() = default;
    // What the fields hold now.
    virtual StorageConfig Fields() const = 0;
    // Fills every field (the port among them).
    virtual void ShowFields(const StorageConfig& c) = 0;
    // Empties name, server, user, password, database name and remark and sets the storage kind
    // back to a database; the port keeps its text.
    virtual void ClearFields() = 0;
    // The storage-kind rule: the label of the database-name field and whether the database-kind
    // list can be used.
    virtual void ApplyKindRule(const QString& dbNameLabel, bool dbTypeEnabled) = 0;
    // The list of names with the selected row (-1: none).
    virtual void ShowNames(const QStringList& names, int current) = 0;
    // 删除配置 and 修改配置.
    virtual void EnableRowCommands(bool enabled) = 0;
    // Server address, user, password and port: a store in a local file has none of them.
    virtual void EnableServerFields(bool enabled) { (void)enabled; }
};

class StorageConfigLogic {
public:
    StorageConfigLogic(Session& session, StorageConfigView& view);

    // Reads the list, selects and loads the first name.
    void Show();
    // A click on the list.
    void Select(int index);
    // A choice in the storage-kind group.
    void KindChosen(int ccfs);
    // A choice in the database-kind list.
    void DbTypeChosen(int dbType);

    void Add();
    void Change();
    void Delete();
    void Test();

    const QStringList& Names() const { return m_names; }
    int Current() const { return m_current; }

private:
    void load();
    void showList();
    // The first failing check's message, shown; false then.
    bool check(const StorageConfig& c);
    QString currentName() const;
    void applyFieldRule(int ccfs, int dbType);

    Session& m_s;
    StorageConfigView& m_view;
    QStringList m_names;
    int m_current = -1;
};

}  // namespace pelor

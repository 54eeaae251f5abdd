// SPDX-License-Identifier: GPL-3.0-or-later
// A database with the settings tables as the schema makes them (the password columns widened as
// the upgrade widens them), a session kept for the logic, and helpers for catalogued tables.
#pragma once

#include "core/DbRoutines.h"
#include "fake_views.h"
#include "core/schema/Ensure.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "support/TestDatabase.h"

#include <memory>

namespace pelor::test {

class SettingsDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sess = std::make_unique<Session>(session());
        SchemaBuilder builder(*sess);
        ASSERT_TRUE(builder.CreateCatalogTable(QStringLiteral("S_ALL")));
        for (const char* t : {"S_FWQPZ", "S_AUTOUPDATE", "S_DALX", "W_WJKGL"})
            ASSERT_TRUE(DefineTable(builder, QLatin1String(t))) << t;
        ASSERT_TRUE(EnsureColumnWidth(*sess, "S_FWQPZ", "PASSWD", 400));
        ASSERT_TRUE(EnsureColumnWidth(*sess, "S_AUTOUPDATE", "FTPPASSWORD", 400));
    }

    // A catalogued table keyed by DID with these columns.
    void defineTable(const QString& name, const QList<FieldDef>& fields)
    {
        SchemaBuilder builder(*sess);
        builder.ClearFieldDefs();
        for (const FieldDef& f : fields)
            builder.AddFieldDef(f);
        ASSERT_TRUE(builder.CreateCatalogedTable(name, name, 1, 1, QStringLiteral("F_") + name,
                                                 QStringLiteral("DID")))
            << qPrintable(db().lastError());
    }

    // Every further insert into the table fails, so that a write can be made to fail midway.
    void failInserts(const QString& table)
    {
        if (isPostgres()) {
            run("CREATE FUNCTION pelor_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; "
                "END $$ LANGUAGE plpgsql");
            run(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 FOR EACH ROW EXECUTE "
                               "FUNCTION pelor_refuse()").arg(table));
        } else {
            run(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT "
                               "RAISE(ABORT,'refused'); END").arg(table));
        }
    }

    QString text(const QString& sql, const QVariantList& binds = {})
    {
        bool ok = false;
        const QString v = db().scalar(sql, binds, &ok).toString().trimmed();
        EXPECT_TRUE(ok) << qPrintable(sql) << ": " << qPrintable(db().lastError());
        return v;
    }

    Session& s() { return *sess; }
    std::unique_ptr<Session> sess;
};

// The storage-configuration window's logic over a view without widgets.
class StorageWindowDb : public SettingsDb {
protected:
    void SetUp() override
    {
        SettingsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        logic = std::make_unique<StorageConfigLogic>(s(), view);
    }
    // Runs a command on these fields.
    void command(const StorageConfig& c, void (StorageConfigLogic::*what)())
    {
        view.fields = c;
        (logic.get()->*what)();
    }

    FakeStorageView view;
    std::unique_ptr<StorageConfigLogic> logic;
};

}  // namespace pelor::test

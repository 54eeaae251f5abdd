// SPDX-License-Identifier: GPL-3.0-or-later
// A database with the table catalogue made, and a schema builder on it.
#pragma once

#include "core/schema/SchemaBuilder.h"
#include "support/TestDatabase.h"

#include <memory>

namespace pelor::test {

class SchemaDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        builder = std::make_unique<SchemaBuilder>(session());
        ASSERT_TRUE(builder->CreateCatalogTable(QStringLiteral("S_ALL")));
    }

    std::unique_ptr<SchemaBuilder> builder;
};

}  // namespace pelor::test

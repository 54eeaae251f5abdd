// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile values through every entry of the query dialogs: each condition passes the checker,
// its literals decode to what was typed, and a count with it runs, on SQLite and PostgreSQL.
#include "conditions_fixture.h"

#include "controls/conditions/ConditionGrammar.h"
#include "controls/conditions/FuzzyTerms.h"
#include "core/Text.h"

using namespace pelor;
using namespace pelor::test;

namespace {

QStringList corpus()
{
    QStringList values = {
        "'", "''", "'''", "\\", "\\'", "'\\", "%", "_", "[", "]", "[a-z]%", "50%_\\%",
        "' OR '1'='1", "x'; DROP TABLE D_FILE3; --", "/* */", "\"", "\"题名\"", "$$", "E'\\''",
        QStringLiteral("全角：＇＂％＿　文字"), QStringLiteral("ｓｅｌｅｃｔ　１"), QStringLiteral("𠀀 emoji 😀"),
        QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("tab\tline\nend"),
    };
    QString longValue;
    while (longValue.size() < 320)
        longValue += QStringLiteral("长'\\%_x");
    values.append(longValue);
    return values;
}

// What a literal stands for once written: NUL cannot be held by any column and is dropped.
QString stored(const QString& typed)
{
    QString s = typed;
    s.remove(QChar(0));
    return s;
}

class Corpus : public ConditionsDb {
protected:
    // The condition is whole, its literals hold the value, and a count with it runs.
    void expectCarries(const QString& condition, const QString& typed, bool pattern, const char* entry)
    {
        const ConditionCheck check = CheckCondition(condition);
        ASSERT_TRUE(check.ok) << entry << " " << qPrintable(condition) << ": " << qPrintable(check.error);
        ASSERT_FALSE(check.literals.isEmpty()) << entry;
        for (const CheckedLiteral& l : check.literals) {
            if (l.text.isEmpty())
                continue;  // the empty text of two quotes typed
            QString text = pattern ? PatternText(l) : l.text;
            if (pattern) {
                ASSERT_TRUE(l.pattern) << entry;
                ASSERT_TRUE(text.startsWith('%') && text.endsWith('%')) << entry;
                text = text.mid(1, text.size() - 2);
            }
            EXPECT_EQ(text, stored(TrimLow(typed))) << entry << " " << qPrintable(condition);
        }
        EXPECT_GE(countWhere(condition), 0) << entry;
    }
};

}  // namespace

TEST_P(Corpus, ThroughEveryEntry)
{
    TDM_Conn source;
    ASSERT_TRUE(source.Connect(testDb->connString(), testDb->programDir()));
    for (const QString& typed : corpus()) {
        const std::string shown = typed.toStdString();
        SCOPED_TRACE(shown);
        // The text operators that take a value.
        for (const char* op : {"等于", "不等于", "大于", "小于等于", "包含", "不包含"}) {
            for (const BuilderRules* rules : {&CombinedBuilderRules(), &NodeBuilderRules()}) {
                auto b = builder(*rules, "STATUS=0");
                ASSERT_EQ(add(*b, "题名", QString::fromUtf8(op), typed), ConditionBuilder::Outcome::Added) << op;
                ASSERT_TRUE(b->Query()) << op;
                const bool like = QString::fromUtf8(op).contains(QStringLiteral("包含"));
                // The row shows the value as the piece writes it.
                expectCarries(b->GetCondition(), typed, like, op);
            }
        }
        // A number column takes none of them.
        auto numbers = builder(CombinedBuilderRules());
        EXPECT_EQ(add(*numbers, "页数", "等于", typed), ConditionBuilder::Outcome::Refused);
        auto booleans = builder(CombinedBuilderRules());
        EXPECT_EQ(add(*booleans, "是否公开", "等于", typed), ConditionBuilder::Outcome::Refused);
        // The fuzzy searches.
        expectCarries(CatalogueFuzzyCondition(s(), "D_FILE3", typed, "STATUS=0", false), typed, true, "fuzzy");
        const QString chinese = CatalogueFuzzyCondition(s(), "D_FILE3", typed, {}, true);
        ASSERT_TRUE(CheckCondition(chinese).ok) << qPrintable(chinese);
        expectCarries(DataFuzzyCondition(source.DBServer, "D_FILE3", typed, "STATUS=0"), typed, true, "data");
    }
}

TEST_P(Corpus, StoredValuesAreFoundExactly)
{
    // Each value stored alone, then looked for by 等于 and 包含: the row itself is found.
    run("DELETE FROM D_FILE3");
    int did = 10;
    for (const QString& typed : corpus()) {
        const QString value = stored(TrimLow(typed));
        if (value.contains('%') || value.contains('_') || value.contains('['))
            continue;  // wildcards of a pattern find more than the row
        if (value == QLatin1String("''"))
            continue;  // two quotes typed stand for the empty text
        addFile(++did, value);
        for (const char* op : {"等于", "包含"}) {
            auto b = builder(CombinedBuilderRules());
            ASSERT_EQ(add(*b, "题名", QString::fromUtf8(op), typed), ConditionBuilder::Outcome::Added);
            ASSERT_TRUE(b->Query());
            EXPECT_EQ(didsWhere(b->GetCondition()), QList<int>{did}) << op << " " << qPrintable(b->GetCondition());
        }
        EXPECT_EQ(didsWhere(CatalogueFuzzyCondition(s(), "D_FILE3", typed, {}, false)), QList<int>{did});
        run("DELETE FROM D_FILE3 WHERE DID=?", {did});
    }
}

PELOR_BOTH_BACKENDS(Corpus);

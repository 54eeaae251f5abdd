// SPDX-License-Identifier: GPL-3.0-or-later
// The workspace's rules that need no rows: the limit texts, the read-only rule and the action
// table.
#include "archive/workspace/WorkspaceActions.h"
#include "archive/workspace/WorkspaceLimits.h"
#include "archive/workspace/WorkspaceProfile.h"
#include "core/Dialect.h"
#include "core/DbKind.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace pelor;

namespace {

// Checks the rule functions with literal inputs and expected texts, without a database fixture.
// The limit tests build SQL conditions and compare them character by character, so spaces,
// brackets and letter case all count. The second of them keeps one LimitParts and changes its mode
// and file filter on the way, so its later checks depend on the earlier assignments. The remaining
// tests run the read-only decision over a table of rights and row states and look for repeated
// names in the action table.
const Dialect& sqlite() { return Dialect::forKind(DbKind::Sqlite); }

}  // namespace

TEST(WorkspaceLimits, ValuesAreLiteralsAndLikePrefixesAreEscaped)
{
    const Dialect& d = sqlite();
    EXPECT_EQ(BaseLimitText(d, "STATUS=0 AND ATTR=0", "001"), "(STATUS=0 AND ATTR=0 AND QZH='001')");
    // The quote inside the fonds value is doubled, so 0'1 stays one SQL literal instead of ending
    // the string early.
    EXPECT_EQ(BaseLimitText(d, "STATUS=0 AND ATTR=0", "0'1"), "(STATUS=0 AND ATTR=0 AND QZH='0''1')");
    struct Case {
        DataRange range;
        const char* bmid;
        const char* user;
        const char* expected;
    };
    // Each doubled backslash here is a single one in the SQL. 001_5 becomes the pattern 001\_5%,
    // where the underscore matches only itself and the last % alone is a wildcard. The ESCAPE
    // clause has to be there because SQLite's LIKE has no escape character by default.
    const Case cases[] = {
        {DataRange::AllDepartments, "001_5", "u1", "1=1"},
        {DataRange::OwnDepartment, "001_5", "u1", "BMID like '001\\_5%' ESCAPE '\\'"},
        {DataRange::OwnDepartment, "a_b%", "u1", "BMID like 'a\\_b\\%%' ESCAPE '\\'"},
        // A user without a department sees every department's rows.
        {DataRange::OwnDepartment, "", "u1", "1=1"},
        {DataRange::OwnDepartment, "  ", "u1", "1=1"},
        {DataRange::Own, "001_5", "o'k", "CREATOR='o''k'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RangeConditionText(d, c.range, c.bmid, c.user), c.expected) << c.bmid << " " << c.user;

    EXPECT_EQ(ClassConditionText(d, "", "-"), "1=1");
    EXPECT_EQ(ClassConditionText(d, "%", "-"), "1=1");
    // The last argument goes between the class number and the wildcard: A1 with an empty one gives
    // A1%, with "-" it would give A1-%. The equality only doubles quotes, while the LIKE pattern
    // also escapes a % that belongs to the value, as the next case shows.
    EXPECT_EQ(ClassConditionText(d, "A1", ""), "(FLH='A1' or (FLH LIKE 'A1%' ESCAPE '\\'))");
    EXPECT_EQ(ClassConditionText(d, "A'%", "-"), "(FLH='A''%' or (FLH LIKE 'A''\\%-%' ESCAPE '\\'))");
    // A blank node condition turns into a true term, so it can be joined with And. Other text
    // comes back unchanged and without added brackets.
    EXPECT_EQ(NodeConditionText(""), "(1=1)");
    EXPECT_EQ(NodeConditionText("  "), "(1=1)");
    EXPECT_EQ(NodeConditionText("D_FILE3.ND='2020'"), "D_FILE3.ND='2020'");
}

TEST(WorkspaceLimits, TheDataRangeLeavesTheTopGridWhenItsFilterNamesTheDepartment)
{
    // Short marker texts make the place of each part visible in the joined result. The class part
    // already begins with the base limit, and the spaces around 1=1 show that a filter is pasted
    // in untrimmed.
    LimitParts p;
    p.base = "(B)";
    p.range = "CREATOR='u1'";
    p.node = "(1=1)";
    p.classPart = "(B) And C";
    p.projectFilter = " 1=1 ";
    p.volumeFilter = "VF";
    p.fileFilter = "FF";
    struct Case {
        const char* mode;
        const char* project;
        const char* volume;
        const char* file;
    };
    // The first mode digit switches the project grid, the second the volume grid; a grid that is
    // switched off gets an empty text. The topmost grid present takes the range and node terms,
    // and the grids below it get just the base and their own filter.
    const Case chosen[] = {
        {"11", "(B) And CREATOR='u1' And (1=1) And  1=1 ", "(B) And VF", "(B) And FF"},
        {"10", "(B) And CREATOR='u1' And (1=1) And  1=1 ", "", "(B) And FF"},
        {"01", "", "(B) And CREATOR='u1' And (1=1) And VF", "(B) And FF"},
        {"00", "", "", "(B) And CREATOR='u1' And (1=1) And FF"},
    };
    for (const Case& c : chosen) {
        p.mode = c.mode;
        const GridLimits l = NodeLimits(p);
        EXPECT_EQ(l.project, c.project) << c.mode;
        EXPECT_EQ(l.volume, c.volume) << c.mode;
        EXPECT_EQ(l.file, c.file) << c.mode;
    }
    // With a class chosen, the file grid starts from the class part instead of the base. In mode
    // "11" the project text stays as before and the volume text has the class part at its end; in
    // "01" the volume grid is on top and starts with it.
    const Case relimited[] = {
        {"11", "(B) And CREATOR='u1' And (1=1) And  1=1 ", "(B) And (1=1) And VF And (B) And C", "(B) And C And FF"},
        {"10", "(B) And CREATOR='u1' And (1=1) And  1=1 ", "", "(B) And C And FF"},
        {"01", "", "(B) And C And CREATOR='u1' And (1=1) And VF", "(B) And C And FF"},
        {"00", "", "", "(B) And C And CREATOR='u1' And (1=1) And FF"},
    };
    for (const Case& c : relimited) {
        p.mode = c.mode;
        const GridLimits l = Relimits(p);
        EXPECT_EQ(l.project, c.project) << c.mode;
        EXPECT_EQ(l.volume, c.volume) << c.mode;
        EXPECT_EQ(l.file, c.file) << c.mode;
    }
    // A filter naming BMID, in any case, drops the range term; an empty filter counts as 1=1.
    p.mode = "00";
    // Mode "00" makes the file grid the top one, so its filter decides whether CREATOR='u1' stays
    // in the text.
    p.fileFilter = "bmid like '001_%'";
    EXPECT_EQ(NodeLimits(p).file, "(B) And (1=1) And bmid like '001_%'");
    EXPECT_EQ(Relimits(p).file, "(B) And C And (1=1) And bmid like '001_%'");
    p.fileFilter = "";
    EXPECT_EQ(NodeLimits(p).file, "(B) And CREATOR='u1' And (1=1) And 1=1");
    EXPECT_FALSE(GridsOfMode("12").valid);
}

TEST(WorkspaceRules, ReadOnlyRuleByRightsStateAndCreator)
{
    // T type edit, M maintain, O own data, X edit transferred.
    struct Case {
        const char* rights;
        const char* attrex;
        const char* creator;
        bool readOnly;
    };
    // Order matters, as the numbers show: a maintainer changes someone else's handed-over row
    // because rule 2 comes before the creator is looked at. State "3" is open to a holder of O on
    // an own row, yet closed to the same user with T alone.
    const Case cases[] = {
        {"MOX", "", "u1", true},      // 1: no type edit right
        {"TM", "1", "other", false},  // 2: maintainers change anything
        {"TM", "0", "", false},
        {"TO", "2", "u1", false},     // 3: own rows not handed over
        {"TO", "", "u1", false},
        {"TO", "3", "u1", false},
        {"TO", "0", "u1", true},      // ... received: rule 5
        {"TO", "2", "", false},       // 4: rows without creator
        {"TO", "0", "", false},
        {"TO", "1", "", true},        // handed over, no creator: rule 5
        {"TOX", "1", "", true},       // ... with the right: rule 7, the creator is not the user
        {"T", "1", "u1", true},       // 5: no right to change handed-over rows
        {"T", "3", "u1", true},
        {"TX", "2", "u1", true},      // 6: not handed over, without own-data right
        {"TX", "1", "u1", false},     // 7: the own row
        {"TX", "1", "u2", true},
        {"T", "", "u1", false},
        {"T", "", "u2", true},
        {"TO", "2", "u2", true},      // someone else's row not handed over: rule 6
    };
    for (const Case& c : cases) {
        const QString r = QString::fromLatin1(c.rights);
        WorkspaceRights rights;
        rights.typeEdit = r.contains('T');
        rights.maintain = r.contains('M');
        rights.ownData = r.contains('O');
        rights.editTransferred = r.contains('X');
        // The user is u1 throughout, so a creator of u1 means the user's own row.
        EXPECT_EQ(ArchiveRowReadOnly(rights, {c.attrex, c.creator, "u1"}), c.readOnly)
            << c.rights << " attrex " << c.attrex << " creator " << c.creator;
    }
    // Default rights and an empty row state must give read-only through the profile as well.
    EXPECT_EQ(ArchiveProfile().readOnly(WorkspaceRights{}, {}), true);
}

TEST(WorkspaceRules, ActionNamesAreUnique)
{
    QSet<QString> names;
    for (const ActionDef& d : WorkspaceActionDefs()) {
        EXPECT_FALSE(names.contains(QString::fromLatin1(d.name))) << d.name;
        names.insert(QString::fromLatin1(d.name));
    }
}

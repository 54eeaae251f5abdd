// SPDX-License-Identifier: GPL-3.0-or-later
// The keyword search over every library on both databases: the words, the scope of the archive
// tables, the result tree of a new search and its refinement.
#include "search_fixture.h"

#include "core/Dialect.h"
#include "use/search/KeywordSearch.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// The tree as text: a node's caption, its children in brackets.
QString Shape(const ResultNode* node)
{
    if (!node)
        return "-";
    QString out = node->text;
    if (!node->children.empty()) {
        QStringList kids;
        for (const auto& c : node->children)
            kids << Shape(c.get());
        out += "[" + kids.join(",") + "]";
    }
    return out;
}

const ResultNode* Find(const KeywordSearch& k, const QString& table)
{
    for (const ResultNode* n : k.nodes())
        if (n->record.TableName.compare(table, Qt::CaseInsensitive) == 0)
            return n;
    return nullptr;
}

class KeywordSearchTest : public SearchDb {
protected:
    QString searchFor(const QString& text)
    {
        KeywordSearch k(s(), state.CurrentUser.QZH);
        k.NewSearch(text);
        return Shape(k.root());
    }
};

}  // namespace

TEST(KeywordWords, BlanksSplitTheTextAndEdgesGiveEmptyWords)
{
    const struct {
        const char* text;
        QStringList words;
    } cases[] = {
        {"城市", {"城市"}},
        {"城市 规划", {"城市", "规划"}},
        {"城市   规划", {"城市", "规划"}},  // several blanks count as one
        {"城市 ", {"城市", ""}},          // a trailing blank: an empty last word
        {" 城市", {"", "城市"}},          // a leading blank: an empty first word
        {"", {""}},
        {"城市\u3000规划", {"城市\u3000规划"}},  // the full-width space is no blank
        {"a b c", {"a", "b", "c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeywordWords(QString::fromUtf8(c.text)), c.words) << c.text;
    // What follows a blank is cut to 300 characters.
    const QStringList long_ = KeywordWords("a " + QString(400, 'x'));
    EXPECT_EQ(long_.last().size(), 300);
}

TEST(KeywordWords, TheLastWordsBracketsAreLiteralOnlyWhenAsked)
{
    const Dialect& d = Dialect::forKind(DbKind::Sqlite);
    const QString literal = FieldKeywordCondition(d, "TITLE", {"O'Neil", "[A]"}, true);
    EXPECT_EQ(literal, " ( (1=1)  and TITLE LIKE '%O''Neil%' and TITLE like '%\\[A\\]%' escape '\\' ) ");
    const QString plain = FieldKeywordCondition(d, "TITLE", {"[A]"}, false);
    EXPECT_EQ(plain, " ( (1=1)  and TITLE LIKE '%[A]%') ");
    EXPECT_EQ(RefinementOf(" (TITLE LIKE '%@@@@@@@@@@%') ", "O'Neil Tom"), " (TITLE LIKE '%O''Neil%Tom%') ");
}

TEST_P(KeywordSearchTest, ANewSearchGroupsTheTablesWithHits)
{
    KeywordSearch k(s(), "001");
    k.NewSearch("城市  规划");
    EXPECT_EQ(Shape(k.root()), "检索结果[文书档案[案卷(1)],收文库(1)]");
    const std::vector<ResultNode*> nodes = k.nodes();
    ASSERT_EQ(nodes.size(), 4u);
    // Images: root 1, group 2 (selected 3), volume 5, library 0.
    EXPECT_EQ(nodes[0]->image, 1);
    EXPECT_EQ(nodes[1]->image, 2);
    EXPECT_EQ(nodes[1]->selectedImage, 3);
    EXPECT_EQ(nodes[2]->image, 5);
    EXPECT_EQ(nodes[3]->image, 0);
    // The root and the group carry empty records; the table nodes everything.
    EXPECT_TRUE(nodes[0]->record.SelectText.isEmpty() && nodes[0]->record.RefineTemplate.isEmpty());
    EXPECT_TRUE(nodes[1]->record.SelectText.isEmpty() && nodes[1]->record.WhereText.isEmpty());
    const m_jd& vol = nodes[2]->record;
    EXPECT_EQ(vol.TableName, "d_vol3");
    EXPECT_EQ(vol.HitCount, 1);
    EXPECT_TRUE(vol.SelectText.startsWith("SELECT  ")) << qPrintable(vol.SelectText);
    EXPECT_TRUE(vol.SelectText.endsWith(" FROM d_vol3")) << qPrintable(vol.SelectText);
    EXPECT_TRUE(vol.SelectText.contains("TITLE AS \"题名\"")) << qPrintable(vol.SelectText);
    EXPECT_FALSE(vol.SelectText.contains("QZH AS")) << "system columns are not listed";
    EXPECT_TRUE(vol.RefineTemplate.contains("@@@@@@@@@@"));
    EXPECT_EQ(count("D_VOL3", vol.WhereText), 1);
    EXPECT_EQ(nodes[3]->record.TableName, "W_QT5");
    EXPECT_EQ(count("W_QT5", nodes[3]->record.WhereText), 1);
}

TEST_P(KeywordSearchTest, WordsMatchInOneFieldInAnyOrderAndEnterAsLiterals)
{
    addFile(3, 1, "Tom O'Neil");
    addVolume(3, "[A]");
    addLibraryRow(5, 2, "[A]");
    const struct {
        const char* text;
        const char* shape;
    } cases[] = {
        {"规划 城市", "检索结果[文书档案[案卷(1)],收文库(1)]"},
        {"城市 ", "检索结果[文书档案[案卷(1)],收文库(1)]"},  // the trailing blank does not narrow
        {"城市", "检索结果[文书档案[案卷(1)],收文库(1)]"},
        {"规划", "检索结果[文书档案[案卷(1),文件(1)],收文库(1)]"},
        {"城市 图纸", "检索结果"},  // both words in one field
        {"O'Neil", "检索结果[文书档案[文件(1)]]"},
        {"[A]", "检索结果[文书档案[案卷(1)],收文库(1)]"},
        {"无此词", "检索结果"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(searchFor(QString::fromUtf8(c.text)), QString::fromUtf8(c.shape)) << c.text;

    // The brackets are literal (ESCAPE) in the volume table, a plain pattern in the library.
    KeywordSearch k(s(), "001");
    k.NewSearch("[A]");
    ASSERT_NE(Find(k, "d_vol3"), nullptr);
    ASSERT_NE(Find(k, "W_QT5"), nullptr);
    EXPECT_TRUE(Find(k, "d_vol3")->record.WhereText.contains("'%\\[A\\]%' escape '\\'"));
    EXPECT_TRUE(Find(k, "W_QT5")->record.WhereText.contains("'%[A]%'"));
    EXPECT_FALSE(Find(k, "W_QT5")->record.WhereText.contains("escape"));
}

TEST_P(KeywordSearchTest, AnEmptyKeywordCountsEveryTableWithAFilledText)
{
    addLibrary(6, "发文库");
    addLibraryRow(6, 1, QVariant());  // no text at all
    addLibrary(8, "档案室收文");
    addLibraryRow(8, 1, "通知");
    EXPECT_EQ(searchFor(""), "检索结果[文书档案[案卷(1),文件(1)],收文库(1),档案室收文(1)]");
}

TEST_P(KeywordSearchTest, TheScopeLimitsTheFondsAndOnlyArchivedLiveRows)
{
    addVolume(3, "城市规划002", 0, 0, "002");
    addVolume(4, "城市规划003", 0, 0, "003");
    addVolume(5, "城市规划暂存", 0, 1, "001");  // still in collection
    // Without a fonds-scope right the user's own fonds.
    EXPECT_EQ(searchFor("城市"), "检索结果[文书档案[案卷(1)],收文库(1)]");
    // The fonds of the right; its text after the last comma is no entry.
    giveFondsScope(10, "x,001,002,003");
    KeywordSearch k(s(), "001");
    EXPECT_EQ(k.ArchiveScope(), "(  (STATUS=0 AND ATTR=0)  AND (QZH in ('x','001','002'))) ");
    k.NewSearch("城市");
    EXPECT_EQ(Shape(k.root()), "检索结果[文书档案[案卷(2)],收文库(1)]");
    // Without a fonds at all nothing limits the fonds.
    run("DELETE FROM S_ROLERIGHT");
    KeywordSearch any(s(), "");
    any.NewSearch("城市");
    EXPECT_EQ(Shape(any.root()), "检索结果[文书档案[案卷(3)],收文库(1)]");
}

TEST_P(KeywordSearchTest, TheUserCodeOfTheScopeIsBound)
{
    addUser(11, 12, "o'brien");
    logIn(11);
    addVolume(3, "城市规划002", 0, 0, "002");
    giveFondsScope(11, "002,");
    KeywordSearch k(s(), "001");
    EXPECT_EQ(k.ArchiveScope(), "(  (STATUS=0 AND ATTR=0)  AND (QZH in ('002'))) ");
    k.NewSearch("城市");
    ASSERT_NE(Find(k, "d_vol3"), nullptr);
    EXPECT_EQ(Find(k, "d_vol3")->record.HitCount, 1);
    EXPECT_EQ(count("D_VOL3", Find(k, "d_vol3")->record.WhereText + " AND QZH='002'"), 1);
}

TEST_P(KeywordSearchTest, TypesWithoutVolumesAndMissingTablesAndThePushCopysScope)
{
    // 科技档案 has no tables at all; 照片档案 has files only.
    run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(0,1,0,0,2,7,'科技档案',0)");
    run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(0,0,0,0,3,8,'照片档案',0)");
    defineCatalogedTable("D_FILE8", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                                     {"TITLE", "题名", 1, 254, 0, 0, 0, 0, 0},
                                     {"ATTR", "属性", 3, 0, 0, 0, 1, 21, 0},
                                     {"QZH", "全宗号", 1, 16, 0, 0, 0, 21, 0},
                                     {"STATUS", "状态", 3, 0, 0, 0, 1, 21, 0}});
    run("INSERT INTO D_FILE8(DID,TITLE,ATTR,QZH,STATUS) VALUES(1,'城市[1]',0,'001',0)");
    run("INSERT INTO D_FILE8(DID,TITLE,ATTR,QZH,STATUS) VALUES(2,'城市规划草图',1,'001',0)");
    KeywordSearch k(s(), "001");
    int steps = 0;
    k.NewSearch("城市", [&] { ++steps; });
    EXPECT_EQ(Shape(k.root()), "检索结果[文书档案[案卷(1)],照片档案(1),收文库(1)]");
    EXPECT_EQ(steps, 5) << "one step after each table counted";
    const ResultNode* photos = Find(k, "D_FILE8");
    ASSERT_NE(photos, nullptr);
    EXPECT_EQ(photos->image, 2);
    EXPECT_EQ(photos->selectedImage, 3);
    // Brackets of a type without volumes are a plain pattern.
    k.NewSearch("[1]");
    ASSERT_NE(Find(k, "D_FILE8"), nullptr);
    EXPECT_FALSE(Find(k, "D_FILE8")->record.WhereText.contains("escape"));

    // The push workbench's copy: any ATTR, no role fonds, no literal brackets.
    giveFondsScope(10, "002,");
    KeywordSearch push(s(), "001", {false, false});
    EXPECT_EQ(push.ArchiveScope(), "(  (STATUS=0)  AND (QZH='001')) ");
    push.NewSearch("城市");
    EXPECT_EQ(Shape(push.root()), "检索结果[文书档案[案卷(1),文件(1)],照片档案(2),收文库(1)]");
    addVolume(3, "[A]");
    push.NewSearch("[A]");
    ASSERT_NE(Find(push, "d_vol3"), nullptr);
    EXPECT_FALSE(Find(push, "d_vol3")->record.WhereText.contains("escape"));
}

TEST_P(KeywordSearchTest, RefinementNarrowsByTheWordsInTheirOrder)
{
    KeywordSearch k(s(), "001");
    k.NewSearch("城市  规划");
    ASSERT_TRUE(k.Refine("通知"));
    EXPECT_EQ(Shape(k.root()), "检索结果[收文库(1)]");
    EXPECT_TRUE(Find(k, "W_QT5")->record.WhereText.contains(" AND "));
    EXPECT_EQ(count("W_QT5", Find(k, "W_QT5")->record.WhereText), 1);

    // A refinement "a b" wants a, and b after it, in one field.
    k.NewSearch("规划");
    EXPECT_EQ(Shape(k.root()), "检索结果[文书档案[案卷(1),文件(1)],收文库(1)]");
    ASSERT_TRUE(k.Refine("规划 城市"));
    EXPECT_EQ(Shape(k.root()), "检索结果") << "城市 comes before 规划 everywhere";
    k.NewSearch("规划");
    ASSERT_TRUE(k.Refine("城市 规划"));
    EXPECT_EQ(Shape(k.root()), "检索结果[文书档案[案卷(1)],收文库(1)]");
    // The counts follow the refinement.
    addVolume(3, "城市规划档案续", 0, 0);
    k.NewSearch("规划");
    EXPECT_EQ(Shape(k.root()), "检索结果[文书档案[案卷(2),文件(1)],收文库(1)]");
    ASSERT_TRUE(k.Refine("续"));
    EXPECT_EQ(Shape(k.root()), "检索结果[文书档案[案卷(1)]]");
    EXPECT_EQ(Find(k, "d_vol3")->record.HitCount, 1);
    // A quote in a refinement is a literal.
    addVolume(4, "O'Neil 规划", 0, 0);
    k.NewSearch("规划");
    ASSERT_TRUE(k.Refine("O'Neil"));
    EXPECT_EQ(Shape(k.root()), "检索结果[文书档案[案卷(1)]]");
}

TEST_P(KeywordSearchTest, AFailingRefinementCountStopsWithTheError)
{
    KeywordSearch k(s(), "001");
    k.NewSearch("城市");
    ASSERT_EQ(Shape(k.root()), "检索结果[文书档案[案卷(1)],收文库(1)]");
    run("DROP TABLE W_QT5");
    db().forgetStatements();
    EXPECT_FALSE(k.Refine("规划"));
    EXPECT_FALSE(k.error().isEmpty());
    // The library was visited first (from the last node) and stays as it was.
    EXPECT_EQ(Shape(k.root()), "检索结果[文书档案[案卷(1)],收文库(1)]");
    // A count that fails in a new search counts 0.
    k.NewSearch("城市");
    EXPECT_EQ(Shape(k.root()), "检索结果[文书档案[案卷(1)]]");
}

PELOR_BOTH_BACKENDS(KeywordSearchTest);

// SPDX-License-Identifier: GPL-3.0-or-later
// The keyword search over every library: the live volume and file tables of every archive type
// and every document library are counted for the words typed, the tables with hits gathered in
// a result tree under "检索结果", and a result narrowed by further words ("结果中检索"). Each
// node of the tree owns its m_jd record (the table's conditions and count), freed with it.
//
// Words enter the statements only as literals with their quotes doubled; table names are made
// only of S_DALX codes and W_WJKGL row numbers, column names only of the field catalogue, both
// checked as plain names; the user code of the fonds scope is bound.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace pelor {

class Database;
class Dialect;
struct Session;

// The record of one node. Table nodes carry all five fields; the root and the archive-type group
// nodes carry empty ones.
struct m_jd {
    QString RefineTemplate;  // scope AND the OR over the text fields of LIKE '%@@@@@@@@@@%'
    QString SelectText;      // "SELECT  " field " AS " name, … " FROM " table: marks a table node
    QString WhereText;       // scope AND the keyword condition, refinements appended
    QString TableName;
    qint32 HitCount = 0;
};

// The images of the tree's nodes.
namespace kkjs_images {
inline constexpr int File = 0;           // a file table, a document library
inline constexpr int Root = 1;           // "检索结果", "无检索结果"
inline constexpr int Group = 2;          // an archive type (selected: GroupSelected)
inline constexpr int GroupSelected = 3;
inline constexpr int NoPicture = 4;      // an electronic file whose type has no picture
inline constexpr int Volume = 5;
}  // namespace kkjs_images

struct ResultNode {
    QString text;
    int image = kkjs_images::Root;
    int selectedImage = kkjs_images::Root;
    m_jd record;
    ResultNode* parent = nullptr;
    std::vector<std::unique_ptr<ResultNode>> children;

    ResultNode* add(const QString& caption, int img, int selectedImg, m_jd rec = {});
    bool isTable() const { return !record.SelectText.isEmpty(); }
};

// How a search is scoped; the window's defaults, the push workbench's copy sets both off.
struct KeywordSearchOptions {
    // The archive tables hold only archived rows (ATTR=0) of the fonds of the user's role rights
    // (else of the window's fonds copy); off: any ATTR, the fonds copy alone.
    bool archivedAndRoleFonds = true;
    // The last word's first "[" and "]" are literal in the tables of types with volumes.
    bool literalBrackets = true;
};

// The placeholder of a refinement template.
inline constexpr char kRefinePlaceholder[] = "@@@@@@@@@@";

// The words of a keyword text: split at each blank, several blanks counting as one; a leading
// or trailing blank gives an empty word (which matches every non-null text).
QStringList KeywordWords(const QString& text);

// The condition that the field holds every word (the last one, when asked, with its brackets
// literal and ESCAPE '\').
QString FieldKeywordCondition(const Dialect& d, const QString& column, const QStringList& words,
                              bool literalBrackets);

// What one table gives a search: its m_jd, the count run or not.
struct TableConditions {
    bool ok = false;           // the field catalogue was read
    QString selectText;
    QString keywordCondition;  // " (" scope " and " keyword OR ") "
    QString refineTemplate;
};

// Reads the text fields of F_<table> once (FIELDTYPE 1, FCATTR not 21) and builds the table's
// conditions. Not ok for a name that is no plain name or a catalogue that cannot be read.
TableConditions BuildTableConditions(Database& db, const QString& table, const QString& scope,
                                     const QStringList& words, bool literalBrackets);

// COUNT(*) of the table under the condition; 0 when the statement fails.
int CountHits(Database& db, const QString& table, const QString& where);

// The refinement of a template for a keyword text: blanks become "%", quotes are doubled.
QString RefinementOf(const QString& refineTemplate, const QString& text);

class KeywordSearch {
public:
    // fonds: the copy of the user's fonds the window took when it was made.
    KeywordSearch(Session& s, QString fonds, KeywordSearchOptions options = {});
    ~KeywordSearch();

    // The scope of the archive tables: live (and archived) rows, limited to the fonds of the
    // user's fonds-scope right, else to the fonds copy.
    QString ArchiveScope() const;
    static QString LibraryScope() { return QStringLiteral(" (STATUS=0) "); }

    // A new search: the tree becomes "检索结果" with a node per table with hits. between runs
    // after every table counted (the window lets its events run).
    void NewSearch(const QString& text, const std::function<void()>& between = {});
    // Narrows every table node by the text; nodes left without hits go, and groups left empty.
    // False when a count failed: the refinement stopped there, error() tells why.
    bool Refine(const QString& text, const std::function<void()>& between = {});

    // The tree as "无检索结果" alone (a window just made), or empty (重新检索).
    void ShowNoResult();
    void Clear() { m_root.reset(); }

    ResultNode* root() const { return m_root.get(); }
    // Every node in tree order (the root first); its size is the number of nodes.
    std::vector<ResultNode*> nodes() const;
    QString error() const { return m_error; }
    const QString& fonds() const { return m_fonds; }

private:
    // Counts one table into a node's record; false when its catalogue could not be read.
    bool countTable(const QString& table, const QString& scope, const QStringList& words, bool brackets,
                    m_jd& out);
    bool refineNode(ResultNode* node, const QString& text, const std::function<void()>& between);

    Session& m_s;
    QString m_fonds;
    KeywordSearchOptions m_options;
    std::unique_ptr<ResultNode> m_root;
    QString m_error;
};

}  // namespace pelor

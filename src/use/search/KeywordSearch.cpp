// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/search/KeywordSearch.h"

#include "controls/grid/ArchiveGrid.h"
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"
#include "core/UserState.h"

#include <utility>

namespace pelor {

namespace {

// Counted in characters, not words: KeywordWords cuts what follows each blank to this length. A
// text without a blank is never cut.
constexpr int kRestLimit = 300;

// The result starts with " and ", so it can only follow a condition that already stands. For the
// word ab it appends: and column LIKE '%ab%'.
QString Contains(const Dialect& d, const QString& column, const QString& word)
{
    return QStringLiteral(" and ") + column + QStringLiteral(" LIKE ")
           + d.textLiteral(QLatin1Char('%') + word + QLatin1Char('%'));
}

// The fonds list of a fonds-scope right: every entry ended by a comma, quoted; the text after
// the last comma is not an entry.
QString FondsList(const Dialect& d, const QString& bz)
{
    // Entries are quoted as they stand, without trimming: "A01,B02,C" gives 'A01','B02', while
    // "A01" without a comma gives an empty string, which ArchiveScope turns into a condition that
    // matches nothing.
    QStringList items;
    QString rest = bz;
    for (qsizetype at = rest.indexOf(QLatin1Char(',')); at >= 0; at = rest.indexOf(QLatin1Char(','))) {
        items << d.textLiteral(rest.left(at));
        rest = rest.mid(at + 1);
    }
    return items.join(QLatin1Char(','));
}

}  // namespace

// The parent owns the new node through a unique_ptr, so the returned pointer stays valid while
// more siblings are added and dies when the node is erased or the tree replaced. The raw parent
// pointer is what refineNode uses to take a node out of its parent.
ResultNode* ResultNode::add(const QString& caption, int img, int selectedImg, m_jd rec)
{
    auto node = std::make_unique<ResultNode>();
    node->text = caption;
    node->image = img;
    node->selectedImage = selectedImg;
    node->record = std::move(rec);
    node->parent = this;
    children.push_back(std::move(node));
    return children.back().get();
}

// The list is never empty, because the remainder is appended after the loop: "" gives one empty
// word, " a" gives an empty word and a. Blanks after the first are trimmed off the remainder, so
// "a  b" gives a and b with nothing between.
QStringList KeywordWords(const QString& text)
{
    QStringList words;
    QString rest = text;
    for (qsizetype at = rest.indexOf(QLatin1Char(' ')); at >= 0; at = rest.indexOf(QLatin1Char(' '))) {
        words << TrimLow(rest.left(at));
        rest = TrimLow(rest.mid(at + 1).left(kRestLimit));
    }
    words << rest;
    return words;
}

QString FieldKeywordCondition(const Dialect& d, const QString& column, const QStringList& words,
                              bool literalBrackets)
{
    // The true seed lets each word be appended with its leading " and ". All words must occur in
    // the same column, in whatever order: a and b become (1=1) and column LIKE '%a%' and column
    // LIKE '%b%'.
    QString c = QStringLiteral(" (1=1) ");
    for (qsizetype i = 0; i + 1 < words.size(); ++i)
        c += Contains(d, column, words[i]);
    const QString last = words.isEmpty() ? QString() : words.last();
    // SearchTerm supplies the operator together with the pattern, so only the column name is put
    // before it. The earlier words go through Contains in both cases.
    if (literalBrackets)
        c += QStringLiteral(" and ") + column + ArchiveGrid::SearchTerm(d, last);
    else
        c += Contains(d, column, last);
    return QStringLiteral(" (") + c + QStringLiteral(") ");
}

TableConditions BuildTableConditions(Database& db, const QString& table, const QString& scope,
                                     const QStringList& words, bool literalBrackets)
{
    TableConditions out;
    // A table name cannot be bound as a parameter, so it is checked here before it is joined into
    // the statements.
    if (!IsPlainIdentifier(table))
        return out;
    const Dialect& d = db.dialect();
    Query q(db);
    if (!q.open(QStringLiteral("SELECT FIELDNAME,CHNAME,FIELDTYPE FROM F_") + table
                + QStringLiteral(" WHERE FCATTR<>21 ORDER BY DID")))
        return out;
    QStringList listed;
    // Both OR chains start from a false term. A table without a single text field therefore keeps
    // " 1=0 " and counts no hits instead of matching every row.
    QString keyword = QStringLiteral(" 1=0 ");
    QString pattern = QStringLiteral(" 1=0 ");
    const QString placeholder = QLatin1Char('%') + QLatin1String(kRefinePlaceholder) + QLatin1Char('%');
    for (; !q.eof(); q.next()) {
        const QString name = TrimLow(q.text(QStringLiteral("FIELDNAME")));
        if (!IsPlainIdentifier(name))
            continue;
        // Every accepted field goes into the select list, but only those of FIELDTYPE 1 reach the
        // conditions below, so a result can show columns that were not searched.
        listed << name + QStringLiteral(" AS ") + d.quoteAlias(TrimLow(q.text(QStringLiteral("CHNAME"))));
        if (TrimLow(q.value(QStringLiteral("FIELDTYPE")).toString()) != QLatin1String("1"))
            continue;
        const QString column = d.sqlName(name);
        keyword += QStringLiteral(" OR ") + FieldKeywordCondition(d, column, words, literalBrackets);
        pattern += QStringLiteral(" OR ") + column + QStringLiteral(" LIKE ") + d.textLiteral(placeholder);
    }
    out.ok = true;
    out.selectText = QStringLiteral("SELECT  ") + listed.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + table;
    // The inner brackets hold the OR chain together. Without them AND would bind tighter, and a
    // hit in the second field would pass without meeting the scope.
    out.keywordCondition = QStringLiteral(" (") + scope + QStringLiteral(" and (") + keyword + QStringLiteral(")) ");
    out.refineTemplate = QStringLiteral(" (") + scope + QStringLiteral(" and (") + pattern + QStringLiteral(")) ");
    return out;
}

int CountHits(Database& db, const QString& table, const QString& where)
{
    if (!IsPlainIdentifier(table))
        return 0;
    bool ok = false;
    const QVariant n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where, {}, &ok);
    return ok ? n.toInt() : 0;
}

// The text becomes one pattern, so its words must occur in the order typed, unlike in a new
// search: "ab cd" turns '%@@@@@@@@@@%' into '%ab%cd%'.
QString RefinementOf(const QString& refineTemplate, const QString& text)
{
    QString words = text;
    words.replace(QLatin1Char(' '), QLatin1Char('%'));
    // The text lands inside a literal that the template has already opened and closed, so the
    // quotes are doubled here and no outer quotes are added.
    words.replace(QLatin1Char('\''), QLatin1String("''"));
    QString out = refineTemplate;
    out.replace(QLatin1String(kRefinePlaceholder), words);
    return out;
}

KeywordSearch::KeywordSearch(Session& s, QString fonds, KeywordSearchOptions options)
    : m_s(s), m_fonds(std::move(fonds)), m_options(options)
{
}

KeywordSearch::~KeywordSearch() = default;

// A non-blank right decides alone and the fonds copy is not looked at: "A01,B02," adds QZH in
// ('A01','B02') to the status condition. With a blank right the fonds copy limits the rows to one
// QZH, and if that is empty too, only the status condition remains.
QString KeywordSearch::ArchiveScope() const
{
    Database& db = m_s.db();
    const Dialect& d = db.dialect();
    QString scope = m_options.archivedAndRoleFonds ? QStringLiteral(" (STATUS=0 AND ATTR=0) ") : QStringLiteral(" (STATUS=0) ");
    QString bz;
    if (m_options.archivedAndRoleFonds) {
        Query q(db);
        if (q.open(QStringLiteral("select bz from s_roleright where gnid=99998 and jsid in (select jsid from "
                                  "s_userrole where yhid in (select did from s_user where ")
                       + d.equalsIgnoringCase(QStringLiteral("usercode")) + QStringLiteral("))"),
                   {StateOf(m_s).CurrentUser.UserCode})
            && !q.eof())
            bz = q.text(QStringLiteral("bz"));
    }
    if (!TrimLow(bz).isEmpty()) {
        const QString list = FondsList(d, bz);
        // A right without one whole entry opens no fonds.
        const QString limit = list.isEmpty() ? QStringLiteral("(1=0)") : QStringLiteral("(QZH in (") + list + QStringLiteral("))");
        scope = QStringLiteral("( ") + scope + QStringLiteral(" AND ") + limit + QStringLiteral(") ");
    } else if (!m_fonds.isEmpty()) {
        scope = QStringLiteral("( ") + scope + QStringLiteral(" AND (QZH=") + d.textLiteral(m_fonds) + QStringLiteral(")) ");
    }
    return scope;
}

// The condition counted is the same one stored in WhereText, so the record's count and condition
// agree from the start, and refineNode relies on that when it appends to WhereText. On false, out
// is left untouched.
bool KeywordSearch::countTable(const QString& table, const QString& scope, const QStringList& words, bool brackets,
                               m_jd& out)
{
    const TableConditions c = BuildTableConditions(m_s.db(), table, scope, words, brackets);
    if (!c.ok)
        return false;
    out.RefineTemplate = c.refineTemplate;
    out.SelectText = c.selectText;
    out.WhereText = c.keywordCondition;
    out.TableName = table;
    out.HitCount = CountHits(m_s.db(), table, c.keywordCondition);
    return true;
}

// Words and archive scope are worked out once and shared by all tables. Replacing the root frees
// the former tree, so node pointers taken earlier are dead from then on. The loops keep adding to
// m_root, so between must not clear or replace the tree.
void KeywordSearch::NewSearch(const QString& text, const std::function<void()>& between)
{
    m_error.clear();
    const QStringList words = KeywordWords(text);
    const QString scope = ArchiveScope();
    m_root = std::make_unique<ResultNode>();
    m_root->text = QStringLiteral("检索结果");
    const auto step = [&] {
        if (between)
            between();
    };

    struct TypeRow {
        QString code, name;
        bool hasVolumes;
    };
    // The types are read completely and the query's block ends before the first table is counted,
    // so between runs without this query still open. The libraries below are read the same way.
    std::vector<TypeRow> types;
    {
        Query q(m_s.db());
        if (q.open(QStringLiteral("SELECT CODE,CHNAME,HASVOL FROM S_DALX WHERE STATUS=0 ORDER BY DID")))
            for (; !q.eof(); q.next())
                types.push_back({TrimLow(q.text(QStringLiteral("CODE"))), TrimLow(q.text(QStringLiteral("CHNAME"))),
                                 q.value(QStringLiteral("HASVOL")).toInt() == 1});
    }
    for (const TypeRow& t : types) {
        if (t.hasVolumes) {
            m_jd volumes, files;
            const bool volOk = countTable(QStringLiteral("d_vol") + t.code, scope, words, m_options.literalBrackets, volumes);
            step();
            // It stays false when the volume table failed, so the file table is then not tried and
            // the whole type is skipped. The type is also skipped when only its file table failed,
            // even if volumes had hits.
            bool fileOk = false;
            if (volOk) {
                fileOk = countTable(QStringLiteral("d_file") + t.code, scope, words, m_options.literalBrackets, files);
                step();
            }
            if (!fileOk || volumes.HitCount + files.HitCount <= 0)
                continue;  // a type that failed is passed over
            // The group gets no record, which is how refineNode tells it from a table node. With 3
            // volumes and no files it holds the single child 案卷(3).
            ResultNode* group = m_root->add(t.name, kkjs_images::Group, kkjs_images::GroupSelected);
            if (volumes.HitCount > 0) {
                const QString caption = QStringLiteral("案卷(%1)").arg(volumes.HitCount);
                group->add(caption, kkjs_images::Volume, kkjs_images::Volume, std::move(volumes));
            }
            if (files.HitCount > 0) {
                const QString caption = QStringLiteral("文件(%1)").arg(files.HitCount);
                group->add(caption, kkjs_images::File, kkjs_images::File, std::move(files));
            }
        } else {
            // A type without volumes has one table, so its node hangs directly under the root: it
            // has the group image but carries a record and is narrowed like a table. Brackets are
            // not treated as literal here, whatever the option says.
            m_jd files;
            const bool ok = countTable(QStringLiteral("D_FILE") + t.code, scope, words, false, files);
            step();
            if (ok && files.HitCount > 0) {
                const QString caption = t.name + QStringLiteral("(%1)").arg(files.HitCount);
                m_root->add(caption, kkjs_images::Group, kkjs_images::GroupSelected, std::move(files));
            }
        }
    }

    std::vector<std::pair<QString, QString>> libraries;
    {
        Query q(m_s.db());
        if (q.open(QStringLiteral("SELECT DID,WJKMC FROM W_WJKGL WHERE TBLTYPE=0 ORDER BY DID")))
            for (; !q.eof(); q.next())
                libraries.emplace_back(TrimLow(q.text(QStringLiteral("DID"))), TrimLow(q.text(QStringLiteral("WJKMC"))));
    }
    for (const auto& [did, name] : libraries) {
        m_jd rows;
        // Libraries take the status condition alone; neither ATTR nor the fonds limit of the
        // archive scope applies to them.
        const bool ok = countTable(QStringLiteral("W_QT") + did, LibraryScope(), words, false, rows);
        step();
        if (ok && rows.HitCount > 0) {
            const QString caption = name + QStringLiteral("(%1)").arg(rows.HitCount);
            m_root->add(caption, kkjs_images::File, kkjs_images::File, std::move(rows));
        }
    }
}

// Without a tree there is nothing to narrow, which counts as success. After a failure the nodes
// already handled stay narrowed or removed, since nothing is put back.
bool KeywordSearch::Refine(const QString& text, const std::function<void()>& between)
{
    m_error.clear();
    return !m_root || refineNode(m_root.get(), text, between);
}

// Children before their parent, the last first: the tree's nodes from the last to the first.
bool KeywordSearch::refineNode(ResultNode* node, const QString& text, const std::function<void()>& between)
{
    // A call may erase the child it was given, so the walk goes backwards: removing child 2 leaves
    // 0 and 1 in their places. The index is signed because it ends at -1.
    for (auto i = qsizetype(node->children.size()) - 1; i >= 0; --i)
        if (!refineNode(node->children[size_t(i)].get(), text, between))
            return false;
    ResultNode* parent = node->parent;
    if (!parent)
        return true;  // the root stays
    // Erasing destroys the node itself, including the record r refers to, so the function must
    // return after calling this without touching either.
    const auto remove = [parent, node] {
        auto& siblings = parent->children;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == node) {
                siblings.erase(it);
                return;
            }
    };
    m_jd& r = node->record;
    // Both texts empty means a group. Its children have been handled by now, so an empty list here
    // means none of them kept a hit.
    if (r.RefineTemplate.isEmpty() && r.SelectText.isEmpty()) {
        if (node->children.empty())
            remove();
        return true;
    }
    if (r.RefineTemplate.isEmpty() || r.SelectText.isEmpty())
        return true;
    const QString refinement = RefinementOf(r.RefineTemplate, text);
    Database& db = m_s.db();
    bool ok = false;
    const QVariant n = IsPlainIdentifier(r.TableName)
                           ? db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + r.TableName + QStringLiteral(" WHERE ")
                                           + r.WhereText + QStringLiteral(" AND ") + refinement,
                                       {}, &ok)
                           : QVariant();
    if (between)
        between();
    if (!ok) {
        m_error = db.lastError();
        return false;
    }
    const int count = n.toInt();
    if (count < 1) {
        remove();
        return true;
    }
    // The condition grows only after a successful count above zero, so it always matches HitCount,
    // and a further refinement narrows this result rather than the first one.
    r.WhereText += QStringLiteral(" AND ") + refinement;
    r.HitCount = count;
    // The caption is cut at its first bracket and given the new count: 案卷(12) becomes 案卷(4).
    node->text = node->text.section(QLatin1Char('('), 0, 0) + QStringLiteral("(%1)").arg(count);
    return true;
}

void KeywordSearch::ShowNoResult()
{
    m_root = std::make_unique<ResultNode>();
    m_root->text = QStringLiteral("无检索结果");
}

// The pointers are borrowed from the tree and hold only until it is next refined, cleared or
// searched anew. A cleared tree gives an empty list.
std::vector<ResultNode*> KeywordSearch::nodes() const
{
    std::vector<ResultNode*> out;
    std::function<void(ResultNode*)> walk = [&](ResultNode* n) {
        out.push_back(n);
        for (const auto& c : n->children)
            walk(c.get());
    };
    if (m_root)
        walk(m_root.get());
    return out;
}

}  // namespace pelor

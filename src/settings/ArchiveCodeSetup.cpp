// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveCodeSetup.h"

#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"
#include "settings/ArchiveRuleFields.h"

#include <algorithm>

namespace pelor {

namespace {

// Holds the editing state behind the archival-code window, from picking a level in the tree to
// storing its rule. Load builds the tree, and Choose must follow it, since it resolves indexes
// against those nodes and reads the level's fields, code fields and stored rule. AddField and
// AddConnector then extend the working rule and rebuild the shown text from it, and Save writes
// the rule for the chosen level. Only childless nodes whose table begins with D_FILE or D_VOL
// carry a rule; project tables do not.
bool isRuleLevel(const QString& table)
{
    return table.startsWith(QStringLiteral("D_FILE")) || table.startsWith(QStringLiteral("D_VOL"));
}

// Start and length are kept to one digit: 12 becomes 9 and -3 becomes 0.
int oneDigit(int v) { return std::clamp(v, 0, 9); }

}  // namespace

ArchiveCodeSetup::ArchiveCodeSetup(Session& session) : m_session(session) {}

void ArchiveCodeSetup::Load()
{
    m_nodes.clear();
    TreeNode root;
    root.caption = QStringLiteral("档案数据");
    root.expanded = true;
    Query q(m_session.db());
    if (q.open(QStringLiteral("SELECT DID,CODE,CHNAME,GLMS,HASVOL FROM S_DALX WHERE STATUS=0 ORDER BY DID"))) {
        for (; !q.eof(); q.next()) {
            TreeNode type;
            type.caption = TrimLow(q.text(QStringLiteral("CHNAME")));
            // The type node has an empty table name, so isRuleLevel rejects it even when it has no
            // level nodes.
            type.data = TSFWRec{type.caption, QString(), q.integer(QStringLiteral("GLMS")),
                                q.integer(QStringLiteral("CODE")), q.integer(QStringLiteral("HASVOL")) == 1 ? 1 : 0};
            AddLibraryNodes(m_session, type.children, 1, QStringLiteral("SELECT * FROM S_DALX WHERE DID=?"),
                            {q.value(QStringLiteral("DID"))});
            root.children.append(type);
        }
    }
    // The root is added even if the query fails, so the tree then shows a root without types.
    m_nodes.append(root);
}

void ArchiveCodeSetup::Choose(int type, int level)
{
    m_shown.clear();
    m_chosen = false;
    m_level = TSFWRec{};
    m_codeFields.clear();
    if (m_nodes.isEmpty())
        return;
    const TreeNodes& types = m_nodes.first().children;
    // The search starts at the root and descends only while the indexes are valid: a bad type
    // index selects the root, and a bad level index selects the type node.
    const TreeNode* node = &m_nodes.first();
    if (type >= 0 && type < types.size()) {
        node = &types[type];
        m_typeName = node->caption;
        if (level >= 0 && level < node->children.size())
            node = &node->children[level];
    }
    m_chosen = true;
    m_hasChildren = !node->children.isEmpty();
    // A node whose data holds no TSFWRec leaves m_level at the blank record set above.
    if (const auto* rec = std::get_if<TSFWRec>(&node->data))
        m_level = *rec;
    if (!m_hasChildren && isRuleLevel(m_level.TableName)) {
        m_rule.clear();
        m_fields.clear();
        // A failed field read is reported but does not stop the stored rule from being loaded and
        // shown.
        if (!ReadRuleFields(m_session, m_level.TableName, FieldScope::BelowSystem, m_fields))
            MsgInfo(m_session.prompter, QStringLiteral("初始化字段错误！"));
        ReadArchiveCodeRule(m_session, m_level.Code, m_level.TableName, m_rule);
        m_shown = CodeRuleText(m_rule);
    } else if (!m_hasChildren) {
        m_fields.clear();
    }
    m_codeFields = CodeFieldNames(m_session, m_level.TableName);
}

void ArchiveCodeSetup::append(const ArchiveCodePart& part)
{
    m_rule.append(part);
    m_shown = CodeRuleText(m_rule);
}

void ArchiveCodeSetup::AddField(const QString& caption, bool whole, int start, int length,
                                const CodeColumnPicker& pick)
{
    const QString name = TrimLowRight(caption);
    // The caption is matched against the loaded field list, which supplies the FIELDNAME that the
    // rule has to store; a caption not in the list adds nothing.
    const auto it = std::find_if(m_fields.cbegin(), m_fields.cend(),
                                 [&](const TColInfo& f) { return f.ChName == name; });
    if (name.isEmpty() || it == m_fields.cend())
        return;
    ArchiveCodePart part;
    part.text = name;
    part.fieldName = it->FieldName;
    // A partial field is decided first, so a code field taken in part is cut by position and never
    // opens the picker.
    if (!whole) {
        part.kind = CodePartKind::FieldPart;
        part.start = oneDigit(start);
        part.length = oneDigit(length);
    } else if (m_codeFields.contains(name)) {
        const auto column = pick ? pick(m_level.TableName, name) : std::nullopt;
        // With no picker, a cancelled choice or a column without a Chinese name, the rule stays as
        // it was.
        if (!column || column->ChName.isEmpty())
            return;
        part.kind = CodePartKind::CodeColumn;
        part.column = column->ChName;
    } else {
        part.kind = CodePartKind::WholeField;
    }
    append(part);
}

void ArchiveCodeSetup::AddConnector(const QString& text)
{
    const QString connector = TrimLow(text);
    if (m_shown.isEmpty() || connector.isEmpty())
        return;
    ArchiveCodePart part;
    part.text = connector;
    append(part);
}

void ArchiveCodeSetup::Clear()
{
    m_rule.clear();
    m_shown.clear();
}

void ArchiveCodeSetup::Save()
{
    if (!m_chosen)
        return;
    // The checks run from silent to spoken to silent: nothing chosen does nothing, a branch node
    // asks for a library, and a leaf without a rule table does nothing.
    if (m_hasChildren) {
        MsgInfo(m_session.prompter, QStringLiteral("请选则档案库！"));
        return;
    }
    if (!isRuleLevel(m_level.TableName))
        return;
    const CodeRuleOwner owner{m_level.Code, m_level.TableName, m_typeName, m_level.Caption};
    const bool saved = SaveArchiveCodeRule(m_session, owner, m_rule);
    m_rule.clear();
    if (saved) {
        MsgInfo(m_session.prompter, QStringLiteral("保存成功！"));
    } else {
        m_shown.clear();
        MsgInfo(m_session.prompter, QStringLiteral("保存失败！"));
    }
}

}  // namespace pelor

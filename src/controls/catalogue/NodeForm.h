// SPDX-License-Identifier: GPL-3.0-or-later
// The logic of the node form "目录树管理" that adds and edits S_MLS rows: what a showing sets, the
// fonds and archive-type lists, the checks of 确定 and the save. The form (forms/TPelorDicFrm)
// shows it; tests drive it with a scripted prompter and a scripted condition builder.
#pragma once

#include "controls/catalogue/CatalogueNodes.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace pelor {

struct Session;

// The arguments of a showing.
struct NodeFormContext {
    int mode = 1;  // 1 add, 2 edit
    QString kindCode = QStringLiteral("1121");
    QString Qzh;
    QString Datatype = QStringLiteral("0");
    int UserDid = 0;
    std::optional<TreeRec> node;  // add: the parent (none at the top level); edit: the node
    int RovVolType = 0;
    QString RovLimit;
    QString tableName;
    bool copyFondsPage = false;  // the page of one new fonds node of "复制全宗节点"
};

// What the user typed and chose.
struct NodeFormEntry {
    int kind = -1;  // add page: the kind chosen (-1 none)
    QString name;
    QString code;
    QString remark;
    int typeCode = -1;   // the archive type chosen in DaTypeList
    QString fondsQzh;    // the fonds chosen in QzComb
    bool fondsChosen = false;
};

// One item of the fonds or type list: its name and the code it carries.
struct CodeItem {
    QString name;
    QString code;
};

// The new fonds node a fonds copy pastes under.
struct FondsCopyTarget {
    QString DID;
    QString QZH;
    QString LIBCODE;
    QString JDDM;
};

// The TYPE of a new row by the tree variant and the data nodes' TYPE.
int NewNodeType(const QString& datatype, int rovVolType);

class NodeFormLogic {
public:
    explicit NodeFormLogic(Session& session);

    // Shows the condition builder on a table: true with the condition, false when cancelled.
    std::function<bool(QString& condition, const QString& table)> conditionBuilder;

    // What a showing sets; the results are cleared.
    void Show(const NodeFormContext& context);
    const NodeFormContext& context() const { return m_ctx; }
    bool editing() const { return m_ctx.mode == 2; }
    QString title() const { return m_title; }
    // Edit page: the kind edited, its label text and the type's name.
    int editKind() const { return m_editKind; }
    QString kindLabel() const { return m_kindLabel; }
    QString typeName() const { return m_typeName; }
    // Add page: whether kind 0 to 3 may be chosen.
    bool kindEnabled(int kind) const;

    QList<CodeItem> FillFondsList() const;
    QList<CodeItem> FillTypeList() const;

    // 确定: the checks, then the save; true when the form closes with OK.
    bool SureBtnClick(const NodeFormEntry& entry);
    void CancelBtnClick();
    // Whether the fonds code is used by a node already.
    bool IsNewFonds(const QString& qzh) const;

    // Results, read by the tree after the form closed.
    bool okFlag() const { return m_ok; }
    bool cancelled() const { return m_cancelled; }
    const TreeRec& saved() const { return m_saved; }
    const FondsCopyTarget& fondsCopyTarget() const { return m_target; }
    void SetCopyFondsMode(bool on) { m_copyFonds = on; }
    bool copyFondsMode() const { return m_copyFonds; }
    void SetFormCancelled(bool on) { m_cancelled = on; }

private:
    bool SaveNode(const NodeFormEntry& entry);
    bool insertNode(TreeRec& rec);
    bool updateNode(const TreeRec& rec);
    void StoreFondsCopyTarget(const TreeRec& rec);
    void info(const QString& text) const;

    Session& m_session;
    NodeFormContext m_ctx;
    QString m_title;
    QString m_kindLabel;
    QString m_typeName;
    int m_editKind = -1;
    bool m_ok = false;
    bool m_cancelled = false;
    bool m_copyFonds = false;
    TreeRec m_saved;
    FondsCopyTarget m_target;
};

}  // namespace pelor

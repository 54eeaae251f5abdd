// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue tree ("目录树") that archive pages place beside their grids: the directory kept in
// S_MLS, loaded level by level, telling the page the table, the show mode and the record
// condition of the node picked. With HasMenu it also maintains the directory through its popup
// menu. Every node of a row carries its TreeRec (TreeRecRole); placeholders "temp" carry none.
#pragma once

#include "controls/catalogue/CatalogueNodes.h"
#include "controls/catalogue/CataloguePaste.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QTreeWidget>

class QAction;
class QMenu;

namespace pelor {

struct Session;
class TPelorDicFrm;
class TfrmCopyNode;

inline constexpr int TreeRecRole = Qt::UserRole;
inline constexpr int TreeImageRole = Qt::UserRole + 1;
inline constexpr int TreeSelectedImageRole = Qt::UserRole + 2;

class tPeLorDicTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit tPeLorDicTree(QWidget* parent = nullptr);
    ~tPeLorDicTree() override;

    // --- Properties set by the pages ------------------------------------------------------------
    void setConnecttion(Session* session) { m_session = session; }
    Session* Connecttion() const { return m_session; }
    QString Qzh;
    QString Datatype = QStringLiteral("0");
    int UserDid = 0;
    int RovVolType = 0;
    QString RovLimit;
    QString StatusWhere;
    bool HasMenu = false;
    QList<QIcon> PopupMenuImages;
    // The host's node images, by the indexes of the node kinds.
    void setImages(const QList<QIcon>& images) { m_images = images; }

    // --- Loading ----------------------------------------------------------------------------------
    void LoadTree();
    void ClearNodes();
    void ExpandFondsNode(QTreeWidgetItem* node);
    void ExpandDataNodes(QTreeWidgetItem* node);
    void Change(QTreeWidgetItem* node);

    void GetShowMode(int code, QString& tableName, QString& showMode);
    const LevelFlags& levelFlags() const { return m_flags; }

    // --- Menu commands -----------------------------------------------------------------------------
    QMenu* popupMenu() const { return m_menu; }
    QAction* menuItem(const QString& text) const;
    void PopupMenuPopup();
    void ResolveCopiedType(QTreeWidgetItem* node);
    void AddTopNode();
    void AddChildNode();
    void EditNode();
    void DeleteNode();
    void MoveNodeUp();
    void MoveNodeDown();
    void CopyNode();
    void PasteNodes();
    void CopyFondsNode();
    void ShowNodeProperties();

    // The node form and the copy form, made on first use and kept.
    TPelorDicFrm* nodeForm();
    TfrmCopyNode* copyForm();
    const TreeRecs& copyList() const { return m_copyList; }
    int copiedType() const { return m_copiedType; }
    int copiedKind() const { return m_copiedKind; }

    static bool hasRec(const QTreeWidgetItem* node);
    static TreeRec recOf(const QTreeWidgetItem* node);

signals:
    // The tree view's own change notification, before the tree's.
    void OnChange(QTreeWidgetItem* node);
    void OnRovChange(const QString& ashowlx, const QString& atbname, const QString& awhere,
                     const QString& QzhCode, int PLibCode);
    void OnRovUpdate(int PLibCode, const QString& TableName, const QString& Detail, const QString& Operation,
                     const QString& QzhCode);

private:
    void BuildPopupMenu();
    void LoadTopNodes();
    // Places the rows (taking their records) under the latest nodes of their parents.
    void placeRows(TreeRecs& rows);
    // A node under parent, or at the top level (attach), or apart from the tree.
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, TreeRec rec, bool created, bool attach = true);
    QTreeWidgetItem* AddRecordNode(QTreeWidgetItem* parent, const TreeRec& rec);
    void setRec(QTreeWidgetItem* node, const TreeRec& rec);
    void forget(QTreeWidgetItem* node);
    TreeLoadOptions options() const;
    QString tableOf(int libCode);
    void openError();
    void MoveNode(bool up);
    // The records of a node's loaded children, their loaded children with them.
    QList<CopySource> loadedChildren(QTreeWidgetItem* node) const;
    void PasteFondsCopy();

    Session* m_session = nullptr;
    QList<QIcon> m_images;
    LevelFlags m_flags;
    QMenu* m_menu = nullptr;
    // The latest node made for each DID: where rows find their parent.
    QHash<int, QTreeWidgetItem*> m_latest;
    TreeRecs m_copyList;
    int m_copiedType = -1;
    int m_copiedKind = -1;
    TPelorDicFrm* m_nodeForm = nullptr;
    TfrmCopyNode* m_copyForm = nullptr;
};

}  // namespace pelor

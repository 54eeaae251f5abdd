// SPDX-License-Identifier: GPL-3.0-or-later
// A single-line edit with a button that opens a tree of choices floating under it. Choosing a
// node puts its text and images into the edit; typing searches the tree and completes the text
// from the first matching node. Forms fill the choices through GetItems(); a node's code is its
// ComboCodeRole text, its images ComboImageRole and ComboStateRole.
#pragma once

#include <QIcon>
#include <QLineEdit>
#include <QList>
#include <QTreeWidget>

class QToolButton;

namespace pelor {

class TDIComboTree;

inline constexpr int ComboCodeRole = Qt::UserRole;
inline constexpr int ComboImageRole = Qt::UserRole + 1;
inline constexpr int ComboStateRole = Qt::UserRole + 2;

// The floating tree: a frameless top-level window that never takes the focus, so that typing
// stays in the edit.
class TDIScreenTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TDIScreenTreeView(TDIComboTree* combo);

    bool ShowCheckBox() const { return m_showCheckBox; }
    void setShowCheckBox(bool on);
    // Gives every node a check box while they are shown.
    void applyCheckBoxes();
    static void SetNodeChecked(QTreeWidgetItem* node, bool ticked);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    enum class Hit { Nowhere, Indent, CheckBox, Item, Right };
    Hit hitTest(QTreeWidgetItem* item, QPoint pos);

    TDIComboTree* m_combo;
    bool m_showCheckBox = false;
};

class TDIComboTree : public QLineEdit {
    Q_OBJECT
public:
    explicit TDIComboTree(QWidget* parent = nullptr);
    ~TDIComboTree() override;

    // The choices.
    QTreeWidget* GetItems() const { return m_tree; }
    TDIScreenTreeView* Tree() const { return m_tree; }
    QToolButton* Box() const { return m_box; }

    bool BoxCanClick = true;
    bool CanOnlySelLastLvl = false;
    bool DroppedDown() const { return m_droppedDown; }
    const QString& TypedText() const { return m_typedText; }

    int BoxWidth() const { return m_boxWidth; }
    void setBoxWidth(int width);
    int TreeHeight() const { return m_treeHeight; }
    void setTreeHeight(int height) { m_treeHeight = height; }
    void setIndent(int indent) { m_tree->setIndentation(indent); }
    void setShowRoot(bool on) { m_tree->setRootIsDecorated(on); }
    void setShowCheckBox(bool on) { m_tree->setShowCheckBox(on); }
    bool ShowCheckBox() const { return m_tree->ShowCheckBox(); }

    void setImages(const QList<QIcon>& images);
    void setStateImages(const QList<QIcon>& images);
    int ImageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    int StateIndex() const { return m_stateIndex; }
    void setStateIndex(int index);

    bool Flat() const { return m_flat; }
    void setFlat(bool on);
    bool AlwaysShowBorder() const { return m_alwaysShowBorder; }
    void setAlwaysShowBorder(bool on);
    bool BorderHot() const { return m_borderHot; }

    // The button's click: opens or closes the tree.
    void BoxClick();
    // Searches the tree for Value (exact for Enter, incremental while typing); true when a node
    // was chosen.
    bool FindNode(const QString& value, bool exact);
    // F3: the next node after Node containing Value.
    bool FindNextNode(const QString& value, QTreeWidgetItem* node);

    // What a click in the tree does: choose a node, or clear the choice.
    void chooseNode(QTreeWidgetItem* node);
    void clearChoice();

signals:
    void OnChange();
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at);
    // The tree's own events, passed through.
    void OnTreeChange(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void OnTreeClick(QTreeWidgetItem* node, int column);
    void OnTreeDblClick(QTreeWidgetItem* node, int column);
    void OnExpanded(QTreeWidgetItem* node);
    void OnCollapsed(QTreeWidgetItem* node);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeDropDown();
    void SetEditRect();
    void UpdateBorder();
    void change(const QString& text);
    void select(QTreeWidgetItem* node, const QString& text, int selStart, int selLength);
    bool typed(const QString& chars);
    QList<QTreeWidgetItem*> items() const;
    bool imageValid() const { return m_imageIndex >= 0 && m_imageIndex < m_images.size(); }
    bool stateValid() const { return m_stateIndex >= 0 && m_stateIndex < m_stateImages.size(); }

    QToolButton* m_box;
    TDIScreenTreeView* m_tree;
    QList<QIcon> m_images;
    QList<QIcon> m_stateImages;
    QString m_typedText;
    int m_imageIndex = -1;
    int m_stateIndex = -1;
    int m_boxWidth = 17;
    int m_treeHeight = 97;
    bool m_droppedDown = false;
    bool m_flat = false;
    bool m_alwaysShowBorder = false;
    bool m_mouseInside = false;
    bool m_borderHot = false;
    bool m_quietChange = false;
};

}  // namespace pelor

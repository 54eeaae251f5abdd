// SPDX-License-Identifier: GPL-3.0-or-later
// "过程编辑": the modal window in which one approval flow is drawn. The menus, the tool bar, the
// tool panel of objects and connections, the drawing surface and the status bar; the rules are
// TWfEditor's.
#pragma once

#include "workflow/flows/WfEditor.h"

#include <QCursor>
#include <QDialog>
#include <QHash>
#include <QUrl>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace pelor {

class FileChoice;
class WfFindDialog;

namespace workflow {
class FlowChartImageList;
class FlowChartSurface;
}  // namespace workflow

class TfWfEditorUI : public QDialog, public WfEditorView {
    Q_OBJECT
public:
    TfWfEditorUI(FlowContext& context, const QString& flowKey, QWidget* parent = nullptr);
    ~TfWfEditorUI() override;

    TWfEditor& logic() { return m_logic; }
    workflow::FlowChartSurface* View() const { return m_surface; }
    QAction* action(const QString& name) const { return m_actions.value(name); }
    QMenuBar* MainMenu() const { return m_menu; }
    QMenu* ChartPopupMenu() const { return m_popup; }
    QToolBar* ToolBar() const { return m_toolBar; }
    QStatusBar* StatusBar() const { return m_status; }
    // A panel button by its name (sbShape … sbDPoint, btnCreateObject, sw0 … sw15, pColor …).
    QToolButton* button(const QString& name) const;
    // The current tag of a style button.
    int Tag(const QString& name) const;

    // The file-choice interface of 打开 (file dialogs unless set) and the opener of the help
    // page (the desktop's unless set).
    void setFileChoice(FileChoice* choice) { m_choice = choice; }
    void setUrlOpener(std::function<bool(const QUrl&)> opener) { m_opener = std::move(opener); }
    WfFindDialog* FindDialog() const { return m_findDialog; }
    WfFindDialog* ReplaceDialog() const { return m_replaceDialog; }
    // The cursor of zoom mode over the view: 2001 zoom in, 2002 zoom out, 0 the view's own.
    int ZoomCursor() const { return m_zoomCursor; }

    // WfEditorView
    void ShowPanel(const WfEditorPanel& panel) override;
    void ShowActions(const QHash<QString, bool>& enabled) override;
    void ShowOverlay(const WfOverlay& overlay) override;
    void ShowStatus(const QString& text) override;
    void PopupMenu(const QPoint& at) override;
    bool EditActivity(TdxFcObject* obj, int kind) override;
    bool EditConnection(TdxFcConnection* conn) override;
    std::optional<QPoint> AskPoint(const QPoint& p) override;
    std::optional<TColor> AskColor(TColor color) override;
    std::optional<TFcFont> AskFont(const TFcFont& font) override;
    TdxFcObject* AskUnion(const TdxFcObject* obj) override;
    std::optional<QSize> AskChartSize(const QSize& size) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeActions();
    void makeMenus();
    QWidget* makePanel();
    QToolButton* panelButton(QWidget* parent, const QString& name, const QString& text, const QString& hint);
    void drawOverlay(QPainter& p) const;
    void bindCommands();
    void openChart();
    void showFind(bool replace);
    void updateZoomCursor(Qt::KeyboardModifiers mods);
    bool showUnionHint(QEvent* event);

    FlowContext& m_context;
    TWfEditor m_logic;
    std::unique_ptr<workflow::FlowChartImageList> m_images;
    workflow::FlowChartSurface* m_surface = nullptr;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QToolButton*> m_buttons;
    QMenuBar* m_menu = nullptr;
    QMenu* m_popup = nullptr;
    QToolBar* m_toolBar = nullptr;
    QStatusBar* m_status = nullptr;
    WfOverlay m_overlay;
    bool m_shown = false;
    bool m_showingPanel = false;
    FileChoice* m_choice = nullptr;
    std::unique_ptr<FileChoice> m_ownChoice;
    std::function<bool(const QUrl&)> m_opener;
    WfFindDialog* m_findDialog = nullptr;
    WfFindDialog* m_replaceDialog = nullptr;
    QCursor m_zoomInCursor, m_zoomOutCursor;
    int m_zoomCursor = 0;
};

// Opens the editor modally on a flow of the workspace and frees it when it closes.
void DesignFlow(FlowContext& context, const QString& flowKey, QWidget* parent);

}  // namespace pelor

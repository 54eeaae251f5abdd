// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the flow editor "过程编辑": the drawing view it owns, the creation modes of the
// tool panel, drawing objects, connections and the selection band with the mouse, the panel's
// styles kept in line with the selection and applied to it, the editor's own clipboard, the undo
// buffer and the commands on the selection. The window shows what this decides through
// WfEditorView and hands it the mouse and the keyboard of the drawing surface.
//
// Undo records once per user action: the changes between a press and its release, those of a
// key, and those of a command are one step, taken when the action ends.
#pragma once

#include "workflow/flowchart/WfView.h"
#include "workflow/flows/WfEditorUndo.h"
#include "workflow/flows/WfFind.h"

#include <QHash>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace pelor {

struct FlowContext;
using flowchart::TColor;
using flowchart::TdxFcConnection;
using flowchart::TdxFcItem;
using flowchart::TdxFcObject;
using flowchart::TFcFont;
using flowchart::TWfView;

inline const QString kFlowEditorCaption = QStringLiteral("过程编辑");
inline const QString kFlowReadFailed = QStringLiteral("读取流程设计信息失败，请重新打开！");

// The style buttons of the tool panel, in the order of WfPanelButtons().
enum class WfStyle { Shape, Line, ConnLine, TextPosition, ImagePosition, Style, SourceArrow, DestArrow,
                     SArrowSize, DArrowSize, SPoint, DPoint };
inline constexpr int kWfStyleCount = 12;

// One style button: its name, hint, the tags and captions of its pop-up items (hidden items are
// there but not offered) and the tag it starts with.
struct WfStyleButton {
    WfStyle style;
    QString name;
    QString hint;
    QList<int> tags;
    QStringList captions;
    QList<int> hidden;
    int initial;
};
const std::vector<WfStyleButton>& WfStyleButtons();
const WfStyleButton& WfStyleButtonOf(WfStyle style);

// The sixteen colour swatches: hint and stored colour (0x00BBGGRR).
struct WfSwatch {
    QString hint;
    TColor color;
};
const std::vector<WfSwatch>& WfSwatches();

// The panel's state: the current tag of each style button, the two current colours, the fonts
// and the down states of the creation buttons (the editor's modes).
struct WfEditorPanel {
    std::array<int, kWfStyleCount> tags{};
    TColor color = 0;
    TColor bkColor = 0x00FFFFFF;
    TFcFont objectFont, connectFont;
    bool objectFontChosen = false, connectFontChosen = false;
    bool createObject = false, start = false, end = false, terminate = false, createConnect = false, zoomIn = false;
    int tag(WfStyle s) const { return tags[size_t(s)]; }
};

// What the editor draws over the picture while a drag of its own is under way.
struct WfOverlay {
    enum Kind { None, Shape, Line, Band } kind = None;
    QRect rect;    // the outline or band, client coordinates
    int shape = 0; // the outline's shape
    QPoint from, to;
};

// One copy on the editor's clipboard: the copied object (owned by the hidden chart) and its kind
// (0 an object).
struct TWfEditorBuferItem {
    TdxFcObject* item = nullptr;
    quint8 kind = 0;
};

class WfEditorView {
public:
    virtual ~WfEditorView() = default;
    virtual void ShowPanel(const WfEditorPanel& panel) = 0;
    // Enabled state by action name.
    virtual void ShowActions(const QHash<QString, bool>& enabled) = 0;
    virtual void ShowOverlay(const WfOverlay& overlay) = 0;
    virtual void ShowStatus(const QString& text) = 0;
    // Opens ChartPopupMenu at a client point of the view.
    virtual void PopupMenu(const QPoint& at) = 0;
    // The property dialogs; true when confirmed.
    virtual bool EditActivity(TdxFcObject* obj, int kind) = 0;
    virtual bool EditConnection(TdxFcConnection* conn) = 0;
    // "设置点" with a point; the typed values, none when cancelled.
    virtual std::optional<QPoint> AskPoint(const QPoint& p) = 0;
    virtual std::optional<TColor> AskColor(TColor color) = 0;
    virtual std::optional<TFcFont> AskFont(const TFcFont& font) = 0;
    // The union dialog: without an object every union, with one those holding a selected
    // object; the chosen main object, none when cancelled.
    virtual TdxFcObject* AskUnion(const TdxFcObject* obj) { (void)obj; return nullptr; }
    // "尺寸" with the chart's width and height; the typed values, none when cancelled.
    virtual std::optional<QSize> AskChartSize(const QSize& size) { (void)size; return std::nullopt; }
};

class TWfEditor {
public:
    TWfEditor(FlowContext& context, const QString& flowKey);
    ~TWfEditor();
    TWfEditor(const TWfEditor&) = delete;
    TWfEditor& operator=(const TWfEditor&) = delete;

    // The window; nothing is shown before it is set.
    void SetView(WfEditorView* view);

    TWfView& View() { return m_view; }
    const TWfEditorUndo& Undo() const { return m_undo; }
    const WfEditorPanel& Panel() const { return m_panel; }
    const QHash<QString, bool>& Actions() const { return m_actions; }
    const std::vector<TWfEditorBuferItem>& Buffer() const { return m_buffer; }
    const QString& FlowKey() const { return m_flowKey; }

    // Reads the flow's drawing; a row that cannot be read, or a drawing not read whole, shows the
    // message and leaves an empty drawing. Records the first snapshot.
    bool FormShow();

    // ---- the view's handlers ----
    void ViewChange();
    void ViewSelected();
    void ViewSelection(TdxFcItem* item, bool& allow);
    void ViewMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y);
    void ViewMouseMove(Qt::KeyboardModifiers mods, int x, int y);
    void ViewMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y);
    void ViewKeyDown(int& key, Qt::KeyboardModifiers mods);
    void ViewDblClick();

    // ---- the window hands over the surface's input ----
    // A press at a client point begins one user action, which its release ends; a double click
    // opens the properties after the press.
    void BeginPress(bool doubleClick, const QPoint& at);
    // A key is one user action.
    void KeyPress(int key, Qt::KeyboardModifiers mods);

    // ---- the creation buttons ----
    void SetCreateObject(bool down);
    // 开始, 结束, 终止 by object kind 1, 2, 3.
    void SetKindButton(int kind, bool down);
    void SetCreateConnect(bool down);

    // ---- styles ----
    void ChooseStyle(WfStyle style, int tag);
    // A swatch or a current colour: left makes it the foreground colour, right the background.
    void ApplyColor(TColor color, bool background);
    // pColor / pBkColor: a right click chooses the colour first, a left click applies it.
    void ColorButton(bool background, bool rightClick);
    // sbObjectFont / sbConnectFont.
    void ChooseFont(bool connection);

    // ---- commands ----
    void actUndoExecute();
    bool actCopyExecute();
    void actCutExecute();
    void actPasteExecute();
    void actDeleteExecute();
    void actPropExecute();
    void actRemovePointExecute();
    void actSetPointExecute();
    bool actSaveAsExecute();

    // ---- selection, order and layout ----
    void actSelAllExecute();
    void actSelAllObjExecute();
    void actSelAllConExecute();
    void actClearSelectionExecute();
    void actBringToFrontExecute();
    void actSendToBackExecute();
    // A command of 布局 by its action name (actAlignLeft … actMakeSameHeight).
    void LayoutExecute(const QString& action);

    // ---- unions ----
    void actNewUnionExecute();
    void actAddToUnionExecute();
    void actRemoveFromUnionExecute();
    void actClearUnionExecute();
    void actClearAllUnionsExecute();
    // The hint over an object: its own union and the unions that hold it; empty for none.
    QString UnionHint(const TdxFcObject* obj) const;

    // ---- zoom ----
    void actZoomInExecute();
    void actZoomOutExecute();
    void actFitExecute();
    void actActualSizeExecute();
    // btnZoomIn: in zoom mode a click zooms in, with Alt out.
    void SetZoomMode(bool down);

    // ---- find and replace ----
    // The text of the only selected object or connection, for the dialogs to start from.
    QString SelectedText() const;
    // Stores the text and searches from the first object; false when nothing matches.
    bool Find(const QString& text, const WfFindOptions& options);
    // Goes on after the last found item, with the stored text.
    bool actFindNextExecute();
    const WfFound& LastFound() const { return m_found; }
    const QString& FindText() const { return m_findText; }
    const WfFindOptions& FindOptions() const { return m_findOptions; }
    // Replaces in the only selected object and connection, or with all in every item; a text
    // GBK cannot hold is refused with the message.
    bool Replace(const QString& text, const QString& with, const WfFindOptions& options, bool all);

    // ---- the chart's size, chart files ----
    void actViewSizeExecute();
    // Reads a chart file into a fresh view first and takes it over only when whole; a broken
    // one keeps the drawing and shows the message.
    bool OpenFile(const QString& fileName);

    // The object or connection point under a client point of the press, as last pressed.
    QPoint LastPress() const { return m_down; }

private:
    // Runs f as one command: neither recording nor following the selection while it works, then
    // one ViewChange (defined here, as the commands live in more than one file).
    template <class F> void command(F&& f)
    {
        const bool record = m_record, sync = m_sync;
        m_record = false;
        m_sync = false;
        f();
        m_sync = sync;
        m_record = record;
        ViewChange();
    }
    void endAction();
    void record();
    void publishActions();
    void computeActions();
    void syncPanel();
    void showPanel();
    void updateDragOption();
    bool creationMode() const { return m_panel.createObject || m_panel.createConnect; }
    QPoint clamp(int x, int y) const;
    void showPointer(const QPoint& p);
    void finishCreate(const QPoint& at);
    void finishConnect(const QPoint& at);
    void finishBand(const QPoint& at, Qt::KeyboardModifiers mods);
    void cancelDrag();
    void selectAlone(TdxFcItem* item);
    void applyObjectStyles(TdxFcObject* obj);
    void applyConnStyles(TdxFcConnection* conn);
    void applyStyle(WfStyle style);
    bool hasKind(int kind) const;
    // The index among a connection's bend points of the one at a client point; -1 for none or a
    // free end.
    int bendAt(const TdxFcConnection* conn, const QPoint& client) const;
    void clearBuffer();

    FlowContext& m_context;
    QString m_flowKey;
    TWfView m_view;
    flowchart::TdxFlowChart m_clip;
    std::vector<TWfEditorBuferItem> m_buffer;
    TWfEditorUndo m_undo;
    WfEditorView* m_window = nullptr;
    WfEditorPanel m_panel;
    QHash<QString, bool> m_actions;

    bool m_record = true;
    bool m_sync = true;
    bool m_inAction = false;
    bool m_changedInAction = false;
    bool m_doubleClick = false;
    int m_forceSelect = 0;
    QPoint m_down, m_last;
    bool m_creating = false, m_connecting = false, m_banding = false;
    bool m_skipBand = false;
    QString m_findText;
    WfFindOptions m_findOptions;
    WfFound m_found;
};

// The editor's help page, in the program folder's doc/.
QString WfEditorHelpFile();

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// "查看数据": the record editor's window. The entry form of the row in its scroll box, the tool
// bar of the editor's actions, the record's electronic files beside it with the recognition
// panel, and the return choice of an editor opened by 录入文件. The rules are RecordEditor's.
#pragma once

#include "archive/editor/EditorFiles.h"
#include "archive/editor/RecordEditor.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QMimeData;
class QGroupBox;
class QRadioButton;
class QScrollArea;
class QSplitter;
class QToolBar;
class QTreeWidget;

namespace pelor {

class ArchiveGrid;
class ModuleHost;
class ModuleRegistry;
namespace storeroom {
class StoreroomLocationDialog;
}
namespace views {
class TVFMForm;
}
class EditorRecognitionPanel;
class TViewerBox;

// What the window is given beside the editor's links.
struct RecordEditorWindowLinks {
    // 跨库检索 calls the named entry Tfrm_kkjs; without a registry and host it stays disabled.
    const ModuleRegistry* registry = nullptr;
    ModuleHost* host = nullptr;
    // Given the scanning workbench of 图像挂接 before it shows (its scanner, for tests).
    std::function<void(class TfrmScaner&)> prepareScanner;
};

class Tfrm_EDitdata : public QDialog {
    Q_OBJECT
public:
    Tfrm_EDitdata(Session& s, ArchiveGrid& grid, const RecordEditorLinks& links,
                  const RecordEditorWindowLinks& window, bool openedByEditor, QWidget* parent = nullptr);
    ~Tfrm_EDitdata() override;

    RecordEditor& logic() { return *m_logic; }
    EditorFiles& files() { return *m_fileLogic; }
    // Loads the view and builds the form; false (after the error box) when no view can be read.
    bool openRecord();
    QAction* action(const char* name) const;
    views::TVFMForm* form() const { return m_form; }
    QTreeWidget* fileList() const { return m_files; }
    QGroupBox* filePanel() const { return m_filePanel; }
    EditorRecognitionPanel* recognitionPanel() const { return m_ocrPanel; }
    QGroupBox* previewPanel() const { return m_previewPanel; }
    // The widget of the control bound to a field (by the field's name), or null.
    QWidget* fieldWidget(const QString& field) const;

    // The actions as the logic's state says.
    void UpdateActions();

    // The file panel: the list again, 挂接, 图像挂接, 删除 of the chosen files, a double click.
    void reloadFiles();
    void attachFiles();
    void attachImages();
    void deleteFiles();
    void openFile(int index);
    // A file chosen in the list while the recognition panel shows: fetched and shown there.
    void previewFile(int index);
    // 显示识别窗体 and 预览.
    void toggleRecognition();
    void togglePreview();
    // The recognised text dropped on a control of the form replaces its text; false for a
    // widget that takes none.
    bool dropRecognised(QWidget* target, const QString& text);
    // 保存设置 and 恢复 of the recognition window's place.
    void saveOcrPosition();
    void restoreOcrPosition();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildActions();
    void buildPanels();
    void watchEdits();
    void trigger(const QString& name);
    bool openSonEditor(ArchiveGrid& son);

    Session& m_s;
    ArchiveGrid& m_grid;
    RecordEditorLinks m_links;
    RecordEditorWindowLinks m_window;
    std::unique_ptr<RecordEditor> m_logic;
    std::unique_ptr<EditorFiles> m_fileLogic;
    QList<EFileListItem> m_items;
    bool m_filling = false;
    std::unique_ptr<storeroom::StoreroomLocationDialog> m_storeroom;
    QToolBar* m_bar = nullptr;
    QSplitter* m_split = nullptr;
    QScrollArea* m_box = nullptr;
    views::TVFMForm* m_form = nullptr;
    QWidget* m_side = nullptr;
    QGroupBox* m_filePanel = nullptr;
    QTreeWidget* m_files = nullptr;
    EditorRecognitionPanel* m_ocrPanel = nullptr;
    QGroupBox* m_previewPanel = nullptr;
    TViewerBox* m_preview = nullptr;
    QWidget* m_returnChoice = nullptr;
    QRadioButton* m_returnHere = nullptr;
    QRadioButton* m_returnNext = nullptr;
    bool m_closing = false;
};

// Opens the record editor modally on the grid's current row and frees it when it closed.
void ShowRecordEditor(Session& s, ArchiveGrid& grid, const RecordEditorLinks& links = {},
                      const RecordEditorWindowLinks& window = {}, QWidget* parent = nullptr);

}  // namespace pelor

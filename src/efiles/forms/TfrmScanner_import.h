// SPDX-License-Identifier: GPL-3.0-or-later
// "图像导入": image files chosen from folders into an ordered list (drag to reorder, or drag
// files onto it), with a preview and its zoom buttons, and the colour and rotation choices of
// the import.
#pragma once

#include "efiles/scan/ScanWorkbench.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace pelor {

class TImgEdit;

class TfrmScanner_import : public QDialog {
    Q_OBJECT
public:
    explicit TfrmScanner_import(QWidget* parent = nullptr);

    // The folder the file list shows.
    void showFolder(const QString& folder);
    QString folder() const { return m_folder; }
    // The chosen files, in order.
    QStringList files() const;
    // 0 for 不转换, else the page type chosen.
    int targetPageType() const;
    ScanRotation rotation() const;

    // 选择, 全选, 删除 and 清空.
    void addSelected();
    void addAll();
    void removeSelected();
    void clearChosen();
    // A chosen entry dropped at a point of the chosen list: onto the entry there, or to the end.
    void moveChosen(int from, const QPoint& at);
    // The preview of the one selected entry of a list (cleared for none or several).
    void previewFrom(QListWidget* list);
    TImgEdit* preview() const { return m_preview; }
    QListWidget* fileList() const { return m_files; }
    QListWidget* chosenList() const { return m_chosen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void append(const QStringList& paths);
    void updateOk();
    void zoomPreview(int how);

    QString m_folder;
    QComboBox* m_drive;
    QTreeView* m_folders;
    QFileSystemModel* m_folderModel;
    QListWidget* m_files;
    QComboBox* m_filter;
    QListWidget* m_chosen;
    QCheckBox* m_showPreview;
    TImgEdit* m_preview;
    QLabel* m_previewNote;
    QPushButton* m_ok;
    QList<QRadioButton*> m_colours;
    QList<QRadioButton*> m_turns;
    bool m_previewShown = false;
    QPoint m_panFrom;
};

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// "挂接电子文件": files chosen by hand in a folder view are attached to one record. The form
// stays open for further attaching; "预览" shows the chosen files in a viewer box.
#pragma once
#include "efiles/attach/AttachForm.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

namespace pelor {

class TViewerBox;

class TfrmUpLoadEFile : public QDialog {
    Q_OBJECT
public:
    // markAttached sets ATTACHED := 1 on the record's dataset (false when it has no such column).
    TfrmUpLoadEFile(Session& s, const QString& recordDid, const QString& recordTable, const QString& libCode,
                    const QString& defaultTitle, std::function<bool()> markAttached, QWidget* parent = nullptr);
    ~TfrmUpLoadEFile() override;

    // The folder the file list shows.
    QString folder() const { return m_folder; }
    void showFolder(const QString& folder);
    // "挂接".
    void attach();
    // The upload window's pause (tests shorten it).
    int uploadPauseMs = 1000;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void togglePreview();
    void previewSelection();
    QStringList chosenPaths() const;
    void releaseViewer();

    Session& m_s;
    QString m_recordDid;
    QString m_recordTable;
    QString m_libCode;
    std::function<bool()> m_markAttached;
    AttachTitles m_titles;
    QString m_folder;
    QComboBox* m_configs;
    QLineEdit* m_title;
    QTreeView* m_folders;
    QFileSystemModel* m_folderModel;
    QListWidget* m_files;
    QPushButton* m_attach;
    QPushButton* m_preview;
    QGroupBox* m_previewGroup;
    TViewerBox* m_viewer;
};

// Opens the attach form for the record, modally, and frees it when closed.
void ShowUploadEFile(Session& s, const QString& recordDid, const QString& recordTable, const QString& libCode,
                     const QString& defaultTitle, std::function<bool()> markAttached, QWidget* parent = nullptr);

}  // namespace pelor

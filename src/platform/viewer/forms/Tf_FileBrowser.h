// SPDX-License-Identifier: GPL-3.0-or-later
// "文件浏览器设置": the suffixes whose files the viewer hands to the desktop's own program, and
// the folder of the Chinese drawing fonts. Nothing is written until "完成".
#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QLineEdit;
class QTableWidget;

namespace pelor {

class ViewerSettings;

class Tf_FileBrowser : public QDialog {
    Q_OBJECT
public:
    Tf_FileBrowser(ViewerSettings& settings, QString engineFolder, QWidget* parent = nullptr);

    // The folder picker of "浏览": the chosen folder, none when cancelled.
    using FolderChoice = std::function<std::optional<QString>(const QString& start)>;
    void setFolderChoice(FolderChoice choice) { m_folderChoice = std::move(choice); }

    QStringList rows() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill();
    void setRows(const QStringList& rows);
    void add();
    void remove();
    void finish();

    ViewerSettings& m_settings;
    QString m_engineFolder;
    QTableWidget* m_grid = nullptr;
    QLineEdit* m_fontFolder = nullptr;
    FolderChoice m_folderChoice;
    bool m_filled = false;
};

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// 文件防扩散设置: the restrictions of the companion viewer, written as SetFile.txt and sent to a
// file server, and the viewer package built from the staging folder; with its configuration
// picker and progress window.
#pragma once

#include "efiles/package/ViewerPackage.h"

#include <QDialog>
#include <memory>
#include <optional>

class QCheckBox;
class QDateEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace pelor {

class FileChoice;
class ModuleRegistry;
struct Session;

// 配置名称选择: every PZNAME of S_FWQPZ, the first selected.
class TfrmPZMSelect : public QDialog {
    Q_OBJECT
public:
    TfrmPZMSelect(const QStringList& names, QWidget* parent = nullptr);
    QString chosen() const;
    // Shows the picker modally; the chosen name, or none on 取消.
    static std::optional<QString> Pick(Session& s, QWidget* parent);

private:
    QListWidget* m_list;
};

// 处理数据进度: a gauge from 0 to 20 that a timer keeps moving while the package is built.
class TfrmProcess : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProcess(QWidget* parent = nullptr);
    void step();

private:
    QProgressBar* m_gauge;
};

class TfrmViewEFileSet : public QDialog {
    Q_OBJECT
public:
    TfrmViewEFileSet(Session& session, FileChoice* files, QWidget* parent = nullptr);
    ~TfrmViewEFileSet() override;

    ViewerRestrictions restrictions() const;
    // 生成配置文件 with the configuration already chosen.
    void WriteSetFile(const QString& configName);
    // 生成浏览程序 into the folder.
    void buildPackage(const QString& folder);

private:
    void generateSetFile();
    void askAndBuildPackage();
    void updateButtons();

    Session& m_s;
    FileChoice* m_files;
    std::unique_ptr<FileChoice> m_ownFiles;
    SetFileSender m_sender;
    QCheckBox *m_copyScreen, *m_print, *m_saveAs, *m_viewNum, *m_viewTime, *m_oneComputer;
    QSpinBox* m_count;
    QDateEdit *m_begin, *m_end;
    QPushButton *m_find, *m_setFile, *m_package, *m_exit;
};

// 防扩散管理: the window shown modally and freed; true.
bool ShowViewerPackageSettings(Session& session, FileChoice* files = nullptr, QWidget* parent = nullptr);

}  // namespace pelor

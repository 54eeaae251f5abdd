// SPDX-License-Identifier: GPL-3.0-or-later
// 选择档案类型: the modal dialog in which the user chooses the archive type rows move into, and
// optionally the receiving group and its fonds (">>" widens it to show the group tree). The
// caller gives the source text and the row count, shows it, and reads the choice after OK.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

struct GroupNode;
struct Session;

class TFile_SelectDALXDlg : public QDialog {
    Q_OBJECT
public:
    TFile_SelectDALXDlg(Session& session, const QString& sourceText, int rowCount, QWidget* parent = nullptr);
    ~TFile_SelectDALXDlg() override;

    static constexpr int kNarrow = 220, kWide = 450;

    // After OK: the chosen type's CODE; whether a group node is chosen, its department path and
    // fonds code; the check box.
    QString TypeCode() const;
    bool GroupChosen() const;
    QString DepartmentPath() const;
    QString FondsCode() const;
    bool DeleteSource() const;

    void btnShowMoreClick();

    QTreeWidget* TreeView1 = nullptr;
    QTreeWidget* treeGroup = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* btnShowMore = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLabel* lbel1 = nullptr;
    QLabel* Label1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillGroups();
    void addGroups(const QList<GroupNode>& nodes, QTreeWidgetItem* parent);

    Session& m_session;
    QString m_source;
    int m_rows;
};

}  // namespace pelor

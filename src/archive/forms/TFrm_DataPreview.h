// SPDX-License-Identifier: GPL-3.0-or-later
// The preview of a source table's rows for the import wizards: the label "源: " and the source's
// name, the read-only grid DBGrid1 over the rows of one SELECT run on a connection of its own,
// and 关闭.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace pelor {

class PreviewRows;
struct Session;

class TFrm_DataPreview : public QDialog {
    Q_OBJECT
public:
    TFrm_DataPreview(Session& session, QWidget* parent = nullptr);
    ~TFrm_DataPreview() override;

    QString ConnectionString;
    QString Statement;
    QLabel* Label1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* btnClose = nullptr;
    PreviewRows& rows() { return *m_rows; }

    // Opens the rows; a failure shows "打开表错误,请检查数据库连接是否正确." and leaves the grid empty.
    bool OpenRows();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    Session& m_session;
    PreviewRows* m_rows = nullptr;
    bool m_opened = false;
};

// Shows the rows of the statement on the connection string under the caption ("查看数据" from the
// wizards), labelled with the source's name; modal.
void ShowDataPreview(Session& session, const QString& statement, const QString& connString, const QString& caption,
                     const QString& sourceName, QWidget* parent = nullptr);

}  // namespace pelor

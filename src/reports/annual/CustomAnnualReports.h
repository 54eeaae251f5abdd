// SPDX-License-Identifier: GPL-3.0-or-later
// 自定义年报: the folders of S_NBTREE and the reports of S_NB, the tree they make, and the
// actions on the shown report that read or write its row and its files. A report's row holds
// its layout stream (NB), exactly the bytes of a .knb file.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace pelor {

struct Session;
class FileChoice;
class AnnualYearAsker;

namespace bill {
class TCustomBill;
}

inline const QString kAnnualFolderTable = QStringLiteral("S_NBTREE");
inline const QString kAnnualReportTable = QStringLiteral("S_NB");
inline const QString kAnnualReportFileFilter = QStringLiteral("年报文件 (*.knb)");
inline const QString kAnnualFolderHasChildrenText =
    QStringLiteral("要删除的节点下面有子节点，请删除所有子节点以后再删除该节点");

// The text keys of the tree's nodes: a folder's DID, "B" and a report's DID.
QString AnnualFolderKey(int did);
QString AnnualReportKey(int did);
// The report's DID of a report key; none for a folder key.
std::optional<int> AnnualReportOfKey(const QString& key);
// The folder's DID of a folder key; none for a report key.
std::optional<int> AnnualFolderOfKey(const QString& key);

// A node of the tree, in the order the tree is filled.
struct AnnualTreeNode {
    bool report = false;
    int did = 0;
    QString name;
    int parent = -1;  // the index of the parent node in the list; -1 for a top node
    QString key() const { return report ? AnnualReportKey(did) : AnnualFolderKey(did); }
};

class CustomAnnualReports {
public:
    explicit CustomAnnualReports(Session& session) : m_s(session) {}

    // The folders in DID order, each under the node filled before it whose key is its PID (a top
    // node when there is none), then the reports under their folders; a report whose folder is
    // not in the tree is left out. None, with error(), when a table cannot be read.
    std::optional<QList<AnnualTreeNode>> ReadTree();

    // A new folder under the folder parentDid (0: at the top); its DID, or -1 with error().
    int NewFolder(int parentDid, const QString& name);
    bool RenameFolder(int did, const QString& name);
    bool DeleteFolder(int did);

    // A new report of the folder holding the layout stream; its DID, or -1 with error().
    int NewReport(int folderDid, const QString& name, const QByteArray& stream);
    // The stored stream; none with error() when the row cannot be read or is gone.
    std::optional<QByteArray> ReadReport(int did);
    // "UPDATE S_NB SET NB=? WHERE DID=?"; false with error() when it failed.
    bool SaveReport(int did, const QByteArray& stream);
    bool DeleteReport(int did);

    // The report's stored stream read into the component; false with error() when the row or
    // the stream could not be read (the component is then left as it was).
    bool LoadInto(int did, bill::TCustomBill& report);
    // The component's stream saved to its row.
    bool SaveFrom(int did, const bill::TCustomBill& report);

    // The actions on the shown report that end in a save to its row. Each answers whether the
    // row was written; a failed save has shown its error.
    // 转入: the report read from a .knb file, then saved; a cancelled dialog saves the report as
    // it is; a file that is not a whole report is refused with its error, and neither the
    // report nor the row changes.
    bool ImportReportFile(bill::TCustomBill& report, int did, FileChoice& files);
    // 接收数据: the figures of a .knb file added in, then saved (also when cancelled).
    bool ReceiveReportFile(bill::TCustomBill& report, int did, FileChoice& files);
    // 从excel接收数据: the figures of a workbook added in, then saved (also when cancelled).
    bool ReceiveWorkbook(bill::TCustomBill& report, int did, FileChoice& files);
    // 生成数据: the year asked (cancel: nothing happens), made the report's caption and title,
    // the data generated, then saved. The year is not kept: every generation asks again.
    bool GenerateData(bill::TCustomBill& report, int did, AnnualYearAsker& years);
    // 转出: the report written to a .knb file (a name without an extension gets ".knb"); false
    // when cancelled or it could not be written (the error shown).
    bool ExportReportFile(const bill::TCustomBill& report, FileChoice& files);

    QString error() const { return m_error; }

private:
    bool checkName(const QString& table, const QString& field, const QString& name);
    bool saveShown(int did, const bill::TCustomBill& report);
    void showError(const QString& text);

    Session& m_s;
    QString m_error;
};

}  // namespace pelor

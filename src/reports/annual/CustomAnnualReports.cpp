// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/annual/CustomAnnualReports.h"

#include "core/FieldLengths.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "platform/FileChoice.h"
#include "platform/report/bill/BillReport.h"
#include "reports/annual/StandardAnnualReport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>

#include <exception>

namespace pelor {

// Folders and reports are numbered separately, each in its own table, so a folder 7 and a report 7
// may both exist. The prefix keeps their keys apart in the one tree: "7" and "B7".
QString AnnualFolderKey(int did) { return QString::number(did); }
QString AnnualReportKey(int did) { return QStringLiteral("B") + QString::number(did); }

// Undoes AnnualReportKey: "B12" gives 12. "12" has no prefix and "B" alone has no digits, so both
// give none.
std::optional<int> AnnualReportOfKey(const QString& key)
{
    if (!key.startsWith(QLatin1Char('B')))
        return std::nullopt;
    bool ok = false;
    const int did = key.mid(1).toInt(&ok);
    return ok ? std::optional<int>(did) : std::nullopt;
}

std::optional<int> AnnualFolderOfKey(const QString& key)
{
    bool ok = false;
    // The conversion takes the whole text or fails, so the letter of a report key such as "B12" is
    // enough to refuse it and the prefix needs no test of its own.
    const int did = key.toInt(&ok);
    return ok ? std::optional<int>(did) : std::nullopt;
}

// A parent is always appended before its children, so a node's parent index is smaller than its
// own and a caller can build the tree in one pass. An empty list is a successful read of empty
// tables; only a failed query gives none.
std::optional<QList<AnnualTreeNode>> CustomAnnualReports::ReadTree()
{
    QList<AnnualTreeNode> nodes;
    // The nodes filled so far by key. A folder goes under the latest of them with its PID as
    // key, so one whose parent comes later in DID order stays at the top.
    QHash<int, int> folderIndex;
    Query folders(m_s.db());
    if (!folders.open(QStringLiteral("SELECT DID,PID,JDMC FROM S_NBTREE ORDER BY DID"))) {
        m_error = folders.lastError();
        return std::nullopt;
    }
    for (; !folders.eof(); folders.next()) {
        AnnualTreeNode node;
        node.did = folders.integer(QStringLiteral("DID"));
        node.name = folders.text(QStringLiteral("JDMC"));
        // Looked up before the folder enters the index, so a folder naming itself as parent
        // becomes a top node. Rows (DID, PID) of (1,0), (2,1), (3,5), (5,0) get the parents -1, 0,
        // -1, -1: folder 5 is not yet known when folder 3 is read.
        node.parent = folderIndex.value(folders.integer(QStringLiteral("PID")), -1);
        // The size before the append is the index the node is about to get, so this has to stay
        // ahead of the append.
        folderIndex.insert(node.did, int(nodes.size()));
        nodes << node;
    }
    Query reports(m_s.db());
    // Read after all the folders, so a report finds its folder whatever their numbers. Reports are
    // not entered in folderIndex, where their DIDs could replace those of folders.
    if (!reports.open(QStringLiteral("SELECT DID,PID,NBMC FROM S_NB ORDER BY DID"))) {
        m_error = reports.lastError();
        return std::nullopt;
    }
    for (; !reports.eof(); reports.next()) {
        const auto folder = folderIndex.constFind(reports.integer(QStringLiteral("PID")));
        if (folder == folderIndex.constEnd())
            continue;
        AnnualTreeNode node;
        node.report = true;
        node.did = reports.integer(QStringLiteral("DID"));
        node.name = reports.text(QStringLiteral("NBMC"));
        node.parent = *folder;
        nodes << node;
    }
    return nodes;
}

// Run before a name is written, so that a fault is reported in the words of the field's message
// and no statement is sent. The error text is set only when the answer is false.
bool CustomAnnualReports::checkName(const QString& table, const QString& field, const QString& name)
{
    FieldLengths lengths;
    // Without a catalogue the database itself is the check.
    if (!lengths.read(m_s.db(), table))
        return true;
    if (const auto fault = lengths.check(lengths.slot(field), name)) {
        m_error = FieldFaultMessage(*fault);
        return false;
    }
    return true;
}

int CustomAnnualReports::NewFolder(int parentDid, const QString& name)
{
    if (!checkName(kAnnualFolderTable, QStringLiteral("JDMC"), name))
        return -1;
    Database& db = m_s.db();
    // The callback gets the number to try and answers whether the row went in. The parent is
    // stored as given: if no such folder exists, ReadTree shows the new one at the top.
    const int did = InsertNumberedRow(db, kAnnualFolderTable, [&](int n) {
        return db.exec(QStringLiteral("INSERT INTO S_NBTREE(DID,PID,JDMC) VALUES(?,?,?)"), {n, parentDid, name});
    });
    if (did < 0)
        m_error = db.lastError();
    return did;
}

bool CustomAnnualReports::RenameFolder(int did, const QString& name)
{
    if (!checkName(kAnnualFolderTable, QStringLiteral("JDMC"), name))
        return false;
    // A negative count means the statement failed; 0, when no row has this DID, still counts as
    // done.
    if (m_s.db().execCount(QStringLiteral("UPDATE S_NBTREE SET JDMC=? WHERE DID=?"), {name, did}) < 0) {
        m_error = m_s.db().lastError();
        return false;
    }
    return true;
}

// Removes the folder's own row and nothing below it. Subfolders left behind would come up at the
// top of ReadTree and reports left behind would drop out of it, so the caller has to make sure
// first that the folder is empty.
bool CustomAnnualReports::DeleteFolder(int did)
{
    if (m_s.db().execCount(QStringLiteral("DELETE FROM S_NBTREE WHERE DID=?"), {did}) < 0) {
        m_error = m_s.db().lastError();
        return false;
    }
    return true;
}

// The stream is stored as it comes, without being parsed; whether it is a whole layout shows only
// when LoadInto reads it.
int CustomAnnualReports::NewReport(int folderDid, const QString& name, const QByteArray& stream)
{
    if (!checkName(kAnnualReportTable, QStringLiteral("NBMC"), name))
        return -1;
    Database& db = m_s.db();
    const int did = InsertNumberedRow(db, kAnnualReportTable, [&](int n) {
        return db.exec(QStringLiteral("INSERT INTO S_NB(DID,PID,NBMC,NB) VALUES(?,?,?,?)"),
                       {n, folderDid, name, stream});
    });
    if (did < 0)
        m_error = db.lastError();
    return did;
}

std::optional<QByteArray> CustomAnnualReports::ReadReport(int did)
{
    bool ok = false;
    // The flag separates a query that failed from one that found no row, since both can leave the
    // list empty and each needs its own error text.
    const QVariantList row = m_s.db().row(QStringLiteral("SELECT NB FROM S_NB WHERE DID=?"), {did}, &ok);
    if (!ok) {
        m_error = m_s.db().lastError();
        return std::nullopt;
    }
    if (row.isEmpty()) {
        m_error = QStringLiteral("年报 %1 不存在").arg(did);
        return std::nullopt;
    }
    return row.first().toByteArray();
}

bool CustomAnnualReports::SaveReport(int did, const QByteArray& stream)
{
    const int changed = m_s.db().execCount(QStringLiteral("UPDATE S_NB SET NB=? WHERE DID=?"), {stream, did});
    if (changed < 0) {
        m_error = m_s.db().lastError();
        return false;
    }
    // No row was hit, so the report is gone from the table. Unlike a rename or a delete this is an
    // error, because the layout has not been stored anywhere.
    if (changed == 0) {
        m_error = QStringLiteral("年报 %1 不存在").arg(did);
        return false;
    }
    return true;
}

bool CustomAnnualReports::DeleteReport(int did)
{
    if (m_s.db().execCount(QStringLiteral("DELETE FROM S_NB WHERE DID=?"), {did}) < 0) {
        m_error = m_s.db().lastError();
        return false;
    }
    return true;
}

bool CustomAnnualReports::LoadInto(int did, bill::TCustomBill& report)
{
    std::optional<QByteArray> stream = ReadReport(did);
    if (!stream)
        return false;
    // The buffer works on the local byte array without copying it, so the array has to live until
    // the report has been read.
    QBuffer buffer(&*stream);
    buffer.open(QIODevice::ReadOnly);
    try {
        report.LoadFromStream(buffer);
    } catch (const std::exception& e) {
        m_error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

bool CustomAnnualReports::SaveFrom(int did, const bill::TCustomBill& report)
{
    // The whole stream is built in memory before the row is touched, so a writer that throws
    // halfway leaves the stored layout as it was.
    QByteArray stream;
    QBuffer buffer(&stream);
    buffer.open(QIODevice::WriteOnly);
    try {
        report.SaveToStream(buffer);
    } catch (const std::exception& e) {
        m_error = QString::fromUtf8(e.what());
        return false;
    }
    return SaveReport(did, stream);
}

void CustomAnnualReports::showError(const QString& text) { MsgWarn(m_s.prompter, text); }

// SaveFrom for the actions on the shown report: the same save, but a failure is also put before
// the user, so those actions need not show it again.
bool CustomAnnualReports::saveShown(int did, const bill::TCustomBill& report)
{
    if (SaveFrom(did, report))
        return true;
    showError(m_error);
    return false;
}

bool CustomAnnualReports::ImportReportFile(bill::TCustomBill& report, int did, FileChoice& files)
{
    if (const auto path = files.openFileName(QString(), kAnnualReportFileFilter)) {
        try {
            report.LoadFromFile(*path);
        } catch (const std::exception& e) {
            // The report reads a stream whole or not at all, so it is still the stored one.
            m_error = QString::fromUtf8(e.what());
            showError(m_error);
            return false;
        }
    }
    return saveShown(did, report);
}

bool CustomAnnualReports::ReceiveReportFile(bill::TCustomBill& report, int did, FileChoice& files)
{
    if (const auto path = files.openFileName(QString(), kAnnualReportFileFilter))
        report.MergeReportFile(*path);
    return saveShown(did, report);
}

bool CustomAnnualReports::ReceiveWorkbook(bill::TCustomBill& report, int did, FileChoice& files)
{
    if (const auto path = files.openFileName(QString(), kAnnualWorkbookFilter))
        report.ImportFromExcel(*path);
    return saveShown(did, report);
}

bool CustomAnnualReports::GenerateData(bill::TCustomBill& report, int did, AnnualYearAsker& years)
{
    // Asked before anything else, so a cancel leaves both the report and its row untouched. The
    // answer is used as text and is not checked here.
    const std::optional<QString> year = years.askYear();
    if (!year)
        return false;
    report.Caption = *year;
    report.Title = *year;
    report.GenerateData();
    return saveShown(did, report);
}

// Writes the component as it stands, not the stored row, so changes not yet saved go into the file
// as well.
bool CustomAnnualReports::ExportReportFile(const bill::TCustomBill& report, FileChoice& files)
{
    std::optional<QString> path = files.saveFileName(QString(), kAnnualReportFileFilter);
    if (!path)
        return false;
    // Any extension counts, not just .knb: "2023" becomes "2023.knb", while "a.txt" stays, and so
    // does "v1.2", whose suffix is "2".
    if (QFileInfo(*path).suffix().isEmpty())
        *path += QStringLiteral(".knb");
    try {
        report.SaveToFile(*path);
    } catch (const std::exception& e) {
        m_error = QString::fromUtf8(e.what());
        showError(m_error);
        return false;
    }
    return true;
}

}  // namespace pelor

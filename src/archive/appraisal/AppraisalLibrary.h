// SPDX-License-Identifier: GPL-3.0-or-later
// The appraisal library: per archive type the copies X_D_PRJ<c>, X_D_VOL<c> and X_D_FILE<c> of
// archive rows, gathered in batches (negative S_MLS rows whose AW condition finds a batch's copies
// again). Everything here changes whole sets of rows with set statements, one transaction per
// step; the windows of 档案鉴定 and 已销毁数据 call these routines with their grids' conditions.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace pelor {

struct Session;

// The tables of a type: the archive tables and their appraisal copies.
struct AppraisalTables {
    QString prj, vol, file;        // D_PRJ<c>, D_VOL<c>, D_FILE<c>
    QString xPrj, xVol, xFile;     // X_D_PRJ<c>, X_D_VOL<c>, X_D_FILE<c>
    static AppraisalTables of(int code);
    // The archive table of a copy table (X_D_VOL2 -> D_VOL2); the name itself when it is none.
    static QString archiveOf(const QString& copyTable);
};

// --- Copying archive rows into the library -----------------------------------------------------

enum class CopyLevel { Projects, Volumes, Files };

struct CopyRequest {
    int typeCode = 0;
    CopyLevel level = CopyLevel::Files;
    QList<int> dids;            // the selected rows, in selection order
    bool withVolumes = false;   // projects: the workspace shows the volume level
    QString fileLimit;          // base limit of the file grid
    QString volumeLimit;        // base limit of the volume grid
    QString volumeWhere;        // the volume grid's current condition
    QString fonds;              // the file grid's fonds
    QString nodeText;           // the chosen catalogue node's caption
};

struct CopyOutcome {
    int copiedRows = 0;         // selected rows whose statements committed
    int batchDid = 0;           // the S_MLS row written (0 when it failed)
    bool failed = false;        // a row failed ("复制出错" shown)
};

// The batch name asked of the user, given the proposed one; an empty answer keeps the proposal.
using BatchNameAsk = std::function<QString(const QString& proposed)>;

// The batch name proposed for a copy: <node>_<user><time>导入.
QString ProposedBatchName(const QString& nodeText, const QString& user, const QString& time);

// Copies the request's rows one transaction each (asking before rows already copied), then
// registers the batch. The caller has checked the right and asked the opening question.
CopyOutcome CopyToAppraisal(Session& session, const CopyRequest& request, const BatchNameAsk& askName);

// --- Conditions of the appraisal windows -----------------------------------------------------

enum class AppraisalRange { All, Expired, Marked, Normal };

// The expiry term of the connection's kind: a row whose year plus the retention years of its
// retention period lies before the current year (by the session's clock).
QString ExpiryTerm(Session& session);
// "STATUS<>1 AND QZH='<fonds>'" and the range's term.
QString AppraisalBaseCondition(Session& session, const QString& fonds, AppraisalRange range);
// 已销毁数据: "STATUS<>0 AND QZH='<fonds>'".
QString DestroyedBaseCondition(Session& session, const QString& fonds);
// 年度检索: copies made in a year containing the text.
QString CopyYearCondition(Session& session, const QString& year);

// HASPRJ then HASVOL of a type: "11", "10", "01" or "00"; empty when the type is unknown.
QString AppraisalDisplayMode(Session& session, int typeCode);

// --- The batch tree -------------------------------------------------------------------------

struct BatchNode {
    int did = 0;                // 0 for a type node
    int typeCode = 0;
    QString caption;
    QString fonds;
    QString condition;          // the batch's AW, " 1=1" for a type node
    QList<BatchNode> batches;   // a type node's batches, newest first
};

// The type nodes with their batches, within the fonds given (empty: every fonds).
std::optional<QList<BatchNode>> LoadBatchTree(Session& session, const QString& userFonds);
// 编辑批次名称: the batch row's JDMC.
bool RenameBatch(Session& session, int batchDid, const QString& name);

// --- Marking, moving, destroying, clearing and restoring -----------------------------------

// 标记 / 取消标记 of rows of one copy table. On the volume page a volume row carries its files
// along and a file row settles its volume's state (10, 11 or 0).
struct MarkRequest {
    int typeCode = 0;
    QString table;              // the copy table of the rows
    QList<int> dids;
    bool volumePage = false;
};
bool MarkRows(Session& session, const MarkRequest& request, bool mark);

// 剪切 / 粘贴 on the volume page: the cut files move into the target volume, whose state and that
// of the volumes they left are settled.
bool PasteFiles(Session& session, int typeCode, const QList<int>& fileDids, const QList<int>& sourceVolumes,
                int targetVolume);

enum class AppraisalPage { Projects, Volumes, Files };

// What 销毁标记数据 reaches on a page: the node and the limits of the page's grids.
struct DestroyRequest {
    int typeCode = 0;
    QString mode;               // the display mode
    AppraisalPage page = AppraisalPage::Volumes;
    QString fonds;
    QString nodeCondition;      // the node's condition in parentheses
    QString projectLimit;       // grid 1
    QString childLimit;         // grid 2 (project page) or grid 3 (volume page)
    QString fileLimit;          // grid 4 or 5
    int currentVolume = 0;      // the volume page's current volume (0 none)
};
// The question asked first, by the top grid's limit.
QString DestroyQuestion(AppraisalPage page, const QString& topLimit);
// Destroys the marked copies the request reaches and their archive rows, in one transaction.
bool DestroyMarked(Session& session, const DestroyRequest& request);

// After a page's destruction: one more row of a copy table destroyed, with its archive row,
// when its copy is marked (the current row of grid 2 or grid 4).
bool DestroyRow(Session& session, const QString& copyTable, int did, const QString& fonds);

// 清除数据: the node's copies deleted outright and its S_MLS row with them.
bool ClearBatch(Session& session, int typeCode, const QString& mode, AppraisalPage page, const QString& fonds,
                const QString& nodeCondition, int batchDid);

// 还原到档案库: the node's copies replace their archive rows (unmarked) and leave the library.
bool RestoreBatch(Session& session, int typeCode, const QString& mode, AppraisalPage page, const QString& fonds,
                  const QString& nodeCondition);

// 还原到档案库 of single rows: bookmarked volumes of the project page's grid 2 (each with its copied
// files) or bookmarked files of a detached file grid. Archive rows without a copy stay.
bool RestoreRows(Session& session, int typeCode, const QString& copyTable, const QList<int>& dids);

// 打回鉴定 (已销毁数据): rows of one copy table back to STATUS 0; on the volume page a volume
// revives its files and a file settles its volume (STATUS 0 or -1, ATTR 10 or 11).
bool SendBackRows(Session& session, const MarkRequest& request);

}  // namespace pelor

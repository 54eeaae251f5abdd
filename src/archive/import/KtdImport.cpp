// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/import/KtdImport.h"

#include "controls/grid/ArchiveGrid.h"
#include "core/DbRoutines.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Text.h"
#include "efiles/attach/AttachEFile.h"
#include "platform/exchange/Workbook.h"

#include <QFileInfo>

namespace pelor {

namespace {

// Turns the rows of a workbook sheet into records of a file grid, one append and post per row, and
// hands the drawings found on disk to the batch attachment. ImportKtdWorkbook drives it: it looks
// up the default configuration and both key columns, splits the header row into field columns and
// the path column, then walks the data rows and collects the DIDs of the saved records. Those DIDs
// go to LinkFilesToVolumes after the last row. It updates them in chunks of kLinkChunk, so 1200
// records take three statements, of 500, 500 and 200.
constexpr int kLinkChunk = 500;

// The FIELDNAME of 挂接对应字段 in a table's catalogue, when it is one of its columns.
QString keyField(Session& session, const QString& table)
{
    // The table name is joined into the SQL text, where it cannot be bound, so it must be a plain
    // identifier.
    if (!IsPlainIdentifier(table))
        return {};
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT FIELDNAME FROM F_") + table + QStringLiteral(" WHERE CHNAME=?"),
                {QStringLiteral("挂接对应字段")})
        || q.eof())
        return {};
    const QString field = TrimLow(q.text(QStringLiteral("FIELDNAME")));
    // The name read here later stands in SQL text as well, so it is returned only when it is
    // catalogued for this table. An empty result makes the import warn instead of linking.
    return IsCataloguedField(session, table, field) ? field : QString();
}

QString defaultConfiguration(Session& session)
{
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT PZNAME FROM S_FWQPZ WHERE ISDEFAULT=1")) || q.eof())
        return {};
    return TrimLow(q.text(QStringLiteral("PZNAME")));
}

bool isPathHeader(const QString& header)
{
    // A blank header counts too: the first empty cell of the header row ends the field columns and
    // is taken as the path column.
    return header.isEmpty() || header == QLatin1String("_FILENAME") || header == QLatin1String("_AttachPDF");
}

}  // namespace

QList<KtdAttachment> KtdAttachments(const QString& drawingPath)
{
    QList<KtdAttachment> out;
    // With one kind of separator the search for the last "/" finds the file's own name in Windows
    // paths too.
    const QString path = QString(drawingPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.length() < 3)
        return out;
    // The dot stays in base: "D:\tz\K1_plan.dwg" gives base "D:/tz/K1_plan.", name "K1_plan." and
    // stem "_plan.", so the titles are "_plan.TIF" and "_plan.PDF". Without a "_" the whole name
    // is the stem.
    const QString base = path.left(path.length() - 3);
    // The title starts at the first "_" of the file's own name, not of its folders.
    const QString name = base.mid(base.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype underscore = name.indexOf(QLatin1Char('_'));
    const QString stem = (underscore < 0 ? name : name.mid(underscore)).left(100);
    for (const char* ext : {"TIF", "PDF"}) {
        const QString file = base + QLatin1String(ext);
        if (QFileInfo(file).isFile())
            out.append({file, stem + QLatin1String(ext)});
    }
    return out;
}

bool LinkFilesToVolumes(Session& session, const QString& fileTable, const QString& fileKey,
                        const QString& volumeTable, const QString& volumeKey, const QString& fonds,
                        const QList<qint64>& dids)
{
    // All four names are joined into the statement as text, so one that is not plain stops the
    // call before anything is written. An empty list of DIDs runs no statement and returns true.
    for (const QString& name : {fileTable, fileKey, volumeTable, volumeKey}) {
        if (!IsPlainIdentifier(name))
            return false;
    }
    Database& db = session.db();
    for (qsizetype at = 0; at < dids.size(); at += kLinkChunk) {
        const QList<qint64> part = dids.mid(at, kLinkChunk);
        QStringList marks;
        QVariantList binds;
        for (qint64 did : part) {
            marks.append(QStringLiteral("?"));
            binds.append(did);
        }
        // The fonds is bound last because its marker follows the DID markers in the condition;
        // moving either part means moving both.
        binds.append(fonds);
        const QString condition = QStringLiteral("b.STATUS=0 AND a.STATUS=0 AND a.DID IN (") + marks.join(QLatin1Char(','))
                                  + QStringLiteral(") AND a.") + fileKey + QStringLiteral("=b.") + volumeKey
                                  + QStringLiteral(" AND b.QZH=?");
        if (!db.exec(db.dialect().updateFrom(fileTable, QStringLiteral("PID"), QStringLiteral("b.DID"), volumeTable,
                                             condition),
                     binds))
            return false;
    }
    return true;
}

KtdImportOutcome ImportKtdWorkbook(Session& session, ArchiveGrid& files, const QString& path, UploadProgress& upload)
{
    KtdImportOutcome out;
    QString error;
    const std::optional<Workbook> book = ReadWorkbook(path, &error);
    const Sheet* sheet = book ? book->sheet(1) : nullptr;
    if (!sheet) {
        // The fixed text serves when there is no first sheet and the reader left no error of its
        // own.
        MsgWarn(session.prompter, error.isEmpty() ? QStringLiteral("读取文件出错") : error);
        return out;
    }
    out.read = true;
    files.ActualReadOnly = false;
    const QString config = defaultConfiguration(session);
    const QString code = QString::number(files.DAlxdm);
    const QString fileTable = files.Tbname();
    const QString volumeTable = QStringLiteral("D_VOL") + code;
    const QString fileKey = keyField(session, fileTable);
    const QString volumeKey = keyField(session, volumeTable);

    int pathColumn = 1;
    // Sheet columns count from 1. With the headers 档号, 题名, _FILENAME the loop stops at 3 and two
    // field columns remain; when no header matches it stops one past the last column and all of
    // them are fields.
    while (pathColumn <= sheet->columnCount() && !isPathHeader(sheet->text(1, pathColumn).trimmed()))
        ++pathColumn;
    QStringList headers;
    for (int c = 1; c < pathColumn; ++c)
        headers.append(sheet->text(1, c).trimmed());

    GridDataSet& q = files.Adq();
    const QString didColumn = files.ResultName(QStringLiteral("DID"));
    const QString attachedColumn = files.ResultName(QStringLiteral("ATTACHED"));
    // Data starts below the header row and ends at the first row with an empty first cell, even if
    // filled rows follow.
    for (int r = 2; r <= sheet->rowCount() && !sheet->text(r, 1).isEmpty(); ++r) {
        if (!q.append())
            break;
        for (int c = 0; c < headers.size(); ++c) {
            // headers counts from 0 and the sheet from 1, hence c + 1. Blank headers and columns
            // the grid does not have are passed over.
            if (!headers[c].isEmpty() && q.hasColumn(headers[c]))
                q.setValue(headers[c], sheet->text(r, c + 1));
        }
        if (!attachedColumn.isEmpty())
            q.setValue(attachedColumn, 1);
        if (!q.post()) {
            // The grid told why; what was saved before stays.
            q.cancel();
            break;
        }
        ++out.rows;
        // Without a DID column -1 is noted, which keeps dids as long as the count of rows.
        const qint64 did = didColumn.isEmpty() ? -1 : q.value(didColumn).toLongLong();
        out.dids.append(did);
        QStringList list;
        // The list is flat, three entries per file: DID, path, title. A drawing with both a TIF
        // and a PDF gives six.
        for (const KtdAttachment& a : KtdAttachments(sheet->text(r, pathColumn)))
            list << QString::number(did) << a.path << a.title;
        if (!list.isEmpty()) {
            AttachRequest request;
            request.libCode = code;
            request.configName = config;
            request.list = list;
            AttachOutcome attached;
            AttachEFilesBatch(session, request, upload, &attached);
            out.attached += attached.attached;
        }
    }
    MsgInfo(session.prompter, QStringLiteral("导入完成!"));

    // This runs after an early end of the loop as well, for the rows saved until then. Under
    // another parent grid, or none, there is no link message and linked stays false.
    if (files.ParentGrid && files.ParentGrid->Tbname().compare(volumeTable, Qt::CaseInsensitive) == 0) {
        if (!fileKey.isEmpty() && !volumeKey.isEmpty()
            && LinkFilesToVolumes(session, fileTable, fileKey, volumeTable, volumeKey, files.Aqzh, out.dids)) {
            out.linked = true;
            MsgInfo(session.prompter, QStringLiteral("数据关联上级完成!"));
        } else {
            MsgWarn(session.prompter, QStringLiteral("数据关联更新失败!"));
        }
    }
    return out;
}

}  // namespace pelor

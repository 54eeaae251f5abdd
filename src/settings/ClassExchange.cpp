// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ClassExchange.h"

#include "core/FieldLengths.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"
#include "platform/FileChoice.h"
#include "platform/exchange/ExchangeFile.h"
#include "settings/ClassificationTables.h"
#include "settings/RowBatches.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <memory>
#include <optional>
#include <utility>

namespace pelor {

namespace {

// The widths of FLB.
constexpr int kCodeWidth = 8;
constexpr int kTextWidth = 58;

// What a class is rebuilt from: its number, its parent's and its code.
const QStringList kRequiredColumns{QStringLiteral("DID"), QStringLiteral("PID"), QStringLiteral("FLCODE")};
const QString kNoClassData = QStringLiteral("文件中没有分类数据");

const QStringList kClassColumns{QStringLiteral("DID"), QStringLiteral("PID"), QStringLiteral("FLCODE"),
                                QStringLiteral("FLMC"), QStringLiteral("BZ"), QStringLiteral("ZDBYMC")};

std::optional<ExchangeFormat> formatOf(const QString& path, bool reading)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("mdb"))
        return ExchangeFormat::Database;
    if (ext == QLatin1String("dbf"))
        return ExchangeFormat::Dbase;
    if (ext == QLatin1String("xlsx"))
        return ExchangeFormat::Xlsx;
    // A workbook named .xls is written in the newer kind, which the reader of .xls files reads.
    if (ext == QLatin1String("xls"))
        return reading ? ExchangeFormat::Xls : ExchangeFormat::Xlsx;
    return std::nullopt;
}

// The length of a value as FLB counts it: characters, GBK bytes in a dBASE file.
int flbLength(const QString& value, bool dbase)
{
    return dbase ? GbkByteLength(value) : int(value.size());
}

struct ClassRow {
    QVariant did, pid;
    QString code, name, bz;
};

}  // namespace

bool ExportClassTable(ClassificationTables& tables, FileChoice& files)
{
    Session& s = tables.session();
    if (!tables.HasType())
        return false;
    QList<ClassRow> rows;
    Query q(s.db());
    if (!q.open(QStringLiteral("select DID,PID,FLCODE,FLMC,BZ from D_CLASSIFY%1 ORDER BY DID").arg(tables.TypeCode()))) {
        MsgWarn(s.prompter, QStringLiteral("分类表信息库打开错!"));
        return false;
    }
    for (; !q.eof(); q.next())
        rows.append({q.value(0), q.value(1), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()});
    if (rows.isEmpty()) {
        MsgInfo(s.prompter, QStringLiteral("此分类下没有数据"));
        return false;
    }
    const auto chosen = files.saveFileName(QStringLiteral("导出分类表"),
                                           QStringLiteral("Access文件 (*.mdb);;dbf文件 (*.dbf);;Excel文件 (*.xls *.xlsx)"));
    if (!chosen)
        return false;
    const auto format = formatOf(*chosen, false);
    if (!format)
        return false;
    const bool dbase = *format == ExchangeFormat::Dbase;
    for (const ClassRow& r : rows) {
        if (flbLength(r.code, dbase) > kCodeWidth || flbLength(r.name, dbase) > kTextWidth
            || flbLength(r.bz, dbase) > kTextWidth) {
            MsgWarn(s.prompter, QStringLiteral("分类信息超出交换表FLB的长度:") + r.code);
            return false;
        }
    }
    if (*format == ExchangeFormat::Database && QFile::exists(*chosen) && !QFile::remove(*chosen)) {
        MsgWarn(s.prompter, QStringLiteral("无法替换文件") + *chosen);
        return false;
    }
    auto writer = CreateExchangeWriter(*format, *chosen);
    const QList<ExchangeColumn> columns{{QStringLiteral("DID"), ExchangeType::Integer, 0},
                                        {QStringLiteral("PID"), ExchangeType::Integer, 0},
                                        {QStringLiteral("FLCODE"), ExchangeType::Text, kCodeWidth},
                                        {QStringLiteral("FLMC"), ExchangeType::Text, kTextWidth},
                                        {QStringLiteral("BZ"), ExchangeType::Text, kTextWidth}};
    bool ok = writer && writer->createTable(QStringLiteral("FLB"), columns);
    for (qsizetype i = 0; ok && i < rows.size(); ++i)
        ok = writer->appendRow({rows[i].did, rows[i].pid, rows[i].code, rows[i].name, rows[i].bz});
    ok = ok && writer->close();
    if (!ok) {
        if (writer) {
            MsgWarn(s.prompter, writer->error());
            writer->discard();
        }
        return false;
    }
    MsgInfo(s.prompter, QStringLiteral("导出完成!"));
    return true;
}

bool ImportClassTable(ClassificationTables& tables, FileChoice& files)
{
    Session& s = tables.session();
    if (!tables.HasType() || !MsgAsk(s.prompter, QStringLiteral("原分类表内容将被清空,确认导入吗?")))
        return false;
    const auto chosen = files.openFileName(
        QStringLiteral("导入分类表"),
        QStringLiteral("Access文件 (*.mdb);;Excel文件 (*.xls *.xlsx);;dbf文件 (*.dbf)"));
    if (!chosen)
        return false;
    const auto format = formatOf(*chosen, true);
    QString error;
    auto reader = format ? OpenExchangeReader(*format, *chosen, QStringLiteral("FLB"), &error) : nullptr;
    if (!reader) {
        s.prompter.message(QStringLiteral("错误"), QStringLiteral("打开数据错误，请检查操作"), BoxIcon::Stop);
        return false;
    }
    const QStringList names = reader->columnNames();
    if (*format == ExchangeFormat::Dbase
        && (names.isEmpty() || names.first().compare(QLatin1String("DID"), Qt::CaseInsensitive) != 0)
        && s.prompter.ask(QStringLiteral("系统询问"), QStringLiteral("导入数据不符合此类型数据，是否继续？"),
                          BoxIcon::Question, BoxButtons::OkCancel, BoxAnswer::Yes)
               != BoxAnswer::Yes)
        return false;
    // The file's columns that the class table has, by position in the file.
    QList<int> positions;
    QStringList targets;
    for (int i = 0; i < names.size(); ++i) {
        const QString upper = names[i].trimmed().toUpper();
        if (kClassColumns.contains(upper) && !targets.contains(upper)) {
            positions << i;
            targets << upper;
        }
    }
    Database& db = s.db();
    const QString table = QStringLiteral("D_CLASSIFY%1").arg(tables.TypeCode());
    auto failed = [&](const QString& why) {
        MsgWarn(s.prompter, QStringLiteral("导入分类表出错:") + why);
        return false;
    };
    // A file without the columns a class is rebuilt from, or without a row, holds no classes: it
    // is refused before the old classes go.
    for (const QString& needed : kRequiredColumns) {
        if (!targets.contains(needed)) {
            MsgWarn(s.prompter, kNoClassData);
            return false;
        }
    }
    // A class table without a catalogue has no lengths to check: its values are checked as text.
    FieldLengths lengths;
    if (!lengths.read(db, table) && db.connectionLost())
        return failed(lengths.error());
    QList<int> columnSlots;
    QList<bool> numeric;
    for (const QString& t : targets) {
        columnSlots << lengths.slot(t);
        numeric << (t == QLatin1String("DID") || t == QLatin1String("PID"));
    }
    // The next row of the file that holds a value of the class table, as its values and the
    // set of its non-null columns (a bit per column); false at the end of the file, a read fault
    // or a value that does not fit (with error set for the last two).
    QVariantList values;
    qint64 line = 0;
    auto nextRow = [&](QVariantList& row, quint32& mask) {
        while (reader->next(values)) {
            ++line;
            mask = 0;
            row.clear();
            for (int k = 0; k < positions.size(); ++k) {
                if (positions[k] >= values.size() || values[positions[k]].isNull())
                    continue;
                mask |= 1u << k;
                // The reader fills every value anew for the next row.
                QVariant& v = values[positions[k]];
                if (!numeric[k])
                    v = TrimLow(v.toString());
                if (const auto fault = lengths.check(columnSlots[k], v, true, targets[k])) {
                    error = FieldFaultMessage(*fault, line);
                    return false;
                }
                row << std::move(v);
            }
            if (mask)
                return true;
        }
        error = reader->error();
        return false;
    };
    QVariantList row;
    quint32 mask = 0;
    if (!nextRow(row, mask)) {
        if (!error.isEmpty())
            return failed(error);
        MsgWarn(s.prompter, kNoClassData);
        return false;
    }
    bool ok = db.begin() && db.exec(QStringLiteral("delete from ") + table);
    // Rows go in by statements of many rows that share one set of non-null columns (a bit per
    // column; most files need one set); a row of another set first stores the rows before it.
    QHash<quint32, std::shared_ptr<RowBatches>> batches;
    std::shared_ptr<RowBatches> batch;
    quint32 batchMask = 0;
    bool more = true;
    while (ok && more) {
        if (mask != batchMask) {
            ok = !batch || batch->flush();
            std::shared_ptr<RowBatches>& next = batches[mask];
            if (!next) {
                QStringList cols;
                for (int k = 0; k < positions.size(); ++k)
                    if (mask & (1u << k))
                        cols << targets[k];
                next = std::make_shared<RowBatches>(db, table, cols);
            }
            batch = next;
            batchMask = mask;
        }
        ok = ok && batch->add(row);
        more = ok && nextRow(row, mask);
    }
    // The file's end, a fault in reading it or a value that does not fit ended the rows.
    if (ok && !error.isEmpty())
        ok = false;
    ok = ok && (!batch || batch->flush());
    if (!ok && error.isEmpty())
        error = db.lastError();
    if (!ok || !db.commit()) {
        db.rollback();
        return failed(error.isEmpty() ? db.lastError() : error);
    }
    MsgInfo(s.prompter, QStringLiteral("导入完成!"));
    return true;
}

}  // namespace pelor

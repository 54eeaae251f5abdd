// SPDX-License-Identifier: GPL-3.0-or-later
// Import of exchange-file rows into the grid. Rows are appended through the grid's dataset (the
// new-row values, the checks and the roll-ups run for each); rows with stored duplicates may
// overwrite them instead. Every question is asked before the writing begins: a first pass over
// the file looks the duplicates up, a few hundred rows per statement, and asks, so that no box
// shows while the import's transaction holds the database.
#include "GridExchange.h"

#include "ExchangeConnections.h"
#include "GridImportRows.h"

#include "core/DbRoutines.h"
#include "core/IniFile.h"
#include "core/Query.h"
#include "core/Text.h"

#include <QDir>
#include <QFileInfo>

namespace pelor {

namespace {

const char* kImportFilter = "Access文件 (*.mdb);;Excel文件 (*.xls *.xlsx);;dbf文件 (*.dbf);;Xml文件 (*.xml)";

}  // namespace

QString GridExchange::ShowFieldMapping(const QStringList& importColumns, const QString& parentTable)
{
    QStringList parentColumns;
    Database* db = m_grid.Con();
    if (db && IsPlainIdentifier(parentTable)) {
        Query q(*db);
        if (q.open(QStringLiteral("select * from f_") + parentTable + QStringLiteral(" where  fcattr<>21 ORDER BY DID"))) {
            for (; !q.eof(); q.next())
                parentColumns << q.text(QStringLiteral("CHNAME"));
        }
    }
    return m_questions.fieldMapping(importColumns, parentColumns);
}

bool GridExchange::ImportData(bool useTransaction)
{
    GridDataSet& q = m_grid.Adq();
    Prompter& prompter = m_grid.session().prompter;
    const GridDataSet::Bookmark remembered = q.bookmark();
    q.disableControls();
    const auto file = m_files.openFileName(QStringLiteral("导入数据"), QString::fromUtf8(kImportFilter));
    if (!file) {
        finish(remembered);
        return false;
    }
    // The source, by the file's extension.
    ExchangeConnection connection;
    ExchangeFormat format;
    QString error;
    std::unique_ptr<ExchangeReader> source;
    const QString table = m_grid.Tbname();
    if (ExchangeFormatOf(*file, &format)) {
        bool connected = true;
        if (format == ExchangeFormat::Database)
            connected = ConnectMdb(&connection, *file, error);
        else if (format == ExchangeFormat::Xls || format == ExchangeFormat::Xlsx)
            connected = ConnectXls(&connection, *file, error);
        else if (format == ExchangeFormat::Dbase)
            connected = ConnectDbf(&connection, *file, error);
        if (connected)
            source = OpenExchangeReader(format, *file, table, &error);
    }
    if (!source) {
        finish(remembered);
        prompter.message(QStringLiteral("错误"), QStringLiteral("打开数据错误，请检查操作"), BoxIcon::Stop);
        return false;
    }
    if (format == ExchangeFormat::Dbase
        && source->columnNames().value(0).compare(DbaseFieldName(table), Qt::CaseInsensitive) != 0
        && prompter.ask(QStringLiteral("系统询问"), QStringLiteral("导入数据不符合此类型数据，是否继续？"),
                        BoxIcon::Question, BoxButtons::OkCancel, BoxAnswer::Yes)
               != BoxAnswer::Yes) {
        finish(remembered);
        return false;
    }

    ImportRows run(m_grid, *source, m_progress, m_questions);
    if (m_grid.ParentGrid) {
        const QString mapping = ShowFieldMapping(source->columnNames(), m_grid.ParentGrid->Tbname());
        const int eq = mapping.indexOf(QLatin1Char('='));
        if (eq > 0)
            run.mapParent(mapping.left(eq), mapping.mid(eq + 1));
    }
    const QString settings = QDir(m_grid.session().programDir).filePath(QStringLiteral("设置.ini"));
    if (QFileInfo::exists(settings)) {
        const QString names = IniFile(settings).readString(QStringLiteral("导入重复判断"), QStringLiteral("字段名称"));
        run.setDuplicateFields(names.split(QLatin1Char('+'), Qt::SkipEmptyParts));
    }
    const bool done = run.run(useTransaction);
    finish(remembered);
    run.tellFault();
    return done;
}

}  // namespace pelor

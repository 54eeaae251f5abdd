// SPDX-License-Identifier: GPL-3.0-or-later
#include "OuterDataReception.h"

#include "collection/reception/ExcelCtrl.h"
#include "collection/reception/FieldRecord.h"
#include "core/DbRoutines.h"
#include "core/FunctionRights.h"
#include "core/IniFile.h"
#include "core/LocalFiles.h"
#include "core/Messages.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/UserState.h"
#include "efiles/attach/AttachEFile.h"
#include "efiles/attach/UploadProgress.h"
#include "efiles/store/FetchEFile.h"
#include "efiles/store/StoreConfig.h"
#include "platform/CompanionLauncher.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTextStream>
#include <QThread>
#include <algorithm>

namespace pelor {

namespace {

const char kNoType[] = "对不起，请先选择欲要导入的档案类型，再进行导入操作。";
const char kNoStorage[] = "对不起，请先填写配置名，再进行导入操作。";
const char kExcelFailed[] = "对不起，EXCEL文件打开失败，请重新尝试或与管理员联系。";
const char kDone[] = "移动载体数据接收完成。";
const char kBroken[] = "移动载体数据接收过程中出现问题，请重新启动档案系统，点击”续传“按钮尝试继续接收。";
const char kNoSettingsType[] = "对不起，请先选择合适的档案类型，再进行设置";
const char kPreparing[] = "正在准备续传数据... ...";
const char kUploadingFile[] = "正在上传电子文件： ";
const char kExtractingFile[] = "正在提取文件: ";
const char kCadDone[] = "CAD数据接收完成。";
const char kCadNoAnswer[] = "图号提取程序没有回答，CAD数据接收已停止。";
const char kFileSheet[] = "卷内目录.xls";
const char kFileSheetBase[] = "卷内目录";
const char kCompanion[] = "GetDwg/GetDwgNo";
const char kCompanionAnswer[] = "GetDwg/GetDWGNo.txt";
const char kNumberChName[] = "图号或文号";

// The value a sheet cell is bound as, by its column's type: numbers and dates as such, blank
// ones as null, anything else as the text typed (which a typed column of a strict database
// refuses, as it would the literal).
QVariant boundCell(QMetaType::Type type, const QString& text)
{
    const QString trimmed = text.trimmed();
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        if (trimmed.isEmpty())
            return QVariant(QMetaType(QMetaType::Int));
        bool ok = false;
        const qlonglong n = trimmed.toLongLong(&ok);
        return ok ? QVariant(n) : QVariant(text);
    }
    case QMetaType::Double: {
        if (trimmed.isEmpty())
            return QVariant(QMetaType(QMetaType::Double));
        bool ok = false;
        const double d = trimmed.toDouble(&ok);
        return ok ? QVariant(d) : QVariant(text);
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        if (trimmed.isEmpty())
            return QVariant(QMetaType(QMetaType::QDateTime));
        const QDateTime t = AsDateTime(QVariant(trimmed));
        return t.isValid() ? QVariant(t) : QVariant(text);
    }
    default:
        return QVariant(text);
    }
}

QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList out;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.trimmed().isEmpty())
            out << line;
    }
    return out;
}

bool writeLines(const QString& path, const QStringList& lines)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&f);
    for (const QString& line : lines)
        out << line << '\n';
    return f.error() == QFile::NoError;
}

// "k=value" lines of the item number k.
QStringList valuesOfItem(const QStringList& lines, int item)
{
    QStringList out;
    const QString prefix = QString::number(item) + QLatin1Char('=');
    for (const QString& line : lines)
        if (line.startsWith(prefix))
            out << line.mid(prefix.size());
    return out;
}

// The entry of folder named name, compared without regard to case as a medium written elsewhere
// may spell it; the name itself when the folder has no such entry.
QString entryOf(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (dir.exists(name))
        return dir.filePath(name);
    for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return dir.filePath(name);
}

}  // namespace

int ItemNumberOfName(const QString& fileName)
{
    const int dot = int(fileName.indexOf(QLatin1Char('.')));
    const std::optional<int> n = IntOf(dot < 0 ? fileName : fileName.left(dot));
    return n && *n > 0 ? *n : -1;
}

OuterDataReception::OuterDataReception(Session& session, UploadProgress& window)
    : m_session(session), m_window(window)
{
}

QList<ReceiveTreeNode> OuterDataReception::ReadTree() const
{
    Database& db = m_session.db();
    QString sql = QStringLiteral("Select DID, PID, QZH, JDMC, LIBCODE From S_MLS Where PID>=0");
    QVariantList binds;
    const bool super = m_session.state && IsSuperUser(*m_session.state);
    if (!super) {
        const QString user = m_session.state ? m_session.state->CurrentUser.UserCode : QString();
        Query roles(db);
        if (!roles.open(QStringLiteral("Select BZ From S_ROLERIGHT where GNID=? And JSID in (Select JSID From  "
                                       "S_USERROLE Where YHID in (Select DID from S_USER Where USERCODE=?))"),
                        {kFondsScopeRight, user}))
            return {};
        // The fonds codes of each right's text from its seventh character on, each bound.
        bool anyRight = false;
        QStringList fonds;
        for (; !roles.eof(); roles.next()) {
            anyRight = true;
            for (const QString& item : roles.text(QStringLiteral("BZ")).mid(6).split(QLatin1Char(',')))
                if (!item.trimmed().isEmpty() && !fonds.contains(item.trimmed()))
                    fonds << item.trimmed();
        }
        if (anyRight) {
            QStringList marks;
            for (const QString& f : fonds) {
                marks << QStringLiteral("?");
                binds << f;
            }
            sql += QStringLiteral(" And QZH in (") + (marks.isEmpty() ? QStringLiteral("NULL") : marks.join(','))
                   + QLatin1Char(')');
        }
    }
    sql += QStringLiteral(" Order by BZ");
    Query q(db);
    if (!q.open(sql, binds))
        return {};
    QList<ReceiveTreeNode> out;
    for (; !q.eof(); q.next()) {
        ReceiveTreeNode n;
        n.did = q.integer(QStringLiteral("DID"));
        n.pid = q.integer(QStringLiteral("PID"));
        n.caption = q.text(QStringLiteral("JDMC")).trimmed();
        n.record.QZH = q.text(QStringLiteral("QZH")).trimmed();
        const QVariant code = q.value(QStringLiteral("LIBCODE"));
        n.record.LibCode = code.isNull() ? -1 : IntOf(code.toString()).value_or(-1);
        out << n;
    }
    return out;
}

void OuterDataReception::ChooseNode(const tTreeRecord& record)
{
    TypeCode = record.LibCode;
    Fonds = record.QZH;
    TargetTable.clear();
    HasVolumes = false;
    if (TypeCode < 0)
        return;
    bool ok = false;
    const QVariant hasVol =
        m_session.db().scalar(QStringLiteral("Select HASVOL From S_DALX Where CODE=?"), {TypeCode}, &ok);
    if (!ok || hasVol.isNull())
        return;
    HasVolumes = hasVol.toInt() == 1;
    TargetTable = HasVolumes ? VolumeTableOf(TypeCode) : FileTableOf(TypeCode);
}

bool OuterDataReception::CheckReceive()
{
    if (TargetTable.isEmpty()) {
        MsgInfo(m_session.prompter, QString::fromUtf8(kNoType));
        return false;
    }
    bool ok = false;
    StorageName = m_session.db()
                      .scalar(QStringLiteral("Select EFILEFTPNAME From S_TBLIMPORTOUTERDATASET Where "
                                             "TBLNAMEARCHIVE=? And QZH=?"),
                              {TargetTable, Fonds}, &ok)
                      .toString()
                      .trimmed();
    if (!ok || StorageName.isEmpty()) {
        MsgInfo(m_session.prompter, QString::fromUtf8(kNoStorage));
        return false;
    }
    return true;
}

bool OuterDataReception::CheckSettings()
{
    if (TypeCode < 0 || TargetTable.isEmpty()) {
        MsgInfo(m_session.prompter, QString::fromUtf8(kNoSettingsType));
        return false;
    }
    return true;
}

bool OuterDataReception::Receive(const QString& sheetPath, const MustInputAnswer& answer)
{
    ReceiveOk = true;
    VolumeValues = answer.volumeValues;
    FileValues = answer.fileValues;
    FirstVolumeNumber = answer.firstVolumeNumber;
    CurrentVolumeNumber = FirstVolumeNumber;
    VolumeDids.clear();
    FileDids.clear();
    m_root = QFileInfo(sheetPath).absolutePath();
    tExcelCtrl sheet;
    if (!sheet.Open(sheetPath)) {
        MsgInfo(m_session.prompter, QString::fromUtf8(kExcelFailed));
        logError(QStringLiteral("GetExcelValueVol 285行 ") + sheet.ErrorText());
        ReceiveOk = false;
        return false;
    }
    addInfo(QFileInfo(sheetPath).fileName(), QString::fromUtf8(receivestate::kImporting));
    QStringList dids;
    if (!ImportSheet(sheet, TargetTable, -1, HasVolumes ? VolumeValues : FileValues, dids)) {
        ReceiveOk = false;
        closingMessage();
        return false;
    }
    setLastState(QString::fromUtf8(receivestate::kImported));
    if (HasVolumes) {
        VolumeDids = dids;
        receiveVolumes(0, FirstVolumeNumber, m_root, false);
    }
    closingMessage();
    if (ReceiveOk)
        removeResumeState();
    return ReceiveOk;
}

bool OuterDataReception::ImportSheet(const tExcelCtrl& sheet, const QString& table, int pid, const QString& assign,
                                     QStringList& dids)
{
    Database& db = m_session.db();
    dids.clear();
    auto fail = [&](const QString& why) {
        logError(QStringLiteral("  TfrmReceiveOuterData.ImportSheet  ") + table + QLatin1Char(' ') + why);
        return false;
    };
    if (!IsPlainIdentifier(table))
        return fail(QStringLiteral("bad table"));
    Query probe(db);
    if (!probe.open(QStringLiteral("Select * From ") + table + QStringLiteral(" Where 1=0")))
        return fail(probe.lastError());
    Query rows(db);
    if (!rows.open(QStringLiteral("Select DID, EXCELCOL, EXCELBEGINROW, CORRESPONDFIELD From S_TBLIMPORTOUTERDATA "
                                  "Where TBLNAMEARCHIVE=? And QZH=? Order by DID"),
                   {table, Fonds}))
        return fail(rows.lastError());
    static const QStringList fixed{"DID", "PID", "CREATOR", "CREATETIME", "STATUS", "ATTR", "ATTREX", "QZH"};
    QList<Correspondence> columns;
    int firstRow = 0;
    for (; !rows.eof(); rows.next()) {
        if (columns.isEmpty() && firstRow == 0)
            firstRow = rows.integer(QStringLiteral("EXCELBEGINROW"));
        const QString field = rows.text(QStringLiteral("CORRESPONDFIELD")).trimmed();
        // Only the table's own user columns enter the statement.
        if (!IsPlainIdentifier(field) || !probe.hasColumn(field) || fixed.contains(field.toUpper()))
            continue;
        columns << Correspondence{rows.integer(QStringLiteral("EXCELCOL")), field, probe.columnType(field)};
    }
    firstRow = std::max(firstRow, 1);
    const int count = sheet.RowCount() - firstRow + 1;
    if (count <= 0)
        return true;
    QString fields;
    QString marks;
    for (const Correspondence& c : columns) {
        fields += c.field + QStringLiteral(", ");
        marks += QStringLiteral("?, ");
    }
    const QString insert = QStringLiteral("INSERT INTO ") + table + QLatin1Char('(') + fields
                           + QStringLiteral("DID, PID, CREATOR, CREATETIME, STATUS, ATTR, ATTREX, QZH) VALUES(")
                           + marks + QStringLiteral("?, ?, ?, ?, 0, 1, 0, ?)");
    const QString creator = m_session.state ? m_session.state->CurrentUser.UserCode : QString();
    const QDateTime now = GetServerTime(db, m_session.clock);
    Transaction tx(db);
    if (!tx.ok())
        return fail(db.lastError());
    const int first = InsertNumberedRows(db, table, count, [&](int firstDid) {
        for (int i = 0; i < count; ++i) {
            QVariantList binds;
            for (const Correspondence& c : columns)
                binds << boundCell(c.type, sheet.CellValue(firstRow + i, c.column));
            binds << firstDid + i << pid << creator << now << Fonds;
            if (!db.exec(insert, binds))
                return false;
        }
        return true;
    });
    if (first < 0)
        return fail(db.lastError());
    // The mandatory values of the reception, in one statement over the new rows.
    if (!assign.trimmed().isEmpty()
        && !db.exec(QStringLiteral("Update ") + table + QStringLiteral(" Set ") + assign
                        + QStringLiteral(" Where DID>=? And DID<=?"),
                    {first, first + count - 1}))
        return fail(db.lastError());
    if (!tx.commit())
        return fail(db.lastError());
    for (int i = 0; i < count; ++i)
        dids << QString::number(first + i);
    return true;
}

bool OuterDataReception::receiveVolumes(int fromIndex, int volumeNumber, const QString& root, bool resuming)
{
    int n = volumeNumber;
    for (int i = fromIndex; i < VolumeDids.size(); ++i, ++n) {
        CurrentVolumeNumber = n;
        const QString folderName = QStringLiteral("第%1卷").arg(n);
        const QString folder = entryOf(root, folderName);
        const QString sheetName = folderName + QLatin1Char('/') + QString::fromUtf8(kFileSheet);
        tExcelCtrl sheet;
        if (!sheet.Open(entryOf(folder, QString::fromUtf8(kFileSheet)))) {
            MsgInfo(m_session.prompter, QString::fromUtf8(kExcelFailed));
            logError(QStringLiteral("GetExcelValueVol 326行 ") + sheet.ErrorText());
            // The reception stops at this volume; 续传 begins with it.
            ReceiveOk = false;
            saveResumeState(i, n, root, folderName);
            return false;
        }
        if (resuming && i == fromIndex) {
            addInfo(sheetName, QString::fromUtf8(receivestate::kResumeStart));
            addInfo(sheetName, QString::fromUtf8(receivestate::kResuming));
        } else {
            addInfo(sheetName, QString::fromUtf8(receivestate::kImporting));
        }
        QStringList dids;
        if (!ImportSheet(sheet, FileTableOf(TypeCode), VolumeDids[i].toInt(), FileValues, dids)) {
            ReceiveOk = false;
            saveResumeState(i, n, root, folderName);
            return false;
        }
        FileDids.clear();
        for (int k = 0; k < dids.size(); ++k)
            FileDids << QStringLiteral("%1=%2").arg(k + 1).arg(dids[k]);
        setLastState(QString::fromUtf8(receivestate::kImported));
        if (!receiveEFiles(folder, i, n, root))
            return false;
    }
    return true;
}

bool OuterDataReception::receiveEFiles(const QString& folder, int volumeIndex, int volumeNumber, const QString& root)
{
    addInfo(QFileInfo(folder).fileName(), QString::fromUtf8(receivestate::kEFiles));
    // Every entry of the folder but the file sheet, by item number; one item's files in the
    // order of their names' code points.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    EFileNames.clear();
    for (const QString& name : names) {
        if (QFileInfo(name).baseName().compare(QString::fromUtf8(kFileSheetBase), Qt::CaseInsensitive) == 0)
            continue;
        const int k = ItemNumberOfName(name);
        if (k > 0)
            EFileNames << QStringLiteral("%1=%2").arg(k).arg(name);
    }
    QStringList list;
    QVariantList attached;
    QStringList marks;
    for (int k = 1; k <= FileDids.size(); ++k) {
        const QStringList did = valuesOfItem(FileDids, k);
        const QStringList files = valuesOfItem(EFileNames, k);
        if (did.isEmpty() || files.isEmpty())
            continue;
        for (const QString& f : files)
            list << did.first() << QDir(folder).filePath(f) << QString();
        attached << did.first().toInt();
        marks << QStringLiteral("?");
    }
    auto broken = [&](const QString& message) {
        saveResumeState(volumeIndex, volumeNumber, root, QFileInfo(folder).fileName());
        logError(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                 + QStringLiteral("  TfrmReceiveOuterData.GetEFile  ") + message);
        ReceiveOk = false;
        return false;
    };
    if (list.isEmpty())
        return true;
    AttachRequest request;
    request.libCode = QString::number(TypeCode);
    request.configName = StorageName;
    request.list = list;
    request.label = [this](const QString& text) { label(QString::fromUtf8(kUploadingFile) + text); };
    AttachOutcome outcome;
    const bool stored = AttachEFilesBatch(m_session, request, m_window, &outcome);
    if (!stored || outcome.failed > 0) {
        logError(QStringLiteral("上传BatUpLoadEFileG返回值为False"));
        return broken(QStringLiteral("%1 个电子文件没有上传").arg(outcome.failed));
    }
    if (!m_session.db().exec(QStringLiteral("Update ") + FileTableOf(TypeCode)
                                 + QStringLiteral(" Set ATTACHED=1 Where DID in (") + marks.join(',')
                                 + QLatin1Char(')'),
                             attached))
        return broken(m_session.db().lastError());
    setLastState(QString::fromUtf8(receivestate::kImported));
    return true;
}

bool OuterDataReception::ContinueReceive()
{
    const QString listPath = programFile(QString::fromUtf8(kVolumeList));
    if (!QFileInfo::exists(listPath))
        return false;
    ReceiveOk = true;
    VolumeDids = readLines(listPath);
    for (QString& d : VolumeDids)
        d = d.trimmed();
    const IniFile ini(programFile(QString::fromUtf8(kIniFile)));
    const QString section = QString::fromUtf8(kIniSection);
    label(QString::fromUtf8(kPreparing));
    ReceiveInfo.clear();
    for (const QString& line : readLines(programFile(QString::fromUtf8(kStatusList)))) {
        const int eq = int(line.lastIndexOf(QLatin1Char('=')));
        ReceiveInfo << (eq < 0 ? ReceiveInfoLine{line, {}} : ReceiveInfoLine{line.left(eq), line.mid(eq + 1)});
    }
    if (onListChanged)
        onListChanged();
    TypeCode = ini.readInteger(section, QStringLiteral("LibCode"), -1);
    Fonds = ini.readString(section, QStringLiteral("QZH"));
    HasVolumes = true;
    TargetTable = VolumeTableOf(TypeCode);
    FileValues = ini.readUntrimmed(section, QStringLiteral("MUSTINPUTSTRFILE"));
    VolumeValues = ini.readUntrimmed(section, QStringLiteral("MUSTINPUTSTRVOL"));
    StorageName = ini.readString(section, QStringLiteral("PZM"));
    m_root = ini.readString(section, QStringLiteral("PATH"));
    const int index = ini.readInteger(section, QStringLiteral("VolDidIndex"), -1);
    const int number = ini.readInteger(section, QStringLiteral("BeginNum"), 1);
    // The resume file is only text on disk: its assignments go into statements only when they
    // are what the mandatory-field window writes.
    if (TypeCode < 0 || index < 0 || index >= VolumeDids.size()
        || !IsMustInputAssignments(m_session, FileTableOf(TypeCode), FileValues)
        || !IsMustInputAssignments(m_session, TargetTable, VolumeValues)) {
        ReceiveOk = false;
        closingMessage();
        return false;
    }
    FirstVolumeNumber = number;
    if (!cleanVolume(VolumeDids[index])) {
        ReceiveOk = false;
        closingMessage();
        return false;
    }
    receiveVolumes(index, number, m_root, true);
    closingMessage();
    if (ReceiveOk)
        removeResumeState();
    return ReceiveOk;
}

bool OuterDataReception::cleanVolume(const QString& volumeDid)
{
    Database& db = m_session.db();
    const QString fileTable = FileTableOf(TypeCode);
    const QString indexTable = QStringLiteral("E_FILE%1").arg(TypeCode);
    const QVariant pid = IntBind(volumeDid);
    Query files(db);
    if (!files.open(QStringLiteral("Select PZM, PATHNAME, EFILENAME From ") + indexTable
                        + QStringLiteral(" Where PID in (Select DID From ") + fileTable
                        + QStringLiteral(" Where QZH=? And PID=?)"),
                    {Fonds, pid})) {
        logError(QStringLiteral("  TfrmReceiveOuterData.Resume  ") + files.lastError());
        return false;
    }
    // The files a file server holds go first; a storage database's entries stay where they are.
    for (; !files.eof(); files.next()) {
        const QString pzm = files.text(QStringLiteral("PZM")).trimmed();
        TFWQPZ config;
        if (!ReadStorageConfig(m_session, pzm, config) || config.CCFS.trimmed() == QLatin1String("0"))
            continue;
        if (!DeleteServerFile(m_session, pzm, files.text(QStringLiteral("EFILENAME")).trimmed(),
                              files.text(QStringLiteral("PATHNAME")).trimmed()))
            logError(QStringLiteral("  TfrmReceiveOuterData.Resume  ") + files.text(QStringLiteral("EFILENAME")));
    }
    files.close();
    Transaction tx(db);
    const bool ok = tx.ok()
                    && db.exec(QStringLiteral("Delete From ") + indexTable + QStringLiteral(" Where PID in (Select DID From ")
                                   + fileTable + QStringLiteral(" Where QZH=? And PID=?)"),
                               {Fonds, pid})
                    && db.exec(QStringLiteral("Delete From ") + fileTable + QStringLiteral(" Where QZH=? And PID=?"),
                               {Fonds, pid})
                    && tx.commit();
    if (!ok)
        logError(QStringLiteral("  TfrmReceiveOuterData.Resume  ") + db.lastError());
    return ok;
}

void OuterDataReception::saveResumeState(int volumeIndex, int volumeNumber, const QString& root,
                                         const QString& folderName) const
{
    const QString iniPath = programFile(QString::fromUtf8(kIniFile));
    QFile::remove(iniPath);
    IniFile ini(iniPath);
    const QString s = QString::fromUtf8(kIniSection);
    ini.setValue(s, QStringLiteral("LibCode"), QString::number(TypeCode));
    ini.setValue(s, QStringLiteral("VolDidIndex"), QString::number(volumeIndex));
    ini.setValue(s, QStringLiteral("BeginNum"), QString::number(volumeNumber));
    ini.setValue(s, QStringLiteral("PATH"), root);
    ini.setValue(s, QStringLiteral("QZH"), Fonds);
    ini.setValue(s, QStringLiteral("MUSTINPUTSTRFILE"), FileValues);
    ini.setValue(s, QStringLiteral("MUSTINPUTSTRVol"), VolumeValues);
    ini.setValue(s, QStringLiteral("PZM"), StorageName);
    ini.setValue(s, QStringLiteral("DIRECOTRYNAME"), folderName);
    bool ok = ini.save();
    ok = writeLines(programFile(QString::fromUtf8(kVolumeList)), VolumeDids) && ok;
    QStringList status;
    for (const ReceiveInfoLine& l : ReceiveInfo)
        status << l.title + QLatin1Char('=') + l.state;
    ok = writeLines(programFile(QString::fromUtf8(kStatusList)), status) && ok;
    if (!ok)
        logError(QStringLiteral("  TfrmReceiveOuterData.SaveState  ") + iniPath);
}

void OuterDataReception::removeResumeState() const
{
    for (const char* name : {kIniFile, kVolumeList, kStatusList})
        QFile::remove(programFile(QString::fromUtf8(name)));
}

void OuterDataReception::closingMessage() const
{
    MsgInfo(m_session.prompter, QString::fromUtf8(ReceiveOk ? kDone : kBroken));
}

void OuterDataReception::logError(const QString& line) const
{
    AppendLineToFile(m_session.programDir, QString::fromUtf8(kErrorLog), line);
}

void OuterDataReception::addInfo(const QString& title, const QString& state)
{
    ReceiveInfo << ReceiveInfoLine{title, state};
    if (onListChanged)
        onListChanged();
}

void OuterDataReception::setLastState(const QString& state)
{
    if (ReceiveInfo.isEmpty())
        return;
    ReceiveInfo.last().state = state;
    if (onListChanged)
        onListChanged();
}

void OuterDataReception::label(const QString& text) const
{
    if (onLabel)
        onLabel(text);
}

QString OuterDataReception::programFile(const QString& name) const
{
    return QDir(m_session.programDir).filePath(name);
}

bool OuterDataReception::readDrawingAnswer(CompanionLauncher& launcher, const QString& drawing, QString& number,
                                           QString& title)
{
    const QString program = launcher.locate(QString::fromUtf8(kCompanion));
    const QString answer = programFile(QString::fromUtf8(kCompanionAnswer));
    if (program.isEmpty())
        return false;
    // An answer left from an earlier drawing must not pass for this one's.
    QFile::remove(answer);
    QProcess process;
    process.setProgram(program);
    process.setArguments({drawing});
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    process.start();
    if (!process.waitForStarted(10000))
        return false;
    QElapsedTimer clock;
    clock.start();
    bool found = false;
    while (!(found = QFileInfo::exists(answer))) {
        if (clock.elapsed() >= waitMs || (cancelled && cancelled()))
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, pollMs);
        QThread::msleep(std::max(1, pollMs));
    }
    if (process.state() != QProcess::NotRunning) {
        if (!process.waitForFinished(found ? 5000 : 0)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    if (!found)
        return false;
    // The companion may still be writing: read once it has let go of the file or ended.
    const QStringList lines = readLines(answer);
    auto valueOf = [&](int i) {
        if (i >= lines.size())
            return QString();
        const QString v = lines[i].mid(lines[i].indexOf(QLatin1Char('=')) + 1).trimmed();
        return v == QLatin1String("EOF") ? QString() : v;
    };
    number = valueOf(0);
    title = valueOf(1);
    return true;
}

int OuterDataReception::insertCadRow(const QString& table, int pid, const QString& numberField, const QString& number,
                                     const QString& title, bool attached)
{
    Database& db = m_session.db();
    const bool withNumber = !numberField.isEmpty() && !number.trimmed().isEmpty();
    const QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral("(")
                           + (withNumber ? numberField + QStringLiteral(", ") : QString())
                           + (attached ? QStringLiteral("ATTACHED, ") : QString())
                           + QStringLiteral("TITLE, DID, PID, CREATOR, CREATETIME, STATUS, ATTR, ATTREX, QZH) VALUES(")
                           + (withNumber ? QStringLiteral("?, ") : QString())
                           + (attached ? QStringLiteral("1, ") : QString())
                           + QStringLiteral("?, ?, ?, ?, ?, 0, 1, 0, ?)");
    const QString creator = m_session.state ? m_session.state->CurrentUser.UserCode : QString();
    const QDateTime now = GetServerTime(db, m_session.clock);
    return InsertNumberedRow(db, table, [&](int did) {
        QVariantList binds;
        if (withNumber)
            binds << number;
        binds << title << did << pid << creator << now << Fonds;
        return db.exec(insert, binds);
    });
}

bool OuterDataReception::ReceiveCad(const QString& folder, CompanionLauncher& launcher)
{
    if (!CheckReceive())
        return false;
    Database& db = m_session.db();
    const QString volumeTable = VolumeTableOf(TypeCode);
    const QString fileTable = FileTableOf(TypeCode);
    // Only a plain column name from the catalogue enters the statement.
    QString numberField =
        db.scalar(QStringLiteral("Select FIELDNAME From F_") + volumeTable + QStringLiteral(" Where CHNAME=?"),
                  {QString::fromUtf8(kNumberChName)})
            .toString()
            .trimmed();
    if (!IsPlainIdentifier(numberField))
        numberField.clear();
    QStringList drawings = QDir(folder).entryList(QDir::Files);
    drawings.erase(std::remove_if(drawings.begin(), drawings.end(),
                                  [](const QString& n) {
                                      return QFileInfo(n).suffix().compare(QLatin1String("DWG"), Qt::CaseInsensitive)
                                             != 0;
                                  }),
                   drawings.end());
    std::sort(drawings.begin(), drawings.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    struct Drawing {
        QString path, number, title;
    };
    QList<Drawing> read;
    for (const QString& name : drawings) {
        label(QString::fromUtf8(kExtractingFile) + name + QStringLiteral(" 信息... ..."));
        addInfo(name, QString::fromUtf8(receivestate::kExtracting));
        Drawing d{QDir(folder).filePath(name), {}, {}};
        if (!readDrawingAnswer(launcher, d.path, d.number, d.title)) {
            logError(QStringLiteral("  TfrmReceiveOuterData.GetDwgNo  ") + name);
            MsgInfo(m_session.prompter, QString::fromUtf8(kCadNoAnswer));
            return false;
        }
        read << d;
    }
    if (read.isEmpty()) {
        MsgInfo(m_session.prompter, QString::fromUtf8(kCadDone));
        return true;
    }
    // The disc's volume and its file rows together, then the drawings stored.
    QList<int> fileDids;
    {
        Transaction tx(db);
        const int volume = tx.ok() ? insertCadRow(volumeTable, -1, numberField, read.first().number,
                                                  read.first().title, false)
                                   : -1;
        bool ok = volume >= 0;
        for (int i = 0; ok && i < read.size(); ++i) {
            const int did = insertCadRow(fileTable, volume, QString(), QString(), read[i].title, true);
            ok = did >= 0;
            fileDids << did;
        }
        if (!ok || !tx.commit()) {
            logError(QStringLiteral("  TfrmReceiveOuterData.GetDwg  ") + db.lastError());
            MsgInfo(m_session.prompter, QString::fromUtf8(kBroken));
            return false;
        }
    }
    AttachRequest request;
    request.libCode = QString::number(TypeCode);
    request.configName = StorageName;
    for (int i = 0; i < read.size(); ++i) {
        request.list << QString::number(fileDids[i]) << read[i].path << QString();
        setLastState(QString::fromUtf8(receivestate::kUploading));
    }
    request.label = [this](const QString& text) { label(QString::fromUtf8(kUploadingFile) + text); };
    AttachOutcome outcome;
    if (!AttachEFilesBatch(m_session, request, m_window, &outcome) || outcome.failed > 0) {
        logError(QStringLiteral("上传BatUpLoadEFileG返回值为False"));
        MsgInfo(m_session.prompter, QString::fromUtf8(kBroken));
        return false;
    }
    for (ReceiveInfoLine& l : ReceiveInfo)
        if (l.state == QString::fromUtf8(receivestate::kUploading))
            l.state = QString::fromUtf8(receivestate::kImported);
    if (onListChanged)
        onListChanged();
    MsgInfo(m_session.prompter, QString::fromUtf8(kCadDone));
    return true;
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/annual/NationalAnnualReport.h"

#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"
#include "platform/FileChoice.h"
#include "reports/annual/AnnualWorkbookFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pelor {

namespace {

const QString kCheckConditions = QStringLiteral("请检查年报条件!");
const QString kCheckPath = QStringLiteral("请检查您的选择的路径或重新启动程序.");
const QString kInsertFailed = QStringLiteral("添加错误!");
const QString kDeleteFailed = QStringLiteral("删除失败!");
const QString kNoTemplate = QStringLiteral("找不到年报模板文件 ");

}  // namespace

// Used on unit names before they enter a path or a row. Control characters below U+0020 are
// refused too. Single dots pass: "A.B" is accepted, "A..B" is not.
bool IsSafeReportName(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1String("..")))
        return false;
    for (const QChar ch : name) {
        if (ch.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(ch))
            return false;
    }
    return true;
}

NationalAnnualReport::NationalAnnualReport(Session& session) : m_session(session) {}

// Worked out afresh from programDir at each call. The directory is not created here; newReport and
// receive do that before they copy into it.
QString NationalAnnualReport::folder() const
{
    // Cleaning drops a trailing slash except from a root, hence the test below: "C:/app/" becomes
    // "C:/app" and gives "C:/app/report/nb/", while "/" gives "/report/nb/" without a doubled
    // slash.
    QString dir = QDir::cleanPath(m_session.programDir);
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + QStringLiteral("report/nb/");
}

QString NationalAnnualReport::templatePath() const { return folder() + QStringLiteral("data/全国年报.vts"); }

bool NationalAnnualReport::ensureTemplate(QString* error)
{
    const QString path = templatePath();
    // Judged by its format, not by mere presence: a file of this name in another format counts as
    // missing and is written over.
    if (IsOwnWorkbookFile(path))
        return true;
    // The template of the former control cannot be read; it is made again from the Excel one.
    for (const char* ext : {".xlsx", ".xls"}) {
        // Cuts the four characters of ".vts" and puts the Excel extension in their place. The
        // .xlsx is tried first.
        const QString excel = path.chopped(4) + QLatin1String(ext);
        if (!QFileInfo::exists(excel))
            continue;
        std::optional<Workbook> book = ReadWorkbook(excel, error);
        // The first Excel file that exists decides: when it cannot be read or the .vts cannot be
        // written, the answer is false and the other extension is not tried.
        return book && WriteWorkbookFile(*book, path, kWorkbookOwn, error);
    }
    if (error)
        *error = path;
    return false;
}

std::optional<Workbook> NationalAnnualReport::openWorkbook(const QString& fileName, QString* error)
{
    const QString path = pathOf(fileName);
    std::optional<Workbook> shown = ReadWorkbookFile(path, error);
    // A file that exists but cannot be read ends here with none, so it is never replaced from an
    // Excel file beside it.
    if (shown || QFileInfo::exists(path))
        return shown;
    if (path.endsWith(QLatin1String(".vts"))) {
        const QString excel = path.chopped(4) + QStringLiteral(".xls");
        if (QFileInfo::exists(excel)) {
            std::optional<Workbook> book = ReadWorkbook(excel, error);
            if (!book || !WriteWorkbookFile(*book, path, kWorkbookOwn, error))
                return std::nullopt;
            // Deleted only after the .vts has been written, so a failed write keeps the one
            // source. From then on the first read above finds the .vts.
            QFile::remove(excel);
            return book;
        }
    }
    return std::nullopt;
}

// Two passes: the summaries first, indexed by year, then the units handed out to them. If the
// first query fails the list is empty; if the second fails the summaries come without units.
QList<NationalSummaryNode> NationalAnnualReport::readTree()
{
    QList<NationalSummaryNode> nodes;
    Query q(m_session.db());
    if (!q.open(QStringLiteral("select nd, dwmc from S_QGNB where zt = 'b' order by nd")))
        return nodes;
    QHash<int, qsizetype> byYear;
    for (; !q.eof(); q.next()) {
        NationalSummaryNode node;
        node.year = q.value(0).toInt();
        // Year and name joined, such as "2023" and "甲省" to "2023甲省". The summary's file name
        // starts with the same text, which is why deleteSummary can find the workbook from the
        // node's text.
        node.text = QString::number(node.year) + TrimLow(q.value(1).toString());
        byYear.insert(node.year, nodes.size());
        nodes << node;
    }
    // The units of every year in one read, rather than one per summary.
    const QString units = QStringLiteral("select nd, dwmc from S_QGNB where zt <> 'b' order by nd, ")
                          + m_session.dialect().orderText(QStringLiteral("dwmc"));
    if (!q.open(units))
        return nodes;
    for (; !q.eof(); q.next()) {
        // A unit whose year has no summary is left out of the tree, though its row stays. Where a
        // year has several summaries, the one read last gets the units.
        const auto at = byYear.constFind(q.value(0).toInt());
        if (at != byYear.constEnd())
            nodes[*at].units << TrimLow(q.value(1).toString());
    }
    return nodes;
}

// The key is the year directly followed by the unit's name, as insertRow writes it. A failed query
// also answers false; a caller that must tell the two apart passes failed.
bool NationalAnnualReport::keyExists(const QString& key, bool* failed)
{
    Query q(m_session.db());
    const bool ran = q.open(QStringLiteral("select zj from S_QGNB where zj = ?"), {key});
    if (failed)
        *failed = !ran;
    return ran && !q.eof();
}

bool NationalAnnualReport::insertRow(int year, const QString& unit, const QString& state)
{
    const QString empty;
    return m_session.db().exec(
        QStringLiteral("insert into S_QGNB (nd, dwmc, dwjb_c, dwjb_e, sjdwmc, sjdwjb_c, sjdwjb_e, zt, zj) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {year, unit, empty, empty, empty, empty, empty, state, QString::number(year) + unit});
}

// The kind is that of the selected node: on the root a summary is made, on a summary or a unit a
// unit's report. Every check of the input comes before the first file or row is made.
std::optional<QString> NationalAnnualReport::newReport(NationalNodeKind kind, const QString& yearText,
                                                       const QString& unitText)
{
    Prompter& p = m_session.prompter;
    if (kind == NationalNodeKind::BelowUnit) {
        MsgInfo(p, QStringLiteral("请选择上级节点!"));
        return std::nullopt;
    }
    bool number = false;
    const int year = TrimLow(yearText).toInt(&number);
    const QString unit = TrimLow(unitText);
    // A year that is not a number is refused like a missing one, rather than failing.
    if (!number || year == 0 || unit.isEmpty()) {
        MsgInfo(p, kCheckConditions);
        return std::nullopt;
    }
    // Zero was refused above with the text that did not parse, so only negative years get this
    // message.
    if (year < 0) {
        MsgInfo(p, QStringLiteral("无效年度!"));
        return std::nullopt;
    }
    // The unit's name becomes part of a file name.
    if (!IsSafeReportName(unit)) {
        MsgInfo(p, kCheckConditions);
        return std::nullopt;
    }
    const bool summary = kind == NationalNodeKind::Root;
    const QString key = QString::number(year) + unit;
    // A year takes one summary whatever its name, so that is looked up by year and state. A unit
    // is looked up by its key, so a year holds many units but each name once.
    if (summary) {
        Query q(m_session.db());
        if (q.open(QStringLiteral("select dwmc from S_QGNB where nd = ? and zt = 'b'"), {year}) && !q.eof()) {
            MsgInfo(p, QStringLiteral("本年度年报已经建立。"));
            return std::nullopt;
        }
    } else if (keyExists(key)) {
        MsgInfo(p, QStringLiteral("本年度、本单位年报已经建立。"));
        return std::nullopt;
    }
    QString error;
    if (!ensureTemplate(&error)) {
        MsgWarn(p, kNoTemplate + error);
        return std::nullopt;
    }
    QDir().mkpath(folder());
    const QString file = summary ? summaryFile(key) : unitFile(year, unit);
    // The workbook is made before its row, so a failed copy registers nothing.
    if (!CopyFileReplacing(templatePath(), pathOf(file))) {
        MsgWarn(p, kInsertFailed);
        return std::nullopt;
    }
    if (!insertRow(year, unit, summary ? QStringLiteral("b") : QStringLiteral("w"))) {
        MsgWarn(p, kInsertFailed);
        return std::nullopt;
    }
    return summary ? key : unit;
}

// nodeText is the year and name together, as readTree builds it, because it names the file. The
// units' workbooks stay in the folder.
bool NationalAnnualReport::deleteSummary(int year, const QString& nodeText)
{
    if (!MsgAsk(m_session.prompter,
                QStringLiteral("真的要删除 ") + nodeText + QStringLiteral(" 年报库吗?(包括所有单位基本情况?)")))
        return false;
    if (!m_session.db().exec(QStringLiteral("delete from S_QGNB where nd = ?"), {year})) {
        // The workbook and the node stay with the rows that are still there.
        MsgWarn(m_session.prompter, kDeleteFailed);
        return false;
    }
    // Comes after the rows are gone, so a failed delete never costs the workbook. The result is
    // not looked at: a file that was already missing does not matter.
    QFile::remove(pathOf(summaryFile(nodeText)));
    return true;
}

bool NationalAnnualReport::deleteUnit(int year, const QString& unit)
{
    if (!MsgAsk(m_session.prompter, QStringLiteral("真的要删除 ") + unit + QStringLiteral(" 单位 ")
                                        + QString::number(year) + QStringLiteral(" 年报吗?)")))
        return false;
    if (!m_session.db().exec(QStringLiteral("delete from S_QGNB where nd = ? and dwmc = ?"), {year, unit})) {
        MsgWarn(m_session.prompter, kDeleteFailed);
        return false;
    }
    QFile::remove(pathOf(unitFile(year, unit)));
    return true;
}

bool NationalAnnualReport::handOver(NationalNodeKind kind, int year, const QString& name, FileChoice& files)
{
    Prompter& p = m_session.prompter;
    if (kind == NationalNodeKind::Root) {
        MsgInfo(p, QStringLiteral("请选中某单位年报数据"));
        return false;
    }
    const std::optional<QString> target = files.folderName(QStringLiteral("下载文件目录选择"));
    if (!target)
        return false;
    // A summary goes out as a unit of the level above: year + name + "[全国年报].vts".
    const bool summary = kind == NationalNodeKind::Summary;
    // A summary's name already starts with its year, a unit's does not: both "2023甲省" as a summary
    // and "甲县" with year 2023 give a base of year and name.
    const QString base = summary ? name : QString::number(year) + name;
    const QString source = summary ? summaryFile(name) : base + kUnitSuffix;
    if (!QFileInfo::exists(pathOf(source)))
        openWorkbook(source);  // made from its Excel file when only that one is there
    // The copy carries the unit suffix even for a summary, so receive at the level above reads its
    // year and name and registers it as a unit there.
    const QString out = QDir(*target).filePath(base + kUnitSuffix);
    if (CopyFileReplacing(pathOf(source), out)) {
        MsgInfo(p, QStringLiteral("保存成功."));
        return true;
    }
    MsgInfo(p, QStringLiteral("保存失败!"));
    return false;
}

bool NationalAnnualReport::receive(FileChoice& files)
{
    Prompter& p = m_session.prompter;
    const std::optional<QString> chosen =
        files.openFileName(QString(), QStringLiteral("VTS文件 (*.vts);;Excel文件 (*.xls)"));
    if (!chosen)
        return false;
    const QString name = QFileInfo(*chosen).fileName();
    // For "2023甲县[全国年报].vts" the year is "2023", the bracket stands at index 6, and the unit is
    // the two characters from index 4, "甲县".
    const QString yearText = name.left(4);
    bool digits = yearText.size() == 4;
    for (const QChar ch : yearText)
        digits = digits && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    const qsizetype bracket = name.indexOf(QLatin1Char('['));
    // Without a bracket, or with one directly after the year, the unit is empty and the name check
    // below refuses the file.
    const QString unit = bracket > 4 ? name.mid(4, bracket - 4) : QString();
    // The year and the unit come from the file's name and make the names of its files and rows.
    if (!digits || !IsSafeReportName(unit)) {
        MsgInfo(p, kCheckPath);
        return false;
    }
    const int year = yearText.toInt();
    // Turned back from the number so that it matches the key insertRow writes: a file starting
    // "0099" is looked up under "99".
    const QString yearShown = QString::number(year);
    if (keyExists(yearShown + unit)
        && !MsgAsk(p, QStringLiteral("您已经导入了 ") + unit + QStringLiteral(" ") + yearShown
                          + QStringLiteral(" 年数据,是否重新导入?")))
        return false;
    // Clears the earlier registration of the same unit and year, so that importing again does not
    // register it twice. For a new unit nothing matches.
    m_session.db().exec(QStringLiteral("delete from S_QGNB where nd = ? and dwmc = ?"), {year, unit});
    if (!insertRow(year, unit, QStringLiteral("w"))) {
        MsgWarn(p, QStringLiteral("接收错误,请重新启动程序!"));
        return false;
    }
    QDir().mkpath(folder());
    // Copied under its own name, so a chosen .xls stays one in the folder; openWorkbook converts
    // it when the .vts of that name is asked for and is not there.
    if (!CopyFileReplacing(*chosen, pathOf(name))) {
        MsgInfo(p, kCheckPath);
        return false;
    }
    MsgInfo(p, QStringLiteral("导入成功!"));
    return true;
}

}  // namespace pelor

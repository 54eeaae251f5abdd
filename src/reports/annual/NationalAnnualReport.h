// SPDX-License-Identifier: GPL-3.0-or-later
// 全国标准年报: the reports registered in S_QGNB (a summary "b" per year, the units' reports "w"
// under it) and their workbooks in report/nb below the program folder: the template
// data/全国年报.vts, year + summary + "[全国年报汇总].vts" and year + unit + "[全国年报].vts".
// A workbook that is missing is made once from the Excel file of the same name ending ".xls".
#pragma once

#include "platform/exchange/Workbook.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelor {

struct Session;
class FileChoice;

inline const QString kNationalRootText = QStringLiteral("全国年报");
inline const QString kNationalRootYear = QStringLiteral("9999");
inline const QString kSummarySuffix = QStringLiteral("[全国年报汇总].vts");
inline const QString kUnitSuffix = QStringLiteral("[全国年报].vts");
inline const QString kSummaryXlsSuffix = QStringLiteral("[全国年报汇总].xls");
inline const QString kUnitXlsSuffix = QStringLiteral("[全国年报].xls");

// A summary node of the tree: its year, its text (year + name) and its units in name order.
struct NationalSummaryNode {
    int year = 0;
    QString text;
    QStringList units;
};

// What a tree node is, for the actions that differ by it.
enum class NationalNodeKind { Root, Summary, Unit, BelowUnit };

// A name that may become part of a file name of the folder: not empty, no path separator, no
// "..", no character a file name cannot hold.
bool IsSafeReportName(const QString& name);

class NationalAnnualReport {
public:
    explicit NationalAnnualReport(Session& session);

    // report/nb/ below the program folder, with a trailing separator.
    QString folder() const;
    QString templatePath() const;
    QString pathOf(const QString& fileName) const { return folder() + fileName; }
    static QString summaryFile(const QString& nodeText) { return nodeText + kSummarySuffix; }
    static QString unitFile(int year, const QString& unit) { return QString::number(year) + unit + kUnitSuffix; }

    // The template in our own format: when data/全国年报.vts is missing or not ours, 全国年报.xlsx
    // or .xls beside it is read once and written as the .vts. False with *error when none is there.
    bool ensureTemplate(QString* error = nullptr);
    // A workbook of the folder by its file name: when it is missing, the Excel file of the same
    // name ending ".xls" is read, written under the missing name and deleted. None with *error.
    std::optional<Workbook> openWorkbook(const QString& fileName, QString* error = nullptr);

    // The summaries in year order, each with its units.
    QList<NationalSummaryNode> readTree();

    // 新建年报 on a node of this kind, with the year and the unit as typed: the new node's text
    // (a summary's year + name, a unit's name) once its workbook and its row are made; none when
    // it is refused (its message shown).
    std::optional<QString> newReport(NationalNodeKind kind, const QString& yearText, const QString& unitText);

    // 删除报表 of a summary (every row of its year, its workbook) or of a unit (its rows and
    // workbook), after asking; true when the node goes. A failed delete keeps file and node.
    bool deleteSummary(int year, const QString& nodeText);
    bool deleteUnit(int year, const QString& unit);

    // 形成上报盘: the workbook of a unit (or of a summary, under year + name + "[全国年报].vts")
    // copied into a chosen folder. True when it was copied.
    bool handOver(NationalNodeKind kind, int year, const QString& name, FileChoice& files);
    // 接收上报盘: a unit's workbook chosen by the user registered for its year and copied into the
    // folder. True when it was imported.
    bool receive(FileChoice& files);

private:
    bool keyExists(const QString& key, bool* failed = nullptr);
    bool insertRow(int year, const QString& unit, const QString& state);

    Session& m_session;
};

}  // namespace pelor

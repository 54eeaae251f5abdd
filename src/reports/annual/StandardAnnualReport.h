// SPDX-License-Identifier: GPL-3.0-or-later
// 读入标准年报: a filled-in standard annual report workbook read into the archive. Its three
// sheets become one project, one volume and one file record of the archive type named "年报";
// a field of those tables whose Chinese name is nb<row>_<column> takes the value of that cell of
// its level's sheet (sheet 1 the project, 2 the volume, 3 the file).
#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace pelor {

struct Session;
class Sheet;
class FileChoice;

inline const QString kAnnualTypeName = QStringLiteral("年报");
inline const QString kNoAnnualTypeText = QStringLiteral("没有年报档案类型,导入不能继续!");
inline const QString kAnnualImportDoneText = QStringLiteral("年报数据导入成功!");
inline const QString kAnnualImportFailedText = QStringLiteral("年报数据导入失败!");
// The open dialog takes both kinds of workbook.
inline const QString kAnnualWorkbookFilter = QStringLiteral("excel文件 (*.xls *.xlsx)");

// Asks for the year of the report (the dialog 输入年度); none when the user cancels.
class AnnualYearAsker {
public:
    virtual ~AnnualYearAsker() = default;
    virtual std::optional<QString> askYear() = 0;
};

// A field mapped to a cell of its level's sheet.
struct AnnualReportField {
    QString fieldName;
    int fieldType = 0;  // 3 takes the whole number, any other type the number as text
    int row = 0;
    int column = 0;
};

// The code of the archive type named "年报"; none when there is none.
std::optional<int> AnnualReportTypeCode(Session& session);

// The mapped fields of a table of that type (D_PRJ<c>, D_VOL<c> or D_FILE<c>), in catalogue
// order; none with *error when a Chinese name beginning "nb" or "NB" holds no row and column, or
// a field name is not a column of the table.
std::optional<QList<AnnualReportField>> ReadAnnualReportFields(Session& session, const QString& table,
                                                                QString* error = nullptr);

// The whole number a cell gives a mapped field: its number (a date's day number, a text that
// is a number) rounded to the nearest, halves away from zero; 0 for an empty or blank cell; none
// for a text that is not a number.
std::optional<qint64> AnnualCellNumber(const Sheet& sheet, int row, int column);

// Reads the workbook into one project, volume and file of the type with this code, in one
// transaction: the year and the file's name (without folders) beside the mapped values, the
// user's fonds, STATUS 0, ATTR 0, ATTREX 2. A level without mapped fields writes no row, and
// the next level takes the number that row would have had as its parent. False with *error,
// and nothing written, when any of it fails.
bool ImportStandardAnnualReport(Session& session, int typeCode, const QString& year, const QString& path,
                                QString* error = nullptr);

// The action: the type, the year, the workbook, the import and its message. True when the
// rows were written.
bool ReadStandardAnnualReport(Session& session, AnnualYearAsker& years, FileChoice& files);

}  // namespace pelor

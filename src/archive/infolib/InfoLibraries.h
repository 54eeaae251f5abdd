// SPDX-License-Identifier: GPL-3.0-or-later
// Management information libraries: tables Z_Z<n> listed in Z_ZHKGL under one of three
// categories, with an optional normal temperature and humidity range in Z_WSDFW, and the checks
// of climate readings (Z_WSDGL) against it. Values are bound; table names come only from the
// catalogue rows and are checked as plain names.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace pelor {

class FieldDefGrid;
struct Session;

namespace infolib {

inline const QStringList kCategories{QStringLiteral("设备管理"), QStringLiteral("资料管理"), QStringLiteral("其他管理")};
inline const QString kSameName = QStringLiteral("已存在同名的信息库!");

struct InfoLibrary {
    QString name;   // XXKMC
    QString table;  // TBLNAME
    QString remark; // BZ
    int wsd = 0;    // 1 for a climate library
    QString category;
};

// Makes Z_ZHKGL when it is missing; false when it cannot be made.
bool EnsureInfoLibraryTable(Session& s);
// The live libraries of a category that the user sees: every fonds for a multi-fonds
// administrator or a user without a fonds, else those created under the user's fonds.
QList<InfoLibrary> LoadInfoLibraries(Session& s, const QString& category);

// The name dialog's check on 确认 (after trimming): the message, or empty.
QString CheckLibraryInput(const QString& name, const QString& category);
// True when a live library of the name exists in the category, other than the table given.
bool NameTaken(Session& s, const QString& name, const QString& category, const QString& exceptTable = {});

// Adds a library: a free table name Z_Z<n>, the table made from the information-library template
// through the field grid, then its Z_ZHKGL row (numbered by the allocator). The library, or no
// value when the name is taken (kSameName shown) or the table could not be made ("创建库失败").
std::optional<InfoLibrary> AddInfoLibrary(Session& s, const QString& name, const QString& category,
                                          const QString& remark);
// Points a field grid at a library's table (management mode 200, the template for a new table).
void PrepareFieldGrid(FieldDefGrid& grid, Session& s, const QString& table);
// Renames, moves or re-describes a library; false with kSameName shown when the name is taken.
bool UpdateInfoLibrary(Session& s, InfoLibrary& lib, const QString& name, const QString& category,
                       const QString& remark);
// Marks a library deleted; its table, catalogue and range stay.
bool DeleteInfoLibrary(Session& s, const QString& table);

struct ClimateRange {
    double wdMin = 14, wdMax = 24, sdMin = 45, sdMax = 60;
};
// The range dialog's check: the message, or empty.
QString CheckRange(const ClimateRange& r);
// The stored range of a library, or no value when it has none.
std::optional<ClimateRange> ReadRange(Session& s, const QString& table, bool* ok = nullptr);
// 温湿度设定: writes the range (the default row first when there is none) and marks the library
// a climate library, in one transaction.
bool SaveRange(Session& s, const QString& table, const ClimateRange& r);
// 取消温湿度管理: deletes the range and clears the mark.
bool CancelRange(Session& s, const QString& table);

// The messages a reading gives against the range, in the order 温度, 湿度; values that are not
// numbers and values at a limit give none.
QStringList CheckReading(const ClimateRange& r, const QVariant& wd, const QVariant& sd);
// True when a value is a number outside [low, high] (drawn in red).
bool OutOfRange(const QVariant& value, double low, double high);

}  // namespace infolib
}  // namespace pelor

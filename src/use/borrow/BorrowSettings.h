// SPDX-License-Identifier: GPL-3.0-or-later
// The ten borrowing settings an archive type keeps in its settings table D_PATHCONFIG<c>
// beside the rows of other features: one key read as the borrowing reads it, and the values of
// one type as the settings dialog loads and saves them. The ten keys are replaced as one unit.
#pragma once

#include <QString>
#include <QStringList>

namespace pelor {

struct Session;

// One borrowing key with the remark its row carries.
struct BorrowKey {
    const char* name;
    const char* remark;
};
// The keys in the order the settings write them.
extern const BorrowKey kBorrowKeys[10];

// A period text: a number followed by 天 (days) or 月 (months).
struct BorrowPeriod {
    enum Unit { None, Days, Months };
    Unit unit = None;
    int number = 0;
};
BorrowPeriod ParseBorrowPeriod(const QString& text);
// The days a loan period text proposes: n days, 30·n for months; a text without either
// character counts as days.
int BorrowPeriodDays(const QString& text);

// The value of one key of the archive type's settings table: the first row's PATHVALUE,
// trimmed; the empty text when there is no row, no table or the table cannot be read.
QString ReadBorrowSetting(Session& session, int typeCode, const QString& key);

// The controls' values of one type, with the ranges of the dialog.
struct BorrowSettingValues {
    bool overdueRefuses = false;  // GQ
    int copies = 1;               // MRFS
    BorrowPeriod::Unit loanUnit = BorrowPeriod::Days;
    int loanDays = 1;
    int loanMonths = 1;
    BorrowPeriod::Unit reserveUnit = BorrowPeriod::Days;
    int reserveDays = 1;
    int reserveMonths = 1;
    bool byPhone = false;         // TZFS
    int reserveCopies = 1;        // MRYYFS
    int keptCopies = 1;           // MRBLFS
    bool cardRequired = false;    // CANORDER
    bool limited = false;         // ISLIMIT
    int limit = 0;                // LIMITNUM
};

struct SpinRange {
    int min;
    int max;
    int step;
};
inline constexpr SpinRange kCopiesRange{1, 99999, 1};
inline constexpr SpinRange kDaysRange{1, 99999, 15};
inline constexpr SpinRange kMonthsRange{1, 9999, 1};
inline constexpr SpinRange kKeptRange{0, 99999, 1};
inline constexpr SpinRange kLimitRange{0, 1000, 1};

// The values a change of type starts from: everything at its reset value but the retained
// copies, which keep theirs.
BorrowSettingValues ResetBorrowValues(const BorrowSettingValues& current);

class BorrowSettings {
public:
    explicit BorrowSettings(Session& session);

    // The trimmed names of the archive types in use, by DID; empty when there are none.
    QStringList TypeNames();
    // Reads the type's rows over the values given (the reset ones). False, with the values as
    // given, when the type is unknown or has no settings table.
    bool Load(const QString& typeName, BorrowSettingValues& values);
    // Replaces the ten keys of the type and tells the outcome. False, silently, when the type
    // has no settings table; false after "保存记录出现异常,请退出重试!" when the write failed
    // (the old rows stay).
    bool Save(const QString& typeName, const BorrowSettingValues& values);

    // The rows Save writes: key, value, in the keys' order.
    static QList<QPair<QString, QString>> Rows(const BorrowSettingValues& values);

private:
    // The type's settings table, or an empty text when it is unknown or has none.
    QString settingsTable(const QString& typeName, int* code = nullptr);

    Session& m_session;
};

}  // namespace pelor

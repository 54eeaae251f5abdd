// SPDX-License-Identifier: GPL-3.0-or-later
#include "QueryLog.h"

#include "core/OperLog.h"

namespace pelor {

// Derives a library code from a table name and writes the operation-log row of a search with it.
// LogQuery starts the code at -99 and lets LibCodeOfTable overwrite it, so -99 is what gets logged
// when the name yields no code.
void LibCodeOfTable(const QString& table, int& code, QString& name)
{
    name.clear();
    struct Prefix {
        const char* text;
        int code;  // 0: the number after the prefix
    };
    static const Prefix prefixes[] = {{"W_FW", -1}, {"W_SW", -2}, {"W_QT", -3},
                                      {"D_PRJ", 0}, {"D_VOL", 0}, {"D_FILE", 0}};
    // Table order decides, not position in the name: a name holding both W_FW and D_PRJ gets -1.
    for (const Prefix& p : prefixes) {
        const QLatin1String prefix(p.text);
        const qsizetype at = table.indexOf(prefix, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        if (p.code != 0) {
            code = p.code;
            return;
        }
        // For "D_PRJ12" the five characters after the prefix are examined and "12" is read. The
        // cut at the prefix length leaves at most six digits, so toInt cannot overflow.
        const QString after = table.mid(at + prefix.size(), prefix.size());
        qsizetype digits = 0;
        while (digits < after.size() && after.at(digits) >= QLatin1Char('0') && after.at(digits) <= QLatin1Char('9'))
            ++digits;
        bool ok = false;
        const int n = after.left(digits).toInt(&ok);
        if (ok)
            code = n;
        return;
    }
}

bool LogQuery(Session& session, const QString& table, int kind, const QString& detail,
              const QString& fqr, const QString& bz)
{
    int code = -99;
    QString name;
    LibCodeOfTable(table, code, name);
    static const char* const operations[] = {"模糊查询", "组合查询", "卡片查询"};
    OperLogRow row;
    row.LibCode = QString::number(code);
    row.SrcTEnName = table;
    row.Detail = detail;
    // The range test guards the array index; any other kind gets the general name.
    row.Operation = kind >= 0 && kind <= 2 ? QString::fromUtf8(operations[kind]) : QStringLiteral("查询");
    row.Fqr = fqr;
    row.Bz = bz;
    WriteOperLog(session, row);
    return true;
}

}  // namespace pelor

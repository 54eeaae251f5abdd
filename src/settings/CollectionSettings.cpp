// SPDX-License-Identifier: GPL-3.0-or-later
#include "CollectionSettings.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"

namespace pelor {

namespace {

// Shared by the grouping and the sort fields. A name that is no plain identifier, a failed query
// and an empty table all give an empty list, so callers cannot tell these cases apart.
QList<VolumeField> readFields(Session& session, const QString& table, bool sort)
{
    QList<VolumeField> out;
    if (!IsPlainIdentifier(table))
        return out;
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY DID")))
        return out;
    // PXFS is read only when sort is set, so a grouping table does not need that column; there
    // descending stays false.
    for (; !q.eof(); q.next())
        out.append({TrimLow(q.text(QStringLiteral("FENNAME"))), TrimLow(q.text(QStringLiteral("FCHNAME"))),
                    sort && q.integer(QStringLiteral("PXFS")) != 0});
    return out;
}

// A missing text and one that is no integer both give no value: "12" gives 12, "12.5" and "" give
// nothing. Zero and negative numbers pass.
std::optional<int> wholeNumber(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int n = TrimLow(*text).toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

// The level is the prefix of the row names, so level 2 reads "2_ZZ" and "2_FL". No matching rows
// still gives true, with both parts of out empty.
bool ReadArchiveSerialSetting(Session& session, const QString& code, int level, ArchiveSerialSetting& out)
{
    out = {};
    const QString table = QStringLiteral("D_PATHCONFIG") + code;
    if (!IsPlainIdentifier(table))
        return false;
    const QString digit = QString::number(level);
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT PATHNAME,PATHVALUE FROM ") + table
                    + QStringLiteral(" WHERE PATHNAME IN (?,?) ORDER BY DID"),
                {digit + QStringLiteral("_ZZ"), digit + QStringLiteral("_FL")}))
        return false;
    for (; !q.eof(); q.next()) {
        const QString value = TrimLow(q.text(QStringLiteral("PATHVALUE")));
        if (TrimLow(q.text(QStringLiteral("PATHNAME"))).endsWith(QStringLiteral("_ZZ"))) {
            // A serial row with an empty value does not count: the next one by DID can still fill
            // the field, and once it is filled later ones are ignored.
            if (out.serialField.isEmpty())
                out.serialField = value;
        } else {
            out.groupFields << value;
        }
    }
    return true;
}

std::optional<QString> ReadVolumeSetting(Session& session, const QString& code, const QString& name)
{
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT PATHVALUE FROM W_PATHCONFIG WHERE PATHNAME=? AND BZ=? ORDER BY DID"),
                {name, code})
        || q.eof())
        return std::nullopt;
    const QVariant v = q.value(QStringLiteral("PATHVALUE"));
    // A null PATHVALUE counts as no setting, while an empty text is returned as a value.
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

QList<VolumeField> ReadVolumeGroupFields(Session& session, const QString& code)
{
    return readFields(session, QStringLiteral("D_FZZD") + code, false);
}

QList<VolumeField> ReadVolumeSortFields(Session& session, const QString& code)
{
    return readFields(session, QStringLiteral("D_PXZD") + code, true);
}

// Both numbers are read before anything is stored in out, so after false it holds only defaults.
// Pages are checked first, so if both are absent the message names the pages.
bool ReadVolumeFormingSetting(Session& session, const QString& code, VolumeFormingSetting& out,
                              QString* missing)
{
    out = {};
    const auto pages = wholeNumber(ReadVolumeSetting(session, code, QStringLiteral("总页数")));
    if (!pages) {
        if (missing)
            *missing = QStringLiteral("没有指定组卷页数");
        return false;
    }
    const auto rule = wholeNumber(ReadVolumeSetting(session, code, QStringLiteral("案卷规则")));
    if (!rule) {
        if (missing)
            *missing = QStringLiteral("没有指定案卷规则");
        return false;
    }
    out.pages = *pages;
    out.rule = *rule;
    // The field lists are optional: an unreadable or empty table leaves its list empty and the
    // result is still true.
    out.groupFields = ReadVolumeGroupFields(session, code);
    out.sortFields = ReadVolumeSortFields(session, code);
    return true;
}

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "MustInput.h"

#include "collection/reception/MustInputSettings.h"
#include "collection/reception/ReceptionTexts.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/SharedLookups.h"
#include "core/Text.h"

#include <QRegularExpression>

namespace pelor {

namespace t = receptiontexts;

bool IsMustInputAssignments(Session& session, const QString& table, const QString& text)
{
    if (text.isEmpty())
        return true;
    // A quoted text is lexed as the databases lex it: '' inside stands for one quote.
    static const QString quoted = QStringLiteral("'(?:[^']|'')*'");
    static const QRegularExpression assignment(
        QStringLiteral("\\G([A-Za-z_][A-Za-z0-9_]*)=(?:[+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)|%1|TIMESTAMP(?: %1|\\(%1\\))|"
                       "to_date\\(%1,'yyyy-mm-dd hh24:mi:ss'\\))(,|\\z)")
            .arg(quoted));
    qsizetype at = 0;
    while (at < text.size()) {
        const QRegularExpressionMatch m = assignment.match(text, at);
        if (!m.hasMatch() || m.capturedLength(0) == 0 || !IsCataloguedField(session, table, m.captured(1)))
            return false;
        at = m.capturedEnd(0);
        if (m.captured(2).isEmpty())
            return at == text.size();
    }
    return false;  // a trailing ","
}

MustInputPlace PlaceOfMustInput(int index)
{
    const int row = index / 2;
    const bool left = index % 2 == 0;
    return {QPoint(left ? 16 : 202, 28 * row + 16), QPoint(left ? 66 : 266, 29 * row + 11)};
}

MustInputEntry::MustInputEntry(Session& session, const QString& targetTable, int typeCode, const QString& fonds)
    : m_session(session),
      m_fonds(fonds),
      m_volumePage(targetTable.compare(VolumeTableOf(typeCode), Qt::CaseInsensitive) == 0),
      m_volumeTable(m_volumePage ? targetTable : QString()),
      m_fileTable(FileTableOf(typeCode))
{
}

void MustInputEntry::Load()
{
    m_volumeFields = m_volumePage ? ReadMustInputFields(m_session, m_volumeTable, m_fonds) : QList<tFieldRecord>();
    m_fileFields = ReadMustInputFields(m_session, m_fileTable, m_fonds);
}

std::optional<MustInputAnswer> MustInputEntry::Confirm(const QStringList& volumeValues, const QStringList& fileValues,
                                                       int firstVolumeNumber)
{
    auto filled = [](const QList<tFieldRecord>& fields, const QStringList& values) {
        if (values.size() < fields.size())
            return false;
        for (int i = 0; i < fields.size(); ++i)
            if (TrimLow(values[i]).isEmpty())
                return false;
        return true;
    };
    // A type without volumes tests the file page only.
    if ((m_volumePage && !filled(m_volumeFields, volumeValues)) || !filled(m_fileFields, fileValues)) {
        MsgInfo(m_session.prompter, QString::fromUtf8(t::kMustIncomplete));
        return std::nullopt;
    }
    MustInputAnswer answer;
    if (m_volumePage)
        answer.volumeValues = assignments(m_volumeTable, m_volumeFields, volumeValues);
    answer.fileValues = assignments(m_fileTable, m_fileFields, fileValues);
    answer.firstVolumeNumber = qBound(1, firstVolumeNumber, kLastVolumeNumber);
    return answer;
}

QString MustInputEntry::assignments(const QString& table, const QList<tFieldRecord>& fields,
                                    const QStringList& values) const
{
    if (fields.isEmpty())
        return {};
    Query probe(m_session.db());
    probe.open(QStringLiteral("Select * From ") + table + QStringLiteral(" Where 1=0"));
    QStringList parts;
    for (int i = 0; i < fields.size(); ++i) {
        QString literal = SqlValueText(probe, fields[i].FIELDNAME, values[i]);
        // A column the table lacks, or of a type without a literal: the value as quoted text.
        if (literal.isEmpty())
            literal = m_session.dialect().textLiteral(values[i]);
        parts.append(fields[i].FIELDNAME + QLatin1Char('=') + literal);
    }
    return parts.join(QLatin1Char(','));
}

}  // namespace pelor

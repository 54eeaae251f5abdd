// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlowFilter.h"

#include "core/Text.h"

namespace pelor {

const BuilderRules& FlowFilterRules()
{
    static const BuilderRules rules = [] {
        // The connectors go where they go in the combined builder; the filter starts anew each
        // time it is shown, writes Oracle's to_date on Oracle and shows "..." for FLH.
        BuilderRules r = CombinedBuilderRules();
        r.checksReplacedPlace = false;
        r.emptyFormWhenChanging = false;
        r.readsInputMethod = false;
        r.newListOnShow = true;
        r.oracleDates = true;
        r.classifies = true;
        // A code table that cannot be read leaves the value to the edit.
        r.codesNeedReadableTable = true;
        r.noCatalogueText = kFlowFieldsUnreadable;
        r.notANumberText = kFlowNumberWrong;
        return r;
    }();
    return rules;
}

QString FlowFilterSql(const QStringList& sqlItems)
{
    QString joined;
    for (const QString& piece : sqlItems)
        joined += QLatin1Char(' ') + TrimLow(piece);
    return QLatin1Char('(') + TrimLow(joined) + QLatin1Char(')');
}

QString FlowFilterReading(const QStringList& lines, const QStringList& sqlItems)
{
    QString reading;
    for (qsizetype i = 0; i < sqlItems.size() && i < lines.size(); ++i)
        reading += QLatin1Char(' ') + lines.at(i);
    return reading;
}

}  // namespace pelor

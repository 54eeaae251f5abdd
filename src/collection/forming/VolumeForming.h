// SPDX-License-Identifier: GPL-3.0-or-later
// Automatic volume forming: turns the loose files of one archive type that a condition selects
// into new volumes by the type's forming setting (page limit, numbering rule, grouping and sort
// fields), rolls file values up into the volumes and writes their archival codes. A run is all or
// nothing: one transaction under the type's work lock, so that a refusal or failure leaves no
// volume and no placed file behind, and two clients forming one type never share a number.
#pragma once

#include <QList>
#include <QString>

namespace pelor {

struct Session;

struct VolumeFormingRun {
    QString typeCode{};       // the archive type code as decimal text
    QString fileCondition{};  // the caller's condition on D_FILE<c>, a program-built condition
    QString codeFlag{};       // "1": each new volume's archival code goes into KEYWORD
};

struct VolumeFormingOutcome {
    // The run reached its end (the dialog closes with OK); false after a refusal or failure,
    // whose message has been shown after the rollback.
    bool finished = false;
    QList<int> volumes{};  // DIDs of the volumes this run made, in the order they were opened
};

// Runs the forming. Messages go to the session's prompter; the rows excluded from forming
// (ATTR 9999) are set back to 1 afterwards in any case.
VolumeFormingOutcome FormVolumes(Session& session, const VolumeFormingRun& run);

// The largest value of the text column that reads as a whole number, over the rows the
// condition (with bound values) selects; 0 when none does. -1 when the statement fails.
qint64 LargestWholeNumber(Session& session, const QString& table, const QString& column,
                          const QString& condition, const QVariantList& binds);

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// How many copies of one volume or file may still be lent: its filed copies (GDFS), the type's
// retained copies (MRBLFS), the copies out (loans still out and reservations active now, of the
// record, its volume and the files of its volume) and whether its master copy (正本) is out.
// Each figure is one statement with every value bound and "now" the server time.
#pragma once

#include <QDateTime>
#include <QString>

namespace pelor {

struct Session;

// One record as the counts see it.
struct CopyRecord {
    int typeCode = 0;
    bool volume = false;   // a D_VOL<c> row, else a D_FILE<c> row
    qint64 did = 0;        // the record
    qint64 volumeDid = 0;  // the record for a volume, the file's PID for a file
    qint64 excluded = -1;  // the reservation being lent, left out of the reservation counts
};

class CopyAvailability {
public:
    CopyAvailability(Session& session, const QDateTime& now);

    QDateTime now() const { return m_now; }

    // GDFS of the live record (NULL and a missing row 0); -1 with the error kept when the
    // statement failed (no GDFS column).
    int filedCopies(const CopyRecord& r, QString* error = nullptr) const;
    // MRBLFS of the type, writing "1" first when the row is missing; -1 when it cannot be read.
    int retainedCopies(int typeCode) const;
    // The copies out, -1 when a count failed; hasVolumes is the type's HASVOL (-1 unknown).
    int copiesOut(const CopyRecord& r, int hasVolumes) const;
    // A loan still out or a reservation active now of the record's 正本; an error counts as out.
    bool masterOut(const CopyRecord& r) const;

    // The statements of copiesOut with their values (for the bare measure beside it).
    struct Count {
        QString sql;
        QVariantList binds;
    };
    Count copiesOutStatement(const CopyRecord& r, int hasVolumes) const;

private:
    Session& m_session;
    QDateTime m_now;
};

}  // namespace pelor

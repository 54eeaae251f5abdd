// SPDX-License-Identifier: GPL-3.0-or-later
// An update rule of a table as the grid keeps it: a group of source and target columns
// (S_UPDATECRRP) and the expression that fills one target column (S_UPDATEEXP). The grid loads
// the rules of its table and keeps them for the windows that apply them; it evaluates none.
#pragma once

#include <QString>
#include <QStringList>

namespace pelor {

class Database;

struct TGridExp {
    // The group (PID of its S_UPDATECRRP rows) and the expression's DID; -1 while not loaded.
    int CrrpId = -1;
    int ExpId = -1;
    QString SRCTBL, DSTTBL, SCTBLNAME, DSTTBLNAME;
    // One SFIELD and one DFIELD per row of the group.
    QStringList SourceFields, TargetFields;
    QString UPDATEFIELD, DCHNAME, EXPRESSIONVALUE, EXPRESSIONCAPTION;
    int ISSUM = 2;  // 2 while not loaded
    bool IsNewRelate = false;
    Database* Connection = nullptr;

    // Loads the group and, when the group has rows, the expression of the group's target table
    // (its target column's Chinese name from the table's field catalogue). What does not load
    // stays as above.
    static TGridExp Create(int crrpId, int expId, Database& connection);
};

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// 转到其他库: collected rows of one archive type copied, with everything beneath them, into the
// tables of another type by the field correspondences (S_DAWJKZDDY): projects take their volumes
// and files, volumes their files, files their electronic-file index rows (the stored files are
// shared, not copied). The whole move is one transaction: the source rows are deleted, when asked,
// only after every copy went through, and a failure leaves nothing moved. New DIDs come from the
// row-number allocator; an index block is as wide as the record's DID span so its spacing stays.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

class Progress;
struct Session;

// What the target-type dialog answered.
struct MoveTarget {
    QString typeCode;    // the chosen archive type's CODE
    QString department;  // the group's department path, or the user's department
    QString fonds;       // the group's fonds, or the user's fonds
    bool deleteSource = false;
};

namespace movetexts {
inline const QString kNoFonds = QStringLiteral("请选择全宗！");
inline const QString kNoPairs = QStringLiteral("未设置字段对应关系，无法进行转入操作");
inline const QString kNoFilePairs = QStringLiteral("文件级未设置字段对应关系，无法进行转入操作");
inline const QString kFileFailed = QStringLiteral("操作失败，无法进行转入操作");
inline const QString kFailed = QStringLiteral("操作失败，请检查字段对应设置，确定对应字段的类型可以兼容");
inline const QString kProgressCaption = QStringLiteral("处理数据");
}  // namespace movetexts

class RecordMove {
public:
    // sourceCode: the workspace's archive type (TypeCode).
    RecordMove(Session& session, const QString& sourceCode);

    // Moves the rows (DIDs, in selection order) of sourceTable (D_PRJ<c>, D_VOL<c> or D_FILE<c>
    // of the source type). The messages go to the prompter after the transaction ended. True
    // when everything committed.
    bool Move(const QString& sourceTable, const QList<qlonglong>& dids, const MoveTarget& target,
              Progress* progress = nullptr);

    // The messages of the last move, in the order they were shown.
    const QStringList& Messages() const { return m_messages; }
    // dbset.ini [PELOR] DBTYPE "1": electronic-file rows copied one by one (SWT left out).
    bool RowByRowIndexCopy = false;

private:
    Session& m_session;
    QString m_source;
    QStringList m_messages;
};

// The DBTYPE of dbset.ini in the program folder; "1" asks for the row-by-row index copy.
bool ReadRowByRowIndexCopy(Session& session);

}  // namespace pelor

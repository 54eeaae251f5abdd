#pragma once

#include <QString>
#include <QStringList>

namespace pelor {

// A right on a record's electronic files or original: the kind its temporary grants carry (QXLX)
// and the mask patterns that grant and refuse it. The e-file check and the borrower's check
// read the same four.
struct RecordRightKind {
    const char* name;
    int qxlx;
    const char* grant;
    const char* refusal;
};

// The kind named by the right's text ("电子文件浏览", "电子文件下载", "原文借阅", "原文打印"), or null.
const RecordRightKind* FindRecordRightKind(const QString& right);

class Database;
class Dialect;

// Whose rule rows (S_GZOPER) a check reads: the member's own (ISUSER 1), the member's own with the
// rows of older programs that carry no kind, or those of the groups in the member's chain (the
// nearest group first).
enum class RuleHolder { User, AnyWithUserDid, Groups };

// The rule conditions GZ (trimmed, lower-cased) of SrcTable whose QX matches Pattern and whose
// BZ is Mark, in the order the checks try them. False when the read failed.
bool ReadRightRules(Database& db, const Dialect& dialect, const QString& srcTable, RuleHolder who,
                    const QString& memberDid, const QString& groupChain, const char* pattern, const QString& mark,
                    QStringList& out);

}  // namespace pelor

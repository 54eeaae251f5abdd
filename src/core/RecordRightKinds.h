#pragma once

#include <QString>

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

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// "正在上传文件": the upload window of an attach run. Label1 names the file being sent, Label2
// counts the files, Gauge1 shows the files done and Gauge2 the bytes of the current file; a
// storage database's run shows neither the file line nor the byte bar (120 high, else 196).
#pragma once
#include "efiles/attach/UploadProgress.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace pelor {

class TFrmUpLoadProcess : public QDialog, public UploadProgress {
    Q_OBJECT
public:
    explicit TFrmUpLoadProcess(QWidget* parent = nullptr);

    void open(int fileTotal, bool fileServer) override;
    void setFilesDone(int done) override;
    void showFile(const QString& fileName, int n) override;
    void setByteTotal(qint64 total) override;
    void setBytesDone(qint64 done) override;
    void close() override;

    // The moment the finished window stays (1000 ms).
    int pauseMs = 1000;

private:
    QLabel* m_label1;
    QLabel* m_label2;
    QProgressBar* m_gauge1;
    QProgressBar* m_gauge2;
    int m_total = 0;
    qint64 m_byteTotal = 0;
};

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// The small dialogs of the push basket: the validity period, the rights of a record and the
// title of an active push. Each is made for one use and shown modally.
#pragma once

#include <QDate>
#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace pelor {

// 有效权限时间设置 with the two date pickers.
class TfrmRightSet_time : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRightSet_time(const QDate& today, QWidget* parent = nullptr);
    QDate begin() const;
    QDate end() const;

private:
    QDateEdit* m_begin = nullptr;
    QDateEdit* m_end = nullptr;
};

// 有效权限时间设置 with the rights boxes of one record.
class TfrmRightSet : public QDialog {
    Q_OBJECT
public:
    TfrmRightSet(const QString& rights, const QString& reserve, QWidget* parent = nullptr);
    QString rights() const;
    QString reserve() const;

private:
    QCheckBox* m_download = nullptr;
    QCheckBox* m_print = nullptr;
    QCheckBox* m_reserve = nullptr;
};

// 推送标题设置.
class TfrmSendTopic : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSendTopic(QWidget* parent = nullptr);
    QString topic() const;

private:
    QLineEdit* m_topic = nullptr;
    QPushButton* m_ok = nullptr;
};

}  // namespace pelor

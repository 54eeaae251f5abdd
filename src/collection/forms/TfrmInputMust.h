// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog "必填项录入" shown at the start of a reception: one edit per mandatory field of the
// volume page (when the target is a volume table) and of the file page, and the first volume.
#pragma once

#include "collection/reception/MustInput.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTabWidget;

namespace pelor {

class TfrmInputMust : public QDialog {
    Q_OBJECT
public:
    TfrmInputMust(Session& session, const QString& targetTable, int typeCode, const QString& fonds,
                  QWidget* parent = nullptr);

    MustInputEntry& logic() { return m_logic; }
    // The answer of 确定; none before it or after 取消.
    const std::optional<MustInputAnswer>& answer() const { return m_answer; }

private:
    void build();
    QWidget* fieldPage(const char* name, const QList<tFieldRecord>& fields, QList<QLineEdit*>& edits);
    QWidget* otherPage();
    static QStringList texts(const QList<QLineEdit*>& edits);
    void removeFields();

    MustInputEntry m_logic;
    QTabWidget* pgcMust = nullptr;
    QComboBox* cmbBeginVolNum = nullptr;
    QList<QLineEdit*> m_volumeEdits;
    QList<QLineEdit*> m_fileEdits;
    QList<QWidget*> m_generated;
    std::optional<MustInputAnswer> m_answer;
};

// Shows the dialog modally; the answer of 确定, none when cancelled.
std::optional<MustInputAnswer> ShowInputMust(Session& session, const QString& targetTable, int typeCode,
                                             const QString& fonds, QWidget* parent = nullptr);

}  // namespace pelor

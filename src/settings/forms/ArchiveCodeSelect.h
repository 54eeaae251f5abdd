// SPDX-License-Identifier: GPL-3.0-or-later
// "组成项选择": the column of a code field's code table that an archival-code part takes.
#pragma once

#include "settings/ArchiveCodeRules.h"

#include <QDialog>
#include <optional>

class QComboBox;

namespace pelor {

class TfrmCodeSelect : public QDialog {
    Q_OBJECT
public:
    TfrmCodeSelect(Session& session, const QString& table, const QString& chName, QWidget* parent = nullptr);

    // The chosen column after OK.
    std::optional<TcodeSelectRecord> Chosen() const;
    // Shown modally: the chosen column, nothing on cancel.
    static std::optional<TcodeSelectRecord> Pick(Session& session, const QString& table,
                                                 const QString& chName, QWidget* parent);

private:
    void confirm();

    QList<TcodeSelectRecord> m_choices;
    QComboBox* cmbColumns = nullptr;
};

}  // namespace pelor

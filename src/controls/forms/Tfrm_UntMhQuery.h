// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzzy search over the user columns of a table of the shared database.
#pragma once

#include "FuzzyDialog.h"

namespace pelor {

struct Session;

class Tfrm_UntMhQuery : public FuzzyDialog {
    Q_OBJECT
public:
    explicit Tfrm_UntMhQuery(Session& session, QWidget* parent = nullptr);
    ~Tfrm_UntMhQuery() override;
    static Tfrm_UntMhQuery* instance();

    QString TableName;
    QString InitialCondition;
    bool LogEnabled = false;
    bool UseChineseNames = false;

    void SetContext(const QString& table, const QString& initial, bool logEnabled, bool chineseNames);
    // The condition of the keyword (after 确定).
    QString BuildCondition() const;
    // 确定: the search is logged when logging is on.
    void btn_OkClick();

private:
    Session& m_session;
};

// True with the condition when the dialog ended with 确定; otherwise " 1=1" and false. An
// existing dialog is used (neither made nor freed).
bool ShowFuzzyQuery(Session& session, QString& condition, const QString& table, const QString& initial,
                    bool logEnabled, bool chineseNames);

}  // namespace pelor

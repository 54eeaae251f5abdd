// SPDX-License-Identifier: GPL-3.0-or-later
// The disc-package browser's rules without its window: the grids a catalogue node's show mode
// chains and their labels, the limits of a node and of the filters (data range, classification),
// and the searches within results. Every value put into a condition (fonds, department, user,
// class code) is a literal of the dialect; LIKE prefixes have their wildcards escaped.
#pragma once

#include "archive/workspace/WorkspaceLimits.h"

#include <QString>

namespace pelor {

class Dialect;

// The grids of a show mode and their labels: the top grid first.
struct DiscBrowserView {
    bool project = false, volume = false, file = false;
    QString projectTable, volumeTable, fileTable;
    // The labels of the volume (or, in mode 10, the project) grid and of the file grid.
    QString upperLabel, fileLabel;
    bool valid = false;
};
// By show mode ("11", "10", "01", "00") and the type's GLMS (1: boxes in mode 01).
DiscBrowserView DiscBrowserViewOf(const QString& showMode, int typeCode, int glms);

// The three grids' limits; empty for a grid not shown.
struct DiscGridLimits {
    QString project, volume, file;
};

class DiscBrowserFilters {
public:
    explicit DiscBrowserFilters(const Dialect& dialect) : m_d(&dialect) {}

    // A catalogue node chosen: remembers the mode, fonds and node condition; the row filters
    // ("1=1" when empty) of the grids shown. Answers the grids' limits for the node.
    DiscGridLimits ChooseNode(const QString& showMode, const QString& fonds, const QString& nodeCondition,
                              const QString& projectFilter, const QString& volumeFilter, const QString& fileFilter);
    // The limits of the filters; no value (nothing to reload) in mode "10" or before a node.
    bool ApplyFilters(DiscGridLimits& out) const;
    // A data-range item chosen: the range condition for this application only ("1=1" after it).
    bool ChooseRange(DataRange range, const QString& department, const QString& userCode, DiscGridLimits& out);
    // A class chosen while the classification tab shows; false when the grids stay as they are
    // (the root or "%" while the file grid carries no class term, or mode "10").
    bool ChooseClass(const QString& code, const QString& fileLimit, DiscGridLimits& out);
    // The classification tab shown or left.
    void setClassTabShowing(bool showing) { m_classTab = showing; }
    bool classTabShowing() const { return m_classTab; }
    // Back to the catalogue tab: true (with the limits) when a class was chosen; it is forgotten.
    bool LeaveClassTab(DiscGridLimits& out);

    QString showMode() const { return m_mode; }
    QString base() const { return m_base; }
    QString classCondition() const { return m_class; }
    QString rangeCondition() const { return m_range; }

    // A search's condition over the grid's own: "(" old ") AND " new within results.
    static QString SearchCondition(const QString& old, const QString& condition, bool scopeAll);

private:
    const Dialect* m_d;
    QString m_mode;
    QString m_base;
    QString m_node = QStringLiteral("(1=1)");
    QString m_range = QStringLiteral("1=1");
    QString m_class = QStringLiteral("1=1");
    QString m_classCode;
    QString m_projectFilter = QStringLiteral("1=1"), m_volumeFilter = QStringLiteral("1=1"),
            m_fileFilter = QStringLiteral("1=1");
    bool m_classTab = false;
};

}  // namespace pelor

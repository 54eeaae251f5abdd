// SPDX-License-Identifier: GPL-3.0-or-later
// The key check of the property dialogs' numeric boxes: a typed key that would leave the box's
// text no whole number within the limits is dropped.
#pragma once

#include <QObject>

class QAbstractSpinBox;
class QLineEdit;

namespace pelor {

class KeyRangeFilter : public QObject {
    Q_OBJECT
public:
    // Watches the edit; owned by it.
    KeyRangeFilter(QLineEdit* edit, qint64 min, qint64 max);
    // Watches a spin box's line edit. The box takes the keys and hands them to its edit directly,
    // past the edit's filters, so the box itself is watched.
    KeyRangeFilter(QAbstractSpinBox* box, qint64 min, qint64 max);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* m_watched;
    QLineEdit* m_edit;
    qint64 m_min;
    qint64 m_max;
};

// The limits the flow dialogs give their numeric boxes.
inline constexpr qint64 kFlowNumberMin = 1;
inline constexpr qint64 kFlowNumberMax = 9999999;

}  // namespace pelor

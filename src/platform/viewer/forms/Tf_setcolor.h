// SPDX-License-Identifier: GPL-3.0-or-later
// "颜色设置": the engine's foreground and background colours (Windows colour values), each
// chosen in the colour dialog. The opener reads and writes the settings.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QFrame;

namespace pelor {

class Tf_setcolor : public QDialog {
    Q_OBJECT
public:
    Tf_setcolor(quint32 fore, quint32 back, QWidget* parent = nullptr);

    quint32 foreColor() const { return m_fore; }
    quint32 backColor() const { return m_back; }
    // Answers the colour chosen from the one given (0xAARRGGBB), none when cancelled; Qt's
    // colour dialog unless set.
    using ColourChoice = std::function<std::optional<quint32>(quint32 current)>;
    void setColourChoice(ColourChoice choice) { m_choice = std::move(choice); }

private:
    void choose(int index);
    void paintSwatches();

    quint32 m_fore;
    quint32 m_back;
    QFrame* m_swatch[2] = {};
    ColourChoice m_choice;
};

}  // namespace pelor

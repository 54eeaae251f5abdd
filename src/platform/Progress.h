// SPDX-License-Identifier: GPL-3.0-or-later
// Long loops report their progress here instead of owning a window: the progress form answers
// it on the screen, work without a screen passes a silent one. The loop asks after every step
// whether to go on, so a cancel is seen at the next step and never in the middle of one.
#pragma once

#include <QString>

namespace pelor {

class Progress {
public:
    virtual ~Progress() = default;
    // A stretch of work of total steps; total 0 when the amount is not known (the bar then
    // only shows motion). An empty text keeps the standing one.
    virtual void start(const QString& text, int total) = 0;
    // The second line of text, for the caller's own words (the row or file being worked on).
    virtual void setDetail(const QString& text) = 0;
    // Moves to position (0 … total), lets queued work run, and answers false once the user
    // has asked to stop.
    virtual bool update(int position) = 0;
    virtual bool cancelled() const = 0;
    // The work is over (done or stopped).
    virtual void finish() = 0;
};

// The progress of work without a screen. It keeps what it was told, so tests can read it, and
// can be told to stop at a position as a user would.
class SilentProgress : public Progress {
public:
    void start(const QString& text, int total) override
    {
        if (!text.isEmpty())
            m_text = text;
        m_total = total;
        m_position = 0;
        m_started = true;
        m_finished = false;
    }
    void setDetail(const QString& text) override { m_detail = text; }
    bool update(int position) override
    {
        m_position = position;
        ++m_updates;
        if (m_cancelAt >= 0 && position >= m_cancelAt)
            m_cancelled = true;
        return !m_cancelled;
    }
    bool cancelled() const override { return m_cancelled; }
    void finish() override { m_finished = true; }

    // From position on, update answers false.
    void cancelAt(int position) { m_cancelAt = position; }
    void cancel() { m_cancelled = true; }

    QString text() const { return m_text; }
    QString detail() const { return m_detail; }
    int total() const { return m_total; }
    int position() const { return m_position; }
    int updates() const { return m_updates; }
    bool started() const { return m_started; }
    bool finished() const { return m_finished; }

private:
    QString m_text;
    QString m_detail;
    int m_total = 0;
    int m_position = 0;
    int m_updates = 0;
    int m_cancelAt = -1;
    bool m_cancelled = false;
    bool m_started = false;
    bool m_finished = false;
};

}  // namespace pelor

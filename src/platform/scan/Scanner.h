// SPDX-License-Identifier: GPL-3.0-or-later
// Scanners as the workbench uses them: the device list and the chosen device, its options as
// descriptors (for the options dialog built from them), and scanning to files by a template.
// SaneScanner is the real one, through SANE.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <memory>

namespace pelor {

struct ScanOption {
    enum Kind { Bool, Int, Fixed, Text, Button, Group };
    QString name;
    QString title;
    Kind kind = Text;
    QStringList choices;       // a text option's list of values
    QList<double> values;      // a number option's list of values
    double minimum = 0, maximum = 0, step = 0;  // a number option's range (step 0: none)
    bool hasRange = false;
    QVariant value;
    bool settable = false;
};

struct ScanOutcome {
    QStringList files;  // written, in order
    int pages = 0;      // frames taken
    QString status;     // why the scan ended, when not by running out of paper
    bool failed = false;
};

class Scanner {
public:
    virtual ~Scanner() = default;
    // The device names; empty when no scanner can be reached.
    virtual QStringList devices() = 0;
    bool available() { return !devices().isEmpty(); }
    // The device scanned from (the first one until another is chosen).
    virtual QString device() = 0;
    virtual void setDevice(const QString& name) = 0;
    virtual QList<ScanOption> options() = 0;
    virtual bool setOption(const QString& name, const QVariant& value) = 0;
    // Scans into template + n + ".tif" (n from 0), a file per page; with multiPage every page
    // of the feeder goes into one multi-page file template + "0.tif". A document feeder is read
    // until it is empty, any other source for one page. The device is closed after each scan, so
    // options set for it last until the scan (the workbench sets them just before). An error of
    // the scanner (jam, cover open, cancel) ends the scan; the pages finished before it are kept.
    virtual ScanOutcome scanToFiles(const QString& filesTemplate, bool multiPage,
                                    const std::atomic<bool>* cancel = nullptr) = 0;
};

// Through SANE (sane-backends); SANE_CONFIG_DIR chooses its configuration as usual.
class SaneScanner : public Scanner {
public:
    SaneScanner();
    ~SaneScanner() override;
    QStringList devices() override;
    QString device() override;
    void setDevice(const QString& name) override;
    QList<ScanOption> options() override;
    bool setOption(const QString& name, const QVariant& value) override;
    ScanOutcome scanToFiles(const QString& filesTemplate, bool multiPage,
                            const std::atomic<bool>* cancel = nullptr) override;

private:
    bool open();
    struct State;
    std::unique_ptr<State> m;
};

}  // namespace pelor

// SPDX-License-Identifier: GPL-3.0-or-later
// The report engine: a template, the rows bound to it and the pages prepared from them. The rows
// are read forward once into the prepared pages; the printer, the preview and every export draw
// those pages (forms/ReportPainter).
#pragma once

#include "platform/report/ReportTemplate.h"
#include "platform/report/RowSource.h"

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>
#include <functional>

namespace pelor::report {

// One cell placed on a prepared page: its band and cell in the template (for the style), its
// place on the page in millimetres, its text (page marks filled in) or its picture's bytes.
struct PreparedItem {
    QRectF rect;
    QString text;
    QByteArray picture;
    qint16 band = 0;
    qint16 cell = 0;
};

struct PreparedPage {
    QList<PreparedItem> items;
};

struct PreparedReport {
    QList<PreparedPage> pages;
    int rowCount = 0;
};

class Report {
public:
    // Told before a band is placed: the band, and the 1-based row of a master-data band
    // (0 for the others).
    using BandStart = std::function<void(const ReportBand& band, int row)>;

    // Loads a template from its stored bytes; false when they are not in this format (the
    // report then counts as not designed).
    bool loadTemplate(const QByteArray& stored);
    void setTemplate(const ReportTemplate& t) { m_template = t; }
    const ReportTemplate& reportTemplate() const { return m_template; }
    // A page set-up: the next preparation lays the rows out on the new page.
    void setPageSetup(const ReportPageSetup& page) { m_template.page = page; }
    QString lastError() const { return m_error; }

    // The data link: the rows are opened anew by every preparation.
    void setRows(RowSourceFactory rows) { m_rows = std::move(rows); }
    void setBandStart(BandStart hook) { m_bandStart = std::move(hook); }

    // Reads the rows once and lays them out; false when they could not be opened.
    bool prepare();
    const PreparedReport& prepared() const { return m_prepared; }
    int pageCount() const { return int(m_prepared.pages.size()); }
    // Every text of a page, in the order placed (tests and the preview's find read them).
    QStringList pageTexts(int page) const;
    // The cell an item was made from.
    const ReportCell& cellOf(const PreparedItem& item) const;

private:
    ReportTemplate m_template;
    RowSourceFactory m_rows;
    BandStart m_bandStart;
    PreparedReport m_prepared;
    QString m_error;
};

}  // namespace pelor::report

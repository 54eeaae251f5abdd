// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/Report.h"

#include "platform/report/ReportText.h"

#include <QSet>
#include <algorithm>

namespace pelor::report {

namespace {

// A band with its cells' texts taken apart and bound to the result's columns.
struct BoundBand {
    // Points into the template's band list, so the template must stay unchanged while the layout
    // runs; null when the template has no such band.
    const ReportBand* band = nullptr;
    // Copied into each placed item, from which Report::cellOf finds the cell again.
    int index = -1;
    QList<CellText> texts;
    QList<int> pictureColumns;  // per cell: the column of a picture's field, -1 otherwise
    bool pageMarks = false;

    // Meant to be called once per object, since the lists are appended to. A missing band leaves
    // them empty.
    void bind(const ReportTemplate& t, BandKind kind, const QStringList& columns)
    {
        index = t.bandIndex(kind);
        band = index < 0 ? nullptr : &t.bands[index];
        if (!band)
            return;
        for (const ReportCell& c : band->cells) {
            // A picture cell gets an empty text so that texts keeps the same indices as
            // band->cells.
            CellText text(c.kind == ReportCell::Kind::Text ? c.text : QString());
            text.bind(columns);
            pageMarks = pageMarks || text.hasPageMarks();
            texts.append(text);
            int column = -1;
            if (c.kind == ReportCell::Kind::Picture) {
                // The search runs to the end, so of two columns whose names differ only in case
                // the later one is taken.
                for (int i = 0; i < columns.size(); ++i) {
                    if (columns[i].compare(c.field, Qt::CaseInsensitive) == 0)
                        column = i;
                }
            }
            pictureColumns.append(column);
        }
    }
    // Zero for a missing band lets bottom() reckon without asking whether there is a footer.
    double height() const { return band ? band->height : 0; }
};

// Places bands one below another at the cursor (m_x, m_y) and appends their items to the last
// page. Use it in the order constructor, bind, run.
class Layout {
public:
    Layout(const ReportTemplate& t, PreparedReport& out, const Report::BandStart& hook)
        : m_page(t.page), m_out(out), m_hook(hook)
    {
        // Margins and gaps are taken off before dividing: width 210, margins of 10, two columns
        // and a gap of 5 give 92.5 each. The template must have at least one column.
        m_columnWidth =
            (m_page.width - m_page.marginLeft - m_page.marginRight -
             m_page.columnGap * (m_page.columns - 1)) /
            m_page.columns;
    }

    void bind(const ReportTemplate& t, const QStringList& columns)
    {
        m_title.bind(t, BandKind::Title, columns);
        m_header.bind(t, BandKind::PageHeader, columns);
        m_data.bind(t, BandKind::MasterData, columns);
        m_footer.bind(t, BandKind::PageFooter, columns);
        m_summary.bind(t, BandKind::Summary, columns);
    }

    // With null rows the title, page header, summary and footer are still laid out. The first page
    // is opened before any row is read, so an empty result also gives a page.
    void run(RowSource* rows)
    {
        startPage();
        int row = 0;
        while (rows && rows->next()) {
            // Rows are counted even without a data band, so rowCount tells how many were read, not
            // how many were placed.
            ++row;
            if (!m_data.band)
                continue;
            if (!fits(m_data.height()))
                nextColumnOrPage();
            place(m_data, rows, m_x, row);
        }
        m_out.rowCount = row;
        if (m_summary.band) {
            m_x = m_page.marginLeft;
            // The summary starts at the left margin, so when it does not fit it moves to a new
            // page and not to the next column.
            if (!fits(m_summary.height())) {
                endPage();
                startPage();
            }
            place(m_summary, nullptr, m_page.marginLeft, 0);
        }
        endPage();
        // Has to come last, as the total number of pages is known only now.
        fillPageMarks();
    }

private:
    // The upper edge of the footer: height 297, bottom margin 10 and a footer of 15 leave room
    // down to 272.
    double bottom() const { return m_page.height - m_page.marginBottom - m_footer.height(); }
    // A band fits below the last one; on an empty column it is placed whatever its height.
    bool fits(double h) const { return m_y + h <= bottom() + 1e-6 || m_y <= m_columnTop + 1e-6; }

    void startPage()
    {
        m_out.pages.append(PreparedPage());
        m_y = m_page.marginTop;
        m_x = m_page.marginLeft;
        if (m_out.pages.size() == 1 && m_title.band)
            place(m_title, nullptr, m_x, 0);
        if (m_header.band)
            place(m_header, nullptr, m_x, 0);
        // Taken after the title and header have moved m_y down, so that later columns start below
        // them too.
        m_columnTop = m_y;
        m_column = 0;
    }

    void endPage()
    {
        if (m_footer.band) {
            // The footer sits at a fixed height however full the page is. This moves the cursor,
            // so startPage must run before more bands are placed.
            m_y = bottom();
            place(m_footer, nullptr, m_page.marginLeft, 0);
        }
    }

    void nextColumnOrPage()
    {
        if (m_column + 1 < m_page.columns) {
            ++m_column;
            // With the sizes above, the second column starts at 10 + 92.5 + 5 = 107.5.
            m_x = m_page.marginLeft + m_column * (m_columnWidth + m_page.columnGap);
            m_y = m_columnTop;
            return;
        }
        endPage();
        startPage();
    }

    // Row numbers start at 1 for data and are 0 for the other bands, which also pass a null row.
    // The hook runs before the band's cells are filled.
    void place(const BoundBand& b, const RowSource* row, double x, int rowNumber)
    {
        if (m_hook)
            m_hook(*b.band, rowNumber);
        PreparedPage& page = m_out.pages.last();
        for (int i = 0; i < b.band->cells.size(); ++i) {
            const ReportCell& c = b.band->cells[i];
            PreparedItem item;
            item.rect = c.rect.translated(x, m_y);
            item.band = qint16(b.index);
            item.cell = qint16(i);
            if (c.kind == ReportCell::Kind::Picture) {
                // Without a row or a matching column the picture stays empty, but the item is
                // still added.
                if (row && b.pictureColumns[i] >= 0)
                    item.picture = row->value(b.pictureColumns[i]).toByteArray();
            } else {
                item.text = b.texts[i].fill(row);
            }
            page.items.append(std::move(item));
        }
        // Pages are noted by index, and the set holds a page once even if several of its bands
        // carry marks.
        if (b.pageMarks)
            m_marked.insert(int(m_out.pages.size()) - 1);
        m_y += b.band->height;
    }

    void fillPageMarks()
    {
        const int count = int(m_out.pages.size());
        for (int p : m_marked) {
            for (PreparedItem& item : m_out.pages[p].items) {
                // Page numbers count from 1: on the second of three pages the index is 1 and the
                // marks are filled with 2 and 3.
                if (item.text.contains(kPageMark) || item.text.contains(kTotalPagesMark))
                    item.text = FillPageMarks(item.text, p + 1, count);
            }
        }
    }

    // These three refer to objects of the caller, which must outlive the layout; in prepare they
    // are members of Report.
    const ReportPageSetup& m_page;
    PreparedReport& m_out;
    const Report::BandStart& m_hook;
    BoundBand m_title, m_header, m_data, m_footer, m_summary;
    double m_columnWidth = 0;
    double m_x = 0;
    double m_y = 0;
    double m_columnTop = 0;
    int m_column = 0;
    QSet<int> m_marked;
};

}  // namespace

// A template that cannot be read leaves the former one in use and the reason in m_error. After a
// successful load, call prepare before using cellOf, since pages prepared earlier hold indices
// into the old template.
bool Report::loadTemplate(const QByteArray& stored)
{
    auto t = ReadTemplate(stored, &m_error);
    if (!t)
        return false;
    m_template = *t;
    m_error.clear();
    return true;
}

bool Report::prepare()
{
    // Cleared first, so a failure to open the rows leaves no pages from an earlier run.
    m_prepared = PreparedReport();
    std::unique_ptr<RowSource> rows;
    // Having no row function is allowed and gives a report without data; a function that returns
    // null is an error.
    if (m_rows) {
        rows = m_rows();
        if (!rows) {
            m_error = QStringLiteral("the report's rows could not be opened");
            return false;
        }
    }
    Layout layout(m_template, m_prepared, m_bandStart);
    layout.bind(m_template, rows ? rows->columns() : QStringList());
    layout.run(rows.get());
    return true;
}

// Pages count from 0, and an index out of range gives an empty list. Texts come in the order they
// were placed, with the footer's last.
QStringList Report::pageTexts(int page) const
{
    QStringList out;
    if (page < 0 || page >= m_prepared.pages.size())
        return out;
    for (const PreparedItem& item : m_prepared.pages[page].items) {
        if (!item.text.isEmpty())
            out << item.text;
    }
    return out;
}

// The indices are not checked: item must come from the pages prepared with the current template.
// The reference holds until another template is loaded.
const ReportCell& Report::cellOf(const PreparedItem& item) const
{
    return m_template.bands[item.band].cells[item.cell];
}

}  // namespace pelor::report

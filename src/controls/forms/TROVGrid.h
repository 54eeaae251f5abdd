// SPDX-License-Identifier: GPL-3.0-or-later
// The archive data grid placed on every data window: a table view with fixed row heights over the
// grid's dataset, with the count label, the link label, the page buttons, the current-row label
// and the search box on the panel above it. The rules are ArchiveGrid's (controls/grid).
#pragma once

#include "controls/grid/ArchiveGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QTableView>
#include <memory>

namespace pelor {

class GridModel;

class TROVGrid : public QTableView {
    Q_OBJECT
public:
    explicit TROVGrid(const Session& session, QWidget* parent = nullptr);
    ~TROVGrid() override;

    ArchiveGrid& logic() { return *m_logic; }
    GridModel& model() const { return *m_model; }

    // The panel above the grid the labels are placed on; the form's own count label; a label
    // already on the panel, right of which the count goes; the images (0 read-only, 1 attached,
    // 2-5 the page buttons).
    void setLinkControl(QWidget* panel);
    QWidget* linkControl() const { return m_linkControl; }
    void setShowlabel(QLabel* label);
    void setLabelExist(QLabel* label);
    void setImages(const QList<QPixmap>& images);
    // Chains this grid as master of son (both ways).
    void setSonGrid(TROVGrid* son);

    QLabel* CountLabel() const { return m_count; }
    QLabel* LinkLabel() const { return m_link; }
    QLabel* RowLabel() const { return m_row; }
    QLineEdit* SearchEdit() const { return m_search; }
    QLabel* pageImage(int i) const { return m_pages[i]; }

    void SetGridFont(int size, const QString& name);

    void FirstPageClick();
    void PriorPageClick();
    void NextPageClick();
    void LastPageClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void showState();
    void applyColumns();
    void placeLabels();
    void followDataSet(int row);

    std::unique_ptr<ArchiveGrid> m_logic;
    GridModel* m_model;
    QPointer<QWidget> m_linkControl;
    QPointer<QLabel> m_showlabel;
    QPointer<QLabel> m_labelExist;
    QList<QPixmap> m_images;
    // Children of the panel once it is set, and gone with it.
    QPointer<QLabel> m_count;
    QPointer<QLabel> m_link;
    QPointer<QLabel> m_row;
    QPointer<QLineEdit> m_search;
    QPointer<QLabel> m_pages[4];
    bool m_following = false;
    int m_columnsShown = -1;
};

}  // namespace pelor

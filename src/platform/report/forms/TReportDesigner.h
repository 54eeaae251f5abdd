// SPDX-License-Identifier: GPL-3.0-or-later
// The report designer on the engine's template: the bands one below the other, each a label panel
// whose labels are the band's text and picture cells; the page set-up; the fields of the report
// datasets inserted or dropped on cells, with the field list of the fields the layout uses. What it
// saves is written only by WriteTemplate.
#pragma once

#include "platform/report/ReportDesign.h"

#include <QDialog>
#include <QPointer>

#include <optional>

class QLineEdit;
class QMenuBar;
class QToolBar;
class QVBoxLayout;

namespace pelor {

class Prompter;
class TDummyLabel;
class TDummyPanel;
class TLabelPanel;

class TReportDesigner : public QDialog {
    Q_OBJECT
public:
    // ppi: the pixels per inch the bands are drawn in (0: the screen's).
    TReportDesigner(Prompter& prompter, QWidget* parent = nullptr, double ppi = 0);
    ~TReportDesigner() override;

    // The template to edit (none: a new one), the datasets offered and the stored field list.
    void Open(const std::optional<report::ReportTemplate>& t, const QList<report::ReportDataset>& datasets,
              const QStringList& fieldLines);

    // The template the bands and cells make now.
    report::ReportTemplate CurrentTemplate() const;
    // 保存: the template kept as saved, the field list pruned.
    void Save();
    // 退出: with unsaved changes asks whether to save; 否 keeps no template of this design.
    void Exit();
    std::optional<report::ReportTemplate> SavedTemplate() const { return m_saved; }
    QByteArray SavedBytes() const;
    QStringList FieldLines() const { return m_fields.lines(); }
    bool Modified() const { return m_modified; }

    // 编辑.
    TDummyLabel* AddTextCell();
    TDummyLabel* AddPictureCell();
    // 插入字段 through the field dialog; the chosen field goes into the current text cell.
    void InsertField();
    // The field chosen (by the dialog or a test): its reference into the current text cell.
    void InsertChosenField(const QString& dataset, const QString& label);
    // A field dragged onto a cell ("DATASET."label""); false when the text names no field.
    bool DropField(TDummyLabel* cell, const QString& draggedText);
    void DeleteCells();
    void Align(int command);
    // Whether the template has a band of the kind; a band is added in the engine's order.
    bool HasBand(report::BandKind kind) const;
    void SetBand(report::BandKind kind, bool present);
    // The selected cells of the current band take the attribute.
    void SetFontName(const QString& name);
    void SetFontSize(int size);
    void SetFontStyle(int style, bool on);
    void SetAlignment(Qt::Alignment horizontal);
    void SetVerticalAlignment(Qt::Alignment vertical);
    void SetBorder(int bit, bool on);
    void SetBorderWidth(double mm);
    void SetWordWrap(bool on);
    void About();
    void PageSetup();

    // The band panel of a kind (null when there is none), and the panel used last.
    TLabelPanel* bandPanel(report::BandKind kind) const;
    TLabelPanel* currentPanel() const;
    void setCurrentPanel(TLabelPanel* panel);
    // The height of a band's panel in pixels, as its lower edge was dragged.
    void setBandHeightPixels(report::BandKind kind, int px);
    QLineEdit* cellTextEdit() const { return m_edit; }
    double ppi() const { return m_ppi; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Band;
    void buildMenus();
    void rebuildBands();
    void addBandView(const report::ReportBand& band);
    void showCells(Band& b, const report::ReportBand& band);
    report::ReportCell cellOf(const TDummyLabel* label) const;
    void changed();
    void watchLabels(TLabelPanel* panel);
    void forSelected(const std::function<void(TDummyLabel*)>& f);

    Prompter& m_prompter;
    double m_ppi;
    report::ReportTemplate m_template;
    QList<report::ReportDataset> m_datasets;
    report::ReportFieldList m_fields;
    std::optional<report::ReportTemplate> m_saved;
    bool m_modified = false;
    QList<Band*> m_bands;
    QPointer<TLabelPanel> m_current;
    QVBoxLayout* m_bandLayout = nullptr;
    QWidget* m_bandArea = nullptr;
    QLineEdit* m_edit = nullptr;
    QToolBar* m_bar = nullptr;
    QMenuBar* m_menu = nullptr;
};

}  // namespace pelor

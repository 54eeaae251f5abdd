// SPDX-License-Identifier: GPL-3.0-or-later
// 打印预览: a printable document's pages on their paper as the printer would print them, in
// actual size, fitted to the width or to the window, paged, zoomed, fitted automatically, set up
// on another paper, printed, and with the left and top margins dragged by the mouse. The owner
// window is hidden while it is open and takes its place again afterwards.
#pragma once

#include "platform/report/bill/BillPrint.h"
#include "platform/report/forms/IPrintable.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QStatusBar;
class QToolButton;

namespace pelor {

class TFormPreview : public QDialog {
    Q_OBJECT
public:
    // printer: the printer to preview on (none: the default one, or a PDF printer without one).
    TFormPreview(IPrintable& doc, QWidget* owner, std::unique_ptr<QPrinter> printer = nullptr);
    ~TFormPreview() override;

    // Shows a preview of the document in the owner's place; modal: returns when it closed.
    static void ShowPreview(QWidget* owner, IPrintable& doc, bool maximized, bool modal);

    int CurrentPage() const { return m_page; }
    bill::ZoomMode Mode() const { return m_mode; }
    double Scale() const { return m_scale; }
    QPoint Margins() const { return m_margins; }
    // The printable area in screen pixels (left, top, right, bottom).
    QRectF PrintableArea() const { return m_printable; }
    QSize PaperPixels() const { return m_paper; }
    QString PanelText(int panel) const;
    QPrinter& Printer() { return *m_printer; }
    QWidget* PaintBox() const { return m_paintBox; }

    void SetMode(bill::ZoomMode mode);
    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    void AutoFit();
    void PrinterSetup();
    bool Print();
    void SaveConfig() { m_doc.SaveSettings(); }

    // The printer set-up dialog (tests answer it themselves); true when confirmed.
    std::function<bool(QPrinter&)> RunSetupDialog;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Esc and a modal end close it as 退出 does.
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* button(const char* name, const char* text);
    void pageSetup();
    void updatePageCount();
    void applyMode();
    void showPageNumber();
    void showMargins();
    void paintPaper(QWidget* box);
    void mouse(QEvent* event);
    void finish();

    IPrintable& m_doc;
    QPointer<QWidget> m_owner;
    std::unique_ptr<QPrinter> m_printer;
    int m_page = 1;
    bill::ZoomMode m_mode = bill::ZoomMode::Actual;
    QPoint m_margins;
    QSize m_paper;
    QRectF m_printable;
    double m_scale = 1;
    int m_screenPpi = 96;
    enum class Drag { None, Left, Top } m_drag = Drag::None, m_hover = Drag::None;
    bool m_shown = false;
    bool m_finished = false;

    QToolButton* m_btnActual;
    QToolButton* m_btnWidth;
    QToolButton* m_btnWindow;
    QSpinBox* m_spinZoom;
    QScrollArea* m_scrollBox;
    QWidget* m_sheet;
    QWidget* m_paintBox;
    QStatusBar* m_statusBar;
    QLabel* m_panels[4];
};

}  // namespace pelor

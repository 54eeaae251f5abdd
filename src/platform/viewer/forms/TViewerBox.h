// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer-engine box placed on the viewer window, the record editor's preview and the attach
// form. Its engine view (ViewerView) exists from the first OpenFile on; until then the
// operations do nothing and answer 0. The red frame over a selection is four child lines.
// In the pan mode the box leaves the mouse to its owner (the owner pans with ScrollBy); it
// reports every press, move and release through its signals.
#pragma once

#include "platform/viewer/ViewerView.h"

#include <QPointF>
#include <QWidget>

#include <functional>
#include <memory>

class QPrinter;

namespace pelor {

class Prompter;
class QtPrompter;

class TViewerBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString DllPath READ DllPath WRITE setDllPath)
    Q_PROPERTY(QString FileNameAv READ FileNameAv)

public:
    explicit TViewerBox(QWidget* parent = nullptr);
    ~TViewerBox() override;

    QString DllPath() const { return m_dllPath; }
    void setDllPath(const QString& path) { m_dllPath = path; }
    QString FileNameAv() const { return m_fileName; }
    // The folder ".\" stands for; the program's own folder unless set.
    void setProgramDir(const QString& dir) { m_programDir = dir; }
    // Message boxes of the box (print failures); Qt's boxes unless set.
    void setPrompter(Prompter* prompter) { m_prompter = prompter; }
    // Asks for the printer and the pages: offerRange false shows no page range; from 0 means
    // every page. False when the user cancelled. Qt's print dialog unless set.
    using PrintChoice = std::function<bool(QPrinter& printer, int pageCount, bool offerRange, int& from, int& to)>;
    void setPrintChoice(PrintChoice choice) { m_printChoice = std::move(choice); }
    // Longest an office file may take to become PDF.
    void setConversionTimeLimit(int ms) { m_conversionMs = ms; }

    // The page count, or -1 when the engine cannot be loaded; raises ViewerError for a file
    // the engine cannot show.
    int OpenFile(const QString& file);
    void GotoPage(int page);
    void SetRotation(int angle);
    void SetColor(int index, quint32 colorRef);
    void SetScale(int option, double value);
    void SetZoom(double percent) { SetScale(2, percent); }
    double GetZoom() const;
    int GetOption(int index) const;
    void SetOption(int index, int value);
    void SetMode(int mode);
    void SetMouseMode(int mode);
    int HasSelection() const;
    int CopyToClipboard();
    int FileKind() const;
    QPointF GetOrigin() const;
    void SetOrigin(QPointF origin);
    void ScrollBy(double dx, double dy);
    int CurrentPage() const;
    QRectF GetPageExtents(int page);
    void FitTo(int how);
    void Print();

    // The engine view; null before the first file.
    ViewerView* view() const { return m_view.get(); }

signals:
    void statusText(const QString& text);
    void selectionChanged();
    void viewChanged();
    void mousePressed(Qt::MouseButton button, QPoint at);
    void mouseMoved(Qt::MouseButtons buttons, QPoint at);
    void mouseReleased(Qt::MouseButton button, QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void heard(int message, const QString& text);
    void showFrame();
    void syncSize();
    QSize viewSize() const;
    void message(const QString& text);

    QString m_dllPath;
    QString m_programDir;
    QString m_fileName;
    Prompter* m_prompter = nullptr;
    std::unique_ptr<QtPrompter> m_ownPrompter;
    PrintChoice m_printChoice;
    int m_conversionMs = 120000;
    std::unique_ptr<ViewerView> m_view;
    QWidget* m_edges[4] = {};
};

}  // namespace pelor

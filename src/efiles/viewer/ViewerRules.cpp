// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewerRules.h"

#include <QFileInfo>
#include <cmath>

namespace pelor {

// Holds the viewer's rules as functions of their arguments alone: which display suits a path, the
// zoom steps and texts, rotation, page entry, save names and the EDI page. ViewerLogic calls them
// and keeps the results. Entries that do not fit come back as an empty optional, so the caller
// decides what happens next. Suffixes are mostly cut at the last dot of the file name; the
// outside-program test cuts at the first.
QString UpperSuffix(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot).toUpper();
}

bool HasOutsideViewer(const QString& path, const QStringList& suffixes)
{
    const QString name = QFileInfo(path).fileName();
    // Everything after the first dot counts: a.b.pdf has the tail b.pdf, which the entry pdf does
    // not match. Entries are written without the leading dot.
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString tail = name.mid(dot + 1);
    for (const QString& s : suffixes)
        if (!s.trimmed().isEmpty() && s.trimmed().compare(tail, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

ViewerDisplay ChooseDisplay(const QString& path, const QStringList& outsideSuffixes)
{
    // Asked first, so a configured suffix wins over every built-in display.
    if (HasOutsideViewer(path, outsideSuffixes))
        return ViewerDisplay::Outside;
    const QString suffix = UpperSuffix(path);
    static const QStringList office{".DOC", ".XLS", ".DOCX"};
    static const QStringList media{".MP3", ".WMA", ".RM", ".RMVB", ".WMV", ".ASF", ".AVI"};
    static const QStringList web{".HTM", ".HTML", ".DJVU"};
    // Compared with the whole suffix, so photo.jpg (.JPG) is not among these and goes to the
    // engine.
    static const QStringList image{".11TIF", ".11JPG", ".111BMP"};
    const bool http = path.toUpper().contains(QLatin1String("HTTP"));
    if (!http && office.contains(suffix))
        return ViewerDisplay::Office;
    if (!http && media.contains(suffix))
        return ViewerDisplay::Media;
    if (http || web.contains(suffix))
        return ViewerDisplay::Web;
    if (image.contains(suffix))
        return ViewerDisplay::Image;
    return ViewerDisplay::Engine;
}

const QList<QPair<QString, int>>& ZoomList()
{
    // Built on first use and kept for the whole run, so the returned reference stays valid.
    static const QList<QPair<QString, int>> list = [] {
        QList<QPair<QString, int>> l;
        for (int v : {5, 10, 15, 20, 30, 40, 50, 70, 100, 150, 200, 250})
            l.append({QString::number(v) + QLatin1Char('%'), v});
        return l;
    }();
    return list;
}

// Cuts the fraction off instead of rounding: 99.7 shows as 99%.
QString ZoomText(double percent) { return QString::number(qlonglong(std::floor(percent + 1e-9))) + QLatin1Char('%'); }

// The small margin keeps 130 × 1.3 at 169 where the binary product falls a hair below it.
int ZoomedIn(double percent) { return int(std::floor(percent * 1.3 + 1e-9)); }

// Never below 5, the smallest entry of ZoomList(): 100 gives 76, while 6 would give 4 and becomes
// 5.
int ZoomedOut(double percent) { return std::max(5, int(std::floor(percent / 1.3 + 1e-9))); }

std::optional<int> ZoomEntry(const QString& text)
{
    for (const auto& [label, value] : ZoomList())
        if (label == text.trimmed())
            return value;
    return std::nullopt;
}

// Adding 270 is a quarter turn back without going negative: 0 becomes 270, and 90 becomes 0.
int RotatedClockwise(int angle) { return (angle + 270) % 360; }
int RotatedCounterClockwise(int angle) { return (angle + 90) % 360; }

std::optional<int> PageFromText(const QString& text, int pageCount)
{
    bool ok = false;
    const int page = text.trimmed().toInt(&ok);
    // A page count of 0 or -1 refuses every number. With 5 pages, 5 is taken, while 0, 6 and an
    // empty text are not.
    if (!ok || page < 1 || page > pageCount)
        return std::nullopt;
    return page;
}

QString SaveAsFilter(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    const QString suffix = name.mid(dot);
    // For scan.tif this gives tif files (*.tif)|*.tif. Only the label is cut to 8 characters; the
    // pattern keeps the full suffix.
    return suffix.mid(1, 8) + QStringLiteral(" files (*") + suffix + QStringLiteral(")|*") + suffix;
}

// Keeps the part before the bar, such as tif files (*.tif).
QString DialogFilter(const QString& filter) { return filter.section(QLatin1Char('|'), 0, 0); }

QString SaveAsTarget(const QString& chosen, const QString& currentFile)
{
    // An empty choice stays empty, which saveAs() takes as nothing chosen. A name without a dot
    // gets the current file's suffix: report becomes report.tif beside scan.tif, while report.v2
    // stays. Dots in folder names do not count.
    if (chosen.isEmpty() || !QFileInfo(chosen).fileName().contains(QLatin1Char('.')))
        return chosen + (chosen.isEmpty() ? QString() : [&] {
                   const QString name = QFileInfo(currentFile).fileName();
                   const int dot = name.lastIndexOf(QLatin1Char('.'));
                   return dot < 0 ? QString() : name.mid(dot);
               }());
    return chosen;
}

QString EdiPageText(const QString& ediPath)
{
    const QString tab = QStringLiteral("\t");
    const QString q = QStringLiteral("\"");
    QString doubled = ediPath;
    // The path lands inside a script string, where a single backslash would start an escape:
    // c:\a.edi is written as c:\\a.edi.
    doubled.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    const QString tryBlock1 = tab + "try{";
    QStringList l;
    l << "<html>" << "<head>" << "<TITLE></TITLE>" << "</head>";
    l << "<SCRIPT ID=clientEventHandlersJS LANGUAGE=javascript>";
    l << "function button5_onclick() {";
    l << tab + "var pp = OpenEDI(" + q + doubled + q + "," + q + q + ",0);";
    // Each call has its own try block, so a parent without hiddenflowframe does not keep
    // window.close from running.
    l << tryBlock1 << tab + tab + "parent.hiddenflowframe();" << tab + "}catch(e){" + tab << tab + "}";
    l << tryBlock1 << tab + tab + "window.close();" << tab + "}catch(e){" + tab << tab + "}";
    l << "}";
    l << "function OpenEDI(ediname,uname,Type)" << "{";
    l << tab + "DWebPostil1.InFileName = ediname;" << tab + "DWebPostil1.OutFileName = ediname;" + tab
      << tab + "DWebPostil1.UserName = uname;" << tab + "DWebPostil1.OpeType =Type;"
      << "    DWebPostil1.PenWidth =3;" << tab + "var pp=DWebPostil1.CPostil ();" << tab + "return pp;";
    l << "}" << "</SCRIPT>" << "</HEAD>";
    l << "<BODY onload=" + q + "return button5_onclick();" + q + ">" << "<P>";
    l << "<OBJECT id=DWebPostil1 " << "classid=clsid:042C4C55-4FB7-45E2-B956-773A8D3FC212";
    QString params;
    for (const auto& [name, value] : QList<QPair<QString, QString>>{
             {"_Version", "65536"}, {"_ExtentX", "2487"}, {"_ExtentY", "291"}, {"_StockProps", "0"}})
        params += "<PARAM NAME=" + q + name + q + " VALUE=" + q + value + q + ">";
    l << " CODEBASE=" + q + "c:\\edi\\WebPostil.cab#version=1,0,0,1" + q + " VIEWASTEXT>" + params + "</OBJECT></P>";
    l << "</BODY>" << "</HTML>";
    // The join only puts breaks between lines, so the last one is added here.
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString JoinRecognisedLines(const QString& text)
{
    QString out;
    // Line breaks, carriage returns and spaces all go, with nothing put between the lines: "AB C"
    // followed by "D" gives ABCD. Tabs stay.
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        line.remove(QLatin1Char(' '));
        out += line;
    }
    return out;
}

}  // namespace pelor

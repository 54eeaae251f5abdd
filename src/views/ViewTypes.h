// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds a data-entry view is described by: the library kind that names its table, the
// component kinds, the font of a component (a record, no widget font) and the current library
// that the designer and the view storage work on.
#pragma once

#include <QString>
#include <QtGlobal>

namespace pelor::views {

// The library kind of a view; it names the view's table and the word used for it in messages.
enum TLibType {
    ltUnknown = 0,
    ltLibFile = 1,
    ltLibVol = 2,
    ltLibPrj = 3,
    ltLibSw = 4,
    ltLibFw = 5,
    ltLibQtwj = 6,
};

// Component kinds; stored components have kinds 1 to 6, the pointer and the rectangle are tools
// of the designer only.
enum TEnumTool {
    etGeneral = 0,
    etLabel = 1,
    etEdit = 2,
    etMemo = 3,
    etComboBox = 4,
    etButton = 5,
    etDateTime = 6,
    etRect = 7,
};

// True for the kinds 1 to 6, the ones that name a table.
bool IsViewLibType(int kind);
// The table of a view: "D_FILE" + code, "D_VOL" + code, "D_PRJ" + code, "W_SW", "W_FW" or
// "W_" + code; empty for any other kind and when the name would not be a plain identifier, so
// that no code ever enters statement text unchecked.
QString ViewTableName(const QString& code, int kind);
// "文件库", "卷库", "项目库", "收文库", "发文库", "其它文件库"; empty for other kinds.
QString LibKindName(int kind);

// Font styles, summed in TViewFont::Style.
enum FontStyleBit { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// The system colour of window text, the colour of a new font (system colours are negative).
inline constexpr qint32 kClWindowText = qint32(0x80000008u);

// A component's font. Size is in points, Height in pixels (negative: the character height);
// they are kept in step at 96 pixels per inch, and whichever is set last decides the other.
struct TViewFont {
    QString Name;
    int Size = 0;
    int Height = 0;
    int Style = 0;
    qint32 Color = kClWindowText;

    void setSize(int points);
    void setHeight(int pixels);
    bool operator==(const TViewFont& o) const = default;
};

// The font of a new component: 宋体, 11 points.
TViewFont DefaultFont();

// The library the designer and the view storage are working on; filled by the caller.
struct TCurLib {
    QString Code;
    QString ChName;
    bool HasPrj = false;
    bool HasVol = false;
    bool HasCatTable = false;
    int LibType = ltUnknown;
};

// Left, Top, Right, Bottom in pixels; Right and Bottom are inclusive.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int width() const { return Right - Left + 1; }
    int height() const { return Bottom - Top + 1; }
    bool operator==(const TBounds& o) const = default;
};

}  // namespace pelor::views

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewTypes.h"

#include "core/DbRoutines.h"

namespace pelor::views {

namespace {

// Windows' MulDiv: a × b / c rounded half away from zero.
int mulDiv(int a, int b, int c)
{
    // The product is taken in 64 bits so that it cannot overflow before the division. With 11, 96
    // and 72 it is 1056; adding half of 72 gives 1092, and dividing gives 15.
    const qint64 p = qint64(a) * b;
    const qint64 half = c / 2;
    return int(p >= 0 ? (p + half) / c : (p - half) / c);
}

constexpr int kPixelsPerInch = 96;

}  // namespace

// A range test, so it depends on the library kinds staying consecutive in TLibType.
bool IsViewLibType(int kind) { return kind >= ltLibFile && kind <= ltLibQtwj; }

QString ViewTableName(const QString& code, int kind)
{
    QString name;
    switch (kind) {
    case ltLibFile: name = QStringLiteral("D_FILE") + code; break;
    case ltLibVol: name = QStringLiteral("D_VOL") + code; break;
    case ltLibPrj: name = QStringLiteral("D_PRJ") + code; break;
    // Incoming and outgoing documents have one table each, so the code is ignored for these two
    // kinds.
    case ltLibSw: name = QStringLiteral("W_SW"); break;
    case ltLibFw: name = QStringLiteral("W_FW"); break;
    case ltLibQtwj: name = QStringLiteral("W_") + code; break;
    default: return {};
    }
    return IsPlainIdentifier(name) ? name : QString();
}

QString LibKindName(int kind)
{
    switch (kind) {
    case ltLibFile: return QStringLiteral("文件库");
    case ltLibVol: return QStringLiteral("卷库");
    case ltLibPrj: return QStringLiteral("项目库");
    case ltLibSw: return QStringLiteral("收文库");
    case ltLibFw: return QStringLiteral("发文库");
    case ltLibQtwj: return QStringLiteral("其它文件库");
    default: return {};
    }
}

// The height is stored negative, meaning character height: 11 points become -15 pixels.
void TViewFont::setSize(int points)
{
    Size = points;
    Height = -mulDiv(points, kPixelsPerInch, 72);
}

// The sign is turned back here: -15 pixels give 11 points, so the default font survives the round
// trip.
void TViewFont::setHeight(int pixels)
{
    Height = pixels;
    Size = -mulDiv(pixels, 72, kPixelsPerInch);
}

TViewFont DefaultFont()
{
    TViewFont f;
    f.Name = QStringLiteral("宋体");
    f.setSize(11);
    return f;
}

}  // namespace pelor::views

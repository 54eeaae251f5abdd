// SPDX-License-Identifier: GPL-3.0-or-later
// The action lines of an event as the running form reads them: the eleven action words and
// their codes, and the pieces of an argument term between its marks.
#pragma once

#include "platform/Prompter.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace pelor::views {

enum TActCode {
    acNone = 0,
    acJump = 201,
    acCheckUp = 202,
    acUpperCase = 203,
    acLowerCase = 204,
    acIntToStr = 205,
    acCopy = 206,
    acAddIntoDatabase = 207,
    acStrRule = 208,
    acSetValue = 301,
    acCall = 401,
    acSum = 501,
};

// The code of an action word (any case); acNone for a word that is none of the eleven.
int ActionCode(const QString& word);
// The word of a code; empty for acNone.
QString ActionWord(int code);

// Takes the line at pos and moves pos on: the word before the first blank and the argument
// after it. False at the end of the list (code 0). A word outside the eleven shows
// "不正确的VFM文件格式: GETACTCODE\r请与供应商联系" and gives code 0, still answering true.
bool GetActCode(Prompter& p, const QStringList& lines, int& pos, int& code, QString& argument);

// The pieces of one term: each mark is found at its first occurrence, and its piece runs from
// the mark to the blank before the next mark found (the last piece to the end of the term).
// Marks are given without their leading blank; a mark not found gives no piece.
QHash<QString, QString> TermPieces(const QString& term, const QStringList& termMarks);

}  // namespace pelor::views

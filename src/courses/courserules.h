#pragma once
// The rules of the course editor that need no window: the checks and corrections
// of a save with their warning texts, the tee rows that are not in use, the tee
// column layout, the par sums, the rating format and the key rules of the boxes.
#include "platform/entrybox.h"
#include "shell/helpers.h"

#include <QString>
#include <QVariantList>
#include <array>
#include <vector>

namespace quillmere {

using HoleTexts = std::array<QString, 18>;
using TeeTexts = std::array<QString, 4>;

// The texts of the course screen's boxes and labels that a save checks, corrects
// and fills. Index i of a hole array is hole i + 1; index k of a tee array is tee
// row "One" for k = 0 up to "Four" for k = 3.
struct CourseEntries {
    QString numOfTees;  // the caption of the number-of-tees label
    HoleTexts mensPar, ladiesPar, mensHdcp, ladiesHdcp;
    QString mensParTotal, ladiesParTotal;
    TeeTexts teeColour, mensSlope, ladiesSlope, mensRating, ladiesRating;
};

// The findings of a save's checks; the warning mask is their sum.
enum CourseFinding {
    ParsMissing = 1,
    HoleHdcpMissingOrRepeated = 2,
    SlopeReplaced = 4,
    TeeColourMissing = 8,
    RatingReplaced = 16,
};

inline const char* const kTeeNumbers[4] = {"One", "Two", "Three", "Four"};


// The number of tees a label caption gives: its numeric reading, rounded.
int NumberOfTees(const QString& caption);

// Whether tee row k (0 = "One" .. 3 = "Four") is in use with n tees. None is for n outside 1..4.
bool TeeInUse(int k, int n);

// The reading of a rating box: its leading number, the locale's decimal comma
// counting as a point where the locale writes one.
double RatingReading(const QString& text);

// Checks the tees in use (colours, then slopes, then ratings), then the pars and
// hole handicaps, correcting the texts in place; returns the warning mask 0..31.
int CheckCourseEntries(CourseEntries& e);

// The text of the one warning box for a mask 1..31; empty for 0.
QString CourseWarningText(int mask);

// Gives the tee rows not in use an empty colour and the slopes and ratings of
// the longest tee in use. Nothing changes for 4 tees or a number outside 1..4.
void FillUnusedTees(CourseEntries& e);

// The layout of the tee columns for n tees: which columns show, and their headings
// (an empty heading stays as it was). valid is false for n outside 1..4.
struct TeeLayout {
    bool valid = false;
    std::array<bool, 4> shown{};
    std::array<QString, 4> caption;
};
TeeLayout TeeLayoutFor(int n);

// The par sums of one hole row: holes 1 to 9, 10 to 18 and all 18.
struct ParSums {
    short out = 0;
    short in = 0;
    short total = 0;
};
ParSums SumPars(const HoleTexts& pars);

// Whether a par box counts as empty for the copies from the men's row (empty or reading 0).
bool EmptyOrZero(const QString& text);

// A rating box's text as it shows once left: "##0.0" with the locale's decimal sign.
QString FormatRating(const QString& text);

// The key rules of the boxes: what a typed character does (KeyOutcome, the entry box's).

// The characters a box keeps, however they arrive (typed, pasted or dropped).
bool ParChar(QChar c);     // the digits 2 to 6
bool DigitChar(QChar c);   // the digits 0 to 9: slopes and hole handicaps
bool RatingChar(QChar c);  // the digits, the comma and the full stop

KeyOutcome ParKey(QChar c);
KeyOutcome SlopeKey(QChar c);
KeyOutcome RatingKey(QChar c);
// The hole-handicap rule. ones is the box's buffer of 1s typed since it got the
// focus; wholeSelected tells whether the selection covers the whole text.
KeyOutcome HoleHdcpKey(QChar c, bool ladies, const QString& text, bool wholeSelected, QString& ones);

// The arrow walks. The hole grid's rows from the top: 0 men's pars, 1 ladies' pars,
// 2 men's hole handicaps, 3 ladies' hole handicaps; holes 0..17. A slope row's
// columns 0..3, Up going to the next lower index.
struct Walk {
    enum Kind { Ignore, Refuse, Move } kind = Ignore;
    int row = 0;
    int index = 0;
};
Walk GridWalk(int row, int hole, int key);
Walk ColumnWalk(int column, int key);

// The number-of-tees spinner. From the caption's number, one step up or down:
// the new number (or a beep at a limit), the column that comes into use with its
// colour, or the column that leaves use.
struct TeeSpin {
    bool beep = false;
    int n = 0;
    int shownColumn = -1;
    QString colour;
    int hiddenColumn = -1;
};
TeeSpin SpinTees(const QString& caption, bool up);

// What the cards of a round played on the course are worked out from, as stored: the number
// of tees, each tee's slopes and ratings, and the pars, par total and hole handicaps of both
// rows. Two readings differ when a save changed any of them (a tee's colour or the address do
// not count).
QVariantList CourseFigures(const QString& course);

}  // namespace quillmere

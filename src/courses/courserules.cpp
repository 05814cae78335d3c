/*
 * Turns the course screen's box texts into checks, corrections and display rules without touching
 * a window. CheckCourseEntries corrects a CourseEntries in place and returns a CourseFinding mask
 * that CourseWarningText maps to one message. Tee rows run 0..3, and the n tees in use are always
 * the last n, so the longest tee in use sits at index 4 - n. TeeInUse, TeeLayoutFor,
 * FillUnusedTees and SpinTees all rely on that rule. The key and arrow functions only decide what
 * a keystroke should do and leave the effect to the caller.
 */
#include "courserules.h"

#include "data/database.h"
#include "shell/helpers.h"

#include <QLocale>
#include <QSqlRecord>
#include <Qt>
#include <cmath>

namespace quillmere {

int NumberOfTees(const QString& caption)
{
    // Every tee rule here takes n from this reading. A caption whose rounded reading is not 1..4
    // makes them treat the course as having no tees in use.
    return RoundHalfEven(NumericValue(caption, false));
}

bool TeeInUse(int k, int n)
{
    // In use are the last n rows. For example, n = 1 gives only k = 3, n = 3 gives k = 1, 2 and 3,
    // and n = 4 gives all four; any n outside 1..4 gives false for every k.
    return n >= 1 && n <= 4 && k >= 4 - n && k <= 3;
}

double RatingReading(const QString& text)
{
    QString t = text;
    // Every comma becomes a point only where the locale's decimal sign is a comma, so "71,5" reads
    // 71.5 there; elsewhere a comma is left for NumericValue as typed.
    if (QLocale().decimalPoint() == QLatin1String(",")) t.replace(QLatin1Char(','), QLatin1Char('.'));
    return NumericValue(t, false);
}

namespace {

double Reading(const QString& text)
{
    // The plain reading used for slopes, pars and hole handicaps; unlike RatingReading it leaves
    // commas as they are.
    return NumericValue(text, false);
}

// Below low or (read again) above high: the box takes the replacement.
bool Correct(QString& box, double low, double high, const QString& replacement, double (*read)(const QString&))
{
    bool corrected = false;
    // The first test uses the box as given; for example, a slope of "40" in 75..150 becomes "113"
    // here.
    if (read(box) < low) {
        box = replacement;
        corrected = true;
    }
    // The box is read again, so a value that was just replaced is tested against the top of the
    // range too. A replacement above high would still end as the replacement. The result is true
    // if either test replaced, e.g. "160" fails the first test and is replaced here.
    if (read(box) > high) {
        box = replacement;
        corrected = true;
    }
    return corrected;
}

// A reading of 0 sets the box to "0"; tells whether it did.
bool ZeroWhenMissing(QString& box)
{
    // Any text reading 0 becomes "0" and reports true, including text that already was "0", so
    // callers count it as missing every time.
    if (Reading(box) != 0) return false;
    box = QStringLiteral("0");
    return true;
}

bool HasRepeat(const HoleTexts& hdcp)
{
    // Compares each pair of the 18 holes once (i < k), 153 comparisons, by numeric reading. Two
    // holes that both read 0 count as a repeat, so two empty handicaps in one row also set this
    // finding.
    for (int i = 0; i < 17; ++i)
        for (int k = i + 1; k < 18; ++k)
            if (Reading(hdcp[i]) == Reading(hdcp[k])) return true;
    return false;
}

}  // namespace

int CheckCourseEntries(CourseEntries& e)
{
    // Findings are ORed in as CourseFinding bits, so each sets its bit once however many boxes
    // share it, and the mask stays within 0..31.
    int mask = 0;
    const int n = NumberOfTees(e.numOfTees);
    // With a caption outside 1..4 the colour, slope and rating checks are skipped entirely, yet
    // pars and hole handicaps below are still checked and corrected.
    if (n >= 1 && n <= 4) {
        // The first row in use; for n = 2 it is 2, so rows 2 and 3 are checked and rows 0 and 1
        // are left alone.
        const int longest = 4 - n;
        for (int k = 3; k >= longest; --k)
            if (e.teeColour[k].trimmed().isEmpty()) mask |= TeeColourMissing;
        for (int k = 3; k >= longest; --k) {
            for (QString* box : {&e.mensSlope[k], &e.ladiesSlope[k]})
                if (Correct(*box, 75, 150, QStringLiteral("113"), Reading)) mask |= SlopeReplaced;
        }
        for (int k = 3; k >= longest; --k) {
            for (QString* box : {&e.mensRating[k], &e.ladiesRating[k]})
                if (Correct(*box, 50, 80, QStringLiteral("72"), RatingReading)) mask |= RatingReplaced;
        }
    }
    // The par totals are only zero-filled: a missing total sets no finding and adds nothing to the
    // mask.
    ZeroWhenMissing(e.mensParTotal);
    ZeroWhenMissing(e.ladiesParTotal);
    for (int h = 0; h < 18; ++h) {
        for (QString* par : {&e.mensPar[h], &e.ladiesPar[h]})
            if (ZeroWhenMissing(*par)) mask |= ParsMissing;
        // A missing hole handicap reads 0; one outside 1 to 18 leaves another one missing: the
        // same finding.
        for (QString* hdcp : {&e.mensHdcp[h], &e.ladiesHdcp[h]}) {
            ZeroWhenMissing(*hdcp);
            // The double reading is truncated to int, so "3.7" counts as rank 3 and "0.5" as 0,
            // which is flagged as outside 1..18.
            const int rank = Reading(*hdcp);
            if (rank < 1 || rank > 18) mask |= HoleHdcpMissingOrRepeated;
        }
    }
    // Runs after the zero fill, so two empty boxes in a row, both now "0", also raise this bit
    // even without a typed repeat.
    if (HasRepeat(e.mensHdcp) || HasRepeat(e.ladiesHdcp)) mask |= HoleHdcpMissingOrRepeated;
    return mask;
}

QString CourseWarningText(int mask)
{
    // One text per non-zero mask at index mask - 1, each joining the sentences of the findings
    // whose bits are set; for example, mask 5 (ParsMissing + SlopeReplaced) gives entry 4.
    static const QString texts[31] = {
        /*  1 */ QStringLiteral("Some entries for the hole pars are missing.  These must be entered for the program to work properly."),
        /*  2 */ QStringLiteral("Some handicap holes are missing or duplicated.  This should be corrected for the program to work correctly."),
        /*  3 */ QStringLiteral("Some entries for the hole pars are missing.  Some handicap holes are missing or duplicated.  This should be corrected for the program to work correctly."),
        /*  4 */ QStringLiteral("Some entries for course slope were invalid and have been set to an average value of 113. The minimum slope allowed is 75 and the maximum slope allowed is 150.  If the slope method is being used to calculate handicaps, the correct slope should be entered for the program to work correctly."),
        /*  5 */ QStringLiteral("Some entries for the hole pars are missing.  These must be entered for the program to work properly.  Some entries for course slope were invalid and have been set to an average value of 113.  The minimum slope allowed is 75 and the maximum slope allowed is 150.  If the slope method is being used to calculate handicaps, the correct slope should be entered for the program to work correctly."),
        /*  6 */ QStringLiteral("Some handicap holes are missing or duplicated.  This should be corrected for the program to work correctly.  Some entries for course slope were invalid and have been set to an average value of 113.  The minimum slope allowed is 75 and the maximum slope allowed is 150.  If the slope method is being used to calculate handicaps, the correct slope should be entered for the program to work correctly."),
        /*  7 */ QStringLiteral("Some entries for the hole pars are missing.  Some handicap holes are missing or duplicated.  This should be corrected for the program to work correctly.  Some entries for course slope were invalid and have been set to an average value of 113.  The minimum slope allowed is 75 and the maximum slope allowed is 150.  If the slope method is being used to calculate handicaps, the correct slope should be entered for the program to work correctly."),
        /*  8 */ QStringLiteral("Some tee colors are missing.  This should be corrected for the program to work correctly."),
        /*  9 */ QStringLiteral("Some entries for the hole pars are missing.  Some tee colors are missing.  These should be corrected for the program to work correctly."),
        /* 10 */ QStringLiteral("Some handicap holes are missing or duplicated.  Some tee colors are missing.  These should be corrected for the program to work correctly."),
        /* 11 */ QStringLiteral("Some entries for the hole pars are missing.  Some handicap holes are missing or duplicated.  Some tee colors are missing.  These should be corrected for the program to work correctly."),
        /* 12 */ QStringLiteral("Some tee colors are missing.  This should be corrected for the program to work correctly.  Some entries for course slope were invalid and have been changed to a average value of 113.  The minimum slope allowed is 75 and the maximum slope allowed is 150.  If the slope method is being used to calculate handicaps, the correct slope should be entered for the program to work correctly."),
        /* 13 */ QStringLiteral("Some entries for the hole pars are missing.  Some tee colors are missing.  This should be corrected for the program to work correctly.  Some entries for course slope were invalid and have been set to an average value of 113.  The minimum slope allowed is 75 and the maximum slope allowed is 150.  If the slope method is being used to calculate handicaps, the correct slope should be entered for the program to work correctly."),
        /* 14 */ QStringLiteral("Some handicap holes are missing.  Some tee colors are missing.  This should be corrected for the program to work correctly.  Some entries for course slope were invalid and have been set to an average value of 113.  The minimum slope allowed is 75 and the maximum slope allowed is 150.  If the slope method is being used to calculate handicaps, the correct slope should be entered for the program to work correctly."),
        /* 15 */ QStringLiteral("Some entries for the hole pars are missing.  Some handicap holes are missing.  Some tee colors are missing.  This should be corrected for the program to work correctly.  Some entries for course slope were invalid and have been set to an average value of 113.  The minimum slope allowed is 75 and the maximum slope allowed is 150.  If the slope method is being used to calculate handicaps, the correct slope should be entered for the program to work correctly."),
        /* 16 */ QStringLiteral("Some entries for course rating were invalid and have been set to an average value of 72.  This may cause problems in calculating a course handicap.  See help for further details."),
        /* 17 */ QStringLiteral("Some entries for course rating were invalid and have been set to an average value of 72.  This may cause problems in calculating a course handicap.  Some entries for the hole pars are missing.  These must be entered for the program to work properly."),
        /* 18 */ QStringLiteral("Some entries for course rating were invalid and have been set to an average value of 72.  This may cause problems in calculating a course handicap.  Some handicap holes are missing or duplicated.  This should be corrected for the program to work correctly."),
        /* 19 */ QStringLiteral("Some entries for course rating were invalid and have been set to an average value of 72.  This may cause problems in calculating a course handicap.  Some entries for the hole pars are missing.  Some handicap holes are missing or duplicated.  This should be corrected for the program to work correctly."),
        /* 20 */ QStringLiteral("Some entries for course rating were invalid and have been set to an average value of 72.  This may cause problems in calculating a course handicap.  Some entries for course slope were invalid and have been set to an average value of 113. The minimum slope allowed is 75 and the maximum slope allowed is 150.  If the slope method is being used to calculate handicaps, the correct slope should be entered for the program to work correctly."),
        /* 21 */ QStringLiteral("Some entries for course rating were invalid and have been set to an average value of 72.  This may cause problems in calculating a course handicap.  Some entries for the hole pars are missing.  These must be entered for the program to work properly.  Some entries for course slope were invalid and have been set to an average value of 113.  The minimum slope allowed is 75 and the maximum slope allowed is 150.  If the slope method is being used to calculate handicaps, the correct slope should be entered for the program to work correctly."),
        /* 22 */ QStringLiteral("Some entries for course rating were invalid and have been set to an average value of 72.  This may cause problems in calculating a course handicap.  Some handicap holes are missing or duplicated.  This should be corrected for the program to work correctly.  Some entries for course slope were invalid and have been set to an average value of 113.  The minimum slope allowed is 75 and the maximum slope allowed is 150.  If the slope method is being used to calculate handicaps, the correct slope should be entered for the program to work correctly."),
        /* 23 */ QStringLiteral("Some entries for course rating were invalid and have been set to an average value of 72.  This may cause problems in calculating a course handicap.  Some entries for the hole pars are missing.  Some handicap holes are missing or duplicated.  This should be corrected for the program to work correctly.  Some entries for course slope were invalid and have been set to an average value of 113.  The minimum slope allowed is 75 and the maximum slope allowed is 150.  If the slope method is being used to calculate handicaps, the correct slope should be entered for the program to work correctly."),
        /* 24 */ QStringLiteral("Some entries for course rating were invalid and have been set to an average value of 72.  This may cause problems in calculating a course handicap.  Some tee colors are missing.  This should be corrected for the program to work correctly."),
        /* 25 */ QStringLiteral("Some entries for course rating were invalid and have been set to an average value of 72.  This may cause problems in calculating a course handicap.  Some entries for the hole pars are missing.  Some tee colors are missing.  These should be corrected for the program to work correctly."),
        /* 26 */ QStringLiteral("Some entries for course rating were invalid and have been set to an average value of 72.  This may cause problems in calculating a course handicap.  Some handicap holes are missing or duplicated.  Some tee colors are missing.  These should be corrected for the program to work correctly."),
        /* 27 */ QStringLiteral("Some entries for course rating were invalid and have been set to an average value of 72.  This may cause problems in calculating a course handicap.  Some entries for the hole pars are missing.  Some handicap holes are missing or duplicated.  Some tee colors are missing.  These should be corrected for the program to work correctly."),
        /* 28 */ QStringLiteral("Some entries for course rating were invalid and have been set to an average value of 72.  This may cause problems in calculating a course handicap.  Some tee colors are missing.  This should be corrected for the program to work correctly.  Some entries for course slope were invalid and have been changed to a average value of 113.  The minimum slope allowed is 75 and the maximum slope allowed is 150.  If the slope method is being used to calculate handicaps, the correct slope should be entered for the program to work correctly."),
        /* 29 */ QStringLiteral("Some entries for course rating were invalid and have been set to an average value of 72.  This may cause problems in calculating a course handicap.  Some entries for the hole pars are missing.  Some tee colors are missing.  This should be corrected for the program to work correctly.  Some entries for course slope were invalid and have been set to an average value of 113.  The minimum slope allowed is 75 and the maximum slope allowed is 150.  If the slope method is being used to calculate handicaps, the correct slope should be entered for the program to work correctly."),
        /* 30 */ QStringLiteral("Some entries for course rating were invalid and have been set to an average value of 72.  This may cause problems in calculating a course handicap.  Some handicap holes are missing.  Some tee colors are missing.  This should be corrected for the program to work correctly.  Some entries for course slope were invalid and have been set to an average value of 113.  The minimum slope allowed is 75 and the maximum slope allowed is 150.  If the slope method is being used to calculate handicaps, the correct slope should be entered for the program to work correctly."),
        /* 31 */ QStringLiteral("Some entries for course rating were invalid and have been set to an average value of 72.  This may cause problems in calculating a course handicap.  Some entries for the hole pars are missing.  Some handicap holes are missing.  Some tee colors are missing.  This should be corrected for the program to work correctly.  Some entries for course slope were invalid and have been set to an average value of 113.  The minimum slope allowed is 75 and the maximum slope allowed is 150.  If the slope method is being used to calculate handicaps, the correct slope should be entered for the program to work correctly.")
    };
    // Zero and any value outside 1..31 give an empty string, so an empty result means no warning
    // box is due.
    if (mask < 1 || mask > 31) return QString();
    return texts[mask - 1];
}

void FillUnusedTees(CourseEntries& e)
{
    const int n = NumberOfTees(e.numOfTees);
    // With 4 tees no row is unused, and with a number outside 1..4 nothing is known, so both leave
    // the entries untouched.
    if (n < 1 || n > 3) return;
    const int longest = 4 - n;
    for (int k = 0; k < longest; ++k) e.teeColour[k].clear();
    for (TeeTexts* row : {&e.mensSlope, &e.ladiesSlope, &e.mensRating, &e.ladiesRating})
        for (int k = 0; k < longest; ++k) (*row)[k] = (*row)[longest];
}

TeeLayout TeeLayoutFor(int n)
{
    TeeLayout layout;
    // An invalid n returns every column hidden and every heading empty, with valid still false.
    if (n < 1 || n > 4) return layout;
    layout.valid = true;
    // Columns are shown by the same TeeInUse rule the checks use, so headings below are set
    // exactly on the columns that show.
    for (int k = 0; k < 4; ++k) layout.shown[k] = TeeInUse(k, n);
    switch (n) {
    case 1:
        layout.caption = {QString(), QString(), QString(), QStringLiteral("Single Tees")};
        break;
    case 2:
        layout.caption = {QString(), QString(), QStringLiteral("Long Tees"), QStringLiteral("Short Tees")};
        break;
    case 3:
        layout.caption = {QString(), QStringLiteral("Longest Tees"), QStringLiteral("Second"), QStringLiteral("Shortest Tees")};
        break;
    // Only n = 4 reaches here, since n was already limited to 1..4.
    default:
        layout.caption = {QStringLiteral("Longest Tees"), QStringLiteral("Third"), QStringLiteral("Second"),
                          QStringLiteral("Shortest Tees")};
        break;
    }
    return layout;
}

ParSums SumPars(const HoleTexts& pars)
{
    ParSums sums;
    for (int h = 0; h < 18; ++h) {
        // Each box's reading is rounded, then narrowed to short; holes 0..8 add to out and holes
        // 9..17 to in, e.g. a par of 4 on every hole gives 36, 36 and 72.
        const short par = static_cast<short>(RoundHalfEven(Reading(pars[h])));
        if (h < 9) sums.out = static_cast<short>(sums.out + par);
        else sums.in = static_cast<short>(sums.in + par);
    }
    sums.total = static_cast<short>(sums.out + sums.in);
    return sums;
}

bool EmptyOrZero(const QString& text)
{
    // Empty text counts without being read; any other text counts when its reading is 0, e.g. "0"
    // or "00".
    return text.isEmpty() || Reading(text) == 0;
}

QString FormatRating(const QString& text)
{
    // Rounded half up on the number as typed (71.55 gives 71.6), not on its binary
    // approximation, which lies a little below or above the half.
    const double tenths = std::round(QString::number(RatingReading(text) * 10, 'g', 12).toDouble());
    // Formatted with a point first and only then given the locale's sign, so "71,55" under a comma
    // locale reads 71.55, rounds to 716 tenths and shows "71,6"; "72" shows "72.0".
    QString shown = QString::number(tenths / 10, 'f', 1);
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String(".")) shown.replace(QLatin1Char('.'), point);
    return shown;
}

namespace {

// Character code 8, the character a Backspace key press arrives as; every key rule below lets it
// through without moving on.
const QChar kBackspace(8);

// Shorthands for the outcomes the key rules mostly give: let the key through, let it through and
// move on to the next box, or refuse it with a beep.
KeyOutcome Passes() { return {false, true, false}; }
KeyOutcome PassesAndMovesOn() { return {false, true, true}; }
KeyOutcome Refused() { return {true, false, false}; }

}  // namespace

bool ParChar(QChar c)
{
    // A par is one digit from 2 to 6, so ParKey can move on after a single accepted digit.
    return c >= QLatin1Char('2') && c <= QLatin1Char('6');
}

bool DigitChar(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool RatingChar(QChar c)
{
    return DigitChar(c) || c == QLatin1Char(',') || c == QLatin1Char('.');
}

KeyOutcome ParKey(QChar c)
{
    // Backspace passes without moving on, so the box keeps the focus while a par is corrected.
    if (c == kBackspace) return Passes();
    if (ParChar(c)) return PassesAndMovesOn();
    return Refused();
}

KeyOutcome SlopeKey(QChar c)
{
    // Slopes such as 113 need several digits, so digits pass but never move on; the range is only
    // checked by Correct at save.
    if (c == kBackspace || DigitChar(c)) return Passes();
    return Refused();
}

KeyOutcome RatingKey(QChar c)
{
    // Any mix of digits, commas and points passes here; whether it makes a rating from 50 to 80 is
    // left to the save check.
    if (c == kBackspace || RatingChar(c)) return Passes();
    return Refused();
}

KeyOutcome HoleHdcpKey(QChar c, bool ladies, const QString& text, bool wholeSelected, QString& ones)
{
    if (c == kBackspace) return Passes();
    // A 1 may start 10..18, so it moves on only when it makes ones exactly two long: typing 1 then
    // 1 gives 11 and moves on. The buffer is never cleared here.
    if (c == QLatin1Char('1')) {
        ones += QLatin1Char('1');
        return {false, true, ones.size() == 2};
    }
    // No rank from 1 to 18 has two digits starting with 2..9, so each of these is a whole rank and
    // moves on at once.
    if (c >= QLatin1Char('2') && c <= QLatin1Char('9')) return PassesAndMovesOn();
    if (c == QLatin1Char('0')) {
        // For the men's row a 0 is refused on an empty box, since no rank starts with 0. Otherwise
        // it completes a rank such as 10 and moves on.
        if (!ladies) return text.isEmpty() ? Refused() : PassesAndMovesOn();
        KeyOutcome outcome;
        // For the ladies' row a 0 beeps on an empty box. It sets moveOn when the box is empty or
        // its whole text is selected, and pass otherwise.
        outcome.beep = text.isEmpty();
        if (wholeSelected || text.isEmpty()) outcome.moveOn = true;
        else outcome.pass = true;
        return outcome;
    }
    return Refused();
}

Walk GridWalk(int row, int hole, int key)
{
    // The grid has 4 rows of 18 holes; an arrow at an edge is refused rather than wrapping, and
    // any other key gives the default Walk, Ignore.
    switch (key) {
    case Qt::Key_Left:
        return hole == 0 ? Walk{Walk::Refuse} : Walk{Walk::Move, row, hole - 1};
    case Qt::Key_Right:
        return hole == 17 ? Walk{Walk::Refuse} : Walk{Walk::Move, row, hole + 1};
    case Qt::Key_Up:
        return row == 0 ? Walk{Walk::Refuse} : Walk{Walk::Move, row - 1, hole};
    case Qt::Key_Down:
        return row == 3 ? Walk{Walk::Refuse} : Walk{Walk::Move, row + 1, hole};
    default:
        return {};
    }
}

Walk ColumnWalk(int column, int key)
{
    // Only Up and Down move; the result's row is always 0 and its index is the new column, and
    // Left and Right are ignored.
    if (key == Qt::Key_Up) return column == 0 ? Walk{Walk::Refuse} : Walk{Walk::Move, 0, column - 1};
    if (key == Qt::Key_Down) return column == 3 ? Walk{Walk::Refuse} : Walk{Walk::Move, 0, column + 1};
    return {};
}

TeeSpin SpinTees(const QString& caption, bool up)
{
    TeeSpin spin;
    spin.n = NumberOfTees(caption);
    if (up) {
        // At 4 tees, or a caption reading above 4, Up beeps and returns the reading unchanged with
        // no column to show.
        if (spin.n >= 4) {
            spin.beep = true;
            return spin;
        }
        ++spin.n;
        static const char* const colours[5] = {"", "", "White", "Blue", "Gold"};
        if (spin.n >= 2) {
            // The column coming into use is 4 - n for the new n, with its colour from the table.
            // So 2 gives column 2 "White", 3 gives column 1 "Blue" and 4 gives column 0 "Gold".
            // Going up from a reading of 0 gives 1 with no column shown.
            spin.shownColumn = 4 - spin.n;
            spin.colour = QString::fromLatin1(colours[spin.n]);
        }
    } else {
        // At 1 tee or below, Down beeps and nothing changes, since at least one tee stays in use.
        if (spin.n <= 1) {
            spin.beep = true;
            return spin;
        }
        --spin.n;
        // The column leaving use is 3 - n for the new n, e.g. 4 to 3 hides column 0 and 2 to 1
        // hides column 2. From a reading of 6 the new 5 hides nothing.
        if (spin.n <= 3) spin.hiddenColumn = 3 - spin.n;
    }
    return spin;
}

QVariantList CourseFigures(const QString& course)
{
    QVariantList figures;
    const auto read = [&](const QString& sql) {
        // Every column of every row is appended in order, so the list is flat. A course missing
        // from a table adds nothing, which changes the list's length.
        QSqlQuery q = Database::exec(sql, {course});
        const int columns = q.record().count();
        while (q.next())
            for (int c = 0; c < columns; ++c) figures << q.value(c);
    };
    read(QStringLiteral("SELECT NumOfTees FROM tblCourse WHERE CourseName = ?"));
    read(QStringLiteral("SELECT TeeNumber, MensSlope, LadiesSlope, MensRating, LadiesRating FROM tblTeeColour "
                        "WHERE CourseName = ? ORDER BY TeeNumber"));
    QStringList holes{QStringLiteral("[Mens/Ladies]"), QStringLiteral("ParTotal")};
    // Two fixed columns plus Par and Hdcp for each hole give 38 columns per row, in the order
    // Par1, Hdcp1, Par2 and so on.
    for (int h = 1; h <= 18; ++h) holes << QStringLiteral("Par%1").arg(h) << QStringLiteral("Hdcp%1").arg(h);
    read(QStringLiteral("SELECT %1 FROM tblCourseHoles WHERE CourseName = ? ORDER BY [Mens/Ladies]")
             .arg(holes.join(QStringLiteral(", "))));
    return figures;
}

}  // namespace quillmere

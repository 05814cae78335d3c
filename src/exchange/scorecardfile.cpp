/*
 * Writes and reads the scorecard exchange file. WriteScorecardFile builds the bytes line by line
 * through Encode, PutText and PutNumber, and the two readers walk the same lines through a
 * LineReader. LineReader splits the bytes into lines once, strips their line ends, and hands them
 * out in order through text() and number(), so the reads must follow the layout exactly. Any line
 * that is out of shape throws ScorecardFileError naming that line. ReadScorecardTournament takes
 * only the first line; ReadScorecardFile checks the header and then reads whole card records until
 * the lines run out.
 */
#include "scorecardfile.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace quillmere {

namespace {

// The highest round count the header may give, and the highest round an entered card may name.
constexpr int kMaxRounds = 9;

// Turns a name into Windows-1252 bytes for a quoted line; what names the text's owner in the error
// sentence. A double quote or a line break is refused first, because the reader splits on line
// ends and takes a text as everything between a line's first and last byte, so such a name could
// not be read back.
QByteArray Encode(const QString& text, const QString& what)
{
    if (text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
        throw ScorecardFileError(QStringLiteral("The scorecards cannot be exported: the name of %1 holds a double quote "
                                                "or a line break.")
                                     .arg(what));
    // An unmappable character does not stop the conversion; it only sets hasError, so the check
    // comes after the whole text has been converted.
    QStringEncoder encoder("windows-1252");
    QByteArray bytes = encoder(text);
    if (encoder.hasError())
        throw ScorecardFileError(QStringLiteral("The scorecards cannot be exported: the name of %1 holds a character that "
                                                "the scorecard file cannot hold.")
                                     .arg(what));
    return bytes;
}

// One text line: the bytes between double quotes, closed by CR LF, with no check of what the bytes
// hold.
void PutText(QByteArray& out, const QByteArray& encoded)
{
    out += '"';
    out += encoded;
    out += "\"\r\n";
}

// One number line in plain decimal digits; for example -3 gives the bytes "-3" followed by CR LF.
void PutNumber(QByteArray& out, int value)
{
    out += QByteArray::number(value);
    out += "\r\n";
}

// The file's lines without their line ends; a final line end closes the last line.
class LineReader {
public:
    explicit LineReader(const QByteArray& bytes)
    {
        // The size is checked before anything is split, so an oversized file never builds a list
        // of lines.
        if (bytes.size() > kMaxScorecardFileSize)
            throw ScorecardFileError(QStringLiteral("The scorecard file is too large to be a scorecard file."));
        // A file saved again by an editor as Unicode text starts with a byte-order mark.
        if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
            throw ScorecardFileError(QStringLiteral("The scorecard file is not in the expected text form: it was saved as "
                                                    "Unicode text, and a scorecard file is plain Windows-1252 text. Save it "
                                                    "again as plain (ANSI) text and import it."));
        // Splitting on LF and then dropping a trailing CR accepts both CR LF and bare LF. A final
        // line end leaves one empty last piece, which is removed: "a\r\nb\r\n" gives the lines a
        // and b, not a, b and an empty line.
        lines_ = bytes.split('\n');
        if (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
        for (QByteArray& line : lines_)
            if (line.endsWith('\r')) line.chop(1);
    }

    // next_ is the index of the next line to hand out; lineNumber gives that line's 1-based
    // number.
    bool atEnd() const { return next_ >= lines_.size(); }
    int lineNumber() const { return next_ + 1; }

    // The line must be at least two bytes long with a quote at each end. The bytes between are
    // decoded from Windows-1252, so a line of just two quotes gives an empty text; quotes inside
    // the line are not looked at.
    QString text()
    {
        const QByteArray line = take(QStringLiteral("a text"));
        if (line.size() < 2 || !line.startsWith('"') || !line.endsWith('"')) fail(QStringLiteral("a text in double quotes"));
        QStringDecoder decoder("windows-1252");
        return decoder(line.mid(1, line.size() - 2));
    }

    int number()
    {
        // Surrounding spaces are trimmed before parsing. The range is that of a signed 16-bit
        // number, so "40000" parses but still fails.
        const QByteArray line = take(QStringLiteral("a whole number")).trimmed();
        bool ok = false;
        const int value = line.toInt(&ok);
        if (!ok || value < -32768 || value > 32767) fail(QStringLiteral("a whole number from -32768 to 32767"));
        return value;
    }

    [[noreturn]] void fail(const QString& expected, int back = 1) const
    {
        throw ScorecardFileError(QStringLiteral("The scorecard file is damaged or is not a scorecard file: line %1 "
                                                "should hold %2.")
                                     .arg(next_ - back + 1)
                                     .arg(expected));
    }

private:
    // Past the end, a file with no lines at all is told apart from one that stops partway, which
    // names the line that should have come next.
    QByteArray take(const QString& expected)
    {
        if (atEnd()) {
            if (lines_.isEmpty())
                throw ScorecardFileError(QStringLiteral("The scorecard file is empty."));
            throw ScorecardFileError(QStringLiteral("The scorecard file ends too early: line %1 should hold %2.")
                                         .arg(next_ + 1)
                                         .arg(expected));
        }
        return lines_.at(next_++);
    }

    QList<QByteArray> lines_;
    int next_ = 0;
};

}  // namespace

// Writes the header, then 23 lines per card, in the order ReadScorecardFile reads them back. The
// reserve is only a size guess of about 80 bytes a card. The one-ball flags are written as Latin-1
// bytes.
QByteArray WriteScorecardFile(const ScorecardFile& file)
{
    QByteArray out;
    out.reserve(64 + file.records.size() * 80);
    PutText(out, Encode(file.tournament, QStringLiteral("the tournament")));
    PutNumber(out, file.roundCount);
    for (const QString& flag : file.oneBallFlags) PutText(out, flag.toLatin1());
    for (const ScorecardRecord& card : file.records) {
        PutNumber(out, card.round);
        // The error label quotes the card's name and its round, so the message points to the card
        // to rename.
        PutText(out, Encode(card.name, QStringLiteral("the card \"%1\" of round %2").arg(card.name).arg(card.round)));
        PutNumber(out, card.group);
        PutNumber(out, card.entered);
        PutNumber(out, card.skip);
        for (int score : card.holes) PutNumber(out, score);
    }
    return out;
}

QString ReadScorecardTournament(const QByteArray& bytes)
{
    // Only the first line is read, but LineReader's size and byte-order-mark checks still apply to
    // the whole file.
    LineReader reader(bytes);
    return reader.text();
}

ScorecardFile ReadScorecardFile(const QByteArray& bytes)
{
    LineReader reader(bytes);
    ScorecardFile file;
    file.tournament = reader.text();
    file.roundCount = reader.number();
    // 0 is what the export writes when there is no current tournament.
    if (file.roundCount < 0 || file.roundCount > kMaxRounds)
        reader.fail(QStringLiteral("a round count from 0 to %1").arg(kMaxRounds));
    // Exactly roundCount flag lines follow, each the text True or False in that letter case.
    for (int r = 1; r <= file.roundCount; ++r) {
        const QString flag = reader.text();
        if (flag != QLatin1String("True") && flag != QLatin1String("False"))
            reader.fail(QStringLiteral("\"True\" or \"False\""));
        file.oneBallFlags << flag;
    }
    // Records are read until the lines run out. A record that is cut short makes take throw with
    // "ends too early", so only complete 23-line records are kept.
    while (!reader.atEnd()) {
        // The record's first line, its round, is noted before the reads move on, so a bad round
        // can be reported after the whole record has been read.
        const int first = reader.lineNumber();
        ScorecardRecord card;
        card.round = reader.number();
        card.name = reader.text();
        card.group = reader.number();
        card.entered = reader.number();
        card.skip = reader.number();
        for (int& score : card.holes) score = reader.number();
        // Only an entered card (entered 1, skip 0) must name a round from 0 to 9; any other card
        // keeps whatever round the file gives it.
        if (card.isEntered() && (card.round < 0 || card.round > kMaxRounds))
            throw ScorecardFileError(QStringLiteral("The scorecard file is damaged or is not a scorecard file: line %1 "
                                                    "should hold a round number from 0 to %2.")
                                         .arg(first)
                                         .arg(kMaxRounds));
        file.records << card;
    }
    return file;
}

}  // namespace quillmere

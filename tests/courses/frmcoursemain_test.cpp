/*
 * Drives the course editor window through its widgets against a fresh database, as a person would,
 * and checks both the screen and the stored rows. Screen holds one test's setup: it resets the
 * shared Context and points it at the test database, shows a caller window that the editor hides
 * and shows again, and records the message boxes, beeps and help requests the editor raises. Tests
 * open the editor through Screen::open, type into whatever has the focus, click buttons, and then
 * read tblCourse, tblCourseHoles and tblTeeColour. The helpers stored, recalculate and
 * asRecalculateGives compare a tournament's stored card figures with what RecalculateScores
 * produces, with the trial run held inside a Transaction.
 */
#include "courses/frmcoursemain.h"
#include "data/database.h"
#include "faults.h"
#include "platform/services.h"
#include "platform/updown.h"
#include "recorders.h"
#include "scoring/cards.h"
#include "shell/scoringlink.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"
#include "textinput.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <tuple>

using namespace quillmere;

namespace {

// Exact text of the box that Delete shows when a tournament plays the course; it is compared
// whole.
const QString kInUse = QStringLiteral("This course cannot be deleted.  It is being used by existing tournaments");
// Holds an apostrophe, a character that must survive the trip through SQL; several tests also type
// the name in other letter cases.
const QString kOHara = QStringLiteral("O'Hara's Links");

// A fresh database, a stand-in for the main window, and the services a person would answer.
struct Screen {
    // Declared first, so it is built before the editor opens and destroyed last, after the
    // destructor body has closed the editor.
    test::TestDatabase db;
    // The window passed to Open. The editor hides it while open and shows it again when it closes,
    // as the tests check.
    QWidget caller;
    test::MsgBoxRecorder boxes;
    test::BeepCounter beeps;
    test::HelpRecorder help;
    // Set by open; null until then.
    frmCourseMain* w = nullptr;

    // Defaults to the kNoCurrentCourse sentinel. Context is reset first so nothing from an earlier
    // test carries over, then pointed at this database's folder and file.
    explicit Screen(const QString& currentCourse = QString::fromLatin1(kNoCurrentCourse))
    {
        Context().Reset();
        Context().AppFolder = db.appFolder();
        Context().DatabasePath = db.databasePath();
        Context().CurrentCourse = currentCourse;
        // Shown so that its hidden state after Open means something.
        caller.show();
    }
    ~Screen()
    {
        // close is refused while editing, as closeChecksTheNameAndTheCloseBoxRefusesWhileEditing
        // shows, so ButtonReset is called before close on a window a test leaves open.
        if (frmCourseMain* open = frmCourseMain::instance()) {
            open->ButtonReset();
            open->close();
        }
        // Runs pending deleteLater deletions, so a closed editor is gone before the database
        // member is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the editor from the caller window. It returns false if no instance appears or the
    // instance never becomes active, since key clicks go to the focus widget of the active window.
    bool open()
    {
        frmCourseMain::Open(&caller);
        w = frmCourseMain::instance();
        return w && QTest::qWaitForWindowActive(w);
    }

    // Types keys into whatever box has the focus, as a person does: "\t" is Tab, "\b" Backspace.
    void type(const QString& keys)
    {
        // The focus widget is looked up again for each key, because par and index boxes move the
        // focus on by themselves. Other characters are sent as Latin-1 key clicks.
        for (QChar c : keys) {
            QWidget* focus = QApplication::focusWidget();
            if (c == QLatin1Char('\t')) QTest::keyClick(focus, Qt::Key_Tab);
            else if (c == QLatin1Char('\b')) QTest::keyClick(focus, Qt::Key_Backspace);
            else QTest::keyClick(focus, c.toLatin1());
        }
    }
    void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // One value from a query, with the parameters bound.
    QVariant value(const QString& sql, const QVariantList& params = {}) const { return db.scalar(sql, params); }
    // Reads one field of one tee row. The field name goes into the SQL text, while the course and
    // the tee number, "One" to "Four", are bound.
    QVariant tee(const QString& course, const char* number, const char* field) const
    {
        return value(QStringLiteral("SELECT %1 FROM tblTeeColour WHERE CourseName = ? AND TeeNumber = ?").arg(QLatin1String(field)),
                     {course, QString::fromLatin1(number)});
    }
    // Reads one field of a course's hole row; sex is "Mens" or "Ladies", the value of the
    // [Mens/Ladies] column.
    QVariant hole(const QString& course, const char* sex, const QString& field) const
    {
        return value(QStringLiteral("SELECT %1 FROM tblCourseHoles WHERE CourseName = ? AND [Mens/Ladies] = ?").arg(field),
                     {course, QString::fromLatin1(sex)});
    }
    // Counts a course's rows over the three tables. A stored course gives 7: one course row, two
    // hole rows and four tee rows.
    int rowsOf(const QString& course) const
    {
        return db.count(QStringLiteral("tblCourse"), QStringLiteral("CourseName = ?"), {course}) +
               db.count(QStringLiteral("tblCourseHoles"), QStringLiteral("CourseName = ?"), {course}) +
               db.count(QStringLiteral("tblTeeColour"), QStringLiteral("CourseName = ?"), {course});
    }
    QStringList teeCaptions() const  // from the left, shown columns only
    {
        QStringList captions;
        // Index 3 is the leftmost column, so walking from 3 down gives left-to-right order; hidden
        // labels are skipped.
        for (int k = 3; k >= 0; --k)
            if (!w->lblTee[k]->isHidden()) captions << w->lblTee[k]->text();
        return captions;
    }
};

// The stored figures of a tournament's cards, one line per card.
QString stored(const QString& tournament)
{
    // One space-separated line per row of tblRoundScores, then per row of tblTeamRoundScores. Each
    // query is ordered, so two reads of the same data give the same string.
    QStringList lines;
    // The columns CardSumColumns lists are added after the identifying ones in both queries.
    const QString sums = CardSumColumns().join(',');
    for (const QString& sql :
         {QStringLiteral("SELECT RoundNumber, GolfersName, CourseHandicap, AdjCourseHandicap, %1 FROM tblRoundScores "
                         "WHERE TournamentName = ? ORDER BY RoundNumber, GolfersName").arg(sums),
          QStringLiteral("SELECT Round, Team, %1 FROM tblTeamRoundScores WHERE TournamentName = ? ORDER BY Round, Team").arg(sums)}) {
        QSqlQuery q = Database::exec(sql, {tournament});
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i) values << q.value(i).toString();
            lines << values.join(QLatin1Char(' '));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// Recalculate Scores run on a tournament, as from the Tools menu with it current.
void recalculate(const QString& tournament)
{
    // Builds the tournament's context as saved, then runs the whole recalculation on it.
    TournamentContext context = SavedTournamentContext(tournament);
    RecalculateScores(context);
}

// Whether the stored figures of a tournament are those Recalculate Scores gives (tried, then undone).
bool asRecalculateGives(const QString& tournament)
{
    // The second read of the figures happens while undo is still alive, so it sees the
    // recalculated rows before the Transaction goes out of scope.
    const QString figures = stored(tournament);
    Transaction undo;
    recalculate(tournament);
    return stored(tournament) == figures;
}

}  // namespace

// Each test builds its own Screen, so every test starts with a fresh database and a reset Context.
class CourseEditorTest : public QObject {
    Q_OBJECT
private slots:
    // The program's own step: a course saved works out the rounds played on it.
    void initTestCase() { SetRoundWorkStep(&WorkOutRounds); }
    // Clears the step after the last test.
    void cleanupTestCase() { SetRoundWorkStep({}); }

    // Both sentinels with an empty course table: the editor opens straight into an add with its
    // default entries, and Cancel of that add closes it.
    void emptyTableOpensAnAddAndCancelLeavesNoCourses_data()
    {
        QTest::addColumn<QString>("current");
        QTest::newRow("no courses") << QString::fromLatin1(kNoCourses);
        QTest::newRow("no current course") << QString::fromLatin1(kNoCurrentCourse);
    }
    void emptyTableOpensAnAddAndCancelLeavesNoCourses()
    {
        QFETCH(QString, current);
        Screen s(current);
        QVERIFY(s.open());
        // The caller is hidden as soon as the editor opens.
        QVERIFY(s.caller.isHidden());
        QVERIFY(s.w->AddingCourse);
        QVERIFY(s.w->editing());
        // While editing, the cancel button reads "&Cancel"; while browsing it reads "&Close", as
        // the close test shows.
        QCOMPARE(s.w->cmdCancel->text(), QStringLiteral("&Cancel"));
        QVERIFY(s.w->cmdSave->isEnabled());
        QVERIFY(!s.w->cmdAdd->isEnabled());
        QCOMPARE(QApplication::focusWidget(), s.w->txtCourseName);
        // Defaults for a new course: colours Gold, Blue, White and Red by index, slopes 113,
        // ratings 70.0 and four tees.
        const char* colours[4] = {"Gold", "Blue", "White", "Red"};
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(s.w->txtTeeColour[k]->text(), QString::fromLatin1(colours[k]));
            QCOMPARE(s.w->txtMens_Slope[k]->text(), QStringLiteral("113"));
            QCOMPARE(s.w->txtLadies_Slope[k]->text(), QStringLiteral("113"));
            QCOMPARE(s.w->txtMensRating[k]->text(), QStringLiteral("70.0"));
            QCOMPARE(s.w->txtLadiesRating[k]->text(), QStringLiteral("70.0"));
        }
        QCOMPARE(s.w->lblNumOfTees->text().trimmed(), QStringLiteral("4"));
        QCOMPARE(s.teeCaptions(), (QStringList{"Shortest Tees", "Second", "Third", "Longest Tees"}));

        s.type(QStringLiteral("Half typed"));
        // Cancelling the first add on an empty table closes the editor altogether and writes
        // nothing.
        s.click(s.w->cmdCancel);
        QVERIFY(!frmCourseMain::instance());
        QVERIFY(!s.caller.isHidden());
        // CurrentCourse ends as kNoCourses whichever sentinel it started with.
        QCOMPARE(Context().CurrentCourse, QString::fromLatin1(kNoCourses));
        QCOMPARE(s.db.count(QStringLiteral("tblCourse")), 0);
        QCOMPARE(s.db.count(QStringLiteral("tblTeeColour")), 0);
        QVERIFY(s.boxes.empty());
    }

    // Types a whole course with keys only, following the focus as it moves by itself. It checks
    // the sums along the way and every stored row after Save.
    void typingAWholeCourseAndSavingWritesItsSevenRows()
    {
        Screen s(QString::fromLatin1(kNoCourses));
        QVERIFY(s.open());
        s.type(kOHara);
        s.w->txtMens_Par[0]->setFocus();
        // Pars move on by themselves; a 7 and a 1 are refused with a beep.
        s.type(QStringLiteral("44354435471"));
        QCOMPARE(s.beeps.count, 2);
        QCOMPARE(QApplication::focusWidget(), s.w->txtMens_Par[9]);
        // Holes 10 to 16 sum to 28, and 17 and 18 add 9, for an in half of 37 and a total of 73.
        s.type(QStringLiteral("5435443"));  // holes 10 to 16
        s.type(QStringLiteral("45"));       // 17 and 18; then on to the ladies' pars
        QCOMPARE(QApplication::focusWidget(), s.w->txtLadies_Par[0]);
        QCOMPARE(s.w->lblMensParOut->text(), QStringLiteral(" 36"));
        QCOMPARE(s.w->lblMensParIn->text(), QStringLiteral(" 37"));
        QCOMPARE(s.w->lblMensParTotal->text(), QStringLiteral(" 73"));
        // The ladies' pars took the men's on the way; they are typed over.
        QCOMPARE(s.w->txtLadies_Par[5]->text(), QStringLiteral("4"));
        // Ladies' pars: out 5+4+4+3+5+4+4+3+5 = 37 and in 37, a total of 74. The last par moves
        // the focus into the men's index row.
        s.type(QStringLiteral("544354435543544345"));
        QCOMPARE(QApplication::focusWidget(), s.w->txtMens_Hdcp[0]);
        QCOMPARE(s.w->lblLadiesParTotal->text(), QStringLiteral(" 74"));

        // Stroke indexes: a single 1 waits for Tab; 1 then 1 gives 11 and moves on; so does 10.
        s.type(QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), s.w->txtMens_Hdcp[0]);
        // After Tab leaves the 1, the odd indexes 3 to 17 and the even ones 2 to 18 fill holes 2
        // to 18. Hole 6 gets 11 and hole 14 gets 10, and each two-digit entry moves on at its
        // second digit.
        s.type(QStringLiteral("\t35791113151724681012141618"));
        QCOMPARE(s.w->txtMens_Hdcp[0]->text(), QStringLiteral("1"));
        QCOMPARE(s.w->txtMens_Hdcp[5]->text(), QStringLiteral("11"));
        QCOMPARE(s.w->txtMens_Hdcp[13]->text(), QStringLiteral("10"));
        QCOMPARE(QApplication::focusWidget(), s.w->txtLadies_Hdcp[0]);
        // The ladies' row took the men's indexes; 10 waits for Tab in the ladies' row.
        QCOMPARE(s.w->txtLadies_Hdcp[5]->text(), QStringLiteral("11"));
        // 2, 4, 6 and 8 move on; the 10 typed into hole 5 stays there.
        s.type(QStringLiteral("246810"));
        QCOMPARE(s.w->txtLadies_Hdcp[4]->text(), QStringLiteral("10"));
        QCOMPARE(QApplication::focusWidget(), s.w->txtLadies_Hdcp[4]);
        // No box takes a third character: typed straight on, a 10 never becomes 101.
        for (int h = 0; h < 18; ++h) {
            QCOMPARE(s.w->txtMens_Hdcp[h]->maxLength(), 2);
            QCOMPARE(s.w->txtLadies_Hdcp[h]->maxLength(), 2);
        }
        // Tab leaves hole 5. Then 12, 14, 16 and 18 fill holes 6 to 9, a lone 1 waits in hole 10
        // until Tab, and the odd indexes fill holes 11 to 18, after which the focus reaches the
        // leftmost tee colour.
        s.type(QStringLiteral("\t121416181\t357911131517"));
        QCOMPARE(s.w->txtLadies_Hdcp[9]->text(), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), s.w->txtTeeColour[3]);

        // Tees from the left: colours kept, men's slopes typed, ratings with a point.
        s.type(QStringLiteral("\t\t\t\t125\t130\t135\t140\t\t\t\t\t70.5\t71.5\t72.5\t73.5\t"));
        // The Tabs go through each row starting from the leftmost tee, index 3. The four colours
        // are kept, men's slopes 125 to 140 are typed from the left, ladies' slopes are kept, and
        // men's ratings 70.5 to 73.5 are typed; the focus ends on the leftmost ladies' rating,
        // still at its default.
        QCOMPARE(s.w->txtLadiesRating[3]->text(), QStringLiteral("70.0"));
        // Arriving by Tab selects the box's text, so 68.44 replaces 70.0, and leaving the box
        // rounds it to one decimal.
        s.type(QStringLiteral("68.44\t"));
        QCOMPARE(s.w->txtLadiesRating[3]->text(), QStringLiteral("68.4"));
        s.click(s.w->cmdSave);

        // A complete, valid course saves without any box; otherwise the joined box texts become
        // the failure message.
        QVERIFY2(s.boxes.empty(), qPrintable(s.boxes.texts().join('|')));
        QVERIFY(!s.w->editing());
        QVERIFY(!s.w->AddingCourse);
        // With one course stored, Previous and Next both have nowhere to go.
        QCOMPARE(s.w->CourseCount, 1);
        QVERIFY(!s.w->cmdPrevious->isEnabled());
        QVERIFY(!s.w->cmdNext->isEnabled());
        QCOMPARE(s.db.count(QStringLiteral("tblCourse")), 1);
        QCOMPARE(s.value(QStringLiteral("SELECT NumOfTees FROM tblCourse WHERE CourseName = ?"), {kOHara}).toInt(), 4);
        QCOMPARE(s.db.count(QStringLiteral("tblCourseHoles"), QStringLiteral("CourseName = ?"), {kOHara}), 2);
        QCOMPARE(s.hole(kOHara, "Mens", QStringLiteral("ParTotal")).toInt(), 73);
        QCOMPARE(s.hole(kOHara, "Ladies", QStringLiteral("ParTotal")).toInt(), 74);
        QCOMPARE(s.hole(kOHara, "Mens", QStringLiteral("Hdcp6")).toInt(), 11);
        QCOMPARE(s.hole(kOHara, "Ladies", QStringLiteral("Hdcp15")).toInt(), 11);
        QCOMPARE(s.hole(kOHara, "Ladies", QStringLiteral("Hdcp10")).toInt(), 1);
        QCOMPARE(s.hole(kOHara, "Ladies", QStringLiteral("Par1")).toInt(), 5);
        QCOMPARE(s.db.count(QStringLiteral("tblTeeColour"), QStringLiteral("CourseName = ?"), {kOHara}), 4);
        // Tee "Four" is index 3, the leftmost column, where 125 was typed; "One" is index 0, where
        // 140 went.
        QCOMPARE(s.tee(kOHara, "Four", "MensSlope").toInt(), 125);
        QCOMPARE(s.tee(kOHara, "One", "MensSlope").toInt(), 140);
        QCOMPARE(s.tee(kOHara, "Four", "MensRating").toDouble(), 70.5);
        QCOMPARE(s.tee(kOHara, "Four", "LadiesRating").toDouble(), 68.4);
        QCOMPARE(s.tee(kOHara, "Two", "TeeColour").toString(), QStringLiteral("Blue"));
        QCOMPARE(s.w->txtCourseName->text(), kOHara);
    }

    // The findings as Save meets them on the screen: the one box, the corrected boxes and the rows.
    void saveWarnsCorrectsAndFillsUnusedTees_data()
    {
        QTest::addColumn<QString>("slope");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("dropPar");
        QTest::addColumn<bool>("repeatIndex");
        QTest::addColumn<int>("mask");
        // The slope and rating are typed into the men's boxes of tee index 2, and mask is the
        // findings the save should raise. For example, 151 and 80.1 give slope 4 plus rating 16,
        // which is 20.
        QTest::newRow("all pass") << "150" << "80" << "Red" << false << false << 0;
        QTest::newRow("slope 74") << "74" << "50" << "Red" << false << false << 4;
        QTest::newRow("slope 151, rating 80.1") << "151" << "80.1" << "Red" << false << false << 20;
        QTest::newRow("rating alone") << "75" << "49.9" << "Red" << false << false << 16;
        // Empty slope and rating, a one-blank colour, an emptied ladies' hole-18 par and a
        // repeated men's index raise all five bits, 31.
        QTest::newRow("everything") << "" << "" << " " << true << true << 31;
    }
    void saveWarnsCorrectsAndFillsUnusedTees()
    {
        QFETCH(QString, slope);
        QFETCH(QString, rating);
        QFETCH(QString, colour);
        QFETCH(bool, dropPar);
        QFETCH(bool, repeatIndex);
        QFETCH(int, mask);
        Screen s;
        // Pine with two tees: indexes 3 and 2 are shown, with 3 leftmost.
        s.db.addCourse(QStringLiteral("Pine"), 2);
        QVERIFY(s.open());
        QCOMPARE(s.teeCaptions(), (QStringList{"Short Tees", "Long Tees"}));
        // Tee "Three" is the longest of two: its values go to "One" and "Two".
        s.w->txtMens_Slope[2]->setFocus();
        // Backspaces clear the stored value before the row's value is typed, and Tab then leaves
        // the box so its leaving rule runs.
        s.type(QStringLiteral("\b\b\b") + slope + QStringLiteral("\t"));
        s.w->txtMensRating[2]->setFocus();
        s.type(QStringLiteral("\b\b\b\b\b") + rating + QStringLiteral("\t"));
        s.w->txtTeeColour[3]->setFocus();
        s.type(colour + QStringLiteral("\t"));
        if (dropPar) {
            s.w->txtLadies_Par[17]->setFocus();
            s.type(QStringLiteral("\b"));
        }
        if (repeatIndex) {
            s.w->txtMens_Hdcp[1]->setFocus();
            s.type(QStringLiteral("9"));  // hole 5 has 9 already
        }
        QVERIFY(s.w->editing());
        s.click(s.w->cmdSave);

        // With no findings there is no box at all; otherwise there is exactly one Information box
        // whose text is CourseWarningText of the mask.
        if (mask == 0) {
            QVERIFY(s.boxes.empty());
        } else {
            QCOMPARE(s.boxes.count(), 1);
            QCOMPARE(s.boxes.last().text, CourseWarningText(mask));
            QCOMPARE(s.boxes.last().style, Msg::Information);
            QCOMPARE(s.boxes.last().title, QStringLiteral("Course Editor"));
            // A rating set to 72: the box's Help button (and F1 on it) opens the page on course ratings.
            QCOMPARE(s.boxes.last().helpTopic, (mask & RatingReplaced) ? 45 : 0);
        }
        QVERIFY(!s.w->editing());
        // The stored values expected after the save: the corrected ones wherever a finding
        // replaced the typed value.
        const int wantSlope = (mask & SlopeReplaced) ? 113 : slope.toInt();
        const double wantRating = (mask & RatingReplaced) ? 72 : rating.toDouble();
        // Unused tees One and Two take the men's slope and rating of tee Three, the longest in
        // use. The ladies' slope, never touched here, reads 113 on all three.
        for (const char* number : {"One", "Two", "Three"}) {
            QCOMPARE(s.tee(QStringLiteral("Pine"), number, "MensSlope").toInt(), wantSlope);
            QCOMPARE(s.tee(QStringLiteral("Pine"), number, "MensRating").toDouble(), wantRating);
            QCOMPARE(s.tee(QStringLiteral("Pine"), number, "LadiesSlope").toInt(), 113);
        }
        // Unused tees store no colour, and tee Four keeps its colour exactly as typed, a lone
        // blank included.
        for (const char* number : {"One", "Two"}) QVERIFY(s.tee(QStringLiteral("Pine"), number, "TeeColour").isNull());
        QCOMPARE(s.tee(QStringLiteral("Pine"), "Four", "TeeColour").toString(), colour);
        // An emptied par is stored as 0, and the repeated index 9 is stored, not replaced.
        QCOMPARE(s.hole(QStringLiteral("Pine"), "Ladies", QStringLiteral("Par18")).toInt(), dropPar ? 0 : 5);
        QCOMPARE(s.hole(QStringLiteral("Pine"), "Mens", QStringLiteral("Hdcp2")).toInt(), repeatIndex ? 9 : 3);
        // The slope box on the screen shows the corrected value as well as the row.
        QCOMPARE(s.w->txtMens_Slope[2]->text(), QString::number(wantSlope));
    }

    // A save that changes what the cards of the rounds on the course are worked out from (the
    // tees in use, a slope or rating, a par or hole handicap) works out every round of every
    // tournament played on it again, in the save: the stored figures are then those Recalculate
    // Scores gives. Rounds on other courses stay as they were; a renamed course takes its rounds along.
    void aChangeWorksOutEveryRoundOnTheCourse_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("figuresChange");  // whether the cards' figures change with it
        // figuresChange says whether the Pine tournaments' stored figures should differ from
        // before the save. A tee count change, or a colour and address change, leaves them equal,
        // but they must still match a recalculation.
        QTest::newRow("a men's slope") << "slope" << true;
        QTest::newRow("a men's rating") << "rating" << true;
        QTest::newRow("the number of tees") << "tees" << false;
        QTest::newRow("a par") << "par" << true;
        QTest::newRow("hole handicaps of holes 1 and 18 swapped") << "hdcp" << true;
        QTest::newRow("renamed, with a par") << "rename" << true;
        QTest::newRow("a tee colour and the address") << "colour" << false;
    }
    void aChangeWorksOutEveryRoundOnTheCourse()
    {
        QFETCH(QString, change);
        QFETCH(bool, figuresChange);
        Screen s(QStringLiteral("Pine"));
        // Spring Open plays Pine on two rounds, Club Cup on one, Oak Day plays Oak; every round 1 scored.
        s.db.addCourse(QStringLiteral("Pine"), 2);
        s.db.addCourse(QStringLiteral("Oak"));
        const QStringList tournaments{"Spring Open", "Club Cup", "Oak Day"};
        s.db.addTournament(tournaments[0], QStringLiteral("Pine"), 2);
        s.db.addTournament(tournaments[1], QStringLiteral("Pine"));
        s.db.addTournament(tournaments[2], QStringLiteral("Oak"));
        // The slope method and handicap adjustment are switched on for every tournament, so slope
        // and rating reach the stored handicaps.
        s.db.exec(QStringLiteral("UPDATE tblTournament SET SlopeMethod = 1, AdjustHDCP = 1"));
        for (const QString& t : tournaments)
            for (const auto& [golfer, index] : {std::pair{"Ann", 12.4}, {"Bob", 21.0}})
                s.db.addGolfer(t, QString::fromLatin1(golfer), t == tournaments[0] ? 2 : 1, QStringLiteral("Mens"), index);
        QStringList holes;
        QVariantList scores;
        // Round-1 scores cycle with the hole as 3 + h % 4: hole 1 scores 4, hole 2 5, hole 3 6 and
        // hole 4 3.
        for (int h = 1; h <= 18; ++h) {
            holes << QStringLiteral("Hole%1Score = ?").arg(h);
            scores << 3 + h % 4;
        }
        // Only round 1 is scored; later rounds keep their empty scores.
        s.db.exec(QStringLiteral("UPDATE tblRoundScores SET %1 WHERE RoundNumber = 1").arg(holes.join(',')), scores);
        QStringList before;
        for (const QString& t : tournaments) {
            // Each tournament is recalculated once before the editor opens, so before holds
            // figures consistent with the course as it was.
            recalculate(t);
            before << stored(t);
        }

        QVERIFY(s.open());
        QString course = QStringLiteral("Pine");
        if (change == QLatin1String("slope")) {
            s.w->txtMens_Slope[3]->setFocus();
            // Three backspaces clear the slope box before 131 is typed.
            s.type(QStringLiteral("\b\b\b131\t"));
        } else if (change == QLatin1String("rating")) {
            s.w->txtMensRating[3]->setFocus();
            s.type(QStringLiteral("\b\b\b\b\b68.5\t"));
        } else if (change == QLatin1String("tees")) {
            // From two tees to three.
            s.click(s.w->spnNumOfTees->upButton());
        } else if (change == QLatin1String("par") || change == QLatin1String("rename")) {
            s.w->txtMens_Par[0]->setFocus();
            s.type(QStringLiteral("5"));
            if (change == QLatin1String("rename")) {
                course = QStringLiteral("Pine Ridge");
                s.w->txtCourseName->setFocus();
                s.w->txtCourseName->selectAll();
                s.type(course);
            }
        } else if (change == QLatin1String("hdcp")) {
            // The stroke of hole 1 goes to hole 18.
            s.w->txtMens_Hdcp[0]->setFocus();
            // Backspaces clear the old index before 18 is typed. The 1 for hole 18 needs Tab,
            // since a lone 1 waits for a second digit.
            s.type(QStringLiteral("\b\b18"));
            s.w->txtMens_Hdcp[17]->setFocus();
            s.type(QStringLiteral("\b\b1\t"));
        } else {
            s.w->txtTeeColour[3]->setFocus();
            s.type(QStringLiteral("\b\b\bGreen\t"));
            s.w->txtCourse_Address[0]->setFocus();
            s.type(QStringLiteral("Hill Road"));
        }
        QVERIFY(s.w->editing());
        s.click(s.w->cmdSave);
        // Any box, including one for a card that could not be worked out, fails this row.
        QVERIFY2(s.boxes.empty(), qPrintable(s.boxes.texts().join('\n')));
        QVERIFY(!s.w->editing());
        // Three scoring rows carry the course's name, the new one after a rename: Spring Open's
        // two rounds and Club Cup's one.
        QCOMPARE(s.db.count(QStringLiteral("tblTournamentScoring"), QStringLiteral("CourseName = ?"), {course}), 3);
        // Every tournament, Oak Day included, must already hold what a fresh recalculation gives.
        for (const QString& t : tournaments) QVERIFY2(asRecalculateGives(t), qPrintable(t));
        QCOMPARE(stored(tournaments[0]) != before[0], figuresChange);
        QCOMPARE(stored(tournaments[1]) != before[1], figuresChange);
        // Oak Day plays another course and must be untouched.
        QCOMPARE(stored(tournaments[2]), before[2]);
    }

    // A card that cannot be worked out with the course as changed stops only itself: the course
    // is saved, every other card follows it, and one box names the card with what it lacks and
    // where that is put right; the card's handicaps are stored empty.
    void aCardThatCannotBeWorkedOutStopsOnlyItself()
    {
        // Bob's handicap is removed only after the first recalculation, so before holds his
        // worked-out figures and the save has to drop them.
        Screen s(QStringLiteral("Pine"));
        s.db.addCourse(QStringLiteral("Pine"));
        s.db.addTournament(QStringLiteral("Spring Open"), QStringLiteral("Pine"));
        s.db.addGolfer(QStringLiteral("Spring Open"), QStringLiteral("Ann"));
        s.db.addGolfer(QStringLiteral("Spring Open"), QStringLiteral("Bob"));
        recalculate(QStringLiteral("Spring Open"));
        s.db.exec(QStringLiteral("UPDATE tblPlayer SET Handicap = NULL WHERE GolfersName = 'Bob'"));
        const QString before = stored(QStringLiteral("Spring Open"));
        QVERIFY(s.open());
        s.w->txtMens_Slope[3]->setFocus();
        s.type(QStringLiteral("\b\b\b131\t"));
        s.click(s.w->cmdSave);
        // The box text joins the heading and the card's line with "\n\r", and names the
        // tournament, round, golfer, what is lacking and the screen where it is put right.
        QCOMPARE(s.boxes.texts(),
                 QStringList{"What you changed is saved, but this card could not be worked out, and it has no handicaps "
                             "and no net figures until what it lacks is put right:\n\rSpring Open, round 1, Bob: has no "
                             "handicap; enter it in the Index box of the Golfers screen."});
        QVERIFY(!s.w->editing());
        // The slope change was saved despite the card.
        QCOMPARE(s.tee(QStringLiteral("Pine"), "Four", "MensSlope").toInt(), 131);
        QVERIFY(stored(QStringLiteral("Spring Open")) != before);
        // Bob's card has no adjusted handicap stored, while Ann's was worked out as usual.
        QVERIFY(s.db.scalar(QStringLiteral("SELECT AdjCourseHandicap FROM tblRoundScores WHERE GolfersName = 'Bob'")).isNull());
        QVERIFY(!s.db.scalar(QStringLiteral("SELECT AdjCourseHandicap FROM tblRoundScores WHERE GolfersName = 'Ann'")).isNull());
    }

    // Fifty cards of two rounds that lack the same thing make one line of the box, rounds from
    // the first, its count of cards beyond those named counting cards, not golfers; and the box
    // fits the smallest screen the program is made for.
    void manyCardsOfOneCauseMakeOneLine()
    {
        // Twenty-five golfers over two rounds give 50 cards, each without a handicap after the
        // update.
        Screen s(QStringLiteral("Pine"));
        s.db.addCourse(QStringLiteral("Pine"));
        s.db.addTournament(QStringLiteral("Spring Open"), QStringLiteral("Pine"), 2);
        for (int i = 1; i <= 25; ++i)
            s.db.addGolfer(QStringLiteral("Spring Open"), QStringLiteral("Golfer %1").arg(i, 2, 10, QLatin1Char('0')), 2);
        s.db.exec(QStringLiteral("UPDATE tblPlayer SET Handicap = NULL"));
        QVERIFY(s.open());
        s.w->txtMens_Slope[3]->setFocus();
        s.type(QStringLiteral("\b\b\b131\t"));
        s.click(s.w->cmdSave);
        QCOMPARE(s.boxes.count(), 1);
        // 44 counts the cards beyond those of the three named golfers: 50 - 3 × 2 = 44.
        QCOMPARE(s.boxes.texts().first(),
                 QStringLiteral("What you changed is saved, but these cards could not be worked out, and they have no "
                                "handicaps and no net figures until what they lack is put right:\n\rSpring Open, rounds 1 "
                                "and 2, 50 cards (Golfer 01, Golfer 02, Golfer 03 and 44 more): has no handicap; enter it "
                                "in the Index box of the Golfers screen."));
        // Builds the box the recorded call describes, to measure its size hint against 1024 by
        // 768.
        const std::unique_ptr<QMessageBox> box = MakeMessageBox(s.boxes.calls.first());
        QVERIFY2(box->sizeHint().height() <= 768 && box->sizeHint().width() <= 1024,
                 qPrintable(QStringLiteral("%1x%2").arg(box->sizeHint().width()).arg(box->sizeHint().height())));
    }

    // Complete Peoria cards waiting for their tournament's Peoria holes do not stop the save; the
    // one box after it names the tournaments played on the course that hold them, whose editors
    // are where the holes are set up (not a tournament on another course, nor one without them).
    void peoriaCardsWithoutTheirHolesAreToldByTournament()
    {
        // Pine is current; three tournaments play it and one plays Oak.
        Screen s(QStringLiteral("Pine"));
        s.db.addCourse(QStringLiteral("Pine"));
        s.db.addCourse(QStringLiteral("Oak"));
        const QStringList pine{"Spring Open", "Club Cup", "Twilight"};
        for (const QString& t : pine) s.db.addTournament(t, QStringLiteral("Pine"));
        s.db.addTournament(QStringLiteral("Oak Day"), QStringLiteral("Oak"));
        // Peoria cards: one in Spring Open, two in Club Cup, one in Oak Day; Twilight has none.
        for (const auto& [tournament, golfers] : {std::pair{"Spring Open", 1}, {"Club Cup", 2}, {"Oak Day", 1}, {"Twilight", 0}}) {
            // Ann is added to every tournament and keeps the method addGolfer gives her; only the
            // Peoria golfers are switched to "Peoria".
            s.db.addGolfer(QString::fromLatin1(tournament), QStringLiteral("Ann"));
            for (int g = 1; g <= golfers; ++g) {
                const QString name = QStringLiteral("Peoria %1").arg(g);
                s.db.addGolfer(QString::fromLatin1(tournament), name);
                s.db.exec(QStringLiteral("UPDATE tblPlayer SET HandicapMethod = 'Peoria' WHERE TournamentName = ? AND "
                                         "GolfersName = ?"),
                          {QString::fromLatin1(tournament), name});
            }
        }
        QStringList holes;
        QVariantList scores;
        for (int h = 1; h <= 18; ++h) {
            holes << QStringLiteral("Hole%1Score = ?").arg(h);
            scores << 5;
        }
        // Every hole of every card scores 5, with no WHERE, so each Peoria card is complete.
        s.db.exec(QStringLiteral("UPDATE tblRoundScores SET %1").arg(holes.join(',')), scores);
        QVERIFY(s.open());
        s.w->txtMens_Slope[3]->setFocus();
        s.type(QStringLiteral("\b\b\b131\t"));
        s.click(s.w->cmdSave);
        QVERIFY(!s.w->editing());
        // The 3 counts Spring Open's one card and Club Cup's two; Oak Day's card is on another
        // course, and Twilight has none. The text lists Club Cup before Spring Open, the reverse
        // of the order they were added.
        QCOMPARE(s.boxes.texts(),
                 QStringList{"3 complete Peoria cards of Club Cup and Spring Open have no handicap and no net until the "
                             "Peoria holes are filled in correctly in the Tournament Editor screen; once they are, the "
                             "cards are worked out again."});
        QCOMPARE(s.boxes.last().style, Msg::Information);
        QCOMPARE(s.tee(QStringLiteral("Pine"), "Four", "MensSlope").toInt(), 131);
        // The save still worked out these tournaments as a recalculation would.
        for (const QString& t : pine) QVERIFY2(asRecalculateGives(t), qPrintable(t));
    }

    // Courses are added as Birch, O'Hara's Links and Cedar, and the Previous and Next steps below
    // follow that order, not the alphabet.
    void deleteRefusedWhileARoundPlaysTheCourse()
    {
        Screen s(kOHara);
        s.db.addCourse(QStringLiteral("Birch"));
        s.db.addCourse(kOHara);
        s.db.addCourse(QStringLiteral("Cedar"));
        s.db.addTournament(QStringLiteral("Spring Open"), kOHara);
        QVERIFY(s.open());
        QCOMPARE(s.w->txtCourseName->text(), kOHara);
        // A tournament round plays O'Hara's Links, so Delete is refused with a Critical box and
        // all seven rows stay.
        s.click(s.w->cmdDelete);
        QCOMPARE(s.boxes.count(), 1);
        QCOMPARE(s.boxes.last().text, kInUse);
        QCOMPARE(s.boxes.last().style, Msg::Critical);
        QCOMPARE(s.boxes.last().title, QStringLiteral("Course Editor"));
        QCOMPARE(s.rowsOf(kOHara), 7);
        QCOMPARE(s.w->CourseCount, 3);
        QVERIFY(!s.w->editing());

        // Another course goes with its hole and tee rows; the next one shows.
        s.click(s.w->cmdPrevious);
        QCOMPARE(s.w->txtCourseName->text(), QStringLiteral("Birch"));
        // There is no confirmation, so the box count stays at one. Birch's rows go from all three
        // tables, and the following course shows.
        s.click(s.w->cmdDelete);
        QCOMPARE(s.boxes.count(), 1);
        QCOMPARE(s.rowsOf(QStringLiteral("Birch")), 0);
        QCOMPARE(s.w->txtCourseName->text(), kOHara);
        QCOMPARE(s.w->CourseCount, 2);
        // The last of the order: the one before it shows.
        s.click(s.w->cmdNext);
        // Cedar is last, so after its delete the course before it shows; with only O'Hara's left,
        // both steps are disabled.
        s.click(s.w->cmdDelete);
        QCOMPARE(s.rowsOf(QStringLiteral("Cedar")), 0);
        QCOMPARE(s.w->txtCourseName->text(), kOHara);
        QVERIFY(!s.w->cmdPrevious->isEnabled());
        QVERIFY(!s.w->cmdNext->isEnabled());
    }

    // A course deleted behind the editor's back: Delete fails with "No current record." and the
    // editor keeps showing the course.
    void deleteOfACourseGoneMeanwhileFails()
    {
        Screen s;
        s.db.addCourse(QStringLiteral("Alder"));
        s.db.addCourse(QStringLiteral("Birch"));
        QVERIFY(s.open());
        QCOMPARE(s.w->txtCourseName->text(), QStringLiteral("Alder"));
        // The row goes from the table while the screen still shows Alder.
        s.db.exec(QStringLiteral("DELETE FROM tblCourse WHERE CourseName = 'Alder'"));
        s.click(s.w->cmdDelete);
        // The failure is reported as this exact sentence, and the course count is not lowered.
        QCOMPARE(s.boxes.texts(), QStringList{QStringLiteral("Unexpected error: No current record.")});
        QCOMPARE(s.boxes.last().title, QStringLiteral("Course Editor"));
        QCOMPARE(s.w->txtCourseName->text(), QStringLiteral("Alder"));
        QCOMPARE(s.w->CourseCount, 2);
        QCOMPARE(s.db.count(QStringLiteral("tblCourse"), QStringLiteral("CourseName = 'Birch'")), 1);
    }

    // Deleting the only course removes its rows and opens an add with the defaults and four tees,
    // as on an empty table. Cancel then closes the editor and sets the kNoCourses sentinel.
    void deletingTheOnlyCourseLeadsIntoAnAdd()
    {
        Screen s;
        s.db.addCourse(QStringLiteral("Alone"), 1);
        QVERIFY(s.open());
        QCOMPARE(s.teeCaptions(), QStringList{"Single Tees"});
        s.click(s.w->cmdDelete);
        QCOMPARE(s.db.count(QStringLiteral("tblCourse")), 0);
        QCOMPARE(s.db.count(QStringLiteral("tblTeeColour")), 0);
        QVERIFY(s.w->AddingCourse);
        QVERIFY(s.w->txtCourseName->text().isEmpty());
        QCOMPARE(s.w->txtTeeColour[0]->text(), QStringLiteral("Gold"));
        QCOMPARE(s.teeCaptions().size(), 4);
        s.click(s.w->cmdCancel);
        QVERIFY(!frmCourseMain::instance());
        QCOMPARE(Context().CurrentCourse, QString::fromLatin1(kNoCourses));
        QVERIFY(!s.caller.isHidden());
    }

    void previousAndNextAtBothEnds()
    {
        // Three courses and no current one: the first shows, Previous starts disabled and Next
        // ends disabled. A disabled button takes no click, so no beep comes at the ends.
        Screen s;
        for (const char* name : {"Alder", "Birch", "Cedar"}) s.db.addCourse(QString::fromLatin1(name));
        QVERIFY(s.open());
        QCOMPARE(s.w->txtCourseName->text(), QStringLiteral("Alder"));  // "NoCurrentCourse": the first
        QVERIFY(!s.w->cmdPrevious->isEnabled());
        QVERIFY(s.w->cmdNext->isEnabled());
        s.click(s.w->cmdNext);
        QVERIFY(s.w->cmdPrevious->isEnabled());
        QVERIFY(s.w->cmdNext->isEnabled());
        s.click(s.w->cmdNext);
        QCOMPARE(s.w->txtCourseName->text(), QStringLiteral("Cedar"));
        QVERIFY(s.w->cmdPrevious->isEnabled());
        QVERIFY(!s.w->cmdNext->isEnabled());
        QCOMPARE(s.beeps.count, 0);
    }

    // Birch's NumOfTees is NULL, so the count label goes empty and the previous course's two-tee
    // layout stays, since a count outside 1 to 4 has no valid layout.
    void aNumberOfTeesOutsideOneToFourKeepsTheLayout()
    {
        Screen s;
        s.db.addCourse(QStringLiteral("Alder"), 2);
        s.db.addCourse(QStringLiteral("Birch"));
        s.db.exec(QStringLiteral("UPDATE tblCourse SET NumOfTees = NULL WHERE CourseName = 'Birch'"));
        QVERIFY(s.open());
        QCOMPARE(s.teeCaptions(), (QStringList{"Short Tees", "Long Tees"}));
        s.click(s.w->cmdNext);
        QCOMPARE(s.w->txtCourseName->text(), QStringLiteral("Birch"));
        QVERIFY(s.w->lblNumOfTees->text().isEmpty());
        QCOMPARE(s.teeCaptions(), (QStringList{"Short Tees", "Long Tees"}));
        // The spinner from no number shows 1 and lays the single tee out.
        s.click(s.w->spnNumOfTees->upButton());
        // The label takes its leading-blank form, " 1".
        QCOMPARE(s.w->lblNumOfTees->text(), QStringLiteral(" 1"));
        QCOMPARE(s.teeCaptions(), QStringList{"Single Tees"});
    }

    // The current course is matched without regard to case. A name not in the table, or the
    // kNoCourses sentinel with courses present, shows the last course, Cedar.
    void loadShowsTheCurrentCourseOrTheLast_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("shown");
        QTest::newRow("named, other case") << "o'hara's LINKS" << kOHara;
        QTest::newRow("gone") << "Elm" << "Cedar";
        QTest::newRow("no courses") << QString::fromLatin1(kNoCourses) << "Cedar";
    }
    void loadShowsTheCurrentCourseOrTheLast()
    {
        QFETCH(QString, current);
        QFETCH(QString, shown);
        Screen s(current);
        for (const QString& name : {QStringLiteral("Birch"), kOHara, QStringLiteral("Cedar")}) s.db.addCourse(name);
        QVERIFY(s.open());
        QCOMPARE(s.w->txtCourseName->text(), shown);
        // Hole 4's men's par of 5 and the out sum of 36 show that the hole row was loaded, not
        // only the name.
        QCOMPARE(s.w->txtMens_Par[3]->text(), QStringLiteral("5"));
        QCOMPARE(s.w->lblMensParOut->text(), QStringLiteral(" 36"));
        QVERIFY(!s.w->editing());
    }

    // Find swaps the course picture for a list of all courses, and disables the par grid and
    // Cancel until a choice is made or the find is cancelled.
    void findAndSelect()
    {
        Screen s;
        s.db.addCourse(QStringLiteral("Birch"), 3);
        s.db.addCourse(kOHara, 1);
        QVERIFY(s.open());
        s.click(s.w->cmdFind);
        QVERIFY(!s.w->frmSelect->isHidden());
        QVERIFY(s.w->picCourse->isHidden());
        QCOMPARE(s.w->lstSelect->count(), 2);
        QVERIFY(!s.w->framParHdcp->isEnabled());
        QVERIFY(!s.w->cmdCancel->isEnabled());
        // Select without a choice beeps and keeps the list.
        s.click(s.w->cmdSelect);
        QCOMPARE(s.beeps.count, 1);
        QVERIFY(!s.w->frmSelect->isHidden());
        // Typing does not start editing while the list shows.
        s.w->lstSelect->setFocus();
        s.type(QStringLiteral("o"));
        QVERIFY(!s.w->editing());

        // Choosing O'Hara's Links loads its single-tee layout; it is second in order, so Previous
        // is enabled and Next is not.
        const auto found = s.w->lstSelect->findItems(kOHara, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        s.w->lstSelect->setCurrentItem(found.first());
        s.click(s.w->cmdSelect);
        QVERIFY(s.w->frmSelect->isHidden());
        QVERIFY(!s.w->picCourse->isHidden());
        QCOMPARE(s.w->txtCourseName->text(), kOHara);
        QCOMPARE(s.w->txtTeeColour[3]->text(), QStringLiteral("Red"));
        QCOMPARE(s.teeCaptions(), QStringList{"Single Tees"});
        QVERIFY(s.w->framParHdcp->isEnabled());
        QVERIFY(s.w->cmdPrevious->isEnabled());
        QVERIFY(!s.w->cmdNext->isEnabled());
        QCOMPARE(QApplication::focusWidget(), s.w->txtCourseName);

        // Cancel of the find keeps the course.
        s.click(s.w->cmdFind);
        s.click(s.w->cmdCancelFind);
        QCOMPARE(s.w->txtCourseName->text(), kOHara);
        // Add is enabled again once the list is gone.
        QVERIFY(s.w->cmdAdd->isEnabled());
        QVERIFY(!s.w->editing());

        // Enter chooses the selected course and Escape cancels the list.
        s.click(s.w->cmdFind);
        s.w->lstSelect->setFocus();
        // Row 0 is Birch, the first course added.
        s.w->lstSelect->setCurrentRow(0);
        s.key(Qt::Key_Return);
        QCOMPARE(s.w->txtCourseName->text(), QStringLiteral("Birch"));
        QVERIFY(s.w->frmSelect->isHidden());
        s.click(s.w->cmdFind);
        s.w->lstSelect->setFocus();
        s.key(Qt::Key_Escape);
        QVERIFY(s.w->frmSelect->isHidden());
        QCOMPARE(s.w->txtCourseName->text(), QStringLiteral("Birch"));

        // The Delete key starts editing even while the list shows.
        s.click(s.w->cmdFind);
        s.w->lstSelect->setFocus();
        s.key(Qt::Key_Delete);
        QVERIFY(s.w->editing());
        QVERIFY(s.w->cmdSave->isEnabled());
    }

    // The name check ignores case, so "o'HARA's links" matches O'Hara's Links; the save is refused
    // with an Exclamation box and the add stays open.
    void addingAnExistingNameIsRefused()
    {
        Screen s(QStringLiteral("Birch"));
        s.db.addCourse(kOHara);
        s.db.addCourse(QStringLiteral("Birch"));
        QVERIFY(s.open());
        s.click(s.w->cmdAdd);
        QCOMPARE(QApplication::focusWidget(), s.w->txtCourseName);
        s.type(QStringLiteral("o'HARA's links"));
        s.click(s.w->cmdSave);
        QCOMPARE(s.boxes.texts(), QStringList{"A course with this name already exists."});
        QCOMPARE(s.boxes.last().style, Msg::Exclamation);
        QVERIFY(s.w->editing());
        QVERIFY(s.w->AddingCourse);
        QCOMPARE(s.db.count(QStringLiteral("tblCourse")), 2);
        // Cancel returns to the course shown before the add.
        s.click(s.w->cmdCancel);
        QCOMPARE(s.w->txtCourseName->text(), QStringLiteral("Birch"));
        // Birch's own tee colour is back, not the add's defaults.
        QCOMPARE(s.w->txtTeeColour[3]->text(), QStringLiteral("Red"));
        QVERIFY(!s.w->AddingCourse);
        QVERIFY(!s.w->editing());
    }

    // Starting from an empty table, two courses are added with only their first men's par. A later
    // add that is cancelled must show the first course, not the sentinel remembered at the first
    // open.
    void cancelOfAnAddAfterTheFirstSaveShowsTheFirstCourseWithItsOwnRows()
    {
        Screen s(QString::fromLatin1(kNoCourses));
        QVERIFY(s.open());  // an empty table: an add, and the remembered course is the sentinel
        for (const char* course : {"Alpha3", "Gamma6"}) {
            // Only the first course arrives already in an add; the second needs Add.
            if (s.w->editing() == false) s.click(s.w->cmdAdd);
            s.w->txtCourseName->setFocus();
            s.type(QString::fromLatin1(course));
            s.w->txtMens_Par[0]->setFocus();
            // The sixth character of each name is its digit, so Alpha3 gets par 3 and Gamma6 par 6
            // on hole 1.
            s.type(QString(QLatin1Char(course[5])));
            s.click(s.w->cmdSave);
            QVERIFY(!s.w->editing());
        }
        // Each save is of a course with 17 pars and all indexes empty, so each raises one box.
        QCOMPARE(s.boxes.count(), 2);  // the missing pars and hole handicaps, each time
        s.click(s.w->cmdAdd);
        s.click(s.w->cmdCancel);
        // Alpha3 is first in order, so Previous is disabled and Next enabled.
        QCOMPARE(s.w->txtCourseName->text(), QStringLiteral("Alpha3"));
        QCOMPARE(s.w->txtMens_Par[0]->text(), QStringLiteral("3"));
        QVERIFY(!s.w->cmdPrevious->isEnabled());
        QVERIFY(s.w->cmdNext->isEnabled());
    }

    // A stored course with a blank name. Close first runs the name check and turns the screen to
    // editing, then the window's close is refused while editing, and after Cancel it closes.
    void closeChecksTheNameAndTheCloseBoxRefusesWhileEditing()
    {
        Screen s;
        s.db.addCourse(QStringLiteral(" "));
        QVERIFY(s.open());
        s.click(s.w->cmdCancel);  // "&Close"
        // A name of one blank counts as not entered.
        QCOMPARE(s.boxes.texts(), QStringList{"Course name must be entered"});
        QCOMPARE(s.boxes.last().style, Msg::Information);
        QVERIFY(frmCourseMain::instance());
        QVERIFY(s.w->editing());

        QVERIFY(!s.w->close());
        QCOMPARE(s.boxes.last().text, QStringLiteral("You Must Save Changes."));
        // This refusal carries a different title from the editor's other boxes.
        QCOMPARE(s.boxes.last().title, QStringLiteral("Golf Course"));
        QVERIFY(frmCourseMain::instance());

        s.click(s.w->cmdCancel);  // "&Cancel": back to browsing
        QVERIFY(!s.w->editing());
        QVERIFY(s.w->close());
        QVERIFY(!frmCourseMain::instance());
        QVERIFY(!s.caller.isHidden());
    }

    // Cancel undoes changes to a par, the tee count and the notes from the stored rows, which the
    // changes never reached.
    void cancelOfAnEditRestoresTheStoredRows()
    {
        Screen s(QStringLiteral("Pine"));
        s.db.addCourse(QStringLiteral("Pine"), 3);
        QVERIFY(s.open());
        s.w->txtMens_Par[2]->setFocus();
        s.type(QStringLiteral("6"));
        QVERIFY(s.w->editing());
        // Next is disabled while editing, so an edit cannot be left by browsing.
        QVERIFY(!s.w->cmdNext->isEnabled());
        // The out sum follows at once: 36 - 3 + 6 = 39.
        QCOMPARE(s.w->lblMensParOut->text(), QStringLiteral(" 39"));
        s.click(s.w->spnNumOfTees->upButton());
        QCOMPARE(s.teeCaptions().size(), 4);
        s.w->txtNotes->setFocus();
        s.type(QStringLiteral("notes"));
        s.click(s.w->cmdCancel);
        QVERIFY(!s.w->editing());
        QCOMPARE(s.w->txtMens_Par[2]->text(), QStringLiteral("3"));
        QCOMPARE(s.w->lblMensParOut->text(), QStringLiteral(" 36"));
        QVERIFY(s.w->txtNotes->text().isEmpty());
        // The three-tee layout returns along with the stored count.
        QCOMPARE(s.teeCaptions(), (QStringList{"Shortest Tees", "Second", "Longest Tees"}));
        QCOMPARE(s.hole(QStringLiteral("Pine"), "Mens", QStringLiteral("Par3")).toInt(), 3);
    }

    void renameFollowsAndARenameOntoAnotherCourseWritesNothing()
    {
        Screen s(QStringLiteral("Pine"));
        s.db.addCourse(QStringLiteral("Pine"));
        s.db.addCourse(QStringLiteral("Oak"));
        s.db.addTournament(QStringLiteral("Spring Open"), QStringLiteral("Pine"));
        // The settings row points at Pine, so a rename has to reach it too.
        s.db.exec(QStringLiteral("UPDATE tblProgramINI SET CourseName = 'Pine'"));
        QVERIFY(s.open());

        // Onto another course's name (in any case): the plain duplicate sentence, nothing written,
        // still editing with the typed name.
        s.w->txtCourseName->setFocus();
        s.w->txtCourseName->selectAll();
        // "OAK" differs from Oak only in case and is still a duplicate.
        s.type(QStringLiteral("OAK"));
        s.w->txtMens_Par[0]->setFocus();
        s.type(QStringLiteral("5"));
        s.click(s.w->cmdSave);
        QCOMPARE(s.boxes.texts(), QStringList{"A course with this name already exists."});
        QVERIFY(s.w->editing());
        QCOMPARE(s.w->txtCourseName->text(), QStringLiteral("OAK"));
        // The par typed alongside the refused name was not written either.
        QCOMPARE(s.hole(QStringLiteral("Pine"), "Mens", QStringLiteral("Par1")).toInt(), 4);
        QCOMPARE(s.rowsOf(QStringLiteral("Pine")), 7);

        // A new name: the rows, the tournament's round, the context and the settings row follow.
        s.w->txtCourseName->setFocus();
        s.w->txtCourseName->selectAll();
        s.type(QStringLiteral("Pine Ridge"));
        s.click(s.w->cmdSave);
        // Still one box, from the refused rename; the new name saves without another.
        QCOMPARE(s.boxes.count(), 1);
        QVERIFY(!s.w->editing());
        QCOMPARE(s.rowsOf(QStringLiteral("Pine Ridge")), 7);
        QCOMPARE(s.rowsOf(QStringLiteral("Pine")), 0);
        QCOMPARE(s.hole(QStringLiteral("Pine Ridge"), "Mens", QStringLiteral("Par1")).toInt(), 5);
        // The rename reaches the tournament's scoring row, the settings row and Context as well as
        // the course's own rows.
        QCOMPARE(s.value(QStringLiteral("SELECT CourseName FROM tblTournamentScoring")).toString(), QStringLiteral("Pine Ridge"));
        QCOMPARE(s.value(QStringLiteral("SELECT CourseName FROM tblProgramINI")).toString(), QStringLiteral("Pine Ridge"));
        QCOMPARE(Context().CurrentCourse, QStringLiteral("Pine Ridge"));
        QCOMPARE(s.w->txtCourseName->text(), QStringLiteral("Pine Ridge"));
    }

    // Each write of a rename's save failing in turn: nothing is written, the box tells it, the
    // screen keeps what was typed and the current course its old name; the next Save writes it whole.
    void aFailedWriteOfASaveLeavesTheCourseAndTheEntries()
    {
        Screen s(QStringLiteral("Pine"));
        s.db.addCourse(QStringLiteral("Pine"));
        s.db.addTournament(QStringLiteral("Spring Open"), QStringLiteral("Pine"));
        s.db.exec(QStringLiteral("UPDATE tblProgramINI SET CourseName = 'Pine'"));
        QVERIFY(s.open());
        s.w->txtCourseName->setFocus();
        s.w->txtCourseName->selectAll();
        s.type(QStringLiteral("Pine Ridge"));
        s.w->txtMens_Par[0]->setFocus();
        s.type(QStringLiteral("5"));
        // The first function clicks Save inside boxes.toldBy. The second returns an empty string
        // when the screen is still editing, still holds the typed name and par, and the current
        // course is still the old one; otherwise it describes what went wrong.
        const int writes = test::CheckEveryWriteFault(
            [&] { return s.boxes.toldBy([&] { s.click(s.w->cmdSave); }); },
            [&]() -> QString {
                if (!s.w->editing()) return QStringLiteral("the screen stopped editing");
                if (s.w->txtCourseName->text() != QLatin1String("Pine Ridge") || s.w->txtMens_Par[0]->text() != QLatin1String("5"))
                    return QStringLiteral("the typed entries were lost");
                if (Context().CurrentCourse != QLatin1String("Pine")) return QStringLiteral("the current course moved");
                return {};
            });
        // A rename's save is expected to make at least seven writes, as many as a course has rows.
        QVERIFY(writes >= 7);
        // Afterwards the rows stand under the new name with the typed par, and the current course
        // has moved, so the save was completed in the end.
        QCOMPARE(s.rowsOf(QStringLiteral("Pine Ridge")), 7);
        QCOMPARE(s.hole(QStringLiteral("Pine Ridge"), "Mens", QStringLiteral("Par1")).toInt(), 5);
        QCOMPARE(Context().CurrentCourse, QStringLiteral("Pine Ridge"));
    }

    void entryRules()
    {
        Screen s(QStringLiteral("Pine"));
        s.db.addCourse(QStringLiteral("Pine"), 2);
        // The ladies' row gets par 0 on hole 2 and no par or index on hole 4.
        s.db.exec(QStringLiteral("UPDATE tblCourseHoles SET Par2 = 0, Par4 = NULL, Hdcp4 = NULL WHERE [Mens/Ladies] = 'Ladies'"));
        QVERIFY(s.open());
        // Showing the course fills a missing ladies' hole-2 par from the men's, and the sums count it.
        QCOMPARE(s.w->txtLadies_Par[1]->text(), QStringLiteral("4"));
        // Hole 4's empty par adds nothing, giving an out sum of 31.
        QCOMPARE(s.w->lblLadiesParOut->text(), QStringLiteral(" 31"));

        // Escape starts nothing; Enter moves on like Tab.
        s.w->txtMens_Par[0]->setFocus();
        s.key(Qt::Key_Escape);
        s.key(Qt::Key_Return);
        // Return moved the focus like Tab without starting an edit, and the par is unchanged.
        QCOMPARE(QApplication::focusWidget(), s.w->txtMens_Par[1]);
        QVERIFY(!s.w->editing());
        QCOMPARE(s.w->txtMens_Par[0]->text(), QStringLiteral("4"));

        // A refused key still starts editing.
        s.w->txtMens_Par[0]->setFocus();
        s.type(QStringLiteral("x"));
        // The x is refused with a beep and the box unchanged, yet the screen is now editing.
        QCOMPARE(s.beeps.count, 1);
        QCOMPARE(s.w->txtMens_Par[0]->text(), QStringLiteral("4"));
        QVERIFY(s.w->editing());

        // Leaving a men's par copies it into an empty ladies' par, and the ladies' sums follow.
        s.w->txtMens_Par[3]->setFocus();
        // 3 is accepted and moves on, and the empty ladies' par for hole 4 takes it, making the
        // ladies' out 31 + 3 = 34.
        s.type(QStringLiteral("3"));
        QCOMPARE(s.w->txtLadies_Par[3]->text(), QStringLiteral("3"));
        QCOMPARE(s.w->lblLadiesParOut->text(), QStringLiteral(" 34"));
        // The same for the hole handicap.
        s.w->txtMens_Hdcp[3]->setFocus();
        // Leaving the men's index box is enough to copy its 7 into the empty ladies' box.
        s.type(QStringLiteral("\t"));
        QCOMPARE(s.w->txtLadies_Hdcp[3]->text(), QStringLiteral("7"));

        // Arrow walks: inside the grid, and a beep at its edges.
        s.w->txtLadies_Par[4]->setFocus();
        // Down from the ladies' par row lands on the men's index row, the next row of the grid, at
        // the same hole.
        s.key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), s.w->txtMens_Hdcp[4]);
        s.w->txtMens_Par[0]->setFocus();
        // Left and Up both step off the grid's corner: two beeps, three in all counting the
        // refused x.
        s.key(Qt::Key_Left);
        s.key(Qt::Key_Up);
        QCOMPARE(s.beeps.count, 3);
        QCOMPARE(QApplication::focusWidget(), s.w->txtMens_Par[0]);
        // The slope column walk stops at a tee column not in use.
        s.w->txtLadies_Slope[2]->setFocus();
        // Up asks for tee index 1, which two tees do not show, so a fourth beep comes and the
        // focus stays.
        s.key(Qt::Key_Up);
        QCOMPARE(s.beeps.count, 4);
        QCOMPARE(QApplication::focusWidget(), s.w->txtLadies_Slope[2]);
        // Down reaches index 3, which is in use, so the focus moves.
        s.key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), s.w->txtLadies_Slope[3]);

        // The rating format when left.
        s.w->txtMensRating[3]->setFocus();
        s.type(QStringLiteral("71\t"));
        // Leaving adds the decimal to a whole rating.
        QCOMPARE(s.w->txtMensRating[3]->text(), QStringLiteral("71.0"));
        s.w->txtLadiesRating[3]->setFocus();
        s.type(QStringLiteral("\b\t"));
        QCOMPARE(s.w->txtLadiesRating[3]->text(), QStringLiteral("0.0"));
    }

    // A box keeps to its key rule however the text arrives, and any change starts editing.
    void pastesAndDropsKeepTheKeyRulesAndStartEditing_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        // shown is the box text afterwards and beeps the expected beep count. A refused paste
        // leaves the stored value and beeps once, while an accepted one replaces the selected
        // text.
        QTest::newRow("par, menu, refused") << "par" << "menu" << "7" << "4" << 1;
        QTest::newRow("par, Shift+Insert, refused") << "par" << "shift+insert" << "1" << "4" << 1;
        QTest::newRow("par, Shift+Insert, taken") << "par" << "shift+insert" << "5" << "5" << 0;
        // A letter anywhere refuses the whole pasted text; not even the 12 is kept.
        QTest::newRow("slope, menu, a letter among digits") << "slope" << "menu" << "12a" << "113" << 1;
        QTest::newRow("slope, menu, taken") << "slope" << "menu" << "130" << "130" << 0;
        QTest::newRow("hole handicap, drop, refused") << "hdcp" << "drop" << "-" << "7" << 1;
        QTest::newRow("rating, menu, taken") << "rating" << "menu" << "71,5" << "71,5" << 0;
        QTest::newRow("rating, drop, refused") << "rating" << "drop" << "x" << "72.0" << 1;
        QTest::newRow("address, menu, any text") << "address" << "menu" << "1 \"Old\" Lane" << "1 \"Old\" Lane" << 0;
        // The course name takes the paste with its double quotes removed, and beeps once.
        QTest::newRow("course name, menu, the quote taken out") << "name" << "menu" << "Pine \"Top\"" << "Pine Top" << 1;
    }
    void pastesAndDropsKeepTheKeyRulesAndStartEditing()
    {
        QFETCH(QString, box);
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        Screen s(QStringLiteral("Pine"));
        s.db.addCourse(QStringLiteral("Pine"), 2);
        QVERIFY(s.open());
        // A refused paste must leave each box's stored value: par 4, slope 113, index 7 or rating
        // 72.0.
        QLineEdit* target = box == "par"       ? s.w->txtMens_Par[0]
                            : box == "slope"   ? s.w->txtMens_Slope[3]
                            : box == "hdcp"    ? s.w->txtMens_Hdcp[3]
                            : box == "rating"  ? s.w->txtMensRating[3]
                            : box == "address" ? s.w->txtCourse_Address[0]
                                               : s.w->txtCourseName;
        target->setFocus();
        // Processes the focus change before selecting, so nothing it queued runs after selectAll.
        QCoreApplication::processEvents();
        target->selectAll();
        QVERIFY(!s.w->editing());
        if (how == "menu") {
            QApplication::clipboard()->setText(text);
            const QPoint at = target->rect().center();
            // A mouse context-menu event at the box centre opens its menu. The active popup is
            // then that menu, and its entry starting with "&Paste" is triggered directly.
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
            QApplication::sendEvent(target, &event);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction* paste = nullptr;
            for (QAction* a : menu->actions())
                if (a->text().startsWith(QStringLiteral("&Paste"))) paste = a;
            QVERIFY(paste && paste->isEnabled());
            paste->trigger();
            // Closed here so that no popup lingers.
            menu->close();
        } else if (how == "shift+insert") {
            test::ShiftInsertText(target, text);
        } else {
            test::DropText(target, text);
        }
        QCOMPARE(target->text(), shown);
        QCOMPARE(s.beeps.count, beeps);
        // A change that no key made still starts editing, so that it is saved or cancelled.
        QVERIFY(s.w->editing());
        QVERIFY(s.w->cmdSave->isEnabled());
        // Next is disabled, as in any edit.
        QVERIFY(!s.w->cmdNext->isEnabled());
    }

    // Save by its access key: the box being left runs its leaving rule before Save reads the boxes.
    void saveByItsAccessKeyLeavesTheBoxFirst_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("stored");
        // Emptying men's hole 18 leaves a stored total of 67, the sum of the other 17 pars. 71.55
        // reaches the row as 71.6, rounded when the box is left.
        QTest::newRow("par emptied: the total follows")
            << "par" << "\b" << "SELECT ParTotal FROM tblCourseHoles WHERE [Mens/Ladies] = 'Mens'" << QVariant(67);
        QTest::newRow("rating: formatted")
            << "rating" << "71.55" << "SELECT MensRating FROM tblTeeColour WHERE TeeNumber = 'Four'" << QVariant(71.6);
    }
    void saveByItsAccessKeyLeavesTheBoxFirst()
    {
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(QString, sql);
        QFETCH(QVariant, stored);
        Screen s(QStringLiteral("Pine"));
        s.db.addCourse(QStringLiteral("Pine"), 2);
        QVERIFY(s.open());
        (box == "par" ? s.w->txtMens_Par[17] : s.w->txtMensRating[3])->setFocus();
        s.type(keys);
        QVERIFY(s.w->editing());
        // Alt+S is pressed with the focus still in the edited box, whose leaving rule must run
        // before the save reads it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        // QTRY_VERIFY waits, since the save may finish only after queued events have been
        // processed.
        QTRY_VERIFY(!s.w->editing());
        QCOMPARE(s.value(sql).toDouble(), stored.toDouble());
    }

    // The spinner on a two-tee course, taken from 2 up to 4 and down to 1.
    void teeSpinner()
    {
        Screen s(QStringLiteral("Pine"));
        s.db.addCourse(QStringLiteral("Pine"), 2);
        QVERIFY(s.open());
        QToolButton* up = s.w->spnNumOfTees->upButton();
        QToolButton* down = s.w->spnNumOfTees->downButton();
        s.click(up);
        QVERIFY(s.w->editing());
        QCOMPARE(s.w->lblNumOfTees->text(), QStringLiteral(" 3"));
        QCOMPARE(s.teeCaptions(), (QStringList{"Shortest Tees", "Second", "Longest Tees"}));
        // A newly shown index gets its standard colour.
        QCOMPARE(s.w->txtTeeColour[1]->text(), QStringLiteral("Blue"));
        s.w->txtTeeColour[1]->setText(QStringLiteral("Green"));
        s.click(down);
        QCOMPARE(s.teeCaptions(), (QStringList{"Short Tees", "Long Tees"}));
        s.click(up);
        // Shown again after being hidden, index 1 takes Blue once more, not the Green set before
        // it was hidden.
        QCOMPARE(s.w->txtTeeColour[1]->text(), QStringLiteral("Blue"));
        s.click(up);
        QCOMPARE(s.teeCaptions(), (QStringList{"Shortest Tees", "Second", "Third", "Longest Tees"}));
        QCOMPARE(s.beeps.count, 0);
        s.click(up);
        // Up at 4 beeps, and the label stays " 4".
        QCOMPARE(s.beeps.count, 1);
        QCOMPARE(s.w->lblNumOfTees->text(), QStringLiteral(" 4"));
        // The four downs go 4 to 3, 2 and 1, then beep: the second beep in all.
        for (int i = 0; i < 4; ++i) s.click(down);
        QCOMPARE(s.beeps.count, 2);
        QCOMPARE(s.teeCaptions(), QStringList{"Single Tees"});
        s.click(s.w->cmdSave);
        // The save stores a count of 1, and tee Three, no longer in use, stores no colour.
        QCOMPARE(s.value(QStringLiteral("SELECT NumOfTees FROM tblCourse")).toInt(), 1);
        QVERIFY(s.tee(QStringLiteral("Pine"), "Three", "TeeColour").isNull());
    }

    void helpTopicsOnF1_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("topic");
        // Topics by box: hole handicap 20, par 30, slope 40, rating 45, tee colour 50. The name
        // and any button fall back to the editor's page, 60, and the spinner's arrows give 65.
        QTest::newRow("hole handicap") << "hdcp" << 20;
        QTest::newRow("par") << "par" << 30;
        QTest::newRow("slope") << "slope" << 40;
        QTest::newRow("tee colour") << "colour" << 50;
        QTest::newRow("rating") << "rating" << 45;
        QTest::newRow("number of tee boxes: a click on its arrows") << "arrows" << 65;
        QTest::newRow("name: the course editor's page") << "name" << 60;
        QTest::newRow("a button: the course editor's page") << "button" << 60;
    }
    void helpTopicsOnF1()
    {
        QFETCH(QString, box);
        QFETCH(int, topic);
        Screen s;
        s.db.addCourse(QStringLiteral("Pine"));
        QVERIFY(s.open());
        QWidget* target = box == "hdcp"     ? s.w->txtLadies_Hdcp[7]
                          : box == "par"    ? s.w->txtMens_Par[0]
                          : box == "slope"  ? s.w->txtLadies_Slope[1]
                          : box == "colour" ? s.w->txtTeeColour[3]
                          : box == "name"   ? static_cast<QWidget*>(s.w->txtCourseName)
                          : box == "button" ? static_cast<QWidget*>(s.w->cmdFind)
                                            : s.w->txtMensRating[2];
        target->setFocus();
        if (box == "arrows") s.click(s.w->spnNumOfTees->downButton());  // from a box with a page of its own
        // F1 goes to the focus widget and must produce exactly one Topic request.
        s.key(Qt::Key_F1);
        QCOMPARE(s.help.count(), 1);
        QCOMPARE(s.help.last().kind, HelpRequest::Topic);
        QCOMPARE(s.help.last().topic, topic);
        // Only the spinner click starts editing; F1 alone started none in these rows.
        QCOMPARE(s.w->editing(), box == "arrows");
    }
};

QUILLMERE_TEST(CourseEditorTest)
#include "frmcoursemain_test.moc"

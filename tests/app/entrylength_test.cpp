// Every box with a length on every screen: a character outside the basic plane pasted where
// only one unit of room is left never leaves half of itself in the box.
#include "app/frmmain.h"
#include "platform/entrybox.h"
#include "recorders.h"
#include "shell/screenregistry.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

using namespace quillmere;

namespace {

QWidgetList shownWindows()
{
    QWidgetList shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<frmMain*>(w)) shown << w;
    return shown;
}

// The boxes with a length of the windows shown that a person can type into.
QList<QLineEdit*> boxesWithALength()
{
    QList<QLineEdit*> boxes;
    for (QWidget* window : shownWindows())
        for (QLineEdit* box : window->findChildren<QLineEdit*>())
            if (box->isVisible() && box->isEnabled() && !box->isReadOnly() && box->maxLength() < 32767) boxes << box;
    return boxes;
}

// The screens go, whatever the boxes' changes left them in the middle of.
void closeAll()
{
    for (int round = 0; round < 2; ++round) {
        for (QWidget* w : shownWindows()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    for (QWidget* w : shownWindows()) delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class EntryLengthTest : public QObject {
    Q_OBJECT
private slots:
    void noBoxKeepsHalfACharacter()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Oak Hill"));
        db.addTournament(QStringLiteral("Club Cup"), QStringLiteral("Oak Hill"), 2);
        db.addGolfer(QStringLiteral("Club Cup"), QStringLiteral("Ann Lee"), 2);
        db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName, [Handicap/Index]) VALUES ('Bob Ray', 12.4)"));
        db.exec(QStringLiteral("UPDATE tblProgramINI SET LastTournament = 'Club Cup', CourseName = 'Oak Hill', Round = 1, "
                               "NumOfRounds = 2"));
        Database::close();
        test::MsgBoxRecorder boxes;
        Context().Reset();
        frmMain main;
        main.Load(db.appFolder());
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
        QStringList checked, faults;
        for (const char* screen : {screens::Reports, screens::CourseEditor, screens::TournamentEditor,
                                   screens::MemberDatabase, screens::Golfers, screens::PrizeList, screens::CloneTournament}) {
            if (QWidget* w = OpenRegisteredScreen(QLatin1String(screen), {})) w->show();
            for (QLineEdit* box : boxesWithALength()) {
                const QString where = QStringLiteral("%1 %2").arg(QLatin1String(screen), box->objectName());
                box->setText(QString(box->maxLength() - 1, QLatin1Char('1')));
                box->end(false);
                QApplication::clipboard()->setText(face);
                box->paste();
                if (HasHalfCharacter(box->text()))
                    faults << QStringLiteral("%1 (%2 of %3 units)").arg(where).arg(box->text().size()).arg(box->maxLength());
                checked << where;
            }
            closeAll();
        }
        Context().Reset();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String(", "))));
        // Every screen had boxes with a length to try.
        for (const char* screen : {screens::CourseEditor, screens::TournamentEditor, screens::MemberDatabase,
                                   screens::Golfers})
            QVERIFY2(!checked.filter(QLatin1String(screen) + QLatin1Char(' ')).isEmpty(), screen);
    }
};

QUILLMERE_TEST(EntryLengthTest)
#include "entrylength_test.moc"

// A long session's rounds of work from the main window keep no more memory with each round:
// a scorecard typed and saved, the Golfers screen opened and closed, the leaderboard previewed.
// The heap in use is printed after each cycle; once the first cycles have filled what is
// meant to be kept (statement cache, fonts, help), the later cycles stay within a small bound.
#include "app/frmmain.h"
#include "data/database.h"
#include "golfers/frmplayers.h"
#include "recorders.h"
#include "reports/frmreports.h"
#include "scoring/frmnetscore.h"
#include "shell/tournamentcontext.h"
#include "shownwindow.h"
#include "testdb.h"
#include "testmain.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <malloc.h>

using namespace quillmere;

namespace {

const int kCycles = 30;
const int kSettling = 8;  // cycles that may still fill what is meant to be kept

#if defined(__SANITIZE_ADDRESS__)
#define QUILLMERE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLMERE_SANITIZED 1
#endif
#endif

// Bytes of the heap in use (allocated and not freed).
long long HeapInUse()
{
    return static_cast<long long>(mallinfo2().uordblks);
}

long long ResidentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * 4 : 0;
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void typeKeys(const QString& keys)
{
    for (QChar c : keys) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

}  // namespace

class MemoryCyclesTest : public QObject {
    Q_OBJECT
private slots:
    void cyclesOfWorkKeepNoMoreMemory()
    {
        Context().Reset();
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Oak Hill"));
        db.addTournament(QStringLiteral("Club Cup"), QStringLiteral("Oak Hill"));
        for (const char* g : {"Ann Lee", "Bob Ray", "Cy Dunn", "Di Hart"})
            db.addGolfer(QStringLiteral("Club Cup"), QString::fromLatin1(g), 1);
        db.exec(QStringLiteral("UPDATE tblProgramINI SET LastTournament='Club Cup', CourseName='Oak Hill', Round=1, "
                               "NumOfRounds=1, CurrentGPT=4, CurrentGPG=4, TeamScoringMethod='No Team Scoring', "
                               "TieBreakMethod='USGA'"));
        Database::close();
        test::MsgBoxRecorder boxes;
        frmMain main;
        main.Load(db.appFolder());
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        QList<long long> heap;
        for (int cycle = 1; cycle <= kCycles; ++cycle) {
            // A card typed and saved.
            QTest::mouseClick(main.cmdShowScores, Qt::LeftButton);
            frmNetScore* cards = nullptr;
            QTRY_VERIFY((cards = test::ShownWindow<frmNetScore>()) != nullptr);
            cards->txtScore[0]->setFocus();
            typeKeys(QString(18, QLatin1Char(char('3' + cycle % 4))));
            QTest::mouseClick(cards->cmdSave, Qt::LeftButton);
            QTest::mouseClick(cards->cmdCancel, Qt::LeftButton);
            QTRY_VERIFY(main.isVisible());
            settle();

            // The Golfers screen, opened and closed.
            QTest::mouseClick(main.cmdShowPlayers, Qt::LeftButton);
            frmPlayers* golfers = nullptr;
            QTRY_VERIFY((golfers = test::ShownWindow<frmPlayers>()) != nullptr);
            QTest::mouseClick(golfers->cmdCancel, Qt::LeftButton);
            QTRY_VERIFY(main.isVisible());
            settle();

            // The leaderboard's preview, shown and closed.
            QTest::mouseClick(main.cmdShowReports, Qt::LeftButton);
            frmReports* reports = nullptr;
            QTRY_VERIFY((reports = test::ShownWindow<frmReports>()) != nullptr);
            bool previewed = false;
            QTimer closer;
            connect(&closer, &QTimer::timeout, [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* preview = qobject_cast<QPrintPreviewDialog*>(w); preview && preview->isVisible()) {
                        previewed = true;
                        preview->reject();
                    }
            });
            closer.start(20);
            QTest::mouseClick(reports->cmdViewLeaders, Qt::LeftButton);
            closer.stop();
            QVERIFY(previewed);
            QTest::mouseClick(reports->cmdClose, Qt::LeftButton);
            QTRY_VERIFY(main.isVisible());
            settle();

            QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join(QLatin1Char('|'))));
            heap << HeapInUse();
            std::printf("cycle %2d: heap in use %lld kB (%+lld kB), resident %lld kB\n", cycle, heap.last() / 1024,
                        cycle == 1 ? 0LL : (heap.last() - heap.at(heap.size() - 2)) / 1024, ResidentKb());
            std::fflush(stdout);
        }
        const long long growth = heap.last() - heap.at(kSettling - 1);
        const long long perCycle = growth / (kCycles - kSettling);
        std::printf("growth after cycle %d: %lld kB in all, %lld bytes a cycle\n", kSettling, growth / 1024, perCycle);
#ifdef QUILLMERE_SANITIZED
        QSKIP("the sanitizer's allocator keeps its own heap: the bound is checked in the plain build");
#else
        QVERIFY2(perCycle < 8192, qPrintable(QStringLiteral("the heap grows %1 bytes a cycle").arg(perCycle)));
#endif
    }
};

QUILLMERE_TEST(MemoryCyclesTest)
#include "memorycycles_test.moc"

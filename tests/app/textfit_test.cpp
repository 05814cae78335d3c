// The screens at the program's font: every caption fits the room its widget gives it,
// and no control runs into the edge of the frame or window that holds it.
#include "courses/frmcoursemain.h"
#include "platform/services.h"
#include "mainwindowrecorder.h"
#include "recorders.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"
#include "tournaments/frmflight.h"
#include "tournaments/frmtournament.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>

using namespace quillmere;

namespace {

QString name(const QWidget* w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

// The text as drawn: without the mnemonic marks.
QString shown(QString text)
{
    return text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Whether the widget's caption fits the room its widget gives it; why not, when it does not.
QString captionFault(QWidget* w)
{
    const QFontMetrics fm = w->fontMetrics();
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText) return {};
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        const QString text = label->text();
        if (label->wordWrap()) {
            const QRect needed = fm.boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, text);
            if (needed.height() > room.height())
                return QStringLiteral("\"%1\" wraps to %2 px in %3 px").arg(text).arg(needed.height()).arg(room.height());
            return {};
        }
        int widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, fm.horizontalAdvance(line));
        if (widest > room.width()) return QStringLiteral("\"%1\" needs %2 px in %3 px").arg(text).arg(widest).arg(room.width());
        return {};
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (button->text().isEmpty()) return {};
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = button->text();
        opt.icon = button->icon();
        opt.iconSize = button->iconSize();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox*>(button)) contents = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<QRadioButton*>(button)) contents = QStyle::SE_RadioButtonContents;
        else if (!qobject_cast<QPushButton*>(button)) return {};
        QRect room = button->style()->subElementRect(contents, &opt, button);
        if (contents == QStyle::SE_PushButtonContents) room.adjust(2, 0, -2, 0);  // the focus frame
        const int needed = fm.horizontalAdvance(shown(button->text()));
        if (needed > room.width())
            return QStringLiteral("\"%1\" needs %2 px in %3 px").arg(button->text()).arg(needed).arg(room.width());
        // An option's caption keeps as much room from the frame's right edge as the option has at its left.
        auto* frame = qobject_cast<QGroupBox*>(button->parentWidget());
        if (frame && contents != QStyle::SE_PushButtonContents &&
            button->x() + room.left() + needed > frame->width() - button->x())
            return QStringLiteral("\"%1\" touches the edge of its frame").arg(button->text());
        return {};
    }
    if (auto* group = qobject_cast<QGroupBox*>(w)) {
        if (group->title().isEmpty()) return {};
        QStyleOptionGroupBox opt;
        opt.initFrom(group);
        opt.text = group->title();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect frame = group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, group);
        const int needed = fm.horizontalAdvance(shown(group->title())) + 16;
        if (needed > frame.width())
            return QStringLiteral("\"%1\" needs %2 px in %3 px").arg(group->title()).arg(needed).arg(frame.width());
        // The caption sits on the frame's top edge, not above it, and no control covers it.
        const QRect caption = group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
        if (frame.top() <= caption.top() || frame.top() >= caption.bottom())
            return QStringLiteral("\"%1\" sits off its frame's edge (caption %2..%3, edge %4)")
                .arg(group->title())
                .arg(caption.top())
                .arg(caption.bottom())
                .arg(frame.top());
        for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(group) && child->geometry().intersects(caption))
                return QStringLiteral("\"%1\" is covered by %2").arg(group->title(), name(child));
    }
    return {};
}

// Every fault of the window's visible children: captions that do not fit, and controls that
// reach the edge of the frame or window they sit in.
QStringList faults(QWidget* window)
{
    QStringList found;
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* w : children) {
        if (!w->isVisibleTo(window) || w->isWindow()) continue;
        const QString why = captionFault(w);
        if (!why.isEmpty()) found << name(w) + QStringLiteral(": ") + why;
        QWidget* parent = w->parentWidget();
        // A window's controls keep clear of its right and lower edges; a frame's of all four.
        const QRect inside = parent == window ? QRect(0, 0, window->width() - 2, window->height() - 2)
                                              : parent->rect().adjusted(1, 1, -1, -1);
        if ((parent == window || qobject_cast<QGroupBox*>(parent)) && !inside.contains(w->geometry()))
            found << QStringLiteral("%1 reaches the edge of %2").arg(name(w), name(parent));
    }
    // Captions side by side read as one ("Par 3Par 5") unless a gap parts them.
    QList<QPair<QLabel*, QRect>> drawn;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty()) continue;
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect text = label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text());
        drawn.append({label, QRect(label->mapTo(window, text.topLeft()), text.size())});
    }
    for (qsizetype i = 0; i < drawn.size(); ++i)
        for (qsizetype j = i + 1; j < drawn.size(); ++j)
            if (drawn.at(i).second.adjusted(-3, 0, 3, 0).intersects(drawn.at(j).second))
                found << QStringLiteral("\"%1\" runs into \"%2\"").arg(drawn.at(i).first->text(), drawn.at(j).first->text());
    return found;
}

void check(QWidget* window, const QString& shot)
{
    QVERIFY(window->isVisible());
    // The window rendered as the screen would show it (kept for a look when the check fails).
    const QString path = QDir::temp().filePath(QStringLiteral("quillmere-%1.png").arg(shot));
    window->grab().save(path);
    const QStringList found = faults(window);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

}  // namespace

class TextFitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        UseProgramFont();
        UseProgramStyle();
    }

    void tournamentEditor_data()
    {
        QTest::addColumn<bool>("peoria");
        QTest::newRow("worst holes") << false;
        QTest::newRow("peoria") << true;
    }
    void tournamentEditor()
    {
        QFETCH(bool, peoria);
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Club Cup", "Oak Hill");
        test::MainWindowRecorder main;
        test::MsgBoxRecorder boxes;
        Context().Reset();
        Context().CurrentTournament = QStringLiteral("Club Cup");
        Context().CurrentRound = 1;
        frmTournament* w = frmTournament::Open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->lstHdcpType->setCurrentRow(peoria ? 1 : 0);
        check(w, peoria ? QStringLiteral("tournament-peoria") : QStringLiteral("tournament"));
        delete frmTournament::instance();
    }

    void courseEditor()
    {
        test::TestDatabase db;
        const QString longName(45, QLatin1Char('W'));
        db.addCourse(longName);
        test::MsgBoxRecorder boxes;
        QWidget caller;
        Context().Reset();
        Context().AppFolder = db.appFolder();
        Context().DatabasePath = db.databasePath();
        Context().CurrentCourse = longName;
        caller.show();
        frmCourseMain::Open(&caller);
        frmCourseMain* w = frmCourseMain::instance();
        QVERIFY(w && QTest::qWaitForWindowExposed(w));
        check(w, QStringLiteral("course"));
        // The find list shows a name of the longest length whole (scrolled sideways where it is wider).
        QTest::mouseClick(w->cmdFind, Qt::LeftButton);
        QTRY_VERIFY(w->lstSelect->isVisible());
        QCOMPARE(w->lstSelect->count(), 1);
        const QListWidgetItem* item = w->lstSelect->item(0);
        QCOMPARE(item->text(), longName);
        const int needed = w->lstSelect->fontMetrics().horizontalAdvance(longName);
        QVERIFY2(w->lstSelect->visualItemRect(item).width() >= needed, "the name is cut");
        QVERIFY(w->lstSelect->horizontalScrollBar()->maximum() > 0);
        check(w, QStringLiteral("course-find"));
        w->ButtonReset();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The box that asks before a tournament is deleted shows its whole title.
    void deleteTournamentBox()
    {
        int width = 0;
        QStringList found;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            width = box->width();
            found = faults(box);
            box->grab().save(QDir::temp().filePath(QStringLiteral("quillmere-delete.png")));
            box->reject();
        });
        QCOMPARE(MsgBox(QStringLiteral("Are You Sure ?"), Msg::OkCancel | Msg::DefaultButton2,
                        QStringLiteral("Delete Tournament")),
                 int(Msg::Cancel));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        QVERIFY2(width >= QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Delete Tournament")) + 140,
                 qPrintable(QString::number(width)));
    }

    void flights()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Club Cup", "Oak Hill");
        Context().Reset();
        Context().CurrentTournament = QStringLiteral("Club Cup");
        test::MsgBoxRecorder boxes;
        frmFlight w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        check(&w, QStringLiteral("flights"));
    }
};

QUILLMERE_TEST(TextFitTest)
#include "textfit_test.moc"

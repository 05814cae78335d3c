/*
 * Tests the registry that maps a screen name to an opener function. OpenRegisteredScreen calls the
 * opener with the given arguments and returns its widget. A later registration replaces an earlier
 * one, and an empty opener removes the name. An unknown name shows one exclamation box and returns
 * null.
 */
#include "recorders.h"
#include "shell/screenregistry.h"
#include "testmain.h"

#include <QTest>
#include <QWidget>

using namespace quillmere;

class ScreenRegistryTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // The registry outlives each test, so every name is unregistered with an empty opener
        // afterwards.
        for (const QString& name : RegisteredScreens()) RegisterScreenOpener(name, {});
    }

    void opensARegisteredScreenWithItsArguments()
    {
        QWidget screen;
        ScreenArgs seen;
        RegisterScreenOpener(QStringLiteral("PairingEditor"), [&](const ScreenArgs& args) -> QWidget* {
            seen = args;
            return &screen;
        });
        test::MsgBoxRecorder boxes;
        // The opener receives the argument map unchanged, and the widget it returns comes back to
        // the caller.
        QCOMPARE(OpenRegisteredScreen(QStringLiteral("PairingEditor"), {{QStringLiteral("Round"), 2}}), &screen);
        QCOMPARE(seen.value(QStringLiteral("Round")).toInt(), 2);
        QVERIFY(boxes.empty());
        QVERIFY(IsScreenRegistered(QStringLiteral("PairingEditor")));
    }

    void aLaterOpenerReplacesTheFirstAndAnEmptyOneRemovesTheName()
    {
        QWidget first, second;
        RegisterScreenOpener(QStringLiteral("Golfers"), [&](const ScreenArgs&) { return &first; });
        RegisterScreenOpener(QStringLiteral("Golfers"), [&](const ScreenArgs&) { return &second; });
        QCOMPARE(OpenRegisteredScreen(QStringLiteral("Golfers")), &second);
        RegisterScreenOpener(QStringLiteral("Golfers"), {});
        QVERIFY(!IsScreenRegistered(QStringLiteral("Golfers")));
    }

    void anUnregisteredNameSaysSoAndOpensNothing()
    {
        test::MsgBoxRecorder boxes;
        QCOMPARE(OpenRegisteredScreen(QStringLiteral("TeeTimes"), {{QStringLiteral("Round"), 1}}), nullptr);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("The screen TeeTimes is not available in this version."));
        QCOMPARE(Msg::icon(boxes.last().style), Msg::Exclamation);
    }
};

QUILLMERE_TEST(ScreenRegistryTest)
#include "screenregistry_test.moc"

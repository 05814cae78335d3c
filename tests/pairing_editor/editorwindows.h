#pragma once
// The pairing and team editor driven as a person drives it: shared by the editor's tests.
#include "pairing_editor/frmsetup.h"
#include "pairings/frmfoursome.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QTest>

namespace quillmere::test {

// Opens the editor with its golfer pool (teams or pairings) and waits for it to be active.
inline frmSetup* openEditor(bool teams)
{
    auto* w = qobject_cast<frmSetup*>(frmSetup::OpenEditorWithPool(teams));
    if (w) {
        QApplication::setActiveWindow(w);
        (void)QTest::qWaitForWindowActive(w);
    }
    return w;
}

// Selects a pool entry with a click, as a person does before dragging it.
inline void pickFromPool(frmSetup* w, const QString& name)
{
    const auto found = w->lstPlayerPool->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    const QRect r = w->lstPlayerPool->visualItemRect(found.first());
    QTest::mouseClick(w->lstPlayerPool->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(w->lstPlayerPool->currentItem()->text(), name);
}

// Closes every editor and pairings window a test left open.
inline void closeEditorWindows()
{
    QList<QPointer<QWidget>> screens;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<frmSetup*>(top) || qobject_cast<frmFoursome*>(top)) screens << top;
    for (const QPointer<QWidget>& screen : screens) delete screen.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace quillmere::test

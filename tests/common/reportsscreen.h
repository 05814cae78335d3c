#pragma once
// The reports screen driven as a person drives it.
#include "clicks.h"
#include "reports/frmreports.h"
#include "shownreports.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace quillmere::test {

// The screen shown and active, as a person finds it.
inline bool ShowActive(frmReports& reports)
{
    reports.show();
    QApplication::setActiveWindow(&reports);
    return QTest::qWaitForWindowActive(&reports);
}

// A tab of the screen clicked, as a person brings it to the front.
inline void ClickTab(frmReports& reports, int tab)
{
    QTabBar* tabs = reports.SSTab1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
}

// "Teams - group by team", gross or net, viewed: the text of the one report shown (empty when
// the view showed none or more than one).
inline QString ViewTeamBoard(frmReports& reports, bool net)
{
    ShownReports shown;
    ClickOption(reports.optTeamOrInd[1]);
    ClickOption(reports.optGrossNet[net ? 1 : 0]);
    QTest::mouseClick(reports.cmdViewLeaders, Qt::LeftButton);
    return shown.count() == 1 ? shown.last().text() : QString();
}

}  // namespace quillmere::test

/*
 * Holds the installed main window link in a file-level pointer and forwards each of the three
 * steps to it, doing nothing while it is null.
 */
#include "mainwindowlink.h"

namespace quillmere {

namespace {
MainWindowLink* g_link = nullptr;
}

MainWindowLink* TheMainWindowLink()
{
    return g_link;
}

void SetMainWindowLink(MainWindowLink* link)
{
    g_link = link;
}

void SetMainWindowTournamentItems(bool enabled)
{
    if (g_link) g_link->SetTournamentItemsEnabled(enabled);
}

void ShowCurrentTournamentOnMainWindow(const QString& name)
{
    if (g_link) g_link->ShowCurrentTournament(name);
}

void ReturnToMainWindow()
{
    if (g_link) g_link->ShowAgain();
}

}  // namespace quillmere

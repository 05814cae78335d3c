/*
 * Keeps the installed main-window link in one file-local pointer, null until SetMainWindowLink
 * runs.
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

}  // namespace quillmere

#pragma once
// A stand-in for the main window that the screens return to.
#include "shell/mainwindowlink.h"

namespace quillmere::test {

// Installs itself as the main-window link while it lives and counts the returns.
struct MainWindowRecorder : MainWindowLink {
    MainWindowRecorder() { SetMainWindowLink(this); }
    ~MainWindowRecorder() override { SetMainWindowLink(nullptr); }
    MainWindowRecorder(const MainWindowRecorder&) = delete;
    MainWindowRecorder& operator=(const MainWindowRecorder&) = delete;

    int shown = 0;
    void SetTournamentItemsEnabled(bool) override {}
    void ShowCurrentTournament(const QString&) override {}
    void ShowAgain() override { ++shown; }
};

}  // namespace quillmere::test

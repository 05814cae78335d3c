#pragma once
// The services every window uses: message boxes, the unexpected-error box and the
// trap around an event handler, the hourglass, placement, and the file and folder
// choosers. Each service that would stop a test goes through a replaceable hook.
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>

#include "data/database.h"
#include "platform/help.h"
#include "platform/placement.h"

class QMessageBox;

namespace quillmere {

namespace Msg {
// A box's style: its buttons, its icon, its default button and the Help button, joined with |.
enum Style : int {
    // Buttons.
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    // Icons.
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    // Default button and the Help button.
    DefaultButton2 = 256,
    DefaultButton3 = 512,
    HelpButton = 16384,
};
constexpr Style operator|(Style a, Style b) { return Style(int(a) | int(b)); }

// Answers.
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;

// The parts of a style.
inline int buttons(int style) { return style & 7; }
inline int icon(int style) { return style & 112; }
}  // namespace Msg

// The program's name: the title of a box that is given none.
QString ProgramTitle();

// Makes the program's font the font of every window made after it: a narrow sans serif
// (Liberation Sans where installed) at 8.25 points, the size the windows' places are laid out for.
void UseProgramFont();

// Makes every captioned frame of the program draw its caption on the frame's top edge, the
// line broken behind the text; everything else keeps the application's style.
void UseProgramStyle();

struct MsgBoxCall {
    QString text;
    Msg::Style style = Msg::OkOnly;
    QString title;  // as shown: "Quillmere" when none was given
    int helpTopic = 0;
    QString helpSection;  // the section of the topic its Help button and F1 open, or empty for the top
};
using MsgBoxHook = std::function<int(const MsgBoxCall&)>;
// Replaces the message box; returns the previous hook. An empty hook restores the real box.
MsgBoxHook setMsgBoxHook(MsgBoxHook hook);

// Called by the program before its start shows anything. With QUILLMERE_QUIT_WHEN_SHOWN set
// (platform/whenshown.h), a box that the start shows before its window (an upgrade told, a
// database that could not be opened) is not waited on: its title and text are written to the
// standard output ("told <title>: <text>") and it is answered as Enter answers it, by its default
// button, so that such a start too reaches its window and ends.
void TellStartBoxesWhenQuittingAtShow();

// The box MsgBox shows for a call, made and not shown: its title with room for the title bar,
// text, icon, buttons (each with its answer in the property "answer") and Help button.
std::unique_ptr<QMessageBox> MakeMessageBox(const MsgBoxCall& call, QWidget* parent = nullptr);
// The least width of a message box whose title bar shows the whole title.
int MessageBoxTitleRoom(const QString& title);

// Shows a modal message box and returns the button chosen (Msg::Ok .. Msg::No).
// With a help topic (and Msg::HelpButton, which a topic implies) the Help button
// opens that topic, at its section where the place names one, and leaves the box open; F1 in
// the box opens the same.
int MsgBox(const QString& text, Msg::Style style = Msg::OkOnly, const QString& title = {}, HelpPlace help = {});

// "Unexpected error: " and the text, with the stop icon and the given title.
void ShowUnexpectedError(const QString& title, const QString& errorText);
// A database failure: a sentence about the file (in use, read-only, disk full) as it stands,
// any other failure as an unexpected error. A damaged file's sentence is followed by the advice
// of DamagedDatabaseAdvice, and the box's Help button opens the topic on restoring a backup.
void ShowDbError(const QString& title, const DbError& error);
// What to do about a damaged database, the sentence every box that tells of one ends with.
QString DamagedDatabaseAdvice();
// The Help topic on backing up and restoring the database.
inline constexpr int kRestoreHelpTopic = 12;
// Its section on a damaged database, which the Help button of every box that tells of one opens.
inline constexpr HelpPlace kDamagedDatabaseHelp{kRestoreHelpTopic, "damaged"};
// How many boxes have told of a damaged database file so far: a screen whose loading told of
// one does not open (SingleScreen).
unsigned DamagedFileReports();

// The hourglass: a wait pointer while the guard lives, restored when it goes.
class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    unsigned generation_;
};
// Returns the pointer to normal, whatever hourglasses are still alive.
void RestorePointer();
// True while an hourglass shows.
bool HourglassShowing();
// Called often from a long piece of work under the hourglass: about ten times a second the
// windows repaint and timers run. The user's keys and clicks wait until the work is over, so
// nothing can start a second run meanwhile; those aimed at a window that a modal window (the
// print preview, a message box) covers by then are dropped. Does nothing without an hourglass.
void KeepWindowsPainted();

// Runs an event handler; a failure (a database error or any other) shows the
// unexpected-error box with the title, returns the pointer to normal, and gives false.
template <class F>
bool Trap(const QString& title, F&& handler)
{
    try {
        handler();
        return true;
    } catch (const DbError& e) {
        RestorePointer();
        ShowDbError(title, e);
    } catch (const std::exception& e) {
        RestorePointer();
        ShowUnexpectedError(title, QString::fromUtf8(e.what()));
    }
    return false;
}

// File and folder choosers.
struct FileDialogCall {
    QString caption;
    QString dir;
    QString filter;  // empty for the folder chooser
};
using FileDialogHook = std::function<QString(const FileDialogCall&)>;
// The chosen file, or empty when cancelled. Filter as "Text files (*.txt);;All files (*)";
// names are matched without regard to case.
QString OpenFileDialog(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
// The chosen folder, or empty when cancelled.
QString ChooseFolder(QWidget* parent, const QString& caption, const QString& dir);
FileDialogHook setOpenFileHook(FileDialogHook hook);
FileDialogHook setChooseFolderHook(FileDialogHook hook);

}  // namespace quillmere

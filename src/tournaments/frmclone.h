#pragma once
// The clone screen: a new tournament made as a copy of an existing one, with its
// settings, rounds, flights, golfers with their round rows, and teams; without
// scores, carts, prizes, tee times or skins.
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillmere {

// The longest tournament name (the tournament editor's name box takes as many).
constexpr int kMaxTournamentNameLength = 40;

enum class CloneCheck { Ok, NoSource, BlankName, NameTooLong, NameInUse };

// The checks before a copy: a source is chosen, the new name is not blank (after
// trimming), not longer than 40 characters and not used by a tournament (names
// compare without regard to case).
CloneCheck CheckCloneNames(const QString& source, const QString& newName);

// Copies tournament `source` under `newName` in one transaction: a failure (DbError)
// leaves nothing behind. The name is stored as given; the checks above come first.
void CloneTournament(const QString& source, const QString& newName);

class frmClone : public QWidget {
    Q_OBJECT
public:
    explicit frmClone(QWidget* parent = nullptr);

    QComboBox* cmbTournament;
    QLineEdit* txtNewTournament;
    QLabel* lblSuccess;
    QPushButton* cmdCreate;
    QPushButton* cmdExit;

    void cmdCreate_Click();
    void cmdExit_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    bool exiting_ = false;
};

// Opens the clone screen (one at a time) and returns it; the caller (the main window's
// Tools, Clone Existing Tournament) hides itself. Exit or the close box shows the main
// window again through the main-window link.
frmClone* ShowCloneScreen();

}  // namespace quillmere

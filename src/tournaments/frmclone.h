#pragma once
// The clone screen: a new tournament made as a copy of an existing one, with its
// settings, rounds, flights, golfers with their round rows, and teams; without
// scores, carts, prizes, tee times or skins.
#include "tournaments/clonerules.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillmere {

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

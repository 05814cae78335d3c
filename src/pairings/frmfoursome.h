#pragma once
// The pairings screen: the current round's team and pairing methods with their
// men-and-ladies choices, the generators, the cart letters, the round selector, and the
// buttons that open the pairing and team editor, the cart editor and the team grid.
#include <QVector>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace quillmere {

class DataControl;
class UpDown;

class frmFoursome : public QWidget {
    Q_OBJECT
public:
    explicit frmFoursome(QWidget* parent = nullptr);
    ~frmFoursome() override;

    // Shows the pairings screen: the one that is hidden behind an editor comes back as it
    // was; otherwise a new one loads on the current round.
    static frmFoursome* Open();
    // The screen while it is loaded (null otherwise).
    static frmFoursome* instance();

    QGroupBox* fraTeams;
    QVector<QRadioButton*> optTeam;      // 0 to 3
    QCheckBox* chkMLMixTeam;
    QPushButton* cmdGenerateTeams;
    QPushButton* cmdEditTeams;
    QPushButton* cmdEditTeamHdcp;
    QGroupBox* frmGroups;
    QVector<QRadioButton*> optFoursome;  // 0 to 9
    QCheckBox* chkMLMixPairing;
    QPushButton* cmdGenerateGroups;
    QPushButton* cmdEdit;
    QPushButton* cmdGenerateCartAssignments;
    QPushButton* cmdEditCarts;
    QLabel* lblHelp;
    QLabel* Label2;
    QLabel* lblRound;
    UpDown* spnRound;
    QPushButton* cmdClose;
    DataControl* datProgramINI;

    void optFoursome_Click(int index);
    void optTeam_Click();
    void spnRound_UpClick();
    void spnRound_DownClick();
    void cmdEdit_Click();
    void cmdEditTeams_Click();
    void cmdEditCarts_Click();
    void cmdGenerateCartAssignments_Click();
    void cmdEditTeamHdcp_Click();
    void cmdGenerateGroups_Click();
    void cmdGenerateTeams_Click();
    void cmdClose_Click();

    // The selected options.
    int PairingMethodChosen() const;
    int TeamMethodChosen() const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();
    // Round 1 offers no method that needs an earlier round.
    void ApplyRoundRule();
    // Opens the pairing and team editor in its mode; this screen hides when it opened.
    void OpenEditorWithPool(bool teams);
    // Hides this screen behind a window of its own subsystem.
    void ShowInstead(QWidget* screen);

    bool unloaded_ = false;
};

}  // namespace quillmere

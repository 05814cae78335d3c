#pragma once
// The multi-round settings screen: the course, pairing and team sizes and the team
// scoring method of rounds 2 and later of the tournament the editor shows (the
// context's CurrentTournament). It changes nothing in the tournament context.
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillmere {

struct RoundWorkReport;

class DataCombo;
class DataControl;
class UpDown;

class frmTournamentRounds : public QWidget {
    Q_OBJECT
public:
    // returnToEditor: shows the tournament editor again when the screen closes.
    explicit frmTournamentRounds(std::function<void()> returnToEditor = {}, QWidget* parent = nullptr);
    ~frmTournamentRounds() override;

    DataControl* datTournamentRound;
    DataCombo* cmbCourseName;
    QLabel* lblRound;
    UpDown* spnRound;
    QLabel* lblGolfersPerTeam;
    UpDown* SpnGolfersPerTeam;
    QLabel* lblGolfersPerGroup;
    UpDown* spnGolfersPerGroup;
    QComboBox* cmbSelectRoundTeamScoring;
    QCheckBox* chkRoundScramble;
    QPushButton* cmdCancel;

    // The eleven team scoring methods of rounds 2 and later ("No Team Scoring" is round 1's only).
    static QStringList RoundTeamScoringMethods();

    void spnRound_UpClick();
    void spnRound_DownClick();
    void cmdCancel_Click();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_Load();
    void DeriveOneBallFlag();
    // A method picked for the round shown: false when it would take the round's typed one-ball
    // team scores or handicaps away and the user says No to the question.
    bool KeepsTypedTeamFigures(const QString& method);
    // The one-ball check: true when the pairing size had to be corrected (the move or close stops).
    bool PairingSizeCorrected();
    void StepGolfers(UpDown* spinner, QLabel* box, bool up);
    void MoveRound(bool up);
    // Tells once what the round's work after a change of its settings could not do.
    void TellRoundWork(const RoundWorkReport& work);

    std::function<void()> returnToEditor_;
    QLineEdit* methodField_;  // the stored method, kept when the list does not hold it
    bool closingByButton_ = false;
    bool unloaded_ = false;
};

}  // namespace quillmere

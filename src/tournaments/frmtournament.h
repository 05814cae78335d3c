#pragma once
// The tournament editor: browses, finds, adds, changes and deletes tournaments with
// their round-1 settings, and on leaving makes the shown tournament the current one.
#include "platform/recordscreen.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quillmere {

class DataCombo;
class DataControl;
class UpDown;
struct FormCheckInput;

class frmTournament : public RecordScreen {
    Q_OBJECT
public:
    // The entry of the main window: makes the editor (once), loads it and shows it.
    // The caller hides itself (frmMain::OpenScreen does both).
    static frmTournament* Open();
    // The editor while it is open, else null.
    static frmTournament* instance();

    // What the Multi-Round Settings and Set Up Flights buttons open; each is given the
    // editor, which hides itself afterwards. By default they open the multi-round settings
    // and the flights screen.
    static void setMultiRoundOpener(std::function<void(frmTournament*)> opener);
    static void setFlightsOpener(std::function<void(frmTournament*)> opener);

    ~frmTournament() override;

    // Public operations, named as the other screens call them.
    void ButtonReset();
    void DataHasChanged() override;
    bool FormCheck();
    void SetTournamentRounds();
    void ShowFlightType();
    void ShowMultiRounds();
    void EnableNextPrevious();
    // Makes the shown tournament current (context, settings row, main window label,
    // missing round rows); with switchItems the main window's 14 items are enabled.
    // False when it failed (the failure has been shown).
    bool CommitCurrentTournament(bool switchItems);

    // Window state.
    bool AddingTournament = false;
    int TournamentCount = 0;

    // Data controls.
    DataControl* datTournament = nullptr;
    DataControl* datTournamentRound = nullptr;

    // Controls, named as the window names them.
    QGroupBox* framTournamentName = nullptr;
    QLineEdit* txtTournamentName = nullptr;
    QGroupBox* framHandicap = nullptr;
    QCheckBox* chkAdjustHDCP = nullptr;
    QCheckBox* chkSlope = nullptr;
    QLineEdit* txtHdcpPercent = nullptr;
    QLineEdit* txtMinHdcp = nullptr;
    QLineEdit* txtMaxHdcp = nullptr;
    QGroupBox* framCallaway = nullptr;
    QListWidget* lstHdcpType = nullptr;
    std::array<QLineEdit*, 3> txtCallawayHH{};
    QLabel* lblCallawayHH = nullptr;
    QLabel* lblHiddenHoles = nullptr;
    std::array<QLineEdit*, 6> txtPeoriaHH{};
    std::array<QLabel*, 4> lblPeoria{};
    QGroupBox* framStableford = nullptr;
    QCheckBox* chkStableford = nullptr;
    std::array<QLineEdit*, 6> txtStablefordPts{};
    QGroupBox* framRounds = nullptr;
    QComboBox* cmbTieBreakMethod = nullptr;
    QGroupBox* framFlights = nullptr;
    QLabel* lblCurrentFilght = nullptr;
    QPushButton* cmdSetFlights = nullptr;
    QGroupBox* framGolfCourse = nullptr;
    QLabel* lblRound = nullptr;
    DataCombo* cmbCourseName = nullptr;
    QLabel* lblGolfersPerTeam = nullptr;
    UpDown* spnGolfersPerTeam = nullptr;
    QLabel* lblGolfersPerGroup = nullptr;
    UpDown* spnGolfersPerGroup = nullptr;
    QComboBox* cmbSelectTeamScoring = nullptr;
    QCheckBox* chkScramble = nullptr;
    QGroupBox* framTeams = nullptr;
    QLabel* lblNumOfRounds = nullptr;
    UpDown* spnNumOfRounds = nullptr;
    QPushButton* cmdTournamentRound = nullptr;
    QLabel* picTournament = nullptr;
    QGroupBox* frmSelect = nullptr;
    QListWidget* lstSelect = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancelFind = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The tags the window keeps with two controls.
    QString tournamentNameTag;  // the tournament to return to when an add is cancelled
    QString courseNameTag;      // "Warned" while the course warning is not to be given

public slots:
    void Load();
    void cmdAdd_Click();
    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdFind_Click();
    void cmdSelect_Click();
    void cmdCancelFind_Click();
    void cmdDelete_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdTournamentRound_Click();
    void cmdSetFlights_Click();

protected:
    bool canClose() override;
    bool suppressEditStart() const override;

private:
    explicit frmTournament(QWidget* parent = nullptr);
    void buildWindow();
    void connectControls();
    void StartEdit();              // the edit state by the rule of a typed character
    void Add();
    void Move(bool next);
    void AfterMove();              // the steps shared by the moves
    void ShowNumberLabels();       // number labels with their leading blank
    void ShowHdcpType(bool worstHoles);
    void SetFramesEnabled(bool enabled);
    void SetBrowseButtonsEnabled(bool enabled);
    void SpinUp(UpDown* spinner, QLabel* label, int highest);
    void SpinDown(UpDown* spinner, QLabel* label, int lowest, bool alwaysEdit);
    void CourseClicked(bool onList);
    void LeaveBox(QLineEdit* box);
    bool lookAtControl(QWidget* control, QEvent* event);  // check boxes and the three lists
    QString ShownName() const;     // the stored name of the shown row
    short ShownRounds() const;
    FormCheckInput FormValues() const;
};

}  // namespace quillmere

#pragma once
// The golfers screen: the golfers of the current tournament with their round row of the
// current round, added one at a time (members or not), browsed, found, corrected and
// deleted; the golfers of the shown pairing; the way to the bulk add of members.
#include "platform/recordscreen.h"

#include <QString>
#include <QStringList>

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
class ListCombo;
class UpDown;

class frmPlayers : public RecordScreen {
    Q_OBJECT
public:
    // Shows the golfers screen (made and loaded on first use) and returns it; the main
    // window is shown again when it closes.
    static frmPlayers* Open();
    // The open screen, or null.
    static frmPlayers* instance();

    ~frmPlayers() override;

    // The window's public operations.
    void ButtonReset();
    void DataHasChanged() override;
    void EnableNextPrevious();
    void FillMemberList();
    bool FormCheck();
    void SetPlayerRounds();
    void ShowIndex();
    void ShowTeamMembers();

    // The pairing as loaded (lblTeam's tag); the main window and the bulk add set it
    // to the caption after showing the screen.
    QString teamTag() const;
    void setTeamTag(const QString& tag);

    bool AddingGolfer = false;
    int GolferCount = 0;
    bool PairingChanged = false;

    QGroupBox* framGolfer;
    QLineEdit* txtGolferName;
    QComboBox* dbcGolferName;
    QLabel* lblIndex;
    QLineEdit* txtGolfer_Hdcp;
    ListCombo* cmbHandicap;
    ListCombo* cmbMensLadies;
    QLabel* lblFlight;
    DataCombo* dbcFlight;
    QCheckBox* chkCart;
    QCheckBox* chkPaid;
    QLineEdit* txtAmtPaidDetail;
    DataCombo* dbcTeeColour;
    ListCombo* cmbSkins;
    QLabel* lblTeam;
    UpDown* spnGroup;
    QLabel* lblRound;
    UpDown* spnRound;
    QListWidget* lstTeamMates;
    QLabel* PicGolfers;
    QGroupBox* frmSelect;
    QListWidget* lstSelect;
    QPushButton* cmdSelect;
    QPushButton* cmdCancelFind;
    QPushButton* cmdAdd;
    QPushButton* cmdAddFromMembers;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdFind;
    QPushButton* cmdPrevious;
    QPushButton* cmdNext;
    QPushButton* cmdCancel;
    QLabel* lblHelp;

    DataControl* datPlayer;
    DataControl* datRounds;

    void setEditing(bool editing) override;

protected:
    bool suppressEditStart() const override;
    bool canClose() override;
    bool keyPreview(QKeyEvent* event) override;

private:
    frmPlayers();
    void build();
    void wire();
    void Load();
    void Activate();
    void Add();
    void Save();
    void CloseOrCancel();
    void Delete();
    void Find();
    void Select();
    void CancelFind();
    void step(bool forward);
    void AddFromMembers();
    void MemberPicked();
    void PairingSpin(bool up);
    void RoundSpin(bool up);
    void startEdit();
    void afterMove();
    void endFind();
    void unloadWindow();
    void showNameBox(bool combo);
    void pointTeeList();
    QString storedName() const;
    int pairingShown() const;
    // Whether the golfer shown has a row in the round shown (a golfer being added always will).
    bool roundRowShown() const;
    // Saves the golfer shown, with the tournament's rounds worked out again; throws DbError,
    // having written nothing. Returns what of the rounds could not be worked out (RoundWorkMessage).
    QString writeGolfer(const QString& name, int pairing, bool teamStep);

    QString nameTag_;  // the golfer to come back to when an Add is cancelled, or "NoGolfers"
};

}  // namespace quillmere

#pragma once
// The pairing and team editor: the current round's pairings or teams four at a time
// beside the pool of golfers in none; golfers are dragged between the pool and the slots,
// and every drop is written at once.
#include "data/figure.h"

#include <QWidget>
#include <array>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMimeData;
class QPushButton;

namespace quillmere {

class DataCombo;

class frmSetup : public QWidget {
    Q_OBJECT
public:
    explicit frmSetup(QWidget* parent = nullptr);
    ~frmSetup() override;

    // The one editor, made (and loaded, in team mode) on first use; shown by the caller.
    static frmSetup* Open();
    // Opens the editor on its first page in pairing or team mode, shows it and fills its
    // pool; returns it, or null when it did not open.
    static QWidget* OpenEditorWithPool(bool teams);

    // Pairing mode: shows pairings StartFoursome .. StartFoursome + 3 of the current round.
    void FillFoursomes(int StartFoursome);
    // Team mode: shows teams StartTeam .. StartTeam + 3 of the current round, adding the
    // team rows the round lacks up to the last of them.
    void FillTeams(int StartTeam);

    // The data a drag from a slot or from the pool carries (null for an empty slot, and for the
    // pool when no entry of it is selected).
    QMimeData* SlotDragData(int frame, int slot) const;
    QMimeData* PoolDragData() const;
    // What a drop onto slot `slot` of frame `frame`, or onto the pool, does.
    void DropOnSlot(int frame, int slot, const QMimeData* data);
    void DropOnPool(const QMimeData* data);

    QLabel* lblTeamFoursome;
    std::array<QGroupBox*, 4> framGroup{};
    std::array<QLabel*, 4> lblGroup{};
    // Name and handicap slots of frame k: lblGroupN[k][s], lblHdcpN[k][s], s = 0..5.
    std::array<std::array<QLabel*, 6>, 4> lblGroupN{};
    std::array<std::array<QLabel*, 6>, 4> lblHdcpN{};
    std::array<QLabel*, 4> lblTeamHdcp{};
    std::array<QLabel*, 4> lblTeamHandicap{};
    std::array<QLabel*, 4> lblMembers{};
    std::array<QLineEdit*, 4> txtTeamName{};
    std::array<QLabel*, 4> lblTees{};
    std::array<QComboBox*, 4> cmbMensLadies{};
    std::array<QLabel*, 4> lblSkins{};
    std::array<QComboBox*, 4> cmbSkins{};
    std::array<QLabel*, 4> lblFlight{};
    std::array<DataCombo*, 4> cmbFlight{};
    QListWidget* lstPlayerPool;
    QPushButton* cmdResortGolfers;
    QPushButton* cmdPrevious;
    QPushButton* cmdNext;
    QPushButton* cmdClearAll;
    QPushButton* cmdClose;

    void cmdResortGolfers_Click();
    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdClearAll_Click();
    void cmdClose_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool teamMode() const;
    int pageStart() const;
    int shownSlots() const;
    int slotsShown_ = 0;  // the places shown in each frame (0: none yet)
    // Shows slot rows 0 .. n - 1 and puts the average rows under the last.
    void showSlots(int n);
    void fillPool();
    void showAverage(int frame, bool numberText);
    // The handicap of the golfer in a slot (empty while his card cannot be worked out), shown
    // as number text or as plain digits.
    std::array<std::array<Figure, 6>, 4> slotHandicap_{};
    void showSlotHandicap(int frame, int slot, const Figure& handicap, bool numberText);
    // Moves a slot's golfer's handicap to another slot, the first left empty.
    void moveSlotHandicap(int fromFrame, int fromSlot, int frame, int slot);
    // How many of the frame's shown slots hold a golfer.
    int membersShown(int frame) const;
    // Team mode: the frame's average shows the team's handicap as stored (nothing while it
    // cannot be worked out).
    void showTeamHandicap(int frame, int team);
    // Clear All: the pool refilled and the page emptied, numbered from 1.
    void clearPage();
    // Team mode: writes the details of the four teams shown back into their rows, and tells
    // what of the round could not be worked out where that followed.
    void SaveShownTeams();
    void dropOnSlotTeams(int frame, int slot, int sourceFrame, int sourceSlot);
    void dropOnPoolTeams(int sourceFrame, int sourceSlot);
    void startDrag(QWidget* source);
    void forgetPoolSelection();
    bool unloaded_ = false;
    bool poolPressOnEntry_ = false;  // the mouse went down on an entry of the pool, not beside them
    // Team mode: the frames show the teams of their numbers, to be written back when the page
    // is left (not a page that never filled, nor one already written by Close).
    bool teamsToSave_ = false;
};

}  // namespace quillmere

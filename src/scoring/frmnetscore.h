#pragma once
// The scorecard screen: one card at a time of the current round (a golfer's card, or a
// team's card in a one-ball round), hole scores typed in, the net and Stableford rows
// worked out as the holes are left, Save, the round spinner, finding a card by name, and
// blank scorecards with the handicap strokes marked.
#include "platform/recordscreen.h"
#include "scoring/cards.h"

#include <QLineEdit>
#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace quillmere {

class DataControl;
class UpDown;

// A score box: a digit typed is the hole's score, wherever the caret is and whatever is
// selected; 0 and 2 to 9 move on at once, 1 waits for a second digit (10 to 19), the arrows
// move between the holes, anything else beeps.
class ScoreBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ScoreBox(QWidget* parent = nullptr);

    std::function<void(int key)> arrow;  // Left or Right
    std::function<void()> leaving;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool pendingOne_ = false;  // a 1 typed as the score waits for its second digit
};

class frmNetScore : public RecordScreen {
    Q_OBJECT
public:
    // The scorecard screen, made and loaded on first use (not shown).
    static frmNetScore* Open();
    // The open screen, or null.
    static frmNetScore* instance();
    ~frmNetScore() override;

    // Binds the golfer cards (or, on a one-ball round, the team cards with members) of the
    // current round and shows the first. False when the round has no cards: that has been told,
    // and the screen is not to be shown.
    bool SetUpIndividuals();
    bool SetUpTeams();
    void ShowTeamMembers();

    // The state switches.
    void DataHasChanged() override;
    void ButtonReset();
    void EnableNextPrevious();

    bool CardChanged = false;
    int CardCount = 0;

    // Controls.
    QGroupBox* framTeamOrGolfer;
    QLabel* lblGolfer;
    QGroupBox* framMembers;
    std::array<QLabel*, 6> lblGroup1{};
    QGroupBox* framHdcp;
    QLabel* lblHandicapMethod;
    QLabel* lblHdcpMethod;
    QLabel* lblIndex1;
    QLabel* lblIndex;
    QLabel* lblSlope1;
    QLabel* lblCourseHdcp;
    QLabel* lblAdjHandicap;
    QLabel* lblAdjCourseHdcp;
    QGroupBox* framRound;
    QLabel* lblRound;
    UpDown* spnRound;
    QLabel* picScorecard;
    QGroupBox* frmSelect;
    QListWidget* lstSelect;
    QGroupBox* framTeamOrAll;
    std::array<QRadioButton*, 2> optTeamOrAll{};
    QPushButton* cmdSelect;
    QPushButton* cmdCancelFind;
    QGroupBox* framScore;
    std::array<QLabel*, 18> lblCoursePar{}, lblHdcp{}, lblNetScore{}, lblStablefordGrossScore{}, lblStablefordNetScore{};
    std::array<ScoreBox*, 18> txtScore{};
    QLabel* lblCourseParOut;
    QLabel* lblCourseParIn;
    QLabel* lblCourseParTotal;
    QLabel* lblScoreOut;
    QLabel* lblScoreIn;
    QLabel* lblScoreTotal;
    QLabel* lblNet;
    QLabel* lblNetScoreOut;
    QLabel* lblNetScoreIn;
    QLabel* lblNetScoreTotal;
    QLabel* lblStablefordGross;
    QLabel* lblStablefordGrossScoreOut;
    QLabel* lblStablefordGrossScoreIn;
    QLabel* lblStablefordGrossScoreTotal;
    QLabel* lblStablefordNet;
    QLabel* lblStablefordNetScoreOut;
    QLabel* lblStablefordNetScoreIn;
    QLabel* lblStablefordNetScoreTotal;
    QPushButton* cmdPrintScorecards;
    QPushButton* cmdPrevious;
    QPushButton* cmdNext;
    QPushButton* cmdSave;
    QPushButton* cmdFind;
    QPushButton* cmdCancel;
    QLabel* lblHelp;

    DataControl* datRound;

protected:
    bool canClose() override;
    bool suppressEditStart() const override;
    bool keyPreview(QKeyEvent* event) override;

private:
    frmNetScore();
    void build();
    void buildScoreFrame();
    void Load();

    // False when the round has no cards (told in a sentence): nothing is bound then.
    bool bindCards(const QString& sql, const QVariantList& values);
    void dressForKind(bool teams);
    void showCard();
    void showHandicaps(const Figure& courseHdcp, const Figure& adjHdcp);
    void showFigures(const StoredCardFigures& f, bool netRows);
    void showCourse(const std::optional<CourseHoles>& holes);
    void scoreLeft(int index);
    void fillSelectList();
    void chooseAllGolfers();
    CardKey currentKey() const;
    QString currentName() const;
    Holes typedScores() const;

    void Next();
    void Previous();
    void step(bool forward);
    void Find();
    void Select();
    void CancelFind();
    void endFind();
    void Save();
    // Escape while a card is edited: the stored card back, browsing again.
    void PutBackCard();
    void CloseScreen();
    void switchRound(bool up);
    void PrintScorecards();

    CardData card_;
    std::optional<CourseHoles> holes_;  // empty: the course has no pars for the card's sex
    bool cardShown_ = false;
};

}  // namespace quillmere

#pragma once
// The team grid: the names and playing handicaps of the current round's teams that have
// members, with the members of the team the cursor is on.
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace quillmere {

class DataControl;
class DataGrid;
class DataNavigator;

class frmTeamHdcp : public QWidget {
    Q_OBJECT
public:
    explicit frmTeamHdcp(QWidget* parent = nullptr);
    ~frmTeamHdcp() override;

    // Makes the one team grid (loading the round's teams) and returns it; the caller shows it.
    static frmTeamHdcp* Open();

    DataControl* datTeams;
    DataGrid* tdbgrdTeams;
    QListWidget* lstTeamMembers;
    QLabel* lblHandicapKind;  // whether the current team's handicap was typed here
    DataNavigator* navTeams;  // the bar of datTeams
    QPushButton* cmdClose;

    void datTeams_Reposition();
    void cmdClose_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();
    void showHandicapKind();
    bool unloaded_ = false;
};

// The grid's checks of a typed cell, by column (0 the name, 1 the handicap): false refuses
// the value (the cell keeps its old one). A name is cut to 25 characters and may not be
// empty; a handicap must be a whole number, and an empty one (or a lone minus sign) is 0.
bool CheckTeamCell(int column, QVariant& value);
// Whether a handicap cell's text reads as blank: empty, blanks or a lone minus sign.
bool TeamHandicapTextIsBlank(const QString& text);

}  // namespace quillmere

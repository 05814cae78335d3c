#pragma once
// The bulk add: club members moved from a pool into a list of golfers to be entered,
// and entered into the current tournament in one step with one set of defaults.
#include <QListWidget>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace quillmere {

class DataCombo;

// A list of names that takes a name dragged from its partner list and appends it.
class MemberList : public QListWidget {
    Q_OBJECT
public:
    explicit MemberList(QWidget* parent = nullptr);
    MemberList* partner = nullptr;
    // Moves the partner's current name to the end of this list (a beep when it has none).
    void takeFromPartner();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

class frmAddMembers : public QWidget {
    Q_OBJECT
public:
    // Shows the bulk add (made and loaded on first use), with the third tee of the
    // list chosen (the last when there are fewer), and returns it.
    static frmAddMembers* Open();
    static frmAddMembers* instance();
    ~frmAddMembers() override;

    MemberList* lstMembers;
    MemberList* lstGolfers;
    DataCombo* dbcTeeColour;
    QComboBox* cmbMensLadies;
    QComboBox* cmbHandicap;
    QComboBox* cmbSkins;
    QLabel* lblFlight;
    DataCombo* dbcFlight;
    QPushButton* cmdAddMembers;
    QPushButton* cmdCancel;

    // Moves the double-clicked list's current name to the end of the other list.
    void moveCurrent(MemberList* from);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmAddMembers();
    void Load();
    void AddMembers();
    void Close();
    void backToGolfers();
    bool closingByCode_ = false;
};

}  // namespace quillmere

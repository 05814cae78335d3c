#pragma once
// The flights screen: the flight method of the tournament the editor shows (the
// context's CurrentTournament), stored as soon as it is chosen; the generated ranges
// of methods 1 and 2 in an editable grid; the user-defined flight names of method 3.
#include <QVariant>
#include <QVector>
#include <QWidget>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace quillmere {

class DataControl;
class DataGrid;
class UpDown;

// What the flights screen needs of the tournament editor.
struct FlightScreenLink {
    std::function<bool()> stableford;                       // its chkStableford is ticked
    std::function<void(const QString&)> setCurrentFlight;   // writes its lblCurrentFilght
    std::function<void()> returnToEditor;                   // shows it again
};

class frmFlight : public QWidget {
    Q_OBJECT
public:
    explicit frmFlight(FlightScreenLink link = {}, QWidget* parent = nullptr);
    ~frmFlight() override;

    QGroupBox* framFlights;
    QVector<QRadioButton*> optFlight;  // 0 to 3, index = method
    QGroupBox* framNumOfFlights;
    QLabel* lblFlight;
    UpDown* spnFlight;
    QPushButton* cmdGenFlight;
    QGroupBox* framFlight;
    QLineEdit* txtFlightName;
    QPushButton* cmdAddFlight;
    QPushButton* cmdDeleteFlight;
    QListWidget* lstFlights;
    DataGrid* tdbgrdFlight;
    DataControl* datTournament;
    DataControl* datFlight;
    QPushButton* cmdCancel;

    void optFlight_Click(int index);
    void cmdGenFlight_Click();
    void cmdAddFlight_Click();
    void cmdDeleteFlight_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_Load();
    // Whether the grid's current flight may take this name: no other flight of its kind has it
    // (letter case aside); otherwise says so, as the list of user-defined flights does.
    bool FlightNameFree(const QString& name);
    void FlightNameMissing();  // a name of blanks alone, or none, is refused with the editor's box
    void SetFlightSource(int method);
    void showStoredMethod();  // the option of the method the tournament's row holds
    void addListedFlight(const QString& name, const QVariant& id);  // an item of lstFlights, its row's ID kept
    bool stableford() const;
    void WriteBackToEditor();

    FlightScreenLink link_;
    bool unloaded_ = false;
};

}  // namespace quillmere

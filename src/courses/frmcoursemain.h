#pragma once
// The course editor: one course at a time with its two hole rows and four tee rows,
// created, browsed, found, checked and corrected on save, and deleted.
#include "courses/courserules.h"
#include "platform/recordscreen.h"

#include <QLineEdit>
#include <QPointer>
#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace quillmere {

class DataControl;
class UpDown;

// A box of the course screen's grids and name fields, with its own key, focus
// and leaving rules handed in by the window.
class CourseBox : public QLineEdit {
    Q_OBJECT
public:
    explicit CourseBox(QWidget* parent = nullptr);

    // A typed character; the rule decides whether it goes in and the focus moves on.
    std::function<KeyOutcome(QChar)> keyRule;
    // An arrow key; the rule returns true when it handled the key.
    std::function<bool(int key)> keyDown;
    std::function<void()> gotFocus;
    std::function<void()> leaving;
    // The 1s typed since the box got the focus (the hole-handicap boxes).
    QString ones;
    // The characters the box takes however they arrive, typed, pasted or dropped (unset: all).
    std::function<bool(QChar)> takes;

    // Moves the focus to the next box in the tab order, as a Tab keystroke does.
    void moveOn();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void keepTaken();
    QString before_;
};

class frmCourseMain : public RecordScreen {
    Q_OBJECT
public:
    // Shows the course editor (made on first use) and hides the caller, which is
    // shown again when the editor closes.
    static void Open(QWidget* caller);
    // The open editor, or null.
    static frmCourseMain* instance();

    ~frmCourseMain() override;

    // The window's public operations.
    void EnableNextPrevious();
    void ButtonReset();
    void DataHasChanged() override;
    bool FormCheck();
    void ShowHoles(const QString& course);
    void ShowTees();

    // Window-level values.
    bool AddingCourse = false;
    int CourseCount = 0;

    // Controls.
    QGroupBox* framCourse;
    QGroupBox* framAddress;
    QGroupBox* framContact;
    QGroupBox* framNotes;
    QGroupBox* framParHdcp;
    QGroupBox* framSlope;
    QGroupBox* frmSelect;
    QLabel* picCourse;
    CourseBox* txtCourseName;
    std::array<CourseBox*, 4> txtCourse_Address{};
    CourseBox* txtGolf_Pro;
    CourseBox* txtCourse_Phone_Number;
    CourseBox* txtNotes;
    std::array<CourseBox*, 18> txtMens_Par{}, txtLadies_Par{}, txtMens_Hdcp{}, txtLadies_Hdcp{};
    QLabel* lblMensParOut;
    QLabel* lblMensParIn;
    QLabel* lblMensParTotal;
    QLabel* lblLadiesParOut;
    QLabel* lblLadiesParIn;
    QLabel* lblLadiesParTotal;
    std::array<CourseBox*, 4> txtTeeColour{}, txtMens_Slope{}, txtLadies_Slope{}, txtMensRating{}, txtLadiesRating{};
    std::array<QLabel*, 4> lblTee{};
    QLabel* lblNumOfTees;
    UpDown* spnNumOfTees;
    QListWidget* lstSelect;
    QPushButton* cmdPrevious;
    QPushButton* cmdNext;
    QPushButton* cmdAdd;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdFind;
    QPushButton* cmdCancel;
    QPushButton* cmdSelect;
    QPushButton* cmdCancelFind;
    QLabel* lblHelp;

    // The seven bound sources.
    DataControl* datCourse;
    DataControl* datHoles1;
    DataControl* datHoles2;
    std::array<DataControl*, 4> datTeeColour{};

protected:
    bool suppressEditStart() const override;
    bool canClose() override;

private:
    explicit frmCourseMain(QWidget* caller);

    void buildCourseFrames();
    void buildHoleGrid();
    void buildTeeGrid();
    void buildButtons();
    void setTabOrder();
    void bindSources();
    void wireRules();

    void Load();
    void Add();
    void CloseOrCancel();
    void Save();
    void Find();
    void Select();
    void CancelFind();
    void Next();
    void Previous();
    void Delete();
    void step(bool forward);
    void SpinUp();
    void SpinDown();
    void spin(bool up);

    void parRefresh();
    void parSums(bool mens);
    void parLeft(bool mens, int hole);
    void hdcpLeft(int hole);
    void applyTeeLayout(const TeeLayout& layout);
    void showColumn(int k, bool shown);
    void endFind();
    void unloadWindow();
    void showCaller();
    QString storedCourseName() const;
    CourseEntries entries() const;
    void setEntries(const CourseEntries& e);
    void writeCourse(const QString& name);
    std::array<CourseBox*, 18>& holeRow(int row);
    std::array<CourseBox*, 4>& slopeRow(bool mens);
    QList<DataControl*> sources() const;
    QList<QGroupBox*> editFrames() const;

    QPointer<QWidget> caller_;
    QString rememberedCourse_;  // the course to show again when an add is cancelled
};

}  // namespace quillmere

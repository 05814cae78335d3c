#pragma once
// The course editor: one course at a time with its two hole rows and four tee rows,
// created, browsed, found, checked and corrected on save, and deleted.
#include "courses/courserules.h"
#include "platform/recordscreen.h"

#include <QLineEdit>
#include <QPointer>
#include <array>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace quillmere {

class DataControl;
class UpDown;
struct RoundWorkReport;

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
    QLineEdit* txtCourseName;
    std::array<QLineEdit*, 4> txtCourse_Address{};
    QLineEdit* txtGolf_Pro;
    QLineEdit* txtCourse_Phone_Number;
    QLineEdit* txtNotes;
    std::array<QLineEdit*, 18> txtMens_Par{}, txtLadies_Par{}, txtMens_Hdcp{}, txtLadies_Hdcp{};
    QLabel* lblMensParOut;
    QLabel* lblMensParIn;
    QLabel* lblMensParTotal;
    QLabel* lblLadiesParOut;
    QLabel* lblLadiesParIn;
    QLabel* lblLadiesParTotal;
    std::array<QLineEdit*, 4> txtTeeColour{}, txtMens_Slope{}, txtLadies_Slope{}, txtMensRating{}, txtLadiesRating{};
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
    RoundWorkReport writeCourse(const QString& name, const QVariantList& figuresBefore);
    std::array<QLineEdit*, 18>& holeRow(int row);
    std::array<QLineEdit*, 4>& slopeRow(bool mens);
    QList<DataControl*> sources() const;
    QList<QGroupBox*> editFrames() const;

    QPointer<QWidget> caller_;
    QString rememberedCourse_;  // the course to show again when an add is cancelled
};

}  // namespace quillmere

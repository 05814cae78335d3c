#pragma once
// The member database: the club's members with their index, an inactive flag, address,
// phones and notes, added, browsed, found, corrected and deleted one at a time.
#include "platform/recordscreen.h"

#include <QPointer>
#include <QVector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace quillmere {

class DataControl;

class frmMember : public RecordScreen {
    Q_OBJECT
public:
    // Shows the member screen (made on first use) and returns it; the main window is shown
    // again when it closes.
    static frmMember* Open();
    // The open screen, or null.
    static frmMember* instance();

    ~frmMember() override;

    // The window's public operations.
    void DataHasChanged() override;
    void ButtonReset();
    bool FormCheck();

    bool AddingMember = false;
    int MemberCount = 0;

    QGroupBox* framMember;
    QGroupBox* framAddress;
    QGroupBox* framPhone;
    QGroupBox* frmSelect;
    QLabel* picMember;
    QLineEdit* txtGolfers_Name;
    QLineEdit* txtHandicap;
    QCheckBox* chkActive;
    QLineEdit* txtMemberNumber;
    QLineEdit* txtAddress;
    QLineEdit* txtAddress2;
    QLineEdit* txtAddress3;
    QLineEdit* txtAddress4;
    QLineEdit* txtHome_Phone;
    QLineEdit* txtWork_Phone;
    QLineEdit* txtFax;
    QLineEdit* txtEmail;
    QLineEdit* txtCompany_Group;
    QLineEdit* txtHome_Course;
    QPlainTextEdit* txtNotes;
    QListWidget* lstSelect;
    QPushButton* cmdAdd;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdFind;
    QPushButton* cmdCancel;
    QPushButton* cmdPrevious;
    QPushButton* cmdNext;
    QPushButton* cmdSelect;
    QPushButton* cmdCancelFind;
    QLabel* lblHelp;

    DataControl* datGolfer;

protected:
    bool suppressEditStart() const override;
    bool canClose() override;
    bool keyPreview(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    frmMember();
    void build();
    void Load();
    void Add();
    void Save();
    void CloseOrCancel();
    void Delete();
    void Find();
    void Select();
    void CancelFind();
    void step(bool forward);
    void positionRule();
    void endFind();
    void showMember(const QString& name);
    void unloadWindow();
    QString storedName() const;
    QVector<QWidget*> arrowChain() const;

    QString rememberedName_;
};

}  // namespace quillmere

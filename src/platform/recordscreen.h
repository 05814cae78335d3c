#pragma once
// The record screen: the browse and edit states, the close box refused while a
// record is being edited, the window's key preview, and the Escape and default buttons.
#include "platform/entrybox.h"

#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>
class QAbstractButton;
class QKeyEvent;

namespace quillmere {

class DataControl;

class RecordScreen : public QWidget {
    Q_OBJECT
public:
    explicit RecordScreen(QWidget* parent = nullptr);
    ~RecordScreen() override;

    // The buttons the two states switch (any may be null).
    void setStateButtons(QAbstractButton* add, QAbstractButton* del, QAbstractButton* find, QAbstractButton* prev,
                         QAbstractButton* next, QAbstractButton* save, QAbstractButton* closeButton);
    // Browse: Add, Delete, Find, Previous and Next enabled, Save disabled, "&Close".
    // Edit: Save enabled, the rest disabled, "&Cancel".
    virtual void setEditing(bool editing);
    bool editing() const { return editing_; }

    // The window's default button (Enter clicks it) and cancel button (Escape clicks it),
    // each only while it is visible and enabled, e.g. Select and Cancel of a find list.
    void setDefaultButton(QAbstractButton* button);
    void setCancelButton(QAbstractButton* button);

    // A data control whose pending edits are discarded when the screen closes
    // (its Validate on unload answers "do not save"); the screen unloads it on close.
    void addDataControl(DataControl* control);

    // The title of the "You Must Save Changes." box (the window title when empty), and its text
    // where the screen offers more than Save (the scorecard's Escape).
    void setSaveChangesTitle(const QString& title) { saveChangesTitle_ = title; }
    void setSaveChangesText(const QString& text) { saveChangesText_ = text; }

    // Closes the window by the program's own way out (its Close button, an empty table), which
    // canClose() tells from the close box by closingByCode().
    void closeByCode();

    // Called for a typed character (other than Enter and Escape) or a change the user makes to
    // a box without a key (a paste from its menu, a drop) unless suppressEditStart() says not,
    // and for the Delete key in every state. The default enters the edit state.
    virtual void DataHasChanged();

protected:
    // Whether the close box may close the window; the default refuses while editing.
    virtual bool canClose();
    // True from closeByCode() on: the close is the program's own, not the close box.
    bool closingByCode() const { return closingByCode_; }
    // True while typing must not start editing (a record being added, a find list shown).
    virtual bool suppressEditStart() const { return false; }

    // The window's look at every key before its controls: true swallows the key.
    // Enter moves on as Tab does, Escape is swallowed, typing and the Delete key start
    // editing; an Alt+letter no command took is swallowed.
    virtual bool keyPreview(QKeyEvent* event);

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The screen's look at an event of one of its controls (see keyPreview).
    bool look(QWidget* control, QEvent* event);

    QPointer<QAbstractButton> add_, del_, find_, prev_, next_, save_, close_;
    QPointer<QAbstractButton> default_, cancel_;
    QVector<QPointer<DataControl>> controls_;
    QString saveChangesTitle_;
    QString saveChangesText_ = QStringLiteral("You Must Save Changes.");
    bool editing_ = false;
    bool closingByCode_ = false;
};

// Escape anywhere in the window clicks the button (a screen's Close button).
void SetEscapeButton(QWidget* window, QAbstractButton* button);
// Enter anywhere in the window clicks the button while it is enabled (a window's default
// button), except where the focus takes Enter itself: a button, or a grid.
void SetDefaultButton(QWidget* window, QAbstractButton* button);

}  // namespace quillmere

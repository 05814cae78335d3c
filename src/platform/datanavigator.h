#pragma once
// The bar of a data control as the user sees it: first, previous, the control's caption,
// next and last. The arrows move the control (what was typed and not written is dropped,
// as by any move) and turn off at either end.
#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;

namespace quillmere {

class DataControl;

class DataNavigator : public QWidget {
    Q_OBJECT
public:
    DataNavigator(DataControl* control, const QString& caption, QWidget* parent = nullptr);

    QString caption() const;
    QToolButton* firstButton() const { return first_; }
    QToolButton* previousButton() const { return previous_; }
    QToolButton* nextButton() const { return next_; }
    QToolButton* lastButton() const { return last_; }

private:
    void follow();
    QPointer<DataControl> control_;
    QToolButton* first_;
    QToolButton* previous_;
    QLabel* caption_;
    QToolButton* next_;
    QToolButton* last_;
};

}  // namespace quillmere

#pragma once
// The up-down spinner: two arrows beside a box or label; the window handles the
// up and down events, and SpinnerLimit answers a push past a limit.
#include <QString>
#include <QWidget>

class QToolButton;

namespace quillmere {

class UpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString tag MEMBER tag)
public:
    explicit UpDown(QWidget* parent = nullptr);

    // Free text the window keeps with the spinner ("warned" for the round spinners).
    QString tag;

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }
    // Lets go of an arrow held down, so that it stops repeating.
    void release();

signals:
    void UpClick();
    void DownClick();

private:
    void push(bool up);
    QToolButton* up_;
    QToolButton* down_;
};

// A push past a limit: a beep. When explain is true, the first refused push beeps and
// sets the tag to "warned"; the next shows the message (information icon) and clears it.
void SpinnerLimit(UpDown* spinner, bool explain, const QString& message = {}, const QString& title = {});

}  // namespace quillmere

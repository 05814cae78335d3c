#include "services.h"

#include "help.h"
#include "whenshown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

namespace quillmere {

namespace {
MsgBoxHook& msgBoxHook()
{
    static MsgBoxHook h;
    return h;
}
FileDialogHook& openFileHook()
{
    static FileDialogHook h;
    return h;
}
FileDialogHook& chooseFolderHook()
{
    static FileDialogHook h;
    return h;
}

struct ButtonSpec {
    QMessageBox::StandardButton button;
    int answer;
};

QVector<ButtonSpec> buttonsOf(int style)
{
    switch (Msg::buttons(style)) {
    case Msg::OkCancel: return {{QMessageBox::Ok, Msg::Ok}, {QMessageBox::Cancel, Msg::Cancel}};
    case Msg::AbortRetryIgnore:
        return {{QMessageBox::Abort, Msg::Abort}, {QMessageBox::Retry, Msg::Retry}, {QMessageBox::Ignore, Msg::Ignore}};
    case Msg::YesNoCancel:
        return {{QMessageBox::Yes, Msg::Yes}, {QMessageBox::No, Msg::No}, {QMessageBox::Cancel, Msg::Cancel}};
    case Msg::YesNo: return {{QMessageBox::Yes, Msg::Yes}, {QMessageBox::No, Msg::No}};
    case Msg::RetryCancel: return {{QMessageBox::Retry, Msg::Retry}, {QMessageBox::Cancel, Msg::Cancel}};
    default: return {{QMessageBox::Ok, Msg::Ok}};
    }
}

int showRealBox(const MsgBoxCall& call)
{
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(call, QApplication::activeWindow());
    box->exec();
    if (QAbstractButton* clicked = box->clickedButton(); clicked && clicked->property("answer").isValid())
        return clicked->property("answer").toInt();
    // Closed without a button: the escape answer.
    const QVector<ButtonSpec> specs = buttonsOf(call.style);
    for (const ButtonSpec& s : specs)
        if (s.answer == Msg::Cancel) return Msg::Cancel;
    return specs.first().answer;
}

unsigned& hourglassGeneration()
{
    static unsigned g = 0;
    return g;
}
int& hourglassDepth()
{
    static int d = 0;
    return d;
}
// Since the windows last repainted during work under the hourglass; invalid when a new hourglass
// comes up, so that the first call of a run lets the windows repaint.
QElapsedTimer& sinceRepainted()
{
    static QElapsedTimer t;
    return t;
}
}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const MsgBoxCall& call, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(call.title);
    // Two-line messages may come joined by a line feed and a carriage return: one line break on the screen.
    QString shown = call.text;
    shown.replace(QLatin1String("\n\r"), QLatin1String("\n")).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box->setText(shown);
    if (call.helpTopic != 0) SetHelpTopic(box.get(), call.helpTopic, call.helpSection);
    switch (Msg::icon(call.style)) {
    case Msg::Critical: box->setIcon(QMessageBox::Critical); break;
    case Msg::Question: box->setIcon(QMessageBox::Question); break;
    case Msg::Exclamation: box->setIcon(QMessageBox::Warning); break;
    case Msg::Information: box->setIcon(QMessageBox::Information); break;
    default: break;
    }
    const QVector<ButtonSpec> specs = buttonsOf(call.style);
    QVector<QAbstractButton*> made;
    for (const ButtonSpec& s : specs) {
        made << box->addButton(s.button);
        made.last()->setProperty("answer", s.answer);
    }
    int defaultIndex = 0;
    if (call.style & Msg::DefaultButton3) defaultIndex = 2;
    else if (call.style & Msg::DefaultButton2) defaultIndex = 1;
    if (defaultIndex < made.size()) box->setDefaultButton(qobject_cast<QPushButton*>(made.at(defaultIndex)));
    // Escape: Cancel where there is one, else the only OK button.
    for (int i = 0; i < specs.size(); ++i) {
        if (specs.at(i).answer == Msg::Cancel || specs.size() == 1) box->setEscapeButton(made.at(i));
    }
    if ((call.style & Msg::HelpButton) || call.helpTopic != 0) {
        QAbstractButton* help = box->addButton(QMessageBox::Help);
        // The Help button opens the topic and leaves the box open.
        QObject::disconnect(help, nullptr, nullptr, nullptr);
        QObject::connect(help, &QAbstractButton::clicked, [topic = call.helpTopic, section = call.helpSection] {
            if (topic != 0) ShowHelpTopic(topic, section);
            else ShowHelpContents();
        });
    }
    // Wide enough that the title bar shows the whole title beside its icon and buttons, in the
    // larger bold type a title bar commonly uses. Last: setting the icon lays the box out anew.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        grid->addItem(new QSpacerItem(MessageBoxTitleRoom(call.title), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return box;
}

int MessageBoxTitleRoom(const QString& title)
{
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(std::max(titleFont.pointSizeF() * 1.35, 11.0));
    // The title bar's icon at the left and its three buttons at the right.
    return QFontMetrics(titleFont).horizontalAdvance(title) + 180;
}

void UseProgramFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
}

QString ProgramTitle()
{
    return QStringLiteral("Quillmere");
}

MsgBoxHook setMsgBoxHook(MsgBoxHook hook)
{
    return std::exchange(msgBoxHook(), std::move(hook));
}

void TellStartBoxesWhenQuittingAtShow()
{
    if (!QuittingWhenShown()) return;
    setMsgBoxHook([](const MsgBoxCall& call) {
        std::printf("told %s: %s\n", qPrintable(call.title), qPrintable(call.text));
        std::fflush(stdout);
        const std::unique_ptr<QMessageBox> box = MakeMessageBox(call);
        const QPushButton* chosen = box->defaultButton();
        return chosen ? chosen->property("answer").toInt() : int(Msg::Ok);
    });
}

int MsgBox(const QString& text, Msg::Style style, const QString& title, HelpPlace help)
{
    MsgBoxCall call;
    call.text = text;
    call.style = style;
    call.title = title.isEmpty() ? ProgramTitle() : title;
    call.helpTopic = help.topic;
    if (help.section) call.helpSection = QString::fromLatin1(help.section);
    if (msgBoxHook()) return msgBoxHook()(call);
    return showRealBox(call);
}

void ShowUnexpectedError(const QString& title, const QString& errorText)
{
    MsgBox(QStringLiteral("Unexpected error: ") + errorText, Msg::Critical, title);
}

namespace {
unsigned g_damagedFileReports = 0;
}  // namespace

void ShowDbError(const QString& title, const DbError& error)
{
    if (error.isDamagedProgramDatabase()) {
        ++g_damagedFileReports;
        MsgBox(error.text() + DamagedDatabaseAdvice(), Msg::Critical, title, kDamagedDatabaseHelp);
    } else if (error.isAboutTheFile()) {
        MsgBox(error.text(), Msg::Critical, title);
    } else {
        ShowUnexpectedError(title, error.text());
    }
}

QString DamagedDatabaseAdvice()
{
    return QStringLiteral("You may be able to repair the database or restore a previous version from a backup by "
                          "running the UTILITIES program. ");
}

unsigned DamagedFileReports()
{
    return g_damagedFileReports;
}

Hourglass::Hourglass() : generation_(hourglassGeneration())
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++hourglassDepth();
    sinceRepainted().invalidate();
}

Hourglass::~Hourglass()
{
    // After the application has gone (an hourglass ended with the program) there is no pointer.
    if (!QCoreApplication::instance()) return;
    if (generation_ != hourglassGeneration() || hourglassDepth() <= 0) return;
    --hourglassDepth();
    QApplication::restoreOverrideCursor();
}

namespace {
// While a statement waits for a file another program holds locked, the pointer is the hourglass;
// it returns when the event loop runs again, once the statement has finished or given up.
const bool g_waitUnderHourglass = [] {
    Database::setBusyHook([] {
        // Only the windows' thread has a pointer to show (the start opens the database on another).
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) return;
        // One for all the statements that wait before the loop runs; kept here, so that one the
        // loop never reached (the program ends meanwhile) is not left behind.
        static std::unique_ptr<Hourglass> waiting;
        if (waiting) return;
        waiting = std::make_unique<Hourglass>();
        QTimer::singleShot(0, [] { waiting.reset(); });
    });
    return true;
}();
}  // namespace

void RestorePointer()
{
    while (hourglassDepth() > 0) {
        --hourglassDepth();
        QApplication::restoreOverrideCursor();
    }
    ++hourglassGeneration();
}

bool HourglassShowing()
{
    return hourglassDepth() > 0;
}

void KeepWindowsPainted()
{
    static bool repainting = false;
    if (repainting || !HourglassShowing()) return;
    QElapsedTimer& since = sinceRepainted();
    if (since.isValid() && since.elapsed() < 100) return;
    repainting = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repainting = false;
    since.start();
}

QString OpenFileDialog(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    if (openFileHook()) return openFileHook()({caption, dir, filter});
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Names are matched without regard to case (the filter is left without QDir::CaseSensitive).
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

QString ChooseFolder(QWidget* parent, const QString& caption, const QString& dir)
{
    if (chooseFolderHook()) return chooseFolderHook()({caption, dir, {}});
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

FileDialogHook setOpenFileHook(FileDialogHook hook)
{
    return std::exchange(openFileHook(), std::move(hook));
}

FileDialogHook setChooseFolderHook(FileDialogHook hook)
{
    return std::exchange(chooseFolderHook(), std::move(hook));
}

}  // namespace quillmere

#pragma once
// The help file and its viewer: the contents, a keyword search, a page on using
// help, a topic by number, and F1 on any window (the focused control's topic, else
// the contents). Every request goes through one hook so that tests can see it.
#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;
class QUrl;

namespace quillmere {

// The application's help file (the program sets its folder's "pelvor.hlp" at start-up);
// the first call also installs the F1 handler (InstallHelpKey).
void SetHelpFile(const QString& path);
QString HelpFile();

// A place in the help file: a topic, at its top or at one of its sections (the name of an anchor
// in the topic's text, <a name="damaged"></a>), for a box that concerns one part of a long topic.
struct HelpPlace {
    int topic = 0;
    const char* section = nullptr;
    constexpr HelpPlace(int topic_ = 0, const char* section_ = nullptr) : topic(topic_), section(section_) {}
};

void ShowHelpContents();
// The topic, scrolled to the section when one is named.
void ShowHelpTopic(int topic, const QString& section = {});
void ShowHelpSearch();
void ShowHelpOnHelp();

struct HelpRequest {
    enum Kind { Contents, Topic, Search, OnHelp };
    Kind kind = Contents;
    int topic = 0;     // for Topic
    QString file;      // the help file asked for (empty for OnHelp before any Contents or Search)
    QString section;   // for Topic: the section of the topic, or empty for its top
};
using HelpHook = std::function<void(const HelpRequest&)>;
// Replaces the help viewer; returns the previous hook. An empty hook restores the viewer.
HelpHook setHelpHook(HelpHook hook);

// F1 while w (or a child of w) has the focus opens this topic (0 removes it), at the section when
// one is named.
void SetHelpTopic(QWidget* w, int topic, const QString& section = {});
int HelpTopicOf(const QWidget* w);
// While it lives, F1 on a box or dialog without a topic of its own opens this topic: for a
// command whose questions and choosers are its only windows.
class HelpTopicScope {
public:
    explicit HelpTopicScope(int topic);
    ~HelpTopicScope();
    HelpTopicScope(const HelpTopicScope&) = delete;
    HelpTopicScope& operator=(const HelpTopicScope&) = delete;

private:
    int previous_;
};
// Turns F1 context help off (and on again) for a window, e.g. one whose own menu
// handles F1, or while a tour has the menus switched off.
void SetContextHelp(QWidget* window, bool enabled);
// Gives every window of the program its F1, each when the focus first comes into it
// (once; later calls do nothing).
void InstallHelpKey();
// Gives one window (or screen) its F1 at once (once per window).
void InstallHelpKey(QWidget* window);

// One numbered topic of the help file.
struct HelpTopic {
    int number = 0;
    QString title;
    QStringList keywords;
    QString html;
};
// Reads the topics of a help file: each begins with
// <a name="N" title="..." keywords="a; b; c"></a> and runs to the next one.
QVector<HelpTopic> ReadHelpFile(const QString& path);

// The help window: contents, keyword search, using help, and one topic shown.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // The one help window, made on first use.
    static HelpWindow* instance();

    void load(const QString& path);
    QString file() const { return file_; }
    const QVector<HelpTopic>& topics() const { return topics_; }

    void showContents();
    // The topic, scrolled to its section when one is named and found.
    void showTopic(int number, const QString& section = {});
    void showSearch();
    void showUsingHelp();

    // Topics whose keyword (or title) begins with the text, without regard to case.
    QVector<int> search(const QString& text) const;

    // The topic of the page shown: 0 the contents, -1 the page on using help (or none yet).
    int currentTopic() const;
    QString currentText() const;
    QLineEdit* searchBox() const { return searchBox_; }
    QListWidget* resultList() const { return results_; }
    QTextBrowser* browser() const { return browser_; }

    QPushButton* backButton() const { return back_; }
    QPushButton* forwardButton() const { return forward_; }

private:
    explicit HelpWindow(QWidget* parent = nullptr);
    void fillResults();
    void present();
    // The page behind an address: a topic's number, "using" or the contents.
    QString pageHtml(const QString& page) const;
    void pageShown(const QUrl& url);

    QString file_;
    QVector<HelpTopic> topics_;
    QLineEdit* searchBox_;
    QListWidget* results_;
    QTextBrowser* browser_;
    QPushButton* back_;
    QPushButton* forward_;
};

}  // namespace quillmere

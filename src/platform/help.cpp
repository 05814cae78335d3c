#include "help.h"

#include "beep.h"
#include "entrybox.h"
#include "placement.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

namespace quillmere {

namespace {
const char* const kTopicProperty = "quillmereHelpTopic";
const char* const kSectionProperty = "quillmereHelpSection";
const char* const kNoHelpProperty = "quillmereNoContextHelp";

QString& helpFile()
{
    static QString f;
    return f;
}
// The file that "using help" passes on: set by Contents and Search only.
QString& lastShownFile()
{
    static QString f;
    return f;
}
HelpHook& helpHook()
{
    static HelpHook h;
    return h;
}

void request(const HelpRequest& r)
{
    if (helpHook()) {
        helpHook()(r);
        return;
    }
    HelpWindow* w = HelpWindow::instance();
    if (!r.file.isEmpty() && r.file != w->file()) w->load(r.file);
    switch (r.kind) {
    case HelpRequest::Contents: w->showContents(); break;
    case HelpRequest::Topic:
        // A topic asked for by a window: the list beside it shows every topic, on this one.
        w->searchBox()->clear();
        w->showTopic(r.topic, r.section);
        break;
    case HelpRequest::Search: w->showSearch(); break;
    case HelpRequest::OnHelp: w->showUsingHelp(); break;
    }
}

// The topic of the command running, for its boxes and dialogs (HelpTopicScope).
int& scopedTopic()
{
    static int topic = 0;
    return topic;
}

// The widget whose topic F1 on w opens within its window: w or the nearest of its parents with a
// topic. Null where none has one.
const QWidget* topicHolder(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (w->property(kTopicProperty).toInt() > 0) return w;
        if (w->isWindow()) break;
    }
    return nullptr;
}

// The window a box or dialog was opened over, else null.
const QWidget* windowBeneath(const QWidget* window)
{
    if (window->windowType() != Qt::Dialog || !window->parentWidget()) return nullptr;
    return window->parentWidget()->window();
}

// F1 on a control of a window: the control's topic (a box's own), else the running command's,
// else that of the screen a box stands over, else the contents.
bool helpKey(QWidget* target, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    // Only once per key press: at the widget the key is delivered to first.
    if (target != QApplication::focusWidget() && QApplication::focusWidget()) return false;
    QWidget* window = target->window();
    if (window->property(kNoHelpProperty).toBool()) return false;
    // A window with its own F1 command (a menu item) handles F1 itself, also while that item is off.
    for (const QAction* action : window->findChildren<QAction*>())
        if (action->shortcuts().contains(QKeySequence(Qt::Key_F1))) return false;
    const QWidget* holder = topicHolder(target);
    if (!holder && scopedTopic() > 0) {
        ShowHelpTopic(scopedTopic());
        return true;
    }
    for (const QWidget* beneath = window; !holder && (beneath = windowBeneath(beneath));)
        holder = topicHolder(beneath);
    if (holder) ShowHelpTopic(holder->property(kTopicProperty).toInt(), holder->property(kSectionProperty).toString());
    else ShowHelpContents();
    return true;
}

// The pages of the help window have addresses of their own ("help:contents", "help:using",
// "help:<topic number>"), so that the browser's history holds every page shown and Back and
// Forward walk it; each page is made from the help file when the browser asks for it.
const char* const kScheme = "help";

QUrl pageUrl(const QString& page)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    url.setPath(page);
    return url;
}

// The topic a page shows: its number; 0 for the contents; -1 for the page on using help, and
// before any page is shown.
int topicOf(const QUrl& page)
{
    const QString path = page.path();
    bool ok = false;
    const int number = path.toInt(&ok);
    if (ok) return number;
    return path.isEmpty() || path == QLatin1String("using") ? -1 : 0;
}

class HelpPage : public QTextBrowser {
public:
    using Maker = std::function<QString(const QString& page)>;
    HelpPage(QWidget* parent, Maker make) : QTextBrowser(parent), make_(std::move(make)) {}

    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type == QTextDocument::HtmlResource && name.scheme() == QLatin1String(kScheme)) return make_(name.path());
        return QTextBrowser::loadResource(type, name);
    }

private:
    Maker make_;
};

const char* const kUsingHelp =
    "<h2>Using help</h2>"
    "<p>The help window has three parts: the <b>Contents</b>, a list of every topic; the <b>Search</b> box, "
    "where you type the beginning of a word to list the topics it belongs to; and the page shown on the right.</p>"
    "<p>Click a topic in the list, or choose it and press Enter, to read it. Links in a page lead to other "
    "topics; <b>Back</b> returns to the page you read before, and <b>Forward</b> goes on again to the page you came "
    "back from.</p>"
    "<p>On any screen of the program, press <b>F1</b> to open the page of that screen, or of the box you are in "
    "where the box has a page of its own; in a message without a page of its own, F1 opens the page of the screen "
    "the message stands over. On the main window F1 opens the contents. A message's <b>Help</b> button opens its "
    "page at the part that concerns it. The topic of the page shown is the one chosen in the list; the contents and "
    "this page choose none.</p>";
}  // namespace

void SetHelpFile(const QString& path)
{
    helpFile() = path;
    // Naming the application's help file at start-up also gives every window its F1.
    InstallHelpKey();
}

QString HelpFile()
{
    return helpFile();
}

void ShowHelpContents()
{
    lastShownFile() = helpFile();
    request({HelpRequest::Contents, 0, helpFile(), {}});
}

void ShowHelpTopic(int topic, const QString& section)
{
    request({HelpRequest::Topic, topic, helpFile(), section});
}

void ShowHelpSearch()
{
    lastShownFile() = helpFile();
    request({HelpRequest::Search, 0, helpFile(), {}});
}

void ShowHelpOnHelp()
{
    request({HelpRequest::OnHelp, 0, lastShownFile(), {}});
}

HelpHook setHelpHook(HelpHook hook)
{
    return std::exchange(helpHook(), std::move(hook));
}

void SetHelpTopic(QWidget* w, int topic, const QString& section)
{
    if (!w) return;
    w->setProperty(kTopicProperty, topic);
    w->setProperty(kSectionProperty, section);
}

int HelpTopicOf(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        const int topic = w->property(kTopicProperty).toInt();
        if (topic > 0) return topic;
        if (w->isWindow()) break;
    }
    return 0;
}

HelpTopicScope::HelpTopicScope(int topic) : previous_(std::exchange(scopedTopic(), topic)) {}

HelpTopicScope::~HelpTopicScope()
{
    scopedTopic() = previous_;
}

void SetContextHelp(QWidget* window, bool enabled)
{
    if (window) window->setProperty(kNoHelpProperty, !enabled);
}

void InstallHelpKey()
{
    static bool installed = false;
    if (installed || !qApp) return;
    installed = true;
    // Each window gets its F1 when the focus first comes into it.
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        if (now) InstallHelpKey(now->window());
    });
    if (QWidget* focus = QApplication::focusWidget()) InstallHelpKey(focus->window());
}

void InstallHelpKey(QWidget* window)
{
    static const char* const kHelpKeyProperty = "quillmereHelpKey";
    if (!window || window->property(kHelpKeyProperty).toBool()) return;
    window->setProperty(kHelpKeyProperty, true);
    AddWindowLook(window, helpKey);
}

QVector<HelpTopic> ReadHelpFile(const QString& path)
{
    QVector<HelpTopic> topics;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return topics;
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression marker(
        QStringLiteral("<a\\s+name=\"(\\d+)\"\\s+title=\"([^\"]*)\"\\s+keywords=\"([^\"]*)\"\\s*>\\s*</a>"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression end(QStringLiteral("</body>"), QRegularExpression::CaseInsensitiveOption);
    QVector<QRegularExpressionMatch> marks;
    for (auto it = marker.globalMatch(text); it.hasNext();) marks << it.next();
    const qsizetype bodyEnd = [&] {
        const auto m = end.match(text);
        return m.hasMatch() ? m.capturedStart() : text.size();
    }();
    for (int i = 0; i < marks.size(); ++i) {
        const auto& m = marks.at(i);
        HelpTopic t;
        t.number = m.captured(1).toInt();
        t.title = m.captured(2);
        for (const QString& k : m.captured(3).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!k.trimmed().isEmpty()) t.keywords << k.trimmed();
        const qsizetype from = m.capturedEnd();
        const qsizetype to = i + 1 < marks.size() ? marks.at(i + 1).capturedStart() : bodyEnd;
        t.html = text.mid(from, to - from).trimmed();
        topics << t;
    }
    return topics;
}

HelpWindow* HelpWindow::instance()
{
    static QPointer<HelpWindow> window;
    if (!window) window = new HelpWindow;
    return window;
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Quillmere Help"));
    auto* left = new QVBoxLayout;
    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    auto* usingHelp = new QPushButton(QStringLiteral("&Using Help"), this);
    back_ = new QPushButton(QStringLiteral("&Back"), this);
    forward_ = new QPushButton(QStringLiteral("&Forward"), this);
    back_->setEnabled(false);
    forward_->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addWidget(usingHelp);
    left->addLayout(buttons);
    auto* searchLabel = new QLabel(QStringLiteral("&Search: type the beginning of a word"), this);
    left->addWidget(searchLabel);
    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName(QStringLiteral("txtSearch"));
    searchLabel->setBuddy(searchBox_);
    left->addWidget(searchBox_);
    results_ = new QListWidget(this);
    results_->setObjectName(QStringLiteral("lstTopics"));
    left->addWidget(results_);
    browser_ = new HelpPage(this, [this](const QString& page) { return pageHtml(page); });
    browser_->setObjectName(QStringLiteral("txtPage"));
    browser_->setOpenLinks(false);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(browser_, 2);
    resize(twips(11000), twips(7000));

    connect(contents, &QPushButton::clicked, this, &HelpWindow::showContents);
    connect(usingHelp, &QPushButton::clicked, this, &HelpWindow::showUsingHelp);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) { pageShown(url); });
    connect(searchBox_, &QLineEdit::textChanged, this, [this] { fillResults(); });
    auto open = [this](QListWidgetItem* item) {
        if (item) showTopic(item->data(Qt::UserRole).toInt());
    };
    connect(results_, &QListWidget::itemActivated, this, open);
    connect(results_, &QListWidget::itemClicked, this, open);
    connect(searchBox_, &QLineEdit::returnPressed, this, [this, open] {
        if (results_->count() > 0) open(results_->currentItem() ? results_->currentItem() : results_->item(0));
    });
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        bool ok = false;
        const int n = url.fragment().toInt(&ok);
        if (ok) showTopic(n);
    });
}

void HelpWindow::load(const QString& path)
{
    file_ = path;
    topics_ = ReadHelpFile(path);
    fillResults();
    // The pages of another file: the history of the old one goes, the page shown is read again.
    browser_->clearHistory();
    if (browser_->source().isValid()) browser_->reload();
}

QString HelpWindow::pageHtml(const QString& page) const
{
    if (page == QLatin1String("using")) return QString::fromUtf8(kUsingHelp);
    bool ok = false;
    const int number = page.toInt(&ok);
    if (ok)
        for (const HelpTopic& t : topics_)
            if (t.number == number) return t.html;
    QString html = QStringLiteral("<h2>Contents</h2><ul>");
    for (const HelpTopic& t : topics_)
        html += QStringLiteral("<li><a href=\"#%1\">%2</a></li>").arg(QString::number(t.number), t.title.toHtmlEscaped());
    html += QStringLiteral("</ul>");
    if (topics_.isEmpty()) html += QStringLiteral("<p>The help file could not be read.</p>");
    return html;
}

int HelpWindow::currentTopic() const
{
    return topicOf(browser_->source());
}

void HelpWindow::pageShown(const QUrl& url)
{
    // A topic shown is the one chosen in the list; another page (the contents, using help), or a
    // topic the list does not hold, chooses none.
    const int number = topicOf(url);
    int row = -1;
    for (int i = 0; number > 0 && i < results_->count(); ++i)
        if (results_->item(i)->data(Qt::UserRole).toInt() == number) row = i;
    results_->setCurrentRow(row);
}

void HelpWindow::present()
{
    if (!isVisible()) CentreWindow(this, 0);
    show();
    // Help asked for while a message box waits for an answer (its Help button) must be readable
    // beside the box: standing for the box, the window comes up in front and takes input.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this && windowHandle() && modal->windowHandle())
        windowHandle()->setTransientParent(modal->windowHandle());
    raise();
    activateWindow();
}

void HelpWindow::fillResults()
{
    results_->clear();
    const QString text = searchBox_->text().trimmed();
    const QVector<int> found = text.isEmpty() ? QVector<int>() : search(text);
    for (int i = 0; i < topics_.size(); ++i) {
        const HelpTopic& t = topics_.at(i);
        if (!text.isEmpty() && !found.contains(t.number)) continue;
        auto* item = new QListWidgetItem(t.title, results_);
        item->setData(Qt::UserRole, t.number);
    }
    pageShown(browser_->source());
}

QVector<int> HelpWindow::search(const QString& text) const
{
    QVector<int> found;
    const QString wanted = text.trimmed();
    if (wanted.isEmpty()) return found;
    for (const HelpTopic& t : topics_) {
        bool hit = false;
        QStringList words = t.keywords;
        words << t.title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        words << t.title;
        for (const QString& w : words)
            if (w.startsWith(wanted, Qt::CaseInsensitive)) hit = true;
        if (hit) found << t.number;
    }
    return found;
}

QString HelpWindow::currentText() const
{
    return browser_->toPlainText();
}

void HelpWindow::showContents()
{
    searchBox_->clear();
    browser_->setSource(pageUrl(QStringLiteral("contents")));
    present();
}

void HelpWindow::showTopic(int number, const QString& section)
{
    for (const HelpTopic& t : topics_) {
        if (t.number == number) {
            QUrl page = pageUrl(QString::number(number));
            if (!section.isEmpty()) page.setFragment(section);
            browser_->setSource(page);
            pageShown(browser_->source());  // also when it was the page shown already
            present();
            return;
        }
    }
    // An unknown topic shows the contents.
    showContents();
}

void HelpWindow::showSearch()
{
    present();
    searchBox_->setFocus();
    searchBox_->selectAll();
}

void HelpWindow::showUsingHelp()
{
    browser_->setSource(pageUrl(QStringLiteral("using")));
    present();
}

}  // namespace quillmere

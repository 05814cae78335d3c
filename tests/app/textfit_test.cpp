// The screens at the program's font: every caption fits the room its widget gives it,
// and no control runs into the edge of the frame or window that holds it.
#include "app/frmmain.h"
#include "courses/frmcoursemain.h"
#include "pairings/frmfoursome.h"
#include "platform/datanavigator.h"
#include "platform/help.h"
#include "shell/screenregistry.h"
#include "golfers/frmplayers.h"
#include "platform/services.h"
#include "mainwindowrecorder.h"
#include "recorders.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"
#include "tournaments/frmflight.h"
#include "tournaments/frmtournament.h"

#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QHeaderView>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QCheckBox>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QScopeGuard>
#include <functional>

using namespace quillmere;

namespace {

QString name(const QWidget* w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

// The text as drawn: without the mnemonic marks.
QString shown(QString text)
{
    return text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The height a text takes on the lines it needs within the width: broken between words, or
// anywhere in a word longer than a line.
int wrappedHeight(const QFont& font, const QString& text, int width)
{
    QTextLayout layout(text, font);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrap);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++lines) line.setLineWidth(width);
    layout.endLayout();
    return lines * QFontMetrics(font).height();
}

// Whether the widget's caption fits the room its widget gives it; why not, when it does not.
QString captionFault(QWidget* w)
{
    const QFontMetrics fm = w->fontMetrics();
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText) return {};
        QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        // A framed label without an indent of its own keeps half an "x" between its frame and a
        // text it aligns to a side.
        const int indent = label->indent() >= 0 ? label->indent()
                           : label->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 - label->margin()
                                                     : 0;
        if (indent > 0 && (label->alignment() & Qt::AlignLeft)) room.setLeft(room.left() + indent);
        if (indent > 0 && (label->alignment() & Qt::AlignRight)) room.setRight(room.right() - indent);
        const QString text = label->text();
        if (label->wordWrap()) {
            const QRect needed = fm.boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, text);
            if (needed.height() > room.height())
                return QStringLiteral("\"%1\" wraps to %2 px in %3 px").arg(text).arg(needed.height()).arg(room.height());
            return {};
        }
        int widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, fm.horizontalAdvance(line));
        if (widest > room.width()) return QStringLiteral("\"%1\" needs %2 px in %3 px").arg(text).arg(widest).arg(room.width());
        return {};
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (button->text().isEmpty()) return {};
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = button->text();
        opt.icon = button->icon();
        opt.iconSize = button->iconSize();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox*>(button)) contents = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<QRadioButton*>(button)) contents = QStyle::SE_RadioButtonContents;
        else if (!qobject_cast<QPushButton*>(button)) return {};
        QRect room = button->style()->subElementRect(contents, &opt, button);
        if (contents == QStyle::SE_PushButtonContents) room.adjust(2, 0, -2, 0);  // the focus frame
        const int needed = fm.horizontalAdvance(shown(button->text()));
        if (needed > room.width())
            return QStringLiteral("\"%1\" needs %2 px in %3 px").arg(button->text()).arg(needed).arg(room.width());
        // An option's caption keeps as much room from the frame's right edge as the option has at
        // its left, or a clear gap where the option stands further in.
        auto* frame = qobject_cast<QGroupBox*>(button->parentWidget());
        if (frame && contents != QStyle::SE_PushButtonContents &&
            button->x() + room.left() + needed > frame->width() - std::min(button->x(), 8))
            return QStringLiteral("\"%1\" touches the edge of its frame").arg(button->text());
        return {};
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // The closed list shows each of its entries whole, the longest too.
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = combo->isEditable();
        const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
        QStringList texts{combo->currentText()};
        for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
        for (const QString& text : texts) {
            const int needed = fm.horizontalAdvance(text) + 2;
            if (needed > room.width())
                return QStringLiteral("\"%1\" needs %2 px in %3 px of the closed list").arg(text).arg(needed).arg(room.width());
        }
        return {};
    }
    if (auto* grid = qobject_cast<QTableView*>(w)) {
        // Every cell and heading shows its text whole.
        const QAbstractItemModel* model = grid->model();
        if (!model) return {};
        const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        QHeaderView* header = grid->horizontalHeader();
        for (int c = 0; c < model->columnCount(); ++c) {
            if (grid->isColumnHidden(c) || grid->columnWidth(c) <= 0) continue;
            const QString heading = model->headerData(c, Qt::Horizontal).toString();
            const int headingNeeds = header->fontMetrics().horizontalAdvance(heading) +
                                     2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            if (header->isVisible() && !heading.isEmpty() && headingNeeds > header->sectionSize(c))
                return QStringLiteral("the heading \"%1\" needs %2 px in %3 px").arg(heading).arg(headingNeeds).arg(header->sectionSize(c));
            for (int r = 0; r < model->rowCount(); ++r) {
                const QString text = model->index(r, c).data().toString();
                const int needed = grid->fontMetrics().horizontalAdvance(text) + margin;
                if (!text.isEmpty() && needed > grid->columnWidth(c) &&
                    !(grid->wordWrap() && wrappedHeight(grid->font(), text, grid->columnWidth(c) - margin) <= grid->rowHeight(r)))
                    return QStringLiteral("\"%1\" needs %2 px in %3 px of column \"%4\"")
                        .arg(text).arg(needed).arg(grid->columnWidth(c)).arg(heading);
            }
        }
        return {};
    }
    if (auto* group = qobject_cast<QGroupBox*>(w)) {
        if (group->title().isEmpty()) return {};
        QStyleOptionGroupBox opt;
        opt.initFrom(group);
        opt.text = group->title();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect frame = group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, group);
        const int needed = fm.horizontalAdvance(shown(group->title())) + 16;
        if (needed > frame.width())
            return QStringLiteral("\"%1\" needs %2 px in %3 px").arg(group->title()).arg(needed).arg(frame.width());
        // The caption sits on the frame's top edge, not above it, and no control covers it.
        const QRect caption = group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
        if (frame.top() <= caption.top() || frame.top() >= caption.bottom())
            return QStringLiteral("\"%1\" sits off its frame's edge (caption %2..%3, edge %4)")
                .arg(group->title())
                .arg(caption.top())
                .arg(caption.bottom())
                .arg(frame.top());
        for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(group) && child->geometry().intersects(caption))
                return QStringLiteral("\"%1\" is covered by %2").arg(group->title(), name(child));
    }
    return {};
}

// Every fault of the window's visible children: captions that do not fit, and controls that
// reach the edge of the frame or window they sit in.
QStringList faults(QWidget* window)
{
    QStringList found;
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* w : children) {
        if (!w->isVisibleTo(window) || w->isWindow()) continue;
        const QString why = captionFault(w);
        if (!why.isEmpty()) found << name(w) + QStringLiteral(": ") + why;
        QWidget* parent = w->parentWidget();
        // A window's controls keep clear of its right and lower edges; a frame's of all four.
        const QRect inside = parent == window ? QRect(0, 0, window->width() - 2, window->height() - 2)
                                              : parent->rect().adjusted(1, 1, -1, -1);
        if ((parent == window || qobject_cast<QGroupBox*>(parent)) && !inside.contains(w->geometry()))
            found << QStringLiteral("%1 reaches the edge of %2 (%3,%4 %5x%6 in %7x%8)")
                         .arg(name(w), name(parent))
                         .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                         .arg(parent->width()).arg(parent->height());
    }
    // Captions side by side read as one ("Par 3Par 5") unless a gap parts them.
    QList<QPair<QLabel*, QRect>> drawn;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty()) continue;
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect text = label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text());
        drawn.append({label, QRect(label->mapTo(window, text.topLeft()), text.size())});
    }
    for (qsizetype i = 0; i < drawn.size(); ++i)
        for (qsizetype j = i + 1; j < drawn.size(); ++j)
            if (drawn.at(i).second.adjusted(-3, 0, 3, 0).intersects(drawn.at(j).second))
                found << QStringLiteral("\"%1\" runs into \"%2\"").arg(drawn.at(i).first->text(), drawn.at(j).first->text());
    return found;
}


// The windows that show now, the main window and message boxes aside.
QList<QWidget*> shownWindows()
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w) && !qobject_cast<QMessageBox*>(w) && !qobject_cast<frmMain*>(w))
            out << w;
    return out;
}

// Controls that must show whenever their window does: a grid's navigation bar.
QStringList hiddenParts(QWidget* window)
{
    QStringList found;
    static const QStringList mustShow{QStringLiteral("navTeams"), QStringLiteral("navTeeTimes")};
    for (DataNavigator* bar : window->findChildren<DataNavigator*>())
        if (!bar->isVisibleTo(window)) found << name(bar) + QStringLiteral(" is hidden");
    for (const QString& part : mustShow) {
        const QString owner = part == QLatin1String("navTeams") ? QStringLiteral("frmTeamHdcp") : QStringLiteral("frmTeeTimes");
        if (QString::fromLatin1(window->metaObject()->className()).endsWith(owner) &&
            !window->findChild<DataNavigator*>(part))
            found << QStringLiteral("%1 has no %2").arg(owner, part);
    }
    return found;
}

// The window, its frame included, fits the screen it shows on.
QString screenFault(QWidget* window)
{
    QScreen* screen = window->screen();
    if (!screen) return {};
    const QSize room = screen->availableGeometry().size();
    const QSize size = window->frameGeometry().size();
    if (size.width() > room.width() || size.height() > room.height())
        return QStringLiteral("the window (%1x%2) does not fit the screen (%3x%4)")
            .arg(size.width()).arg(size.height()).arg(room.width()).arg(room.height());
    return {};
}

// Where a list of names cuts one or scrolls sideways to show it: each name on the lines it
// needs within the list's width (broken between words, or anywhere in a word longer than a
// line), all of them within its item's place.
QString namesShownWhole(QListWidget* list)
{
    QCoreApplication::processEvents();
    if (list->horizontalScrollBar()->maximum() > 0) return QStringLiteral("the list scrolls sideways");
    const int textMargin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        const QRect place = list->visualItemRect(item);
        if (place.right() >= list->viewport()->width()) return item->text() + QStringLiteral(": wider than the list");
        const QFontMetrics metrics(list->font());
        const int lines = metrics.boundingRect(QRect(0, 0, place.width() - 2 * textMargin, 100000),
                                               Qt::TextWrapAnywhere, item->text()).height() / metrics.height();
        const int needed = lines * metrics.height();
        if (needed > place.height())
            return QStringLiteral("%1: %2 lines need %3 px, its place has %4 px").arg(item->text()).arg(lines).arg(needed).arg(place.height());
    }
    return {};
}

// Where a list that holds a few names (a pairing's golfers) hides one until it is scrolled: some
// line of a name below the list's foot.
QString namesAllInView(QListWidget* list)
{
    QCoreApplication::processEvents();
    if (list->verticalScrollBar()->maximum() > 0) return QStringLiteral("the list scrolls to show its names");
    for (int i = 0; i < list->count(); ++i)
        if (list->visualItemRect(list->item(i)).bottom() >= list->viewport()->height())
            return list->item(i)->text() + QStringLiteral(": below the list's foot");
    return {};
}

// Where a box cuts the text it holds: the text needs more than the room its frame and margins
// leave it, so that the box shows it scrolled.
QString editFault(QLineEdit* edit)
{
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    opt.state |= QStyle::State_Sunken;
    QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit).marginsRemoved(edit->textMargins());
    const int margin = 2;  // the box's own, at each side of the text
    const int needed = edit->fontMetrics().horizontalAdvance(edit->text()) + 1;  // and the cursor
    if (needed > room.width() - 2 * margin)
        return QStringLiteral("\"%1\" needs %2 px in %3 px of the box").arg(edit->text()).arg(needed).arg(room.width() - 2 * margin);
    return {};
}

// Each drop-down list of the window, opened: every entry shows whole.
QStringList dropDownFaults(QWidget* window)
{
    QStringList found;
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        if (!combo->isVisibleTo(window) || !combo->isEnabled() || combo->count() == 0) continue;
        // The list as the toolkit opens it, without what the screen does when it opens (an edit begun).
        const QSignalBlocker quiet(combo);
        combo->QComboBox::showPopup();
        QCoreApplication::processEvents();
        QAbstractItemView* view = combo->view();
        const int room = view->viewport()->width();
        // An entry's text, the column of the check mark before it and the margins around it.
        const int margins = 2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 24;
        for (int i = 0; i < combo->count(); ++i) {
            const int needed = view->fontMetrics().horizontalAdvance(combo->itemText(i)) + margins;
            if (needed > room) {
                found << QStringLiteral("%1: \"%2\" needs %3 px in %4 px of the open list")
                             .arg(name(combo), combo->itemText(i)).arg(needed).arg(room);
                break;
            }
        }
        combo->hidePopup();
        QCoreApplication::processEvents();
    }
    return found;
}

// Checks every window that shows now under the given label; returns what was checked.
QStringList sweep(const QString& label, QStringList& found)
{
    QStringList checked;
    QCoreApplication::processEvents();
    for (QWidget* w : shownWindows()) {
        const QString what = QStringLiteral("%1: %2 \"%3\"").arg(label, QString::fromLatin1(w->metaObject()->className()), w->windowTitle());
        checked << what;
        QString slug = label.toLower();
        slug.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
        w->grab().save(QDir::temp().filePath(QStringLiteral("quillmere-window-%1.png").arg(slug)));
        QStringList here = faults(w) + hiddenParts(w) + dropDownFaults(w);
        if (const QString fit = screenFault(w); !fit.isEmpty()) here << fit;
        for (const QString& f : here) found << what + QStringLiteral(": ") + f;
    }
    return checked;
}

// The program started on the test's database: its main window loaded and shown.
void startMainWindow(frmMain& main, const test::TestDatabase& db)
{
    Database::close();
    Context().Reset();
    main.Load(db.appFolder());
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
}

// A button as a person finds it: by its caption on a window that shows.
std::function<void()> click(const char* button)
{
    return [button] {
        for (QWidget* w : shownWindows())
            for (auto* b : w->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->isEnabled() && shown(b->text()) == QLatin1String(button)) {
                    b->click();
                    return;
                }
        QStringList shown;
        for (QWidget* w : shownWindows()) shown << QString::fromLatin1(w->metaObject()->className());
        QFAIL(qPrintable(QStringLiteral("no button %1 shows on %2").arg(QLatin1String(button), shown.join(QLatin1String(", ")))));
    };
}

// A screen opened by its name, as its tile or button opens it.
std::function<void()> open(const char* screen, ScreenArgs args = {})
{
    return [screen, args] {
        if (QWidget* w = OpenRegisteredScreen(QLatin1String(screen), args)) w->show();
    };
}

// Closes every window but the main one, answering what they ask.
void closeAll()
{
    for (int round = 0; round < 4 && !shownWindows().isEmpty(); ++round) {
        for (QWidget* w : shownWindows()) w->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (QWidget* w : shownWindows()) w->hide();
}

// A message box call as the program's source writes it: each text the first argument can
// give (every branch of a choice, a placeholder filled with a long value), the title, the
// buttons and icon.
struct SourceBox {
    QString where;
    QStringList texts;
    QString title;
    Msg::Style style = Msg::OkOnly;
};

// Moves i from the opening quote of a literal (" or ') to its closing quote.
void skipQuoted(const QString& src, qsizetype& i)
{
    const QChar quote = src.at(i);
    for (++i; i < src.size() && src.at(i) != quote; ++i)
        if (src.at(i) == QLatin1Char('\\')) ++i;
}

// The arguments of a call that starts at `open` (the opening parenthesis), split at the top level.
QStringList callArguments(const QString& src, qsizetype open, qsizetype* end)
{
    QStringList args;
    QString cur;
    int depth = 0;
    for (qsizetype i = open + 1; i < src.size(); ++i) {
        const QChar c = src.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype start = i;
            skipQuoted(src, i);
            cur += src.mid(start, i - start + 1);
            continue;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[')) ++depth;
        if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) {
            if (depth == 0) {
                args << cur.trimmed();
                *end = i;
                return args;
            }
            --depth;
        }
        if (c == QLatin1Char(',') && depth == 0) {
            args << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    *end = src.size();
    return args;
}

QString unescape(const QString& literal)
{
    QString out;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (literal.at(i) == QLatin1Char('\\') && i + 1 < literal.size()) {
            const QChar n = literal.at(++i);
            out += n == QLatin1Char('n') ? QStringLiteral("\n") : n == QLatin1Char('r') ? QStringLiteral("\r")
                   : n == QLatin1Char('t') ? QStringLiteral("\t") : QString(n);
        } else {
            out += literal.at(i);
        }
    }
    return out;
}

// A long real value for a placeholder or a name the source fills in at run time.
const QString kLongValue = QStringLiteral("Wednesday Seniors Championship");

// The texts an expression of the source can give: its string literals joined, each branch
// of a choice on its own, names of constants of the same file looked up, others a long value.
QStringList textsOf(const QString& expr, const QString& file)
{
    // A choice: both branches.
    int depth = 0;
    for (qsizetype i = 0; i < expr.size(); ++i) {
        const QChar c = expr.at(i);
        if (c == QLatin1Char('"')) {
            skipQuoted(expr, i);
            continue;
        }
        if (c == QLatin1Char('(')) ++depth;
        if (c == QLatin1Char(')')) --depth;
        if (c == QLatin1Char('?') && depth == 0) {
            int d = 0;
            for (qsizetype j = i + 1; j < expr.size(); ++j) {
                const QChar k = expr.at(j);
                if (k == QLatin1Char('"')) {
                    skipQuoted(expr, j);
                    continue;
                }
                if (k == QLatin1Char('(')) ++d;
                if (k == QLatin1Char(')')) --d;
                if (k == QLatin1Char(':') && d == 0 && (j + 1 >= expr.size() || expr.at(j + 1) != QLatin1Char(':')) &&
                    expr.at(j - 1) != QLatin1Char(':'))
                    return textsOf(expr.mid(i + 1, j - i - 1), file) + textsOf(expr.mid(j + 1), file);
            }
        }
    }
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    QString text;
    auto it = literal.globalMatch(expr);
    while (it.hasNext()) text += unescape(it.next().captured(1));
    if (text.isEmpty()) {
        // A constant of the file (kTitle) or a value made at run time.
        static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z_0-9:]*$"));
        if (ident.match(expr).hasMatch()) {
            const QRegularExpression def(QRegularExpression::escape(expr.section(QStringLiteral("::"), -1)) +
                                         QStringLiteral("\\s*(?:\\[\\])?\\s*=\\s*(?:QStringLiteral\\()?\"((?:[^\"\\\\]|\\\\.)*)\""));
            const auto m = def.match(file);
            if (m.hasMatch()) return {unescape(m.captured(1))};
        }
        return {kLongValue};
    }
    if (!expr.trimmed().startsWith(QLatin1String("QStringLiteral")) && !expr.trimmed().startsWith(QLatin1Char('"')))
        text.prepend(kLongValue + QLatin1Char(' '));
    for (int n = 1; n <= 9; ++n) text.replace(QStringLiteral("%") + QString::number(n), kLongValue);
    return {text};
}

Msg::Style styleOf(const QString& expr)
{
    int style = 0;
    const QList<QPair<const char*, int>> parts{
        {"YesNoCancel", Msg::YesNoCancel}, {"AbortRetryIgnore", Msg::AbortRetryIgnore}, {"RetryCancel", Msg::RetryCancel},
        {"OkCancel", Msg::OkCancel},       {"Critical", Msg::Critical},                 {"Question", Msg::Question},
        {"Exclamation", Msg::Exclamation}, {"Information", Msg::Information},           {"HelpButton", Msg::HelpButton}};
    QString rest = expr;
    for (const auto& [word, value] : parts)
        if (rest.contains(QLatin1String(word))) {
            style |= value;
            rest.remove(QLatin1String(word));
        }
    if (rest.contains(QLatin1String("YesNo"))) style |= Msg::YesNo;
    return Msg::Style(style);
}

// Every message box call in the program's source.
QList<SourceBox> sourceBoxes()
{
    QList<SourceBox> boxes;
    const QString root = QStringLiteral(QUILLMERE_TEST_DIR "/../src");
    QDirIterator it(root, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    static const QRegularExpression call(QStringLiteral("\\bMsgBox\\s*\\("));
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString src = QString::fromUtf8(f.readAll());
        auto m = call.globalMatch(src);
        while (m.hasNext()) {
            const auto hit = m.next();
            // Not the declaration or definition of MsgBox itself.
            const QString before = src.mid(std::max<qsizetype>(0, hit.capturedStart() - 4), 4);
            if (before.endsWith(QLatin1String("int "))) continue;
            qsizetype end = 0;
            const QStringList args = callArguments(src, hit.capturedEnd() - 1, &end);
            if (args.isEmpty() || args.first().isEmpty()) continue;
            SourceBox box;
            const int line = int(src.left(hit.capturedStart()).count(QLatin1Char('\n'))) + 1;
            box.where = QDir(root).relativeFilePath(path) + QLatin1Char(':') + QString::number(line);
            box.texts = textsOf(args.at(0), src);
            if (args.size() > 1) box.style = styleOf(args.at(1));
            box.title = args.size() > 2 ? textsOf(args.at(2), src).value(0) : ProgramTitle();
            boxes << box;
        }
    }
    return boxes;
}

// The report templates' own names, which no preview is titled with.
QStringList templateNames()
{
    QStringList names;
    QDirIterator it(QStringLiteral(QUILLMERE_TEST_DIR "/../resources"), {QStringLiteral("*.rpt")}, QDir::Files);
    while (it.hasNext()) names << QFileInfo(it.next()).completeBaseName();
    return names;
}

// What is wrong with a report's preview: a button of its tool bar hidden behind the overflow
// arrow, a window larger than the screen, a title that is the template's file name.
QStringList previewFaults(QPrintPreviewDialog* preview)
{
    QStringList found;
    if (QToolBar* bar = preview->findChild<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            if (action->isSeparator() || !action->isVisible()) continue;
            QWidget* button = bar->widgetForAction(action);
            if (!button || !button->isVisible())
                found << QStringLiteral("\"%1\" is hidden behind the tool bar's arrow")
                             .arg(action->text().isEmpty() ? action->toolTip() : action->text());
        }
    }
    if (const QString fit = screenFault(preview); !fit.isEmpty()) found << fit;
    if (templateNames().contains(preview->windowTitle()))
        found << QStringLiteral("titled with its template's name \"%1\"").arg(preview->windowTitle());
    return found;
}

// Runs `act`, which shows a report; checks the preview while it shows and closes it. A report
// that shows no preview is a fault of its own (the test's data must reach every report).
QStringList previews(const QString& label, const std::function<void()>& act, QStringList& found)
{
    QStringList checked;
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(w); preview && preview->isVisible()) {
                poll.stop();
                seen = true;
                const QString what = QStringLiteral("%1: preview \"%2\"").arg(label, preview->windowTitle());
                checked << what;
                preview->grab().save(QDir::temp().filePath(QStringLiteral("quillmere-preview-%1.png").arg(label.toLower().replace(QLatin1Char(' '), QLatin1Char('-')))));
                for (const QString& f : previewFaults(preview)) found << what + QStringLiteral(": ") + f;
                preview->reject();
                return;
            }
    });
    poll.start();
    act();
    poll.stop();
    if (!seen) found << label + QStringLiteral(": no preview showed");
    return checked;
}

// The text of the label drawn just over the widget, its middle within the widget's width; the
// texts of several when more than one is.
QString headingOver(QWidget* widget)
{
    QStringList over;
    for (QLabel* label : widget->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!label->isVisibleTo(widget->window()) || label->text().isEmpty()) continue;
        const QRect text = label->fontMetrics().boundingRect(label->contentsRect(), int(label->alignment()), label->text());
        const int middle = label->x() + text.center().x();
        if (label->geometry().bottom() <= widget->y() && label->y() >= widget->y() - 2 * widget->height() &&
            middle >= widget->x() && middle <= widget->geometry().right())
            over << label->text().trimmed();
    }
    return over.join(QLatin1Char('|'));
}

void check(QWidget* window, const QString& shot)
{
    QVERIFY(window->isVisible());
    // The window rendered as the screen would show it (kept for a look when the check fails).
    const QString path = QDir::temp().filePath(QStringLiteral("quillmere-%1.png").arg(shot));
    window->grab().save(path);
    const QStringList found = faults(window);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

}  // namespace

class TextFitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        UseProgramFont();
        UseProgramStyle();
    }

    void tournamentEditor_data()
    {
        QTest::addColumn<bool>("peoria");
        QTest::newRow("worst holes") << false;
        QTest::newRow("peoria") << true;
    }
    void tournamentEditor()
    {
        QFETCH(bool, peoria);
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Club Cup", "Oak Hill");
        test::MainWindowRecorder main;
        test::MsgBoxRecorder boxes;
        Context().Reset();
        Context().CurrentTournament = QStringLiteral("Club Cup");
        Context().CurrentRound = 1;
        frmTournament* w = frmTournament::Open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->lstHdcpType->setCurrentRow(peoria ? 1 : 0);
        check(w, peoria ? QStringLiteral("tournament-peoria") : QStringLiteral("tournament"));
        // Each Stableford box has its own heading straight over it.
        QStringList headings;
        for (QLineEdit* box : w->txtStablefordPts) headings << headingOver(box);
        QCOMPARE(headings, (QStringList{QStringLiteral("-3"), QStringLiteral("-2"), QStringLiteral("-1"), QStringLiteral("E"),
                                        QStringLiteral("+1"), QStringLiteral("+2")}));
        delete frmTournament::instance();
    }

    void courseEditor()
    {
        test::TestDatabase db;
        const QString longName(45, QLatin1Char('W'));
        db.addCourse(longName);
        test::MsgBoxRecorder boxes;
        QWidget caller;
        Context().Reset();
        Context().AppFolder = db.appFolder();
        Context().DatabasePath = db.databasePath();
        Context().CurrentCourse = longName;
        caller.show();
        frmCourseMain::Open(&caller);
        frmCourseMain* w = frmCourseMain::instance();
        QVERIFY(w && QTest::qWaitForWindowExposed(w));
        check(w, QStringLiteral("course"));
        // The find list shows a name of the longest length whole, without scrolling sideways.
        QTest::mouseClick(w->cmdFind, Qt::LeftButton);
        QTRY_VERIFY(w->lstSelect->isVisible());
        QCOMPARE(w->lstSelect->count(), 1);
        QCOMPARE(w->lstSelect->item(0)->text(), longName);
        QVERIFY2(namesShownWhole(w->lstSelect).isEmpty(), qPrintable(namesShownWhole(w->lstSelect)));
        check(w, QStringLiteral("course-find"));
        w->ButtonReset();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The Golfers screen's find list shows a name of 22 of the widest capital whole, without
    // scrolling sideways.
    void golfersFindList()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Oak Hill"));
        db.addTournament(QStringLiteral("Club Cup"), QStringLiteral("Oak Hill"));
        const QString longName(22, QLatin1Char('W'));
        for (const QString& name : {longName, QStringLiteral("Ann Lee")}) db.addGolfer(QStringLiteral("Club Cup"), name);
        test::MsgBoxRecorder boxes;
        Context().Reset();
        Context().AppFolder = db.appFolder();
        Context().DatabasePath = db.databasePath();
        Context().CurrentTournament = QStringLiteral("Club Cup");
        Context().NumOfRounds = 1;
        Context().LoadRoundSettings(1);
        frmPlayers* w = frmPlayers::Open();
        QVERIFY(w && QTest::qWaitForWindowExposed(w));
        QTest::mouseClick(w->cmdFind, Qt::LeftButton);
        QTRY_VERIFY(w->lstSelect->isVisible());
        QCOMPARE(w->lstSelect->count(), 2);
        QVERIFY2(namesShownWhole(w->lstSelect).isEmpty(), qPrintable(namesShownWhole(w->lstSelect)));
        check(w, QStringLiteral("golfers-find"));
        QTest::mouseClick(w->cmdCancelFind, Qt::LeftButton);
        closeAll();
    }

    // The longest names as the widest capitals draw them, a flight of 20 and a golfer of 22,
    // show whole wherever a screen shows them: in the closed flight boxes, the slots of the
    // pairing, team and cart editors, the scorecard's team members and the Golfers screen's
    // pairing list (which shows a name on the lines it needs instead of scrolling sideways, and
    // a pairing of four such names without scrolling down); a course of 45 and a tee of 10 in the
    // course editor; a tournament of 40 and a course of 45 in Tournament Setup, its Find list and
    // its Multi-Round Settings.
    void longestNamesShownWhole_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("holders");  // the controls that show one of the long names
        QTest::newRow("Golfers") << "Golfers" << 3;  // the name and flight boxes, the pairing list
        QTest::newRow("Add Members") << "Add Members" << 2;  // the flight box, the member pool
        QTest::newRow("team editor") << "Team editor" << 3;  // a slot, the flight box, the pool
        QTest::newRow("team editor, a long team name") << "Team editor, round 2" << 4;  // and the team's name
        QTest::newRow("pairing editor") << "Pairing editor" << 2;  // a slot, the pool
        QTest::newRow("cart editor") << "Carts" << 1;
        QTest::newRow("team scorecard") << "Team scorecards" << 2;  // the team's name, a member
        QTest::newRow("golfer scorecard") << "Scorecards" << 1;
        QTest::newRow("flights") << "Set Up Flights" << 2;  // the box typed in, the list
        QTest::newRow("team names") << "Team names" << 2;  // the grid, the members' list
        QTest::newRow("prizes") << "Prizes" << 1;  // the grid, the winner's name typed in it
        QTest::newRow("leaderboard's flight") << "Reports, Leaderboard" << 1;  // the Selected Flight box
        QTest::newRow("skins' flight") << "Reports, Skins" << 1;
        QTest::newRow("course editor") << "Courses" << 5;  // the course's name, the Tee Color boxes
        QTest::newRow("tournament setup") << "Tournament Setup" << 2;  // the name box, the course list
        QTest::newRow("tournament setup's find") << "Tournament Setup, Find" << 3;  // and the Select Tournament list
        QTest::newRow("multi-round settings") << "Tournament Setup, Multi-Round Settings" << 1;  // round 2's course
        QTest::newRow("a pairing of four long names") << "Golfers, a pairing of long names" << 3;
    }
    void longestNamesShownWhole()
    {
        QFETCH(QString, screen);
        QFETCH(int, holders);
        test::TestDatabase db;
        // Tournament Setup shows a tournament's name and its course's of the longest, the course
        // editor a course's.
        const bool setup = screen.startsWith(QLatin1String("Tournament Setup"));
        const bool longCourse = setup || screen == QLatin1String("Courses");
        const QString course = longCourse ? QString(45, QLatin1Char('W')) : QStringLiteral("Oak Hill");
        db.addCourse(course);
        const QString t = setup ? QString(40, QLatin1Char('W')) : QStringLiteral("Club Cup");
        db.addTournament(t, course, 2);
        const QString flight(20, QLatin1Char('W'));
        const QString longName(22, QLatin1Char('W'));
        const QString unplaced = QString(21, QLatin1Char('W')) + QLatin1Char('M');
        const QString teamName(25, QLatin1Char('W'));
        const QString member = QString(21, QLatin1Char('W')) + QLatin1Char('K');
        const QString winner = QStringLiteral("Alexandra Montgomery-Fitzwilliam");
        const QStringList tees{QStringLiteral("WWWWWWWWWA"), QStringLiteral("WWWWWWWWWB"), QStringLiteral("WWWWWWWWWC"),
                               QStringLiteral("WWWWWWWWWD")};
        const QStringList longTexts = QStringList{flight, longName, unplaced, teamName, member, winner} + tees +
                                      (setup ? QStringList{t} : QStringList{}) + (longCourse ? QStringList{course} : QStringList{});
        db.exec(QStringLiteral("UPDATE tblTournament SET TypeOfFlights = 3"));
        // Tees named with ten of the widest characters, the most a tee's name takes.
        db.exec(QStringLiteral("UPDATE tblTeeColour SET TeeColour = 'WWWWWWWWW' || CASE TeeNumber WHEN 'One' THEN 'A' "
                               "WHEN 'Two' THEN 'B' WHEN 'Three' THEN 'C' ELSE 'D' END"));
        db.exec(QStringLiteral("INSERT INTO tblFlights (TournamentName, FlightName, FlightType) VALUES (?, ?, 3)"), {t, flight});
        // One pairing and one team of four, the long name among them, each golfer with a cart;
        // another long name in no pairing and no team.
        const QStringList golfers =
            screen.endsWith(QLatin1String("pairing of long names"))
                ? QStringList{QString(21, QLatin1Char('W')) + QLatin1Char('A'), longName,
                              QString(21, QLatin1Char('W')) + QLatin1Char('B'), QString(21, QLatin1Char('W')) + QLatin1Char('C')}
                : QStringList{QStringLiteral("Ann Lee"), longName, QStringLiteral("MARY SMITH"), QStringLiteral("Bob Ray")};
        for (const QString& golfer : golfers) db.addGolfer(t, golfer, 2);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 1, Team = 1, CartNumber = ' 1A'"));
        db.addGolfer(t, unplaced, 2);
        db.exec(QStringLiteral("UPDATE tblPlayer SET UserDefinedFlight = ?"), {flight});
        // A club of members to add, more than the member pool shows at once, one with a long name.
        db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName, [Handicap/Index]) VALUES (?, 12.4)"), {member});
        for (int m = 1; m <= 30; ++m)
            db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName, [Handicap/Index]) VALUES (?, 8)"),
                    {QStringLiteral("Member %1").arg(m)});
        // The team's name in round 2 of the longest a team name takes.
        for (int round = 1; round <= 2; ++round)
            db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, NumOfMembers, "
                                   "UserDefinedFlight) VALUES (?, ?, 1, ?, 4, ?)"),
                    {t, round, round == 1 ? QStringLiteral("Team 01") : teamName, flight});
        // Round 2 plays one ball per team.
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Scramble', Scramble = 1 WHERE Round = 2"));
        db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES (?, 2, 1)"), {t});
        db.exec(QStringLiteral("UPDATE tblProgramINI SET LastTournament = ?, CourseName = ?, Round = 1, "
                               "NumOfRounds = 2, FlightType = 3, CurrentGPG = 4, CurrentGPT = 4"),
                {t, course});
        test::MsgBoxRecorder boxes;
        frmMain main;
        startMainWindow(main, db);
        const auto closing = qScopeGuard([&] {
            closeAll();
            Context().Reset();
        });

        if (screen.startsWith(QLatin1String("Golfers"))) {
            open(screens::Golfers)();
        } else if (screen == QLatin1String("Courses")) {
            open(screens::CourseEditor)();
        } else if (setup) {
            open(screens::TournamentEditor)();
            if (screen.endsWith(QLatin1String("Find"))) click("Find")();
            if (screen.endsWith(QLatin1String("Multi-Round Settings"))) click("Multi-Round Settings")();
        } else if (screen == QLatin1String("Scorecards")) {
            main.cmdShowScores_Click();
        } else if (screen == QLatin1String("Set Up Flights")) {
            open(screens::TournamentEditor)();
            click("Set Up Flights")();
        } else if (screen == QLatin1String("Add Members")) {
            open(screens::Golfers)();
            click("Add From Member List")();
        } else if (screen.startsWith(QLatin1String("Team editor"))) {
            if (screen.endsWith(QLatin1String("round 2"))) {
                Context().CurrentRound = 2;
                Context().LoadRoundSettings();
            }
            open(screens::PairingEditor, {{QStringLiteral("Mode"), QStringLiteral("Teams")}})();
        } else if (screen == QLatin1String("Pairing editor")) {
            open(screens::PairingEditor, {{QStringLiteral("Mode"), QStringLiteral("Pairings")}})();
        } else if (screen == QLatin1String("Team names")) {
            Context().CurrentRound = 2;
            Context().LoadRoundSettings();
            open(screens::Pairings)();
            click("Edit Team Name and Handicap")();
        } else if (screen == QLatin1String("Prizes")) {
            QTest::mouseClick(main.cmdShowPrizes, Qt::LeftButton);
        } else if (screen.startsWith(QLatin1String("Reports"))) {
            open(screens::Reports)();
        } else if (screen == QLatin1String("Carts")) {
            open(screens::Pairings)();
            click("Review/Edit Cart Assignments")();
        } else {
            Context().CurrentRound = 2;
            Context().LoadRoundSettings();
            main.cmdShowScores_Click();
        }
        QCoreApplication::processEvents();
        const QList<QWidget*> windows = shownWindows();
        QCOMPARE(windows.size(), 1);
        QWidget* w = windows.first();
        // The golfer with the long name shown, as a person finds him: Next until he shows.
        const auto showing = [&] {
            for (auto* label : w->findChildren<QLabel*>())
                if (label->isVisible() && label->text() == longName) return true;
            for (auto* box : w->findChildren<QLineEdit*>())
                if (box->isVisible() && box->text() == longName) return true;
            return false;
        };
        if (screen.startsWith(QLatin1String("Golfers")) || screen == QLatin1String("Scorecards"))
            for (int step = 0; step < golfers.size() + 1 && !showing(); ++step) click("Next")();
        // The Reports window: the tab named, and one flight of it selected.
        if (auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("SSTab1"))) {
            const QString tab = screen.section(QStringLiteral(", "), 1);
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i) == tab)
                    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
            for (auto* option : tabs->currentWidget()->findChildren<QRadioButton*>())
                if (option->text() == QLatin1String("Selected Flight"))
                    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
        }
        // A winner's name typed into the first prize line.
        if (auto* grid = w->findChild<QTableView*>(QStringLiteral("grdPrizes"))) {
            QApplication::setActiveWindow(w);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
            for (const QChar c : winner) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(db.scalar(QStringLiteral("SELECT GolfersName FROM tblPrizes")).toString(), winner);
        }
        // A flight name typed where flights are added.
        if (auto* box = w->findChild<QLineEdit*>(QStringLiteral("txtFlightName"))) {
            box->setFocus();
            QTest::keyClicks(box, flight);
        }
        // Where no box shows the flight yet (Add Members), it is picked as a person picks it.
        const QList<QComboBox*> combos = w->findChildren<QComboBox*>();
        if (std::none_of(combos.begin(), combos.end(), [&](QComboBox* box) { return box->isVisible() && box->currentText() == flight; }))
            for (QComboBox* box : combos)
                if (box->isVisible() && box->findText(flight) >= 0) {
                    box->setFocus();
                    QTest::keyClick(box, Qt::Key_Down);
                    QCOMPARE(box->currentText(), flight);
                    break;
                }
        // What shows the long names: each shows it whole.
        QList<QWidget*> holding;
        QStringList found;
        for (QComboBox* box : combos)
            if (box->isVisible() && (box->currentText() == flight || (longCourse && box->currentText() == course))) holding << box;
        for (auto* label : w->findChildren<QLabel*>())
            if (label->isVisible() && longTexts.contains(label->text())) holding << label;
        for (auto* box : w->findChildren<QLineEdit*>())
            if (box->isVisible() && longTexts.contains(box->text())) {
                holding << box;
                if (const QString why = editFault(box); !why.isEmpty()) found << name(box) + QStringLiteral(": ") + why;
            }
        for (auto* grid : w->findChildren<QTableView*>())
            if (grid->isVisible() && grid->model() &&
                std::any_of(longTexts.begin(), longTexts.end(), [&](const QString& text) {
                    for (int c = 0; c < grid->model()->columnCount(); ++c)
                        if (!grid->model()->match(grid->model()->index(0, c), Qt::DisplayRole, text, 1, Qt::MatchExactly).isEmpty())
                            return true;
                    return false;
                }))
                holding << grid;
        for (auto* list : w->findChildren<QListWidget*>())
            if (list->isVisible() && std::any_of(longTexts.begin(), longTexts.end(), [&](const QString& text) {
                    return !list->findItems(text, Qt::MatchExactly).isEmpty();
                })) {
                holding << list;
                if (const QString why = namesShownWhole(list); !why.isEmpty()) found << name(list) + QStringLiteral(": ") + why;
            }
        // A pairing's golfers all show at once.
        if (auto* golfersScreen = qobject_cast<frmPlayers*>(w)) {
            QCOMPARE(golfersScreen->lstTeamMates->count(), golfers.size());
            if (const QString why = namesAllInView(golfersScreen->lstTeamMates); !why.isEmpty())
                found << QStringLiteral("Golfers In Pairing: ") + why;
        }
        QCOMPARE(holding.size(), holders);
        // And nothing else of the window cut or past its frame.
        found += faults(w);
        w->grab().save(QDir::temp().filePath(QStringLiteral("quillmere-longest-%1.png").arg(screen.toLower().replace(QLatin1Char(' '), QLatin1Char('-')))));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The box that asks before a tournament is deleted shows its whole title.
    void deleteTournamentBox()
    {
        int width = 0;
        QStringList found;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            width = box->width();
            found = faults(box);
            box->grab().save(QDir::temp().filePath(QStringLiteral("quillmere-delete.png")));
            box->reject();
        });
        QCOMPARE(MsgBox(QStringLiteral("Are You Sure ?"), Msg::OkCancel | Msg::DefaultButton2,
                        QStringLiteral("Delete Tournament")),
                 int(Msg::Cancel));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        QVERIFY2(width >= QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Delete Tournament")) + 140,
                 qPrintable(QString::number(width)));
    }


    // Every screen the program registers, and every window those screens open, on a
    // tournament with golfers, pairings and teams: nothing clipped, no control past its
    // window or frame, no navigation bar hidden.
    void everyWindow()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        // A tournament name of the longest (40 characters), with user-defined flights.
        db.addTournament("Wednesday Seniors Club Championship 2026", "Oak Hill", 2);
        const QString t = QStringLiteral("Wednesday Seniors Club Championship 2026");
        db.exec(QStringLiteral("UPDATE tblTournament SET TypeOfFlights = 3"));
        for (const char* flight : {"Seniors Wednesday AM", "Ladies Thursday PM"})
            db.exec(QStringLiteral("INSERT INTO tblFlights (TournamentName, FlightName, FlightType) VALUES (?, ?, 3)"),
                    {t, QString::fromLatin1(flight)});
        for (int g = 0; g < 8; ++g) {
            const QString golfer = QStringLiteral("Christopher Montgome %1").arg(g);
            db.addGolfer(t, golfer, 2);
            db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = ?, Team = ?, CartNumber = ? WHERE GolfersName = ?"),
                    {g / 4 + 1, g / 4 + 1, QString(QChar(u'A' + g / 2)), golfer});
        }
        for (int r = 1; r <= 2; ++r)
            for (int team = 1; team <= 2; ++team)
                db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, NumOfMembers, "
                                       "UserDefinedFlight) VALUES (?, ?, ?, ?, 4, 'Seniors Wednesday AM')"),
                        {t, r, team, QStringLiteral("Team %1").arg(team)});
        db.exec(QStringLiteral("UPDATE tblPlayer SET UserDefinedFlight = 'Seniors Wednesday AM'"));
        // Round 1 scored: par everywhere, a birdie for one golfer on the first hole (a skin).
        QStringList holes;
        for (int h = 1; h <= 18; ++h) holes << QStringLiteral("Hole%1Score = 4, NetScore%1 = 4").arg(h);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET %1, GrossScoreOut = 36, GrossScoreIn = 36, GrossScoreTotal = 72, "
                               "NetScoreOut = 36, NetScoreIn = 36, NetScoreTotal = 72 WHERE RoundNumber = 1")
                    .arg(holes.join(QStringLiteral(", "))));
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Hole1Score = 3, NetScore1 = 3, GrossScoreTotal = 71, NetScoreTotal = 71 "
                               "WHERE RoundNumber = 1 AND GolfersName = 'Christopher Montgome 0'"));
        db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName, [Handicap/Index]) VALUES (?, 12.4)"),
                {QStringLiteral("Member With A Long Name")});
        db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName, [Handicap/Index]) VALUES (?, 8.0)"),
                {QStringLiteral("Christopher Montgome 0")});
        for (int round = 1; round <= 2; ++round)
            for (int slot = 1; slot <= 2; ++slot)
                db.exec(QStringLiteral("INSERT INTO tblTeeTimes (TournamentName, RoundNumber, SlotNumber, StartTime, "
                                       "StartHoleNumber) VALUES (?, ?, ?, ?, 1)"),
                        {t, round, slot, slot == 1 ? QStringLiteral("08:00") : QStringLiteral("08:10")});
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Scramble', Scramble = 1 WHERE Round = 2"));
        for (int team = 1; team <= 2; ++team)
            db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES (?, 2, ?)"), {t, team});
        db.exec(QStringLiteral("INSERT INTO tblPrizes (TournamentName, RoundNumber, Position, GolfersName, Prize) "
                               "VALUES (?, 1, '1st', 'Christopher Montgome 0', 'A Dozen Balls')"),
                {t});
        db.exec(QStringLiteral("UPDATE tblProgramINI SET LastTournament = ?, CourseName = 'Oak Hill', Round = 1, "
                               "NumOfRounds = 2"),
                {t});
        test::MsgBoxRecorder boxes;
        frmMain main;
        startMainWindow(main, db);

        QStringList checked, found;
        {
            // The main window's menu bar and central widget fill it by design: its controls are checked.
            const QStringList mainFaults = faults(main.centralWidget());
            for (const QString& f : mainFaults) found << QStringLiteral("frmMain: ") + f;
            checked << QStringLiteral("main window: frmMain");
            // Every step of the Quick Tour, which shows its text where the help line was.
            main.mnuHelpQuickTour_Click();
            for (int step = 0; step <= 8; ++step) {
                for (const QString& f : faults(main.centralWidget()))
                    found << QStringLiteral("frmMain, Quick Tour step %1: ").arg(step) + f;
                checked << QStringLiteral("main window: Quick Tour step %1").arg(step);
                if (step < 8) main.cmdNext->click();
            }
            main.cmdCancel->click();
        }
        // A screen, then what its buttons open, each checked where it shows.
        const auto visit = [&](const QString& label, const std::function<void()>& open,
                               const QList<QPair<QString, std::function<void()>>>& inside = {}) {
            open();
            checked += sweep(label, found);
            for (const auto& [what, act] : inside) {
                act();
                checked += sweep(label + QStringLiteral(" > ") + what, found);
            }
            closeAll();
            main.show();
        };
        QStringList registered = RegisteredScreens();
        const auto opened = [&](const char* screen) { registered.removeAll(QLatin1String(screen)); };

        visit(QStringLiteral("Courses"), open(screens::CourseEditor), {{QStringLiteral("Find"), click("Find")}});
        opened(screens::CourseEditor);
        visit(QStringLiteral("Tournaments"), open(screens::TournamentEditor),
              {{QStringLiteral("Find"), click("Find")}});
        opened(screens::TournamentEditor);
        visit(QStringLiteral("Set Up Flights"), [&] { open(screens::TournamentEditor)(); click("Set Up Flights")(); });
        visit(QStringLiteral("Multi-Round Settings"),
              [&] { open(screens::TournamentEditor)(); click("Multi-Round Settings")(); });
        visit(QStringLiteral("Prize list"), open(screens::PrizeList));
        opened(screens::PrizeList);
        visit(QStringLiteral("Clone"), open(screens::CloneTournament));
        opened(screens::CloneTournament);
        visit(QStringLiteral("Members"), open(screens::MemberDatabase), {{QStringLiteral("Find"), click("Find")}});
        opened(screens::MemberDatabase);
        visit(QStringLiteral("Golfers"), open(screens::Golfers), {{QStringLiteral("Find"), click("Find")}});
        visit(QStringLiteral("Add Members"), [&] { open(screens::Golfers)(); click("Add From Member List")(); });
        // A golfer being added: the member list to pick from, blank boxes.
        visit(QStringLiteral("Golfers"), open(screens::Golfers),
              {{QStringLiteral("Add"), click("Add")}, {QStringLiteral("Cancel"), click("Cancel")}});
        opened(screens::Golfers);
        visit(QStringLiteral("Pairings/Teams"), open(screens::Pairings));
        visit(QStringLiteral("Team names"), [&] { open(screens::Pairings)(); click("Edit Team Name and Handicap")(); });
        visit(QStringLiteral("Carts"), [&] { open(screens::Pairings)(); click("Review/Edit Cart Assignments")(); });
        opened(screens::Pairings);
        visit(QStringLiteral("Pairing editor"), open(screens::PairingEditor, {{QStringLiteral("Mode"), QStringLiteral("Pairings")}}));
        visit(QStringLiteral("Team editor"), open(screens::PairingEditor, {{QStringLiteral("Mode"), QStringLiteral("Teams")}}));
        opened(screens::PairingEditor);
        visit(QStringLiteral("Tee Times"), open(screens::TeeTimes));
        opened(screens::TeeTimes);
        // The reports window on each of its tabs, and the preview of every report it runs.
        const auto tab = [](int index) {
            return [index] {
                for (QWidget* w : shownWindows())
                    if (auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("SSTab1"))) tabs->setCurrentIndex(index);
            };
        };
        const auto view = [&](const QString& label, const QStringList& options) {
            return [&, label, options] {
                for (const QString& option : options) click(qPrintable(option))();
                const int asked = boxes.count();
                checked += previews(label, [&] { click("View")(); }, found);
                if (boxes.count() > asked) found << label + QStringLiteral(" said: ") + boxes.last().text;
            };
        };
        visit(QStringLiteral("Reports"), open(screens::Reports),
              {{QStringLiteral("Golfers tab"), tab(0)},
               {QStringLiteral("Teeoff Schedule"), view(QStringLiteral("Teeoff Schedule"), {QStringLiteral("Teeoff Schedule")})},
               {QStringLiteral("List of Golfers"), view(QStringLiteral("List of Golfers"), {QStringLiteral("List of Golfers")})},
               {QStringLiteral("Power Cart Signs"), view(QStringLiteral("Power Cart Signs"), {QStringLiteral("Power Cart Signs")})},
               {QStringLiteral("Flight Schedule"), view(QStringLiteral("Flight Schedule"), {QStringLiteral("Flight Schedule")})},
               {QStringLiteral("Leaderboard tab"), tab(1)},
               {QStringLiteral("Leaderboard"), view(QStringLiteral("Leaderboard"), {})},
               {QStringLiteral("Skins tab"), tab(2)},
               {QStringLiteral("Skins"), view(QStringLiteral("Skins"), {})},
               {QStringLiteral("Prizes tab"), tab(3)},
               {QStringLiteral("Prize List"), view(QStringLiteral("Prize List"), {QStringLiteral("List View")})},
               {QStringLiteral("Prize Labels"), view(QStringLiteral("Prize Labels"), {QStringLiteral("Labels (Avery 5160)")})},
               {QStringLiteral("Members tab"), tab(4)},
               {QStringLiteral("Member List"), view(QStringLiteral("Member List"), {QStringLiteral("All Members"), QStringLiteral("List")})},
               {QStringLiteral("Member Details"),
                view(QStringLiteral("Member Details"), {QStringLiteral("Active Members Only"), QStringLiteral("Detailed")})},
               {QStringLiteral("Member Labels"),
                view(QStringLiteral("Member Labels"),
                     {QStringLiteral("Members in Current Tournament"), QStringLiteral("Mailing Labels (Avery 5160)")})}});
        opened(screens::Reports);
        visit(QStringLiteral("Scorecards"), [&] { main.cmdShowScores_Click(); },
              {{QStringLiteral("Blank scorecards"),
                [&] { checked += previews(QStringLiteral("Blank Scorecards"), click("Print Blank Scorecards"), found); }},
               {QStringLiteral("Find"), [&] {
                    click("Find")();
                    // The find panel names what it finds from the first time it shows.
                    QStringList titles;
                    for (QWidget* w : shownWindows())
                        for (auto* frame : w->findChildren<QGroupBox*>())
                            if (frame->isVisible() && frame->title().startsWith(QLatin1String("Select"))) titles << frame->title();
                    QCOMPARE(titles, QStringList{QStringLiteral("Select Golfer")});
                }}});
        // Round 2 plays one ball per team: the team scorecard, and its blank cards.
        visit(QStringLiteral("Team scorecards"),
              [&] {
                  Context().CurrentRound = 2;
                  Context().LoadRoundSettings();
                  main.cmdShowScores_Click();
              },
              {{QStringLiteral("Blank team scorecards"),
                [&] { checked += previews(QStringLiteral("Blank Team Scorecards"), click("Print Blank Scorecards"), found); }}});
        Context().CurrentRound = 1;
        Context().LoadRoundSettings();
        visit(QStringLiteral("Help"), [] { ShowHelpContents(); });
        // The scorecard exchange runs as a command through message boxes and choosers, no window.
        opened(screens::ExportScorecards);
        opened(screens::ImportScorecards);
        // The About box is modal: checked while it shows.
        QTimer aboutShown;
        aboutShown.setInterval(20);
        connect(&aboutShown, &QTimer::timeout, [&] {
            for (QWidget* w : shownWindows())
                if (auto* about = qobject_cast<QDialog*>(w)) {
                    aboutShown.stop();
                    checked += sweep(QStringLiteral("About"), found);
                    about->accept();  // only its Continue closes it
                }
        });
        aboutShown.start();
        main.mnuHelpAbout_Click();

        qInfo().noquote() << "Windows checked:\n  " + checked.join(QStringLiteral("\n  "));
        QVERIFY2(registered.isEmpty(), qPrintable(QStringLiteral("screens never opened: ") + registered.join(QLatin1String(", "))));
        if (!found.isEmpty()) qInfo().noquote() << "Faults:\n  " + found.join(QStringLiteral("\n  "));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        closeAll();
    }

    // Every message box the program's source can show, with its longest texts, made as the
    // program makes it: the whole title shows, every caption and button fits.
    void everyMessageBox()
    {
        const QList<SourceBox> calls = sourceBoxes();
        QVERIFY(calls.size() > 50);
        QStringList found, checked;
        for (const SourceBox& call : calls) {
            for (const QString& text : call.texts) {
                MsgBoxCall c;
                c.text = text;
                c.title = call.title.isEmpty() ? ProgramTitle() : call.title;
                c.style = call.style;
                const std::unique_ptr<QMessageBox> box = MakeMessageBox(c);
                box->show();
                QCoreApplication::processEvents();
                checked << QStringLiteral("%1 \"%2\": %3").arg(call.where, c.title, text.left(60).simplified());
                QStringList faultsHere = faults(box.get());
                if (box->width() < MessageBoxTitleRoom(c.title))
                    faultsHere << QStringLiteral("the title needs %1 px in %2").arg(MessageBoxTitleRoom(c.title)).arg(box->width());
                for (const QString& f : faultsHere) found << QStringLiteral("%1 \"%2\": %3").arg(call.where, c.title, f);
                box->hide();
            }
        }
        qInfo().noquote() << QStringLiteral("Message boxes checked (%1):\n  ").arg(checked.size()) + checked.join(QStringLiteral("\n  "));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void flights()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Club Cup", "Oak Hill");
        Context().Reset();
        Context().CurrentTournament = QStringLiteral("Club Cup");
        test::MsgBoxRecorder boxes;
        frmFlight w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        check(&w, QStringLiteral("flights"));
    }
};

QUILLMERE_TEST(TextFitTest)
#include "textfit_test.moc"

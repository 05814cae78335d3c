#include "placement.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace quillmere {

int twips(int t)
{
    return static_cast<int>(std::lround(t / 15.0));
}

QRect TwipRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

void ShowTextWhole(QLabel* label, const QString& text, double largest, double smallest)
{
    // The room the text has: the label's contents less its margins and, with a frame and no indent
    // of its own, the indent the label gives its text (half an "x").
    const int room = label->contentsRect().width() - 2 * label->margin();
    QFont font = label->font();
    for (double size = largest; size >= smallest; size -= 0.5) {
        font.setPointSizeF(size);
        const QFontMetrics metrics(font);
        const int indent = label->indent() >= 0 ? label->indent()
                           : label->frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2
                                                     : 0;
        if (metrics.horizontalAdvance(text) + indent <= room) break;
    }
    label->setFont(font);
    label->setText(text);
}

void CentreWindow(QWidget* w, int liftTwips)
{
    if (!w) return;
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QSize size = w->frameGeometry().size().isValid() ? w->frameGeometry().size() : w->size();
    const int x = area.x() + (area.width() - size.width()) / 2;
    const int y = area.y() + (area.height() - size.height()) / 2 - twips(liftTwips);
    w->move(x, y);
}

}  // namespace quillmere

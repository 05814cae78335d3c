// The look of a frame: an etched line whose caption sits on the frame's top edge, the line
// broken behind the text, as the windows were laid out for. The application's own style
// draws everything else.
#include "platform/services.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionGroupBox>

namespace quillmere {

namespace {

// Room between the frame's left edge and its caption, and either side of the caption's text.
constexpr int kCaptionIndent = 6;
constexpr int kCaptionPadding = 2;

// The icon of a menu bar's or a tool bar's overflow button, given when the bar is made and shown
// only when the bar is too narrow for its items. Reading its file makes the toolkit load every
// image format plugin the system has, milliseconds on the way to the main window (whose menu bar
// is made before it shows): the icon is read from the style the first time it is drawn.
class IconOnFirstUse : public QIconEngine {
public:
    IconOnFirstUse(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // The style always has these icons; asking must not read them.
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new IconOnFirstUse(*this); }

private:
    const QIcon& icon()
    {
        if (!read_) {
            read_ = true;
            QStyle* style = style_ ? style_.data() : QApplication::style();
            icon_ = style->standardIcon(which_);
        }
        return icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    bool read_ = false;
    QIcon icon_;
};

class FrameStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if ((which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) && !option)
            return QIcon(new IconOnFirstUse(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !group || !plainFrame(*group))
            return QProxyStyle::subControlRect(control, option, part, widget);
        const QRect whole = option->rect;
        if (group->text.isEmpty()) {
            if (part == SC_GroupBoxFrame) return whole;
            if (part == SC_GroupBoxContents) return whole.adjusted(3, 3, -3, -3);
            if (part == SC_GroupBoxLabel) return {};
            return QProxyStyle::subControlRect(control, option, part, widget);
        }
        const QFontMetrics& fm = option->fontMetrics;
        const int width = fm.horizontalAdvance(plainCaption(group->text)) + 2 * kCaptionPadding;
        const int height = fm.height();
        switch (part) {
        case SC_GroupBoxLabel: {
            int left = kCaptionIndent;
            const Qt::Alignment across = group->textAlignment & Qt::AlignHorizontal_Mask;
            if (across & Qt::AlignHCenter) left = (whole.width() - width) / 2;
            else if (across & Qt::AlignRight) left = whole.width() - width - kCaptionIndent;
            return visualRect(option->direction, whole, QRect(whole.left() + std::max(0, left), whole.top(), width, height));
        }
        case SC_GroupBoxFrame:
            return whole.adjusted(0, height / 2, 0, 0);
        case SC_GroupBoxContents:
            return whole.adjusted(3, height + 2, -3, -3);
        default:
            return QProxyStyle::subControlRect(control, option, part, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !group || !plainFrame(*group)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect caption = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
        if (group->subControls & SC_GroupBoxFrame) {
            // An etched line: a shadow line with a light line inside it, broken behind the caption.
            const QRect frame = subControlRect(CC_GroupBox, option, SC_GroupBoxFrame, widget);
            painter->save();
            painter->setClipRegion(QRegion(option->rect).subtracted(QRegion(caption)));
            painter->setBrush(Qt::NoBrush);
            painter->setPen(group->palette.color(QPalette::Mid));
            painter->drawRect(frame.adjusted(0, 0, -2, -2));
            painter->setPen(group->palette.color(QPalette::Light));
            painter->drawRect(frame.adjusted(1, 1, -1, -1));
            painter->restore();
        }
        if ((group->subControls & SC_GroupBoxLabel) && !group->text.isEmpty()) {
            int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
            if (!proxy()->styleHint(SH_UnderlineShortcut, option, widget)) flags |= Qt::TextHideMnemonic;
            painter->save();
            painter->setPen(group->palette.color(QPalette::WindowText));
            proxy()->drawItemText(painter, caption, flags, group->palette, group->state & State_Enabled, group->text,
                                  QPalette::WindowText);
            painter->restore();
        }
    }

private:
    // A frame without a check box of its own, captioned or not.
    static bool plainFrame(const QStyleOptionGroupBox& group) { return !(group.subControls & SC_GroupBoxCheckBox); }
    // The caption as drawn: without its mnemonic marks.
    static QString plainCaption(QString text)
    {
        return text.replace(QLatin1String("&&"), QLatin1String("\x01"))
            .remove(QLatin1Char('&'))
            .replace(QLatin1Char('\x01'), QLatin1Char('&'));
    }
};

}  // namespace

void UseProgramStyle()
{
    if (dynamic_cast<FrameStyle*>(QApplication::style())) return;
    QApplication::setStyle(new FrameStyle);
}

}  // namespace quillmere

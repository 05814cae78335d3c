/*
 * Small helpers that the satellite screens share: geometry built through twips(), a framed number
 * label, and the return to the main window.
 */
#include "tournaments/satelliteparts.h"

#include "platform/services.h"
#include "tournaments/mainwindowlink.h"

#include <QLabel>

namespace quillmere {

QRect TwipRect(int left, int top, int width, int height)
{
    // All four values, the size as well as the position, pass through twips().
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

QLabel* MakeNumberBox(QWidget* parent, const char* objectName, const QRect& place)
{
    // The parent owns the label. The style sheet gives the white fill and the one-pixel black
    // border, and the font is the label's own, made bold at 12 points.
    auto* box = new QLabel(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setGeometry(place);
    box->setAlignment(Qt::AlignCenter);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setAutoFillBackground(true);
    box->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
    QFont font = box->font();
    font.setPointSize(12);
    font.setBold(true);
    box->setFont(font);
    return box;
}

void ReturnToMainWindow()
{
    // Does nothing when no link has been installed.
    if (MainWindowLink* link = TheMainWindowLink()) link->ShowAgain();
}

}  // namespace quillmere

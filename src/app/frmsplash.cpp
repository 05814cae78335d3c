#include "frmsplash.h"

#include "platform/services.h"
#include "shell/tournamentcontext.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace quillmere {

namespace {
const char* const kPublisherLines[5] = {
    "Tournament software for golf clubs",
    "and tournament organisers.",
    "Courses, golfers, pairings, scoring",
    "and leaderboards in one place.",
    "Enjoy your round.",  // short: Continue stands beside it
};
}  // namespace

frmSplash::frmSplash(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("About Quillmere"));
    setModal(true);
    // Placed by its full design height, then shown only in its upper part.
    resize(twips(6525), twips(5490));
    CentreWindow(this, 210);
    setFixedSize(twips(6525), twips(3200));

    auto* frame = new QFrame(this);
    frame->setGeometry(twips(75), 0, twips(6375), twips(3135));
    frame->setFrameShape(QFrame::Box);

    Picture1 = new QLabel(frame);
    Picture1->setGeometry(twips(360), twips(360), twips(1350), twips(2535));
    Picture1->setAlignment(Qt::AlignCenter);
    const QPixmap picture(Context().AppFolder + QStringLiteral("pictures/product.png"));
    if (!picture.isNull()) Picture1->setPixmap(picture.scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    Label1 = new QLabel(QStringLiteral("Quillmere"), frame);
    Label1->setGeometry(twips(2280), twips(240), twips(3855), twips(1215));
    QFont titleFont = font();
    titleFont.setPointSizeF(24);
    Label1->setFont(titleFont);

    QFont lineFont = font();
    lineFont.setPointSizeF(9.75);
    for (int i = 0; i < 6; ++i) {
        Label2[i] = new QLabel(frame);
        Label2[i]->setGeometry(twips(2280), twips(1440 + 240 * i), twips(3855), twips(255));
        Label2[i]->setFont(lineFont);
    }
    Label2[0]->setText(QStringLiteral("Version: %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));
    for (int i = 1; i <= 5; ++i) Label2[i]->setText(QString::fromLatin1(kPublisherLines[i - 1]));
    Label2[5]->setGeometry(twips(2280), twips(2640), twips(2500), twips(255));

    cmdClose = new QPushButton(QStringLiteral("&Continue"), frame);
    // Below the line above the last, beside the short last line: it covers no text.
    cmdClose->setGeometry(twips(4920), twips(2700), twips(1335), twips(375));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
}

void frmSplash::reject()
{
    // Only Continue closes the box: Escape and a close request leave it up.
}

}  // namespace quillmere

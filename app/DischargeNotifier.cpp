/*
 * A framed, pale-yellow notice with an icon and two stacked labels, hidden until announce shows it
 * with a short fade-in. setOpenable swaps the second label between the double-click request and
 * the sentence saying the notices cannot be opened. It also decides whether a double-click emits
 * doubleClicked.
 */
#include "app/DischargeNotifier.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QStyle>
#include <QVBoxLayout>

namespace tavrix {

DischargeNotifier::DischargeNotifier(QWidget* parent)
    : QFrame(parent), first_(new QLabel(QLatin1String(FirstSentence))),
      second_(new QLabel(QLatin1String(SecondSentence))) {
    setObjectName(QStringLiteral("agtNotice"));
    setFrameShape(QFrame::StyledPanel);
    setStyleSheet(QStringLiteral(
        "#agtNotice { background: #fff8d6; border: 2px solid #c9a227; border-radius: 10px; }"));
    auto* icon = new QLabel;
    // Compact: it shares the top bar with the title and the pending-request banner.
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    QFont f = first_->font();
    f.setBold(true);
    first_->setFont(f);
    auto* text = new QVBoxLayout;
    text->setSpacing(0);
    text->addWidget(first_);
    text->addWidget(second_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 8, 2);
    layout->addWidget(icon);
    layout->addLayout(text);
    // Starts openable, so the second label holds the double-click sentence until the owner says
    // otherwise.
    setOpenable(true);
    hide();
}

void DischargeNotifier::setOpenable(bool openable) {
    openable_ = openable;
    second_->setText(QLatin1String(openable ? SecondSentence : NotOpenable));
    setCursor(openable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setToolTip(openable ? QStringLiteral("Double-click to open the discharge notices") : QString());
}

QString DischargeNotifier::sentences() const {
    return first_->text() + u' ' + second_->text();
}

void DischargeNotifier::announce() {
    // Resized before showing so the frame fits whichever second sentence setOpenable left in
    // place.
    adjustSize();
    show();
    raise();
    // A short fade-in draws the eye without getting in the clerk's way.
    auto* effect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", this);
    fade->setDuration(600);
    fade->setStartValue(0.2);
    fade->setEndValue(1.0);
    // Clearing the effect at the end of the fade deletes it, so the settled notice paints without
    // an opacity effect; the animation deletes itself when it stops.
    connect(fade, &QPropertyAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void DischargeNotifier::mouseDoubleClickEvent(QMouseEvent* e) {
    // The base handler always runs first; the signal is held back while not openable, so a
    // double-click then does nothing.
    QFrame::mouseDoubleClickEvent(e);
    if (openable_)
        emit doubleClicked();
}

} // namespace tavrix

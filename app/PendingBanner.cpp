/*
 * A warning icon beside a bold red label that types the fixed Text out one character per tick and
 * then starts over. The label's minimum width is set to the full text plus 12 pixels, so the
 * layout does not grow as letters appear. A double-click on the icon becomes openRequested only
 * while the banner is openable.
 */
#include "app/PendingBanner.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace tavrix {

PendingBanner::PendingBanner(QWidget* parent)
    : QWidget(parent), icon_(new QToolButton(this)), text_(new QLabel(this)) {
    setObjectName(QStringLiteral("picPending"));
    icon_->setObjectName(QStringLiteral("imgPending"));
    icon_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    icon_->setIconSize(QSize(28, 28));
    icon_->setAutoRaise(true);
    // The filter on the icon is what turns its double-click into openRequested.
    icon_->installEventFilter(this);
    text_->setObjectName(QStringLiteral("txtPending"));
    QFont f = text_->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    text_->setFont(f);
    text_->setStyleSheet(QStringLiteral("color: #b00000;"));
    text_->setMinimumWidth(text_->fontMetrics().horizontalAdvance(QLatin1String(Text)) + 12);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(icon_);
    layout->addWidget(text_);
    setOpenable(true);
}

void PendingBanner::setOpenable(bool openable) {
    openable_ = openable;
    icon_->setToolTip(openable
                          ? QStringLiteral("View Pending Request")
                          : QStringLiteral("The pending-request list cannot be opened on this workstation."));
    icon_->setCursor(openable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// With the 34-character Text, counter_ runs 0 to 34 and shows that many characters. At 35 it
// resets to 1 and returns without changing the text, so the full sentence stays one extra tick
// before the cycle restarts at one character.
void PendingBanner::tick() {
    const QString t = QLatin1String(Text);
    if (counter_ > t.size()) {
        counter_ = 1;
        return;
    }
    text_->setText(t.left(counter_));
    ++counter_;
}

QString PendingBanner::shownText() const {
    return text_->text();
}

bool PendingBanner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == icon_ && event->type() == QEvent::MouseButtonDblClick) {
        if (openable_)
            emit openRequested();
        // The double-click is consumed even when not openable, so the button itself never receives
        // it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tavrix

#include "results/TypingRing.h"

#include <QKeyEvent>
#include <QPainter>
#include <QtMath>

namespace tavrix {

namespace {
constexpr int kSide = 48;
}

TypingRing::TypingRing(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("img"));
    setFixedSize(kSide, kSide);
    setAlignment(Qt::AlignCenter);
}

void TypingRing::watch(QWidget* box) {
    box->installEventFilter(this);
}

void TypingRing::forward() {
    showImage(image_ % Images + 1);
}

void TypingRing::back() {
    // The first key shows the first image, whatever it is.
    showImage(image_ <= 1 ? (image_ == 0 ? 1 : Images) : image_ - 1);
}

void TypingRing::reset() {
    image_ = 0;
    clear();
}

void TypingRing::showImage(int n) {
    image_ = n;
    setPixmap(drawImage(n));
}

bool TypingRing::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (key->key() == Qt::Key_Backspace || text == QLatin1String("."))
        back();
    else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
             (!text.isEmpty() && text.at(0).isPrint()))
        forward();
    return false; // the box still gets the key
}

QPixmap TypingRing::drawImage(int n) {
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(kSide / 2.0, kSide / 2.0);
    const double ring = kSide / 2.0 - 7;
    // Twelve beads like the hours of a clock; bead n is lit and the three
    // before it fade behind, so the ring seems to turn as the text grows.
    for (int i = 1; i <= Images; ++i) {
        const double angle = qDegreesToRadians(i * 30.0 - 90.0);
        const QPointF at = centre + QPointF(qCos(angle), qSin(angle)) * ring;
        const int behind = (n - i + Images) % Images;
        QColor colour(0xc8, 0xd0, 0xd8);
        double radius = 3.0;
        if (behind == 0) {
            colour = QColor(0x1f, 0x6f, 0xb2);
            radius = 5.5;
        } else if (behind < 4) {
            colour = QColor::fromHsv(207, 190 - behind * 45, 200 + behind * 12);
            radius = 5.0 - behind * 0.6;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(at, radius, radius);
    }
    // The image's number in the middle.
    QFont f = p.font();
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x1f, 0x6f, 0xb2));
    p.drawText(QRectF(0, 0, kSide, kSide), Qt::AlignCenter, QString::number(n));
    return pixmap;
}

} // namespace tavrix

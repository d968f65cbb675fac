/*
 * Lays out a screen with its band flush to the edges and returns an inner body with 10-pixel side
 * margins for its rows.
 */
#include "ui/TitledBody.h"

#include "ui/TitleBand.h"

#include <QVBoxLayout>

namespace tavrix::Ui {

QVBoxLayout* titledBody(QWidget* screen, TitleBand* band) {
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(band);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 4, 10, 0);
    layout->addLayout(body, 1);
    return body;
}

} // namespace tavrix::Ui

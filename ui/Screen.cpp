/*
 * Builds the common frame of each screen and drives its two hooks: showEvent calls opening() only
 * on the first show, and event() reapplies the colour scheme and calls activated() on every window
 * activation. The session, connection and poster accessors all read the one SessionContext
 * instance, so they hold whatever start-up and log-in put there.
 */
#include "ui/Screen.h"

#include "data/SessionContext.h"
#include "ui/ColorScheme.h"
#include "ui/TitleBand.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrix::Ui {

Screen::Screen(QWidget* parent) : QDialog(parent) {}

const SessionContext& Screen::session() {
    return SessionContext::instance();
}

Connection& Screen::db() {
    return SessionContext::instance().connection();
}

Poster Screen::poster() {
    SessionContext& s = SessionContext::instance();
    // Poster takes the connection, the session's RevenueID and the employee code, in that order.
    return {s.connection(), s.RevenueID, s.employeeCode()};
}

QVBoxLayout* Screen::body(const QString& title, Qt::Alignment alignment, Margins margins) {
    // band_ is kept for event(), which recolours it on each activation; a screen built with the
    // untitled body() leaves it null.
    band_ = new TitleBand(title, this, alignment);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(band_);
    auto* rows = new QVBoxLayout;
    if (margins == Margins::Compact) {
        layout->setSpacing(4);
        rows->setContentsMargins(8, 0, 8, 0);
        rows->setSpacing(4);
    } else {
        rows->setContentsMargins(10, 4, 10, 0);
    }
    layout->addLayout(rows, 1);
    return rows;
}

QVBoxLayout* Screen::body() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    return layout;
}

QHBoxLayout* Screen::commandRow(std::initializer_list<QWidget*> commands) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget* c : commands)
        row->addWidget(c);
    return row;
}

void Screen::opening() {}

void Screen::activated(bool) {}

void Screen::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // opened_ keeps opening() to the first show, so hiding the screen and showing it again does
    // not read it again.
    if (opened_)
        return;
    opened_ = true;
    opening();
}

bool Screen::event(QEvent* e) {
    // The base class handles the event first, so the window is already active when the scheme is
    // applied and the hook is called.
    const bool handled = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate) {
        ColorScheme::read().applyTo(this, band_);
        const bool first = !activatedOnce_;
        activatedOnce_ = true;
        activated(first);
    }
    return handled;
}

} // namespace tavrix::Ui

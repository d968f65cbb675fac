#pragma once

#include "data/LinePosting.h"

#include <QDialog>

#include <initializer_list>

class QHBoxLayout;
class QVBoxLayout;

namespace tavrix {
class Connection;
class SessionContext;
} // namespace tavrix

namespace tavrix::Ui {

class TitleBand;

// A screen of the program: a dialog with the house frame (title band on top,
// the body under it in the house margins, command rows at the right), that
// loads what it shows once, when it is first shown, and applies the colour
// scheme each time it becomes active.
class Screen : public QDialog {
    Q_OBJECT
public:
    explicit Screen(QWidget* parent = nullptr);

    TitleBand* titleBand() const { return band_; }

protected:
    // The values start-up set, read-only, and the user's connection (DbError
    // when nobody is logged in).
    static const SessionContext& session();
    static Connection& db();
    // The connection and the session's values a save posts with.
    static Poster poster();

    // How much room the frame leaves around the rows: the house margins, or
    // tighter ones for a screen whose text or list needs the width.
    enum class Margins { House, Compact };
    // The screen's layout: its title band on top and, under it in the frame's
    // margins, the body the screen adds its own rows to. Called once.
    QVBoxLayout* body(const QString& title, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter,
                      Margins margins = Margins::House);
    // The layout of a screen without a title band (a small prompt, a list that
    // is all window), in the house margins. Called once.
    QVBoxLayout* body();
    // A row of command buttons, right-aligned, in the order given.
    static QHBoxLayout* commandRow(std::initializer_list<QWidget*> commands);

    // Called once, when the screen is first shown (before it is painted): what
    // it reads to show. A screen that is shown again keeps what it shows.
    virtual void opening();
    bool hasOpened() const { return opened_; }
    // Called on every activation after the scheme is applied; first is true once.
    virtual void activated(bool first);
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    TitleBand* band_ = nullptr;
    bool activatedOnce_ = false;
    bool opened_ = false;
};

} // namespace tavrix::Ui

#pragma once

#include "ui/ListGrid.h"
#include "ui/Screen.h"

class QGroupBox;
class QPushButton;
class QVBoxLayout;

namespace tavrix::Ui {

// A screen that lists rows for the user to pick one: the title band, what the
// screen shows above the list, the list in its frame ("fraList"), and Select
// and Close at the right. Select stays off until the screen has rows to offer;
// Enter or a double-click on a row picks it as Select does. Read Valid after
// it closes: false when it was closed without a pick.
class ListPickScreen : public Screen {
    Q_OBJECT
public:
    bool Valid = false;

protected:
    // Makes the title band; the screen then adds its own rows to rows() and
    // calls addList(), so that Tab goes from its rows to the list and the commands.
    ListPickScreen(const QString& title, Qt::Alignment alignment, QWidget* parent);

    QVBoxLayout* rows() const { return rows_; }
    // The list in its titled frame, taking the height left, then Select and Close.
    void addList(const QString& frameTitle, ListGridSettings list);
    ListGrid* list() const { return grdList_; }
    QPushButton* selectButton() const { return cmdSelect_; }

    // What picking the row takes from it; the screen then closes.
    virtual void take(int row) = 0;
    void reject() override;

private:
    void select();

    QVBoxLayout* rows_;
    ListGrid* grdList_ = nullptr;
    QPushButton* cmdSelect_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

} // namespace tavrix::Ui

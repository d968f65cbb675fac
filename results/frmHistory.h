#pragma once

#include "data/ResultSet.h"
#include "ui/Screen.h"

class QTextBrowser;

namespace tavrix::Ui {
class ListGrid;
}

namespace tavrix {

// The audit trail of one request, newest first: when, what, who and where;
// for the selected event what it said before and after, the changed words
// marked.
class frmHistory : public Ui::Screen {
    Q_OBJECT
public:
    frmHistory(const QString& requestNum, const ResultSet& events, QWidget* parent = nullptr);

    // Shows the history of a request over parent; says so when it has none,
    // and what failed when it cannot be read.
    static void show(const QString& requestNum, QWidget* parent);

protected:
    void opening() override;

private:
    void showChange(int row);

    Ui::ListGrid* events_ = nullptr;
    QTextBrowser* change_ = nullptr;
};

} // namespace tavrix

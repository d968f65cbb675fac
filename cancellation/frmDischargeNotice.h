#pragma once

#include "ui/Screen.h"

#include <QIcon>

class QPushButton;
class QTreeWidget;

namespace tavrix {

// "Discharge Notice": the wards' discharge notices of the department's
// patients, cleared or not; the clerk chooses the one to clear.
class frmDischargeNotice : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmDischargeNotice(QWidget* parent = nullptr);

    // Read by the opener after it closes: the chosen admission number, or
    // empty with Valid false when nothing was chosen.
    QString IDNum;
    bool Valid = false;

    // "clear" for a cleared notice, "open" for one still to clear.
    static QIcon icon(bool cleared);

    QTreeWidget* list() const { return lvwRequest_; }

protected:
    void opening() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void choose();
    void closeWithoutChoice();

    QTreeWidget* lvwRequest_;
    QPushButton* cmdSelect_;
    QPushButton* cmdClose_;
};

} // namespace tavrix

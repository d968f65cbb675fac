#pragma once

#include "ui/Screen.h"

class QLineEdit;
class QPushButton;

namespace tavrix::Ui {
class ListGrid;
class NoticeLine;
} // namespace tavrix::Ui

namespace tavrix {

// "Assessment Status": the department's assessments, one row per line, with
// their state. An assessment the cashier has not collected can be revoked
// line by line, or its slip printed again.
class frmAssessStatus : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmAssessStatus(QWidget* parent = nullptr);

protected:
    void opening() override;

private:
    void loadStatus();
    void search();
    void showList(const QString& statement);
    void followStatus();
    void revoke();
    void reprint();
    QString cell(int row, const QString& column) const;

    QLineEdit* txtSearch_;
    QPushButton* cmdSearch_;
    Ui::ListGrid* grdStatus_;
    Ui::NoticeLine* notice_; // a search that found nothing
    QPushButton* cmdReprint_;
    QPushButton* cmdRevoke_;
    QPushButton* cmdClose_;
};

} // namespace tavrix

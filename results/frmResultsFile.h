#pragma once

#include "ui/ListPickScreen.h"

class QLabel;

namespace tavrix {

// "Results File": one patient's results, newest first; the user picks one.
// Set HospNum and PatientName before showing it; read Valid and ResultCode
// (the request number) after it closes.
class frmResultsFile : public Ui::ListPickScreen {
    Q_OBJECT
public:
    explicit frmResultsFile(QWidget* parent = nullptr);

    QString HospNum;
    QString PatientName;
    QString ResultCode;

protected:
    void opening() override;
    void take(int row) override;

private:
    QLabel* lblName_;
};

} // namespace tavrix

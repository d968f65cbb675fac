#pragma once

#include "ui/ListPickScreen.h"

class QComboBox;
class QLineEdit;

namespace tavrix {

// "Result Inquiry": the patients who have results, found by surname or
// admission number; the user picks one. Read Valid, ResultCode (the hospital
// number) and RecordName ("LAST, FIRST MIDDLE") after it closes.
class frmResultMaster : public Ui::ListPickScreen {
    Q_OBJECT
public:
    enum SearchType { AdmissionNumber = 0, LastName = 1 };

    explicit frmResultMaster(QWidget* parent = nullptr);

    QString ResultCode;
    QString RecordName;

    void search();

protected:
    void activated(bool first) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void take(int row) override;

private:
    QComboBox* cboSearch_;
    QLineEdit* txtSearch_;
};

} // namespace tavrix

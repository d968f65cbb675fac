#pragma once

#include "results/BuildFileStatements.h"
#include "ui/Screen.h"

#include <optional>

class QLineEdit;
class QPushButton;

namespace tavrix {

// "Default Radiologist": the radiologist every new result entry starts with.
// The surname box finds the doctor; Save stores the row and makes it the
// session's default at once.
class frmDefaultRadio : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmDefaultRadio(QWidget* parent = nullptr);

protected:
    void opening() override;
    void activated(bool first) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readRow();
    bool lookUpDoctor(const QString& surname); // true on a pick, which fills the four boxes
    bool showsOneDoctor() const;
    RadiologistValues shown() const;
    void save();

    QLineEdit* txtCode_;
    QLineEdit* txtSname_;
    QLineEdit* txtFname_;
    QLineEdit* txtMname_;
    QPushButton* cmdOk_;
    QPushButton* cmdClose_;
    // The row as the screen opened it (none: the table was empty), and the
    // surname of the doctor whose code the boxes show.
    std::optional<RadiologistValues> opened_;
    QString doctorSurname_;
};

} // namespace tavrix

#pragma once

#include "data/components/Records.h"
#include "ui/DoctorField.h"
#include "ui/Screen.h"

#include <QSet>

#include <optional>

#include <array>

class QDateEdit;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace tavrix::Ui {
class NoticeLine;
class PatientPanel;
} // namespace tavrix::Ui

namespace tavrix {

class ResultEditor;

// What the result entry and retrieval screens share: the patient, hospital and
// exam areas, the four result tabs with the twenty ICD-10 rows and the floating
// ICD panel, the command row, the screen keys (F1 to F11 and Esc, seen before
// the controls), the apostrophe rule, the enlarged view, coded
// interpretations, the doctor rows and the closing question.
class ResultScreen : public Ui::Screen {
    Q_OBJECT
public:
    static constexpr int IcdRows = 20;
    static constexpr int StoredIcdRows = 19; // the twentieth row is never stored
    enum Tab { InterpretationTab = 0, RemarksTab = 1, DiagnosisTab = 2, IcdTab = 3 };

    bool isEnlarged() const { return enlarged_; }

protected:
    struct Options {
        bool upperCaseIcdCodes = true;
        bool hideIcdPanelWhenCodeLeft = true;
        bool coRadiologistListFromCode = false; // the co-radiologist's list opens on the typed code
    };
    ResultScreen(const QString& title, Options options, QWidget* parent);

    // A key on one of the screen's named controls, after the screen keys had
    // their turn; true when the control used it.
    virtual bool controlKey(QWidget* control, QKeyEvent* event);
    // F1 on these controls opens their picker instead of the shortcut help.
    virtual bool controlTakesF1(QWidget* control) const;
    // Asked before a doctor row opens its list; false keeps it shut.
    virtual bool mayChooseDoctor(const Ui::DoctorField& field);

    // Shared steps.
    void showHelp();
    void toggleEnlarged();
    void restoreNormalView();
    void codedInterpretation();
    // Checks the row's code (sex, then the question); true when the code was
    // accepted. A code the list does not know is told in the notice line.
    bool validateIcdRow(int row);
    // Checks every ICD code typed and not yet accepted in the rows that are
    // stored; a command that stores the diagnoses runs this first and stops
    // when it gives false.
    bool settleIcdRows();
    void showIcdPanel(int row);
    void hideIcdPanel();
    void clearIcdRows();
    void setIcdRow(int row, const QString& code, const QString& description);
    void loadStoredDiagnoses(const QString& idNum, int maxRows); // DbError passes to the caller
    QStringList icdCodes() const;
    bool patientIsMale() const;
    void showPreviousResults();
    // With the radiologist code box empty, asks whether to save without one; true to go on.
    bool radiologistQuestion();
    void focusIfVisible(QWidget* widget);
    // Puts the key filter on widgets made after the base (a screen's own controls).
    void watchKeys();
    void closeScreen(); // closes without the closing question

    // Closing asks "Abandon current entry?" while a patient is on the screen.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

    // The patient area, and the controls by their documented names.
    Ui::PatientPanel* patient_ = nullptr;
    QLineEdit *txtSname, *txtFname, *txtMname;
    std::array<QRadioButton*, 2> optSex;
    std::array<QRadioButton*, 6> optCivil;
    QLineEdit *txtBirth, *txtAge;
    QLineEdit *txtHospNo, *txtAdmNo, *txtAdmDate, *txtRoomNo, *txtTransNo, *txtTransDate, *txtXrayNo,
        *txtControlNum;
    QPushButton* cmdFileNum;
    QLineEdit* txtTest;
    // The referring physician, the radiologist and the co-radiologist: code, "..." and name.
    Ui::DoctorField *physician_, *radiologist_, *coRadiologist_;
    QLineEdit *txtDoctorID, *txtDoctor, *txtRadioID, *txtRadio;
    QPushButton *cmdDoctor, *cmdRadio;
    QTabWidget* tabResult;
    QDateEdit* dtpResultDate;
    QLineEdit *txtRadioID2, *txtRadio2;
    QPushButton* cmdRadio2;
    ResultEditor* txtInterpret;
    QPushButton* cmdPreviousresult;
    ResultEditor *rtfRemarks, *rtfDiagnosis;
    std::array<QLineEdit*, IcdRows> txtICDCode;
    std::array<QPushButton*, IcdRows> cmdSearch;
    std::array<QPlainTextEdit*, IcdRows> txtICDDescription;
    QFrame* frmICD;
    QLabel* lblICD;
    QLabel* lblRemarks;      // under the tabs; hidden unless a screen uses it
    Ui::NoticeLine* notice_; // above the commands: what a look-up found nothing for
    QPushButton *cmdCoded, *cmdDirectPrintVerify, *cmdSaveVerify, *cmdPrintVerify, *cmdSave, *cmdPrint,
        *cmdCancel;

    // Labels and frames a screen may re-caption.
    QGroupBox *fraHospital, *fraExam;
    QLabel *lblTransDate, *lblControlNum;

private:
    template <class W> W* named(W* widget, const QString& name = {});
    QWidget* controlOf(QWidget* widget) const;
    bool handleKey(QWidget* control, QKeyEvent* event);
    bool screenKey(int key);
    void clickIfEnabled(QPushButton* button);
    int icdRowOf(QWidget* widget, bool description) const;
    bool leaveIcdRow(int row);
    void focusChanged(QWidget* control, bool in);
    // A doctor row's settings as every result screen has them; its list asks mayChooseDoctor().
    Ui::DoctorField::Settings doctorRow(const QString& code, const QString& button, const QString& name,
                                        Ui::DoctorField* const* field);
    QWidget* buildTopArea();
    QWidget* buildTabs();
    QLayout* buildCommandRow();

    Options options_;
    QSet<QWidget*> controls_;
    QWidget* topArea_ = nullptr;
    QLabel* lblPatientName_ = nullptr;
    bool enlarged_ = false;
    std::array<bool, IcdRows> icdAccepted_{}; // the row's code was checked (or stored) as it stands
    int normalEditorHeight_ = 0;
};

} // namespace tavrix

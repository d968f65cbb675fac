#pragma once

#include "results/ResultScreen.h"

namespace tavrix {

struct ResultValues;

// "Result Entry": find a request waiting for its result, type the report with
// its doctors, film file number and ICD-10 diagnoses, and save, verify and
// print it with the five commands. The main window opens it modally.
class frmEntry : public ResultScreen {
    Q_OBJECT
public:
    explicit frmEntry(QWidget* parent = nullptr);

    // The exam code of the loaded request ("" when none is loaded).
    const QString& examCode() const { return examCode_; }
    bool requestLoaded() const { return requestLoaded_; }

protected:
    void activated(bool first) override;
    bool controlKey(QWidget* control, QKeyEvent* event) override;
    bool controlTakesF1(QWidget* control) const override;
    bool mayChooseDoctor(const Ui::DoctorField& field) override;

private:
    enum class Command { Save, SavePrint, SaveVerify, PrintVerify, DirectPrintVerify };

    enum class Load { Loaded, NotFound, HasResult };

    void findRequest(bool enterKey);
    bool isFileNumber(const QString& text);
    Load loadRequest(const QString& requestNum);
    void loadAdmissionNotes();
    void setRequestCommands(bool enabled);
    void fileNumberEntered();
    void listPatientFiles();

    void run(Command command);
    ResultValues values() const;
    void clearScreen();

    QString examCode_;
    bool requestLoaded_ = false;
};

} // namespace tavrix

#pragma once

#include "results/ResultScreen.h"

namespace tavrix {

struct RetrievedValues;

// "Retrieve / Inquiry Result": reopens the stored result of one request to
// read, correct, verify and print it. A verified result is shown read-only
// unless a user with edit rights passes the password prompt. Set RequestNum
// before showing it; a request that cannot be found never shows.
class frmRetrieve : public ResultScreen {
    Q_OBJECT
public:
    explicit frmRetrieve(QWidget* parent = nullptr);

    QString RequestNum;

    // Whether the result may be changed: true for an unverified result;
    // otherwise the password prompt decides, and the screen is set to match.
    bool CanUpdate_Results(const QString& verifierCode);

    enum class State { NotVerified, VerifiedPassed, VerifiedNotPassed };
    State state() const { return state_; }
    const QString& verifierCode() const { return verifierCode_; }

    void setVisible(bool visible) override;
    int exec() override;

protected:
    void opening() override;
    bool controlKey(QWidget* control, QKeyEvent* event) override;
    bool mayChooseDoctor(const Ui::DoctorField& field) override;

private:
    enum class Command { Save, Print, SaveVerify, PrintVerify, DirectPrintVerify };

    bool openBeforeShowing(); // the steps up to keeping the file number; false: it never shows
    bool findRequest();
    void fillStoredResult();
    void nameDoctors(const QString& coRadiologistId, const QString& doctorId, const QString& radiologistId);
    QString verifierName(const QString& code);
    void showVerifier();
    void fillTexts();
    void fillPatient();
    void openAfterShowing(); // the edit protection and the diagnoses, over the shown screen
    void lockForViewing();

    void run(Command command);
    RetrievedValues values() const;
    void becomeVerified();

    QString verifierCode_;
    QString loadedFileNum_;
    State state_ = State::NotVerified;
    // Filled before showing; Done once the edit protection and the diagnoses
    // have come up over the shown screen.
    enum class Stage { NotYet, Refused, Filled, Done } stage_ = Stage::NotYet;
};

} // namespace tavrix

/*
 * Shows one unverified result read-only, with patient, hospital and exam details, and records its
 * verification. load() copies the named columns of a list row into the panels, then reads the
 * stored interpretation and keeps a digest of it exactly as read. verify() passes that digest and
 * the request number to ResultSaving::verifyShown, and sets verified_ and accepts only when that
 * call does not throw. The History button opens frmHistory for whatever request number the screen
 * is showing, so load() should run before the screen is shown.
 */
#include "results/frmVerification.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/ResultSet.h"
#include "data/SqlText.h"
#include "data/ValueText.h"
#include "results/ResultEditor.h"
#include "results/ResultSaving.h"
#include "results/ResultStatements.h"
#include "results/frmHistory.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/FormRows.h"
#include "ui/PatientPanel.h"
#include "ui/Prompts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrix {

frmVerification::frmVerification(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmVerification"));
    setWindowTitle(QStringLiteral("Verification of Result"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The report needs the width.
    QVBoxLayout* rows =
        body(QStringLiteral("Verification of Result"), Qt::AlignLeft | Qt::AlignVCenter, Margins::Compact);

    Ui::PatientPanel::Options options;
    options.style = Ui::PatientPanel::Style::Compact;
    options.address = false;
    patient_ = new Ui::PatientPanel(this, options);
    patient_->setSearchable(false);
    // The transaction boxes are created inside the patient panel's hospital group and added as
    // extra rows there.
    txtTransNo_ = Ui::Form::shownBox(QStringLiteral("txtTransNo"), patient_->hospital());
    txtTransDate_ = Ui::Form::shownBox(QStringLiteral("txtTransDate"), patient_->hospital());
    patient_->hospitalRows()->add(QStringLiteral("Transaction No."), txtTransNo_);
    patient_->hospitalRows()->add(QStringLiteral("Transaction Date"), txtTransDate_);

    auto* exam = Ui::Form::group(QStringLiteral("CT-Scan Information"), QStringLiteral("fraExam"), this);
    txtTest_ = Ui::Form::shownBox(QStringLiteral("txtTest"), exam);
    txtExamNo_ = Ui::Form::shownBox(QStringLiteral("txtExamNo"), exam);
    txtFilms_ = Ui::Form::shownBox(QStringLiteral("txtFilms"), exam);
    txtDoctor_ = Ui::Form::shownBox(QStringLiteral("txtDoctor"), exam);
    txtRadio_ = Ui::Form::shownBox(QStringLiteral("txtRadio"), exam);
    auto* examRows = new Ui::FormRows(exam);
    examRows->add(QStringLiteral("Test Taken"), txtTest_);
    examRows->add(QStringLiteral("Exam. No."), txtExamNo_);
    examRows->add(QStringLiteral("No. of Films"), txtFilms_);
    examRows->add(QStringLiteral("Attending Doctor"), txtDoctor_);
    examRows->add(QStringLiteral("Radiologist"), txtRadio_);
    // A stretch after the last row keeps the exam rows packed at the top of their group.
    examRows->setRowStretch(examRows->rows(), 1);

    auto* left = new QVBoxLayout;
    left->addWidget(patient_->names());
    auto* personal = new QHBoxLayout;
    personal->addWidget(patient_->sex());
    personal->addWidget(patient_->civilStatus(), 1);
    left->addLayout(personal);
    left->addWidget(patient_->birth());
    auto* top = new QHBoxLayout;
    // Stretch factors of 10, 9 and 12 split the top band between the personal details, the
    // hospital details and the exam group.
    top->addLayout(left, 10);
    top->addWidget(patient_->hospital(), 9);
    top->addWidget(exam, 12);

    auto* heading = new QHBoxLayout;
    auto* interpretation = new QLabel(QStringLiteral("Interpretation :"), this);
    QFont bold = interpretation->font();
    bold.setBold(true);
    interpretation->setFont(bold);
    heading->addWidget(interpretation);
    heading->addStretch(1);
    heading->addWidget(new QLabel(QStringLiteral("Result Date :"), this));
    lblResultDate_ = new QLabel(this);
    lblResultDate_->setObjectName(QStringLiteral("lblResultDate"));
    lblResultDate_->setFont(bold);
    lblResultDate_->setMinimumWidth(90);
    heading->addWidget(lblResultDate_);

    txtInterpret_ = new ResultEditor(this);
    txtInterpret_->setObjectName(QStringLiteral("txtInterpret"));
    txtInterpret_->setReadOnly(true);

    cmdVerify_ = Ui::Form::button(QStringLiteral("&Verify"), QStringLiteral("cmdVerify"), this);
    cmdCancel_ = Ui::Form::button(QStringLiteral("&Cancel"), QStringLiteral("cmdCancel"), this);
    for (QPushButton* b : {cmdVerify_, cmdCancel_})
        b->setMinimumWidth(110);

    rows->addLayout(top);
    rows->addLayout(heading);
    rows->addWidget(txtInterpret_, 1);
    auto* history = Ui::Form::button(QStringLiteral("&History"), QStringLiteral("cmdHistory"), this);
    history->setMinimumWidth(110);
    rows->addLayout(commandRow({cmdVerify_, history, cmdCancel_}));
    // Reads txtTransNo_ when the button is clicked, so it uses the request number that load() put
    // there.
    connect(history, &QPushButton::clicked, this, [this] { frmHistory::show(txtTransNo_->text(), this); });
    setFixedSize(1010, 640);

    cmdVerify_->setFocus(); // the one thing to do here
    connect(cmdVerify_, &QPushButton::clicked, this, &frmVerification::verify);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmVerification::reject);
}

bool frmVerification::load(const ResultRow& row) {
    // at() reads a column as text. date() turns a column's value into a date-time and formats it
    // as a US date.
    auto at = [&](const char* column) { return row.text(QLatin1String(column)); };
    auto date = [&](const char* column) {
        return ValueText::usDate(ValueText::dateTime(row.value(QLatin1String(column))));
    };

    PatientRecord p;
    p.HospitalNumber = at("HospNum");
    p.LastName = at("LastName");
    p.FirstName = at("FirstName");
    p.MiddleName = at("MiddleName");
    p.IdNumber = at("IDNum");
    p.RoomID = at("RoomID");
    p.BirthDate = date("BirthDate");
    p.Age = at("Age");
    p.AdmDate = date("AdmDate");
    patient_->fill(p);
    // Any sex but "M" reads as female; a civil status the list does not know shows none.
    patient_->setSex(at("Sex") == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("F"));
    const QString civil = at("CivilStatus");
    patient_->clearCivilStatus();
    patient_->setCivilStatus(civil);
    const QString requestNum = at("RequestNum");
    txtTransNo_->setText(requestNum);
    txtTransDate_->setText(date("TransDate"));
    // Shown as the exam ID, a dash, and then the exam name.
    txtTest_->setText(at("ExamID") + QStringLiteral(" - ") + at("Exam"));
    txtTest_->setCursorPosition(0); // a long exam name shows its start
    txtFilms_->setText(at("Films"));
    txtDoctor_->setText(at("AttendingDoctor"));

    try {
        // Reads the text again by request number rather than taking it from the list row.
        const ResultSet text = db().execute(ResultStatements::interpretationOnly(requestNum));
        // The digest is taken of the raw stored text, before the backquote conversion used for
        // display. When no row comes back, it is the digest of an empty string.
        shownDigest_ = ResultSaving::textDigest(
            text.isEmpty() ? QString() : text.first().text(QStringLiteral("Interpretation")));
        if (!text.isEmpty()) {
            txtInterpret_->setText(
                SqlText::fromBackquotes(text.first().text(QStringLiteral("Interpretation"))));
            // The reading font is applied only when there is text to show.
            txtInterpret_->useReadingFont(12);
        }
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The result of request %1 could not be read.").arg(requestNum), e);
        // By this point the patient and exam fields are already filled. The caller is expected to
        // drop the screen without showing it.
        return false;
    }
    // The result date and the radiologist are set only after the text has been read successfully.
    lblResultDate_->setText(date("ResultDate"));
    txtRadio_->setText(at("Radiologist"));
    return true;
}

void frmVerification::verify() {
    const QString requestNum = txtTransNo_->text();
    try {
        Ui::BusyCursor busy;
        // The digest from load() travels with the request number, tying the verification to the
        // text as it was read for display.
        ResultSaving::verifyShown(poster(), requestNum, shownDigest_);
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The result of request %1 was not verified.").arg(requestNum), e);
        return; // still on the screen, to verify again or cancel
    }
    // Set before accept() so that a caller reading verified() after the modal run sees the
    // outcome.
    verified_ = true;
    accept();
}

} // namespace tavrix

/*
 * Shows one charge slip's lines and patient and cancels the whole slip. opening fills the header
 * from the fields the opener set, looks up the patient's name and loads the lines into the grid;
 * when the lines cannot be read, the cancel button is disabled. cancelSlip refuses a paid slip,
 * asks through confirmed, builds one Line per grid row by column name and passes them to
 * SlipCancellation::cancel. A LineFailure selects the failing row and keeps the screen open;
 * success closes it with accept.
 */
#include "cancellation/frmCancelChargeSlip.h"

#include "cancellation/CancellationStatements.h"
#include "cancellation/SlipCancellation.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/PatientLookup.h"
#include "data/SessionContext.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/FormRows.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrix {

namespace {

// The slip's eight columns after the selector: request number, code,
// description, quantity, amount, department, stock location and inventory
// code. Only code to amount are shown; the cancellation reads every one by name.
const Ui::ListGridSettings kExams{.objectName = QStringLiteral("grdExams"),
                                  .selectorColumn = true,
                                  .columns = {{QString(), 200},
                                              {QString(), 0},
                                              {QString(), 1500},
                                              {QString(), 3750},
                                              {QString(), 1500, Ui::ListFormat::Number},
                                              {QString(), 1500, Ui::ListFormat::Number},
                                              {QString(), 0},
                                              {QString(), 0},
                                              {QString(), 0}},
                                  .extraColumn = {QString(), 0},
                                  .stretchColumn = 3};

} // namespace

frmCancelChargeSlip::frmCancelChargeSlip(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmCancelChargeSlip"));
    setWindowTitle(QStringLiteral("Charge Slip Cancellation"));

    auto* fraHospital =
        Ui::Form::group(QStringLiteral("Hospital Information"), QStringLiteral("fraHospital"), this);
    txtHospNo_ = Ui::Form::shownBox(QStringLiteral("txtHospNo"), fraHospital);
    txtAdmNo_ = Ui::Form::shownBox(QStringLiteral("txtAdmNo"), fraHospital);
    txtCSlip_ = Ui::Form::shownBox(QStringLiteral("txtCSlip"), fraHospital);
    txtTransDate_ = Ui::Form::shownBox(QStringLiteral("txtTransDate"), fraHospital);
    auto* hospital = new Ui::FormRows(fraHospital, 2);
    hospital->add(QStringLiteral("Hospital No."), txtHospNo_);
    hospital->add(QStringLiteral("Charge Slip No."), txtCSlip_);
    hospital->add(QStringLiteral("Admission No."), txtAdmNo_);
    hospital->add(QStringLiteral("Trans. Date"), txtTransDate_);

    auto* fraName = Ui::Form::group(QStringLiteral("Patient's Name"), QStringLiteral("fraName"), this);
    txtSname_ = Ui::Form::shownBox(QStringLiteral("txtSname"), fraName, 30);
    txtFname_ = Ui::Form::shownBox(QStringLiteral("txtFname"), fraName, 30);
    txtMname_ = Ui::Form::shownBox(QStringLiteral("txtMname"), fraName, 30);
    auto* names = new Ui::FormRows(fraName);
    names->add(QStringLiteral("Last Name"), txtSname_);
    names->add(QStringLiteral("First Name"), txtFname_);
    names->add(QStringLiteral("Middle Name"), txtMname_);

    auto* fraRequests = Ui::Form::group(QStringLiteral("Requests"), QStringLiteral("fraRequests"), this);
    grdExams_ = new Ui::ListGrid(kExams, fraRequests);
    auto* requests = new QVBoxLayout(fraRequests);
    requests->addWidget(grdExams_);
    requests->addWidget(
        new QLabel(QStringLiteral("Click on the examination you want to cancel."), fraRequests));

    cmdSave_ = Ui::Form::button(QStringLiteral("&Cancel Charge Slip"), QStringLiteral("cmdSave"), this);
    cmdClose_ = Ui::Form::button(QStringLiteral("E&xit"), QStringLiteral("cmdClose"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(fraHospital, 1);
    top->addWidget(fraName, 1);
    QVBoxLayout* content = body(QStringLiteral("Charge Slip Cancellation Entry"));
    content->addLayout(top);
    content->addWidget(fraRequests, 1);
    content->addLayout(commandRow({cmdSave_, cmdClose_}));
    resize(860, 520);

    connect(cmdSave_, &QPushButton::clicked, this, &frmCancelChargeSlip::cancelSlip);
    // Exit closes the screen without cancelling anything.
    connect(cmdClose_, &QPushButton::clicked, this, &frmCancelChargeSlip::reject);
}

// The patient and the lines are read in separate try blocks, so a failed name look-up still lets
// the lines load.
void frmCancelChargeSlip::opening() {
    txtHospNo_->setText(HospNum);
    txtAdmNo_->setText(IDNum);
    txtCSlip_->setText(RefNum);
    txtTransDate_->setText(TransDate);
    try {
        Ui::BusyCursor busy;
        // When no patient matches, the name boxes stay empty and no message is shown.
        if (const auto patient = PatientLookup::byHospitalNumber(db(), HospNum)) {
            txtSname_->setText(patient->LastName);
            txtFname_->setText(patient->FirstName);
            txtMname_->setText(patient->MiddleName);
        }
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The patient of hospital number %1 could not be read.").arg(HospNum),
                        e);
    }
    try {
        Ui::BusyCursor busy;
        // Lines are read by the session's revenue department and RefNum as received, not by the
        // trimmed text in the box.
        grdExams_->showRows(
            db().execute(CancellationStatements::loadChargeSlip(session().RevenueID, RefNum)));
    } catch (const DbError& e) {
        // Lines not read are lines not known: the slip cannot be reported as cancelled.
        cmdSave_->setEnabled(false);
        Ui::reportError(QStringLiteral("The lines of charge slip %1 could not be read.").arg(RefNum), e);
    }
}

// Returns false, with nothing cancelled, when the results cannot be read. For two results the
// question reads "Cancel charge slip X?", then a blank line, then one line per request: "verified"
// when the Verified column is "1", otherwise "saved, not yet verified".
bool frmCancelChargeSlip::confirmed() {
    const QString slip = txtCSlip_->text().trimmed();
    QString question = QStringLiteral("Cancel charge slip %1?").arg(slip);
    try {
        // A report stays when its exam is unbilled: the clerk decides knowing it.
        const ResultSet results = db().execute(CancellationStatements::slipResults(slip));
        for (int r = 0; r < results.rowCount(); ++r) {
            const ResultRow row = results.row(r);
            question += (r == 0 ? QStringLiteral("\n\n") : QStringLiteral("\n")) +
                        QStringLiteral("The result of request %1 is %2.")
                            .arg(row.text(QStringLiteral("RequestNum")),
                                 row.text(QStringLiteral("Verified")) == QLatin1String("1")
                                     ? QStringLiteral("verified")
                                     : QStringLiteral("saved, not yet verified"));
        }
    } catch (const DbError& e) {
        Ui::reportError(
            QStringLiteral("The results of charge slip %1 could not be read; nothing was cancelled.")
                .arg(slip),
            e);
        return false;
    }
    // No is the default answer, so a hasty Enter cancels nothing.
    return Ui::ask(question, Ui::appTitle(), Ui::Answer::No);
}

void frmCancelChargeSlip::cancelSlip() {
    // The button is disabled when the lines could not be read; this check also stops any other
    // call from cancelling a slip whose lines are unknown.
    if (!cmdSave_->isEnabled())
        return;
    // The paid check comes before the confirmation, so no results query runs for a paid slip.
    if (SlipCancellation::isPaid(txtCSlip_->text())) {
        Ui::message(QStringLiteral("Cannot cancel paid charges."), QStringLiteral("Message"),
                    Ui::Icon::Information);
        return;
    }
    if (!confirmed())
        return;
    // Every line of the slip goes, whichever row is selected.
    const ResultSet& slipLines = grdExams_->rows();
    QList<SlipCancellation::Line> lines;
    for (int r = 0; r < slipLines.rowCount(); ++r) {
        const ResultRow row = slipLines.row(r);
        SlipCancellation::Line l;
        // The grid row goes with each line, so a failure can point back to it.
        l.row = r;
        l.requestNum = row.text(QStringLiteral("Request #"));
        l.code = row.text(QStringLiteral("Code"));
        l.description = row.text(QStringLiteral("Description"));
        l.quantity = row.text(QStringLiteral("Qty"));
        l.amount = row.text(QStringLiteral("Amount"));
        l.department = row.text(QStringLiteral("Dept"));
        l.location = row.text(QStringLiteral("Location"));
        l.inventoryCode = row.text(QStringLiteral("Inventory Code"));
        lines << l;
    }
    try {
        Ui::BusyCursor busy;
        // The three numbers go as shown in the boxes, untrimmed.
        SlipCancellation::cancel(poster(), {txtHospNo_->text(), txtAdmNo_->text(), txtCSlip_->text()}, lines);
    } catch (const LineFailure& f) {
        grdExams_->setCurrentDataRow(f.line.row);
        Ui::reportError(QStringLiteral("Line %1 of charge slip %2 (%3 %4) could not be cancelled. "
                                       "Nothing of the slip was cancelled.")
                            .arg(f.line.row + 1)
                            .arg(txtCSlip_->text().trimmed(), f.line.code, f.line.description),
                        f);
        return; // the screen stays as it was
    }
    Ui::message(QStringLiteral("Charge slip cancellation completed."), Ui::appTitle(), Ui::Icon::Information);
    // accept is reached only after every line has been sent and committed.
    accept();
}

} // namespace tavrix

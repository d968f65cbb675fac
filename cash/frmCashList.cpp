/*
 * Lists the cash receipts the department still has to take up and, on a double-click, closes and
 * opens the request entry for the chosen receipt. Opening lists everything with an empty search;
 * Enter in the search box lists again with its text, and Down moves into the grid. choose keeps
 * the receipt and hospital numbers and accepts the list. It then fills a frmCashTrans from the
 * receipt's patient details and the patient's master address and runs it modally. fillRequestEntry
 * and fillAddress are static and touch only the entry and the row they are given.
 */
#include "cash/frmCashList.h"

#include "cash/CashRequestStatements.h"
#include "cash/frmCashTrans.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/PatientLookup.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"
#include "ui/Twips.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrix {

namespace {

// Column 0 is a narrow margin; the server's columns follow under their own names:
// OR number, patient, item, description, amount, hospital number.
const Ui::ListGridSettings kReceipts{.objectName = QStringLiteral("grdList"),
                                     .selectorColumn = true,
                                     .columns = {{QString(), 200},
                                                 {QString(), 1400},
                                                 {QString(), 3400},
                                                 {QString(), 1000},
                                                 {QString(), 3000},
                                                 {QString(), 1300, Ui::ListFormat::Amount},
                                                 {QString(), 1200}},
                                     .stretchColumn = 4};

} // namespace

frmCashList::frmCashList(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmCashList"));
    setWindowTitle(QStringLiteral("Listing"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    txtSearch_ = Ui::Form::box(QStringLiteral("txtSearch"), this, 0, true);
    grdList_ = new Ui::ListGrid(kReceipts, this);
    auto* hint = new QLabel(QStringLiteral("Double-click on the patient you want to process."), this);
    hint->setObjectName(QStringLiteral("lblHint"));
    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);
    cmdClose_->setMinimumWidth(100);

    QHBoxLayout* footer = commandRow({cmdClose_});
    footer->insertWidget(0, hint);
    QVBoxLayout* layout = body();
    layout->addWidget(txtSearch_);
    layout->addWidget(grdList_, 1);
    layout->addLayout(footer);
    // The dialog is as wide as its columns, 200 + 1400 + 3400 + 1000 + 3000 + 1300 + 1200 = 11500
    // twips, plus 40 pixels, and it is fixed at 460 pixels high.
    int width = 0;
    for (const auto& c : kReceipts.columns)
        width += Ui::twips(c.widthTwips);
    setFixedSize(width + 40, 460);

    // The filter gives the search box its Enter and Down keys.
    txtSearch_->installEventFilter(this);
    connect(grdList_, &Ui::ListGrid::picked, this, &frmCashList::choose);
    connect(cmdClose_, &QPushButton::clicked, this, &frmCashList::reject);
}

void frmCashList::opening() {
    list(QString());
    txtSearch_->setFocus(Qt::OtherFocusReason);
}

void frmCashList::list(const QString& search) {
    try {
        // The BusyCursor is destroyed as the exception leaves the try block, so the cursor is
        // normal again when the error shows; the grid keeps its earlier rows.
        Ui::BusyCursor busy;
        grdList_->showRows(db().execute(CashRequestStatements::cashList(search)));
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The cash receipts could not be listed."), e);
    }
}

bool frmCashList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            list(txtSearch_->text());
            // Consuming the key keeps Enter from going on to the box or the dialog.
            return true;
        }
        if (key == Qt::Key_Down) {
            grdList_->setFocus(Qt::OtherFocusReason);
            // Down with no current row makes the first row current, so the arrow lands on a row.
            if (grdList_->currentDataRow() < 0)
                grdList_->setCurrentDataRow(0);
            return true;
        }
    }
    return Ui::Screen::eventFilter(watched, event);
}

void frmCashList::choose(int row) {
    const ResultSet& receipts = grdList_->rows();
    ORNumber = receipts.text(row, QStringLiteral("ORNumber"));
    HospNum = receipts.text(row, QStringLiteral("HospNum"));
    // The list is accepted, and so hidden, before the entry runs; the two numbers stay on this
    // object.
    accept();
    openRequestEntry();
}

void frmCashList::openRequestEntry() {
    // Over the main window: the list has closed.
    frmCashTrans entry(parentWidget());
    entry.ORNumber = ORNumber;
    entry.HospNum = HospNum;
    try {
        Ui::BusyCursor busy;
        const ResultSet details = db().execute(CashRequestStatements::patientDetails(HospNum, ORNumber));
        // With no details row, the entry's patient and doctor stay empty, and the entry still
        // opens.
        if (!details.isEmpty()) {
            fillRequestEntry(entry, details.first());
            // The address is looked up by the hospital number the details gave; when no patient is
            // found, the address stays empty.
            if (const auto patient = PatientLookup::byHospitalNumber(db(), entry.Patient.HospitalNumber))
                fillAddress(entry, *patient);
        }
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The patient of receipt %1 could not be read.").arg(ORNumber), e);
        // After a failed read no entry is shown at all, and the list has already closed.
        return;
    }
    Ui::runModal(entry);
}

void frmCashList::fillRequestEntry(frmCashTrans& entry, const ResultRow& details) {
    PatientRecord& p = entry.Patient;
    p.LastName = details.text(QStringLiteral("LastName"));
    p.FirstName = details.text(QStringLiteral("FirstName"));
    p.MiddleName = details.text(QStringLiteral("MiddleName"));
    p.HospitalNumber = details.text(QStringLiteral("HospNum"));
    p.RoomID = details.text(QStringLiteral("Room"));
    p.IdNumber = details.text(QStringLiteral("OpdNo"));
    // The column that holds the civil status depends on the hospital number: T0042 reads
    // CivilStatusId, and 0042 reads CivilStatus.
    p.CivilStatus = details.text(p.HospitalNumber.startsWith(u'T') ? QStringLiteral("CivilStatusId")
                                                                   : QStringLiteral("CivilStatus"));
    p.BirthDate = details.text(QStringLiteral("BirthDate"));
    p.Age = details.text(QStringLiteral("Age"));
    p.Sex = details.text(QStringLiteral("Sex"));
    entry.DoctorID = details.text(QStringLiteral("Requestdocid"));
    entry.DoctorName = details.text(QStringLiteral("Doctorname"));
}

void frmCashList::fillAddress(frmCashTrans& entry, const PatientRecord& patient) {
    PatientRecord& p = entry.Patient;
    // Only the four address parts are copied; the names and numbers from the details row stay as
    // they were.
    p.HouseStreet = patient.HouseStreet;
    p.Barangay = patient.Barangay;
    p.Town = patient.Town;
    p.Province = patient.Province;
}

} // namespace tavrix

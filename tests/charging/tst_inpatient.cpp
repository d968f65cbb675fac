// In-patient request entry on the demo hospital, with stand-ins for the look-up
// components: the patient checks, pricing, the exam, fee and stock look-ups,
// the statements a save sends and what the server then holds, and a save that
// fails half-way.

#include "charging/WardRequest.h"
#include "charging/frmInPatient.h"
#include "data/SessionContext.h"
#include "data/StoredProcs.h"
#include "data/ValueText.h"
#include "reporting/ReportDocument.h"
#include "reporting/frmReport.h"
#include "tests/charging/InPatientDriver.h"
#include "tests/support/ChargingDemo.h"
#include "tests/support/Fakes.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"

#include <QDir>
#include <QGroupBox>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// Drives the in-patient charge-entry dialog with simulated keys and clicks on a demo database.
// Each test checks what the screen shows, which prompts it raises, which statements a save logs
// and which rows the tables then hold. A test builds a Fixture and calls open() first, to show the
// screen on one admission, then steers the grid through InPatientDriver. The look-up components
// under f.fakes answer searches and record their calls. Prompts are scripted on f.prompts before
// the action that raises them, and VERIFY_PROMPTS checks them afterwards; kTitle is the caption
// expected on the screen's own messages.
const QString kTitle = QStringLiteral("Tavrix MRI");

// A fresh demo hospital, the department's options as start-up sets them, the
// stand-in components and the screen.
struct Fixture : ChargingDemo {
    frmInPatient screen;
    // Declared after screen, so the driver is bound to an already constructed dialog, since
    // members are initialised in declaration order.
    InPatientDriver drive{screen};

    // Opens the screen and picks the admission from the patient list.
    bool open(const QString& idNum) {
        // The patient search will answer with this admission's record read from the demo database,
        // so the pick matches the ID number asked for.
        fakes.radiologySearch.pickInpatient = FakeRadiologySearch::admission(t.db(), idNum);
        // Clearing here leaves the log holding only the statements of opening the screen and what
        // follows.
        t.clearLog();
        if (!drive.show())
            return false;
        // Searching by the admission's last name makes the screen query the patient list;
        // patientChecks compares the call recorded for it.
        drive.findPatient(fakes.radiologySearch.pickInpatient->LastName);
        return true;
    }
    // Types over the attending doctor's code, the focus staying in its box.
    QLineEdit* typeDoctorCode(const QString& typed) {
        QLineEdit* id = drive.field("txtDoctorID");
        // Mouse focus then select-all makes the typed text replace the admission's code instead of
        // adding to it; the focus stays in the box, so the caller chooses how it is left (Tab, an
        // Alt key or a click).
        id->setFocus(Qt::MouseFocusReason);
        id->selectAll();
        QTest::keyClicks(id, typed);
        return id;
    }
    // Registers how the reader's fee dialog is answered, so it must come before drive.fee() opens
    // that dialog; the amount is confirmed with Return and the dialog's result becomes the modal's
    // return value.
    void expectFee(const QString& typed) {
        prompts.expectModal("frmPF", [typed](QDialog& d) {
            d.show();
            auto* fee = d.findChild<QLineEdit*>("txtFee");
            QTest::keyClicks(fee, typed);
            QTest::keyClick(fee, Qt::Key_Return);
            return d.result();
        });
    }
};

} // namespace

// Each private slot is one QtTest case; a slot named X_data supplies rows that X reads with
// QFETCH, and X runs once per row.
class TestInPatient : public QObject {
    Q_OBJECT

private slots:
    // An empty refusal marks an admission that may be charged; the other rows carry the exact
    // warning text the screen must show.
    void patientChecks_data() {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("admitted, room class A") << "260101"
                                                << "";
        QTest::newRow("bill closes today") << "260109"
                                           << "Cannot post charges. The patient's account has been already "
                                              "closed. Please contact billing for further "
                                              "instructions.";
        QTest::newRow("cash basis")
            << "260110"
            << "Cannot post charges because the patient has been placed under cash basis only. "
               "If you want to post charges, please contact the credit and collections officer.";
    }
    void patientChecks() {
        QFETCH(QString, idNum);
        QFETCH(QString, refusal);
        Fixture f;
        // The warning is scripted only for refused rows, so the accepted admission is expected to
        // open without any message.
        if (!refusal.isEmpty())
            f.prompts.expect({refusal, kTitle, Ui::Icon::Warning, Ui::Buttons::Ok, {}}, Ui::Answer::Ok);
        QVERIFY(f.open(idNum));
        VERIFY_PROMPTS(f.prompts);
        // The first recorded search is the patient listing for the picked admission's last name.
        QCOMPARE(f.fakes.radiologySearch.calls.first(),
                 "PatientListing(" + f.fakes.radiologySearch.pickInpatient->LastName + ",205) /");
        QCOMPARE(f.drive.field("txtAdmNo")->text(), idNum);
        // A refused admission leaves the screen hidden, its exam frame disabled and the dialog
        // rejected; an accepted one stays open and enabled.
        QCOMPARE(f.screen.isVisible(), refusal.isEmpty());
        QCOMPARE(f.screen.findChild<QGroupBox*>("fraExam")->isEnabled(), refusal.isEmpty());
        if (refusal.isEmpty()) {
            // Room, attending doctor and room class come from the admission; the class is what
            // chooses the exam rate in pricing().
            QCOMPARE(f.drive.field("txtRoomNo")->text(), QStringLiteral("101"));
            QCOMPARE(f.drive.field("txtDoctorID")->text(), QStringLiteral("1001"));
            QCOMPARE(f.screen.RoomClassID, QStringLiteral("A"));
            QVERIFY(f.drive.grid->editorVisible());
            // at() reports the editor's cell as row:column, so entry starts on row 1, column 1.
            QCOMPARE(f.drive.at(), QStringLiteral("1:1"));
        } else {
            QCOMPARE(f.screen.result(), int(QDialog::Rejected));
        }
    }

    // The exam's rate follows the room class; an empty class gives 0.00; admission type KV takes the special
    // rate.
    void pricing_data() {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("rateColumn");
        QTest::newRow("class A") << "260101"
                                 << "RateA";
        QTest::newRow("class C") << "260103"
                                 << "RateC";
        QTest::newRow("class H") << "260108"
                                 << "RateH";
        QTest::newRow("empty class (ER)") << "260115"
                                          << "";
        QTest::newRow("admission type KV in a class C room") << "260111"
                                                             << "RateF";
    }
    void pricing() {
        QFETCH(QString, idNum);
        QFETCH(QString, rateColumn);
        Fixture f;
        QVERIFY(f.open(idNum));
        f.drive.exam("MRI003");
        VERIFY_PROMPTS(f.prompts);
        // Worked example: for the class C row the expected price is MRI003's value in column
        // RateC; for the ER row, with no class, it is 0.00.
        const QString price = rateColumn.isEmpty() ? QStringLiteral("0.00") : f.rate("MRI003", rateColumn);
        QCOMPARE(f.drive.grid->text(1, 2), QStringLiteral("MRI003"));
        QCOMPARE(f.drive.grid->text(1, 3), QStringLiteral("MRI CERVICAL SPINE PLAIN"));
        // Column 4 (price), column 6 (amount) and column 10 all carry the same rate, for a
        // quantity of one.
        QCOMPARE(f.drive.grid->text(1, 4), price);
        QCOMPARE(f.drive.grid->text(1, 6), price);
        QCOMPARE(f.drive.grid->text(1, 9), QStringLiteral("N"));
        QCOMPARE(f.drive.grid->text(1, 10), price);
        // Column 11 holds the rate plus 100: a rate of 2500.00 must show 2600.00 there.
        QCOMPARE(f.drive.grid->text(1, 11), ValueText::amount(price.toDouble() + 100));
        QCOMPARE(f.drive.field("txtTotal")->text(), price);
        // The last code search joins the exam code, a number and the department code MI with |.
        QCOMPARE(f.fakes.codeSearch.calls.last(), QStringLiteral("MRI003|21|MI"));
        // Pricing reads the admission type for this ID number first; the statement is matched
        // exactly, spacing included.
        QVERIFY(f.t.log().contains(
            "Select isnull(AdmissionTypeID,'') as Pellico  From Patient_Data..tbPatient2  Where "
            "Idnum = '" +
            idNum + "'"));
    }

    // Another line already holds the exam: both messages, and the code cell is emptied for a new try.
    void duplicateExam_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("listChoice");
        // The first row types the exact code; the second types a prefix, and the code list then
        // hands back MRI003.
        QTest::newRow("the exam's code") << "MRI003"
                                         << "";
        QTest::newRow("part of it, picked from the list") << "MRI00"
                                                          << "MRI003";
    }
    void duplicateExam() {
        QFETCH(QString, typed);
        QFETCH(QString, listChoice);
        Fixture f;
        QVERIFY(f.open("260101"));
        f.drive.exam("MRI003");
        // Set after the first exam is entered, so that line goes in without the list.
        f.fakes.codeSearch.listChoice = listChoice;
        // Both prompts are expected in this order: the duplicate warning under its own caption,
        // then Invalid Code under kTitle.
        f.prompts
            .expect({"Exam already selected.", "Assessment", Ui::Icon::Warning, Ui::Buttons::Ok, {}},
                    Ui::Answer::Ok)
            .expect({"Invalid Code", kTitle, Ui::Icon::None, Ui::Buttons::Ok, {}}, Ui::Answer::Ok);
        // Return confirms row 1 and moves the editor on to row 2 for the next code.
        QTest::keyClick(f.drive.grid->editor(), Qt::Key_Return);
        f.drive.type(typed);
        VERIFY_PROMPTS(f.prompts);
        // The refused code is cleared from row 2, and the editor waits, empty, in that code cell
        // for a new try.
        QCOMPARE(f.drive.grid->text(2, 2), QString());
        QCOMPARE(f.drive.at(), QStringLiteral("2:2"));
        QVERIFY(f.drive.grid->editorVisible());
        QCOMPARE(f.drive.grid->editor()->text(), QString());
    }

    void exam_lookupFailures_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("listChoice");
        QTest::addColumn<QString>("searches");
        QTest::addColumn<QString>("code");
        // searches holds the code-search calls joined with commas: the typed XYZ finds nothing, so
        // a second search with no text opens the whole list, and MRI024 is picked from it.
        QTest::newRow("nothing found: the whole list, then picked") << "XYZ"
                                                                    << "MRI024"
                                                                    << "XYZ|21|MI,|21|MI"
                                                                    << "MRI024";
        QTest::newRow("nothing picked") << "MRI0"
                                        << ""
                                        << "MRI0|21|MI"
                                        << "";
    }
    void exam_lookupFailures() {
        QFETCH(QString, typed);
        QFETCH(QString, listChoice);
        QFETCH(QString, searches);
        QFETCH(QString, code);
        Fixture f;
        QVERIFY(f.open("260101"));
        f.fakes.codeSearch.listChoice = listChoice;
        // Only when nothing is picked does Invalid Code appear; the two-argument expect takes the
        // caption first, then the text.
        if (code.isEmpty())
            f.prompts.expect(kTitle, "Invalid Code");
        QTest::keyClick(f.drive.grid->editor(), Qt::Key_Return);
        f.drive.type(typed);
        VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.fakes.codeSearch.calls.join(','), searches);
        // An accepted code moves the editor to the quantity cell at 1:5; a refused one stays in
        // the code cell at 1:2, with the typed text left in it.
        QCOMPARE(f.drive.grid->text(1, 2), code.isEmpty() ? typed : code);
        QCOMPARE(f.drive.at(), code.isEmpty() ? QStringLiteral("1:2") : QStringLiteral("1:5"));
    }

    void alreadyChargedWarning() {
        Fixture f;
        QVERIFY(f.open("260101"));
        // The expected warning comes from the same stored procedure the screen calls, and only its
        // start is checked.
        const QString warning =
            StoredProcs::WarnIfAlreadyCharged("260101", "MI", "MRI001", "MRI BRAIN PLAIN");
        QVERIFY(warning.startsWith("Patient was already charged with (MRI001) MRI BRAIN PLAIN at "));
        // The warning is informational with OK only, and entry of the exam goes on after it.
        f.prompts.expect({warning, "WARNING!", Ui::Icon::Information, Ui::Buttons::Ok, {}}, Ui::Answer::Ok);
        f.drive.exam("MRI001");
        VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.drive.grid->text(1, 6), f.rate("MRI001", "RateA")); // the charge goes on
    }

    // An exam whose rate is not fixed: the price and the amount may be typed.
    void openRateExam() {
        Fixture f;
        QVERIFY(f.open("260101"));
        // Return opens the entry on row 1 before the code is typed.
        QTest::keyClick(f.drive.grid->editor(), Qt::Key_Return);
        f.drive.type("MRI022");
        // MRI022's rate is not fixed, so after the code the editor stops on the price column
        // instead of going on to the quantity.
        QCOMPARE(f.drive.at(), QStringLiteral("1:4"));
        f.drive.type("9999.5");
        f.drive.type("2");
        // Price 9999.5 times quantity 2 gives the amount 19999.00, after which the editor waits on
        // the amount cell itself.
        QCOMPARE(f.drive.grid->text(1, 6), QStringLiteral("19999.00"));
        QCOMPARE(f.drive.at(), QStringLiteral("1:6"));
        // A typed amount overrides the computed one, and confirming it moves the editor to row 2,
        // column 1.
        f.drive.type("18000");
        QCOMPARE(f.drive.grid->text(1, 6), QStringLiteral("18000.00"));
        QCOMPARE(f.drive.at(), QStringLiteral("2:1"));
    }

    // The fee box takes only a number; the fee stays the line's amount when its quantity is confirmed.
    void readersFee() {
        Fixture f;
        QVERIFY(f.open("260101"));
        f.drive.exam("MRI003");
        // Inside the fee dialog, 1,5OO (letters O, not zeros) is refused on OK with the
        // EnterNumeric Value prompt scripted below; the box is then cleared and 1500 is confirmed
        // with Return.
        f.prompts.expectModal("frmPF", [](QDialog& d) {
            d.show();
            auto* fee = d.findChild<QLineEdit*>("txtFee");
            QTest::keyClicks(fee, "1,5OO");
            QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            fee->clear();
            QTest::keyClicks(fee, "1500");
            QTest::keyClick(fee, Qt::Key_Return);
            return d.result();
        });
        // Scripted after the modal handler but raised from inside it, when OK is clicked on the
        // bad text.
        f.prompts.expect({"EnterNumeric Value", kTitle, Ui::Icon::None, Ui::Buttons::Ok, {}}, Ui::Answer::Ok);
        // Adds the reader's line for doctor 2001 on row 2, which opens the fee dialog handled
        // above.
        f.drive.fee("2001");
        VERIFY_PROMPTS(f.prompts);
        const auto* g = f.drive.grid;
        // The fee line has department MD, the doctor's code and name, no unit price, quantity 1,
        // and the typed fee as its amount.
        QCOMPARE(g->text(2, 1), QStringLiteral("MD"));
        QCOMPARE(g->text(2, 2), QStringLiteral("2001"));
        QCOMPARE(g->text(2, 3), QStringLiteral("DR. REYES, MARIA LOURDES"));
        QCOMPARE(g->text(2, 4), QString());
        QCOMPARE(g->text(2, 5), QStringLiteral("1"));
        QCOMPARE(g->text(2, 6), QStringLiteral("1500.00"));
        // The total adds the exam's RateA amount and the fee: a rate of 3000.00 would give
        // 4500.00.
        QCOMPARE(f.drive.field("txtTotal")->text(),
                 ValueText::amount(f.rate("MRI003", "RateA").toDouble() + 1500));
        QCOMPARE(f.drive.at(), QStringLiteral("3:1"));
    }

    void readersFeeUnknownDoctor() {
        Fixture f;
        QVERIFY(f.open("260101"));
        // Department MD followed by an unknown doctor code raises Invalid Code. and leaves the
        // editor in the code cell.
        f.prompts.expect({"Invalid Code.", kTitle, Ui::Icon::Warning, Ui::Buttons::Ok, {}}, Ui::Answer::Ok);
        f.drive.type("MD");
        f.drive.type("ZZZ");
        VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.drive.at(), QStringLiteral("1:2"));
    }

    void stockItems_data() {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("listChoice");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("listCall");
        // item is the code expected on the line, empty when nothing is found; listCall is the
        // expected supplies-list call, empty when no list opens.
        QTest::newRow("medicine by its code") << "MZ"
                                              << "20003"
                                              << ""
                                              << "20003"
                                              << "";
        QTest::newRow("supply from the list") << "MS"
                                              << "EAR"
                                              << "10004"
                                              << "10004"
                                              << "Mri Supply|EAR|MRISUP";
        QTest::newRow("not on file") << "MS"
                                     << "99999"
                                     << ""
                                     << ""
                                     << "";
    }
    void stockItems() {
        QFETCH(QString, department);
        QFETCH(QString, typed);
        QFETCH(QString, listChoice);
        QFETCH(QString, item);
        QFETCH(QString, listCall);
        Fixture f;
        QVERIFY(f.open("260101"));
        f.fakes.suppliesList.choice = listChoice;
        if (item.isEmpty())
            f.prompts.expect(
                {"Supply not found on file.", kTitle, Ui::Icon::Information, Ui::Buttons::Ok, {}},
                Ui::Answer::Ok);
        // The department goes into column 1 first; the code typed next is looked up for that
        // department.
        f.drive.type(department);
        f.drive.type(typed);
        VERIFY_PROMPTS(f.prompts);
        // The rows that type a code expect no list call at all; the EAR row expects exactly one.
        QCOMPARE(f.fakes.suppliesList.calls.join(','), listCall);
        if (item.isEmpty()) {
            QCOMPARE(f.drive.at(), QStringLiteral("1:2"));
            return;
        }
        const auto* g = f.drive.grid;
        QCOMPARE(g->text(1, 2), item);
        // The description and unit price come from the inventory master row of the chosen item.
        QCOMPARE(g->text(1, 3),
                 f.t.scalar("SELECT DrugName FROM BUILD_FILE..tbInvMaster WHERE ItemID = '" + item + "'"));
        QCOMPARE(
            g->text(1, 4),
            ValueText::amount(
                f.t.scalar("SELECT SellingPriceIn FROM BUILD_FILE..tbInvMaster WHERE ItemID = '" + item + "'")
                    .toDouble()));
        // Columns 19 and 20 depend only on the department: MRIPHA and PHA for MZ, MRISUP and CSR
        // otherwise.
        QCOMPARE(g->text(1, 19), department == "MZ" ? QStringLiteral("MRIPHA") : QStringLiteral("MRISUP"));
        QCOMPARE(g->text(1, 20), department == "MZ" ? QStringLiteral("PHA") : QStringLiteral("CSR"));
        // A found item moves the editor to the quantity cell; a missing one leaves it at 1:2 after
        // the message.
        QCOMPARE(f.drive.at(), QStringLiteral("1:5"));
    }

    // An exam, a reader's fee and a medicine: the statements in row order, one slip number throughout.
    void postingSequence() {
        Fixture f;
        // This admission's exam price is taken from column RateD, as the expected statements below
        // show.
        QVERIFY(f.open("260104"));
        f.drive.exam("MRI009");
        f.expectFee("1500");
        f.drive.fee("2001");
        // Row 3 is medicine 20003 with quantity 2.
        f.drive.stockItem("MZ", "20003", "2");
        const QString price = f.rate("MRI009", "RateD");
        // Cleared after entry, so the log holds only the save.
        f.t.clearLog();
        f.prompts.expect({"Saving completed...", kTitle, Ui::Icon::Information, Ui::Buttons::Ok, {}},
                         Ui::Answer::Ok);
        QTest::mouseClick(f.drive.button("cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);

        // The save reads the slip counter first; C1001S is then used in every statement below.
        QCOMPARE(f.t.log().first(), QStringLiteral("SELECT CSlip FROM RADIOLOGY..tbMRIRequestNum"));
        // For each line the posting statement comes first and an InNurseUpdate with the same code
        // follows it; the medicine line also writes its stock card (quantity 2, amount 360) before
        // its request row.
        const QStringList expected{
            "RADIOLOGY..spMRI_SaveInCharge '260104','MRI009','MRI SHOULDER','1','" + price +
                "','000104','1006','401','E0101','C1001S','','','','','','','', ''",
            "RADIOLOGY..spMRI_InNurseUpdate '000104','260104','MRI009','MI'",
            "RADIOLOGY..spMRI_DoctorCharge 'I','C1001S','260104','2001','1500.00','E0101'",
            "RADIOLOGY..spMRI_InNurseUpdate '000104','260104','2001','MI'",
            FakeDrug::stockCardStatement("000104", "260104", "20003", "C1001S", 2, 360, "MRIPHA"),
            "RADIOLOGY..spRadio_SaveRequestOnly "
            "'MI','000104','260104','20003','1006','2','360.00','401','C1001S','MZ',"
            "'E0101'",
            "RADIOLOGY..spMRI_InNurseUpdate '000104','260104','20003','MI'",
        };
        QCOMPARE(f.postingLog(), expected);
        // The drug component records one stock card, its values joined with |.
        QCOMPARE(f.fakes.drugInfo.fake.stockCards, QStringList{"20003|C1001S|2|360|MRIPHA|PHA"});
        // A successful save sets SlipNumber, accepts the dialog and hides it.
        QCOMPARE(f.screen.SlipNumber, QStringLiteral("C1001S"));
        QCOMPARE(f.screen.result(), int(QDialog::Accepted));
        QVERIFY(!f.screen.isVisible());

        // The rows come back in grid order: the exam with status W, the fee and the medicine with
        // status X, each with its amount.
        QCOMPARE(
            f.t.scalar(
                "SELECT group_concat(RevenueID || ':' || ItemID || ':' || Status || ':' || printf('%.2f', "
                "Amount), ' ') FROM RADIOLOGY..tbMRIRequest WHERE RefNum = 'C1001S'"),
            "MI:MRI009:W:" + price + " MD:2001:X:1500.00 MZ:20003:X:360.00");
        // Each of the three lines gives one bill row, and only the medicine gives a stock card
        // row.
        QCOMPARE(f.count("SELECT count(*) FROM BILLING..tbPatientCharges WHERE RefNum = 'C1001S' AND IDNum = "
                         "'260104'"),
                 3);
        QCOMPARE(f.count("SELECT count(*) FROM BUILD_FILE..tbInvStockCard WHERE RefNum = 'C1001S'"), 1);
    }

    // A line that fails leaves nothing of the slip posted, says which line, and keeps the screen as typed.
    void failedLineRollsBack_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        // The first row fails while posting the reader's line for doctor 9999; the second fails on
        // the medicine's stock card and starts from the print button.
        QTest::newRow("reader not on file")
            << "fee"
            << "cmdSave"
            << "Charge slip C1001S was not saved.\nLine 2 (MD 9999 DR. GHOST, CASPER) could "
               "not be posted:\nDoctor 9999 is not on file.\n\nNothing of this slip was "
               "posted; the entries are still on the screen.";
        QTest::newRow("stock card refused, printing")
            << "stock"
            << "cmdPrint"
            << "Charge slip C1001S was not saved.\nLine 3 (MZ 20003 MIDAZOLAM "
               "5MG/ML 3ML AMPULE) could not be posted:\nStock card is "
               "locked.\n\nNothing of this slip was posted; the entries are "
               "still on the screen.";
    }
    void failedLineRollsBack() {
        QFETCH(QString, failing);
        QFETCH(QString, button);
        QFETCH(QString, message);
        Fixture f;
        // The code search knows doctor 9999, so the screen accepts him on entry; the refusal comes
        // only from posting.
        f.fakes.codeSearch.doctors.insert("9999", {"9999", "GHOST", "CASPER", ""});
        QVERIFY(f.open("260104"));
        f.drive.exam("MRI009");
        f.expectFee("1500");
        f.drive.fee(failing == "fee" ? "9999" : "2001");
        f.drive.stockItem("MZ", "20003", "2");
        // Set after entry, so only the save meets the failure.
        if (failing == "stock")
            f.fakes.drugInfo.fake.failStockCard = "Stock card is locked.";
        // The request counter is read before the attempt, to show that the attempt leaves it
        // unchanged.
        const QString requests =
            f.t.scalar("SELECT Value FROM RADIOLOGY..tbRadioCounter WHERE Name = 'MRIRequest'");
        // One critical message names the slip, the failing line's number, department, code and
        // description, then the reason.
        f.prompts.expect({message, kTitle, Ui::Icon::Critical, Ui::Buttons::Ok, {}}, Ui::Answer::Ok);
        QTest::mouseClick(f.drive.button(qPrintable(button)), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts); // and no preview

        QVERIFY(f.screen.isVisible());
        // A failed save sets no slip number and keeps the screen open.
        QCOMPARE(f.screen.SlipNumber, QString());
        // Lines posted before the failing one are gone too: no request, bill or stock card row
        // carries the slip.
        QCOMPARE(f.count("SELECT count(*) FROM RADIOLOGY..tbMRIRequest WHERE RefNum = 'C1001S'"), 0);
        QCOMPARE(f.count("SELECT count(*) FROM BILLING..tbPatientCharges WHERE RefNum = 'C1001S'"), 0);
        QCOMPARE(f.count("SELECT count(*) FROM BUILD_FILE..tbInvStockCard WHERE RefNum = 'C1001S'"), 0);
        QCOMPARE(f.t.scalar("SELECT Value FROM RADIOLOGY..tbRadioCounter WHERE Name = 'MRIRequest'"),
                 requests);
        // The slip counter still moves from 1001 to 1002, so a retry gets C1002S.
        QCOMPARE(f.t.scalar("SELECT CSlip FROM RADIOLOGY..tbMRIRequestNum"),
                 QStringLiteral("1002")); // used up
        // The grid keeps all three lines as typed.
        QCOMPARE(f.drive.grid->text(1, 2), QStringLiteral("MRI009"));
        QCOMPARE(f.drive.grid->text(2, 2),
                 failing == "fee" ? QStringLiteral("9999") : QStringLiteral("2001"));
        QCOMPARE(f.drive.grid->text(3, 5), QStringLiteral("2"));

        if (failing == "stock") { // the cause cleared, the same entries save under a new number
            f.fakes.drugInfo.fake.failStockCard.clear();
            f.prompts.expect(kTitle, "Saving completed...");
            QTest::mouseClick(f.drive.button("cmdSave"), Qt::LeftButton);
            VERIFY_PROMPTS(f.prompts);
            // The retry takes the next number and posts all three lines.
            QCOMPARE(f.screen.SlipNumber, QStringLiteral("C1002S"));
            QCOMPARE(f.count("SELECT count(*) FROM RADIOLOGY..tbMRIRequest WHERE RefNum = 'C1002S'"), 3);
        }
    }

    // "Save/&Print": the save, the user's old slip lines cleared, then the slip in the preview.
    void saveAndPrint() {
        Fixture f;
        QVERIFY(f.open("260104"));
        f.drive.exam("MRI009");
        f.expectFee("1500");
        f.drive.fee("2001");
        f.drive.stockItem("MZ", "20003", "2");
        // A leftover charge-slip row for this user, which printing must remove.
        f.t.run("INSERT INTO REPORTS..tbChargeSlip (UserID, ItemID) VALUES ('E0101', 'OLD')");
        f.prompts.expect(kTitle, "Saving completed...");
        QString caption;
        QVariantList values;
        QString page;
        // The preview handler records the caption, three report parameters and the page text, then
        // closes the preview as accepted.
        f.prompts.expectModal("frmReport", [&](QDialog& d) {
            auto& preview = static_cast<frmReport&>(d);
            caption = d.windowTitle();
            const auto doc = preview.reportSource();
            for (const char* p : {"SlipNumber", "PatientKey", "RevenueID"})
                values << doc->parameterValue(QLatin1String(p));
            page = doc->pageTexts().join('\n');
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(f.drive.button("cmdPrint"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);
        QCOMPARE(caption, QStringLiteral("CHARGESLIP"));
        // The report is keyed by slip number, patient ID and revenue code MI.
        QCOMPARE(values, (QVariantList{"C1001S", "260104", "MI"}));
        for (const char* text :
             {"C1001S", "MAGBANUA", "MRI SHOULDER", "DR. REYES, MARIA LOURDES", "MIDAZOLAM"})
            QVERIFY2(page.contains(QLatin1String(text)), text);
        // The page must show the grand total in US English format: with a rate of 4000.00 the
        // total is 5860, so the page must contain 5,860.00.
        const double total = f.rate("MRI009", "RateD").toDouble() + 1500 + 360;
        QVERIFY2(page.contains(QLocale(QLocale::English, QLocale::UnitedStates).toString(total, 'f', 2)),
                 qPrintable(page));
        // The old row is gone, and its delete comes after the last posting statement, so the
        // clearing follows the save.
        QCOMPARE(
            f.count("SELECT count(*) FROM REPORTS..tbChargeSlip WHERE UserID = 'E0101' AND ItemID = 'OLD'"),
            0);
        const QStringList log = f.t.log();
        QVERIFY(log.indexOf("DELETE REPORTS..tbChargeSlip WHERE UserID = 'E0101'") >
                log.indexOf("RADIOLOGY..spMRI_InNurseUpdate '000104','260104','20003','MI'"));
        QVERIFY(!f.screen.isVisible());
    }

    void emptyGridStillTakesASlipNumber() {
        Fixture f;
        QVERIFY(f.open("260101"));
        f.t.clearLog();
        f.prompts.expect({"Saving completed...", kTitle, Ui::Icon::Information, Ui::Buttons::Ok, {}},
                         Ui::Answer::Ok);
        QTest::mouseClick(f.drive.button("cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);
        // With no lines the save still takes C1001S and moves the counter to 1002, yet it logs no
        // posting statement.
        QCOMPARE(f.screen.SlipNumber, QStringLiteral("C1001S"));
        QCOMPARE(f.t.scalar("SELECT CSlip FROM RADIOLOGY..tbMRIRequestNum"), QStringLiteral("1002"));
        QVERIFY(f.postingLog().isEmpty());
        QVERIFY(!f.screen.isVisible());
    }

    // Names with an apostrophe: the patient's is searched for as typed, an exam's and a reader's are posted
    // intact.
    void apostrophes() {
        Fixture f;
        // The doubled quote is SQL escaping, so the stored description holds a single apostrophe.
        f.t.run("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, RevenueID, OtherRevenue, RateC, "
                "RateF, Fixrate) "
                "VALUES ('MRI026', 'MI', 'MRI SURGEON''S PROTOCOL', 7000, 6500, 'Y')");
        // Reloaded so that the code search knows the exam just inserted.
        f.fakes.codeSearch.loadFrom(f.t.db());
        QVERIFY(f.open("260111")); // O'BRIEN
        // The patient's last name reaches the search with its apostrophe as typed, not doubled.
        QCOMPARE(f.fakes.radiologySearch.calls.first(), QStringLiteral("PatientListing(O'BRIEN,205) /"));
        f.drive.exam("MRI026");
        f.expectFee("800");
        f.drive.fee("1011");
        f.prompts.expect(kTitle, "Saving completed...");
        QTest::mouseClick(f.drive.button("cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);
        // In the posted statement the apostrophe is doubled inside its literal; 6500.00 is the
        // exam's RateF, the rate that admission type KV takes.
        QVERIFY(f.postingLog().first().startsWith(
            "RADIOLOGY..spMRI_SaveInCharge '260111','MRI026','MRI SURGEON''S PROTOCOL','1','6500.00',"));
        // Both stored descriptions, the exam's and reader 1011's, come back with a single
        // apostrophe each.
        QCOMPARE(
            f.t.scalar(
                "SELECT group_concat(Description, '|') FROM RADIOLOGY..tbMRIRequest WHERE RefNum = 'C1001S'"),
            QStringLiteral("MRI SURGEON'S PROTOCOL|DR. D'ANGELO, MARCO"));
    }

    // A ward's request, handed over as the pending list does: loaded into the grid, read-only, posted with
    // the amount its row holds and the ward's reference, then served.
    void wardRequest() {
        Fixture f;
        // The request is built from row 0 of the nurse-request procedure's result.
        const WardRequest request =
            WardRequest::fromList(f.t.db().execute("RADIOLOGY..spMRI_NurseRequest"), 0);
        QCOMPARE(request.patient.IdNumber, QStringLiteral("260107"));
        // handOver sets the nursing flag, the patient ID and the request reference before the
        // screen is shown.
        f.screen.handOver(request);
        QVERIFY(f.screen.NursingRequest);
        QCOMPARE(f.screen.IDNum, QStringLiteral("260107"));
        QCOMPARE(f.screen.RequestReference, request.reference);
        QVERIFY(f.drive.show());
        const auto* g = f.drive.grid;
        // A ward request cannot be edited: the grid and the name box are disabled, with the
        // request's one line loaded.
        QVERIFY(!g->isEnabled());
        QCOMPARE(g->rowCount(), 1);
        const QString amount = f.rate("MRI021", "RateG");
        QCOMPARE(g->text(1, 2), QStringLiteral("MRI021"));
        QCOMPARE(g->text(1, 4), amount);
        QCOMPARE(g->text(1, 6), amount);
        QCOMPARE(f.drive.field("txtTotal")->text(), amount);
        QVERIFY(!f.drive.field("txtSname")->isEnabled());
        f.t.clearLog();
        f.prompts.expect(kTitle, "Saving completed...");
        QTest::mouseClick(f.drive.button("cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);
        // The posting statement's last argument is the ward's reference, where typed entries pass
        // an empty string.
        QCOMPARE(f.postingLog(),
                 (QStringList{
                     "RADIOLOGY..spMRI_SaveInCharge '260107','MRI021','MRI CARDIAC','1','" + amount +
                         "','000107','1009','PRV-1','E0101','C1001S','','','','','','','', 'WR-2601-0041'",
                     "RADIOLOGY..spMRI_InNurseUpdate '000107','260107','MRI021','MI'"}));
        // Saving marks the ward request with status S and stores its reference on the request row.
        QCOMPARE(f.t.scalar("SELECT Status FROM RADIOLOGY..tbNurseRequest WHERE RequestRef = 'WR-2601-0041'"),
                 QStringLiteral("S"));
        QCOMPARE(f.t.scalar("SELECT RequestRef FROM RADIOLOGY..tbMRIRequest WHERE RefNum = 'C1001S'"),
                 QStringLiteral("WR-2601-0041"));
        QVERIFY(!f.screen.NursingRequest); // cleared on closing
    }

    void doctorCode_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("doctorId");
        QTest::addColumn<QString>("doctorName");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a doctor's code") << "1005"
                                         << "1005"
                                         << "DR. CASTILLO,RICARDO DIAZ" << false;
        // The 0 and XYZ rows expect the same name in the name box; 0 is accepted as typed, while
        // XYZ is refused.
        QTest::newRow("0 is taken as it is") << "0"
                                             << "0"
                                             << "DR. AQUINO, RAMON" << false;
        QTest::newRow("unknown") << "XYZ"
                                 << "XYZ"
                                 << "DR. AQUINO, RAMON" << true;
    }
    void doctorCode() {
        QFETCH(QString, typed);
        QFETCH(QString, doctorId);
        QFETCH(QString, doctorName);
        QFETCH(bool, refused);
        Fixture f;
        QVERIFY(f.open("260101"));
        // The code is typed with the focus kept in the box; Tab then leaves it and sets off the
        // check.
        QLineEdit* id = f.typeDoctorCode(typed);
        if (refused)
            f.prompts.expect({"You have inputed invalid doctor code. \nPlease recheck.",
                              kTitle,
                              Ui::Icon::Information,
                              Ui::Buttons::Ok,
                              {}},
                             Ui::Answer::Ok);
        QTest::keyClick(id, Qt::Key_Tab);
        VERIFY_PROMPTS(f.prompts);
        QCOMPARE(id->text(), doctorId);
        QCOMPARE(f.drive.field("txtDoctor")->text(), doctorName);
        // A refused code keeps the focus in the box for a correction.
        if (refused)
            QVERIFY(id->hasFocus());
    }

    // "..." names the doctor "LAST, FIRST MIDDLE" and goes on into the patient's
    // exams; leaving the code box later looks the picked code up as a typed one.
    // The name box only shows the name.
    void doctorPick() {
        Fixture f;
        QVERIFY(f.open("260101"));
        QLineEdit* id = f.drive.field("txtDoctorID");
        QLineEdit* name = f.drive.field("txtDoctor");
        // The name box is display only: it takes no focus and is read-only.
        QCOMPARE(name->focusPolicy(), Qt::NoFocus);
        QVERIFY(name->isReadOnly());
        // Cleared so the counts below cover only the pick and the later lookup.
        f.fakes.codeSearch.calls.clear();
        // Queued answer for the doctor search that the ... button opens.
        f.fakes.codeSearch.picks.push_back(DoctorRecord{"1003", "GONZALES", "FERNANDO", "CRUZ"});
        QTest::mouseClick(f.drive.button("cmdDoctor"), Qt::LeftButton);
        QCOMPARE(id->text(), QStringLiteral("1003"));
        // The picked name is joined as LAST, FIRST MIDDLE, and the focus goes straight on to the
        // exam editor after a single search call.
        QCOMPARE(name->text(), QStringLiteral("GONZALES, FERNANDO CRUZ"));
        QVERIFY(f.drive.grid->editorVisible());
        QVERIFY(f.drive.grid->editor()->hasFocus());
        QCOMPARE(f.fakes.codeSearch.calls.size(), 1);

        // Going back to the code box and pressing Tab makes a second search, 1003|1|, and the name
        // box takes that lookup's own form.
        id->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(id, Qt::Key_Tab);
        VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.fakes.codeSearch.calls.size(), 2);
        QCOMPARE(f.fakes.codeSearch.calls.last(), QStringLiteral("1003|1|"));
        // The looked-up form begins with DR. and has no space after the comma, unlike the picked
        // form.
        QVERIFY2(name->text().startsWith(QStringLiteral("DR. GONZALES,FERNANDO")), qPrintable(name->text()));
    }

    // Alt+S or Alt+P with the focus still in the doctor's code box: the code
    // is checked as leaving the box checks it, and a wrong one posts nothing.
    void keyboardSaveChecksTheDoctorCode_data() {
        QTest::addColumn<QChar>("key");
        // S and P are the mnemonic letters pressed for the save and the print buttons.
        QTest::newRow("Alt+S") << QChar('S');
        QTest::newRow("Alt+P") << QChar('P');
    }
    void keyboardSaveChecksTheDoctorCode() {
        QFETCH(QChar, key);
        Fixture f;
        QVERIFY(f.open("260101"));
        QLineEdit* id = f.typeDoctorCode("XYZ");
        f.t.clearLog();
        f.prompts.expect({"You have inputed invalid doctor code. \nPlease recheck.",
                          kTitle,
                          Ui::Icon::Information,
                          Ui::Buttons::Ok,
                          {}},
                         Ui::Answer::Ok);
        // Alt with the letter is sent to the code box, where the focus still is.
        QTest::keyClick(id, static_cast<Qt::Key>(key.unicode()), Qt::AltModifier);
        // QTRY_COMPARE polls until the one message has been recorded.
        QTRY_COMPARE(f.prompts.messages().size(), 1); // a mnemonic clicks a moment later
        VERIFY_PROMPTS(f.prompts);
        // The refused code blocks the save: the screen stays open, focus and text are kept, and no
        // statement reads the slip counter or posts a line.
        QVERIFY(f.screen.isVisible());
        QVERIFY(id->hasFocus());
        QCOMPARE(id->text(), QStringLiteral("XYZ"));
        for (const QString& statement : f.t.log())
            QVERIFY2(!statement.contains("tbMRIRequestNum") && !statement.contains("spMRI_SaveInCharge"),
                     qPrintable(statement));
    }

    // A quantity past the limit, typed and not yet confirmed when Save is
    // clicked: refused naming the line, the line kept as typed, nothing posted.
    void quantityPastTheLimitPostsNothing() {
        Fixture f;
        QVERIFY(f.open("260101"));
        QTest::keyClick(f.drive.grid->editor(), Qt::Key_Return);
        // The code moves the editor to the quantity cell, where 5000 is typed but never confirmed.
        f.drive.type("MRI003");
        QTest::keyClicks(f.drive.grid->editor(), "5000");
        f.t.clearLog();
        f.prompts.expect({"Line 1 (MRI003): The quantity 5000 is above the limit of 999. Nothing was saved.",
                          kTitle,
                          Ui::Icon::Warning,
                          Ui::Buttons::Ok,
                          {}},
                         Ui::Answer::Ok);
        QTest::mouseClick(f.drive.button("cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);
        QVERIFY(f.screen.isVisible());
        // The line stays as typed, for the clerk to see what was refused.
        QCOMPARE(f.drive.grid->text(1, 5), QStringLiteral("5000"));
        // The amount column already reflects the unconfirmed quantity: 5000 times the price in
        // column 4.
        QCOMPARE(f.drive.grid->text(1, 6), ValueText::amount(5000 * f.drive.grid->text(1, 4).toDouble()));
        // No statement even reads the slip counter, so the refusal comes before any number is
        // taken.
        for (const QString& statement : f.t.log())
            QVERIFY2(!statement.contains("tbMRIRequestNum"), qPrintable(statement));
    }

    // Close abandons the screen without checking a wrong doctor's code first.
    void closeNeverChecksTheDoctorCode() {
        Fixture f;
        QVERIFY(f.open("260101"));
        // The wrong code is left in the box with the focus; no prompt is scripted, so Close is
        // expected to raise none.
        f.typeDoctorCode("XYZ");
        QTest::mouseClick(f.drive.button("cmdClose"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);
        QVERIFY(!f.screen.isVisible());
        QCOMPARE(f.screen.result(), int(QDialog::Rejected));
    }

    // The department server goes away in the middle of a slip (here it ends
    // the workstation's session as the exam's bill row is written): nothing of
    // the slip stays, the clerk is told which server, and the entries stay on
    // the screen to be saved again once the server is back.
    void serverStoppedMidSlip() {
        // Ending the session needs a separate server process; elsewhere the test is skipped.
        if (!TestSession::onDepartmentServer())
            QSKIP("the embedded server runs in the workstation's own process: it cannot stop alone");
        Fixture f;
        QVERIFY(f.open("260104"));
        f.drive.exam("MRI009");
        f.expectFee("1500");
        f.drive.fee("2001");
        // Created as owner: before any insert into the bill table, the trigger ends the current
        // server session, so the first bill row written stops the save.
        f.t.runAsOwner(
            "CREATE FUNCTION stop_server() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$ "
            "BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$; "
            "CREATE TRIGGER stop_server BEFORE INSERT ON billing__tbpatientcharges "
            "FOR EACH ROW EXECUTE FUNCTION stop_server()");
        // The server's name is part of the expected message.
        const QString server = f.t.db().serverName();
        f.prompts.expect({"Charge slip C1001S was not saved.\nLine 1 (MI MRI009 MRI SHOULDER) could not be "
                          "posted:\nThe connection to the database server " +
                              server +
                              " was lost: terminating connection due to administrator command\n\n"
                              "Nothing of this slip was posted; the entries are still on the screen.",
                          kTitle,
                          Ui::Icon::Critical,
                          Ui::Buttons::Ok,
                          {}},
                         Ui::Answer::Ok);
        QTest::mouseClick(f.drive.button("cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);
        QVERIFY(f.screen.isVisible());
        QCOMPARE(f.drive.grid->text(1, 2), QStringLiteral("MRI009"));
        QCOMPARE(f.drive.grid->text(2, 2), QStringLiteral("2001"));

        // The next statement finds the server again.
        f.t.runAsOwner("DROP TRIGGER stop_server ON billing__tbpatientcharges");
        // No request or bill row of C1001S remains after the session was ended.
        QCOMPARE(f.count("SELECT count(*) FROM RADIOLOGY..tbMRIRequest WHERE RefNum = 'C1001S'"), 0);
        QCOMPARE(f.count("SELECT count(*) FROM BILLING..tbPatientCharges WHERE RefNum = 'C1001S'"), 0);
        f.prompts.expect(kTitle, "Saving completed...");
        QTest::mouseClick(f.drive.button("cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);
        // The retry gets C1002S because the failed attempt used up C1001S, and it posts bill rows
        // for the exam and the fee.
        QCOMPARE(f.screen.SlipNumber, QStringLiteral("C1002S"));
        QCOMPARE(f.count("SELECT count(*) FROM BILLING..tbPatientCharges WHERE RefNum = 'C1002S'"), 2);
    }

    // A posting failure carries the server's own error number with the line it stopped at.
    void postingFailureKeepsTheServersNumber() {
        Fixture f;
        // A single fee line on grid row 2 for an unknown doctor, posted directly through
        // InChargePosting without the screen.
        InChargePosting::Line fee;
        fee.row = 2;
        fee.department = "MD";
        fee.code = "9999";
        fee.amount = "1500.00";
        try {
            // post is expected to throw LineFailure, so reaching QFAIL means the line went
            // through.
            InChargePosting::post(sessionPoster(), "C7777S", {"000104", "260104", "1006", "401"}, {fee});
            QFAIL("an unknown reader was posted");
        } catch (const LineFailure& e) {
            // The failure keeps the number 50000, the line's grid row and the reason text, and
            // message() returns that reason unchanged.
            QCOMPARE(e.number(), 50000);
            QCOMPARE(e.line.row, 2);
            QCOMPARE(e.reason, QStringLiteral("Doctor 9999 is not on file."));
            QCOMPARE(e.message(), e.reason);
        }
    }

    void closeKeepsNothingAndPostsNothing() {
        Fixture f;
        QVERIFY(f.open("260101"));
        f.drive.exam("MRI003");
        f.t.clearLog();
        QTest::keyClick(f.drive.grid->editor(), Qt::Key_Escape); // hides the box, not the screen
        QVERIFY(f.screen.isVisible());
        // Close on a screen that holds a line asks to abandon it under the application title, and
        // the answer Yes closes it.
        f.prompts.expect(Ui::appTitle(), "Abandon current entry?", Ui::Answer::Yes);
        QTest::mouseClick(f.drive.button("cmdClose"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);
        QVERIFY(!f.screen.isVisible());
        // The log cleared after entry stays empty: closing reads and posts nothing.
        QVERIFY(f.t.log().isEmpty());
    }
};

TAVRIX_TEST_MAIN(TestInPatient)
#include "tst_inpatient.moc"

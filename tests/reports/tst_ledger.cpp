// The patient's ledger: the patient found by number, the stay prepared for
// the user under the code the patient was found with, the seventeen heading
// values, the preview beside the main window; failed searches and a ledger
// that cannot be produced.

#include "data/DbError.h"
#include "data/SessionContext.h"
#include "reporting/ReportDocument.h"
#include "reporting/Reports.h"
#include "reporting/frmReport.h"
#include "reports/frmLedger.h"
#include "tests/support/Fakes.h"
#include "tests/support/ReportPreviews.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/StartedComponents.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// The session's hospital heading values; the constructor of Screen stores them in the session so
// the HOSPITAL and ADDRESS report fields can be compared against them.
const QString kHospital = QStringLiteral("ST. ANSELM MEDICAL CENTER");
const QString kAddress = QStringLiteral("1200 Mabini Street, Jaro, Iloilo City");

// A patient whose every value differs, so each heading field shows where it came from.
PatientRecord patient(const QString& idNum, const QString& room) {
    PatientRecord p;
    p.IdNumber = idNum;
    p.HospitalNumber = QStringLiteral("000101");
    p.LastName = QStringLiteral("DELA PAZ");
    p.FirstName = QStringLiteral("ROBERTO");
    p.MiddleName = QStringLiteral("CRUZ");
    p.HouseStreet = QStringLiteral("12 Rizal St.");
    p.Barangay = QStringLiteral("Poblacion");
    p.Town = QStringLiteral("Dumaguete City");
    p.Province = QStringLiteral("Negros Oriental");
    // The room is a parameter because the printed ROOM field depends on it: an out-patient room of
    // "OPD" prints as "OP".
    p.RoomID = room;
    p.AccountNum = QStringLiteral("AC-77");
    p.Company = QStringLiteral("PERSONAL");
    p.AdmDate = QStringLiteral("03/01/2024");
    p.AdmTime = QStringLiteral("09:00AM");
    p.DcrDate = QStringLiteral("03/04/2024");
    p.DcrTime = QStringLiteral("02:30PM");
    return p;
}

// Wraps a ledger dialog and finds its controls by object name; a renamed widget leaves its pointer
// null and the test fails at first use.
struct Screen {
    frmLedger screen;
    QComboBox* code;
    QLineEdit *idNum, *hospNum, *lastName, *firstName, *middleName;
    QPushButton *view, *close;
    Screen() {
        // SessionContext is a single shared instance, so these heading values stay set for every
        // later test in the run.
        auto& s = SessionContext::instance();
        s.HospitalCompany = kHospital;
        s.HospitalAddress = kAddress;
        code = screen.findChild<QComboBox*>("cmbPatientCode");
        idNum = screen.findChild<QLineEdit*>("txtIDNum");
        hospNum = screen.findChild<QLineEdit*>("txtHospNum");
        lastName = screen.findChild<QLineEdit*>("txtLastName");
        firstName = screen.findChild<QLineEdit*>("txtFirstName");
        middleName = screen.findChild<QLineEdit*>("txtMiddleName");
        view = screen.findChild<QPushButton*>("cmdView");
        close = screen.findChild<QPushButton*>("cmdClose");
    }
    // The focus checks depend on an active window, so this returns whether the dialog became
    // active.
    bool show() {
        screen.show();
        screen.activateWindow();
        return QTest::qWaitForWindowActive(&screen);
    }
    // Chooses the patient code by its key, types the number and presses Enter.
    void search(const QString& codeKey, const QString& typed) {
        // Focus goes to the code box first so its key handling picks the code and moves focus on
        // to the number, as the keys test shows.
        code->setFocus();
        QTest::keyClicks(code, codeKey);
        // Clearing makes a second search replace the number typed for the first.
        idNum->clear();
        QTest::keyClicks(idNum, typed);
        QTest::keyClick(idNum, Qt::Key_Return);
    }
    // Order is number, hospital number, last, first and middle name; failedSearches relies on the
    // number being first when it skips it with mid(1).
    QStringList shown() const {
        return {idNum->text(), hospNum->text(), lastName->text(), firstName->text(), middleName->text()};
    }
};

} // namespace

class TestLedger : public QObject {
    Q_OBJECT

private slots:
    // Closing previews left by an earlier test makes openPreviews count only the ones this test
    // opens.
    void init() { closePreviews(); }
    void cleanup() {
        closePreviews();
        // Undoes the empty program folder set by the "no template" row, so the template is found
        // again.
        Reports::setProgramFolder(QString());
    }

    // The ledger opens with the focus in the admission number, so a number
    // typed at once is kept; the patient code stays first in the tab order.
    void opensInTheNumber() {
        TestSession t(TestSession::Data::Demo);
        Screen s;
        QVERIFY(s.show());
        QVERIFY(s.idNum->hasFocus());
        // Typing into whatever widget has focus, rather than into idNum, shows that the focus
        // really is in the number.
        QTest::keyClicks(QApplication::focusWidget(), "260101");
        QCOMPARE(s.idNum->text(), QStringLiteral("260101"));
        QCOMPARE(s.code->currentText(), QStringLiteral("Inpatient"));
        // Shift+Tab from the number must land on the code box, and Tab from there must come back.
        QTest::keyClick(s.idNum, Qt::Key_Backtab);
        QVERIFY(s.code->hasFocus());
        QTest::keyClick(s.code, Qt::Key_Tab);
        QVERIFY(s.idNum->hasFocus());
    }

    // The admission number is typed in capitals; I and O choose the patient
    // code and move on to the number, as Enter does.
    void keys() {
        TestSession t(TestSession::Data::Demo);
        Screen s;
        QVERIFY(s.show());
        QCOMPARE(s.screen.windowTitle(), QStringLiteral("Patient's Ledger"));
        QCOMPARE(s.code->currentText(), QStringLiteral("Inpatient"));
        QVERIFY(!s.view->isEnabled());
        s.code->setFocus();
        QTest::keyClick(s.code, Qt::Key_O);
        QCOMPARE(s.code->currentText(), QStringLiteral("Outpatient"));
        QVERIFY(s.idNum->hasFocus());
        s.code->setFocus();
        QTest::keyClick(s.code, Qt::Key_I, Qt::ShiftModifier);
        QCOMPARE(s.code->currentText(), QStringLiteral("Inpatient"));
        QVERIFY(s.idNum->hasFocus());
        s.code->setFocus();
        QTest::keyClick(s.code, Qt::Key_Return);
        QCOMPARE(s.code->currentText(), QStringLiteral("Inpatient"));
        QVERIFY(s.idNum->hasFocus());
        // Lower-case letters come out in capitals: "abc" is stored as "ABC".
        QTest::keyClicks(s.idNum, "abc");
        QCOMPARE(s.idNum->text(), QStringLiteral("ABC"));
        // Escape closes the dialog.
        QTest::keyClick(&s.screen, Qt::Key_Escape);
        QVERIFY(!s.screen.isVisible());
    }

    // The search's patient fills the screen; "&View" prepares the stay for the
    // user, fills the seventeen heading fields, closes the screen and leaves
    // the preview beside the main window.
    void viewsTheLedger_data() {
        QTest::addColumn<QString>("codeKey");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("room");
        // The first statement logged after View is pressed, built from the code letter, the
        // number, 'MI' and the user E0101.
        QTest::addColumn<QString>("command");
        // The value expected in the ROOM heading field.
        QTest::addColumn<QString>("roomPrinted");
        QTest::newRow("in-patient") << "i"
                                    << "260101"
                                    << "101"
                                    << "RADIOLOGY..spMRI_Ledger 'I','260101','MI','E0101'"
                                    << "101";
        // Here the out-patient room "OPD" must print as "OP".
        QTest::newRow("out-patient: room OP") << "o"
                                              << "OPD260201"
                                              << "OPD"
                                              << "RADIOLOGY..spMRI_Ledger 'O','OPD260201','MI','E0101'"
                                              << "OP";
    }
    void viewsTheLedger() {
        QFETCH(QString, codeKey);
        QFETCH(QString, idNum);
        QFETCH(QString, room);
        QFETCH(QString, command);
        QFETCH(QString, roomPrinted);
        TestSession t(TestSession::Data::Demo);
        // The fake radiology search records its calls and answers with whichever patient is stored
        // in pickInpatient or pickOutpatient.
        FakeComponents fakes;
        const PatientRecord p = patient(idNum, room);
        (codeKey == "i" ? fakes.radiologySearch.pickInpatient : fakes.radiologySearch.pickOutpatient) = p;
        Screen s;
        QVERIFY(s.show());
        // The typed "dela" reaches the search in capitals, together with 205 for in-patients or
        // 204 for out-patients.
        s.search(codeKey, "dela");
        QCOMPARE(fakes.radiologySearch.calls,
                 QStringList{QStringLiteral("PatientListing(DELA,%1) /").arg(codeKey == "i" ? 205 : 204)});
        // The screen shows the picked patient's own number, not the text that was typed.
        QCOMPARE(s.shown(), (QStringList{idNum, "000101", "DELA PAZ", "ROBERTO", "CRUZ"}));
        QVERIFY(s.view->isEnabled());
        // After a successful search, focus moves to View so Enter can open the ledger.
        QVERIFY(s.view->hasFocus());

        // Clearing the log makes the first logged entry the statement run by View.
        t.clearLog();
        QTest::mouseClick(s.view, Qt::LeftButton);
        QVERIFY(!t.log().isEmpty());
        QCOMPARE(t.log().first(), command);
        QVERIFY(!s.screen.isVisible());
        // View accepts the dialog; it does not just hide it.
        QCOMPARE(s.screen.result(), int(QDialog::Accepted));
        const QList<frmReport*> previews = openPreviews();
        QCOMPARE(previews.size(), 1);
        frmReport* preview = previews[0];
        // A non-modal preview leaves the main window usable beside it.
        QVERIFY(!preview->isModal());
        QCOMPARE(preview->windowTitle(), QStringLiteral("PATIENT'S LEDGER"));
        QVERIFY(!preview->viewerOption(frmReport::PageList));
        const auto doc = preview->reportSource();
        QCOMPARE(QFileInfo(doc->templatePath()).fileName(), QStringLiteral("MRILedger.rpt"));
        // The report source must be logged on to the RADIOLOGY database.
        QVERIFY(loggedOnTo(*doc, QStringLiteral("RADIOLOGY")));
        // The fields are listed in order. TIN is empty; PATIENT is "last, first middle"; ADDRESS1
        // joins house and barangay; ADDRESS2 joins town and province.
        QCOMPARE(fieldsOf(*doc),
                 (QStringList{
                     "HOSPITAL=" + kHospital, "ADDRESS=" + kAddress, "TIN=", "TITLE=PATIENT'S MRI LEDGER",
                     "USERID=E0101", "PATIENT=DELA PAZ, ROBERTO CRUZ", "ADDRESS1=12 Rizal St., Poblacion",
                     "ADDRESS2=Dumaguete City, Negros Oriental", "ACCTNO=AC-77", "COMPANY=PERSONAL",
                     "ADMISSION=" + idNum, "HOSPITALNO=000101", "ROOM=" + roomPrinted, "ADMITTED=03/01/2024",
                     "ADMITTEDTIME=09:00AM", "DISCHARGED=03/04/2024", "DISCHARGEDTIME=02:30PM"}));
    }

    // A failed in-patient search takes "&View" away; a failed out-patient
    // search leaves the patient found before as it was. Nothing found is no
    // error: no message.
    void failedSearches_data() {
        QTest::addColumn<QString>("codeKey");
        QTest::addColumn<QString>("found");
        // Whether View is still enabled after the failed second search.
        QTest::addColumn<bool>("viewAfter");
        QTest::newRow("in-patient") << "i"
                                    << "260101" << false;
        QTest::newRow("out-patient") << "o"
                                     << "OPD260201" << true;
    }
    void failedSearches() {
        QFETCH(QString, codeKey);
        QFETCH(QString, found);
        QFETCH(bool, viewAfter);
        TestSession t(TestSession::Data::Demo);
        // The real search components run against the demo database; no fakes are used here.
        StartedComponents components(t.db());
        Screen s;
        QVERIFY(s.show());
        s.search(codeKey, found);
        QCOMPARE(s.idNum->text(), found);
        QVERIFY(s.view->isEnabled());
        const QStringList before = s.shown();
        // Nothing is expected, so any message box shown during the failed search makes
        // VERIFY_PROMPTS fail.
        ScriptedPrompts prompts; // no message may come
        s.search(codeKey, "999999");
        VERIFY_PROMPTS(prompts);
        QCOMPARE(s.view->isEnabled(), viewAfter);
        // The number field holds the typed "999999", so only the four fields after it must be
        // unchanged.
        QCOMPARE(s.shown().mid(1), before.mid(1));
    }

    // After an in-patient was found, a failed out-patient search leaves him
    // on the screen: his ledger is still an in-patient's, with his room.
    void theLedgerIsOfThePatientShown() {
        TestSession t(TestSession::Data::Demo);
        StartedComponents components(t.db());
        Screen s;
        QVERIFY(s.show());
        s.search("i", "260101");
        QCOMPARE(s.lastName->text(), QStringLiteral("DELA PAZ"));
        // The code box now reads Outpatient, yet the statement below is still built with 'I' and
        // the first patient's number.
        s.search("o", "999999");
        QCOMPARE(s.code->currentText(), QStringLiteral("Outpatient"));
        QVERIFY(s.view->isEnabled());
        t.clearLog();
        QTest::mouseClick(s.view, Qt::LeftButton);
        QVERIFY(!t.log().isEmpty());
        QCOMPARE(t.log().first(), QStringLiteral("RADIOLOGY..spMRI_Ledger 'I','260101','MI','E0101'"));
        const QList<frmReport*> previews = openPreviews();
        QCOMPARE(previews.size(), 1);
        const auto doc = previews[0]->reportSource();
        // The ROOM parameter is the in-patient's room, 101.
        QCOMPARE(doc->parameterValue("ROOM").toString(), QStringLiteral("101"));
        // Checking the page text, not just the parameters, shows that the report was filled from
        // the server's data.
        QVERIFY(doc->pageText(0).contains("C991S"));
    }

    // O'BRIEN's ledger: the statement and the printed name keep his apostrophe.
    void anApostropheInTheName() {
        TestSession t(TestSession::Data::Demo);
        StartedComponents components(t.db());
        Screen s;
        QVERIFY(s.show());
        s.search("i", "260111");
        QCOMPARE(s.lastName->text(), QStringLiteral("O'BRIEN"));
        t.clearLog();
        QTest::mouseClick(s.view, Qt::LeftButton);
        // value(0) yields an empty string when nothing was logged, so the comparison fails instead
        // of indexing an empty list.
        QCOMPARE(t.log().value(0), QStringLiteral("RADIOLOGY..spMRI_Ledger 'I','260111','MI','E0101'"));
        const QList<frmReport*> previews = openPreviews();
        QCOMPARE(previews.size(), 1);
        const QString page = previews[0]->reportSource()->pageText(0);
        // On failure, the page text is printed for inspection.
        QVERIFY2(page.contains("O'BRIEN, PATRICK JAMES"), qPrintable(page));
        QVERIFY(page.contains("C997S"));
    }

    // A ledger that cannot be produced is told, naming it and the failure;
    // the screen stays with its patient and no preview opens.
    void aLedgerThatCannotBeProduced_data() {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<bool>("templateThere");
        // The patient 999999 is not on file, so the ledger statement fails on the server while the
        // template is present.
        QTest::newRow("a stay the server cannot read") << "999999" << true;
        QTest::newRow("no template") << "260101" << false;
    }
    void aLedgerThatCannotBeProduced() {
        QFETCH(QString, idNum);
        QFETCH(bool, templateThere);
        TestSession t(TestSession::Data::Demo);
        FakeComponents fakes;
        // The fake search still finds a patient with this number, so View is enabled even when the
        // stay is not on file.
        fakes.radiologySearch.pickInpatient = patient(idNum, "101");
        QString expected;
        QTemporaryDir folder;
        if (templateThere) {
            try {
                // Running the same statement directly captures the server's own error text for the
                // expected message; if it succeeds, the test stops.
                t.db().execute("RADIOLOGY..spMRI_Ledger 'I','" + idNum + "','MI','E0101'");
                QFAIL("the server prepared a stay that is not on file");
            } catch (const DbError& e) {
                expected = "The patient's ledger of " + idNum + " could not be prepared.\n\n" + e.message();
            }
        } else {
            // An empty temporary folder as the program folder means the template under its Report
            // subfolder cannot exist.
            Reports::setProgramFolder(folder.path());
            expected = "The report " + Reports::programPath("\\Report\\MRILedger.rpt") +
                       " could not be produced: the template file does not exist.";
        }
        Screen s;
        QVERIFY(s.show());
        s.search("i", idNum);
        ScriptedPrompts prompts;
        // Exactly one critical message is expected, titled with the application title, with an Ok
        // button, and it is answered Ok.
        prompts.expect(Ui::Message{expected, Ui::appTitle(), Ui::Icon::Critical, Ui::Buttons::Ok, {}},
                       Ui::Answer::Ok);
        QTest::mouseClick(s.view, Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // The dialog stays open and keeps its patient, so the user can retry.
        QVERIFY(s.screen.isVisible());
        QVERIFY(s.view->isEnabled());
        QCOMPARE(s.shown(), (QStringList{idNum, "000101", "DELA PAZ", "ROBERTO", "CRUZ"}));
        QVERIFY(openPreviews().isEmpty());
    }
};

// Builds the test entry point for TestLedger.
TAVRIX_TEST_MAIN(TestLedger)
#include "tst_ledger.moc"

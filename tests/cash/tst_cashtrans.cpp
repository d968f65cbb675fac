// The cash patient request entry on the demo hospital: the paid lines it
// shows, the requesting doctor, and what "&Save" sends and leaves on the
// server in each of its outcomes, a failing line included.

#include "cash/CashRequestStatements.h"
#include "cash/frmCashList.h"
#include "cash/frmCashTrans.h"
#include "data/SessionContext.h"
#include "tests/support/Fakes.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/ListGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// Title that the screen's own messages carry; the missing-doctor refusal and the "Data Already
// Exist." alert use other titles, as the tests show.
const QString kTitle = QStringLiteral("Tavrix MRI");

// Exact text that Save sends to create one request for the given exam on receipt OR-104502 of
// patient T000002 with doctor 1003. Only the exam code varies, so it matches that receipt alone.
// requestsExist also runs it as setup from a second connection.
QString request(const QString& exam) {
    return "RADIOLOGY..spMRI_SaveCashRequest 'T000002','" + exam +
           "','1','7600.00','T000002','1003','E0101','OR-104502','OPD','','MI'";
}
// Statement that Save sends to mark one receipt line by receipt, item code and department. Logs
// are compared with it verbatim, so its spacing and letter case must stay as the screen writes
// them.
QString mark(const QString& orNumber, const QString& code, const QString& department) {
    return "RADIOLOGY..spmrI_CashUpdate '" + orNumber + "','" + code + "','" + department + "'";
}
// Lookup that Save sends first for every receipt that passes the doctor check; the trailing space
// is part of the expected text.
QString existing(const QString& orNumber) {
    return "Select * from Radiology..tbmrirequest where refnum = '" + orNumber + "' ";
}

// A fresh demo hospital with the doctor list, and the entry screen for one
// receipt filled from its details as the cash patient list fills it.
struct Fixture {
    // Each Fixture has its own demo session; the members below are built after it in declaration
    // order, so they can use its database.
    TestSession t{TestSession::Data::Demo};
    // Bound to this session's database. codeSearch records each doctor search as a call string and
    // hands back queued picks in order.
    FakeComponents fakes{t.db()};
    // Every message box the screen raises must match an expectation queued through expect;
    // VERIFY_PROMPTS then checks that all of them were used.
    ScriptedPrompts prompts;
    frmCashTrans screen;

    // Does what the cash patient list does: it sets the receipt and patient, fetches the details
    // row and fills the screen only when a row comes back. An unknown receipt therefore keeps the
    // screen's defaults. The result tells whether the window became active, which the focus checks
    // rely on.
    bool open(const QString& orNumber, const QString& hospNum = QStringLiteral("T000002")) {
        screen.ORNumber = orNumber;
        screen.HospNum = hospNum;
        const ResultSet details = t.db().execute(CashRequestStatements::patientDetails(hospNum, orNumber));
        if (!details.isEmpty())
            frmCashList::fillRequestEntry(screen, details.first());
        // Drops the details fetch from the log, so the log holds only what showing the screen
        // sends.
        t.clearLog();
        screen.show();
        screen.activateWindow();
        return QTest::qWaitForWindowActive(&screen);
    }
    QLineEdit* field(const char* name) const { return screen.findChild<QLineEdit*>(QLatin1String(name)); }
    QPushButton* button(const char* name) const {
        return screen.findChild<QPushButton*>(QLatin1String(name));
    }
    void save() { QTest::mouseClick(button("cmdSave"), Qt::LeftButton); }
    void expect(const QString& text, const QString& title, Ui::Icon icon) {
        // Every prompt in these tests has only an Ok button and is answered with Ok.
        prompts.expect({text, title, icon, Ui::Buttons::Ok, {}}, Ui::Answer::Ok);
    }
    // Opened, with the statements of the opening out of the log.
    bool opened(const QString& orNumber) {
        const bool shown = open(orNumber);
        // Also drops what the screen sent while opening, so a later log comparison starts from
        // Save or from the doctor check.
        t.clearLog();
        return shown;
    }
    // Requests of a receipt as "ItemID:Status:PatientType", joined by spaces in RequestNum order,
    // for example "MRI007:W:C MRI017:W:C". coalesce makes a receipt with no requests read as an
    // empty string.
    QString requests(const QString& orNumber) {
        return t.scalar(
            "SELECT coalesce(group_concat(ItemID || ':' || Status || ':' || PatientType, ' '), '') "
            "FROM (SELECT * FROM RADIOLOGY..tbMRIRequest WHERE RefNum = '" +
            orNumber + "' ORDER BY RequestNum)");
    }
    QString served(const QString& orNumber) {
        return t.scalar(
            "SELECT group_concat(Served, '') FROM (SELECT Served FROM BILLING..tbCashReceiptDetail "
            "WHERE ORNumber = '" +
            orNumber + "' ORDER BY LineNo)");
    }
    QString counter() {
        // Request counter; comparing it before and after a save counts the requests that were
        // numbered.
        return t.scalar("SELECT Value FROM RADIOLOGY..tbRadioCounter WHERE Name = 'MRIRequest'");
    }
    QStringList row(int r) const {
        QStringList cells;
        // Columns 1 to 6 only; these are the columns whose headings paidLines checks.
        for (int c = 1; c <= 6; ++c)
            cells << screen.grid()->text(r, c);
        return cells;
    }
};

} // namespace

class TestCashTrans : public QObject {
    Q_OBJECT

private slots:
    // The receipt's lines in its order, read-only; a receipt without lines keeps one empty row.
    void paidLines() {
        Fixture f;
        QVERIFY(f.open("OR-104502"));
        // Showing the screen sends only the charges query of the receipt, because open cleared the
        // details fetch before show.
        QCOMPARE(f.t.log(), QStringList{"Radiology..spMRI_CashPatientCharges 'OR-104502'"});
        Ui::ListGrid* grid = f.screen.grid();
        // OR-104502 has three lines: two MI exams and the MS syringe in row 2.
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(f.row(0), QStringList({"MI", "MRI007", "MRI KNEE (RIGHT)", "7600.00", "1", "7600.00"}));
        QCOMPARE(f.row(2), QStringList({"MS", "10002", "SYRINGE 10CC DISPOSABLE", "30.00", "2", "60.00"}));
        // The grid is disabled, which keeps the paid lines read-only.
        QVERIFY(!grid->isEnabled());
        QStringList headings;
        for (int c = 1; c <= 6; ++c)
            headings << grid->horizontalHeaderItem(c)->text();
        QCOMPARE(headings, QStringList({"Department", "Code", "Exam", "Price", "Quantity", "Amount"}));
        QVERIFY(f.field("txtDoctorID")->hasFocus());
        // The receipt number and total boxes stay empty even though ORNumber is set on the screen.
        QVERIFY(f.field("txtORNumber")->text().isEmpty());
        QVERIFY(f.field("txtTotal")->text().isEmpty());

        // OR-999999 has no details and no lines, so open skips the fill.
        Fixture empty;
        QVERIFY(empty.open("OR-999999"));
        QCOMPARE(empty.screen.grid()->rowCount(), 1);
        QCOMPARE(empty.row(0), QStringList(6, QString()));
    }

    // Leaving the code box checks the code; "0" needs no search.
    void doctorCode_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("doctorId");
        QTest::addColumn<QString>("doctorName");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QStringList>("searches");
        // The searches column lists each call of the code search fake as "code|1|". An empty code
        // searches with empty text, nothing comes back, the code is refused and the name filled
        // from the receipt stays.
        QTest::newRow("empty: the whole list, nothing picked")
            << ""
            << ""
            << "DR. FERNANDO GONZALES" << true << QStringList{"|1|"};
        QTest::newRow("0 passes without a search") << "0"
                                                   << "0"
                                                   << "DR. FERNANDO GONZALES" << false << QStringList{};
        // A known code replaces the name with the titled "DR. LAST,FIRST MIDDLE" form, with no
        // space after the comma.
        QTest::newRow("known") << "1005"
                               << "1005"
                               << "DR. CASTILLO,RICARDO DIAZ" << false << QStringList{"1005|1|"};
        // Typed in lower case, the code is stored and searched in upper case, then refused.
        QTest::newRow("unknown") << "xyz"
                                 << "XYZ"
                                 << "DR. FERNANDO GONZALES" << true << QStringList{"XYZ|1|"};
    }
    void doctorCode() {
        QFETCH(QString, typed);
        QFETCH(QString, doctorId);
        QFETCH(QString, doctorName);
        QFETCH(bool, refused);
        QFETCH(QStringList, searches);
        Fixture f;
        QVERIFY(f.open("OR-104502"));
        QLineEdit* id = f.field("txtDoctorID");
        QCOMPARE(id->text(), QStringLiteral("1003"));
        id->selectAll();
        // Clearing through keys, not setText, so the box sees an edit the way a clerk makes one.
        QTest::keyClick(id, Qt::Key_Backspace);
        QTest::keyClicks(id, typed);
        // The prompt is queued only for refused rows; any prompt that was not queued fails
        // VERIFY_PROMPTS.
        if (refused)
            f.expect("You have inputed invalid doctor code. \nPlease recheck.", kTitle,
                     Ui::Icon::Information);
        QTest::keyClick(id, Qt::Key_Tab);
        VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.fakes.codeSearch.calls, searches);
        QCOMPARE(id->text(), doctorId);
        QCOMPARE(f.field("txtDoctor")->text(), doctorName);
        // A refused code keeps the focus in the box, while an accepted one lets Tab move on.
        QCOMPARE(id->hasFocus(), refused);
    }

    // "..." names the doctor without the title; Close never runs the code check.
    void doctorListAndClose() {
        Fixture f;
        QVERIFY(f.opened("OR-104502"));
        f.fakes.codeSearch.picks.push_back(DoctorRecord{"1005", "CASTILLO", "RICARDO", "DIAZ"});
        f.button("cmdDoctor")->click();
        // The "..." button searches with empty text, as an empty code does.
        QCOMPARE(f.fakes.codeSearch.calls, QStringList{"|1|"});
        QCOMPARE(f.field("txtDoctorID")->text(), QStringLiteral("1005"));
        // A pick from the list is named "LAST, FIRST MIDDLE" without the title, unlike the name a
        // typed code produces.
        QCOMPARE(f.field("txtDoctor")->text(), QStringLiteral("CASTILLO, RICARDO DIAZ"));
        f.fakes.codeSearch.picks.push_back(std::nullopt); // the list closed without a pick
        f.button("cmdDoctor")->click();
        // With no pick, the previous code stays.
        QCOMPARE(f.field("txtDoctorID")->text(), QStringLiteral("1005"));

        QLineEdit* id = f.field("txtDoctorID");
        id->setFocus();
        id->selectAll();
        QTest::keyClicks(id, "XYZ");
        // Close is pressed while an unchecked "XYZ" sits in the box, yet no prompt appears and
        // nothing is sent.
        QTest::mouseClick(f.button("cmdClose"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);
        QVERIFY(!f.screen.isVisible());
        QVERIFY(f.t.log().isEmpty());
    }

    // Two exams and a supply: a mark and a request per exam in row order, nothing for the supply.
    void saveMakesTheRequests() {
        Fixture f;
        // Read before opening so that the two new requests can be counted.
        const QString first = f.counter();
        QVERIFY(f.opened("OR-104502"));
        f.expect("Requests have been saved.", kTitle, Ui::Icon::Information);
        f.save();
        VERIFY_PROMPTS(f.prompts);
        // The lookup comes first, then a mark followed by a request for each exam in grid order;
        // the MS supply line gets neither.
        QCOMPARE(f.t.log(),
                 QStringList({existing("OR-104502"), mark("OR-104502", "MRI007", "MI"), request("MRI007"),
                              mark("OR-104502", "MRI017", "MI"), request("MRI017")}));
        QVERIFY(!f.screen.isVisible());
        QCOMPARE(f.requests("OR-104502"), QStringLiteral("MRI007:W:C MRI017:W:C"));
        // The two exam lines are now served and the supply line is not.
        QCOMPARE(f.served("OR-104502"), QStringLiteral("110"));
        QCOMPARE(f.counter().toLongLong(), first.toLongLong() + 2);
    }

    // Requests exist: one mark per grid row, whatever its department, the empty row too;
    // no request is made and the screen stays.
    void requestsExist_data() {
        QTest::addColumn<QString>("orNumber");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QString>("requests");
        // OR-104480 of patient T000004 already has its one request, so its single line is only
        // marked.
        QTest::newRow("taken up yesterday")
            << "OR-104480"
            << "T000004"
            << "" << QStringList{mark("OR-104480", "MRI001", "MI")} << "MRI001:W:C";
        // A second connection adds both requests after the screen has opened. Save now marks all
        // three rows, the supply line included.
        QTest::newRow("another workstation took it up meanwhile")
            << "OR-104502"
            << "T000002" << request("MRI007") + ';' + request("MRI017")
            << QStringList{mark("OR-104502", "MRI007", "MI"), mark("OR-104502", "MRI017", "MI"),
                           mark("OR-104502", "10002", "MS")}
            << "MRI007:W:C MRI017:W:C";
        // OR-104777 has no lines, so the grid's single empty row is marked with an empty code and
        // department. The inserted request is what makes Save find existing data.
        QTest::newRow("no lines, a request of its number")
            << "OR-104777"
            << "T000002"
            << "INSERT INTO RADIOLOGY..tbMRIRequest (RequestNum, RefNum, "
               "RevenueID, PatientType, HospNum, IDNum, ItemID, "
               "TransDate) VALUES ('27000001', 'OR-104777', 'MI', 'C', "
               "'T000002', 'T000002', 'MRI003', getdate())"
            << QStringList{mark("OR-104777", "", "")} << "MRI003:W:C";
    }
    void requestsExist() {
        QFETCH(QString, orNumber);
        QFETCH(QString, hospNum);
        QFETCH(QString, setUp);
        QFETCH(QStringList, marks);
        QFETCH(QString, requests);
        Fixture f;
        QVERIFY(f.open(orNumber, hospNum));
        // The doctor is set directly, so the doctor check passes even for a receipt whose details
        // filled nothing.
        f.field("txtDoctorID")->setText("1003");
        f.field("txtDoctor")->setText("DR. FERNANDO GONZALES");
        if (!setUp.isEmpty()) {
            // Rows written through this connection are seen by the fixture's own session.
            const auto other = f.t.newUser(); // a second workstation
            for (const QString& s : setUp.split(u';'))
                other->sqlconnection().execute(s);
        }
        f.t.clearLog();
        f.expect("Data Already Exist.", "Message Alert", Ui::Icon::Information);
        f.save();
        VERIFY_PROMPTS(f.prompts);
        // After the lookup come only marks, with no request statements.
        QCOMPARE(f.t.log(), QStringList{existing(orNumber)} + marks);
        // The screen stays open on this outcome, unlike after a successful save.
        QVERIFY(f.screen.isVisible());
        QCOMPARE(f.requests(orNumber), requests);
    }

    // Refusals before anything is written: no doctor, or no line that describes anything.
    void refusals_data() {
        QTest::addColumn<QString>("orNumber");
        QTest::addColumn<QString>("doctorId");
        QTest::addColumn<QString>("doctorName");
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        const QString noDoctor = "Cannot save charges withour requesting doctor.";
        const QString noEntries = "There are no entries to be saved.";
        // An empty code is refused before any statement is sent.
        QTest::newRow("no doctor's code")
            << "OR-104502"
            << ""
            << "DR. FERNANDO GONZALES"
            << "" << QStringList{} << noDoctor << "Message" << int(Ui::Icon::Critical);
        // Code "0" passes the code check, but a name made of one space is refused like no name.
        QTest::newRow("code 0, no doctor's name")
            << "OR-104502"
            << "0"
            << " "
            << "" << QStringList{} << noDoctor << "Message" << int(Ui::Icon::Critical);
        // The lookup is sent, then the receipt is refused for having no lines.
        QTest::newRow("a receipt without lines")
            << "OR-999999"
            << "1003"
            << "DR. FERNANDO GONZALES"
            << "" << QStringList{existing("OR-999999")} << noEntries << kTitle << int(Ui::Icon::Warning);
        // With every description cleared, lines that describe nothing count as no entries.
        QTest::newRow("lines without descriptions")
            << "OR-104502"
            << "1003"
            << "DR. FERNANDO GONZALES"
            << "UPDATE BILLING..tbCashReceiptDetail SET Description = NULL WHERE ORNumber = 'OR-104502'"
            << QStringList{existing("OR-104502")} << noEntries << kTitle << int(Ui::Icon::Warning);
    }
    void refusals() {
        QFETCH(QString, orNumber);
        QFETCH(QString, doctorId);
        QFETCH(QString, doctorName);
        QFETCH(QString, setUp);
        QFETCH(QStringList, sent);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, icon);
        Fixture f;
        if (!setUp.isEmpty())
            f.t.run(setUp);
        QVERIFY(f.open(orNumber));
        f.field("txtDoctorID")->setText(doctorId);
        f.field("txtDoctor")->setText(doctorName);
        if (doctorId.isEmpty())
            f.field("txtDoctor")->setFocus(); // where a code box left empty is not checked again
        f.t.clearLog();
        f.expect(message, title, Ui::Icon(icon));
        f.save();
        VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.t.log(), sent);
        QVERIFY(f.screen.isVisible());
        QCOMPARE(f.requests(orNumber), QString());
        // Nothing is written: OR-104502's three lines stay unserved, and OR-999999 has no lines to
        // read.
        QCOMPARE(f.served(orNumber), orNumber == "OR-999999" ? QString() : QStringLiteral("000"));
    }

    // Save pressed while an unknown code is still in the box: the code is checked
    // as leaving the box would, refused, and nothing is saved.
    void unknownCodeStopsTheSave_data() {
        QTest::addColumn<QString>("how");
        // f.save clicks with the mouse, which takes the focus out of the code box first.
        QTest::newRow("a click on Save") << "click";
        // click() emits the click without moving the focus, as the button's shortcut does, so the
        // box is never left.
        QTest::newRow("its shortcut: the focus stays in the box") << "shortcut";
        QTest::newRow("a second click, the focus gone to Save meanwhile") << "twice";
    }
    void unknownCodeStopsTheSave() {
        QFETCH(QString, how);
        Fixture f;
        QVERIFY(f.opened("OR-104502"));
        QLineEdit* id = f.field("txtDoctorID");
        id->selectAll();
        QTest::keyClicks(id, "XYZ");
        const QString refused = "You have inputed invalid doctor code. \nPlease recheck.";
        f.expect(refused, kTitle, Ui::Icon::Information);
        if (how == "shortcut") {
            f.button("cmdSave")->click();
        } else {
            f.save();
        }
        // The message closing may hand the focus to Save; a second click must still check the code
        // again and refuse it.
        if (how == "twice") {
            // A message box closing may hand the focus to the button that was clicked.
            f.button("cmdSave")->setFocus();
            f.expect(refused, kTitle, Ui::Icon::Information);
            f.save();
        }
        VERIFY_PROMPTS(f.prompts);
        // After each refusal the focus is back in the box and nothing has been sent.
        QVERIFY(id->hasFocus());
        QVERIFY(f.t.log().isEmpty());
        QVERIFY(f.screen.isVisible());
        QCOMPARE(f.requests("OR-104502"), QString());
    }

    // The second request fails: nothing of the receipt stays, the clerk is told
    // which line, and once the cause is gone "&Save" takes the receipt up whole.
    void failedLineLeavesNothing() {
        Fixture f;
        QVERIFY(f.open("OR-104502"));
        // Read after opening, to show that a failed save leaves the counter unchanged.
        const QString first = f.counter();
        f.t.run("UPDATE BUILD_FILE..tbCoOtherRevenue SET RevenueID = 'XR' WHERE OtherRevenueID = 'MRI017'");
        // The message names the receipt, the failing line's number, department, code and exam, and
        // the cause.
        f.expect("Receipt OR-104502 was not taken up.\nLine 2 (MI MRI017 MRI ANKLE) could not be saved:\n"
                 "Exam MRI017 is not in the catalogue of department MI.\n\n"
                 "Nothing of this receipt was saved; it is still on the screen.",
                 kTitle, Ui::Icon::Critical);
        f.save();
        VERIFY_PROMPTS(f.prompts);
        QVERIFY(f.screen.isVisible());
        QCOMPARE(f.requests("OR-104502"), QString());
        QCOMPARE(f.served("OR-104502"), QStringLiteral("000"));
        QCOMPARE(f.counter(), first);

        // Puts MRI017 back under MI; the same screen then saves the whole receipt on the next
        // click.
        f.t.run("UPDATE BUILD_FILE..tbCoOtherRevenue SET RevenueID = 'MI' WHERE OtherRevenueID = 'MRI017'");
        f.expect("Requests have been saved.", kTitle, Ui::Icon::Information);
        f.save();
        VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.requests("OR-104502"), QStringLiteral("MRI007:W:C MRI017:W:C"));
        QCOMPARE(f.served("OR-104502"), QStringLiteral("110"));
    }
};

TAVRIX_TEST_MAIN(TestCashTrans)
#include "tst_cashtrans.moc"

// The charge slip duplicate: the patient found by admission or OPD number,
// every MRI charge line of the admission or registration, and the whole slip
// of the chosen line previewed as a duplicate with its named fields.

#include "cash/clsOutpatientSearch.h"
#include "cash/frmRegisteredOPD.h"
#include "data/SessionContext.h"
#include "data/components/RadiologySearch.h"
#include "reporting/ReportDocument.h"
#include "reporting/frmReport.h"
#include "reports/frmReprint.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/StartedComponents.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/ListGrid.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// The exact message the screen shows when the typed registration is revoked.
// revokedKeepsThePreviousPatient expects it word for word, as an information box with a single OK.
const QString kRevoked = QStringLiteral("Registration for the selected patient is revoked.");

// What the preview received.
struct Printed {
    // The window title of the intercepted preview dialog, for example "Charge Slip C987S".
    QString caption;
    // Holds every parameter field the report document declares, keyed by name, with the value the
    // screen set. QHash::value gives an invalid QVariant for names not in the hash.
    QHash<QString, QVariant> fields;
    // Every page text of the document is joined with newlines. This lets one contains() search the
    // whole slip, and lets signature() split it back into lines.
    QString page;
    // The defaults are the opposite of what namedFields expects (no page list, print focus). A
    // preview that never reached the assignments therefore fails those checks instead of passing
    // by default.
    bool pageList = true, printFocus = false;
};

// The screen on the demo hospital with the program's own components.
class Reprint {
public:
    // The screen member is declared before t_ and components_, so it is built first. The revenue
    // ID and the search hook are set afterwards but before show(). The revenue ID then appears as
    // 'MI' in every logged charges call.
    explicit Reprint(TestSession& t) : t_(t), components_(t.db()) {
        SessionContext::instance().RevenueID = QStringLiteral("MI");
        screen.outPatientSearch = &clsOutpatientSearch::find; // as the main window hands it over
        screen.show();
        screen.activateWindow();
        // The key clicks in find() rely on focus moving as the screen directs, so the window must
        // be active first.
        QVERIFY(QTest::qWaitForWindowActive(&screen));
    }

    // Looks up one of the screen's line edits by object name, such as "txtIDNum" or "txtHospNum".
    QLineEdit* box(const char* name) { return screen.findChild<QLineEdit*>(name); }
    Ui::ListGrid* grid() { return screen.findChild<Ui::ListGrid*>("grdTable"); }
    QPushButton* printButton() { return screen.findChild<QPushButton*>("cmdPrint"); }

    // The patient code by its key, the number typed, Enter.
    void find(char code, const QString& typed) {
        // The key pressed on the combo ('i' or 'o') picks Inpatient or Outpatient, and then focus
        // moves to the ID box. keys() checks both effects.
        auto* patientCode = screen.findChild<QComboBox*>("cmbPatientCode");
        patientCode->setFocus();
        QTest::keyClick(patientCode, code);
        QVERIFY(box("txtIDNum")->hasFocus());
        // Clearing matters when find() runs a second time: the previous number would otherwise
        // stay in front of the typed one.
        box("txtIDNum")->clear();
        QTest::keyClicks(box("txtIDNum"), typed);
        QTest::keyClick(box("txtIDNum"), Qt::Key_Return);
    }

    // Returns the five boxes in the order every comparison uses: ID number, hospital number, last
    // name, first name, middle name.
    QStringList boxes() {
        return {box("txtIDNum")->text(), box("txtHospNum")->text(), box("txtLastName")->text(),
                box("txtFirstName")->text(), box("txtMiddleName")->text()};
    }

    // Each line as "slip code", in grid order.
    QStringList lines() {
        // Column 0 is skipped. Column 1 is the slip (REF. #) and column 3 the item code, so a line
        // reads like "C986S MRI009".
        QStringList out;
        for (int r = 0; r < grid()->rowCount(); ++r)
            out << grid()->text(r, 1) + u' ' + grid()->text(r, 3);
        return out;
    }

    void clickLine(const QString& slip, const QString& code) {
        // indexOf gives -1 when no line matches. The failure message then lists every line the
        // grid holds.
        const int row = static_cast<int>(lines().indexOf(slip + u' ' + code));
        QVERIFY2(row >= 0, qPrintable(lines().join(", ")));
        // Clicks the centre of the CODE cell through the viewport, so the grid handles a real
        // mouse click rather than a programmatic change of the current row.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualItemRect(grid()->item(row, 3)).center());
    }

    // "&Print" with the preview intercepted.
    Printed print(ScriptedPrompts& prompts) {
        Printed p;
        // The handler is registered before the click that opens the preview. It copies everything
        // out of the live dialog and answers Accepted.
        prompts.expectModal("frmReport", [&p](QDialog& d) {
            auto& preview = static_cast<frmReport&>(d);
            p.caption = d.windowTitle();
            const auto doc = preview.reportSource();
            // Copies each declared parameter's current value, so later checks can tell a set field
            // from one left unset.
            for (const auto& f : doc->parameterFields())
                p.fields.insert(f.name, doc->parameterValue(f.name));
            p.page = doc->pageTexts().join(u'\n');
            p.pageList = preview.viewerOption(frmReport::PageList);
            p.printFocus = preview.viewerOption(frmReport::PrintFocus);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(printButton(), Qt::LeftButton);
        return p;
    }

    frmReprint screen;

private:
    TestSession& t_;
    StartedComponents components_;
};

// The name under "Charged by" on the slip.
QString signature(const QString& page) {
    for (const QString& line : page.split(u'\n'))
        if (line.contains(QStringLiteral("Charged by")))
            return QString(line).remove(u'_').remove(QStringLiteral("Charged by")).trimmed();
    // This text matches no issuer. A slip without the line therefore fails the signature
    // comparison even when ISSUER is empty.
    return QStringLiteral("(no signature line)");
}

} // namespace

class TestReprint : public QObject {
    Q_OBJECT

private slots:
    // Every MRI line of the registration in the seven columns, oldest first.
    void chargesGrid() {
        TestSession t(TestSession::Data::Demo);
        Reprint r(t);
        // Print stays off on a fresh screen, before any patient's lines are loaded.
        QVERIFY(!r.printButton()->isEnabled());
        QCOMPARE(r.screen.windowTitle(), QStringLiteral("Reprint Charge Slip"));
        // The log is cleared so that last() is the charges call of this search.
        t.clearLog();
        r.find('o', "OPD260221");
        // The charges procedure receives the session revenue ID and the number exactly as typed.
        QCOMPARE(t.log().last(), QStringLiteral("RADIOLOGY..spRadio_ChargesbyPatient 'MI','OPD260221'"));
        QCOMPARE(r.boxes(), (QStringList{"OPD260221", "000131", "YLAGAN", "TERESITA", "MONTELIBANO"}));

        Ui::ListGrid* g = r.grid();
        QStringList headings;
        QList<int> widths;
        // Column 0 is left out, so headings and widths cover columns 1 to 7.
        for (int c = 1; c < g->columnCount(); ++c) {
            headings << g->horizontalHeaderItem(c)->text();
            widths << g->columnWidth(c);
        }
        QCOMPARE(headings,
                 (QStringList{"REF. #", "DATE", "CODE", "DESCRIPTION", "QTY", "AMOUNT", "ENCODER"}));
        // DESCRIPTION's width goes unchecked. mid(0,3) covers REF. #, DATE and CODE, and mid(4)
        // covers QTY, AMOUNT and ENCODER. The expected widths are given in twips through
        // Ui::twips.
        QCOMPARE(widths.mid(0, 3), (QList<int>{Ui::twips(1000), Ui::twips(2000), Ui::twips(1000)}));
        QCOMPARE(widths.mid(4), (QList<int>{Ui::twips(1000), Ui::twips(1000), Ui::twips(1200)}));

        // Expected dates follow the current date, because the demo charges are dated relative to
        // today. C986S's lines are yesterday at 10:00AM and C987S's are today at 08:00AM.
        const QString yesterday = QDate::currentDate().addDays(-1).toString("MM/dd/yyyy");
        const QString today = QDate::currentDate().toString("MM/dd/yyyy");
        // There are four lines in all: C986S has MRI009 and 10008, and C987S has MRI017 and 20004,
        // listed oldest first.
        QCOMPARE(g->rowCount(), 4);
        auto row = [g](int r) {
            QStringList cells;
            for (int c = 1; c < g->columnCount(); ++c)
                cells << g->text(r, c);
            return cells;
        };
        QCOMPARE(row(0).mid(0, 3), (QStringList{"C986S", yesterday + " 10:00AM", "MRI009"}));
        QCOMPARE(row(0).mid(4), (QStringList{"1", "8500.00", "E0101"}));
        QCOMPARE(row(1).mid(0, 3), (QStringList{"C986S", yesterday + " 10:00AM", "10008"}));
        QCOMPARE(row(1).mid(4), (QStringList{"", "", "E0101"})); // quantity and amount 0 stay empty
        QCOMPARE(row(2).mid(0, 3), (QStringList{"C987S", today + " 08:00AM", "MRI017"}));
        QCOMPARE(row(2).mid(4), (QStringList{"1", "8000.00", "E0150"}));
        // Row 3 is C987S's 20004 line, which chosenLineNamesTheSlip expects to be dumped as
        // 20004:1:75.00.
        QCOMPARE(row(3).mid(4), (QStringList{"1", "75.00", "E0101"}));
        // The description is only required to be filled; its text is not compared.
        QVERIFY(!row(0)[3].isEmpty());
        QVERIFY(r.printButton()->isEnabled());
        // After a successful search, focus moves to the grid with its first data row current.
        QVERIFY(g->hasFocus());
        QCOMPARE(g->currentDataRow(), 0);
    }

    // The named fields of the duplicate, for an admitted patient's line and an out-patient's.
    void namedFields_data() {
        QTest::addColumn<char>("code");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("expected"); // NAME=value
        // An admitted patient, found by admission number 260112 with the 'i' key.
        QTest::newRow("in-patient, exam line") << 'i' << "260112"
                                               << "C996S"
                                               << "MRI003"
                                               << QStringList{"PATIENT=PEÑAFLOR, JOSÉ MIGUEL",
                                                              "ADMNO=260112",
                                                              "@IDNUM=260112",
                                                              "HOSPNUM=000112",
                                                              "ROOMNUM=402",
                                                              "COMPANY=H002 - CAREPLUS HEALTH PLANS",
                                                              "ISSUER=SANTIAGO, ANA"};
        // MRI017 was encoded by E0150, as chargesGrid shows. Its issuer therefore comes out empty,
        // as does the doctor of this out-patient.
        QTest::newRow("out-patient, line of an encoder who left")
            << 'o' << "OPD260221"
            << "C987S"
            << "MRI017"
            << QStringList{"PATIENT=YLAGAN, TERESITA MONTELIBANO",
                           "ADMNO=OPD260221",
                           "@IDNUM=OPD260221",
                           "HOSPNUM=000131",
                           "ROOMNUM=OP",
                           "DOCTOR=",
                           "COMPANY=H001 - MEDIHEALTH HMO, INC.",
                           "ISSUER="};
        // This is the same slip C987S, but its 20004 line was encoded by E0101 and gives ISSUER
        // SANTIAGO, ANA. The issuer follows the chosen line's encoder, not the slip.
        QTest::newRow("out-patient, the same slip's other line")
            << 'o' << "OPD260221"
            << "C987S"
            << "20004" << QStringList{"@IDNUM=OPD260221", "ISSUER=SANTIAGO, ANA"};
    }
    void namedFields() {
        QFETCH(char, code);
        QFETCH(QString, typed);
        QFETCH(QString, slip);
        QFETCH(QString, item);
        QFETCH(QStringList, expected);
        TestSession t(TestSession::Data::Demo);
        Reprint r(t);
        // The session is read for the hospital header fields compared below.
        auto& s = SessionContext::instance();
        r.find(code, typed);
        r.clickLine(slip, item);
        ScriptedPrompts prompts;
        const Printed p = r.print(prompts);
        VERIFY_PROMPTS(prompts);

        QCOMPARE(p.caption, "Charge Slip " + slip);
        // The preview opens without its page list and with the print focus on.
        QVERIFY(!p.pageList);
        QVERIFY(p.printFocus);
        for (const QString& e : expected) {
            // section() takes the text before the first '=', so "ADMNO=260112" gives "ADMNO".
            // Comparing the whole NAME=value string names the field in any failure message.
            const QString name = e.section(u'=', 0, 0);
            QCOMPARE(name + u'=' + p.fields.value(name).toString(), e);
        }
        // Reads the stored transaction date and time of the chosen line, to compare it with the
        // printed CHARGEDATE.
        const QDateTime charged =
            t.db()
                .execute("SELECT TransDate FROM RADIOLOGY..tbMRIRequest WHERE RefNum = '" + slip +
                         "' AND ItemID = '" + item + "'")
                .first()
                .dateTime("TransDate");
        // The demo line has a time other than midnight. This proves that the next checks see the
        // time dropped: CHARGEDATE keeps the date at 00:00.
        QVERIFY(charged.time() != QTime(0, 0));
        const QDateTime chargeDate = p.fields.value("CHARGEDATE").toDateTime();
        QCOMPARE(chargeDate.date(), charged.date());
        QCOMPARE(chargeDate.time(), QTime(0, 0));
        // USERID is the test user E0101, who also appears in the slip call's log line.
        // COSTCENTERNUM and @REFNUM both carry the slip number, and @REVENUEID carries the
        // session's "MI".
        const QHash<QString, QString> fixed{{"TITLE", ""},
                                            {"REMARKS", "/"},
                                            {"USERID", "E0101"},
                                            {"HOSPITAL", s.HospitalCompany},
                                            {"ADDRESS", s.HospitalAddress},
                                            {"HOSPITALTITLE", s.HospitalTitle},
                                            {"TIN", ""},
                                            {"REQUESTINGNURSE", ""},
                                            {"REMARKSTITLE", ""},
                                            {"COSTCENTERNUM", slip},
                                            {"@REFNUM", slip},
                                            {"@REVENUEID", "MI"}};
        for (auto f = fixed.cbegin(); f != fixed.cend(); ++f) {
            // Checked before the value because an unset field's toString() also gives "", which
            // would wrongly match TITLE, TIN and the other empty entries.
            QVERIFY2(p.fields.value(f.key()).isValid(), qPrintable(f.key() + " was not set"));
            QCOMPARE(f.key() + u'=' + p.fields.value(f.key()).toString(), f.key() + u'=' + f.value());
        }
        // The entry screens' fields by position stay unset: the slip is the one @REFNUM names.
        for (const char* positional : {"SlipNumber", "PatientKey", "RevenueID"})
            QVERIFY2(!p.fields.value(positional).isValid(), positional);
        // Only for in-patients: DOCTOR and AGE must equal the Inpatient record that the radiology
        // search component holds after the search.
        if (code == 'i') {
            QCOMPARE(p.fields.value("DOCTOR").toString(), s.radiologySearch->Inpatient.AttendingDr);
            QVERIFY(!p.fields.value("DOCTOR").toString().isEmpty());
            QCOMPARE(p.fields.value("AGE").toString(), s.radiologySearch->Inpatient.Age);
        }
        // AGE is filled for both kinds of patient.
        QVERIFY(!p.fields.value("AGE").toString().isEmpty());
        QVERIFY(p.page.contains("DUPLICATE"));
        // The name printed under "Charged by" must equal ISSUER. For the encoder who left, both
        // are empty.
        QCOMPARE(signature(p.page), p.fields.value("ISSUER").toString());
        QVERIFY(r.screen.isVisible()); // open for the next duplicate
    }

    // The chosen line names the slip: a line of the other slip prints that slip
    // only. Preparing it replaces this user's dump rows with the slip's lines.
    void chosenLineNamesTheSlip_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QStringList>("dumped");    // ItemID:Quantity:Amount
        QTest::addColumn<QStringList>("onThePage"); // and not the other slip's
        QTest::addColumn<QStringList>("notOnThePage");
        // Choosing 10008, the zero-quantity line of C986S, dumps both of C986S's lines. The page
        // shows 8,500.00 and nothing of C987S.
        QTest::newRow("a line of the first slip")
            << "10008"
            << "C986S" << QStringList{"MRI009:1:8500.00", "10008:0:0.00"}
            << QStringList{"No. C986S", "8,500.00"} << QStringList{"C987S", "75.00"};
        // Choosing C987S's line prints its total 8,075.00, which is 8000.00 plus 75.00, and none
        // of C986S's figures.
        QTest::newRow("a line of the second slip")
            << "MRI017"
            << "C987S" << QStringList{"MRI017:1:8000.00", "20004:1:75.00"}
            << QStringList{"No. C987S", "8,075.00"} << QStringList{"C986S", "8,500.00"};
    }
    void chosenLineNamesTheSlip() {
        QFETCH(QString, item);
        QFETCH(QString, slip);
        QFETCH(QStringList, dumped);
        QFETCH(QStringList, onThePage);
        QFETCH(QStringList, notOnThePage);
        TestSession t(TestSession::Data::Demo);
        // Seeds a stale dump row for the test user E0101 and one for another user E0102. After
        // Print, OLD must be gone and THEIRS untouched.
        t.run("INSERT INTO REPORTS..tbChargeSlip (UserID, ItemID) VALUES ('E0101', 'OLD');"
              "INSERT INTO REPORTS..tbChargeSlip (UserID, ItemID) VALUES ('E0102', 'THEIRS')");
        Reprint r(t);
        r.find('o', "OPD260221");
        r.clickLine(slip, item);
        // The log is cleared after the line is chosen, so index 0 is the first statement Print
        // sends.
        t.clearLog();
        ScriptedPrompts prompts;
        const Printed p = r.print(prompts);
        VERIFY_PROMPTS(prompts);
        const QStringList log = t.log();
        // Print sends, in order: the slip's lines with user and revenue ID, the user's password
        // record, and the account search by registration number.
        QCOMPARE(log.value(0), "RADIOLOGY..spMRI_ChargesbySlip '" + slip + "','E0101','MI'");
        QVERIFY(log.value(1).startsWith("Select * from PASSWORD..tbPasswordMain where EmployeeID = 'E01"));
        QCOMPARE(log.value(2), QStringLiteral("Radiology..spRadio_SearchAccount 'OPD260221'"));
        // The regex "$" matches at the end of each entry, so ":" plus the slip is appended to each
        // one. For example, "MRI009:1:8500.00" becomes "MRI009:1:8500.00:C986S". The entries are
        // then space-joined to match group_concat.
        QCOMPARE(
            t.scalar("SELECT group_concat(ItemID || ':' || Quantity || ':' || Amount || ':' || RefNum, ' ') "
                     "FROM REPORTS..tbChargeSlip WHERE UserID = 'E0101'"),
            QStringList(dumped).replaceInStrings(QRegularExpression("$"), ":" + slip).join(' '));
        // The other user's dump row must survive the replacement.
        QCOMPARE(t.scalar("SELECT group_concat(ItemID) FROM REPORTS..tbChargeSlip WHERE UserID = 'E0102'"),
                 QStringLiteral("THEIRS"));
        for (const QString& text : onThePage)
            QVERIFY2(p.page.contains(text), qPrintable(text + " missing:\n" + p.page));
        for (const QString& text : notOnThePage)
            QVERIFY2(!p.page.contains(text), qPrintable(text + " printed:\n" + p.page));
        QVERIFY(p.page.contains("YLAGAN, TERESITA MONTELIBANO"));
    }

    // A revoked registration is refused: the boxes and the grid stay with the
    // patient shown before (nobody on a fresh screen), so nothing prints under
    // the refused number.
    void revokedKeepsThePreviousPatient_data() {
        QTest::addColumn<QString>("before"); // "" fresh screen; "I:..." or "O:..." a search first
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("chargesOf");
        QTest::addColumn<int>("lines");
        // On a fresh screen, every box stays empty and the grid has no lines.
        QTest::newRow("fresh screen") << "" << QStringList{"", "", "", "", ""} << "" << 0;
        QTest::newRow("after an out-patient")
            << "O:OPD260221" << QStringList{"OPD260221", "000131", "YLAGAN", "TERESITA", "MONTELIBANO"}
            << "OPD260221" << 4;
        // The in-patient 260101 has three lines, which must stay in the grid after the refusal.
        QTest::newRow("after an in-patient")
            << "I:260101" << QStringList{"260101", "000101", "DELA PAZ", "ROBERTO", "SANTOS"} << "260101"
            << 3;
    }
    void revokedKeepsThePreviousPatient() {
        QFETCH(QString, before);
        QFETCH(QStringList, boxes);
        QFETCH(QString, chargesOf);
        QFETCH(int, lines);
        TestSession t(TestSession::Data::Demo);
        Reprint r(t);
        if (!before.isEmpty())
            r.find(before[0] == u'I' ? 'i' : 'o', before.mid(2));
        t.clearLog();
        ScriptedPrompts prompts;
        prompts.expect({kRevoked, "Message", Ui::Icon::Information, Ui::Buttons::Ok, {}}, Ui::Answer::Ok);
        // OPD260204 is the revoked registration.
        r.find('o', "OPD260204");
        VERIFY_PROMPTS(prompts);
        // After the refusal, the charges call uses the number shown before. On a fresh screen that
        // is '', so the grid reloads for the previous patient, not the refused one.
        QCOMPARE(t.log().last(), "RADIOLOGY..spRadio_ChargesbyPatient 'MI','" + chargesOf + "'");
        QCOMPARE(r.boxes(), boxes);
        QCOMPARE(r.grid()->rowCount(), lines);
        // Print is on exactly when the kept grid has lines.
        QCOMPARE(r.printButton()->isEnabled(), lines > 0);
        if (lines == 0)
            return;
        // Picks the first line by its slip (column 1) and code (column 3).
        r.clickLine(r.grid()->text(0, 1), r.grid()->text(0, 3));
        const Printed p = r.print(prompts);
        VERIFY_PROMPTS(prompts);
        // The slip prints under the previous patient's ID and hospital numbers, with that surname
        // on the page.
        QCOMPARE(p.fields.value("@IDNUM").toString(), chargesOf);
        QCOMPARE(p.fields.value("HOSPNUM").toString(), boxes[1]);
        QVERIFY(p.page.contains(boxes[2]));
    }

    // A search that finds nothing leaves the grid's patient in the boxes; for
    // an admitted patient "&Print" goes off until a line is chosen again.
    void nothingFound_data() {
        QTest::addColumn<char>("code");
        QTest::addColumn<QString>("typed");
        QTest::newRow("no admitted patient of that name") << 'i' << "ZZYZX";
        QTest::newRow("out-patient list closed") << 'o' << "O'BRIEN";
    }
    void nothingFound() {
        QFETCH(char, code);
        QFETCH(QString, typed);
        TestSession t(TestSession::Data::Demo);
        Reprint r(t);
        // The out-patient is loaded first, so there are boxes and four lines that must survive the
        // failed search.
        r.find('o', "OPD260221");
        const QStringList shown = r.boxes();
        t.clearLog();
        ScriptedPrompts prompts;
        // Only the out-patient search opens the registered-OPD list. It is shown, then rejected as
        // if closed without a choice.
        if (code == 'o')
            prompts.expectModal("frmRegisteredOPD", [](QDialog& d) {
                d.show();
                return int(QDialog::Rejected);
            });
        r.find(code, typed);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(r.boxes(), shown);
        QCOMPARE(r.grid()->rowCount(), 4);
        if (code == 'o') {
            // The apostrophe reaches the server inside one literal, in both searches.
            QCOMPARE(t.log().value(0),
                     QStringLiteral("RADIOLOGY..spGlobal_RegisteredOPD '0','1', 'O''BRIEN'"));
            QCOMPARE(t.log().value(1),
                     QStringLiteral("RADIOLOGY..spGlobal_RegisteredOPD '1','0', 'O''BRIEN'"));
            // Only the two list searches are logged; no charges call follows the closed list.
            QCOMPARE(t.log().size(), 2);
        } else {
            // After an in-patient miss, the lines stay but Print is off. Choosing a line such as
            // C987S MRI017 turns it back on.
            QVERIFY(!r.printButton()->isEnabled());
            r.clickLine("C987S", "MRI017");
            QVERIFY(r.printButton()->isEnabled());
        }
    }

    // Without lines nothing prints, whatever the clerk clicks.
    void emptyGridPrintsNothing() {
        TestSession t(TestSession::Data::Demo);
        Reprint r(t);
        r.find('o', "OPD260202"); // registered, nothing charged
        QCOMPARE(r.boxes().first(), QStringLiteral("OPD260202"));
        QCOMPARE(r.grid()->rowCount(), 0);
        QVERIFY(!r.printButton()->isEnabled());
        t.clearLog();
        // Both a double-click on the empty grid and a click on the disabled Print leave the log
        // empty, so no statement ran.
        QTest::mouseDClick(r.grid()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QTest::mouseClick(r.printButton(), Qt::LeftButton);
        QVERIFY(t.log().isEmpty());
    }

    // The patient code's keys; Esc closes the screen.
    void keys() {
        TestSession t(TestSession::Data::Demo);
        Reprint r(t);
        auto* patientCode = r.screen.findChild<QComboBox*>("cmbPatientCode");
        // The combo starts on Inpatient.
        QCOMPARE(patientCode->currentText(), QStringLiteral("Inpatient"));
        // Each letter key selects its item and moves focus to the ID box.
        for (const auto& [key, text] :
             {std::pair{Qt::Key_O, "Outpatient"}, std::pair{Qt::Key_I, "Inpatient"}}) {
            patientCode->setFocus();
            QTest::keyClick(patientCode, key);
            QCOMPARE(patientCode->currentText(), QString::fromLatin1(text));
            QVERIFY(r.box("txtIDNum")->hasFocus());
        }
        patientCode->setFocus();
        // Return keeps the current item and also moves focus on.
        QTest::keyClick(patientCode, Qt::Key_Return);
        QCOMPARE(patientCode->currentText(), QStringLiteral("Inpatient"));
        QVERIFY(r.box("txtIDNum")->hasFocus());
        QTest::keyClicks(r.box("txtIDNum"), "opd");
        // Lower-case typing shows in upper case.
        QCOMPARE(r.box("txtIDNum")->text(), QStringLiteral("OPD"));
        // The hospital number and name boxes are read-only; only the ID box takes typing.
        QVERIFY(r.box("txtHospNum")->isReadOnly() && r.box("txtLastName")->isReadOnly());
        QTest::keyClick(r.box("txtIDNum"), Qt::Key_Escape);
        QVERIFY(!r.screen.isVisible());
    }
};

TAVRIX_TEST_MAIN(TestReprint)
#include "tst_reprint.moc"

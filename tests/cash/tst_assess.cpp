// Assessment entry: finding the patient, pricing the lines by the patient's
// class, and saving them under a new assessment number all or nothing, with
// the slip printed at once.

#include "cash/AssessmentSaving.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/ValueText.h"
#include "reporting/DirectPrintCapture.h"
#include "tests/cash/AssessDriver.h"
#include "tests/support/Fakes.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// Title carried by most prompts the screen shows; the field refusals in saveRefusals and
// cancelledListLoadsNoOne give their own titles ("Assessment", "Message") instead.
const QString kTitle = QStringLiteral("Tavrix MRI");

// Builds the exact log text of a patient look-up, in the order class, mode, key. In these tests
// class 4 is used while the out-patient option holds and 3 after "optConfined" is clicked. A typed
// text is sent with mode 2 and then with mode 1, and a picked row's key with mode 2. For example,
// lookUp(4, 2, "OPD260201") gives "Radiology..spMRI_CashAssessmentInfo '4', '2', 'OPD260201'". The
// key goes in as given, so a caller expecting a doubled apostrophe must pass it doubled.
QString lookUp(int patientClass, int mode, const QString& key) {
    return QStringLiteral("Radiology..spMRI_CashAssessmentInfo '%1', '%2', '%3'")
        .arg(patientClass)
        .arg(mode)
        .arg(key);
}

// Keeps, in log order, the entries that begin with the prefix. The match is case-sensitive, so
// "RADIOLOGY..spMRI_AssessmentEntry" and "Radiology..spMRI_CashAssessmentInfo" never select each
// other's calls. An empty log gives an empty list.
QStringList only(const QStringList& log, const QString& start) {
    QStringList out;
    for (const QString& s : log)
        if (s.startsWith(start))
            out << s;
    return out;
}

// Today's date written month first with leading zeros, as the entry calls and the printed slip are
// expected to hold it.
QString today() {
    return QDate::currentDate().toString("MM/dd/yyyy");
}

// The prompt shown before a typed entry is thrown away, with Yes and No. Its last field is
// Ui::Answer::No, where the Ok-only prompts leave it empty.
Ui::Message question() {
    return {"Abandon current entry?", kTitle, Ui::Icon::Question, Ui::Buttons::YesNo, Ui::Answer::No};
}

// What a plain "&Save" says before the screen closes.
Ui::Message saved(const QString& number) {
    // For example, saved("MI501") expects "Assessment No. MI501 was saved." with the Information
    // icon and Ok only.
    return {"Assessment No. " + number + " was saved.", kTitle, Ui::Icon::Information, Ui::Buttons::Ok, {}};
}

// The demo hospital with the look-ups over its catalogue, readers' fees and
// other departments allowed.
struct Fixture {
    // The members are built in declaration order, so t already exists when fakes takes t.db(). The
    // SessionContext singleton outlives each test, so its doctor-fee switch is set and any room
    // class found earlier is cleared here, before any screen is made.
    Fixture() : fakes(t.db()) {
        SessionContext::instance().IncludeDoctorFee = true;
        SessionContext::instance().FoundRoomClassID.clear();
    }
    // Must stay declared before fakes, because fakes is initialised from t.db().
    TestSession t{TestSession::Data::Demo};
    FakeComponents fakes;
};

// The fixture with the assessment screen over it, made after the session.
struct Opened : Fixture {
    // Fixture is the base, so the session and fakes exist before frmAssess is constructed. The
    // driver is declared after the screen because it is built from it.
    frmAssess screen;
    AssessDriver drive{screen};
};

// An exam search that fails for another reason than finding nothing.
class BrokenCodeSearch : public FakeCodeSearch {
public:
    // Throws only for the RevenueItems mode, so every exam search fails. Every other mode goes on
    // to the ordinary fake, which keeps patient and doctor look-ups working.
    bool SearchListing(const QString& text, int mode) override {
        if (mode == RevenueItems)
            throw DbError(-2, QStringLiteral("Timeout expired."));
        return FakeCodeSearch::SearchListing(text, mode);
    }
};

} // namespace

// Each test function builds its own session and screen. What lives in singletons
// (frmPatientList::instance(), SessionContext::instance()) carries over between tests, so it is
// reset in init or in the fixture.
class TestAssess : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function. A pick made in an earlier test would otherwise still sit in
    // the patient list's IdNumber and HospNumber; cancelledListLoadsNoOne checks IdNumber right
    // after a pick.
    void init() {
        frmPatientList::instance().IdNumber.clear();
        frmPatientList::instance().HospNumber.clear();
    }

    // A number that is a registration finds it at once.
    void findByNumber() {
        // No ScriptedPrompts is set up, so the number must load the patient without the list
        // opening.
        Opened f;
        QVERIFY(f.drive.show());
        // On opening, the last-name box has the focus and the examinations frame stays disabled
        // until a patient is found.
        QVERIFY(f.drive.field("txtLastName")->hasFocus());
        QVERIFY(!f.drive.examinationsOpen());
        // Cleared after show, so only the find's own call is compared: a single mode-2 look-up.
        f.t.clearLog();
        f.drive.find("OPD260201");
        QCOMPARE(f.t.log(), QStringList{lookUp(4, 2, "OPD260201")});
        QCOMPARE(f.drive.field("txtLastName")->text(), QStringLiteral("MORALES"));
        QCOMPARE(f.drive.field("txtFirstName")->text(), QStringLiteral("BEATRIZ"));
        QCOMPARE(f.drive.field("txtMiddleName")->text(), QStringLiteral("SY"));
        QCOMPARE(f.drive.field("txtAdmNo")->text(), QStringLiteral("OPD260201"));
        QCOMPARE(f.drive.field("txtHospNo")->text(), QStringLiteral("000121"));
        // Set by a successful find. cancelledListLoadsNoOne expects it false once the list has
        // been cancelled.
        QVERIFY(f.screen.SearchNow);
        QVERIFY(f.drive.examinationsOpen());
    }

    // A name opens the list; the pick is looked up by its number, and a
    // walk-in ("CASH") by its hospital number, so the list never comes back.
    void findThroughTheList_data() {
        // The row columns are: the text typed, the first-column value to pick in the list, the key
        // of the follow-up look-up, and what the Adm. and Hosp. boxes should end with. For the
        // walk-in, the "CASH" row is looked up by T000005; "CASH" then lands in txtAdmNo and
        // T000005 in txtHospNo.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("admNo");
        QTest::addColumn<QString>("hospNo");
        QTest::newRow("out-patient") << "morales"
                                     << "OPD260201"
                                     << "OPD260201"
                                     << "OPD260201"
                                     << "000121";
        QTest::newRow("walk-in") << "fajardo"
                                 << "CASH"
                                 << "T000005"
                                 << "CASH"
                                 << "T000005";
    }
    void findThroughTheList() {
        QFETCH(QString, typed);
        QFETCH(QString, row);
        QFETCH(QString, key);
        QFETCH(QString, admNo);
        QFETCH(QString, hospNo);
        Opened f;
        QVERIFY(f.drive.show());
        ScriptedPrompts prompts;
        // Only one list is scripted, so a second opening of frmPatientList would fail
        // VERIFY_PROMPTS. pickInList clicks OK on the first row whose first column matches.
        prompts.expectModal("frmPatientList", pickInList(row));
        f.t.clearLog();
        f.drive.find(typed);
        VERIFY_PROMPTS(prompts);
        // The driver types the row's lower-case text, but the log and the box hold capitals. For
        // example, "morales" is expected as "MORALES".
        const QString name = typed.toUpper();
        // Four calls: the name by mode 2, then by mode 1 when the list opens, then the picked key
        // by mode 2 twice, as the screen logs it.
        QCOMPARE(f.t.log(),
                 (QStringList{lookUp(4, 2, name), lookUp(4, 1, name), lookUp(4, 2, key), lookUp(4, 2, key)}));
        QCOMPARE(f.drive.field("txtLastName")->text(), name);
        QCOMPARE(f.drive.field("txtAdmNo")->text(), admNo);
        QCOMPARE(f.drive.field("txtHospNo")->text(), hospNo);
        QVERIFY(f.drive.examinationsOpen());
    }

    // Cancelling the list loads no one, not even the patient the list picked
    // before: the typed name stays. After a patient was on the screen the list
    // is offered once more, and the patient's number is let go.
    void cancelledListLoadsNoOne() {
        // The first find picks OPD260201, and the list keeps it in IdNumber. The second part
        // checks that this earlier pick is not reused when a later list is cancelled.
        Opened f;
        QVERIFY(f.drive.show());
        ScriptedPrompts prompts;
        prompts.expectModal("frmPatientList", pickInList("OPD260201"));
        f.drive.find("MORALES");
        VERIFY_PROMPTS(prompts);
        QCOMPARE(frmPatientList::instance().IdNumber, QStringLiteral("OPD260201"));

        // Two cancels are queued. The first is for the list "SANTOS" opens; the second is because
        // a patient was already on the screen, so the list is offered once more. The log shows the
        // mode-2 and mode-1 pair twice.
        prompts.expectModal("frmPatientList", pickInList(QString()));
        prompts.expectModal("frmPatientList", pickInList(QString()));
        f.t.clearLog();
        f.drive.find("SANTOS");
        VERIFY_PROMPTS(prompts);
        QCOMPARE(f.t.log(), (QStringList{lookUp(4, 2, "SANTOS"), lookUp(4, 1, "SANTOS"),
                                         lookUp(4, 2, "SANTOS"), lookUp(4, 1, "SANTOS")}));
        // The typed name stays, but the numbers are emptied and SearchNow is false, so no patient
        // is loaded.
        QCOMPARE(f.drive.field("txtLastName")->text(), QStringLiteral("SANTOS"));
        QCOMPARE(f.drive.field("txtAdmNo")->text(), QString());
        QCOMPARE(f.drive.field("txtHospNo")->text(), QString());
        QVERIFY(!f.screen.SearchNow);

        // What is left on the screen names nobody: it is not saved.
        f.drive.doctor("1002");
        prompts.expect({"Please find the patient first: the assessment has no hospital number.",
                        "Assessment",
                        Ui::Icon::Warning,
                        Ui::Buttons::Ok,
                        {}},
                       Ui::Answer::Ok);
        f.t.clearLog();
        QTest::mouseClick(f.drive.button("cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // An empty log shows that nothing was sent: no number was drawn and no line was written.
        QVERIFY(f.t.log().isEmpty());
        QVERIFY(f.screen.isVisible());
    }

    // Cancelling the very first list leaves the examinations frame disabled, so no exam can be
    // typed before a patient is found.
    void cancelledFirstListKeepsTheExaminationsClosed() {
        Opened f;
        QVERIFY(f.drive.show());
        ScriptedPrompts prompts;
        prompts.expectModal("frmPatientList", pickInList(QString()));
        f.drive.find("ZZZ");
        VERIFY_PROMPTS(prompts);
        QCOMPARE(f.drive.field("txtLastName")->text(), QStringLiteral("ZZZ"));
        QVERIFY(!f.drive.examinationsOpen());
    }

    // Exams are priced by the confined patient's room class, else at RateG;
    // supplies at the in-patient or out-patient price of the type chosen when
    // they are looked up. No already-charged check: nothing is on a bill yet.
    void pricing_data() {
        // Each pair in steps is an option ("confined" clicks optConfined, anything else
        // optOutPatient) followed by the text found. The loop walks them two at a time, so the
        // last pair decides the pricing.
        QTest::addColumn<QStringList>("steps"); // "confined"/"out" and the patient found, in order
        QTest::addColumn<QString>("rate");      // the rate column of MRI001, or "0"
        QTest::addColumn<QString>("supplyPrice");
        QTest::newRow("out-patient") << QStringList{"out", "OPD260201"} << "RateG"
                                     << "SellingPriceOut";
        QTest::newRow("confined in class C") << QStringList{"confined", "260111"} << "RateC"
                                             << "SellingPriceIn";
        QTest::newRow("confined outside A to H") << QStringList{"confined", "260115"} << "0"
                                                 << "SellingPriceIn";
        QTest::newRow("confined, then out-patient again")
            << QStringList{"confined", "260111", "out", "OPD260201"} << "RateG"
            << "SellingPriceOut";
    }
    // Prices come from the demo database itself, not from constants, so the expected amounts
    // follow whatever the catalogue holds.
    void pricing() {
        QFETCH(QStringList, steps);
        QFETCH(QString, rate);
        QFETCH(QString, supplyPrice);
        Opened f;
        QVERIFY(f.drive.show());
        for (int i = 0; i < steps.size(); i += 2) {
            QTest::mouseClick(f.drive.option(steps[i] == "confined" ? "optConfined" : "optOutPatient"),
                              Qt::LeftButton);
            f.drive.find(steps[i + 1]);
        }
        // steps[size - 2] is the option of the last pair. For example, {"confined", "260111",
        // "out", "OPD260201"} ends on "out", so PatientType must be empty again.
        QCOMPARE(f.screen.PatientType,
                 steps[steps.size() - 2] == "confined" ? QStringLiteral("I") : QString());
        f.t.clearLog();
        f.drive.enterGrid();
        // The exam is entered with quantity 2 and the supply with quantity 1, so the exam's amount
        // column shows a doubled value.
        f.drive.exam("MRI001", "2");
        f.drive.stockItem("MS", "10004", "1");
        // Reads the catalogue column the row names. "0" marks a room class outside A to H, for
        // which the expected price is 0 and no query is made. The column name is pasted into the
        // SQL text as it stands.
        const double price = rate == "0"
                                 ? 0
                                 : f.t.scalar("SELECT " + rate +
                                              " FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenueID = "
                                              "'MRI001'")
                                       .toDouble();
        // Row 1 cells: column 4 is the unit price, 6 is quantity times price, 7 is the price, and
        // 8 is the price plus 100. A price of 1000 would give 2000 in column 6 and 1100 in column
        // 8.
        QCOMPARE(f.drive.grid->text(1, 4), ValueText::amount(price));
        QCOMPARE(f.drive.grid->text(1, 6), ValueText::amount(2 * price));
        QCOMPARE(f.drive.grid->text(1, 7), ValueText::amount(price));
        QCOMPARE(f.drive.grid->text(1, 8), ValueText::amount(price + 100));
        // The supply's unit price is the in- or out-patient selling price of item 10004 at
        // location MRISUP, picked by the row's supplyPrice column.
        QCOMPARE(f.drive.grid->text(2, 4),
                 ValueText::amount(f.t.scalar("SELECT " + supplyPrice +
                                              " FROM BUILD_FILE..tbInvMaster WHERE ItemID = '10004' AND "
                                              "LocationID = 'MRISUP'")
                                       .toDouble()));
        // Nothing is on a bill yet, so no current-charges check may be sent while these lines are
        // entered.
        QVERIFY(only(f.t.log(), "Reports..sp_Check_CurrentCharges").isEmpty());
    }

    // A search that fails for another reason than no row says nothing of its own.
    void failedExamSearchShowsOnlyInvalidCode() {
        // Builds its own Fixture and screen rather than Opened, because the broken search must be
        // in SessionContext before frmAssess is constructed; Opened constructs the screen as it is
        // made.
        Fixture f;
        BrokenCodeSearch broken;
        // Loads the demo data so the modes forwarded to the ordinary fake still find patients and
        // doctors.
        broken.loadFrom(f.t.db());
        SessionContext::instance().codeSearch = &broken;
        frmAssess screen;
        AssessDriver drive(screen);
        QVERIFY(drive.show());
        drive.find("OPD260201");
        drive.enterGrid();
        // "MI" in column 1 moves the cursor on to the code column. Typing "MRI001" then makes the
        // search throw.
        drive.type("MI");
        ScriptedPrompts prompts;
        // Only "Invalid Code" is expected, with no icon. The timeout text of the DbError must not
        // reach the clerk.
        prompts.expect({"Invalid Code", kTitle, Ui::Icon::None, Ui::Buttons::Ok, {}}, Ui::Answer::Ok);
        drive.type("MRI001");
        VERIFY_PROMPTS(prompts);
        QCOMPARE(drive.grid->text(1, 4), QString());
        // The price stays empty and the cursor stays on row 1, column 2, so the code can be typed
        // again.
        QCOMPARE(drive.at(), QStringLiteral("1:2"));
        // The broken search is a local that dies with this function, while SessionContext outlives
        // it. The fixture's search is put back so later tests do not use it.
        SessionContext::instance().codeSearch = &f.fakes.codeSearch;
    }

    void quantityRefusesLetters() {
        Opened f;
        QVERIFY(f.drive.show());
        f.drive.find("OPD260201");
        f.drive.enterGrid();
        f.drive.type("MI");
        f.drive.type("MRI001");
        // After a valid code, the cursor skips to column 5, the quantity.
        QCOMPARE(f.drive.at(), QStringLiteral("1:5"));
        f.drive.grid->editor()->selectAll();
        // The keys go into the open editor over the selected text. Only "2" survives, so letters
        // are refused key by key, not at save.
        QTest::keyClicks(f.drive.grid->editor(), "a2b");
        QCOMPARE(f.drive.grid->text(1, 5), QStringLiteral("2"));
    }

    // Refused before anything is sent; the screen stays as it was.
    void saveRefusals_data() {
        // Each row sets the doctor boxes, optionally blanks the three name boxes, and gives the
        // quantity and amount of one exam line. It also gives the refusal's text and title.
        QTest::addColumn<QString>("doctorId");
        QTest::addColumn<QString>("doctorName");
        QTest::addColumn<bool>("blankNames");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // Compared character for character with the prompt, so it keeps the screen's own spelling.
        const QString noDoctor = "Cannot save charges withour requesting doctor.";
        const QString quantity = "Please enter the quantity for the exam MRI BRAIN PLAIN.";
        // A name without a code and a code without a name are both refused with the doctor message
        // under the "Message" title.
        QTest::newRow("a doctor's name without a code") << ""
                                                        << "DR. ELENA MENDOZA" << false << "1"
                                                        << "8950.00" << noDoctor << "Message";
        QTest::newRow("a code without a name") << "1002"
                                               << "" << false << "1"
                                               << "8950.00" << noDoctor << "Message";
        // Names of two blanks each must count as empty, so the last-name refusal appears although
        // the boxes are not empty strings.
        QTest::newRow("no name") << "1002"
                                 << "DR. ELENA MENDOZA" << true << "1"
                                 << "8950.00"
                                 << "Please enter the patient's lastname."
                                 << "Assessment";
        // A quantity of "1" with an empty amount, or with a negative amount, still brings the
        // quantity message. The amount column is checked along with the quantity.
        QTest::newRow("quantity never confirmed") << "1002"
                                                  << "DR. ELENA MENDOZA" << false << "1"
                                                  << "" << quantity << "Assessment";
        QTest::newRow("quantity 0") << "1002"
                                    << "DR. ELENA MENDOZA" << false << "0"
                                    << "0.00" << quantity << "Assessment";
        QTest::newRow("quantity below 0") << "1002"
                                          << "DR. ELENA MENDOZA" << false << "-2"
                                          << "8950.00" << quantity << "Assessment";
        QTest::newRow("amount below 0") << "1002"
                                        << "DR. ELENA MENDOZA" << false << "1"
                                        << "-8950.00" << quantity << "Assessment";
    }
    // Cells are set directly, not typed, so no per-key checks run. Each refusal must come from
    // Save's own checks.
    void saveRefusals() {
        QFETCH(QString, doctorId);
        QFETCH(QString, doctorName);
        QFETCH(bool, blankNames);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, text);
        QFETCH(QString, title);
        Opened f;
        QVERIFY(f.drive.show());
        f.drive.find("OPD260201");
        f.drive.field("txtDoctorID")->setText(doctorId);
        f.drive.field("txtDoctor")->setText(doctorName);
        if (blankNames)
            for (const char* box : {"txtLastName", "txtFirstName", "txtMiddleName"})
                f.drive.field(box)->setText("  ");
        // A priced exam line, and after it a row without a code, which is never checked.
        Ui::ChargeGrid* g = f.drive.grid;
        // Goes into columns 1 to 6 of row 1: department, code, description, unit price, quantity
        // and amount.
        const QStringList cells{"MI", "MRI001", "MRI BRAIN PLAIN", "8950.00", quantity, amount};
        for (int c = 0; c < cells.size(); ++c)
            g->setText(1, c + 1, cells[c]);
        // A second row holding only "MI" and no code. It must not cause a refusal of its own.
        g->addRow();
        g->setText(2, 1, "MI");
        // Read before the click and compared after it, to show that a refusal draws no assessment
        // number.
        const QString before = f.t.scalar("SELECT AssessmentNum FROM BILLING..tbAssessmentNum");

        ScriptedPrompts prompts;
        // The two doctor cases carry the "Message" title and the Critical icon; every other
        // refusal is a Warning under "Assessment".
        const Ui::Icon icon = title == "Message" ? Ui::Icon::Critical : Ui::Icon::Warning;
        prompts.expect({text, title, icon, Ui::Buttons::Ok, {}}, Ui::Answer::Ok);
        f.t.clearLog();
        QTest::mouseClick(f.drive.button("cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // The joined log is printed on failure, so a stray call can be seen.
        QVERIFY2(f.t.log().isEmpty(), qPrintable(f.t.log().join('\n')));
        QVERIFY(f.screen.isVisible());
        // The refused quantity stays in its cell as it was set, for example "-2".
        QCOMPARE(g->text(1, 5), quantity);
        QCOMPARE(f.t.scalar("SELECT AssessmentNum FROM BILLING..tbAssessmentNum"), before);
    }

    // The counter's number, or the next one no assessment holds; the counter ends one past it.
    void numbering_data() {
        // The counter starts at 57. In "free" nothing holds MI57, so it is used, one count is
        // made, and the counter ends at 58. In "MI57 taken" a row already holds MI57, so MI58 is
        // checked and used, and the counter ends at 59.
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("counterAfter");
        QTest::addColumn<QStringList>("checked");
        QTest::newRow("free") << ""
                              << "MI57"
                              << "58" << QStringList{"MI57"};
        QTest::newRow("MI57 taken") << "MI57"
                                    << "MI58"
                                    << "59" << QStringList{"MI57", "MI58"};
    }
    // Calls the numbering directly through sessionPoster(), with no screen.
    void numbering() {
        QFETCH(QString, taken);
        QFETCH(QString, number);
        QFETCH(QString, counterAfter);
        QFETCH(QStringList, checked);
        TestSession t(TestSession::Data::Demo);
        // Fixes the counter, so the numbers drawn are known in advance.
        t.run("UPDATE BILLING..tbAssessmentNum SET AssessmentNum = 57");
        if (!taken.isEmpty())
            t.run("INSERT INTO BILLING..tbCashAssessment (RefNum, PatientName, ItemID, DeptRevenueID) VALUES "
                  "('" +
                  taken + "', 'X, Y Z', 'MRI001', 'MI')");
        // The number is "MI" followed by the counter's value.
        QCOMPARE(AssessmentSaving::NextAssessmentNumber(sessionPoster()), number);
        // Each candidate is checked by one count query and preceded by one counter read, in order.
        // Both lists must therefore have as many entries as checked.
        QStringList expected;
        for (const QString& n : checked)
            expected << "select count(*) [RecCount] from BILLING..tbCashAssessment where refnum = '" + n +
                            "'";
        QCOMPARE(only(t.log(), "select count(*)"), expected);
        QCOMPARE(only(t.log(), "SELECT AssessmentNum"),
                 QStringList(checked.size(), "SELECT AssessmentNum FROM BILLING..tbAssessmentNum"));
        QCOMPARE(t.scalar("SELECT AssessmentNum FROM BILLING..tbAssessmentNum"), counterAfter);
    }

    // "Save/&Print": the lines as recorded, the slip's lines dumped and the
    // slip printed at once, O'BRIEN and D'ANGELO intact all the way.
    void saveAndPrint() {
        Opened f;
        QVERIFY(f.drive.show());
        // Confined is chosen first, so every look-up after it uses class 3.
        QTest::mouseClick(f.drive.option("optConfined"), Qt::LeftButton);
        QStringList listed;
        {
            ScriptedPrompts prompts;
            // listed collects the first column of every row shown. It must hold only "260111", so
            // the name matched one patient.
            prompts.expectModal("frmPatientList", pickInList("260111", &listed));
            f.t.clearLog();
            f.drive.find("O'BRIEN");
            VERIFY_PROMPTS(prompts);
        }
        QCOMPARE(listed, QStringList{"260111"});
        // In the SQL text the apostrophe is doubled ("O''BRIEN"), while the box shows it single.
        QCOMPARE(f.t.log().mid(0, 3),
                 (QStringList{lookUp(3, 2, "O''BRIEN"), lookUp(3, 1, "O''BRIEN"), lookUp(3, 2, "260111")}));
        QCOMPARE(f.drive.field("txtLastName")->text(), QStringLiteral("O'BRIEN"));
        f.drive.doctor("1011");
        // The doctor's name keeps its apostrophe in the box.
        QCOMPARE(f.drive.field("txtDoctor")->text(), QStringLiteral("DR. D'ANGELO,MARCO PEREZ"));
        f.drive.enterGrid();
        // The exam goes in with quantity 1 (the logged '1'), the fee 2001 at 1500, and two of item
        // 10004. The slip dump shows that pair as 15.00 each, 30.00 in all.
        f.drive.exam("MRI001");
        f.drive.fee("2001", "1500");
        f.drive.stockItem("MS", "10004", "2");
        // printf gives the rate two decimals, so it matches the text the entry and slip calls
        // carry.
        const QString rate = f.t.scalar(
            "SELECT printf('%.2f', RateC) FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenueID = 'MRI001'");
        // The total is the exam rate plus the fee plus the supplies: rate + 1500 + 30.
        const QString total = ValueText::amount(rate.toDouble() + 1500 + 30);
        QCOMPARE(f.drive.field("txtTotal")->text(), total);

        // Captures direct printing for the rest of this scope, so the slip can be read back
        // instead of going to a printer.
        DirectPrintCapture capture;
        f.t.clearLog();
        QTest::mouseClick(f.drive.button("cmdPrint"), Qt::LeftButton);
        // Save/Print closes the screen at once. No prompts are scripted here.
        QVERIFY(!f.screen.isVisible());
        // The demo counter starts at 501, giving MI501 here; it ends at 502 as checked below.
        QCOMPARE(f.screen.AssessmentNumber, QStringLiteral("MI501"));
        // Each entry call carries the patient name and today's date, then department, item,
        // quantity and amount, then user E0101, the number, the admission and hospital numbers,
        // the doctor's code and name, and 'MI'. Every apostrophe is doubled.
        const QString head = "RADIOLOGY..spMRI_AssessmentEntry 'O''BRIEN, PATRICK JAMES','" + today() + "','";
        const QString tail = "','E0101','MI501', '260111', '000111','1011','DR. D''ANGELO,MARCO PEREZ','MI'";
        QCOMPARE(
            only(f.t.log(), "RADIOLOGY..spMRI_AssessmentEntry"),
            (QStringList{head + "MI','MRI001','1','" + rate + tail, head + "MD','2001','1','1500.00" + tail,
                         head + "MS','10004','2','30.00" + tail}));
        // One dump per line: code, description, quantity, unit price (empty for the fee), amount,
        // user, and an empty last field.
        const QStringList slip = only(f.t.log(), "REPORTS..spGlobal_DumpChargeSlip");
        QCOMPARE(slip, (QStringList{
                           "REPORTS..spGlobal_DumpChargeSlip 'MRI001','MRI BRAIN PLAIN','1','" + rate +
                               "','" + rate + "','E0101', ''",
                           "REPORTS..spGlobal_DumpChargeSlip '2001','PROF. FEE: DR. REYES, MARIA "
                           "LOURDES','1','','1500.00','E0101', ''",
                           "REPORTS..spGlobal_DumpChargeSlip '10004','EAR PLUGS (PAIR)','2','15.00','30.00',"
                           "'E0101', ''"}));
        const QStringList log = f.t.log();
        // The user's old slip rows are deleted after the last entry call and before the first
        // dump, so the printed slip holds only this assessment's lines.
        QVERIFY(log.indexOf("DELETE REPORTS..tbChargeSlip WHERE UserID = 'E0101'") <
                log.indexOf(slip.first()));
        QVERIFY(log.indexOf("DELETE REPORTS..tbChargeSlip WHERE UserID = 'E0101'") >
                log.indexOf(only(log, "RADIOLOGY..spMRI_AssessmentEntry").last()));

        // The stored rows keep single apostrophes: one row per line, with RevenueIDs MI, MD and
        // MS, in that order.
        QCOMPARE(
            f.t.scalar("SELECT group_concat(PatientName || '|' || DoctorName || '|' || RevenueID, ';') FROM "
                       "BILLING..tbCashAssessment WHERE RefNum = 'MI501'"),
            QStringLiteral("O'BRIEN, PATRICK JAMES|DR. D'ANGELO,MARCO PEREZ|MI;"
                           "O'BRIEN, PATRICK JAMES|DR. D'ANGELO,MARCO PEREZ|MD;"
                           "O'BRIEN, PATRICK JAMES|DR. D'ANGELO,MARCO PEREZ|MS"));
        QCOMPARE(f.t.scalar("SELECT AssessmentNum FROM BILLING..tbAssessmentNum"), QStringLiteral("502"));

        // Exactly one print, made from the AssessSlip.rpt template.
        QCOMPARE(capture.prints().size(), 1);
        const auto& printed = capture.prints().first();
        QVERIFY(printed.templatePath.endsWith("AssessSlip.rpt"));
        const QString page = printed.pageTexts.join('\n');
        // The total is written with US English grouping and two decimals, so 10480 would read
        // "10,480.00".
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        for (const QString& text :
             {QStringLiteral("MI501"), QStringLiteral("O'BRIEN, PATRICK JAMES"), QStringLiteral("OPD"),
              QStringLiteral("ANA M. SANTIAGO"), QStringLiteral("MRI BRAIN PLAIN"),
              QStringLiteral("PROF. FEE: DR. REYES, MARIA LOURDES"), QStringLiteral("EAR PLUGS (PAIR)"),
              english.toString(total.toDouble(), 'f', 2), QDate::currentDate().toString("MM/dd/yyyy")})
            QVERIFY2(page.contains(text), qPrintable(text + " is not on the slip:\n" + page));
        QVERIFY(!page.contains('`'));
    }

    // A line the server refuses (the middle one, or the last after two good
    // ones): nothing of the assessment stays, the number stays used, and the
    // entry is still on the screen.
    void failingLineKeepsNothing_data() {
        // Both rows use the quantity "2-". In "quantity" the bad line is row 2, between the exam
        // and the fee; in "last" it is row 3, after both good lines.
        QTest::addColumn<QString>("badLine");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a quantity that is no number") << "quantity"
                                                      << "The quantity \"2-\" of 10004 is not a number.";
        QTest::newRow("the last line, after an exam and a fee")
            << "last"
            << "The quantity \"2-\" of 10004 is not a number.";
    }
    void failingLineKeepsNothing() {
        QFETCH(QString, badLine);
        QFETCH(QString, reason);
        Opened f;
        QVERIFY(f.drive.show());
        f.drive.find("OPD260201");
        f.drive.doctor("1002");
        f.drive.enterGrid();
        f.drive.exam("MRI001");
        if (badLine == "last") {
            f.drive.fee("2001", "1500");
            f.drive.stockItem("MS", "10004", "2-");
        } else {
            f.drive.stockItem("MS", "10004", "2-");
            f.drive.fee("2001", "1500");
        }
        // The codes of the three rows, kept to show that the failed save leaves the grid as it
        // was.
        const QStringList rowsBefore{f.drive.grid->text(1, 2), f.drive.grid->text(2, 2),
                                     f.drive.grid->text(3, 2)};

        ScriptedPrompts prompts;
        // The server's reason follows "Error Saving! -" as it stands, with no icon.
        prompts.expect({"Error Saving! -" + reason, kTitle, Ui::Icon::None, Ui::Buttons::Ok, {}},
                       Ui::Answer::Ok);
        QTest::mouseClick(f.drive.button("cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QVERIFY(f.screen.isVisible());
        // Nothing is stored under MI501, yet the counter is at 502: the number stays used although
        // every line was undone.
        QCOMPARE(f.t.scalar("SELECT count(*) FROM BILLING..tbCashAssessment WHERE RefNum = 'MI501'"),
                 QStringLiteral("0"));
        QCOMPARE(f.t.scalar("SELECT AssessmentNum FROM BILLING..tbAssessmentNum"), QStringLiteral("502"));
        QCOMPARE((QStringList{f.drive.grid->text(1, 2), f.drive.grid->text(2, 2), f.drive.grid->text(3, 2)}),
                 rowsBefore);
        // The patient is still on the screen, ready for the corrected save.
        QCOMPARE(f.drive.field("txtLastName")->text(), QStringLiteral("MORALES"));

        // Put right and saved again: the next number, all three lines.
        if (badLine == "last")
            f.drive.grid->setText(3, 5, "2");
        else
            f.drive.grid->setText(2, 5, "2");
        // The second save gets MI502, since MI501 was drawn by the failed one, and all three lines
        // are stored under it.
        prompts.expect(saved("MI502"), Ui::Answer::Ok);
        QTest::mouseClick(f.drive.button("cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QVERIFY(!f.screen.isVisible());
        QCOMPARE(f.t.scalar("SELECT count(*) FROM BILLING..tbCashAssessment WHERE RefNum = 'MI502'"),
                 QStringLiteral("3"));
    }

    // A refused "Save/&Print" closes the screen unless the clerk keeps the entry.
    void refusedSaveAndPrintAsksToAbandon_data() {
        QTest::addColumn<bool>("abandon");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void refusedSaveAndPrintAsksToAbandon() {
        QFETCH(bool, abandon);
        Opened f;
        QVERIFY(f.drive.show());
        f.drive.find("OPD260201");
        f.drive.doctor("1002");
        f.drive.enterGrid();
        f.drive.type("MI");
        f.drive.type("MRI001");
        // The quantity emptied and left open: the edit ends with the click, without a quantity.
        f.drive.grid->editor()->selectAll();
        // The editor stays open and empty, so the cmdPrint click ends the edit without a quantity.
        QTest::keyClick(f.drive.grid->editor(), Qt::Key_Backspace);
        ScriptedPrompts prompts;
        prompts.expect({"Please enter the quantity for the exam MRI BRAIN PLAIN.",
                        "Assessment",
                        Ui::Icon::Warning,
                        Ui::Buttons::Ok,
                        {}},
                       Ui::Answer::Ok);
        // After the quantity refusal, Save/Print asks to abandon. Yes closes the screen and No
        // keeps it; either way the code stays in the grid and nothing is stored.
        prompts.expect(question(), abandon ? Ui::Answer::Yes : Ui::Answer::No);
        QTest::mouseClick(f.drive.button("cmdPrint"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(f.screen.isVisible(), !abandon);
        QCOMPARE(f.drive.grid->text(1, 2), QStringLiteral("MRI001"));
        QCOMPARE(f.t.scalar("SELECT count(*) FROM BILLING..tbCashAssessment WHERE RefNum = 'MI501'"),
                 QStringLiteral("0"));
    }

    // A plain "&Save" prints no slip, so it names the number the lines went under
    // (the counter's, or the next one no assessment holds) before the screen closes.
    void saveNamesTheNumber_data() {
        // In "the counter's number already on file", a row under MI501 is inserted first, so the
        // save must go on to MI502.
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("number");
        QTest::newRow("the counter's number") << ""
                                              << "MI501";
        QTest::newRow("the counter's number already on file") << "MI501"
                                                              << "MI502";
    }
    void saveNamesTheNumber() {
        QFETCH(QString, taken);
        QFETCH(QString, number);
        Opened f;
        // Inserted after the session exists and before the screen is shown, so the numbering finds
        // it.
        if (!taken.isEmpty())
            f.t.run(
                "INSERT INTO BILLING..tbCashAssessment (RefNum, PatientName, ItemID, DeptRevenueID) VALUES "
                "('" +
                taken + "', 'X, Y Z', 'MRI001', 'MI')");
        QVERIFY(f.drive.show());
        f.drive.find("OPD260201");
        f.drive.doctor("1002");
        f.drive.enterGrid();
        f.drive.exam("MRI001");
        ScriptedPrompts prompts;
        prompts.expect(saved(number), Ui::Answer::Ok);
        QTest::mouseClick(f.drive.button("cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QVERIFY(!f.screen.isVisible());
        QCOMPARE(f.screen.AssessmentNumber, number);
        // Only the one exam line is under the number the prompt named.
        QCOMPARE(f.t.scalar("SELECT group_concat(ItemID) FROM BILLING..tbCashAssessment WHERE RefNum = '" +
                            number + "'"),
                 QStringLiteral("MRI001"));
    }

    // An empty grid still takes a number and closes, with nothing recorded under it.
    void emptyGridDrawsANumberAndCloses() {
        // No grid line is entered. The save still draws MI501, moves the counter to 502, sends no
        // entry call and stores no row.
        Opened f;
        QVERIFY(f.drive.show());
        f.drive.find("OPD260201");
        f.drive.doctor("1002");
        f.t.clearLog();
        ScriptedPrompts prompts;
        prompts.expect(saved("MI501"), Ui::Answer::Ok);
        QTest::mouseClick(f.drive.button("cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QVERIFY(!f.screen.isVisible());
        QCOMPARE(f.screen.AssessmentNumber, QStringLiteral("MI501"));
        QVERIFY(only(f.t.log(), "RADIOLOGY..spMRI_AssessmentEntry").isEmpty());
        QCOMPARE(f.t.scalar("SELECT AssessmentNum FROM BILLING..tbAssessmentNum"), QStringLiteral("502"));
        QCOMPARE(f.t.scalar("SELECT count(*) FROM BILLING..tbCashAssessment WHERE RefNum = 'MI501'"),
                 QStringLiteral("0"));
    }

    // "&Close" and the close box never check the doctor's code; they ask
    // before an entry is thrown away, and not when nothing was typed.
    void closing_data() {
        // "button" clicks cmdClose; "box" calls close(), which goes through the same close event
        // as the window's close box. "nothing typed" expects no question, and the screen closes.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("abandon");
        QTest::newRow("Close, Yes") << "button" << true << true;
        QTest::newRow("Close, No") << "button" << true << false;
        QTest::newRow("close box, Yes") << "box" << true << true;
        QTest::newRow("close box, No") << "box" << true << false;
        QTest::newRow("nothing typed") << "button" << false << true;
    }
    void closing() {
        QFETCH(QString, how);
        QFETCH(bool, typed);
        QFETCH(bool, abandon);
        Opened f;
        QVERIFY(f.drive.show());
        if (typed) {
            f.drive.find("OPD260201");
            QLineEdit* code = f.drive.field("txtDoctorID");
            code->setFocus();
            QTest::keyClicks(code, "99999"); // no doctor's code; never checked on the way out
        }
        ScriptedPrompts prompts;
        // The question is scripted only when an entry was typed. An unexpected prompt in "nothing
        // typed" would then fail VERIFY_PROMPTS.
        if (typed)
            prompts.expect(question(), abandon ? Ui::Answer::Yes : Ui::Answer::No);
        if (how == "button")
            QTest::mouseClick(f.drive.button("cmdClose"), Qt::LeftButton);
        else
            f.screen.close();
        VERIFY_PROMPTS(prompts);
        // The screen stays open only when the clerk answers No.
        QCOMPARE(f.screen.isVisible(), !abandon);
    }

    // The doctor's code: Enter looks it up and moves on, leaving the box checks
    // it, "0" passes without a search.
    void doctorCode_data() {
        // Each row gives the text typed, the key that leaves or confirms the box, the code and
        // doctor's name expected afterwards, and whether the code is refused. "0" keeps an empty
        // name. "99999" is refused and keeps the focus in the box.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        // Enter names him "first last"; moving on from the box must not look him up again.
        QTest::newRow("Enter") << "1002" << int(Qt::Key_Return) << "1002"
                               << "DR. ELENA MENDOZA" << false;
        QTest::newRow("Tab") << "1011" << int(Qt::Key_Tab) << "1011"
                             << "DR. D'ANGELO,MARCO PEREZ" << false;
        QTest::newRow("0") << "0" << int(Qt::Key_Tab) << "0"
                           << "" << false;
        QTest::newRow("no doctor's code") << "99999" << int(Qt::Key_Tab) << "99999"
                                          << "" << true;
    }
    void doctorCode() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(bool, refused);
        Opened f;
        QVERIFY(f.drive.show());
        f.drive.find("OPD260201");
        QLineEdit* box = f.drive.field("txtDoctorID");
        box->setFocus();
        QTest::keyClicks(box, typed);
        ScriptedPrompts prompts;
        if (refused)
            prompts.expect({"You have inputed invalid doctor code. \nPlease recheck.",
                            kTitle,
                            Ui::Icon::Information,
                            Ui::Buttons::Ok,
                            {}},
                           Ui::Answer::Ok);
        // Cleared just before the key, so only searches caused by that key are counted. A found
        // code must be searched exactly once, even when Enter also moves the focus on, and "0" not
        // at all.
        f.fakes.codeSearch.calls.clear();
        QTest::keyClick(box, Qt::Key(key));
        VERIFY_PROMPTS(prompts);
        QCOMPARE(box->text(), code);
        QCOMPARE(f.drive.field("txtDoctor")->text(), name);
        // The focus stays in the code box only when the code was refused.
        QCOMPARE(box->hasFocus(), refused);
        if (typed == "0")
            QVERIFY(f.fakes.codeSearch.calls.isEmpty());
        else if (!refused)
            QCOMPARE(f.fakes.codeSearch.calls.size(), 1);
    }

    // Doctor code, Enter, doctor name, Enter: the clerk lands in the grid's first line, and
    // the doctor Enter named is the one saved.
    void enterFromDoctorIntoGrid() {
        Opened f;
        QVERIFY(f.drive.show());
        f.drive.find("OPD260201");
        QLineEdit* code = f.drive.field("txtDoctorID");
        QLineEdit* name = f.drive.field("txtDoctor");
        code->setFocus();
        QTest::keyClicks(code, "1002");
        QTest::keyClick(code, Qt::Key_Return);
        // Enter on a valid code moves the focus to the name box. Enter there opens the grid's
        // editor on its first line.
        QVERIFY(name->hasFocus());
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(f.drive.grid->editorVisible());
        QVERIFY(f.drive.grid->editor()->hasFocus());
        f.drive.exam("MRI001");
        f.t.clearLog();
        ScriptedPrompts prompts;
        prompts.expect(saved("MI501"), Ui::Answer::Ok);
        QTest::mouseClick(f.drive.button("cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QVERIFY(!f.screen.isVisible());
        const QStringList lines = only(f.t.log(), "RADIOLOGY..spMRI_AssessmentEntry");
        QCOMPARE(lines.size(), 1);
        // The saved entry call must carry the code and the name Enter filled in, side by side.
        QVERIFY2(lines.first().contains("','1002','DR. ELENA MENDOZA','"), qPrintable(lines.first()));
    }

    // The patient type empties the patient and the doctor, keeps the grid and "Hosp.#".
    void choosingThePatientType() {
        Opened f;
        QVERIFY(f.drive.show());
        f.drive.find("OPD260201");
        f.drive.doctor("1002");
        f.drive.grid->setText(1, 2, "MRI001");
        // Choosing confined sets PatientType to "I". It empties the patient and doctor boxes but
        // keeps txtHospNo ("000121") and the grid line, and sends the focus back to the last-name
        // box.
        QTest::mouseClick(f.drive.option("optConfined"), Qt::LeftButton);
        QCOMPARE(f.screen.PatientType, QStringLiteral("I"));
        for (const char* box :
             {"txtLastName", "txtFirstName", "txtMiddleName", "txtAdmNo", "txtDoctorID", "txtDoctor"})
            QVERIFY2(f.drive.field(box)->text().isEmpty(), box);
        QCOMPARE(f.drive.field("txtHospNo")->text(), QStringLiteral("000121"));
        QCOMPARE(f.drive.grid->text(1, 2), QStringLiteral("MRI001"));
        QVERIFY(f.drive.field("txtLastName")->hasFocus());
        QTest::mouseClick(f.drive.option("optOutPatient"), Qt::LeftButton);
        // Going back to out-patient empties PatientType again.
        QCOMPARE(f.screen.PatientType, QString());
    }

    // The last-name box takes the focus when the screen opens, with its hints;
    // coming back to the screen from another window leaves the cell being typed in.
    void focusOnOpeningOnly() {
        Opened f;
        QVERIFY(f.drive.show());
        auto* hints = f.screen.findChild<QLabel*>("lblListHints");
        QVERIFY(f.drive.field("txtLastName")->hasFocus());
        // The F1 and F2 hints show while the screen opens. Once the clerk is in the grid at 1:2
        // they are hidden.
        QVERIFY(hints->isVisible());
        QVERIFY(hints->text().contains("Press <F1> for list of confined patients."));
        QVERIFY(hints->text().contains("Press <F2> for list of charge patients."));
        f.drive.find("OPD260201");
        f.drive.enterGrid();
        f.drive.type("MI");
        QCOMPARE(f.drive.at(), QStringLiteral("1:2"));
        QVERIFY(!hints->isVisible());

        // Another window takes the activation and then closes. When the screen is active again,
        // the grid editor must still have the focus at 1:2 and not the last-name box.
        QDialog other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.close();
        f.screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.screen));
        QVERIFY(f.drive.grid->editor()->hasFocus());
        QCOMPARE(f.drive.at(), QStringLiteral("1:2"));
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so the generated moc file is included
// right after it.
TAVRIX_TEST_MAIN(TestAssess)
#include "tst_assess.moc"

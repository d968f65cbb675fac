// Out-patient request entry on the demo hospital, with stand-ins for the
// look-up components: the rate by the HMO test, the doctor box, the legend,
// the statements a save sends and what the server then holds, the refusals
// before a save, a save that fails half-way, and closing.

#include "charging/frmOutPatient.h"
#include "data/SessionContext.h"
#include "data/ValueText.h"
#include "reporting/ReportDocument.h"
#include "reporting/frmReport.h"
#include "tests/support/ChargeGridDriver.h"
#include "tests/support/ChargingDemo.h"
#include "tests/support/Fakes.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/ChargeCellEditor.h"
#include "ui/ChargeGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

const QString kTitle = QStringLiteral("Tavrix MRI");

// The screen the fixture drives, made after the demo hospital it reads.
struct OutPatientScreen : ChargingDemo {
    frmOutPatient entry;
};

// A fresh demo hospital, the department's options as start-up sets them, the
// stand-in components and the screen filled as the main window fills it.
struct Fixture : OutPatientScreen, ChargeScreenDriver<frmOutPatient> {
    Fixture() : ChargeScreenDriver<frmOutPatient>(entry) {}

    bool open(const QString& opdNumber) {
        screen.fillRegistration(FakeRadiologySearch::registration(t.db(), opdNumber));
        t.clearLog();
        return show();
    }
    // The requesting doctor by Enter in the code box.
    void doctor(const QString& code) {
        QLineEdit* id = field("txtDoctorID");
        id->setFocus();
        QTest::keyClicks(id, code);
        QTest::keyClick(id, Qt::Key_Return);
    }
    void enterGrid() { grid->setFocus(Qt::OtherFocusReason); }
    void stockItem(const QString& department, const QString& item, const QString& quantity) {
        ChargeScreenDriver::stockItem(department, item, quantity);
        type(grid->editor()->text()); // the amount as it came
    }
    QString slipCounter() { return t.scalar("SELECT CSlip FROM RADIOLOGY..tbMRIRequestNum"); }
};

} // namespace

class TestOutPatient : public QObject {
    Q_OBJECT

private slots:
    // The main window's patient: read-only, room OPD, no doctor, the legend from the catalogue.
    void opening() {
        Fixture f;
        QVERIFY(f.open("OPD260207"));
        QCOMPARE(f.field("txtSname")->text(), QStringLiteral("ZAMORA"));
        QVERIFY(f.field("txtSname")->isReadOnly());
        QCOMPARE(f.field("txtAdmNo")->text(), QStringLiteral("OPD260207"));
        QCOMPARE(f.field("txtHospNo")->text(), QStringLiteral("000127"));
        QCOMPARE(f.field("txtRoomNo")->text(), QStringLiteral("OPD"));
        QCOMPARE(f.field("txtDoctorID")->text(), QString());
        QCOMPARE(f.field("txtDoctor")->text(), QString());
        QVERIFY(!f.field("txtAdmDate"));
        QVERIFY(f.grid->isEnabled());
        QVERIFY(f.field("txtDoctorID")->hasFocus());
        QCOMPARE(f.t.log(), QStringList{"SELECT RevenueID, ItemName FROM BUILD_FILE..tbCoRevenueCode Where "
                                        "MRIActive = 'Y'"});
    }

    void legend_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("shown");
        const QStringList four{"MI-MRI Procedures", "MD-Readers Fee", "MS-MRI Supply", "MZ-MRI Medicine"};
        QTest::newRow("four active") << "" << four;
        QTest::newRow("a fifth is left out")
            << "UPDATE BUILD_FILE..tbCoRevenueCode SET MRIActive = 'Y' WHERE RevenueID = 'XR'" << four;
        QTest::newRow("three: the last place stays hidden")
            << "UPDATE BUILD_FILE..tbCoRevenueCode SET MRIActive = 'N' WHERE RevenueID = 'MS'"
            << QStringList{"MI-MRI Procedures", "MD-Readers Fee", "MZ-MRI Medicine"};
    }
    void legend() {
        QFETCH(QString, fixture);
        QFETCH(QStringList, shown);
        Fixture f;
        if (!fixture.isEmpty())
            f.t.run(fixture);
        QVERIFY(f.open("OPD260207"));
        QStringList legend;
        for (int i = 0; i < 4; ++i) {
            auto* place = f.screen.findChild<QLabel*>(QStringLiteral("lblDept(%1)").arg(i));
            if (place->isVisible())
                legend << place->text();
        }
        QCOMPARE(legend, shown);
    }

    // An HMO member pays rate B for every exam, anybody else rate A.
    void rateByHmoTest_data() {
        QTest::addColumn<QString>("opdNumber");
        QTest::addColumn<QString>("rate");
        QTest::newRow("HMO member") << "OPD260206"
                                    << "RateB";
        QTest::newRow("company account") << "OPD260207"
                                         << "RateA";
    }
    void rateByHmoTest() {
        QFETCH(QString, opdNumber);
        QFETCH(QString, rate);
        Fixture f;
        QVERIFY(f.rate("MRI009", "RateA") != f.rate("MRI009", "RateB"));
        QVERIFY(f.open(opdNumber));
        f.enterGrid();
        f.exam("MRI009");
        f.exam("MRI017", "2");
        QCOMPARE(f.grid->text(1, 4), f.rate("MRI009", rate));
        QCOMPARE(f.grid->text(2, 4), f.rate("MRI017", rate));
        QCOMPARE(f.grid->text(2, 6), ValueText::amount(2 * f.rate("MRI017", rate).toDouble()));
        QCOMPARE(f.t.log().count("RADIOLOGY..Radiology_CheckIfHMO '" + opdNumber + "'"), 2);
        QCOMPARE(f.field("txtTotal")->text(), ValueText::amount(f.rate("MRI009", rate).toDouble() +
                                                                2 * f.rate("MRI017", rate).toDouble()));
    }

    // An exam, a reader's fee typed into the amount cell and a medicine: one slip, in row order, and no
    // ward request served, not even one for the same exam.
    void directEntryStatements() {
        Fixture f;
        QVERIFY(f.open("OPD260207"));
        f.doctor("1002");
        f.enterGrid();
        f.exam("MRI001");
        QCOMPARE(f.at(), QStringLiteral("2:1")); // a fixed rate: the amount is passed by
        f.type("MD");
        f.type("2001");
        QCOMPARE(f.grid->text(2, 3), QStringLiteral("PROF. FEE: DR. REYES, MARIA LOURDES"));
        QCOMPARE(f.grid->text(2, 4), QString());
        QCOMPARE(f.grid->text(2, 5), QString());
        QCOMPARE(f.at(), QStringLiteral("2:6"));
        f.type("1500");
        f.stockItem("MZ", "20003", "2");
        const QString price = f.rate("MRI001", "RateA");
        QCOMPARE(f.field("txtTotal")->text(), ValueText::amount(price.toDouble() + 1500 + 360));
        f.t.clearLog();
        f.prompts.expect({"Requests have been saved.", kTitle, Ui::Icon::Information, Ui::Buttons::Ok, {}},
                         Ui::Answer::Ok);
        QTest::mouseClick(f.button("cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);

        QCOMPARE(f.t.log().first(), QStringLiteral("SELECT CSlip FROM RADIOLOGY..tbMRIRequestNum"));
        QCOMPARE(f.postingLog(),
                 (QStringList{
                     "RADIOLOGY..spMRI_SaveOutCharge 'OPD260207','MRI001','1','" + price +
                         "','000127','1002','E0101','C1001S','OPD','','','','','','','', '','MI'",
                     "RADIOLOGY..spMRI_DoctorCharge 'O','C1001S','OPD260207','2001','1500.00','E0101'",
                     FakeDrug::stockCardStatement("000127", "OPD260207", "20003", "C1001S", 2, 360, "MRIPHA"),
                     "RADIOLOGY..spRadio_SaveRequestOnly 'MI','000127','OPD260207','20003','1002','2',"
                     "'360.00','OPD','C1001S','MZ','E0101'"}));
        QCOMPARE(f.screen.SlipNumber, QStringLiteral("C1001S"));
        QVERIFY(!f.screen.isVisible());
        QCOMPARE(f.t.scalar(
                     "SELECT group_concat(RevenueID || ':' || PatientType || ':' || ItemID || ':' || Status "
                     "|| ':' || printf('%.2f', Amount), ' ') FROM RADIOLOGY..tbMRIRequest WHERE RefNum = "
                     "'C1001S'"),
                 "MI:O:MRI001:W:" + price + " MD:O:2001:X:1500.00 MZ:O:20003:X:360.00");
        QCOMPARE(f.count("SELECT count(*) FROM BILLING..tbPatientCharges WHERE RefNum = 'C1001S' AND IDNum = "
                         "'OPD260207'"),
                 3);
        QCOMPARE(f.t.scalar("SELECT Status FROM RADIOLOGY..tbNurseRequest WHERE RequestRef = 'OC-2601-0115' "
                            "AND ItemID = 'MRI001'"),
                 QStringLiteral("P"));
    }

    // "Save/&Print": the slip in the preview with the OPD number as its patient key.
    void saveAndPrint() {
        Fixture f;
        QVERIFY(f.open("OPD260206"));
        f.doctor("1010");
        f.enterGrid();
        f.exam("MRI007");
        f.prompts.expect(kTitle, "Requests have been saved.");
        QString caption, page;
        QVariantList values;
        f.prompts.expectModal("frmReport", [&](QDialog& d) {
            const auto doc = static_cast<frmReport&>(d).reportSource();
            caption = d.windowTitle();
            for (const char* p : {"SlipNumber", "PatientKey", "RevenueID"})
                values << doc->parameterValue(QLatin1String(p));
            page = doc->pageTexts().join('\n');
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(f.button("cmdPrint"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);
        QCOMPARE(caption, QStringLiteral("CHARGESLIP"));
        QCOMPARE(values, (QVariantList{"C1001S", "OPD260206", "MI"}));
        for (const char* text : {"C1001S", "UY, KENNETH", "OPD260206", "MRI KNEE (RIGHT)"})
            QVERIFY2(page.contains(QLatin1String(text)),
                     qPrintable(QLatin1String(text) + " not on:\n" + page));
        QVERIFY(!f.screen.isVisible());
    }

    // Each refusal keeps the lines as typed, posts nothing and takes no slip number.
    void refusedSaves_data() {
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("cursor");
        const int info = int(Ui::Icon::Information);
        QTest::newRow("no requesting doctor") << ""
                                              << "exam"
                                              << "cmdSave"
                                              << "Cannot save charges withour requesting doctor."
                                              << "Message" << int(Ui::Icon::Critical) << "";
        QTest::newRow("no entries") << "1002"
                                    << ""
                                    << "cmdPrint"
                                    << "There are no entries to be saved." << kTitle << int(Ui::Icon::Warning)
                                    << "";
        QTest::newRow("a department without an item")
            << "1002"
            << "department"
            << "cmdSave"
            << "There are no entries to be saved." << kTitle << int(Ui::Icon::Warning) << "";
        QTest::newRow("quantity 0") << "1002"
                                    << "exam 0"
                                    << "cmdSave"
                                    << "Please indicate the quantity for the exam 'MRI SHOULDER'."
                                    << "Outpatient Charges" << info << "1:5";
        QTest::newRow("letters for a fee, second line")
            << "1002"
            << "exam, fee ABC"
            << "cmdPrint"
            << "Please indicate the quantity for the exam 'PROF. FEE: DR. REYES, MARIA LOURDES'."
            << "Outpatient Charges" << info << "2:6";
        QTest::newRow("a price of 0.00") << "1002"
                                         << "free exam"
                                         << "cmdSave"
                                         << "Please indicate the quantity for the exam 'MRI SCOUT VIEW'."
                                         << "Outpatient Charges" << info << "1:5";
    }
    void refusedSaves() {
        QFETCH(QString, doctor);
        QFETCH(QString, lines);
        QFETCH(QString, button);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(QString, cursor);
        Fixture f;
        f.t.run("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, RevenueID, OtherRevenue, RateA, "
                "Fixrate) "
                "VALUES ('MRI026', 'MI', 'MRI SCOUT VIEW', 0, 'Y')");
        f.fakes.codeSearch.loadFrom(f.t.db());
        QVERIFY(f.open("OPD260207"));
        if (!doctor.isEmpty())
            f.doctor(doctor);
        f.enterGrid();
        if (lines.startsWith("exam"))
            f.exam("MRI009", lines == "exam 0" ? "0" : "1");
        if (lines.endsWith("fee ABC"))
            f.fee("2001", "ABC");
        if (lines == "free exam")
            f.exam("MRI026");
        if (lines == "department")
            f.type("MS"); // named "MRI Supply", no item chosen
        const QString counter = f.slipCounter();
        QStringList typed;
        for (int r = 1; r <= f.grid->rowCount(); ++r)
            typed << f.grid->text(r, 2) + u'|' + f.grid->text(r, 5) + u'|' + f.grid->text(r, 6);
        f.t.clearLog();
        f.prompts.expect({text, title, Ui::Icon(icon), Ui::Buttons::Ok, {}}, Ui::Answer::Ok);
        QTest::mouseClick(f.button(qPrintable(button)), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts); // and no preview

        QVERIFY(f.screen.isVisible());
        QCOMPARE(f.slipCounter(), counter);
        QVERIFY(f.postingLog().isEmpty());
        QStringList after;
        for (int r = 1; r <= f.grid->rowCount(); ++r)
            after << f.grid->text(r, 2) + u'|' + f.grid->text(r, 5) + u'|' + f.grid->text(r, 6);
        QCOMPARE(after, typed);
        if (!cursor.isEmpty()) {
            QVERIFY(f.grid->editorVisible());
            QCOMPARE(f.at(), cursor);
        }
    }

    // A line that fails leaves nothing of the slip posted, says which line, and keeps the screen as typed.
    void failedLineRollsBack() {
        Fixture f;
        f.fakes.codeSearch.doctors.insert("9999", {"9999", "GHOST", "CASPER", ""});
        QVERIFY(f.open("OPD260207"));
        f.doctor("1002");
        f.enterGrid();
        f.exam("MRI009");
        f.fee("9999", "1500");
        f.stockItem("MZ", "20003", "2");
        const QString requests =
            f.t.scalar("SELECT Value FROM RADIOLOGY..tbRadioCounter WHERE Name = 'MRIRequest'");
        f.prompts.expect(
            {"Charge slip C1001S was not saved.\nLine 2 (MD 9999 PROF. FEE: DR. GHOST, CASPER) could "
             "not be posted:\nDoctor 9999 is not on file.\n\nNothing of this slip was posted; the "
             "entries are still on the screen.",
             kTitle,
             Ui::Icon::Critical,
             Ui::Buttons::Ok,
             {}},
            Ui::Answer::Ok);
        QTest::mouseClick(f.button("cmdPrint"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts); // and no preview

        QVERIFY(f.screen.isVisible());
        QCOMPARE(f.screen.SlipNumber, QString());
        QVERIFY(f.postingLog().first().startsWith("RADIOLOGY..spMRI_SaveOutCharge 'OPD260207','MRI009'"));
        QCOMPARE(f.count("SELECT count(*) FROM RADIOLOGY..tbMRIRequest WHERE RefNum = 'C1001S'"), 0);
        QCOMPARE(f.count("SELECT count(*) FROM BILLING..tbPatientCharges WHERE RefNum = 'C1001S'"), 0);
        QCOMPARE(f.count("SELECT count(*) FROM BUILD_FILE..tbInvStockCard WHERE RefNum = 'C1001S'"), 0);
        QCOMPARE(f.t.scalar("SELECT Value FROM RADIOLOGY..tbRadioCounter WHERE Name = 'MRIRequest'"),
                 requests);
        QCOMPARE(f.slipCounter(), QStringLiteral("1002")); // used up
        QCOMPARE(f.grid->text(1, 2), QStringLiteral("MRI009"));
        QCOMPARE(f.grid->text(2, 6), QStringLiteral("1500.00"));
        QCOMPARE(f.grid->text(3, 5), QStringLiteral("2"));
    }

    // Enter names the doctor "DR. first last" and moves on; leaving the box then does not look him up again.
    // "..." names him "last, first middle", and leaving the box does not look him up again either;
    // a code nobody has keeps the focus.
    void doctorBox() {
        Fixture f;
        QVERIFY(f.open("OPD260207"));
        QLineEdit* id = f.field("txtDoctorID");
        QLineEdit* name = f.field("txtDoctor");
        f.doctor("1010");
        QCOMPARE(name->text(), QStringLiteral("DR. DIANA OCAMPO"));
        QVERIFY(name->hasFocus());
        id->setFocus();
        QTest::keyClick(id, Qt::Key_Tab);
        QCOMPARE(name->text(), QStringLiteral("DR. DIANA OCAMPO"));
        QCOMPARE(f.fakes.codeSearch.calls, QStringList{"1010|1|"});

        f.fakes.codeSearch.picks.push_back(DoctorRecord{"1003", "GONZALES", "FERNANDO", "CRUZ"});
        QTest::mouseClick(f.button("cmdDoctor"), Qt::LeftButton);
        QCOMPARE(id->text(), QStringLiteral("1003"));
        QCOMPARE(name->text(), QStringLiteral("GONZALES, FERNANDO CRUZ"));
        QVERIFY(!f.grid->editorVisible());
        id->setFocus();
        QTest::keyClick(id, Qt::Key_Tab); // picked, not typed: leaving does not look it up again
        QCOMPARE(name->text(), QStringLiteral("GONZALES, FERNANDO CRUZ"));
        QCOMPARE(f.fakes.codeSearch.calls.size(), 2);

        id->setFocus();
        id->selectAll();
        QTest::keyClicks(id, "1005");
        QTest::keyClick(id, Qt::Key_Tab); // typed, not picked: looked up on leaving
        QCOMPARE(name->text(), QStringLiteral("DR. CASTILLO,RICARDO DIAZ"));

        id->setFocus();
        id->selectAll();
        QTest::keyClicks(id, "9998");
        f.prompts.expect({"You have inputed invalid doctor code. \nPlease recheck.",
                          kTitle,
                          Ui::Icon::Information,
                          Ui::Buttons::Ok,
                          {}},
                         Ui::Answer::Ok);
        QTest::keyClick(id, Qt::Key_Tab);
        VERIFY_PROMPTS(f.prompts);
        QVERIFY(id->hasFocus());
    }

    // A keyboard clerk goes doctor code, Enter, doctor name, Enter and types the first line:
    // the screen swallows Enter, so the name box itself has to hand over to the grid.
    void enterFromDoctorIntoGrid() {
        Fixture f;
        QVERIFY(f.open("OPD260207"));
        f.doctor("1010");
        QLineEdit* name = f.field("txtDoctor");
        QVERIFY(name->hasFocus());
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(f.grid->editorVisible());
        QVERIFY(f.grid->editor()->hasFocus());
        QCOMPARE(f.grid->currentDataRow(), 1);
        f.exam("MRI009");
        QCOMPARE(f.grid->text(1, 2), QStringLiteral("MRI009"));
        QCOMPARE(name->text(), QStringLiteral("DR. DIANA OCAMPO"));
    }

    // Close asks before typed lines are thrown away; an empty grid closes without a question.
    void closing_data() {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("lines, No") << true << int(Ui::Answer::No) << false;
        QTest::newRow("lines, Yes") << true << int(Ui::Answer::Yes) << true;
        QTest::newRow("nothing typed") << false << -1 << true;
    }
    void closing() {
        QFETCH(bool, typed);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        Fixture f;
        QVERIFY(f.open("OPD260207"));
        if (typed) {
            f.enterGrid();
            f.exam("MRI009");
            f.prompts.expect(
                {"Abandon current entry?", kTitle, Ui::Icon::Question, Ui::Buttons::YesNo, Ui::Answer::No},
                Ui::Answer(answer));
        }
        f.t.clearLog();
        QTest::mouseClick(f.button("cmdClose"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);
        QCOMPARE(!f.screen.isVisible(), closed);
        QVERIFY(f.t.log().isEmpty());
        if (typed)
            QCOMPARE(f.grid->text(1, 2), QStringLiteral("MRI009"));
    }
};

TAVRIX_TEST_MAIN(TestOutPatient)
#include "tst_outpatient.moc"

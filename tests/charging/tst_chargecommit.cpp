// In-patient entry as a clerk ends an edit any way but Enter: the line posted
// is the line the grid shows (price x quantity), letters never reach an
// amount, the total is the sum of the amounts, a code typed without its
// look-up is not posted, closing with lines asks, and a name that matches no
// admitted patient is told in the screen.

#include "charging/frmInPatient.h"
#include "data/SessionContext.h"
#include "data/ValueText.h"
#include "tests/charging/InPatientDriver.h"
#include "tests/support/Fakes.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/StartedComponents.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/ChargeCellEditor.h"
#include "ui/ChargeGrid.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

const QString kTitle = QStringLiteral("Tavrix MRI");
const Ui::Message kSaved{
    QStringLiteral("Saving completed..."), kTitle, Ui::Icon::Information, Ui::Buttons::Ok, {}};

// The demo hospital with the look-ups answered by stand-ins; the admission is
// picked from the patient list by its last name.
struct Fixture {
    TestSession t{TestSession::Data::Demo};
    bool options = [] {
        SessionContext::instance().IncludeDoctorFee = true;
        return true;
    }();
    FakeComponents fakes{t.db()};
    ScriptedPrompts prompts;
    frmInPatient screen;
    InPatientDriver drive{screen};

    bool open(const QString& idNum) {
        fakes.radiologySearch.pickInpatient = FakeRadiologySearch::admission(t.db(), idNum);
        if (!drive.show())
            return false;
        drive.findPatient(fakes.radiologySearch.pickInpatient->LastName);
        t.clearLog();
        return true;
    }
    // The exam picked: the cursor waits in its quantity cell, showing 1.
    void pickExam(const QString& code) {
        QTest::keyClick(drive.grid->editor(), Qt::Key_Return);
        drive.type(code);
    }
    QString rateA(const QString& exam) {
        return ValueText::amount(
            t.scalar("SELECT RateA FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenueID = '" + exam + "'")
                .toDouble());
    }
    QString posted(const QString& column) {
        return t.scalar(
            "SELECT " + column +
            " FROM RADIOLOGY..tbMRIRequest WHERE IDNum = '260101' ORDER BY RequestNum DESC LIMIT 1");
    }
    void clickCell(int row, int column) {
        QTableWidget* grid = drive.grid;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(row - 1, column)).center());
    }
};

} // namespace

class TestChargeCommit : public QObject {
    Q_OBJECT

private slots:
    // The exam is picked and the quantity cell is left without Enter: however
    // the edit ends, the line goes out at price x quantity and the total agrees.
    void editEndedAnyWayPostsWhatTheGridShows_data() {
        QTest::addColumn<QString>("quantity"); // typed over the "1" shown; empty: left as shown
        QTest::addColumn<QString>("way");
        QTest::newRow("Save clicked at once") << ""
                                              << "save";
        QTest::newRow("quantity 2, Save clicked") << "2"
                                                  << "save";
        QTest::newRow("quantity 2, Alt+S") << "2"
                                           << "alt+s";
        QTest::newRow("quantity 3, Save/Print clicked") << "3"
                                                        << "print";
        QTest::newRow("quantity 2, Tab, then Save") << "2"
                                                    << "tab";
        QTest::newRow("quantity 2, Esc, then Save") << "2"
                                                    << "esc";
        QTest::newRow("quantity 2, another cell clicked, then Save") << "2"
                                                                     << "click";
    }
    void editEndedAnyWayPostsWhatTheGridShows() {
        QFETCH(QString, quantity);
        QFETCH(QString, way);
        Fixture f;
        QVERIFY(f.open("260101"));
        f.pickExam("MRI003");
        QCOMPARE(f.drive.at(), QStringLiteral("1:5"));
        if (!quantity.isEmpty())
            QTest::keyClicks(f.drive.grid->editor(), quantity);
        const QString qty = quantity.isEmpty() ? QStringLiteral("1") : quantity;
        const QString amount = ValueText::amount(f.rateA("MRI003").toDouble() * qty.toDouble());

        auto* editor = f.drive.grid->editor();
        if (way == "tab" || way == "esc" || way == "click") {
            if (way == "tab")
                QTest::keyClick(editor, Qt::Key_Tab);
            else if (way == "esc")
                QTest::keyClick(editor, Qt::Key_Escape);
            else
                f.clickCell(1, 3);
            // Committed when the edit ended, before any command.
            QCOMPARE(f.drive.grid->text(1, 6), amount);
            QCOMPARE(f.drive.field("txtTotal")->text(), amount);
        }
        f.prompts.expect(kSaved, Ui::Answer::Ok);
        if (way == "print")
            f.prompts.expectModal("frmReport", [](QDialog&) { return int(QDialog::Accepted); });
        if (way == "alt+s") {
            QTest::keyClick(editor, Qt::Key_S, Qt::AltModifier);
            QTRY_VERIFY(!f.screen.isVisible()); // a mnemonic clicks a moment later
        } else
            QTest::mouseClick(f.drive.button(way == "print" ? "cmdPrint" : "cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);

        QVERIFY(!f.screen.isVisible());
        QVERIFY(f.t.log().contains(
            "RADIOLOGY..spMRI_SaveInCharge '260101','MRI003','MRI CERVICAL SPINE PLAIN','" + qty + "','" +
            amount + "','000101','1001','101','E0101','" + f.screen.SlipNumber +
            "','','','','','','','', ''"));
        QCOMPARE(ValueText::amount(f.posted("Amount").toDouble()), amount);
        QCOMPARE(f.drive.field("txtTotal")->text(), amount);
    }

    // Letters never reach an amount; the total is the sum of the amounts shown,
    // a typed amount and a reader's fee counted at once, and is what is posted.
    void amountsAndTotalAgree() {
        Fixture f;
        QVERIFY(f.open("260101"));
        f.pickExam("MRI021"); // a price the clerk may type: the cursor stops in the price
        QCOMPARE(f.drive.at(), QStringLiteral("1:4"));
        f.drive.type("30000");
        f.drive.type("1");
        QCOMPARE(f.drive.at(), QStringLiteral("1:6"));
        auto* editor = f.drive.grid->editor();
        editor->selectAll();
        QTest::keyClicks(editor, "30a,6O0b0");
        QCOMPARE(editor->text(), QStringLiteral("30600"));
        QCOMPARE(f.drive.field("txtTotal")->text(), QStringLiteral("30600.00")); // while typing
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(f.drive.grid->text(1, 6), QStringLiteral("30600.00"));

        f.prompts.expectModal("frmPF", [](QDialog& d) {
            d.show();
            QTest::keyClicks(d.findChild<QLineEdit*>("txtFee"), "1500");
            QTest::keyClick(d.findChild<QLineEdit*>("txtFee"), Qt::Key_Return);
            return d.result();
        });
        f.drive.type("MD");
        f.drive.type("2001");
        VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.drive.grid->text(2, 6), QStringLiteral("1500.00"));
        QCOMPARE(f.drive.field("txtTotal")->text(), QStringLiteral("32100.00"));

        f.prompts.expect(kSaved, Ui::Answer::Ok);
        QTest::mouseClick(f.drive.button("cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);
        QCOMPARE(
            f.t.scalar("SELECT printf('%.2f', sum(Amount)) FROM RADIOLOGY..tbMRIRequest WHERE RefNum = '" +
                       f.screen.SlipNumber + "'"),
            QStringLiteral("32100.00"));
    }

    // A code typed without Enter has no exam behind it: nothing is posted, no
    // slip number is used, and the cursor goes back to the code.
    void codeWithoutLookUpIsNotPosted() {
        Fixture f;
        QVERIFY(f.open("260101"));
        QTest::keyClick(f.drive.grid->editor(), Qt::Key_Return);
        QTest::keyClicks(f.drive.grid->editor(), "MRI003");
        f.t.clearLog();
        f.prompts.expect(
            {"The code MRI003 in line 1 has not been looked up: press Enter in its cell, or clear "
             "it. Nothing was saved.",
             kTitle,
             Ui::Icon::Information,
             Ui::Buttons::Ok,
             {}},
            Ui::Answer::Ok);
        QTest::mouseClick(f.drive.button("cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);
        QVERIFY(f.screen.isVisible());
        QVERIFY(f.t.log().isEmpty());
        QCOMPARE(f.drive.at(), QStringLiteral("1:2"));
        QVERIFY(f.drive.grid->editorVisible());

        QTest::keyClick(f.drive.grid->editor(), Qt::Key_Return); // looked up now
        f.prompts.expect(kSaved, Ui::Answer::Ok);
        QTest::mouseClick(f.drive.button("cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.posted("ItemID"), QStringLiteral("MRI003"));
    }

    // Closing with lines typed asks the result screen's question; an empty grid closes at once.
    void closingWithLinesAsks_data() {
        QTest::addColumn<bool>("lines");
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("empty grid") << false << false << -1 << true;
        QTest::newRow("lines, No keeps them") << true << false << int(Ui::Answer::No) << false;
        QTest::newRow("lines, Yes closes") << true << false << int(Ui::Answer::Yes) << true;
        QTest::newRow("lines, close box, No") << true << true << int(Ui::Answer::No) << false;
    }
    void closingWithLinesAsks() {
        QFETCH(bool, lines);
        QFETCH(bool, closeBox);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        Fixture f;
        QVERIFY(f.open("260101"));
        if (lines)
            f.drive.exam("MRI003");
        f.t.clearLog();
        if (answer >= 0)
            f.prompts.expect(
                {"Abandon current entry?", kTitle, Ui::Icon::Question, Ui::Buttons::YesNo, Ui::Answer::No},
                Ui::Answer(answer));
        if (closeBox)
            f.screen.close();
        else
            QTest::mouseClick(f.drive.button("cmdClose"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.screen.isVisible(), !closes);
        QVERIFY(f.t.log().isEmpty());
        if (!closes)
            QCOMPARE(f.drive.grid->text(1, 2), QStringLiteral("MRI003"));
    }

    // A name or admission number that matches no admitted patient is told in
    // the screen, and the focus stays in the last name to correct it.
    void noAdmittedPatientIsTold_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::newRow("surname, Enter") << "XYZZY" << int(Qt::Key_Return);
        QTest::newRow("admission number, Enter") << "999999" << int(Qt::Key_Return);
        QTest::newRow("surname, Tab") << "XYZZY" << int(Qt::Key_Tab);
    }
    void noAdmittedPatientIsTold() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        TestSession t(TestSession::Data::Demo);
        StartedComponents components(t.db());
        ScriptedPrompts prompts;
        frmInPatient screen;
        InPatientDriver drive(screen);
        QVERIFY(drive.show());
        QLineEdit* lastName = drive.field("txtSname");
        QTest::keyClicks(lastName, typed);
        QTest::keyClick(lastName, Qt::Key(key));
        VERIFY_PROMPTS(prompts);
        auto* notice = screen.findChild<QLabel*>("lblNotice");
        QCOMPARE(notice->text(), "No admitted patient matches '" + typed + "'.");
        QVERIFY(notice->isVisible());
        QCOMPARE(QApplication::focusWidget(), lastName);
        QVERIFY(drive.field("txtFname")->text().isEmpty());
        QTest::keyClick(lastName, Qt::Key_Backspace); // correcting it takes the notice away
        QVERIFY(notice->text().isEmpty());
    }
};

TAVRIX_TEST_MAIN(TestChargeCommit)
#include "tst_chargecommit.moc"

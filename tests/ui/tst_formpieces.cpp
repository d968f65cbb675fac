// The small pieces screens are built from: the masked date box and its check
// on leaving, the leave check that Close bypasses, the patient panel, the
// locale-free date reading, and the strict responder every test runs under.

#include "data/ValueText.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "ui/DateBox.h"
#include "ui/Form.h"
#include "ui/LeaveCheck.h"
#include "ui/PatientPanel.h"
#include "ui/Prompts.h"

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// A dialog with a date box, another box and a Cancel button, shown and active.
struct DateForm {
    QDialog dialog;
    Ui::DateBox* date = new Ui::DateBox(QStringLiteral("mskRange1"), &dialog);
    QLineEdit* next = new QLineEdit(&dialog);
    QPushButton* cancel = new QPushButton(QStringLiteral("&Cancel"), &dialog);

    DateForm() {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(date);
        layout->addWidget(next);
        layout->addWidget(cancel);
        Ui::LeaveCheck::bypass(cancel);
    }
    bool show() {
        dialog.show();
        dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&dialog))
            return false;
        date->setFocus(Qt::OtherFocusReason);
        return date->hasFocus();
    }
};

QString invalidDate(const QString& shown) {
    return QStringLiteral("Invalid date ") + shown + u'.';
}

} // namespace

class TestFormPieces : public QObject {
    Q_OBJECT

private slots:
    void usDates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("mm/dd/yyyy") << "01/05/2026" << QDate(2026, 1, 5);
        QTest::newRow("m/d/yyyy") << "1/5/2026" << QDate(2026, 1, 5);
        QTest::newRow("leap day") << "02/29/2028" << QDate(2028, 2, 29);
        QTest::newRow("no such day") << "02/30/2026" << QDate();
        QTest::newRow("month 13") << "13/01/2026" << QDate();
        QTest::newRow("day first is not read") << "31/12/2026" << QDate();
        QTest::newRow("two-digit year") << "01/05/26" << QDate();
        QTest::newRow("ISO") << "2026-01-05" << QDate();
        QTest::newRow("empty mask") << "//" << QDate();
    }
    void usDates() {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(ValueText::parseUsDate(text), date);
    }

    void dateBoxHoldsNoDate() {
        Ui::DateBox box(QStringLiteral("mskDate"));
        QVERIFY(box.isEmpty());
        QVERIFY(!box.hasDate());
        QCOMPARE(box.dateText(), QString());
        box.setDate(QDate(2026, 12, 3));
        QCOMPARE(box.dateText(), QStringLiteral("12/03/2026"));
        QCOMPARE(box.date(), QDate(2026, 12, 3));
        box.setDate(QDate());
        QVERIFY(box.isEmpty());
    }

    // Leaving with a text that is not a date says so and keeps the focus; a
    // real date, an allowed empty box or Cancel leave without a word.
    void leavingTheDateBox_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("emptyAllowed");
        QTest::addColumn<bool>("toCancel");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a date") << "01052026" << false << false << "";
        QTest::newRow("half a date") << "123" << false << false << invalidDate("12/3_/____");
        QTest::newRow("no such day") << "02302026" << false << false << invalidDate("02/30/2026");
        QTest::newRow("empty, not allowed") << "" << false << false << invalidDate("__/__/____");
        QTest::newRow("empty, allowed") << "" << true << false << "";
        QTest::newRow("half a date, to Cancel") << "123" << false << true << "";
    }
    void leavingTheDateBox() {
        QFETCH(QString, typed);
        QFETCH(bool, emptyAllowed);
        QFETCH(bool, toCancel);
        QFETCH(QString, refusal);
        DateForm f;
        f.date->setLeaveCheck(invalidDate, emptyAllowed);
        QVERIFY(f.show());
        QTest::keyClicks(f.date, typed);
        ScriptedPrompts prompts;
        if (!refusal.isEmpty())
            prompts.expect(Ui::Message{refusal, Ui::appTitle(), Ui::Icon::Critical, Ui::Buttons::Ok, {}},
                           Ui::Answer::Ok);
        if (toCancel)
            QTest::mouseClick(f.cancel, Qt::LeftButton);
        else
            QTest::keyClick(f.date, Qt::Key_Tab);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(f.date->hasFocus(), !refusal.isEmpty());
    }

    // A check runs only when the user leaves the field, not when the program moves the focus.
    void leaveCheckRunsForTheUserOnly() {
        DateForm f;
        int runs = 0;
        Ui::LeaveCheck::install(f.next, [&] {
            ++runs;
            return true;
        });
        QVERIFY(f.show());
        f.next->setFocus(Qt::OtherFocusReason);
        f.date->setFocus(Qt::OtherFocusReason);
        QCOMPARE(runs, 0);
        f.next->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(f.next, Qt::Key_Backtab);
        QCOMPARE(runs, 1);
        f.next->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(f.cancel, Qt::LeftButton);
        QCOMPARE(runs, 1);
    }

    // Sex and civil status from their codes; anything else keeps what the option showed.
    void patientPanelFill_data() {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("civil");
        QTest::addColumn<bool>("male");
        QTest::addColumn<int>("civilIndex");
        QTest::newRow("female, married") << "F"
                                         << "2" << false << 2;
        QTest::newRow("male, divorced") << "M"
                                        << "5" << true << 5;
        QTest::newRow("unknown codes keep Male, Single") << "X"
                                                         << "9" << true << 1;
        QTest::newRow("two digits are no code") << ""
                                                << "12" << true << 1;
    }
    void patientPanelFill() {
        QFETCH(QString, sex);
        QFETCH(QString, civil);
        QFETCH(bool, male);
        QFETCH(int, civilIndex);
        QWidget screen;
        Ui::PatientPanel panel(&screen, {});
        PatientRecord p;
        p.LastName = "O'BRIEN";
        p.FirstName = "PATRICK";
        p.IdNumber = "260111";
        p.Town = "OTON";
        p.Province = "ILOILO";
        p.Sex = sex;
        p.CivilStatus = civil;
        panel.fill(p);
        QCOMPARE(panel.isMale(), male);
        QVERIFY(screen.findChild<QRadioButton*>(QStringLiteral("optCivil(%1)").arg(civilIndex))->isChecked());
        QCOMPARE(screen.findChild<QLineEdit*>("txtSname")->text(), QStringLiteral("O'BRIEN"));
        QCOMPARE(screen.findChild<QLineEdit*>("txtAdmNo")->text(), QStringLiteral("260111"));
        QCOMPARE(screen.findChild<QLineEdit*>("txtTown")->text(), QStringLiteral("OTON, ILOILO"));
        panel.clear();
        QVERIFY(screen.findChild<QLineEdit*>("txtSname")->text().isEmpty());
        QVERIFY(panel.isMale());
        QVERIFY(screen.findChild<QRadioButton*>("optCivil(1)")->isChecked());
    }

    // Only the last name is typed; a ward's request locks the patient; the
    // parts an out-patient screen leaves out are not made.
    void patientPanelParts() {
        QWidget screen;
        Ui::PatientPanel::Options o;
        o.address = false;
        o.admissionDate = false;
        o.idCaption = QStringLiteral("OPD No.");
        Ui::PatientPanel panel(&screen, o);
        QVERIFY(!panel.address());
        QVERIFY(!screen.findChild<QLineEdit*>("txtAdmDate"));
        QVERIFY(!panel.lastName()->isReadOnly());
        for (const char* shown :
             {"txtFname", "txtMname", "txtHospNo", "txtAdmNo", "txtRoomNo", "txtBirth", "txtAge"})
            QVERIFY2(screen.findChild<QLineEdit*>(shown)->isReadOnly(), shown);
        panel.setSearchable(false);
        QVERIFY(panel.lastName()->isReadOnly());
        panel.lock();
        QVERIFY(!panel.lastName()->isEnabled());
        QVERIFY(!panel.idNumber()->isEnabled());
    }

    // Enter in a field never presses a command (no button is a default one); Enter on
    // the button that has the focus presses it, as Space does.
    void enterOnAFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void enterOnAFocusedButton() {
        QFETCH(int, key);
        QDialog dialog;
        auto* field = new QLineEdit(&dialog);
        QPushButton* save = Ui::Form::button(QStringLiteral("&Save"), QStringLiteral("cmdSave"), &dialog);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(field);
        layout->addWidget(save);
        int pressed = 0;
        QObject::connect(save, &QPushButton::clicked, [&] { ++pressed; });
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        field->setFocus();
        QTest::keyClick(field, Qt::Key(key));
        QCOMPARE(pressed, 0);
        QVERIFY(dialog.isVisible());
        save->setFocus();
        QTest::keyClick(save, Qt::Key(key));
        QCOMPARE(pressed, 1);
        QVERIFY(dialog.isVisible());
    }

    // Without a ScriptedPrompts, a message fails the test at once and is
    // answered with the set's "no", never shown.
    void strictResponder() {
        QEXPECT_FAIL("", "no prompt was expected here", Continue);
        const Ui::Answer a =
            Ui::message("Delete everything?", "Tavrix MRI", Ui::Icon::Question, Ui::Buttons::YesNo);
        QCOMPARE(a, Ui::Answer::No);
        QDialog screen;
        QEXPECT_FAIL("", "no modal screen was expected here", Continue);
        QCOMPARE(Ui::runModal(screen), int(QDialog::Rejected));
        QVERIFY(!screen.isVisible());
    }
};

TAVRIX_TEST_MAIN(TestFormPieces)
#include "tst_formpieces.moc"

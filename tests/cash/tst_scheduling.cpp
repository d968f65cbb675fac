// The appointment book: the day statement whatever the regional settings, a
// chosen booking filling the boxes with its own time, the sequence numbers a
// save sends, a cancel of the row in hand, the patient and exam look-ups and
// the schedule report's values.

#include "cash/frmPatientList.h"
#include "cash/frmScheduling.h"
#include "data/ValueText.h"
#include "reporting/ReportDocument.h"
#include "reporting/Reports.h"
#include "reporting/frmReport.h"
#include "tests/support/Fakes.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// The full text of the information prompt that follows a successful save. saveExpecting compares
// the whole message against it, so any change to the screen's wording must be made here too.
const QString kSaved = QStringLiteral("Record Successfully Saved.");
// The full text of the information prompt that follows a successful cancel, expected by
// cancelTheCurrentRow after cmdDelete.
const QString kDeleted = QStringLiteral("Record Successfully Deleted.");

// Members are initialised in declaration order, so screen is built before the findChild
// initialisers below it run. Each pointer is looked up by object name and is null if no child
// carries that name. Moving screen below them would make those calls on an object not yet
// constructed.
struct Book {
    frmScheduling screen;
    QTabWidget* tabs = screen.findChild<QTabWidget*>("tabSchedule");
    QDateEdit* day = screen.findChild<QDateEdit*>("dtpEnterDate");
    Ui::ListGrid* grid = screen.findChild<Ui::ListGrid*>("grdSchedule");
    QDateEdit* date = screen.findChild<QDateEdit*>("dtpSchedDate");
    QTimeEdit* time = screen.findChild<QTimeEdit*>("dtpSchedTime");

    // Showing and activating the window and waiting until it is active lets key clicks, focus
    // checks and Return handling reach the screen. A failed QVERIFY here records the failure and
    // returns from the constructor only, and the test body goes on.
    Book() {
        screen.show();
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
    }
    QLineEdit* box(const char* name) { return screen.findChild<QLineEdit*>(name); }
    QPushButton* button(const char* name) { return screen.findChild<QPushButton*>(name); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // The listing statement is sent with the day picker's date, so statementTexts can check the
    // logged text against the expected m/d/yyyy form.
    void list(const QDate& d) {
        day->setDate(d);
        click("cmdGo");
    }
    // Scans column 3 (the hospital number) from the top and returns the first match. It returns -1
    // when the number is not listed, which the tests use as the "no longer listed" check.
    int rowOf(const QString& hospNum) const {
        for (int r = 0; r < grid->dataRows(); ++r)
            if (grid->text(r, 3) == hospNum)
                return r;
        return -1;
    }
    // Return on the grid is how the screen takes a booking. After it, the tab switches to 1, the
    // boxes and pickers hold the booking's values and cmdDelete is enabled (see choosingABooking).
    void choose(int row) {
        grid->setCurrentDataRow(row);
        QTest::keyClick(grid, Qt::Key_Return);
    }
    // Focus comes first so the keys go to this box. Select-all makes the typed text replace the
    // old text rather than join it. The final Return starts the box's own look-up: patient, exam
    // or doctor.
    void enter(const char* name, const QString& text) {
        QLineEdit* b = box(name);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, text);
        QTest::keyClick(b, Qt::Key_Return);
    }
    // The prompt is modal, so the script must be in place before the click. The expected message
    // carries the text, the application title, the icon and a lone Ok button, and is answered Ok.
    // VERIFY_PROMPTS then checks what was shown against the script.
    void saveExpecting(const QString& text, Ui::Icon icon = Ui::Icon::Information) {
        ScriptedPrompts prompts;
        prompts.expect(Ui::Message{text, Ui::appTitle(), icon, Ui::Buttons::Ok, {}}, Ui::Answer::Ok);
        click("cmdSave");
        VERIFY_PROMPTS(prompts);
    }
};

// A save can log further statements, so the tests pick out the first statement naming the save
// procedure instead of comparing the whole log. It returns an empty string when no save was sent.
QString saveSent(const QStringList& log) {
    for (const QString& s : log)
        if (s.startsWith("RADIOLOGY..spMRI_SaveSchedule"))
            return s;
    return {};
}

} // namespace

class TestScheduling : public QObject {
    Q_OBJECT

private slots:
    // The server reads m/d/yyyy and h:mm:ss AM, whatever the workstation's
    // own short date (a two-digit year) and time look like.
    void statementTexts_data() {
        // The rows cover the cases that padding and the 12-hour clock make easy to get wrong.
        // Midnight gives "12:00:00 AM" and 12:00:05 gives "12:00:05 PM". Month, day and hour are
        // unpadded ("1/9/2026", "9:05:07 AM"), while minutes and seconds keep two digits.
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("dateText");
        QTest::addColumn<QString>("timeText");
        QTest::newRow("afternoon") << QDate(2005, 3, 22) << QTime(14, 30) << "3/22/2005"
                                   << "2:30:00 PM";
        QTest::newRow("midnight") << QDate(2026, 12, 1) << QTime(0, 0) << "12/1/2026"
                                  << "12:00:00 AM";
        QTest::newRow("noon") << QDate(2026, 1, 9) << QTime(12, 0, 5) << "1/9/2026"
                              << "12:00:05 PM";
        QTest::newRow("morning") << QDate(2026, 10, 31) << QTime(9, 5, 7) << "10/31/2026"
                                 << "9:05:07 AM";
    }
    void statementTexts() {
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(QString, dateText);
        QFETCH(QString, timeText);
        // The current default is kept so it can be put back. A German default makes any formatting
        // that follows the default locale produce text unlike m/d/yyyy, so a match below shows
        // both functions ignore it.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Both texts are produced while the German default is in force; only the session and the
        // screen come after it.
        const QString sentDate = frmScheduling::statementDate(date);
        const QString sentTime = frmScheduling::statementTime(time);
        TestSession t(TestSession::Data::Demo);
        Book b;
        // The log is cleared after the screen opens, so the final comparison sees exactly the one
        // listing statement.
        t.clearLog();
        b.list(date);
        // The default is restored before the comparisons. A failing QCOMPARE returns from the test
        // at once and would otherwise leave the German default in place for every later test.
        QLocale::setDefault(before);
        QCOMPARE(sentDate, dateText);
        QCOMPARE(sentTime, timeText);
        // The listing statement carries 'MI' and the date in the same form, e.g. 'MI','3/22/2005'
        // for the afternoon row.
        QCOMPARE(t.log(), QStringList{"RADIOLOGY..spMRI_GetSchedule 'MI','" + dateText + "'"});
    }

    // The pickers start at today, not at a date long past.
    void opensOnToday() {
        TestSession t(TestSession::Data::Demo);
        Book b;
        // Nothing is listed and no booking is chosen until cmdGo or a choice, so tab 0 shows, the
        // grid is empty and cancel is off.
        QCOMPARE(b.tabs->currentIndex(), 0);
        QCOMPARE(b.grid->dataRows(), 0);
        for (const char* name : {"dtpEnterDate", "dtpSchedDate", "dtpFrom", "dtpTo"})
            QCOMPARE(b.screen.findChild<QDateEdit*>(name)->date(), QDate::currentDate());
        QVERIFY(!b.button("cmdDelete")->isEnabled());
        QVERIFY(!b.screen.findChild<QWidget*>("fraSchedule")->isEnabled());
        // "0" is the sequence number before any save or choice; sequenceNumbers shows it reaching
        // the server as the first argument.
        QCOMPARE(b.screen.sequenceNumber(), QStringLiteral("0"));
    }

    // Today's bookings in time order; choosing one fills the boxes, its date
    // and its own time, and allows the cancel.
    void choosingABooking() {
        TestSession t(TestSession::Data::Demo);
        Book b;
        // The time is preset to 7:15 here and the date to 1/1/2020 below. Both differ from the
        // booking, so the later comparisons prove that choosing overwrote the pickers.
        b.time->setTime(QTime(7, 15));
        b.list(QDate::currentDate());
        QStringList times;
        for (int r = 0; r < b.grid->dataRows(); ++r)
            times << b.grid->text(r, 2);
        // Ordered as plain strings these would read "10:00:00 AM", "2:00:00 PM", "9:00:00 AM". The
        // expected order shows the grid sorts by the time itself.
        QCOMPARE(times, (QStringList{"9:00:00 AM", "10:00:00 AM", "2:00:00 PM"}));
        const int row = b.rowOf("T000003");
        // The number is read straight from the table, not from the grid, so sequenceNumber is
        // checked against the stored value of that 2:00 PM booking.
        const QString seq =
            t.scalar("SELECT SeqNum FROM RADIOLOGY..tbMRISchedule WHERE HospNum = 'T000003' AND "
                     "ScheduleTime = '2:00:00 PM'");
        b.date->setDate(QDate(2020, 1, 1));
        b.choose(row);
        QCOMPARE(b.tabs->currentIndex(), 1);
        QCOMPARE(b.box("txtHospNo")->text(), QStringLiteral("T000003"));
        QCOMPARE(b.box("txtAdmNo")->text(), QStringLiteral("T000003"));
        QCOMPARE(b.box("txtExamID")->text(), QStringLiteral("MRI001"));
        QVERIFY(!b.box("txtExam")->text().isEmpty());
        QCOMPARE(b.box("txtLastName")->text(), QStringLiteral("DOMINGO"));
        QCOMPARE(b.box("txtFirstName")->text(), QStringLiteral("FERDINAND"));
        QCOMPARE(b.box("txtMiddleName")->text(), QStringLiteral("LACUESTA"));
        // The age box joins the age and the sex letter as "age / letter".
        QCOMPARE(b.box("txtAge")->text(), QStringLiteral("47 / M"));
        QVERIFY(b.screen.findChild<QPlainTextEdit*>("txtAddress")->toPlainText().startsWith("Purok 7"));
        QCOMPARE(b.date->date(), QDate::currentDate());
        // The booking's own "2:00:00 PM" sets the time picker to 14:00, replacing the 7:15 set
        // before listing.
        QCOMPARE(b.time->time(), QTime(14, 0));
        QCOMPARE(b.screen.sequenceNumber(), seq);
        QVERIFY(b.button("cmdDelete")->isEnabled());
    }

    // "0" the first time after opening, "" after a save, the chosen booking's
    // number after a choice; the boxes empty after each save.
    void sequenceNumbers() {
        TestSession t(TestSession::Data::Demo);
        FakeComponents fakes(t.db());
        Book b;
        b.click("cmdAdd");
        const QDate tomorrow = QDate::currentDate().addDays(1);
        // Each call fills the patient by admission number and the exam, and each enter starts its
        // look-up, which fills the hospital number, the names and the exam text. The date is then
        // set to tomorrow and the time to 15:00.
        auto book = [&](const QString& opd, const QString& exam) {
            b.enter("txtAdmNo", opd);
            b.enter("txtExamID", exam);
            b.date->setDate(tomorrow);
            b.time->setTime(QTime(15, 0));
        };
        // The expected date is built with the screen's own function, so the test holds on any day
        // it runs.
        const QString date = frmScheduling::statementDate(tomorrow);
        book("OPD260201", "MRI009");
        t.clearLog();
        b.saveExpecting(kSaved);
        // The first argument is '0' because nothing was saved or chosen since opening. 15:00 is
        // sent as '3:00:00 PM', and '000121' is the hospital number that the patient look-up
        // filled for OPD260201.
        QCOMPARE(saveSent(t.log()), "RADIOLOGY..spMRI_SaveSchedule '0','" + date +
                                        "','3:00:00 PM','000121','OPD260201','','MRI009','E0101','MI'");
        // The entry boxes are emptied after a save, so the second booking starts from blank boxes.
        for (const char* name : {"txtAdmNo", "txtHospNo", "txtLastName", "txtExamID", "txtExam", "txtAge"})
            QVERIFY2(b.box(name)->text().isEmpty(), name);
        book("OPD260207", "MRI019");
        t.clearLog();
        b.saveExpecting(kSaved);
        // The second save sends '' rather than '0': after a save the screen's number is empty
        // until a booking is chosen.
        QCOMPARE(saveSent(t.log()), "RADIOLOGY..spMRI_SaveSchedule '','" + date +
                                        "','3:00:00 PM','000127','OPD260207','','MRI019','E0101','MI'");

        b.tabs->setCurrentIndex(0);
        b.list(tomorrow);
        // The second booking is found again by its hospital number. Column 9 holds its sequence
        // number, which choose loads into the screen.
        const int row = b.rowOf("000127");
        QVERIFY(row >= 0);
        const QString seq = b.grid->text(row, 9);
        b.choose(row);
        // Only the exam changes; the patient, date and time come from the chosen booking.
        b.enter("txtExamID", "MRI018");
        t.clearLog();
        b.saveExpecting(kSaved);
        // Now the chosen booking's number goes first. The query below confirms that the row with
        // that number holds the new exam at the same time.
        QCOMPARE(saveSent(t.log()), "RADIOLOGY..spMRI_SaveSchedule '" + seq + "','" + date +
                                        "','3:00:00 PM','000127','OPD260207','','MRI018','E0101','MI'");
        QCOMPARE(
            t.scalar("SELECT ExamID || ' ' || ScheduleTime FROM RADIOLOGY..tbMRISchedule WHERE SeqNum = " +
                     seq),
            QStringLiteral("MRI018 3:00:00 PM"));
    }

    // An empty booking is refused by the server: the screen says so, no
    // success follows, and nothing is emptied.
    void emptyBookingIsRefused() {
        TestSession t(TestSession::Data::Demo);
        Book b;
        // Tab 1 is opened directly, without cmdAdd or a choice, so every box is empty and the
        // sequence number is still "0".
        b.tabs->setCurrentIndex(1);
        const QString before = t.scalar("SELECT count(*) FROM RADIOLOGY..tbMRISchedule");
        // The critical prompt gives the server's reason after a blank line. The unchanged row
        // count and the "0" left in place show that the refusal changed nothing.
        b.saveExpecting("The booking was not saved.\n\nA booking needs a patient and an exam.",
                        Ui::Icon::Critical);
        QCOMPARE(t.scalar("SELECT count(*) FROM RADIOLOGY..tbMRISchedule"), before);
        QCOMPARE(b.screen.sequenceNumber(), QStringLiteral("0"));
    }

    // The cancel takes the list's current row, also after the clerk moved
    // from the chosen booking to another row; the day is listed again.
    void cancelTheCurrentRow() {
        TestSession t(TestSession::Data::Demo);
        Book b;
        b.list(QDate::currentDate());
        // Today's demo data holds three bookings, as choosingABooking also relies on.
        QCOMPARE(b.grid->dataRows(), 3);
        // 000121 is chosen first, then the list is shown again and 000127 is made current. The
        // cancel must use the current row's number from column 9, not the chosen booking's.
        b.choose(b.rowOf("000121"));
        b.tabs->setCurrentIndex(0);
        const int row = b.rowOf("000127");
        b.grid->setCurrentDataRow(row);
        const QString seq = b.grid->text(row, 9);
        t.clearLog();
        ScriptedPrompts prompts;
        prompts.expect(Ui::Message{kDeleted, Ui::appTitle(), Ui::Icon::Information, Ui::Buttons::Ok, {}},
                       Ui::Answer::Ok);
        b.click("cmdDelete");
        VERIFY_PROMPTS(prompts);
        // Exactly two statements are expected: the delete with the row's number and 'MI', then the
        // day's listing again.
        QCOMPARE(t.log(), (QStringList{"RADIOLOGY..spRadio_DeleteSchedule '" + seq + "','MI'",
                                       "RADIOLOGY..spMRI_GetSchedule 'MI','" +
                                           frmScheduling::statementDate(QDate::currentDate()) + "'"}));
        QCOMPARE(b.grid->dataRows(), 2);
        QCOMPARE(b.rowOf("000127"), -1);
        QVERIFY(b.rowOf("000121") >= 0);
        // cmdDelete stays enabled after the relist even though the fresh list has no current row;
        // the next block covers that case.
        QVERIFY(b.button("cmdDelete")->isEnabled());

        // The new list has no row in hand: nothing is deleted on a guess.
        t.clearLog();
        prompts.expect(Ui::appTitle(), "Choose the booking to cancel in the list first.");
        b.click("cmdDelete");
        VERIFY_PROMPTS(prompts);
        // An empty log shows no delete statement was sent after the "choose first" prompt.
        QVERIFY(t.log().isEmpty());

        // A booking another workstation deleted meanwhile is reported, not "deleted".
        b.grid->setCurrentDataRow(0);
        // The row is deleted behind the screen with a direct statement. The grid is not relisted,
        // so it still shows the number, which the expected message quotes twice.
        t.run("DELETE FROM RADIOLOGY..tbMRISchedule WHERE SeqNum = " + b.grid->text(0, 9));
        prompts.expect(Ui::Message{"Booking " + b.grid->text(0, 9) + " was not cancelled.\n\nBooking " +
                                       b.grid->text(0, 9) +
                                       " is not on file; it may have been deleted already.",
                                   Ui::appTitle(),
                                   Ui::Icon::Critical,
                                   Ui::Buttons::Ok,
                                   {}},
                       Ui::Answer::Ok);
        b.click("cmdDelete");
        VERIFY_PROMPTS(prompts);
    }

    // Found at once; not found: the list (without a title), and a pick is
    // looked up again; a cancelled list leaves the box as typed and the names
    // as they were, whatever an earlier pick left in the list.
    void patientSearch_data() {
        QTest::addColumn<bool>("confined");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pick"); // "": no list expected; "-": the list is cancelled
        QTest::addColumn<QString>("admNo");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QStringList>("lookups");
        // "found" needs one '2' look-up with the typed number. "picked" searches in capitals:
        // 'mora' is sent as 'MORA' with '2', then with '1' once nothing is found, then with '2'
        // and the picked number. "cancelled" stops after the first two.
        QTest::newRow("found") << false << "OPD260201"
                               << ""
                               << "OPD260201"
                               << "MORALES"
                               << QStringList{"Radiology..spMRI_CashAssessmentInfo '4', '2', 'OPD260201'"};
        QTest::newRow("picked from the list")
            << false << "mora"
            << "OPD260201"
            << "OPD260201"
            << "MORALES"
            << QStringList{"Radiology..spMRI_CashAssessmentInfo '4', '2', 'MORA'",
                           "Radiology..spMRI_CashAssessmentInfo '4', '1', 'MORA'",
                           "Radiology..spMRI_CashAssessmentInfo '4', '2', 'OPD260201'"};
        // "EARLIER" is what the test wrote into the box beforehand, so a cancelled list must leave
        // it there.
        QTest::newRow("cancelled") << false << "ZZZ"
                                   << "-"
                                   << "ZZZ"
                                   << "EARLIER"
                                   << QStringList{"Radiology..spMRI_CashAssessmentInfo '4', '2', 'ZZZ'",
                                                  "Radiology..spMRI_CashAssessmentInfo '4', '1', 'ZZZ'"};
    }
    void patientSearch() {
        QFETCH(bool, confined);
        QFETCH(QString, typed);
        QFETCH(QString, pick);
        QFETCH(QString, admNo);
        QFETCH(QString, lastName);
        QFETCH(QStringList, lookups);
        TestSession t(TestSession::Data::Demo);
        // This leaves a number on the shared list as if from an earlier pick. The cancelled row
        // shows it is not used, because the admission box keeps "ZZZ".
        frmPatientList::instance().IdNumber = QStringLiteral("260101"); // an earlier pick
        Book b;
        b.tabs->setCurrentIndex(1);
        // Every row has confined false, so optConfined is never set in these rows.
        if (confined)
            b.screen.findChild<QRadioButton*>("optConfined")->setChecked(true);
        b.box("txtLastName")->setText(QStringLiteral("EARLIER"));
        // A preset age lets the test see that a found or picked patient clears it.
        b.box("txtAge")->setText(QStringLiteral("61 / M")); // from an earlier chosen booking
        ScriptedPrompts prompts;
        // "unset" is a marker value: the later comparison with an empty string passes only if the
        // modal handler ran and read an empty title.
        QString title = QStringLiteral("unset");
        if (!pick.isEmpty())
            prompts.expectModal("frmPatientList", [&](QDialog& d) {
                d.show();
                auto& list = static_cast<frmPatientList&>(d);
                title = list.windowTitle();
                if (pick == QLatin1String("-")) {
                    list.reject();
                    return int(QDialog::Rejected);
                }
                for (int r = 0; r < list.list()->dataRows(); ++r)
                    if (list.list()->text(r, 0) == pick)
                        list.list()->setCurrentDataRow(r);
                QTest::keyClick(list.list(), Qt::Key_Return);
                return d.result();
            });
        t.clearLog();
        b.enter("txtAdmNo", typed);
        VERIFY_PROMPTS(prompts);
        // Only the patient look-up statements are kept; anything else the screen logs is ignored.
        QStringList sent;
        for (const QString& s : t.log())
            if (s.startsWith("Radiology..spMRI_CashAssessmentInfo"))
                sent << s;
        QCOMPARE(sent, lookups);
        if (!pick.isEmpty())
            QCOMPARE(title, QString());
        QCOMPARE(b.box("txtAdmNo")->text(), admNo);
        QCOMPARE(b.box("txtLastName")->text(), lastName);
        // A found or picked patient fills the hospital number, clears the age and moves focus to
        // the doctor box.
        if (pick != QLatin1String("-")) {
            QCOMPARE(b.box("txtHospNo")->text(), QStringLiteral("000121"));
            QCOMPARE(b.box("txtAge")->text(), QString());
            QVERIFY(b.box("txtDoctor")->hasFocus());
        }
        // The title seen while the list was shown was empty, yet the shared instance afterwards
        // carries this title; both are checked.
        QCOMPARE(frmPatientList::instance().windowTitle(), QStringLiteral("Patient List ( IN-PATIENT )"));
    }

    // An exam code that matches nothing is looked up again with an empty
    // code in the "MS" section, and the pick fills both boxes.
    void examSearchRetries() {
        TestSession t(TestSession::Data::Demo);
        FakeComponents fakes(t.db());
        // The preset choice is what the retried search's list returns.
        fakes.codeSearch.listChoice = QStringLiteral("MRI009");
        Book b;
        b.tabs->setCurrentIndex(1);
        b.click("cmdAdd");
        b.enter("txtExamID", "XYZ");
        // Each call is recorded as code|number|section. The typed "XYZ" goes first, then an empty
        // code with the same 21 and "MS".
        QCOMPARE(fakes.codeSearch.calls, (QStringList{"XYZ|21|MS", "|21|MS"}));
        QCOMPARE(b.box("txtExamID")->text(), QStringLiteral("MRI009"));
        QCOMPARE(b.box("txtExam")->text(), QStringLiteral("MRI SHOULDER"));
    }

    // The doctor is shown as "DR. LAST,FIRST MIDDLE"; the name box seeds the list.
    void doctorIsShownOnly() {
        TestSession t(TestSession::Data::Demo);
        FakeComponents fakes(t.db());
        // One doctor is queued as the pick. The typed "99" is not passed on: the only search call
        // is "|1|", an empty code and an empty section.
        fakes.codeSearch.picks.push_back(DoctorRecord{"2001", "REYES", "MARIA LOURDES", "SANTOS"});
        Book b;
        b.tabs->setCurrentIndex(1);
        b.enter("txtDoctorID", "99");
        QCOMPARE(fakes.codeSearch.calls, QStringList{"|1|"});
        QCOMPARE(b.box("txtDoctor")->text(), QStringLiteral("DR. REYES,MARIA LOURDES SANTOS"));
        // The ID box is replaced by the picked doctor's code, not left as typed.
        QCOMPARE(b.box("txtDoctorID")->text(), QStringLiteral("2001"));
    }

    // The report by position: department, the period as MM/dd/yyyy, the
    // hospital's name and address; a period backwards lists nobody; without
    // the template nothing happens at all.
    void scheduleReport_data() {
        QTest::addColumn<int>("fromDays");
        QTest::addColumn<int>("toDays");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("a week") << 0 << 7
                                << QStringList{"MORALES, BEATRIZ SY", "UY, KENNETH LIM", "MRI SCHEDULE"};
        // Here from is two days ahead and to is one, so the period runs backwards and the page
        // shows the empty-report text instead of names.
        QTest::newRow("start after end") << 2 << 1 << QStringList{"No patient is booked"};
    }
    void scheduleReport() {
        QFETCH(int, fromDays);
        QFETCH(int, toDays);
        QFETCH(QStringList, shown);
        TestSession t(TestSession::Data::Demo);
        auto& s = SessionContext::instance();
        // The hospital's name and address are set before the screen opens; they appear as the
        // fourth and fifth report parameters.
        s.HospitalCompany = QStringLiteral("ST. ANSELM MEDICAL CENTER");
        s.HospitalAddress = QStringLiteral("1200 Mabini Street, Jaro, Iloilo City");
        Book b;
        const QDate from = QDate::currentDate().addDays(fromDays);
        const QDate to = QDate::currentDate().addDays(toDays);
        b.screen.findChild<QDateEdit*>("dtpFrom")->setDate(from);
        b.screen.findChild<QDateEdit*>("dtpTo")->setDate(to);
        ScriptedPrompts prompts;
        QString caption, page, file;
        QStringList fields;
        // The handler reads the preview's caption, the template's file name, the first page's text
        // and each parameter in order. QDate parameters are turned into text with usDate so all
        // fields compare as strings. It returns Rejected, which closes the preview.
        prompts.expectModal("frmReport", [&](QDialog& d) {
            auto& preview = static_cast<frmReport&>(d);
            const auto doc = preview.reportSource();
            caption = preview.windowTitle();
            file = QFileInfo(doc->templatePath()).fileName();
            page = doc->pageText(0);
            for (const auto& f : doc->parameterFields()) {
                const QVariant v = doc->parameterValue(f.name);
                fields << (v.typeId() == QMetaType::QDate ? ValueText::usDate(v.toDate()) : v.toString());
            }
            return int(QDialog::Rejected);
        });
        b.click("cmdReport");
        VERIFY_PROMPTS(prompts);
        QCOMPARE(caption, QStringLiteral("SCHEDULE"));
        QCOMPARE(file, QStringLiteral("Report_Schedule.rpt"));
        QCOMPARE(fields, (QStringList{"MI", ValueText::usDate(from), ValueText::usDate(to), s.HospitalCompany,
                                      s.HospitalAddress}));
        for (const QString& text : shown)
            QVERIFY2(page.contains(text), qPrintable(text + " in\n" + page));

        // The program folder is pointed at an empty temporary folder that lacks the template. With
        // nothing scripted, any prompt or preview would fail the test. The folder is reset with an
        // empty string afterwards.
        QTemporaryDir elsewhere;
        Reports::setProgramFolder(elsewhere.path());
        b.click("cmdReport"); // any message or preview would fail the test
        Reports::setProgramFolder(QString());
    }
};

TAVRIX_TEST_MAIN(TestScheduling)
#include "tst_scheduling.moc"

// A walk-in corrected and a patient booked on the demo hospital, through the
// main window's "Other Options" and the program's own look-ups: DOMINGO gets
// a birth date (the age follows) and is saved; MORALES is picked from the
// patient list, booked for tomorrow at 3:00:00 PM, listed beside the day's
// other booking, changed to another exam at the same time, and the week's
// schedule is previewed. Renders both screens, each tab, and the report for
// a person to look at.

#include "app/GroupBar.h"
#include "app/MainScreensFactory.h"
#include "app/frmMain.h"
#include "cash/frmPatientList.h"
#include "cash/frmScheduling.h"
#include "cash/frmWalkInUpdate.h"
#include "components/ComponentSet.h"
#include "data/ValueText.h"
#include "reporting/ReportDocument.h"
#include "reporting/frmReport.h"
#include "tests/support/MainWindowWalk.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "tests/support/WalkShots.h"
#include "ui/DateBox.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QTimeEdit>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// Returns null when no child of type W has that name. The walk dereferences the result directly,
// so names must match the screens'.
template <typename W> W* child(QWidget& parent, const char* name) {
    return parent.findChild<W*>(QString::fromLatin1(name));
}

// Selecting all first makes the typed text replace what the box held. Return then ends the entry,
// which is what starts the search or look-up in the boxes used below.
void typeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Scans only the data rows and needs an exact match in the given column, giving -1 when none
// matches; the patient-list callback relies on that -1 to reject.
int rowOf(const Ui::ListGrid* grid, int column, const QString& text) {
    for (int r = 0; r < grid->dataRows(); ++r)
        if (grid->text(r, column) == text)
            return r;
    return -1;
}

} // namespace

class TestBookingWalk : public QObject {
    Q_OBJECT

private slots:
    void walkInAndBooking() {
        MainWindowWalk walk;
        frmMain& window = walk.window;
        TestSession& t = walk.t;
        QVERIFY(walk.show());

        // "&Walk-in Master File Update": DOMINGO gets a birth date forty years back.
        const QDate birth(QDate::currentDate().year() - 40, 6, 15);
        QStringList listedAfter;
        ScriptedPrompts prompts;
        // Drives the whole walk-in screen while it is modal. listedAfter takes the first row's
        // columns 1 to 4 after saving, but only if the first tab is current by then.
        prompts.expectModal("frmWalkInUpdate", [&](QDialog& d) {
            d.show();
            auto& screen = static_cast<frmWalkInUpdate&>(d);
            auto* tabs = child<QTabWidget>(screen, "tabWalkIn");
            auto* grid = child<Ui::ListGrid>(screen, "grdList");
            auto* search = child<QLineEdit>(screen, "txtSearch");
            typeInto(search, "domingo");
            snap(d, "walkin-search.png");
            // Down moves focus from the search box into the list, and Return is sent to whatever
            // now has focus, which opens the record.
            QTest::keyClick(search, Qt::Key_Down); // to the list, on its first row
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            auto* date = child<Ui::DateBox>(screen, "dtpBirthDate");
            date->setFocus();
            // Cleared and with the cursor at 0, the date box takes the digits in MMddyyyy order.
            date->clear();
            date->setCursorPosition(0);
            QTest::keyClicks(date, birth.toString("MMddyyyy"));
            // Return on the date raises the age message, the first message scripted below; the
            // save raises the second.
            QTest::keyClick(date, Qt::Key_Return); // the age message
            snap(d, "walkin-edit.png");
            QTest::mouseClick(child<QAbstractButton>(screen, "cmdSave"), Qt::LeftButton);
            if (tabs->currentIndex() == 0)
                for (int c = 1; c <= 4; ++c)
                    listedAfter << grid->text(0, c);
            QTest::mouseClick(child<QAbstractButton>(screen, "cmdClose"), Qt::LeftButton);
            return d.result();
        });
        prompts.expect(Ui::Message{"The patient's age will be updated to 40.",
                                   Ui::appTitle(),
                                   Ui::Icon::None,
                                   Ui::Buttons::Ok,
                                   {}},
                       Ui::Answer::Ok);
        prompts.expect(Ui::Message{"Patient's information has been updated.",
                                   Ui::appTitle(),
                                   Ui::Icon::Information,
                                   Ui::Buttons::Ok,
                                   {}},
                       Ui::Answer::Ok);
        // cmdWalkIn sits on the Other Options panel, so the panel is opened first. Once the
        // walk-in screen closes, the panel is hidden.
        window.showOtherOptions();
        child<QAbstractButton>(window, "cmdWalkIn")->click();
        VERIFY_PROMPTS(prompts);
        QCOMPARE(listedAfter, (QStringList{"T000003", "DOMINGO", "FERDINAND", "LACUESTA"}));
        // Birth date and age are read back together from the master table as "yyyy-MM-dd age".
        QCOMPARE(
            t.scalar(
                "SELECT date(BirthDate) || ' ' || Age FROM PATIENT_DATA..tbMaster WHERE HospNum = 'T000003'"),
            birth.toString(Qt::ISODate) + " 40");
        QVERIFY(!window.otherOptionsPanel()->isVisible());

        // "&Scheduling": MORALES from the list, MRI009 tomorrow at 3:00:00 PM.
        const QDate today = QDate::currentDate();
        const QDate tomorrow = today.addDays(1);
        QStringList dayList, weekPage;
        QString changedTime, caption;
        // Runs the scheduling screen. The patient list, both save messages and the report preview
        // open from inside this callback, and each is answered by the expectations scripted after
        // it.
        prompts.expectModal("frmScheduling", [&](QDialog& d) {
            d.show();
            auto& screen = static_cast<frmScheduling&>(d);
            auto* tabs = child<QTabWidget>(screen, "tabSchedule");
            auto* grid = child<Ui::ListGrid>(screen, "grdSchedule");
            auto* save = child<QAbstractButton>(screen, "cmdSave");
            snap(d, "schedule-opened.png");
            tabs->setCurrentIndex(1);
            // Typing a name into the admission-number box and pressing Add opens the patient list,
            // handled by the frmPatientList callback.
            typeInto(child<QLineEdit>(screen, "txtAdmNo"), "morales");
            QTest::mouseClick(child<QAbstractButton>(screen, "cmdAdd"), Qt::LeftButton);
            typeInto(child<QLineEdit>(screen, "txtExamID"), "MRI009");
            child<QDateEdit>(screen, "dtpSchedDate")->setDate(tomorrow);
            child<QTimeEdit>(screen, "dtpSchedTime")->setTime(QTime(15, 0));
            snap(d, "schedule-add.png");
            QTest::mouseClick(save, Qt::LeftButton);

            // "GO" on tomorrow: the new booking beside the one already there.
            tabs->setCurrentIndex(0);
            child<QDateEdit>(screen, "dtpEnterDate")->setDate(tomorrow);
            QTest::mouseClick(child<QAbstractButton>(screen, "cmdGo"), Qt::LeftButton);
            for (int r = 0; r < grid->dataRows(); ++r)
                dayList << grid->text(r, 2) + u' ' + grid->text(r, 5) + u' ' + grid->text(r, 6);
            snap(d, "schedule-day.png");

            // Chosen again, another exam; the time stays.
            grid->setCurrentDataRow(rowOf(grid, 3, "000121"));
            QTest::keyClick(grid, Qt::Key_Return);
            typeInto(child<QLineEdit>(screen, "txtExamID"), "MRI019");
            snap(d, "schedule-edit.png");
            // Read after the exam changed, to show that changing the exam leaves the time as it
            // was.
            changedTime = child<QTimeEdit>(screen, "dtpSchedTime")->time().toString("h:mm:ss AP");
            QTest::mouseClick(save, Qt::LeftButton);

            // The week's schedule.
            tabs->setCurrentIndex(0);
            child<QDateEdit>(screen, "dtpFrom")->setDate(today);
            child<QDateEdit>(screen, "dtpTo")->setDate(today.addDays(7));
            // The report button opens the preview scripted last. Closing follows once the preview
            // returns.
            QTest::mouseClick(child<QAbstractButton>(screen, "cmdReport"), Qt::LeftButton);
            QTest::mouseClick(child<QAbstractButton>(screen, "cmdClose"), Qt::LeftButton);
            return d.result();
        });
        prompts.expectModal("frmPatientList", [](QDialog& d) {
            d.show();
            auto& list = static_cast<frmPatientList&>(d);
            // If the patient is missing, the list is rejected, so the booking and the checks after
            // it fail instead of taking another patient.
            const int row = rowOf(list.list(), 0, "OPD260201");
            if (row < 0)
                return int(QDialog::Rejected);
            list.list()->setFocus();
            list.list()->setCurrentDataRow(row);
            snap(d, "schedule-patient-list.png");
            QTest::keyClick(list.list(), Qt::Key_Return);
            return d.result();
        });
        // One confirmation for the new booking and one for the change.
        prompts.expect(
            Ui::Message{
                "Record Successfully Saved.", Ui::appTitle(), Ui::Icon::Information, Ui::Buttons::Ok, {}},
            Ui::Answer::Ok);
        prompts.expect(
            Ui::Message{
                "Record Successfully Saved.", Ui::appTitle(), Ui::Icon::Information, Ui::Buttons::Ok, {}},
            Ui::Answer::Ok);
        // Collects every page's text, paints the first page for a person to look at, and rejects
        // the preview.
        prompts.expectModal("frmReport", [&](QDialog& d) {
            auto& preview = static_cast<frmReport&>(d);
            const auto doc = preview.reportSource();
            caption = preview.windowTitle();
            for (int p = 0; p < doc->pageCount(); ++p)
                weekPage << doc->pageText(p);
            paintFirstPage(*doc, "schedule-report.png");
            return int(QDialog::Rejected);
        });
        window.showOtherOptions();
        child<QAbstractButton>(window, "cmdScheduling")->click();
        VERIFY_PROMPTS(prompts);

        QCOMPARE(dayList, (QStringList{"10:30:00 AM UY, KENNETH LIM MRI007",
                                       "3:00:00 PM MORALES, BEATRIZ SY MRI009"}));
        QCOMPARE(changedTime, QStringLiteral("3:00:00 PM"));
        // group_concat over all of tomorrow's bookings for 000121 yields one entry. So the change
        // replaced the booking with MRI019 at the same time rather than adding a second one.
        QCOMPARE(
            t.scalar("SELECT group_concat(ExamID || ' ' || ScheduleTime || ' ' || IDNum, ';') FROM "
                     "RADIOLOGY..tbMRISchedule WHERE HospNum = '000121' AND ScheduleDate = date(getdate(), "
                     "'+1 days')"),
            QStringLiteral("MRI019 3:00:00 PM OPD260201"));
        QCOMPARE(caption, QStringLiteral("SCHEDULE"));
        // Names taken from the database are simplified the same way, so a name broken across lines
        // in the report still matches.
        const QString report = weekPage.join(' ').simplified(); // the layout breaks long names
        const ResultSet week =
            t.db().execute("SELECT PatientName, ScheduleTime FROM RADIOLOGY..vwMRIScheduleBooking WHERE "
                           "RevenueID = 'MI' AND "
                           "ScheduleDate >= date(getdate()) AND ScheduleDate <= date(getdate(), '+7 days')");
        // The week's window holds six bookings in the view. Each patient's name and time must both
        // appear in the report text.
        QCOMPARE(week.rowCount(), 6);
        for (int r = 0; r < week.rowCount(); ++r)
            QVERIFY2(report.contains(week.text(r, 0).simplified()) && report.contains(week.text(r, 1)),
                     qPrintable(week.text(r, 0) + " in\n" + report));
        QVERIFY2(report.contains("MRI SCHEDULE") && report.contains("MRI HIP"), qPrintable(report));

        // The panel stays up after the appointment book, the bar stays off.
        QVERIFY(window.otherOptionsPanel()->isVisible());
        QVERIFY(!window.groupBar()->isEnabled());
    }
};

TAVRIX_TEST_MAIN(TestBookingWalk)
#include "tst_booking_walk.moc"

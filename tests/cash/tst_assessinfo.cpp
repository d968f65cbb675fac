// The assessment patient look-up: one patient by number with the room class
// that prices the exams, and the patient list the clerk picks from when the
// number finds nobody.

#include "cash/clsAssessInfo.h"
#include "cash/frmPatientList.h"
#include "data/SessionContext.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/ListGrid.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// Builds the exact statement the test session is expected to log for one look-up: patient class,
// search mode and key, each in single quotes. For example, lookUp(4, 2, "T000005") gives
// "Radiology..spMRI_CashAssessmentInfo '4', '2', 'T000005'". The key goes in as given, so a case
// that expects an apostrophe to be doubled passes the doubled key itself. In this file, mode 2
// goes with single look-ups and mode 1 with list searches.
QString lookUp(int patientClass, int mode, const QString& key) {
    return QStringLiteral("Radiology..spMRI_CashAssessmentInfo '%1', '%2', '%3'")
        .arg(patientClass)
        .arg(mode)
        .arg(key);
}

// The first column of every listed row.
QStringList listed(const Ui::ListGrid* grid) {
    QStringList out;
    // Reads column 0 of each row in grid order. An empty grid gives an empty list, and selectRow
    // then reports the value as not listed.
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->text(r, 0);
    return out;
}

// The dialog shown for one search, as a caller opens it (without waiting for it).
void show(int patientClass, const QString& searchString) {
    // The dialog is one shared instance, so every showing reuses the same window and whatever its
    // search box and check box still hold. cleanup() hides it after each test.
    frmPatientList& list = frmPatientList::instance();
    // ListOption and SearchString are set before show(), because opening() expects one search on
    // showing that uses exactly these values.
    list.ListOption = patientClass;
    list.SearchString = searchString;
    list.show();
    list.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&list));
}

// Same as show(), but it hands back the shared instance so a test can keep working on it.
frmPatientList& openList(int patientClass, const QString& searchString) {
    show(patientClass, searchString);
    return frmPatientList::instance();
}

void selectRow(frmPatientList& list, const QString& firstColumn) {
    // indexOf gives -1 when the value is absent, and the QVERIFY2 below then fails with that value
    // named.
    const int row = static_cast<int>(listed(list.list()).indexOf(firstColumn));
    QVERIFY2(row >= 0, qPrintable(firstColumn + " is not listed"));
    // Only the current row moves here. Nothing is picked until a test presses OK or Enter.
    list.list()->setCurrentDataRow(row);
}

} // namespace

// Each private slot runs as a Qt Test function. A slot ending in _data supplies the rows for the
// slot of the same name.
class TestAssessInfo : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function, so the shared dialog never starts a test already visible.
    void cleanup() { frmPatientList::instance().hide(); }

    // What the single look-up sends, what it finds, and what becomes of the room class.
    void singleLookUp_data() {
        // The patient class and key go into the single look-up. The statement is the one line the
        // log must hold. The last four columns give whether a patient is found and the ID number,
        // last name and room class expected afterwards.
        QTest::addColumn<int>("patientClass");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("idNumber");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("roomClass");
        // The room class held before each look-up is "B".
        QTest::newRow("out-patient: cleared")
            << 4 << "OPD260201" << lookUp(4, 2, "OPD260201") << true << "OPD260201"
            << "MORALES"
            << "";
        // A walk-in found by its hospital number comes back with ID number "CASH", not with the
        // key that found it.
        QTest::newRow("walk-in by hospital number: cleared")
            << 4 << "T000005" << lookUp(4, 2, "T000005") << true << "CASH"
            << "FAJARDO"
            << "";
        // A confined patient (class 3) replaces the held room class "B" with the class of the
        // room, here "C".
        QTest::newRow("confined in class C: set")
            << 3 << "260111" << lookUp(3, 2, "260111") << true << "260111"
            << "O'BRIEN"
            << "C";
        // The empty last name skips the name check in singleLookUp. The room class becomes empty
        // rather than staying "B".
        QTest::newRow("confined in a room without a class: empty")
            << 3 << "260115" << lookUp(3, 2, "260115") << true << "260115"
            << ""
            << "";
        // A single look-up by name finds nobody, so every held value stays as it was.
        QTest::newRow("a name finds nobody: unchanged")
            << 4 << "MORALES" << lookUp(4, 2, "MORALES") << false << ""
            << ""
            << "B";
        // The key O'BRIEN is sent with its apostrophe doubled, so the log still holds exactly one
        // statement.
        QTest::newRow("an apostrophe stays one statement: unchanged")
            << 3 << "O'BRIEN" << lookUp(3, 2, "O''BRIEN") << false << ""
            << ""
            << "B";
        QTest::newRow("discharged registration: unchanged")
            << 4 << "OPD250811" << lookUp(4, 2, "OPD250811") << false << ""
            << ""
            << "B";
    }
    // Seeds the held values, makes one look-up, then checks the result, the log and what the
    // look-up left behind.
    void singleLookUp() {
        QFETCH(int, patientClass);
        QFETCH(QString, key);
        QFETCH(QString, statement);
        QFETCH(bool, found);
        QFETCH(QString, idNumber);
        QFETCH(QString, lastName);
        QFETCH(QString, roomClass);
        TestSession t(TestSession::Data::Demo);
        clsAssessInfo& info = clsAssessInfo::instance();
        // The marker "EARLIER" shows whether a look-up that finds nobody leaves ID number and last
        // name untouched.
        info.IdNumber = "EARLIER";
        info.LastName = "EARLIER";
        // Presetting the room class to "B" lets each row tell apart cleared (""), set ("C") and
        // unchanged ("B").
        SessionContext::instance().FoundRoomClassID = "B";

        QCOMPARE(info.PatientInformationFound(patientClass, clsAssessInfo::Single, key), found);
        // Exactly one statement is allowed per look-up, so any retry or extra query fails here.
        QCOMPARE(t.log(), QStringList{statement});
        QCOMPARE(SessionContext::instance().FoundRoomClassID, roomClass);
        QCOMPARE(info.IdNumber, found ? idNumber : QStringLiteral("EARLIER"));
        // The last name is checked only when a patient is found and the row names one. The walk-in
        // row names one, but the empty-class room row does not.
        if (found && !lastName.isEmpty())
            QCOMPARE(info.LastName, lastName);
        if (!found)
            QCOMPARE(info.LastName, QStringLiteral("EARLIER"));
    }

    // PatientList hands back rows when the search matches and an empty optional when it does not.
    // Here "MOR" lists OPD260201 first and "ZZZ" lists nothing.
    void listHandsBackRowsOrNothing() {
        TestSession t(TestSession::Data::Demo);
        clsAssessInfo& info = clsAssessInfo::instance();
        const auto rows = info.PatientList(clsAssessInfo::OutPatient, clsAssessInfo::List, "MOR");
        QVERIFY(rows.has_value());
        QCOMPARE(rows->text(0, 0), QStringLiteral("OPD260201"));
        QVERIFY(!info.PatientList(clsAssessInfo::OutPatient, clsAssessInfo::List, "ZZZ").has_value());
        // Even a search that finds nothing is sent, as class 4 in mode 1. The statement logged
        // last is that empty search.
        QCOMPARE(t.log().last(), lookUp(4, 1, "ZZZ"));
    }

    // Opening lists at once: the caller's text (or none) in the box, searched once.
    void opening_data() {
        // boxBefore is the text an earlier showing left in the search box. Opening must replace it
        // with searchString. addWalkIn is whether "Add walk-in" is enabled for that class.
        QTest::addColumn<int>("patientClass");
        QTest::addColumn<QString>("searchString");
        QTest::addColumn<QString>("boxBefore");
        QTest::addColumn<QString>("firstListed");
        QTest::addColumn<bool>("addWalkIn");
        QTest::newRow("out-patients from a name") << 4 << "MORALES"
                                                  << ""
                                                  << "OPD260201" << false;
        // The box already holds the same text, and the dialog must still search exactly once.
        QTest::newRow("the same name still held in the box") << 4 << "MORALES"
                                                             << "MORALES"
                                                             << "OPD260201" << false;
        // Class 3 with no text: the stale "DOM" is cleared and everyone confined is listed. The
        // order is not pinned, so the check uses contains.
        QTest::newRow("confined, no text: the whole list") << 3 << ""
                                                           << "DOM"
                                                           << "260101" << false;
        // Class 1 lists walk-ins and is the only row here that enables cmdAddWalkIn. "F" lists the
        // "CASH" row first.
        QTest::newRow("walk-ins") << 1 << "F"
                                  << ""
                                  << "CASH" << true;
    }
    void opening() {
        QFETCH(int, patientClass);
        QFETCH(QString, searchString);
        QFETCH(QString, boxBefore);
        QFETCH(QString, firstListed);
        QFETCH(bool, addWalkIn);
        TestSession t(TestSession::Data::Demo);
        frmPatientList& list = frmPatientList::instance();
        list.searchBox()->setText(boxBefore); // what the last showing left
        auto* autoSearch = list.findChild<QCheckBox*>("chkAuto");
        // Auto search is switched off beforehand to show that opening switches it back on.
        autoSearch->setChecked(false);
        // Clears what the setup may have logged, so only the opening's own statements are counted.
        t.clearLog();

        openList(patientClass, searchString);
        // One mode-1 search with the caller's class and text, whether the box held other text, the
        // same text or none.
        QCOMPARE(t.log(), QStringList{lookUp(patientClass, 1, searchString)});
        QCOMPARE(list.searchBox()->text(), searchString);
        QVERIFY(autoSearch->isChecked());
        // While auto search is on, the search button stays disabled. searching() shows that
        // unchecking it enables the button.
        QVERIFY(!list.findChild<QPushButton*>("cmdSearch")->isEnabled());
        QCOMPARE(list.findChild<QPushButton*>("cmdAddWalkIn")->isEnabled(), addWalkIn);
        QVERIFY(!listed(list.list()).isEmpty());
        if (patientClass == 3)
            QVERIFY(listed(list.list()).contains(firstListed));
        else
            QCOMPARE(listed(list.list()).first(), firstListed);
        // Gathers the column headings left to right for comparison with the fixed six.
        QStringList headings;
        for (int c = 0; c < list.list()->columnCount(); ++c)
            headings << list.list()->horizontalHeaderItem(c)->text();
        QCOMPARE(headings, (QStringList{"Admission No.", "Hospital No.", "Last Name", "First Name",
                                        "Middle Name", "Room"}));
        QCOMPARE(list.focusWidget(), list.searchBox());
    }

    // Typed letters are capitals; with "&Auto search" each one searches, without it only Enter or the button.
    void searching() {
        TestSession t(TestSession::Data::Demo);
        // Opens out-patients with no text, then clears the log so only typed searches count.
        frmPatientList& list = openList(4, "");
        t.clearLog();
        // Lower-case keys arrive as capitals, and each key searches on the text so far: "m" then
        // "o" logs "M" then "MO".
        QTest::keyClicks(list.searchBox(), "mo");
        QCOMPARE(list.searchBox()->text(), QStringLiteral("MO"));
        QCOMPARE(t.log(), (QStringList{lookUp(4, 1, "M"), lookUp(4, 1, "MO")}));
        QCOMPARE(listed(list.list()), QStringList{"OPD260201"});

        auto* autoSearch = list.findChild<QCheckBox*>("chkAuto");
        auto* button = list.findChild<QPushButton*>("cmdSearch");
        // The click unchecks auto search, which enables the search button.
        QTest::mouseClick(autoSearch, Qt::LeftButton);
        QVERIFY(button->isEnabled());
        t.clearLog();
        // With auto search off, emptying the box by two backspaces sends nothing.
        QTest::keyClick(list.searchBox(), Qt::Key_Backspace);
        QTest::keyClick(list.searchBox(), Qt::Key_Backspace);
        QVERIFY(t.log().isEmpty());
        // Enter in the box and the button each search once, both with the empty key, which lists
        // more than one row.
        QTest::keyClick(list.searchBox(), Qt::Key_Return);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(t.log(), (QStringList{lookUp(4, 1, ""), lookUp(4, 1, "")}));
        QVERIFY(listed(list.list()).size() > 1);
    }

    // "&OK" on an out-patient, on a walk-in and on an empty list; leaving in any
    // other way keeps the earlier pick.
    void picking() {
        TestSession t(TestSession::Data::Demo);
        frmPatientList& list = openList(4, "MORALES");
        // Picks an out-patient by "&OK". The dialog hides, isCancel is false, and ID and hospital
        // number come from the row.
        selectRow(list, "OPD260201");
        QTest::mouseClick(list.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        QVERIFY(!list.isVisible());
        QVERIFY(!list.isCancel);
        QCOMPARE(list.IdNumber, QStringLiteral("OPD260201"));
        QCOMPARE(list.HospNumber, QStringLiteral("000121"));

        // A walk-in's hospital number stands for its ID; Enter on the row picks.
        openList(4, "FAJ");
        selectRow(list, "CASH");
        // Enter on the list picks the same way "&OK" does.
        QTest::keyClick(list.list(), Qt::Key_Return);
        QVERIFY(!list.isVisible());
        // The walk-in row shows "CASH" as its ID, but the pick takes its hospital number T000005
        // for both ID and hospital number.
        QCOMPARE(list.IdNumber, QStringLiteral("T000005"));
        QCOMPARE(list.HospNumber, QStringLiteral("T000005"));

        // Nobody listed: "&OK" leaves the dialog up and the pick as it was.
        openList(4, "ZZZ");
        QCOMPARE(list.list()->rowCount(), 0);
        // isCancel is preset to true to show that "&OK" clears it even when there is no row to
        // pick.
        list.isCancel = true;
        QTest::mouseClick(list.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        QVERIFY(list.isVisible());
        QVERIFY(!list.isCancel);
        QCOMPARE(list.IdNumber, QStringLiteral("T000005"));
    }

    void leavingKeepsTheEarlierPick_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("E&xit") << "exit";
        QTest::newRow("Esc in the list") << "esc";
        QTest::newRow("close box") << "close";
    }
    void leavingKeepsTheEarlierPick() {
        QFETCH(QString, how);
        TestSession t(TestSession::Data::Demo);
        // First makes a real pick of OPD260201, so leaving afterwards has an earlier pick to keep.
        frmPatientList& list = openList(4, "MORALES");
        selectRow(list, "OPD260201");
        QTest::mouseClick(list.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);

        openList(4, "FAJ");
        selectRow(list, "CASH");
        // Leaves by the chosen way while the walk-in row is current, without confirming it.
        if (how == "exit")
            QTest::mouseClick(list.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        else if (how == "esc")
            QTest::keyClick(list.list(), Qt::Key_Escape);
        else
            list.close();
        QVERIFY(!list.isVisible());
        // Every way out sets isCancel and keeps the ID and hospital number of the earlier "&OK".
        QVERIFY(list.isCancel);
        QCOMPARE(list.IdNumber, QStringLiteral("OPD260201"));
        QCOMPARE(list.HospNumber, QStringLiteral("000121"));
    }

    // Up on the first row goes back to the search box: at once when the list
    // was entered on it, at the second press when the cursor came up to it.
    void upReturnsToTheSearchBox() {
        TestSession t(TestSession::Data::Demo);
        frmPatientList& list = openList(4, "");
        // More than two rows are needed so Down can move off row 0 and come back to it.
        QVERIFY(list.list()->rowCount() > 2);
        // Down in the search box moves focus into the list on row 0, which arms the next Up.
        QTest::keyClick(list.searchBox(), Qt::Key_Down);
        QVERIFY(list.list()->hasFocus());
        QCOMPARE(list.list()->currentDataRow(), 0);
        QTest::keyClick(list.list(), Qt::Key_Up);
        QVERIFY(list.searchBox()->hasFocus());

        // This time the list is entered and the cursor comes up from row 1, so the first Up on row
        // 0 only arrives there.
        QTest::keyClick(list.searchBox(), Qt::Key_Down);
        QTest::keyClick(list.list(), Qt::Key_Down);
        QTest::keyClick(list.list(), Qt::Key_Up);
        QCOMPARE(list.list()->currentDataRow(), 0);
        // PageUp on row 0 keeps focus in the list. Only the Up after it returns to the box.
        QTest::keyClick(list.list(), Qt::Key_PageUp);
        QVERIFY(list.list()->hasFocus());
        QTest::keyClick(list.list(), Qt::Key_Up);
        QVERIFY(list.searchBox()->hasFocus());

        // A click on the first row arms it too.
        QTest::keyClick(list.searchBox(), Qt::Key_Down);
        QTest::keyClick(list.list(), Qt::Key_Down);
        // Clicks the centre of row 0's third cell. A click on the first row arms Up just as
        // entering the list on it does.
        const QRect first = list.list()->visualItemRect(list.list()->item(0, 2));
        QTest::mouseClick(list.list()->viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(list.list()->currentDataRow(), 0);
        QTest::keyClick(list.list(), Qt::Key_Up);
        QVERIFY(list.searchBox()->hasFocus());
    }
};

TAVRIX_TEST_MAIN(TestAssessInfo)
#include "tst_assessinfo.moc"

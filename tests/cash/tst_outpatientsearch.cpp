// The registered out-patient search: an admission number turned into one
// registration with its patient, and the "Registered Outpatients" list that
// the clerk chooses from when the number does not name exactly one.

#include "cash/clsOutpatientSearch.h"
#include "cash/frmRegisteredOPD.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/ListGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

QString opdStatement(const QString& current, const QString& type, const QString& text) {
    // The first argument is the "current only" tick as 1 or 0, and the second is the search type
    // index: 0 for last name, 1 for admission number.
    return QStringLiteral("RADIOLOGY..spGlobal_RegisteredOPD '%1','%2', '%3'").arg(current, type, text);
}

// Two registrations with times on both sides of noon, one discharged, and a
// patient with an apostrophe in the surname.
void addRegistrations(TestSession& t) {
    // The doubled quote stores O'BRIEN. OPD240301 is admitted at 22:15 and discharged at 00:05 the
    // next day, with billing at midnight; OPD240302 has no discharge or billing date. Both share
    // patient 000140 with civil status 3.
    t.run("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, CivilStatus) "
          "VALUES ('000140', 'O''BRIEN', 'SEAN', 'PATRICK', 'M', '3');"
          "INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, OPDStatus, "
          "AccountNum) VALUES ('OPD240301', '000140', '2024-03-05 22:15:00', '2024-03-06 00:05:00', "
          "'2024-03-06 00:00:00', 'A', '000140');"
          "INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AdmDate, OPDStatus, AccountNum) VALUES "
          "('OPD240302', '000140', '2024-03-07 09:05:00', 'A', '000140')");
}

// The rows the list shows: the admission numbers of column 1.
QStringList listed(const Ui::ListGrid* grid) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->text(r, 1);
    return out;
}

// Chooses the registration from the list as the clerk does: the type, the number, Enter, the row.
std::function<int(QDialog&)> choose(const QString& idNum, QStringList* shown = nullptr) {
    // The returned callable is a modal handler. It switches the search to admission number and
    // presses Enter on whatever the box holds. It rejects without touching the dialog when idNum
    // is not listed; otherwise it selects that row and returns the dialog's result.
    return [idNum, shown](QDialog& d) {
        d.show();
        auto* type = d.findChild<QComboBox*>("cmbSearchType");
        auto* box = d.findChild<QLineEdit*>("txtSearch");
        auto* grid = d.findChild<Ui::ListGrid*>("grdTable");
        type->setCurrentIndex(1);
        QTest::keyClick(box, Qt::Key_Return);
        if (shown)
            *shown = listed(grid);
        const int row = static_cast<int>(listed(grid).indexOf(idNum));
        if (row < 0)
            return int(QDialog::Rejected);
        // The row index is a data row, as counted by listed.
        grid->setCurrentDataRow(row);
        QTest::mouseClick(d.findChild<QPushButton*>("cmdSelect"), Qt::LeftButton);
        return d.result();
    };
}

} // namespace

class TestOutpatientSearch : public QObject {
    Q_OBJECT

private slots:
    // How the properties read the chosen registration.
    void properties_data() {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QStringList>("expected"); // AdmDate AdmTime DcrDate DcrTime BillingDate CivilStatus
        // 22:15 reads as "10:15PM" and 00:05 as "12:05AM"; dates read as MM/dd/yyyy.
        QTest::newRow("discharged after midnight, admitted at night")
            << "OPD240301"
            << QStringList{"03/05/2024", "10:15PM", "03/06/2024", "12:05AM", "03/06/2024", "3"};
        // An undischarged registration leaves discharge date, discharge time and billing date
        // empty.
        QTest::newRow("not discharged: no discharge date or time")
            << "OPD240302" << QStringList{"03/07/2024", "09:05AM", "", "", "", "3"};
        // OPD260221 is a demo registration admitted yesterday at 09:00. Its missing civil status
        // reads as "1".
        QTest::newRow("no civil status recorded: single")
            << "OPD260221"
            << QStringList{
                   QDate::currentDate().addDays(-1).toString("MM/dd/yyyy"), "09:00AM", "", "", "", "1"};
    }
    void properties() {
        QFETCH(QString, idNum);
        QFETCH(QStringList, expected);
        TestSession t(TestSession::Data::Demo);
        addRegistrations(t);
        t.clearLog();
        clsOutpatientSearch s(t.db());
        // Exactly one row, so no list opens.
        QVERIFY(s.ValidatePatient(idNum)); // one row: no list
        // The class searches every registration ('0') by admission number ('1').
        QCOMPARE(t.log(), QStringList{opdStatement("0", "1", idNum)});
        QCOMPARE(s.IdNumber, idNum);
        QCOMPARE((QStringList{s.AdmDate, s.AdmTime, s.DcrDate, s.DcrTime, s.BillingDate, s.CivilStatus}),
                 expected);
    }

    void patientOfTheRegistration() {
        TestSession t(TestSession::Data::Demo);
        clsOutpatientSearch s(t.db());
        QVERIFY(s.ValidatePatient("OPD260221"));
        QCOMPARE((QStringList{s.HospitalNumber, s.LastName, s.FirstName, s.MiddleName, s.AccountNum,
                              s.Company, s.Sex, s.BirthDate, s.HouseStreet, s.Barangay, s.Town, s.Province}),
                 (QStringList{"000131", "YLAGAN", "TERESITA", "MONTELIBANO", "H001", "MEDIHEALTH HMO, INC.",
                              "F", "08/20/1964", "23 Rizal Street", "Poblacion", "LA PAZ", "ILOILO"}));
        // Age depends on today's date, so it is only checked for presence.
        QVERIFY(!s.Age.isEmpty());
    }

    // A number that does not name exactly one registration opens the list;
    // closing it leaves what the last search found, a pick is looked up again.
    void numberOfSeveral_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pick"); // empty: the list is closed
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("idNumAfter");
        QTest::newRow("the start of several, list closed") << "OPD2602"
                                                           << "" << false << "OPD240302";
        QTest::newRow("the start of several, one picked") << "OPD2602"
                                                          << "OPD260205" << true << "OPD260205";
        // No match also opens the list, since it does not name exactly one registration.
        QTest::newRow("no such number, list closed") << "OPD9"
                                                     << "" << false << "OPD240302";
    }
    void numberOfSeveral() {
        QFETCH(QString, typed);
        QFETCH(QString, pick);
        QFETCH(bool, found);
        QFETCH(QString, idNumAfter);
        TestSession t(TestSession::Data::Demo);
        addRegistrations(t);
        clsOutpatientSearch s(t.db());
        // Sets the state that a closed list must leave in place.
        QVERIFY(s.ValidatePatient("OPD240302"));
        t.clearLog();
        ScriptedPrompts prompts;
        QString opened;
        prompts.expectModal("frmRegisteredOPD", [&](QDialog& d) {
            // Records the text handed to the list, which must be the typed number.
            opened = static_cast<frmRegisteredOPD&>(d).PatientRecord;
            if (!pick.isEmpty())
                return choose(pick)(d);
            d.show();
            QTest::keyClick(&d, Qt::Key_Escape);
            return d.result();
        });
        QCOMPARE(s.ValidatePatient(typed), found);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(opened, typed);
        QCOMPARE(s.IdNumber, idNumAfter);
        // SALVADOR is the patient of OPD260205.
        QCOMPARE(s.LastName, found ? QStringLiteral("SALVADOR") : QStringLiteral("O'BRIEN"));
        // The typed text is searched first; after a pick, the picked number is looked up again.
        QCOMPARE(t.log().first(), opdStatement("0", "1", typed));
        if (found)
            QCOMPARE(t.log().last(), opdStatement("0", "1", pick));
    }

    // The registration taken away at another workstation while the list was up.
    void pickedRegistrationVanished() {
        TestSession t(TestSession::Data::Demo);
        addRegistrations(t);
        clsOutpatientSearch s(t.db());
        QVERIFY(s.ValidatePatient("OPD240301"));
        ScriptedPrompts prompts;
        prompts.expectModal("frmRegisteredOPD", [&](QDialog& d) {
            const int result = choose("OPD260205")(d);
            // Deleted after the pick, before the class looks the number up again.
            t.run("DELETE FROM PATIENT_DATA..tbOutPatient WHERE IdNum = 'OPD260205'");
            return result;
        });
        prompts.expect(Ui::appTitle(), "Registration OPD260205 is no longer on file. Please search again.");
        // The search fails and the earlier registration stays, down to its discharge time.
        QVERIFY(!s.ValidatePatient("OPD2602"));
        VERIFY_PROMPTS(prompts);
        QCOMPARE(s.IdNumber + "|" + s.DcrTime, QStringLiteral("OPD240301|12:05AM"));
    }

    // The list opens on the handed-over text as a last name, then follows the clerk.
    void listSearches() {
        TestSession t(TestSession::Data::Demo);
        addRegistrations(t);
        t.clearLog();
        frmRegisteredOPD list;
        list.PatientRecord = "OPD2602";
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        auto* grid = list.findChild<Ui::ListGrid*>("grdTable");
        auto* select = list.findChild<QPushButton*>("cmdSelect");
        auto* box = list.findChild<QLineEdit*>("txtSearch");
        auto* current = list.findChild<QCheckBox*>("chkCurrent");
        QCOMPARE(list.windowTitle(), QStringLiteral("Registered Outpatients"));
        // Opening searches current registrations by last name; no surname starts with OPD2602, so
        // one empty row remains.
        QCOMPARE(t.log(), QStringList{opdStatement("1", "0", "OPD2602")});
        QCOMPARE(grid->rowCount(), 1); // the headings over one empty row
        QCOMPARE(grid->text(0, 1), QString());
        QVERIFY(!select->isEnabled());
        QVERIFY(current->isChecked());

        list.findChild<QComboBox*>("cmbSearchType")->setCurrentIndex(1);
        QTest::keyClick(box, Qt::Key_Return);
        // Switching to admission number and pressing Enter searches the same text again.
        QCOMPARE(t.log().last(), opdStatement("1", "1", "OPD2602"));
        QCOMPARE(listed(grid), (QStringList{"OPD260201", "OPD260202", "OPD260203", "OPD260204", "OPD260205",
                                            "OPD260206", "OPD260207", "OPD260221"}));
        QStringList headings;
        for (int c = 0; c < grid->columnCount(); ++c)
            headings << grid->horizontalHeaderItem(c)->text();
        QCOMPARE(headings, (QStringList{"", "Adm #", "Last Name", "First Name", "Middle Name", "Adm. Date"}));
        // Row 7 is OPD260221, shown with the surname, first name, middle name and admission date
        // of YLAGAN.
        QCOMPARE(grid->text(7, 2) + "|" + grid->text(7, 3) + "|" + grid->text(7, 4) + "|" + grid->text(7, 5),
                 "YLAGAN|TERESITA|MONTELIBANO|" + QDate::currentDate().addDays(-1).toString("MM/dd/yyyy"));
        QVERIFY(select->isEnabled());

        // Unticking the box searches again at once, over every registration.
        const QPoint tick(8, current->height() / 2);
        // The surrounding spaces are trimmed before the search, as the statement shows "OPD24".
        box->setText(" OPD24 ");
        QTest::mouseClick(current, Qt::LeftButton, {}, tick);
        QCOMPARE(t.log().last(), opdStatement("0", "1", "OPD24"));
        QCOMPARE(listed(grid), (QStringList{"OPD240301", "OPD240302"}));
        QTest::mouseClick(current, Qt::LeftButton, {}, tick);
        // Ticked again, only OPD240302, the registration without a discharge, is listed.
        QCOMPARE(t.log().last(), opdStatement("1", "1", "OPD24"));
        QCOMPARE(listed(grid), QStringList{"OPD240302"});

        // Typed in capitals; an apostrophe reaches the server intact.
        list.findChild<QComboBox*>("cmbSearchType")->setCurrentIndex(0);
        box->clear();
        QTest::keyClicks(box, "o'bri");
        QTest::keyClick(box, Qt::Key_Return);
        // Typed text is sent in capitals with the apostrophe doubled inside the literal.
        QCOMPARE(t.log().last(), opdStatement("1", "0", "O''BRI"));
        QCOMPARE(listed(grid), QStringList{"OPD240302"});

        // Nothing found: no row to select, whatever the clerk presses.
        box->setText("NOBODY");
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!select->isEnabled());
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualItemRect(grid->item(0, 0)).center());
        QVERIFY(list.isVisible());
        QVERIFY(!list.Valid);
    }

    // Down moves to the first row; Enter or a double-click selects; Esc and "&Close" select nothing.
    void selectingAndClosing_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("resultCode");
        QTest::newRow("Down, then Enter") << "enter" << true << "OPD260201";
        QTest::newRow("double-click on the second row") << "double-click" << true << "OPD260202";
        QTest::newRow("Select on the current row") << "select" << true << "OPD260201";
        QTest::newRow("Esc") << "esc" << false << "";
        QTest::newRow("Close") << "close" << false << "";
    }
    void selectingAndClosing() {
        QFETCH(QString, how);
        QFETCH(bool, valid);
        QFETCH(QString, resultCode);
        TestSession t(TestSession::Data::Demo);
        frmRegisteredOPD list;
        // "MOR" is handed over only so that the list opens with the focus in the box.
        list.PatientRecord = "MOR";
        list.show();
        list.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        auto* box = list.findChild<QLineEdit*>("txtSearch");
        auto* grid = list.findChild<Ui::ListGrid*>("grdTable");
        QVERIFY(box->hasFocus());
        list.findChild<QComboBox*>("cmbSearchType")->setCurrentIndex(1);
        box->setText("OPD2602");
        QTest::keyClick(box, Qt::Key_Return);
        if (how == "enter") {
            QTest::keyClick(box, Qt::Key_Down);
            // Down moves the focus to the grid, on data row 0.
            QVERIFY(grid->hasFocus());
            QCOMPARE(grid->currentDataRow(), 0);
            QTest::keyClick(grid, Qt::Key_Return);
        } else if (how == "double-click") {
            const QPoint cell = grid->visualItemRect(grid->item(1, 2)).center();
            // The first click makes row 1 current, so the double-click selects OPD260202.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        } else if (how == "select") {
            // After the search the current row is row 0.
            QTest::mouseClick(list.findChild<QPushButton*>("cmdSelect"), Qt::LeftButton);
        } else if (how == "esc") {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            QTest::mouseClick(list.findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
        }
        QVERIFY(!list.isVisible());
        QCOMPARE(list.Valid, valid);
        // Esc and Close leave ResultCode empty and Valid false.
        QCOMPARE(list.ResultCode, resultCode);
    }
};

TAVRIX_TEST_MAIN(TestOutpatientSearch)
#include "tst_outpatientsearch.moc"

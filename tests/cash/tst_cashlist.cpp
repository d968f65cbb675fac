// The cash patient list on the demo hospital: what it lists and searches,
// choosing a receipt, and how the receipt's details fill the request entry.

#include "cash/frmCashList.h"
#include "cash/frmCashTrans.h"
#include "tests/support/Fakes.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/ListGrid.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// The statement the list sends when it opens with an empty search. Search statements differ only
// in the second argument.
const QString kOpening = QStringLiteral("RADIOLOGY..spRadio_CashList '4',''");

// True once the dialog has become the active window.
bool show(QDialog& screen) {
    screen.show();
    screen.activateWindow();
    return QTest::qWaitForWindowActive(&screen);
}

// Each row as "OR number exam", from columns 1 and 3. The comparisons check order as well as
// content.
QStringList listed(const Ui::ListGrid* grid) {
    QStringList lines;
    for (int r = 0; r < grid->rowCount(); ++r)
        lines << grid->text(r, 1) + u' ' + grid->text(r, 3);
    return lines;
}

// The row of a receipt's exam in the list, -1 when it is not listed.
int rowOf(const Ui::ListGrid* grid, const QString& orNumber) {
    // A receipt with several exams, such as OR-104502, gives the row of its first exam.
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->text(r, 1) == orNumber)
            return r;
    return -1;
}

void doubleClick(Ui::ListGrid* grid, int row) {
    // A single click first makes the row current, then the double-click opens it, both at the
    // centre of the column 2 cell.
    const QPoint cell = grid->visualRect(grid->model()->index(row, 2)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
}

// What the request entry showed when it opened.
struct Shown {
    QStringList fields;
    // Starts at -1 so an entry with no civil-status option checked differs from option 0.
    int civilStatus = -1;
    int gridRows = 0;
};
Shown shownBy(QDialog& entry) {
    Shown s;
    // Ten fields in this order: index 3 is the hospital number and index 7 the age, which choosing
    // relies on.
    for (const char* name : {"txtSname", "txtFname", "txtMname", "txtHospNo", "txtRoomNo", "txtAdmNo",
                             "txtBirth", "txtAge", "txtDoctorID", "txtDoctor"})
        s.fields << entry.findChild<QLineEdit*>(QLatin1String(name))->text();
    // Six civil-status options, numbered 0 to 5; the last one checked wins.
    for (int i = 0; i < 6; ++i)
        if (entry.findChild<QRadioButton*>(QStringLiteral("optCivil(%1)").arg(i))->isChecked())
            s.civilStatus = i;
    // The cast relies on the dialog being the frmCashTrans that expectModal was given.
    s.gridRows = static_cast<frmCashTrans&>(entry).grid()->rowCount();
    return s;
}

} // namespace

class TestCashList : public QObject {
    Q_OBJECT

private slots:
    // Typed letters are capitals; only Enter searches, by the start of the OR number or last name.
    void search_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("lines");
        // Typed in lower case and shown in capitals; only the capitals reach the statement.
        QTest::newRow("last name") << "cruz"
                                   << "CRUZ"
                                   << "RADIOLOGY..spRadio_CashList '4','CRUZ'"
                                   << QStringList{"OR-104502 MRI007", "OR-104502 MRI017"};
        QTest::newRow("OR number") << "or-104501"
                                   << "OR-104501"
                                   << "RADIOLOGY..spRadio_CashList '4','OR-104501'"
                                   << QStringList{"OR-104501 MRI001"};
        // The apostrophe is doubled inside the statement's quotes, and the search still finds the
        // receipt added for that patient.
        QTest::newRow("an apostrophe reaches the server")
            << "o'brien"
            << "O'BRIEN"
            << "RADIOLOGY..spRadio_CashList '4','O''BRIEN'" << QStringList{"OR-200001 MRI007"};
        QTest::newRow("nothing found empties the list")
            << "zz"
            << "ZZ"
            << "RADIOLOGY..spRadio_CashList '4','ZZ'" << QStringList{};
    }
    void search() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, statement);
        QFETCH(QStringList, lines);
        TestSession t(TestSession::Data::Demo);
        // Adds a receipt paid at 13:00 today with one MRI line. It is listed first, and it gives
        // the apostrophe search its match.
        t.run("INSERT INTO BILLING..tbCashReceipt (ORNumber, HospNum, IDNum, RoomID, PaidDate) "
              "VALUES ('OR-200001', '000111', '260111', '302', datetime(getdate(), 'start of day', '+13 "
              "hours'));"
              "INSERT INTO BILLING..tbCashReceiptDetail (ORNumber, LineNo, RevenueID, ItemID, Description, "
              "Price, "
              "Quantity, Amount) VALUES ('OR-200001', 1, 'MI', 'MRI007', 'MRI KNEE (RIGHT)', 8800, 1, 8800)");
        // Cleared before the list is built, so the log then holds only the opening statement.
        t.clearLog();
        frmCashList list;
        QVERIFY(show(list));
        auto* box = list.findChild<QLineEdit*>("txtSearch");
        auto* grid = list.findChild<Ui::ListGrid*>("grdList");
        QCOMPARE(t.log(), QStringList{kOpening});
        QCOMPARE(listed(grid), QStringList({"OR-200001 MRI007", "OR-104503 MRI009", "OR-104502 MRI007",
                                            "OR-104502 MRI017", "OR-104501 MRI001"}));
        QVERIFY(box->hasFocus());
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), shown);
        // Typing alone sends nothing; only Return runs the search.
        QCOMPARE(t.log(), QStringList{kOpening}); // typing alone searches nothing
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(t.log(), QStringList({kOpening, statement}));
        QCOMPARE(listed(grid), lines);
        QVERIFY(list.isVisible());
        // Down moves focus from the box into the list.
        QTest::keyClick(box, Qt::Key_Down);
        QVERIFY(grid->hasFocus());
    }

    // Double-click or Enter on a line: the list closes keeping the receipt, the
    // details are read and the request entry opens with the patient.
    void choosing_data() {
        QTest::addColumn<QString>("orNumber");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("civilStatus");
        QTest::newRow("a walk-in, double-click")
            << "OR-104502" << false << "Radiology..spMRI_CashPatientDetails 'T000002' , 'OR-104502'"
            << QStringList{"CRUZ",    "MARIBEL",    "DELOS SANTOS", "T000002", "OPD",
                           "T000002", "01/08/1991", QString(),      "1003",    "DR. FERNANDO GONZALES"}
            << 1;
        QTest::newRow("a registered out-patient, Enter")
            << "OR-104503" << true << "Radiology..spMRI_CashPatientDetails '000123' , 'OR-104503'"
            << QStringList{"JIMENEZ",   "ROSALINDA",  "PATRIMONIO", "000123", "OPD",
                           "OPD260203", "12/24/1967", QString(),    "1001",   "DR. RAMON AQUINO"}
            << 2;
    }
    void choosing() {
        QFETCH(QString, orNumber);
        QFETCH(bool, byEnter);
        QFETCH(QString, details);
        QFETCH(QStringList, fields);
        QFETCH(int, civilStatus);
        TestSession t(TestSession::Data::Demo);
        ScriptedPrompts prompts;
        Shown shown;
        bool listWasClosed = false;
        frmCashList list;
        prompts.expectModal("frmCashTrans", [&](QDialog& entry) {
            // Read when the entry opens, to show the list was hidden before the entry appeared.
            listWasClosed = !list.isVisible();
            entry.show();
            shown = shownBy(entry);
            return int(QDialog::Rejected);
        });
        QVERIFY(show(list));
        auto* grid = list.findChild<Ui::ListGrid*>("grdList");
        const int row = rowOf(grid, orNumber);
        QVERIFY(row >= 0);
        t.clearLog();
        // Enter needs the grid focused and the row current; the other path uses doubleClick.
        if (byEnter) {
            grid->setFocus();
            grid->setCurrentDataRow(row);
            QTest::keyClick(grid, Qt::Key_Return);
        } else {
            doubleClick(grid, row);
        }
        VERIFY_PROMPTS(prompts);
        QVERIFY(listWasClosed);
        // The closed list still exposes the chosen receipt and hospital number.
        QCOMPARE(list.ORNumber, orNumber);
        QCOMPARE(list.HospNum, fields[3]);
        QCOMPARE(t.log().value(0), details);
        // The server works the age out from the birth date, so it changes with today. The expected
        // list takes what the screen showed, and the check below still requires a non-empty age.
        if (fields[7].isEmpty()) // the age the server works out from the birth date
            fields[7] = shown.fields.value(7);
        QCOMPARE(shown.fields, fields);
        QVERIFY(!fields[7].isEmpty());
        QCOMPARE(shown.civilStatus, civilStatus);
        // The entry's grid is filled from the receipt's lines.
        QVERIFY(shown.gridRows >= 2);
    }

    // A walk-in's civil status is read from CivilStatusId, anyone else's from
    // CivilStatus; a value outside 0 to 5 leaves "Single".
    void civilStatus_data() {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("civilStatus");
        QTest::addColumn<QString>("civilStatusId");
        QTest::addColumn<int>("chosen");
        QTest::newRow("walk-in: CivilStatusId") << "T000002"
                                                << "2"
                                                << "4" << 4;
        QTest::newRow("registered: CivilStatus") << "000123"
                                                 << "2"
                                                 << "4" << 2;
        QTest::newRow("walk-in, 7: Single stays") << "T000002"
                                                  << "3"
                                                  << "7" << 1;
        QTest::newRow("registered, 7: Single stays") << "000123"
                                                     << "7"
                                                     << "5" << 1;
        QTest::newRow("registered, child") << "000113"
                                           << "0"
                                           << "" << 0;
    }
    void civilStatus() {
        QFETCH(QString, hospNum);
        QFETCH(QString, civilStatus);
        QFETCH(QString, civilStatusId);
        QFETCH(int, chosen);
        TestSession t(TestSession::Data::Demo);
        // Details row built in memory with the column names the entry reads. BirthDate is an
        // invalid QVariant, and Sex is "F".
        const ResultSet details({"FirstName", "LastName", "MiddleName", "HospNum", "Room", "OpdNo",
                                 "CivilStatus", "CivilStatusId", "BirthDate", "Age", "Sex", "Requestdocid",
                                 "Doctorname"},
                                {{"MARIBEL", "CRUZ", "", hospNum, "OPD", hospNum, civilStatus, civilStatusId,
                                  QVariant(), "35", "F", "1003", "DR. FERNANDO GONZALES"}},
                                true);
        frmCashTrans entry;
        // Static: fills the entry straight from the row, with no list or server involved, before
        // the entry is shown.
        frmCashList::fillRequestEntry(entry, details.first());
        QVERIFY(show(entry));
        QVERIFY(entry.findChild<QRadioButton*>(QStringLiteral("optCivil(%1)").arg(chosen))->isChecked());
        QVERIFY(entry.findChild<QRadioButton*>("optSex(1)")->isChecked()); // the details' "F"
    }

    // The entry shows the patient's own sex, from the receipt's details, and
    // address, from the patient's master data read next; not Male and no address.
    void sexAndAddress_data() {
        QTest::addColumn<QString>("orNumber");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<int>("sex"); // the option checked: 0 Male, 1 Female
        QTest::addColumn<QStringList>("address");
        QTest::newRow("a walk-in woman")
            << "OR-104502"
            << "T000002" << 1 << QStringList{"3 Bonifacio Drive", "Baybay", "GUIMBAL, ILOILO"};
        QTest::newRow("a walk-in man")
            << "OR-104501"
            << "T000001" << 0 << QStringList{"12 Zamora Street", "Concepcion", "ILOILO CITY, ILOILO"};
        QTest::newRow("a registered out-patient woman")
            << "OR-104503"
            << "000123" << 1 << QStringList{"8 Timawa Street", "Molo", "ILOILO CITY, ILOILO"};
    }
    void sexAndAddress() {
        QFETCH(QString, orNumber);
        QFETCH(QString, hospNum);
        QFETCH(int, sex);
        QFETCH(QStringList, address);
        TestSession t(TestSession::Data::Demo);
        ScriptedPrompts prompts;
        int checkedSex = -1;
        QStringList shownAddress;
        prompts.expectModal("frmCashTrans", [&](QDialog& entry) {
            entry.show();
            for (int i = 0; i < 2; ++i)
                if (entry.findChild<QRadioButton*>(QStringLiteral("optSex(%1)").arg(i))->isChecked())
                    checkedSex = i;
            for (const char* name : {"txtStreet", "txtBarangay", "txtTown"})
                shownAddress << entry.findChild<QLineEdit*>(QLatin1String(name))->text();
            return int(QDialog::Rejected);
        });
        frmCashList list;
        QVERIFY(show(list));
        auto* grid = list.findChild<Ui::ListGrid*>("grdList");
        t.clearLog();
        doubleClick(grid, rowOf(grid, orNumber));
        VERIFY_PROMPTS(prompts);
        // The details are read first, then the patient's master data, where the address comes
        // from.
        QCOMPARE(t.log().mid(0, 2),
                 QStringList({"Radiology..spMRI_CashPatientDetails '" + hospNum + "' , '" + orNumber + "'",
                              "RADIOLOGY..spRadio_PatientInfo '" + hospNum + "'"}));
        QCOMPARE(checkedSex, sex);
        QCOMPARE(shownAddress, address);
    }

    // The receipt changed hands after it was listed: the details find no row, and
    // the entry still opens, empty, with the receipt's lines.
    void noDetailsRow() {
        TestSession t(TestSession::Data::Demo);
        ScriptedPrompts prompts;
        Shown shown;
        prompts.expectModal("frmCashTrans", [&](QDialog& entry) {
            entry.show();
            shown = shownBy(entry);
            return int(QDialog::Rejected);
        });
        frmCashList list;
        QVERIFY(show(list));
        auto* grid = list.findChild<Ui::ListGrid*>("grdList");
        // After listing, the receipt moves to another hospital number. The details call, still
        // made with the listed number, finds no row.
        t.run("UPDATE BILLING..tbCashReceipt SET HospNum = 'T000003' WHERE ORNumber = 'OR-104502'");
        doubleClick(grid, rowOf(grid, "OR-104502"));
        VERIFY_PROMPTS(prompts);
        // The list keeps the number it listed, not the one the receipt now has.
        QCOMPARE(list.HospNum, QStringLiteral("T000002"));
        // With no details row, all ten fields stay empty, option 1 stays checked, and the grid
        // still shows the receipt's three lines.
        QCOMPARE(shown.fields, QStringList(10, QString()));
        QCOMPARE(shown.civilStatus, 1);
        QCOMPARE(shown.gridRows, 3);
    }

    // An empty list: a double-click or Enter chooses nothing and opens nothing.
    void emptyListChoosesNothing() {
        TestSession t(TestSession::Data::Demo);
        // Marking every detail line served empties the list.
        t.run("UPDATE BILLING..tbCashReceiptDetail SET Served = 1");
        frmCashList list;
        QVERIFY(show(list));
        auto* grid = list.findChild<Ui::ListGrid*>("grdList");
        QCOMPARE(grid->rowCount(), 0);
        t.clearLog();
        // Fixed point inside the empty viewport, where no row lies.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(40, 10));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(40, 10));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(list.isVisible());
        QVERIFY(list.ORNumber.isEmpty());
        // Nothing is logged, no receipt is kept, and the list stays open.
        QVERIFY(t.log().isEmpty());
    }
};

// The class is declared in this .cpp, so its meta-code comes from tst_cashlist.moc included after
// it.
TAVRIX_TEST_MAIN(TestCashList)
#include "tst_cashlist.moc"

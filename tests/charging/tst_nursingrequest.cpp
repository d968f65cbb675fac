// The pending-request list on the demo hospital: how it shows the requests,
// what processing a request hands over to the in-patient and out-patient
// entry screens and what their save then posts, revoking, and the request form.

#include "charging/frmInPatient.h"
#include "charging/frmNursingRequest.h"
#include "charging/frmOutPatient.h"
#include "data/SessionContext.h"
#include "data/ValueText.h"
#include "reporting/ReportDocument.h"
#include "reporting/Reports.h"
#include "reporting/frmReport.h"
#include "tests/support/ChargingDemo.h"
#include "tests/support/Fakes.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/ChargeGrid.h"
#include "ui/ListGrid.h"
#include "ui/PatientPanel.h"
#include "ui/ScreenPlacement.h"
#include "ui/Twips.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// Caption expected on the save and refusal messages that the entry screens raise.
const QString kTitle = QStringLiteral("Tavrix MRI");

// A fresh demo hospital, a window standing for the main window, and the list
// opened beside it as the main window opens it.
struct Fixture : ChargingDemo {
    // Plain widget standing for the main window. The list, the entry screens and the work area are
    // all made its children, so findChild on it locates an open in-patient screen.
    QWidget mainWindow;
    // QPointer because the list deletes itself on closing; isNull is how the tests see it has
    // gone.
    QPointer<frmNursingRequest> list;

    // Shows the list; fixture statements run first.
    bool open(const QString& fixture = {}) {
        // Fixture statements run before the list is built, so the list loads the changed rows.
        if (!fixture.isEmpty())
            t.run(fixture);
        mainWindow.resize(400, 300);
        mainWindow.show();
        list = new frmNursingRequest(&mainWindow);
        Ui::showModeless(list);
        // Returns false if the list never gets exposed, which makes the callers' QVERIFY stop the
        // test.
        return QTest::qWaitForWindowExposed(list.data());
    }
    Ui::ListGrid* grid() const { return list->list(); }
    QPushButton* button(const char* name) const { return list->findChild<QPushButton*>(QLatin1String(name)); }
    // The row of a request by its patient key and exam, or -1.
    int row(const QString& idNum, const QString& code) const {
        // Matches column 1 (patient key) and column 5 (exam code) of the loaded rows. The first
        // match wins and -1 means none; processing asserts the row exists, the other tests use it
        // as is.
        const ResultSet& rows = grid()->rows();
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.text(r, 1) == idNum && rows.text(r, 5) == code)
                return r;
        return -1;
    }
    QStringList requestIds() const {
        QStringList ids;
        // Column 24 holds the request id. The ids are read in display order, so the tests can
        // compare sequences such as "1 2 3 6 7 8".
        for (int r = 0; r < grid()->rowCount(); ++r)
            ids << grid()->text(r, 24);
        return ids;
    }
    // A double-click on the row, or Enter with the row current.
    void process(int row, const QString& how) {
        // The row is made current for both routes, since Enter acts on the current row. The
        // double-click route first single-clicks the cell in column 3, then double-clicks the same
        // point.
        grid()->setCurrentDataRow(row);
        if (how == "Enter") {
            QTest::keyClick(grid(), Qt::Key_Return);
            return;
        }
        const QRect cell = grid()->visualRect(grid()->model()->index(row, 3));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Returns null once the screen has been deleted, which the QTRY checks rely on.
    frmInPatient* inPatient() const { return mainWindow.findChild<frmInPatient*>(); }
};

// What an entry screen shows after the list has handed a request over.
template <typename Entry> QStringList shown(Entry& screen) {
    // A box that is not on the screen reads as "-", so screens without some field still yield a
    // comparable line.
    const auto text = [&](const char* name) {
        const auto* box = screen.template findChild<QLineEdit*>(QLatin1String(name));
        return box ? box->text() : QStringLiteral("-");
    };
    const Ui::PatientPanel* p = screen.patient();
    // The civil status is the index of the checked option among six; the last checked wins, and -1
    // means none is checked.
    int civil = -1;
    for (int i = 0; i < 6; ++i)
        if (p->civilOption(i)->isChecked())
            civil = i;
    const Ui::ChargeGrid* g = screen.grid();
    QStringList row;
    // Reads columns 1 to 6 of grid row 1, then adds the row count, so a grid with extra rows fails
    // the comparison.
    for (int c = 1; c <= 6; ++c)
        row << g->text(1, c);
    // Eight strings, in the same order as the expected lists in processing_data. The last one ends
    // in "ward" or "direct" depending on the screen's NursingRequest flag.
    return {
        QString::fromLatin1(screen.metaObject()->className()).section("::", -1),
        QStringList{text("txtSname"), text("txtFname"), text("txtMname")}.join(u'|'),
        QStringList{text("txtHospNo"), text("txtAdmNo"), text("txtRoomNo"), text("txtAdmDate")}.join(u'|'),
        QStringList{text("txtBirth"), p->isMale() ? "Male" : "Female", QString::number(civil)}.join(u'|'),
        text("txtDoctorID") + u'|' + text("txtDoctor"),
        row.join(u'|') + QStringLiteral(" rows %1").arg(g->rowCount()),
        QStringLiteral("grid %1, names %2, total %3")
            .arg(g->isEnabled() ? "open" : "read-only", p->lastName()->isEnabled() ? "open" : "locked",
                 text("txtTotal")),
        screen.RequestingNurse + u'|' + screen.RequestReference + u'|' + screen.NursingRemarks + u'|' +
            screen.IDNum + (screen.NursingRequest ? "|ward" : "|direct")};
}

} // namespace

class TestNursingRequest : public QObject {
    Q_OBJECT

private slots:
    // Checks the list's window kind, its captions, its columns and the order of the requests right
    // after loading.
    void listLayout() {
        Fixture f;
        QVERIFY(f.open());
        QCOMPARE(f.list->windowTitle(), QStringLiteral("Pending Requests"));
        QVERIFY(f.list->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(!f.list->isModal());
        QCOMPARE(f.list->findChild<QLabel*>("lblHint")->text(),
                 QStringLiteral("Double-click on the patient you want to process."));
        QCOMPARE(f.button("cmdPrint")->text(), QStringLiteral("&Print RequestForm"));
        QCOMPARE(f.button("cmdCancel")->text(), QStringLiteral("&Cancel Request"));
        QCOMPARE(f.button("cmdClose")->text(), QStringLiteral("&Close"));
        Ui::ListGrid* g = f.grid();
        // The grid has 29 columns; the loops start at 1, so column 0 is never checked, and the
        // twelve shown headings are compared in order.
        QCOMPARE(g->columnCount(), 29);
        QStringList shownColumns;
        for (int c = 1; c < g->columnCount(); ++c)
            if (!g->isColumnHidden(c))
                shownColumns << g->horizontalHeaderItem(c)->text();
        QCOMPARE(shownColumns, (QStringList{"Adm./OPD No.", "Last Name", "First Name", "Exam", "Requested",
                                            "Room", "Remarks", "Request ID", "Requesting Nurse", "Station",
                                            "Account", "Reference"}));
        // Widths are given in twips and converted by Ui::twips, so the comparison holds at any
        // screen density.
        QCOMPARE(g->columnWidth(9), Ui::twips(2100));
        QVERIFY(g->columnWidth(22) >= Ui::twips(5000));
        // Every heading is shown whole, although the columns are wider together than the window.
        const int margins =
            2 * g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g->horizontalHeader());
        for (int c = 1; c < g->columnCount(); ++c) {
            const QString heading = g->horizontalHeaderItem(c)->text();
            if (!g->isColumnHidden(c))
                QVERIFY2(g->columnWidth(c) >=
                             g->horizontalHeader()->fontMetrics().horizontalAdvance(heading) + margins,
                         qPrintable(heading));
        }
        // Only requests 1, 2, 3, 6, 7 and 8 are pending in the demo data, and the first row is
        // current after loading.
        QCOMPARE(f.requestIds(), (QStringList{"1", "2", "3", "6", "7", "8"}));
        QCOMPARE(g->currentDataRow(), 0);
        const int zamora = f.row("OPD260207", "MRI001");
        // Column 22 holds the remarks, shown in full.
        QCOMPARE(g->text(zamora, 22),
                 QStringLiteral("Recurrent headaches; the patient's MRA follows the plain study."));
    }

    // Type "I" opens the in-patient screen beside the main window; any other type the out-patient screen,
    // modal. Either way filled from the row, its patient locked and the grid holding only the request.
    void processing_data() {
        // Each row gives optional setup SQL, the request's row key, how it is processed, and the
        // eight strings shown() must return.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("in-patient, double-click")
            << ""
            << "260107"
            << "MRI021"
            << "double-click"
            << QStringList{
                   "frmInPatient",
                   "AGUILAR|MANUEL|RIVERA",
                   "000107|260107|PRV-1|<admitted>",
                   "08/09/1966|Male|2",
                   "1009|DR. SALAZAR, MIGUEL",
                   "MI|MRI021|MRI CARDIAC|17100.00|1|17100.00 rows 1",
                   "grid read-only, names locked, total 17100.00",
                   "RN JOY ABELLA|WR-2601-0041|Patient on telemetry; bring portable monitor.|260107|ward"};
        QTest::newRow("HMO out-patient, Enter")
            << ""
            << "OPD260206"
            << "MRI007"
            << "Enter"
            << QStringList{"frmOutPatient",
                           "UY|KENNETH|LIM",
                           "000126|OPD260206|OPD|-",
                           "03/21/1995|Male|1",
                           "1010|DR. OCAMPO, DIANA",
                           "MI|MRI007|MRI KNEE (RIGHT)|8400.00|1|8400.00 rows 1",
                           "grid read-only, names locked, total 8400.00",
                           "RN LIZA TAN|OC-2601-0107|Sports injury, right knee.|OPD260206|ward"};
        QTest::newRow("the second of two exams under one reference")
            << ""
            << "OPD260207"
            << "MRI012"
            << "double-click"
            << QStringList{
                   "frmOutPatient",
                   "ZAMORA|EVANGELINE|PASCUAL",
                   "000127|OPD260207|OPD|-",
                   "10/31/1987|Female|2",
                   "1002|DR. MENDOZA, ELENA",
                   "MI|MRI012|MR ANGIOGRAPHY (BRAIN)|13000.00|1|13000.00 rows 1",
                   "grid read-only, names locked, total 13000.00",
                   "RN MAY DE LEON|OC-2601-0115|Recurrent headaches; the patient's MRA follows the plain "
                   "study.|OPD260207|ward"};
        // The amount is set to 3000 for two units, so the screen derives a unit price of 3000 / 2
        // = 1500.00 and keeps the amount as the line total.
        QTest::newRow("2 exams amounting to 3000.00")
            << "UPDATE RADIOLOGY..tbNurseRequest SET Amount = 3000 WHERE RequestRef = 'OC-2601-0116'"
            << "OPD260201"
            << "MRI018"
            << "Enter"
            << QStringList{"frmOutPatient",
                           "MORALES|BEATRIZ|SY",
                           "000121|OPD260201|OPD|-",
                           "04/03/1972|Female|2",
                           "1003|DR. GONZALES, FERNANDO",
                           "MI|MRI018|MRI WRIST|1500.00|2|3000.00 rows 1",
                           "grid read-only, names locked, total 3000.00",
                           "RN LIZA TAN|OC-2601-0116|Both wrists; take the left wrist's cast off before the "
                           "scan.|OPD260201|ward"};
        // With quantity 0 no unit price is derived, so that cell stays empty and the line and
        // screen total fall back to the stored amount, 16000.00.
        QTest::newRow("quantity 0: no unit price")
            << "UPDATE RADIOLOGY..tbNurseRequest SET Quantity = 0 WHERE RequestRef = 'OC-2601-0116'"
            << "OPD260201"
            << "MRI018"
            << "Enter"
            << QStringList{"frmOutPatient",
                           "MORALES|BEATRIZ|SY",
                           "000121|OPD260201|OPD|-",
                           "04/03/1972|Female|2",
                           "1003|DR. GONZALES, FERNANDO",
                           "MI|MRI018|MRI WRIST||0|16000.00 rows 1",
                           "grid read-only, names locked, total 16000.00",
                           "RN LIZA TAN|OC-2601-0116|Both wrists; take the left wrist's cast off before the "
                           "scan.|OPD260201|ward"};
        // An empty PatientType still opens the out-patient screen. The doubled quotes in the SQL
        // store single apostrophes, and the backtick in the remarks is expected to show as an
        // apostrophe.
        QTest::newRow("no type, apostrophes")
            << "INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AdmDate, OPDStatus, AccountNum, "
               "DoctorID) "
               "VALUES ('OPD260299', '000111', getdate(), 'A', 'C001', '1011');"
               "INSERT INTO RADIOLOGY..tbNurseRequest (RevenueID, PatientType, HospNum, IDNum, ItemID, "
               "Quantity, "
               "Amount, DoctorID, RequestingNurse, Remarks, RequestRef, RequestDate) VALUES ('MI', '', "
               "'000111', "
               "'OPD260299', 'MRI009', 1, 8500, '1011', 'RN O''HARA', 'Patient`s own MRI, Dr. D''Angelo''s "
               "note', 'OC-2601-0199', getdate())"
            << "OPD260299"
            << "MRI009"
            << "double-click"
            << QStringList{"frmOutPatient",
                           "O'BRIEN|PATRICK|JAMES",
                           "000111|OPD260299|OPD|-",
                           "10/10/1978|Male|2",
                           "1011|DR. D'ANGELO, MARCO",
                           "MI|MRI009|MRI SHOULDER|8500.00|1|8500.00 rows 1",
                           "grid read-only, names locked, total 8500.00",
                           "RN O'HARA|OC-2601-0199|Patient's own MRI, Dr. D'Angelo's note|OPD260299|ward"};
    }
    void processing() {
        QFETCH(QString, fixture);
        QFETCH(QString, idNum);
        QFETCH(QString, code);
        QFETCH(QString, how);
        QFETCH(QStringList, expected);
        Fixture f;
        QVERIFY(f.open(fixture));
        const int row = f.row(idNum, code);
        QVERIFY(row >= 0);
        // The in-patient admission date is only known at run time, so it is read from the patient
        // table and formatted as a US date into the placeholder.
        if (expected.first() == "frmInPatient")
            expected[2].replace(
                "<admitted>",
                ValueText::usDate(ValueText::dateTime(f.t.scalar(
                    "SELECT AdmDate FROM PATIENT_DATA..tbPatient WHERE IDNum = '" + idNum + "'"))));
        QStringList seen;
        QWidget* parent = nullptr;
        const bool outPatient = expected.first() == "frmOutPatient";
        // Only the out-patient screen is modal and needs a scripted handler. The in-patient screen
        // is inspected after process returns.
        if (outPatient)
            f.prompts.expectModal("frmOutPatient", [&](QDialog& d) {
                d.show();
                seen = shown(static_cast<frmOutPatient&>(d));
                parent = d.parentWidget();
                // Rejected closes the screen without saving anything.
                return int(QDialog::Rejected);
            });
        f.process(row, how);
        VERIFY_PROMPTS(f.prompts); // the out-patient screen modal, the in-patient one not
        if (!outPatient) {
            frmInPatient* screen = f.inPatient();
            QVERIFY(screen);
            QVERIFY(screen->isVisible());
            QVERIFY(!screen->isModal());
            // WA_DeleteOnClose is why closing the screen makes inPatient() return null, which the
            // QTRY below waits for.
            QVERIFY(screen->testAttribute(Qt::WA_DeleteOnClose));
            seen = shown(*screen);
            parent = screen->parentWidget();
            QTest::mouseClick(screen->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
            QTRY_VERIFY(!f.inPatient()); // deleted on closing
        }
        QCOMPARE(seen, expected);
        // Either screen is parented to the main window, not to the list, which closes as the
        // screen opens.
        QCOMPARE(parent, &f.mainWindow);
        QTRY_VERIFY(f.list.isNull()); // the list closed as the screen opened
    }

    // The ward's request is posted with what its row holds (quantity, amount) and the ward's own
    // reference; the request is then served and leaves the list. One of two exams under a
    // reference leaves the other waiting.
    void wardRequestIsPosted_data() {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("listedAfter");
        QTest::newRow("in-patient")
            << "260107"
            << "MRI021"
            << "WR-2601-0041"
            << QStringList{"RADIOLOGY..spMRI_SaveInCharge '260107','MRI021','MRI "
                           "CARDIAC','1','17100.00','000107',"
                           "'1009','PRV-1','E0101','C1001S','','','','','','','', 'WR-2601-0041'",
                           "RADIOLOGY..spMRI_InNurseUpdate '000107','260107','MRI021','MI'"}
            << "2 3 6 7 8";
        QTest::newRow("out-patient, 2 of one exam")
            << "OPD260201"
            << "MRI018"
            << "OC-2601-0116"
            << QStringList{"RADIOLOGY..spMRI_SaveOutCharge "
                           "'OPD260201','MRI018','2','16000.00','000121','1003',"
                           "'E0101','C1001S','OPD','','','','','','','', 'OC-2601-0116','MI'",
                           "RADIOLOGY..spMRI_InNurseUpdate '000121','OPD260201','MRI018','MI'"}
            << "1 2 3 6 7";
        QTest::newRow("out-patient, one of two exams")
            << "OPD260207"
            << "MRI001"
            << "OC-2601-0115"
            << QStringList{"RADIOLOGY..spMRI_SaveOutCharge "
                           "'OPD260207','MRI001','1','8500.00','000127','1002',"
                           "'E0101','C1001S','OPD','','','','','','','', 'OC-2601-0115','MI'",
                           "RADIOLOGY..spMRI_InNurseUpdate '000127','OPD260207','MRI001','MI'"}
            << "1 2 3 7 8";
    }
    void wardRequestIsPosted() {
        QFETCH(QString, idNum);
        QFETCH(QString, code);
        QFETCH(QString, reference);
        QFETCH(QStringList, statements);
        QFETCH(QString, listedAfter);
        Fixture f;
        QVERIFY(f.open());
        // The request id is captured before processing, because the row leaves the list once the
        // save serves it.
        const QString requestId = f.grid()->text(f.row(idNum, code), 24);
        // Clearing the log here leaves only the statements sent from the save onward for
        // comparison.
        f.t.clearLog();
        // Registers the expected saved message first, then clicks cmdSave; the click blocks until
        // that message box is answered.
        const auto save = [&](QDialog& screen, const QString& saved) {
            f.prompts.expect(kTitle, saved);
            QTest::mouseClick(screen.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
        };
        // Only the in-patient key appears in the data rows, so that key decides which route is
        // taken.
        const bool inPatient = idNum == "260107";
        if (!inPatient)
            f.prompts.expectModal("frmOutPatient", [&](QDialog& d) {
                d.show();
                save(d, "Requests have been saved.");
                return d.result();
            });
        f.process(f.row(idNum, code), "Enter");
        if (inPatient) {
            save(*f.inPatient(), "Saving completed...");
            QTRY_VERIFY(!f.inPatient());
        }
        VERIFY_PROMPTS(f.prompts);
        QStringList posted;
        // Only the save and nurse-update procedure calls are kept, in the order they were sent, so
        // other queries logged by the screens do not matter.
        for (const QString& s : f.t.log())
            if (s.startsWith("RADIOLOGY..spMRI_Save") || s.startsWith("RADIOLOGY..spMRI_InNurseUpdate"))
                posted << s;
        QCOMPARE(posted, statements);
        QCOMPARE(f.t.scalar("SELECT Status FROM RADIOLOGY..tbNurseRequest WHERE RequestID = " + requestId),
                 QStringLiteral("S"));
        // The posted request row carries the ward's reference and the nurse request id, with
        // status W.
        QCOMPARE(f.t.scalar("SELECT RequestRef || ':' || NurseRequestID || ':' || Status FROM "
                            "RADIOLOGY..tbMRIRequest WHERE RefNum = 'C1001S'"),
                 reference + u':' + requestId + QStringLiteral(":W"));
        QTRY_VERIFY(f.list.isNull());
        // Reopened to see the list as the main window would show it next. In the one-of-two case
        // only request 6 leaves, and 7 under the same reference stays listed.
        QVERIFY(f.open()); // the main window opens it again
        QCOMPARE(f.requestIds().join(u' '), listedAfter);
    }

    // Either entry screen opens inside the main window's work area, clear of
    // the bars around it; a work area smaller than the screen (a laptop's
    // display) makes the screen as small as the area.
    void entryScreenSitsInTheWorkArea_data() {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QSize>("area");
        QTest::newRow("in-patient, room to spare") << "260107"
                                                   << "MRI021" << QSize(1100, 760);
        QTest::newRow("in-patient, a laptop's work area") << "260107"
                                                          << "MRI021" << QSize(960, 600);
        QTest::newRow("out-patient, room to spare") << "OPD260206"
                                                    << "MRI007" << QSize(1100, 760);
        QTest::newRow("out-patient, a laptop's work area") << "OPD260206"
                                                           << "MRI007" << QSize(960, 600);
    }
    void entryScreenSitsInTheWorkArea() {
        QFETCH(QString, idNum);
        QFETCH(QString, code);
        QFETCH(QSize, area);
        Fixture f;
        QVERIFY(f.open());
        // The main window's bars: menu and notices above, the group bar at the left, the status line below.
        f.mainWindow.setGeometry(20, 20, area.width() + 180, area.height() + 130);
        auto* workArea = new QWidget(&f.mainWindow);
        // Given the Ui::WorkAreaName object name, so the placement code takes this widget as the
        // area.
        workArea->setObjectName(QLatin1String(Ui::WorkAreaName));
        workArea->setGeometry(160, 100, area.width(), area.height());
        workArea->show();
        // The area is turned into global coordinates, because frameGeometry of a top-level window
        // is global.
        const QRect inside(workArea->mapToGlobal(QPoint(0, 0)), workArea->size());
        QRect placed;
        if (idNum.startsWith("OPD"))
            f.prompts.expectModal("frmOutPatient", [&](QDialog& d) {
                d.show();
                placed = d.frameGeometry();
                return int(QDialog::Rejected);
            });
        f.process(f.row(idNum, code), "Enter");
        VERIFY_PROMPTS(f.prompts);
        if (!idNum.startsWith("OPD")) {
            QVERIFY(f.inPatient());
            placed = f.inPatient()->frameGeometry();
            f.inPatient()->close();
        }
        QVERIFY2(inside.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5,%6 %7x%8")
                                                         .arg(placed.x())
                                                         .arg(placed.y())
                                                         .arg(placed.width())
                                                         .arg(placed.height())
                                                         .arg(inside.x())
                                                         .arg(inside.y())
                                                         .arg(inside.width())
                                                         .arg(inside.height())));
        // The size is 980x660 bounded by the area: 1100x760 keeps 980x660, while 960x600 gives
        // 960x600.
        QCOMPARE(placed.size(), QSize(980, 660).boundedTo(area));
        // Centred across the area's width.
        QCOMPARE(placed.left() - inside.left(), (inside.width() - placed.width()) / 2);
    }

    // The list itself opens inside the work area too, as small as the area
    // when the area is smaller (it is 1280 wide of its own).
    void listSitsInTheWorkArea() {
        TestSession t(TestSession::Data::Demo);
        QWidget mainWindow;
        mainWindow.setGeometry(20, 20, 1200, 800);
        auto* workArea = new QWidget(&mainWindow);
        workArea->setObjectName(QLatin1String(Ui::WorkAreaName));
        // The area is 1020 wide, narrower than the list's own width, so the list must shrink to
        // fit inside it.
        workArea->setGeometry(160, 100, 1020, 640);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        const QRect inside(workArea->mapToGlobal(QPoint(0, 0)), workArea->size());
        QPointer<frmNursingRequest> list = new frmNursingRequest(&mainWindow);
        Ui::showModeless(list);
        QVERIFY(QTest::qWaitForWindowExposed(list.data()));
        QVERIFY2(inside.contains(list->frameGeometry()),
                 qPrintable(QStringLiteral("%1 x %2").arg(list->width()).arg(list->height())));
        list->close();
    }

    // The same ward request opened twice from the list brings the window
    // already open to the front: there is never a second copy to save again.
    void sameRequestOpensOneWindow() {
        Fixture f;
        QVERIFY(f.open());
        const int row = f.row("260107", "MRI021");
        f.process(row, "Enter");
        QPointer<frmInPatient> first = f.inPatient();
        QVERIFY(first);
        // The list closes as the screen opens and is reopened below, as the main window would.
        QTRY_VERIFY(f.list.isNull());
        QVERIFY(f.open());
        f.process(f.row("260107", "MRI021"), "Enter");
        QTRY_VERIFY(f.list.isNull());
        // Exactly one in-patient child after the second processing, and it is the first window,
        // still visible.
        QCOMPARE(f.mainWindow.findChildren<frmInPatient*>().size(), 1);
        QVERIFY(first && first->isVisible());
        first->close();
    }

    // Another workstation charges the ward request while it is open here:
    // Save is refused by the server naming that slip, nothing of this slip is
    // posted, and the screen keeps the entry.
    void requestChargedElsewhereIsRefused() {
        Fixture f;
        QVERIFY(f.open());
        f.process(f.row("260107", "MRI021"), "Enter");
        QPointer<frmInPatient> screen = f.inPatient();
        QVERIFY(screen);
        // A second user on its own connection posts the same ward request under a different slip,
        // before this screen saves.
        auto other = f.t.newUser(QStringLiteral("E0102"), QStringLiteral("MARIA L. REYES"));
        other->sqlconnection().execute(
            "RADIOLOGY..spMRI_SaveInCharge '260107','MRI021','MRI CARDIAC','1','17100.00',"
            "'000107','1009','PRV-1','E0102','C0999S','','','','','','','', "
            "'WR-2601-0041'");
        other->sqlconnection().execute("RADIOLOGY..spMRI_InNurseUpdate '000107','260107','MRI021','MI'");
        // The slip this screen would use is read from the slip counter and formatted C<number>S,
        // as the refusal message names it.
        const QString slip = f.t.scalar("SELECT 'C' || CSlip || 'S' FROM RADIOLOGY..tbMRIRequestNum");
        f.prompts.expect(kTitle,
                         QStringLiteral("Charge slip %1 was not saved.\nLine 1 (MI MRI021 MRI CARDIAC) could "
                                        "not be posted:\nThis ward request was charged meanwhile on slip "
                                        "C0999S.\n\nNothing of this slip was posted; the entries are still "
                                        "on the screen.")
                             .arg(slip));
        QTest::mouseClick(screen->findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);
        QVERIFY(screen && screen->isVisible());
        // The entry stays on the grid, so the clerk can act on it after the refusal.
        QCOMPARE(screen->grid()->text(1, 2), QStringLiteral("MRI021"));
        // Only the other workstation's line exists under the ward reference; nothing from this
        // screen was posted.
        QCOMPARE(f.t.scalar("SELECT count(*) FROM RADIOLOGY..tbMRIRequest WHERE RequestRef = 'WR-2601-0041'"),
                 QStringLiteral("1"));
        screen->close();
    }

    // Yes revokes the current request and reloads; No sends nothing; a request revoked at another
    // workstation meanwhile is refused and reported, and the list shows how things stand.
    void revoke_data() {
        // The answer is stored as int so it can go through QFETCH and be cast back to Ui::Answer.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("elsewhere");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("listed");
        QTest::newRow("Yes") << int(Ui::Answer::Yes) << false << "Request has been revoked."
                             << "1 2 6 7 8";
        QTest::newRow("No") << int(Ui::Answer::No) << false << ""
                            << "1 2 3 6 7 8";
        QTest::newRow("revoked elsewhere meanwhile") << int(Ui::Answer::Yes) << true
                                                     << "The request was not revoked.\n\nRequest 3 is no "
                                                        "longer pending: it was revoked on Jan  2 2026  "
                                                        "8:00AM by E0103."
                                                     << "1 2 6 7 8";
    }
    void revoke() {
        QFETCH(int, answer);
        QFETCH(bool, elsewhere);
        QFETCH(QString, told);
        QFETCH(QString, listed);
        Fixture f;
        QVERIFY(f.open());
        // Makes the out-patient request current; it is request 3 and sits at row 2 of 1 2 3 6 7 8.
        f.grid()->setCurrentDataRow(f.row("OPD260206", "MRI007"));
        if (elsewhere) {
            // A second user revokes request 3 first. The revoke date is then fixed, so the refusal
            // text, with its date and user, can be compared exactly.
            f.t.newUser("E0103", "GRACE O. LIM")
                ->sqlconnection()
                .execute("RADIOLOGY..spRadio_RevokeNurseRequest '3','E0103'");
            f.t.run("UPDATE RADIOLOGY..tbNurseRequest SET RevokedDate = '2026-01-02 08:00:00' WHERE "
                    "RequestID = 3");
        }
        f.t.clearLog();
        // The confirmation defaults to No and is scripted with the answer under test. The outcome
        // message is only expected when the row gives one.
        f.prompts.expect({"Are you sure to revoke the request?", "Notification", Ui::Icon::Question,
                          Ui::Buttons::YesNo, Ui::Answer::No},
                         Ui::Answer(answer));
        if (!told.isEmpty())
            f.prompts.expect(
                {told, kTitle, elsewhere ? Ui::Icon::Critical : Ui::Icon::Information, Ui::Buttons::Ok, {}},
                Ui::Answer::Ok);
        QTest::mouseClick(f.button("cmdCancel"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);
        // On Yes this user's revoke call is sent even when the request was already revoked
        // elsewhere; on No nothing is sent.
        QCOMPARE(f.t.log().contains("RADIOLOGY..spRadio_RevokeNurseRequest '3','E0101'"),
                 answer == int(Ui::Answer::Yes));
        QCOMPARE(f.requestIds().join(u' '), listed);
        // After a reload on Yes the first row is current; on No the current row stays at 2.
        QCOMPARE(f.grid()->currentDataRow(), answer == int(Ui::Answer::Yes) ? 0 : 2);
        // In the elsewhere case the status records the other user, showing this user's call did
        // not overwrite it; on No the result is compared with an empty string.
        QCOMPARE(f.t.scalar(
                     "SELECT Status || ':' || RevokedBy FROM RADIOLOGY..tbNurseRequest WHERE RequestID = 3"),
                 answer == int(Ui::Answer::Yes) ? (elsewhere ? "R:E0103" : "R:E0101") : "");
    }

    // The request form of the selected request (the first after loading), or the message naming a missing
    // template.
    void requestForm_data() {
        // printed holds the patient key and the reference, which are checked as report parameters.
        // Every entry after the first is also looked for in the page text.
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("templateThere");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("first row after loading")
            << "" << true << QStringList{"260107", "WR-2601-0041", "MRI CARDIAC", "AGUILAR, MANUEL RIVERA"};
        QTest::newRow("selected row") << "OPD260207" << true
                                      << QStringList{"OPD260207", "OC-2601-0115", "MRI BRAIN PLAIN",
                                                     "MR ANGIOGRAPHY (BRAIN)", "the patient's MRA"};
        QTest::newRow("template missing") << "OPD260207" << false << QStringList{};
    }
    void requestForm() {
        QFETCH(QString, selected);
        QFETCH(bool, templateThere);
        QFETCH(QStringList, printed);
        Fixture f;
        QVERIFY(f.open());
        // The template path is built from a backslash form, and the endsWith check shows the
        // separators come out as forward slashes.
        QCOMPARE(f.list->RequestFormFile, Reports::programPath("\\report\\RadioConsultation.rpt"));
        QVERIFY(f.list->RequestFormFile.endsWith("/RadioConsultation.rpt"));
        QTemporaryDir elsewhere;
        // Points at a file in an empty temporary directory, so the template is never there.
        if (!templateThere)
            f.list->RequestFormFile = elsewhere.filePath("report/RadioConsultation.rpt");
        if (!selected.isEmpty()) {
            // A click on the patient's MRI012 row selects it. With nothing selected, the first
            // row, current after loading, is used.
            const QRect cell = f.grid()->visualRect(f.grid()->model()->index(f.row(selected, "MRI012"), 3));
            QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {}, cell.center());
        }
        QString caption, page;
        QVariantList values;
        if (templateThere)
            f.prompts.expectModal("frmReport", [&](QDialog& d) {
                const auto doc = static_cast<frmReport&>(d).reportSource();
                caption = d.windowTitle();
                // Reads four named parameters from the report, in the order they are compared
                // below.
                for (const char* p : {"PatientKey", "Reference", "RevenueID", "PrintedBy"})
                    values << doc->parameterValue(QLatin1String(p));
                page = doc->pageTexts().join('\n');
                return int(QDialog::Accepted);
            });
        else
            f.prompts.expect(
                {"The file " + f.list->RequestFormFile + " does not exists. Please inform Technical Support.",
                 Ui::appTitleWithVersion(),
                 Ui::Icon::Critical,
                 Ui::Buttons::Ok,
                 {}},
                Ui::Answer::Ok);
        QTest::mouseClick(f.button("cmdPrint"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);
        // The list stays open whether the form was previewed or the missing-template message was
        // shown.
        QVERIFY(f.list->isVisible());
        if (!templateThere)
            return;
        QCOMPARE(caption, QStringLiteral("Request Form"));
        QCOMPARE(values, (QVariantList{printed[0], printed[1], "MI", "ANA M. SANTIAGO"}));
        // The page must contain every printed item after the first, the patient key being checked
        // only as a parameter.
        for (const QString& text : printed.mid(1))
            QVERIFY2(page.contains(text), qPrintable(text + " not on the form:\n" + page));
    }

    // With nothing pending, processing, revoking and printing do nothing.
    void emptyList() {
        Fixture f;
        // Marks every pending request as revoked before the list loads, so the grid starts empty.
        QVERIFY(f.open("UPDATE RADIOLOGY..tbNurseRequest SET Status = 'R' WHERE Status = 'P'"));
        QCOMPARE(f.grid()->rowCount(), 0);
        f.t.clearLog();
        f.grid()->setFocus();
        QTest::keyClick(f.grid(), Qt::Key_Return);
        QTest::mouseClick(f.button("cmdCancel"), Qt::LeftButton);
        QTest::mouseClick(f.button("cmdPrint"), Qt::LeftButton);
        VERIFY_PROMPTS(f.prompts);
        // No statement at all is logged, so processing, revoking and printing all did nothing on
        // an empty list.
        QVERIFY(f.t.log().isEmpty());
        QVERIFY(f.list->isVisible());
        QVERIFY(!f.inPatient());
        QTest::mouseClick(f.button("cmdClose"), Qt::LeftButton);
        // Closing deletes the list, which the QPointer reports as null.
        QTRY_VERIFY(f.list.isNull());
    }
};

// Supplies main() for this test class; the moc include below supplies its meta-object.
TAVRIX_TEST_MAIN(TestNursingRequest)
#include "tst_nursingrequest.moc"

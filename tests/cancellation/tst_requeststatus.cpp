// The request status board: the query and its layout, the colour of each
// state, the searches that follow each keystroke and the day buttons, the
// detail panel with its doctor, and the two ways it closes.

#include "cancellation/frmRequestStatus.h"
#include "data/ResultSet.h"
#include "tests/support/CutColumns.h"
#include "tests/support/Fakes.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/ListGrid.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace tavrix;
using namespace tavrix::test;

namespace {

const QStringList kColumns{"Hospital #",       "Admission #",      "Patient Name", "Item ID",
                           "Item Description", "Transaction Date", "Status",       "Room",
                           "Doctor ID",        "Birthdate",        "Age",          "Sex"};

QVariantList line(const QString& hospNum, const QString& name, const QString& status,
                  const QString& doctorId) {
    return {hospNum,
            "26" + hospNum.right(4),
            name,
            "MRI001",
            "MRI BRAIN PLAIN",
            QDateTime(QDate(2026, 3, 5), QTime(9, 30)),
            status,
            "101",
            doctorId,
            QDateTime(QDate(1961, 4, 12), QTime(0, 0)),
            "64",
            "M"};
}

std::unique_ptr<frmRequestStatus> openBoard(const QDateTime& serverNow = {}) {
    auto screen = std::make_unique<frmRequestStatus>();
    if (serverNow.isValid())
        screen->serverClock = [serverNow] { return serverNow; };
    screen->show();
    return screen;
}

QString label(QWidget& screen, const char* name) {
    return screen.findChild<QLabel*>(name)->text();
}

// A doctor search that cannot be read.
class BrokenCodeSearch : public CodeSearch {
public:
    bool SearchListing(const QString&, int) override {
        throw DbError(-2, QStringLiteral("Timeout expired."));
    }
};

} // namespace

class TestRequestStatus : public QObject {
    Q_OBJECT

private slots:
    // Opening searches the server's day; the grid has the documented
    // captions (centred), widths and heading height.
    void openingSearchesToday() {
        TestSession t(TestSession::Data::Demo);
        FakeComponents fakes(t.db());
        auto screen = openBoard();
        const QString today = QDate::currentDate().toString("MM/dd/yyyy");
        QCOMPARE(t.log().last(), "RADIOLOGY..spRadio_RequestStatus '4', '" + today + "','" + today + "', ''");
        Ui::ListGrid* grid = screen->grid();
        QStringList headings;
        for (int c = 1; c <= 6; ++c) {
            headings << grid->horizontalHeaderItem(c)->text();
            QCOMPARE(grid->horizontalHeaderItem(c)->textAlignment(), int(Qt::AlignCenter));
        }
        QCOMPARE(headings, (QStringList{"Hospital #", "Admission #", "Patient Name", "Item ID",
                                        "Item Description", "Transaction Date"}));
        const QList<int> widths{80, 93, 220, 67}; // 1200, 1400, 3300, 1000 twips
        for (int c = 1; c <= 4; ++c)
            QCOMPARE(grid->columnWidth(c), widths[c - 1]);
        QCOMPARE(grid->columnWidth(6), 163); // 2450 twips
        for (int c : {0, 7, 8, 9, 10, 11, 12})
            QVERIFY2(grid->isColumnHidden(c), qPrintable(QString::number(c)));
        QCOMPARE(grid->horizontalHeader()->height(), 17); // 250 twips
        // Today's exam lines only, oldest first: C987S at eight, then C996S, C997S and C1000S's two.
        QStringList items;
        for (int r = 0; r < grid->dataRows(); ++r)
            items << grid->text(r, 4);
        QCOMPARE(items.join(u' '), QStringLiteral("MRI017 MRI003 MRI007 MRI009 MRI017"));
    }

    // What the scanner last reported of each exam ends its line: in progress
    // since, done at, or stopped and why; nothing for an exam it never reported.
    void scannerColumn() {
        TestSession t(TestSession::Data::Demo);
        FakeComponents fakes(t.db());
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        t.run(
            "INSERT INTO RADIOLOGY..tbMRIPerformedStep (StepUID, RequestNum, Status, StartDate, UpdatedDate) "
            "VALUES ('1.1', '26000010', 'IN PROGRESS', '" +
            today +
            " 10:42:00', getdate());"
            "INSERT INTO RADIOLOGY..tbMRIPerformedStep (StepUID, RequestNum, Status, StartDate, EndDate, "
            "UpdatedDate) "
            "VALUES ('1.2', '26000011', 'COMPLETED', '" +
            today + " 10:30:00', '" + today +
            " 11:05:00', getdate());"
            "INSERT INTO RADIOLOGY..tbMRIPerformedStep (StepUID, RequestNum, Status, StartDate, Reason, "
            "UpdatedDate) "
            "VALUES ('1.3', '26000014', 'DISCONTINUED', '" +
            today + " 11:40:00', 'Patient refused', getdate())");
        auto screen = openBoard();
        Ui::ListGrid* grid = screen->grid();
        QCOMPARE(grid->horizontalHeaderItem(13)->text(), QStringLiteral("Scanner"));
        QVERIFY(!grid->isColumnHidden(13));
        QStringList shown;
        for (int r = 0; r < grid->dataRows(); ++r)
            shown << grid->text(r, 4) + u'=' + grid->text(r, 13);
        QCOMPARE(shown.join(u' '), QStringLiteral("MRI017= MRI003=In progress 10:42 MRI007=Done 11:05 "
                                                  "MRI009=Stopped: Patient refused MRI017="));
    }

    // Every cell of a row takes its state's colour; the letter is trimmed
    // and compared case-sensitively.
    void colourByStatus_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("R cancelled") << "R" << frmRequestStatus::Cancelled;
        QTest::newRow("R with blanks") << " R " << frmRequestStatus::Cancelled;
        QTest::newRow("lower-case r") << "r" << QColor();
        QTest::newRow("X processed") << "X" << frmRequestStatus::Processed;
        QTest::newRow("Y with result") << "Y" << frmRequestStatus::WithResult;
        QTest::newRow("anything else") << "W" << QColor();
    }
    void colourByStatus() {
        QFETCH(QString, letter);
        QFETCH(QColor, colour);
        TestSession t(TestSession::Data::Demo);
        FakeComponents fakes(t.db());
        auto screen = openBoard();
        Ui::ListGrid* grid = screen->grid();
        grid->showRows(
            ResultSet(kColumns, {line("000101", "DELA PAZ, ROBERTO SANTOS", letter, "1001")}, true));
        for (int c = 1; c <= 12; ++c) {
            const QVariant foreground = grid->item(0, c)->data(Qt::ForegroundRole);
            QCOMPARE(foreground.isValid() ? foreground.value<QBrush>().color() : QColor(), colour);
        }
    }

    // The server's letters on the demo's month: every state has its colour.
    // Every heading and cell shows whole (the description takes what is left).
    void demoMonthInColour() {
        TestSession t(TestSession::Data::Demo);
        FakeComponents fakes(t.db());
        auto screen = openBoard();
        screen->findChild<QDateEdit*>("dtStartDate")->setDate(QDate::currentDate().addDays(-30));
        QTest::mouseClick(screen->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QMap<QString, QColor> colours;
        Ui::ListGrid* grid = screen->grid();
        const QStringList cut = cutColumns(*grid, *grid->horizontalHeader(), {5});
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; ")));
        for (int r = 0; r < grid->dataRows(); ++r)
            colours.insert(grid->text(r, 2) + u'/' + grid->text(r, 4),
                           grid->item(r, 1)->foreground().color());
        QCOMPARE(colours.value("OPD260201/MRI017"), frmRequestStatus::Cancelled); // cancelled
        QCOMPARE(colours.value("260112/MRI003"), frmRequestStatus::Processed);    // waiting for its result
        QCOMPARE(colours.value("260102/MRI002"), frmRequestStatus::WithResult);   // result saved
        QCOMPARE(colours.value("260101/MRI001"), frmRequestStatus::WithResult);   // result verified
    }

    // The list follows each keystroke: three characters, three queries, the
    // text as typed; an apostrophe is no statement error.
    void everyKeystrokeSearches() {
        TestSession t(TestSession::Data::Demo);
        FakeComponents fakes(t.db());
        auto screen = openBoard(QDateTime(QDate(2026, 2, 3), QTime(8, 0)));
        t.clearLog();
        QTest::keyClicks(screen->findChild<QLineEdit*>("txtSearch"), "O'B");
        const QString query = "RADIOLOGY..spRadio_RequestStatus '4', '02/03/2026','02/03/2026', '%1'";
        QCOMPARE(t.log(), (QStringList{query.arg("O"), query.arg("O''"), query.arg("O''B")}));
    }

    // TODAY and YESTERDAY set both dates from the server's day and search.
    void dayButtons_data() {
        QTest::addColumn<QDateTime>("serverNow");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("day");
        QTest::newRow("yesterday on the first of March, leap year")
            << QDateTime(QDate(2024, 3, 1), QTime(0, 5)) << "cmdYesterday"
            << "02/29/2024";
        QTest::newRow("yesterday on the first of March")
            << QDateTime(QDate(2023, 3, 1), QTime(23, 59)) << "cmdYesterday"
            << "02/28/2023";
        QTest::newRow("yesterday on New Year's Day")
            << QDateTime(QDate(2026, 1, 1), QTime(12, 0)) << "cmdYesterday"
            << "12/31/2025";
        QTest::newRow("today") << QDateTime(QDate(2026, 1, 1), QTime(12, 0)) << "CmdToday"
                               << "01/01/2026";
    }
    void dayButtons() {
        QFETCH(QDateTime, serverNow);
        QFETCH(QString, button);
        QFETCH(QString, day);
        TestSession t(TestSession::Data::Demo);
        FakeComponents fakes(t.db());
        auto screen = openBoard(serverNow);
        auto* start = screen->findChild<QDateEdit*>("dtStartDate");
        auto* end = screen->findChild<QDateEdit*>("DTEndDate");
        start->setDate(QDate(2020, 1, 1));
        end->setDate(QDate(2020, 1, 2));
        t.clearLog();
        QTest::mouseClick(screen->findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(start->text(), day);
        QCOMPARE(end->text(), day);
        QCOMPARE(t.log(),
                 QStringList{"RADIOLOGY..spRadio_RequestStatus '4', '" + day + "','" + day + "', ''"});
    }

    // The detail panel shows the selected line's patient and the doctor the
    // code search finds. It never keeps another patient's doctor: a line
    // without a doctor looks nobody up (no list opens), and a doctor not
    // found or a search that fails leaves "Doctor" empty.
    void doctor_data() {
        QTest::addColumn<QString>("doctorId");
        QTest::addColumn<bool>("brokenSearch");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("lookUps");
        QTest::newRow("found") << "1002" << false << "DR. ELENA TORRES MENDOZA"
                               << QStringList{"1001|1|", "1002|1|"};
        QTest::newRow("no doctor") << "" << false << "" << QStringList{"1001|1|"};
        QTest::newRow("blank doctor") << "  " << false << "" << QStringList{"1001|1|"};
        QTest::newRow("not found") << "9999" << false << "" << QStringList{"1001|1|", "9999|1|"};
        QTest::newRow("search fails") << "1002" << true << "" << QStringList{"1001|1|"};
    }
    void doctor() {
        QFETCH(QString, doctorId);
        QFETCH(bool, brokenSearch);
        QFETCH(QString, shown);
        QFETCH(QStringList, lookUps);
        TestSession t(TestSession::Data::Demo);
        FakeComponents fakes(t.db());
        auto screen = openBoard();
        Ui::ListGrid* grid = screen->grid();
        grid->showRows(ResultSet(kColumns,
                                 {line("000101", "DELA PAZ, ROBERTO SANTOS", "X", "1001"),
                                  line("000106", "SORIANO, GLORIA FERNANDEZ", "Y", doctorId)},
                                 true));
        grid->setFocus();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(0, 3)).center());
        QCOMPARE(label(*screen, "lblDoctor"), QStringLiteral("DR. RAMON GARCIA AQUINO"));
        BrokenCodeSearch broken;
        if (brokenSearch)
            SessionContext::instance().codeSearch = &broken;
        QTest::keyClick(grid, Qt::Key_Down); // moving with the keys follows along
        QCOMPARE(label(*screen, "lblPatientName"), QStringLiteral("SORIANO, GLORIA FERNANDEZ"));
        QCOMPARE(label(*screen, "lblHospnum"), QStringLiteral("000106"));
        QCOMPARE(label(*screen, "lblAdmNo"), QStringLiteral("260106"));
        QCOMPARE(screen->findChild<QLineEdit*>("txtBdate")->text(), QStringLiteral("04/12/1961"));
        QCOMPARE(label(*screen, "lblDoctor"), shown);
        fakes.codeSearch.calls.removeDuplicates();
        QCOMPARE(fakes.codeSearch.calls, lookUps);
        SessionContext::instance().codeSearch = &fakes.codeSearch;
    }

    // A search that finds nothing empties the grid and keeps the last patient shown.
    void emptyResultKeepsThePanel() {
        TestSession t(TestSession::Data::Demo);
        FakeComponents fakes(t.db());
        auto screen = openBoard();
        Ui::ListGrid* grid = screen->grid();
        QVERIFY(grid->dataRows() > 0);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        const QString name = label(*screen, "lblPatientName");
        QVERIFY(!name.isEmpty());
        QTest::keyClicks(screen->findChild<QLineEdit*>("txtSearch"), "ZZ");
        QCOMPARE(grid->dataRows(), 0);
        QCOMPARE(label(*screen, "lblPatientName"), name);
    }

    // No control box; Esc closes it only from the search box, "&Close" always.
    void closing() {
        TestSession t(TestSession::Data::Demo);
        FakeComponents fakes(t.db());
        auto screen = openBoard();
        QVERIFY(!(screen->windowFlags() & Qt::WindowCloseButtonHint));
        QTest::keyClick(screen->grid(), Qt::Key_Escape);
        QVERIFY(screen->isVisible());
        screen->close();
        QVERIFY(screen->isVisible());
        QTest::keyClick(screen->findChild<QLineEdit*>("txtSearch"), Qt::Key_Escape);
        QVERIFY(!screen->isVisible());
        auto again = openBoard();
        QTest::mouseClick(again->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
        QVERIFY(!again->isVisible());
    }
};

TAVRIX_TEST_MAIN(TestRequestStatus)
#include "tst_requeststatus.moc"

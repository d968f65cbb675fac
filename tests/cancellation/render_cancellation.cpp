// Renders the cancellation, status, discharge and slip screens with the demo
// hospital to PNG files for a person to look at: render_cancellation <folder>.

#include "cancellation/frmCancelChargeSlip.h"
#include "cancellation/frmClearPatient.h"
#include "cancellation/frmDischargeNotice.h"
#include "cancellation/frmRequestStatus.h"
#include "cancellation/frmVerifySlip.h"
#include "tests/support/StartedComponents.h"
#include "tests/support/TestSession.h"
#include "ui/ListGrid.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace tavrix;

namespace {

// Shows the widget and processes pending events so that layout and any queued repaints land before
// grab() copies its pixels into the PNG at path.
void save(QWidget& w, const QString& path) {
    w.show();
    QApplication::processEvents();
    w.grab().save(path);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // With no argument the pictures go to a folder named render under the working directory;
    // mkpath also creates any missing parent folders.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("render");
    QDir().mkpath(folder);
    // The session and the started components are declared before every screen, so they are
    // destroyed after all of them.
    test::TestSession t(test::TestSession::Data::Demo);
    test::StartedComponents components(t.db());

    frmCancelChargeSlip slip;
    slip.HospNum = QStringLiteral("000112");
    slip.IDNum = QStringLiteral("260112");
    slip.RefNum = QStringLiteral("C996S");
    slip.TransDate = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    // Row 0 is selected only after show, so the shot of the slip has a highlighted line.
    slip.show();
    slip.grid()->setCurrentDataRow(0);
    save(slip, folder + "/frmCancelChargeSlip.png");

    // A month of the demo: cancelled, processed and with-result lines, one selected.
    frmRequestStatus status;
    status.show();
    // The start date moves back 30 days and Command1 is clicked so that the grid reloads for the
    // wider range.
    status.findChild<QDateEdit*>("dtStartDate")->setDate(QDate::currentDate().addDays(-30));
    QTest::mouseClick(status.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    Ui::ListGrid* grid = status.grid();
    // Selects the row whose column 4 is MRI017 and column 2 is OPD260201. If several rows match,
    // the last one stays current; if none match, nothing is selected. Focus is set first so the
    // selection is drawn as focused.
    for (int r = 0; r < grid->dataRows(); ++r)
        if (grid->text(r, 4) == QLatin1String("MRI017") && grid->text(r, 2) == QLatin1String("OPD260201")) {
            grid->setFocus();
            grid->setCurrentDataRow(r);
        }
    save(status, folder + "/frmRequestStatus-month.png");
    // The second shot shows the same screen after DELA has been typed into the search box.
    QTest::keyClicks(status.findChild<QLineEdit*>("txtSearch"), "DELA");
    save(status, folder + "/frmRequestStatus-search.png");

    frmDischargeNotice notices;
    notices.show();
    notices.list()->setCurrentItem(notices.list()->topLevelItem(0));
    save(notices, folder + "/frmDischargeNotice.png");

    frmClearPatient open;
    open.IDNum = QStringLiteral("260114");
    open.show();
    QTest::keyClicks(open.findChild<QPlainTextEdit*>("txtClearRemarks"),
                     "Patient's films released to the ward.");
    save(open, folder + "/frmClearPatient-open.png");
    // The second clearance screen is never shown here; save() shows it, after its IDNum is set.
    frmClearPatient cleared;
    cleared.IDNum = QStringLiteral("260106");
    save(cleared, folder + "/frmClearPatient-cleared.png");

    frmVerifySlip verify;
    verify.show();
    QTest::keyClicks(verify.findChild<QLineEdit*>("txtRefNum"), "C1000S");
    // search() is called directly after typing rather than through a key press.
    verify.search();
    save(verify, folder + "/frmVerifySlip.png");
    // Returns without entering the event loop, since only the grabbed pictures are wanted.
    return 0;
}

// The clerk's roads to an out-patient charge slip, through the main window on
// the demo hospital with the program's own components: the banner's icon
// opens the pending requests, the HMO member's request is charged and its
// slip printed, and the request leaves the list; then F5, a registered
// out-patient charged directly with an exam, a reader's fee and a medicine.
// Renders the list, the screen, the request form and the slip to PNG for a
// person to look at.

#include "app/MainScreensFactory.h"
#include "app/PendingBanner.h"
#include "app/frmMain.h"
#include "charging/frmNursingRequest.h"
#include "components/ComponentSet.h"
#include "components/frmLookup.h"
#include "reporting/ReportDocument.h"
#include "reporting/frmReport.h"
#include "tests/support/MainWindowWalk.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "tests/support/WalkShots.h"
#include "ui/ChargeCellEditor.h"
#include "ui/ChargeGrid.h"
#include "ui/ListGrid.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// Walks the main window through two of the clerk's paths to an out-patient charge, using the
// program's own screens and the demo hospital data. ScriptedPrompts intercepts each modal by
// object name and runs a callback, which works the dialog as a user would. Expectations for nested
// prompts are registered inside the callback before the click that raises them. Expectations set
// up before an action must come before that action. pendingList finds the modeless request list
// among the top-level windows. expectPreview captures a report's caption, parameters and text.
// Screens and pages are saved as PNG files by shot and paintFirstPage, and the server rows are
// checked afterwards with scalar queries.
const QString kTitle = QStringLiteral("Tavrix MRI");

// The main window on the demo hospital, logged in, with this build's screens.
struct Walk : MainWindowWalk {
    // Uses the base walk's own activate, not the free function below that takes a window.
    bool start() { return activate(); }
    // The request list is modeless, so it is found by scanning top-level widgets. A list that is
    // hidden but not yet deleted is skipped. The function returns null when no list is showing.
    frmNursingRequest* pendingList() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* list = qobject_cast<frmNursingRequest*>(w); list && list->isVisible())
                return list;
        return nullptr;
    }
};

// What a preview showed, its first page kept as a picture.
struct Preview {
    QString caption, page;
    QVariantList values;
};
// values holds the named report parameters in the order given. page joins the texts of every page,
// so one contains call searches the whole report. The preview is then accepted, which closes it.
void expectPreview(ScriptedPrompts& prompts, Preview* out, const QString& picture,
                   const QStringList& fields) {
    prompts.expectModal("frmReport", [out, picture, fields](QDialog& d) {
        const auto doc = static_cast<frmReport&>(d).reportSource();
        out->caption = d.windowTitle();
        for (const QString& f : fields)
            out->values << doc->parameterValue(f);
        out->page = doc->pageTexts().join(u'\n');
        paintFirstPage(*doc, picture);
        return int(QDialog::Accepted);
    });
}

// The patient id is read from column 2 of the grid and the item code from column 5 of its rows.
// The function returns -1 when no row matches, which the test uses to prove a served request has
// left the list.
int listRow(const Ui::ListGrid* grid, const QString& idNum, const QString& code) {
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->text(r, 2) == idNum && grid->rows().text(r, 5) == code)
            return r;
    return -1;
}

// Both clicks land on the centre of column 3. The single click first makes the row current, then
// the double-click opens it.
void doubleClick(Ui::ListGrid* grid, int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, 3));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Gives the window the keyboard, as a click on it would. The window a
// closing list hands the keyboard back to may take it after the request, so
// the request is repeated until it holds.
bool activate(QWidget& window) {
    return QTest::qWaitFor([&] {
        if (QGuiApplication::focusWindow() == window.windowHandle())
            return true;
        window.activateWindow();
        return false;
    });
}

// Reads the text of the line edit with that object name on the given screen.
QString boxText(QWidget& screen, const char* name) {
    return screen.findChild<QLineEdit*>(QLatin1String(name))->text();
}

} // namespace

class TestOutPatientWalk : public QObject {
    Q_OBJECT

private slots:
    void pendingRequestChargedFromTheBanner() {
        Walk w;
        QVERIFY(w.start());
        QVERIFY(w.window.banner()->isVisible());

        // Double-clicking the banner's icon opens the pending list as a modeless window, not a
        // modal.
        QTest::mouseDClick(w.window.banner()->icon(), Qt::LeftButton);
        QPointer<frmNursingRequest> list = w.pendingList();
        QVERIFY(list);
        QVERIFY(!list->isModal());
        QVERIFY(QTest::qWaitForWindowExposed(list.data()));
        list->grab().save(shot("pending-requests.png"));
        const int row = listRow(list->list(), "OPD260206", "MRI007");
        QVERIFY(row >= 0);

        ScriptedPrompts prompts;
        QStringList opened;
        bool readOnly = false;
        Preview slip;
        // Everything inside the screen is read and driven here, because the screen is open only
        // while this callback runs. The save message and the slip preview are expected before
        // Print is clicked, since that click raises both.
        prompts.expectModal("frmOutPatient", [&](QDialog& screen) {
            screen.show();
            auto* grid = screen.findChild<Ui::ChargeGrid*>("grdTable");
            opened = QStringList{boxText(screen, "txtSname") + ", " + boxText(screen, "txtFname"),
                                 boxText(screen, "txtAdmNo"), boxText(screen, "txtRoomNo"),
                                 boxText(screen, "txtDoctorID") + ' ' + boxText(screen, "txtDoctor"),
                                 grid->text(1, 2) + ' ' + grid->text(1, 3) + ' ' + grid->text(1, 6)};
            // A request that came from the ward opens read-only: both the grid and the name box
            // are disabled.
            readOnly = !grid->isEnabled() && !screen.findChild<QLineEdit*>("txtSname")->isEnabled();
            screen.grab().save(shot("outpatient-ward-request.png"));
            prompts.expect({"Requests have been saved.", kTitle, Ui::Icon::Information, Ui::Buttons::Ok, {}},
                           Ui::Answer::Ok);
            expectPreview(prompts, &slip, "outpatient-slip.png", {"SlipNumber", "PatientKey", "RevenueID"});
            QTest::mouseClick(screen.findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
            return screen.result();
        });
        doubleClick(list->list(), row);
        VERIFY_PROMPTS(prompts);
        // The charge screen opened, then the slip preview, and no other modal.
        QCOMPARE(prompts.modals(), (QStringList{"frmOutPatient", "frmReport"}));
        // Charging the request closes the list. Its deletion arrives through the event loop, hence
        // the retry.
        QTRY_VERIFY(list.isNull());

        QCOMPARE(opened, (QStringList{"UY, KENNETH", "OPD260206", "OPD", "1010 DR. OCAMPO, DIANA",
                                      "MRI007 MRI KNEE (RIGHT) 8400.00"}));
        QVERIFY(readOnly);
        QCOMPARE(slip.caption, QStringLiteral("CHARGESLIP"));
        // C1001S is the slip number the save assigned. The same number is the RefNum that the
        // server query below looks up.
        QCOMPARE(slip.values, (QVariantList{"C1001S", "OPD260206", "MI"}));
        for (const char* text : {"C1001S", "UY, KENNETH", "OPD260206", "MRI KNEE (RIGHT)", "8,400.00"})
            QVERIFY2(slip.page.contains(QLatin1String(text)),
                     qPrintable(QLatin1String(text) + " not on:\n" + slip.page));

        // The server holds the exam waiting for its result under the ward's reference, the request served.
        QCOMPARE(
            w.t.scalar("SELECT RevenueID || ':' || PatientType || ':' || IDNum || ':' || ItemID || ':' || "
                       "Status || ':' || RequestRef || ':' || NurseRequestID FROM RADIOLOGY..tbMRIRequest "
                       "WHERE RefNum = 'C1001S'"),
            QStringLiteral("MI:O:OPD260206:MRI007:W:OC-2601-0107:3"));
        QCOMPARE(
            w.t.scalar("SELECT Status || ':' || ServedBy FROM RADIOLOGY..tbNurseRequest WHERE RequestID = 3"),
            QStringLiteral("S:E0101"));

        // F7: the list again, without the request; the request form of a clinic's two exams.
        QVERIFY(activate(w.window)); // the clerk clicks into the main window
        QTest::keyClick(&w.window, Qt::Key_F7);
        list = w.pendingList();
        QVERIFY(list);
        // The request just served is no longer listed. The clinic's other request still is.
        QCOMPARE(listRow(list->list(), "OPD260206", "MRI007"), -1);
        QVERIFY(listRow(list->list(), "OPD260207", "MRI012") >= 0);
        const QRect cell = list->list()->visualRect(
            list->list()->model()->index(listRow(list->list(), "OPD260207", "MRI012"), 3));
        // A single click selects the row, so that Print acts on that request rather than opening
        // it.
        QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, cell.center());
        Preview form;
        expectPreview(prompts, &form, "request-form.png",
                      {"PatientKey", "Reference", "RevenueID", "PrintedBy"});
        QTest::mouseClick(list->findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(form.caption, QStringLiteral("Request Form"));
        QCOMPARE(form.values, (QVariantList{"OPD260207", "OC-2601-0115", "MI", "ANA M. SANTIAGO"}));
        for (const char* text : {"ZAMORA, EVANGELINE PASCUAL", "MRI BRAIN PLAIN", "MR ANGIOGRAPHY (BRAIN)",
                                 "RN MAY DE LEON", "ANA M. SANTIAGO"})
            QVERIFY2(form.page.contains(QLatin1String(text)),
                     qPrintable(QLatin1String(text) + " not on:\n" + form.page));
        QTest::mouseClick(list->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
        QTRY_VERIFY(list.isNull());
        // The check is run at once instead of waiting for the pending timer. The banner stays up
        // because other requests are still pending.
        w.window.checkPending();
        QVERIFY(w.window.banner()->isVisible()); // others still wait
    }

    // F5: the registered out-patients' list, the checks, then direct entry of an exam, a reader's fee
    // and a medicine.
    void directEntryFromF5() {
        Walk w;
        QVERIFY(w.start());
        ScriptedPrompts prompts;
        // The look-up callback selects the OPD260207 cell and presses Return to pick it. If
        // several cells matched, the last one would win.
        prompts.expectModal("frmLookup", [](QDialog& d) {
            d.show();
            Ui::ListGrid* rows = static_cast<frmLookup&>(d).grid();
            for (int r = 0; r < rows->rowCount(); ++r)
                for (int c = 0; c < rows->columnCount(); ++c)
                    if (rows->item(r, c) && rows->item(r, c)->text() == u"OPD260207")
                        rows->setCurrentCell(r, c);
            QTest::keyClick(rows, Qt::Key_Return);
            return d.result();
        });
        QStringList opened, lines;
        QString total;
        prompts.expectModal("frmOutPatient", [&](QDialog& screen) {
            screen.show();
            // QVERIFY returns from the function it is in, so it is wrapped in a lambda that is
            // called at once. That keeps it from breaking this callback, which must return an int.
            [&] { QVERIFY(activate(screen)); }();
            opened = QStringList{boxText(screen, "txtSname"), boxText(screen, "txtAdmNo"),
                                 boxText(screen, "txtRoomNo"), boxText(screen, "txtDoctorID")};
            auto* doctor = screen.findChild<QLineEdit*>("txtDoctorID");
            // The doctor box opens empty, and 1002 is typed into it and accepted with Return.
            QTest::keyClicks(doctor, "1002");
            QTest::keyClick(doctor, Qt::Key_Return);
            auto* grid = screen.findChild<Ui::ChargeGrid*>("grdTable");
            grid->setFocus(Qt::TabFocusReason);
            const auto type = [grid](const QString& text) {
                grid->editor()->selectAll();
                QTest::keyClicks(grid->editor(), text);
                QTest::keyClick(grid->editor(), Qt::Key_Return);
            };
            // The cells go in three groups, one per line: MI, MRI009 and quantity 1; MD, fee 2001
            // and amount 1500; MZ, medicine 20003 and quantity 2. The Return below then accepts
            // the medicine's amount. The total is 8500 + 1500 + 360 = 10360.
            for (const char* cell : {"MI", "MRI009", "1", "MD", "2001", "1500", "MZ", "20003", "2"})
                type(QLatin1String(cell));
            QTest::keyClick(grid->editor(), Qt::Key_Return); // the medicine's amount as it came
            for (int r = 1; r <= 3; ++r)
                lines << grid->text(r, 1) + ' ' + grid->text(r, 2) + ' ' + grid->text(r, 3) + ' ' +
                             grid->text(r, 5) + ' ' + grid->text(r, 6);
            total = boxText(screen, "txtTotal");
            // The editor is closed before the grab so the picture shows the grid's values and not
            // an open cell.
            grid->hideEditor();
            screen.grab().save(shot("outpatient-direct-entry.png"));
            // This shorter form of expect gives only the title and the text.
            prompts.expect(kTitle, "Requests have been saved.");
            QTest::mouseClick(screen.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
            return screen.result();
        });
        QTest::keyClick(&w.window, Qt::Key_F5);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(prompts.modals(), (QStringList{"frmLookup", "frmOutPatient"}));
        QCOMPARE(opened, (QStringList{"ZAMORA", "OPD260207", "OPD", ""}));
        QCOMPARE(lines, (QStringList{"MI MRI009 MRI SHOULDER 1 8500.00",
                                     "MD 2001 PROF. FEE: DR. REYES, MARIA LOURDES  1500.00",
                                     "MZ 20003 MIDAZOLAM 5MG/ML 3ML AMPULE 2 360.00"}));
        QCOMPARE(total, QStringLiteral("10360.00"));
        // The saved lines are read in RequestNum order. The exam and the medicine carry the
        // screen's doctor 1002, while the reader's fee is stored with doctor 1006.
        QCOMPARE(w.t.scalar("SELECT group_concat(RevenueID || ':' || PatientType || ':' || ItemID || ':' || "
                            "printf('%.2f', Amount) || ':' || DoctorID, ' ') FROM (SELECT * FROM "
                            "RADIOLOGY..tbMRIRequest WHERE RefNum = 'C1001S' ORDER BY RequestNum)"),
                 QStringLiteral("MI:O:MRI009:8500.00:1002 MD:O:2001:1500.00:1006 MZ:O:20003:360.00:1002"));
    }
};

TAVRIX_TEST_MAIN(TestOutPatientWalk)
#include "tst_outpatient_walk.moc"

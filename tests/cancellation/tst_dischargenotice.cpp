// Discharge notices and clearance: the list with its two states, choosing a
// notice, the clearance screen open and already cleared, the remarks'
// backquote, and a notice that no longer loads.

#include "cancellation/frmClearPatient.h"
#include "cancellation/frmDischargeNotice.h"
#include "data/SqlText.h"
#include "data/ValueText.h"
#include "tests/support/CutColumns.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// Looks up a line edit by its object name and returns its text, so each check names the box as the
// form declares it.
QString text(QWidget& screen, const char* name) {
    return screen.findChild<QLineEdit*>(name)->text();
}

// Scans only the top-level rows and matches column 2, which holds the admission number. It returns
// the first match, or nullptr when no row carries that number.
QTreeWidgetItem* noticeOf(frmDischargeNotice& list, const QString& idNum) {
    for (int i = 0; i < list.list()->topLevelItemCount(); ++i)
        if (list.list()->topLevelItem(i)->text(2) == idNum)
            return list.list()->topLevelItem(i);
    return nullptr;
}

// QIcon has no equality operator, so the two icons are drawn at 16x16 and compared as images;
// icons that paint the same pixels count as equal.
bool sameIcon(const QIcon& a, const QIcon& b) {
    return a.pixmap(16, 16).toImage() == b.pixmap(16, 16).toImage();
}

// IDNum is set before show() because the screen loads its notice when shown, which is why the load
// query is already in the log once this returns. The unique_ptr destroys the screen at the end of
// each test.
std::unique_ptr<frmClearPatient> openClearance(const QString& idNum) {
    auto screen = std::make_unique<frmClearPatient>();
    screen->IDNum = idNum;
    screen->show();
    return screen;
}

// The only prompt a successful save is expected to raise; ScriptedPrompts answers it with Ok.
const Ui::Message kCleared{
    "Patient has been cleared for discharge.", "Tavrix MRI", Ui::Icon::Information, Ui::Buttons::Ok, {}};

} // namespace

// Each private slot runs as one test, and a slot ending in _data supplies the rows that QFETCH
// reads in the slot of the same name.
class TestDischargeNotice : public QObject {
    Q_OBJECT

private slots:
    // Newest first, each notice with its patient, room, admission, nurse and
    // time, and the icon of its state.
    void listShowsBothStates() {
        // Each test builds its own session on the demo data, with a fresh log of the statements
        // sent.
        TestSession t(TestSession::Data::Demo);
        frmDischargeNotice list;
        list.show();
        // Opening the list sends exactly one load call, for the 'MI' section.
        QCOMPARE(t.log(), QStringList{"Radiology..spRadio_LoadDischargeNotice 'MI'"});
        QTreeWidget* view = list.list();
        QCOMPARE(view->headerItem()->text(0), QStringLiteral("Patient"));
        QCOMPARE(view->headerItem()->text(4), QStringLiteral("Notice Time"));
        // Widths are twips divided by 15: 3450 / 15 = 230, and 2450 / 15 = 163.33, which truncates
        // to 163.
        QCOMPARE(view->columnWidth(0), 230); // 3450 twips
        QCOMPARE(view->columnWidth(4), 163); // 2450 twips
        QCOMPARE(view->topLevelItemCount(), 2);
        // An empty exception list means every column is checked, so no patient name or notice time
        // may be clipped.
        const QStringList cut = cutColumns(*view, *view->header(), {}); // names and times whole
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; ")));
        const QTreeWidgetItem* open = view->topLevelItem(0);
        QCOMPARE(open->text(0), QStringLiteral("TORRES, FELICIDAD GAMBOA"));
        QCOMPARE(open->text(1), QStringLiteral("ICU-1"));
        QCOMPARE(open->text(2), QStringLiteral("260114"));
        QCOMPARE(open->text(3), QStringLiteral("RN SHIELA MONTANO"));
        // The expected time comes from the stored NoticeDate through ValueText, so the check
        // follows the shared date format instead of a fixed string.
        QCOMPARE(open->text(4),
                 ValueText::text(t.db()
                                     .execute("SELECT NoticeDate FROM PATIENT_DATA..tbDischargeNotice "
                                              "WHERE IDNum = '260114'")
                                     .value(0, 0)));
        QVERIFY(open->text(4).contains(u':')); // the time too
        QVERIFY(sameIcon(open->icon(0), frmDischargeNotice::icon(false)));
        const QTreeWidgetItem* cleared = view->topLevelItem(1);
        QCOMPARE(cleared->text(2), QStringLiteral("260106"));
        QVERIFY(sameIcon(cleared->icon(0), frmDischargeNotice::icon(true)));
        // Without this, the two icon checks above could pass even if both states drew the same
        // icon.
        QVERIFY(!sameIcon(frmDischargeNotice::icon(true), frmDischargeNotice::icon(false)));
    }

    // Select, a double-click or Enter with a notice chosen gives its
    // admission; Select or Enter without one does nothing; Close gives nothing.
    void choosing_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("idNum");
        QTest::newRow("Select") << "select" << true << true << "260106";
        QTest::newRow("double-click") << "double-click" << true << true << "260106";
        QTest::newRow("Enter") << "enter" << true << true << "260106";
        QTest::newRow("keypad Enter") << "keypad enter" << true << true << "260106";
        QTest::newRow("Select without a line") << "select nothing" << false << false << "";
        QTest::newRow("Enter without a line") << "enter on nothing" << false << false << "";
        QTest::newRow("Close") << "close" << true << false << "";
        QTest::newRow("Esc") << "esc" << true << false << "";
    }
    void choosing() {
        QFETCH(QString, how);
        QFETCH(bool, closes);
        QFETCH(bool, valid);
        QFETCH(QString, idNum);
        TestSession t(TestSession::Data::Demo);
        frmDischargeNotice list;
        list.show();
        // 260106 is the second row, not the newest one that starts selected, so only a real change
        // of choice can yield it.
        QTreeWidgetItem* item = noticeOf(list, "260106");
        QTreeWidget* view = list.list();
        QCOMPARE(view->currentItem(), view->topLevelItem(0)); // the newest, chosen already
        QVERIFY(view->currentItem()->isSelected());
        // The two "nothing" cases clear the selection; every other case moves the current item to
        // 260106.
        if (how == "select nothing" || how == "enter on nothing")
            view->clearSelection();
        else
            view->setCurrentItem(item);
        if (how == "double-click") {
            const QRect cell = view->visualItemRect(item);
            // The single click lands on the row first, and the double-click then opens it.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        } else if (how == "esc") {
            QTest::keyClick(view, Qt::Key_Escape);
        } else if (how.startsWith("enter") || how == "keypad enter") {
            // The view must have focus, or the key event never reaches it.
            view->setFocus();
            QTest::keyClick(view, how == "keypad enter" ? Qt::Key_Enter : Qt::Key_Return);
        } else {
            // What is left is select, select nothing and close, which differ only in the button
            // clicked.
            QTest::mouseClick(list.findChild<QPushButton*>(how == "close" ? "cmdClose" : "cmdSelect"),
                              Qt::LeftButton);
        }
        QCOMPARE(!list.isVisible(), closes);
        QCOMPARE(list.Valid, valid);
        QCOMPARE(list.IDNum, idNum);
    }

    // An open notice waits for this clerk's clearance; a cleared one shows
    // who cleared it and when, locked, with "&Save" off and "&Close".
    void clearanceStates_data() {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("clearedBy");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QString>("remarks");
        QTest::newRow("open") << "260114"
                              << "(E0101) ANA M. SANTIAGO" << false << "";
        QTest::newRow("cleared") << "260106"
                                 << "(E0101) ANA M. SANTIAGO" << true << "No pending MRI work.";
    }
    void clearanceStates() {
        QFETCH(QString, idNum);
        QFETCH(QString, clearedBy);
        QFETCH(bool, cleared);
        QFETCH(QString, remarks);
        TestSession t(TestSession::Data::Demo);
        auto screen = openClearance(idNum);
        // Opening the clearance screen sends one load call with the admission number and the
        // section.
        QCOMPARE(t.log(), QStringList{"Radiology..spRadio_LoadDischargeNoticePatient '" + idNum + "', 'MI'"});
        QCOMPARE(text(*screen, "txtAdmNo"), idNum);
        QCOMPARE(text(*screen, "txtClearedBy"), clearedBy);
        auto* clearDate = screen->findChild<QLineEdit*>("txtClearDate");
        auto* clearRemarks = screen->findChild<QPlainTextEdit*>("txtClearRemarks");
        auto* save = screen->findChild<QPushButton*>("cmdSave");
        auto* second = screen->findChild<QPushButton*>("cmdIgnore");
        // An open notice shows the text "For clearing" in the date box instead of a date.
        QCOMPARE(clearDate->text() == "For clearing", !cleared);
        QCOMPARE(clearRemarks->toPlainText(), remarks);
        QCOMPARE(clearRemarks->isReadOnly(), cleared);
        QCOMPARE(save->isEnabled(), !cleared);
        QCOMPARE(second->text(), cleared ? QStringLiteral("&Close") : QStringLiteral("&Ignore"));
        if (cleared)
            QVERIFY(clearDate->text().contains(u'/'));
        QTest::mouseClick(second, Qt::LeftButton);
        QVERIFY(!screen->isVisible());
        // Only the opening load is in the log, so Ignore or Close sends nothing.
        QCOMPARE(t.log().size(), 1); // nothing sent
    }

    // The patient's and the notice's fields, dates in the general format.
    void clearanceShowsTheNotice() {
        TestSession t(TestSession::Data::Demo);
        auto screen = openClearance("260114");
        QCOMPARE(text(*screen, "txtSname"), QStringLiteral("TORRES"));
        QCOMPARE(text(*screen, "txtFname"), QStringLiteral("FELICIDAD"));
        QCOMPARE(text(*screen, "txtHospNo"), QStringLiteral("000114"));
        QCOMPARE(text(*screen, "txtRoomNo"), QStringLiteral("ICU-1"));
        QCOMPARE(text(*screen, "txtDoctor"), QStringLiteral("DR. MIGUEL SALAZAR"));
        QCOMPARE(text(*screen, "txtDischargeNurse"), QStringLiteral("RN SHIELA MONTANO"));
        QCOMPARE(text(*screen, "txtRemarks"), QStringLiteral("May go home; follow-up at OPD in one week."));
        // The demo admission is dated ten days before today at 06:00. If today is 03/15/2026, the
        // box must read "03/05/2026 6:00:00 AM".
        const QDateTime admitted = QDate::currentDate().addDays(-10).startOfDay().addSecs(6 * 3600);
        QCOMPARE(text(*screen, "txtAdmDate"), admitted.toString("MM/dd/yyyy h:mm:ss AP"));
    }

    // The remark's apostrophe goes as a backquote (code 96), is stored so,
    // and reads back as an apostrophe.
    void remarksBackquote() {
        TestSession t(TestSession::Data::Demo);
        auto screen = openClearance("260114");
        QTest::keyClicks(screen->findChild<QPlainTextEdit*>("txtClearRemarks"), "patient's films released");
        // Clearing the log here leaves the save call as the only entry.
        t.clearLog();
        ScriptedPrompts prompts;
        prompts.expect(kCleared, Ui::Answer::Ok);
        QTest::mouseClick(screen->findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QVERIFY(!screen->isVisible());
        // \x60 is the backquote, code 96, standing where the typed apostrophe was.
        QCOMPARE(t.log(), QStringList{"Radiology..spRadio_ClearPatientForDischarge '260114','MI','E0101', "
                                      "'patient\x60s films released'"});
        const QString stored =
            t.scalar("SELECT ClearRemarks FROM RADIOLOGY..tbDischargeClearance WHERE IDNum = '260114'");
        // Index 7 is the eighth character: p-a-t-i-e-n-t take positions 0 to 6, so the character
        // after them is the one that replaced the apostrophe.
        QCOMPARE(stored.at(7).unicode(), char16_t(96));
        // Reopening after the save shows the apostrophe again, and Save is now off because the
        // notice is cleared.
        auto again = openClearance("260114");
        QCOMPARE(again->findChild<QPlainTextEdit*>("txtClearRemarks")->toPlainText(),
                 QStringLiteral("patient's films released"));
        QVERIFY(!again->findChild<QPushButton*>("cmdSave")->isEnabled());
    }

    // A notice that no longer loads opens empty, and nothing can be sent for it.
    void vanishedNotice() {
        TestSession t(TestSession::Data::Demo);
        // The demo data loads nothing for this admission number.
        auto screen = openClearance("260199");
        for (const char* box : {"txtSname", "txtAdmNo", "txtClearedBy", "txtClearDate"})
            QVERIFY2(text(*screen, box).isEmpty(), box);
        auto* save = screen->findChild<QPushButton*>("cmdSave");
        QVERIFY(!save->isEnabled());
        // Only what the Alt+S and Save attempts below might send is counted.
        t.clearLog();
        // Alt+S is the accelerator for "&Save"; it must send nothing, just as the click on the
        // disabled button must not.
        QTest::keyClick(screen.get(), Qt::Key_S, Qt::AltModifier);
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(t.log().isEmpty());
        QVERIFY(screen->isVisible());
    }

    // Cleared at another workstation meanwhile: the server refuses, the
    // clerk is told, and the screen stays as it was.
    void refusedClearance() {
        TestSession t(TestSession::Data::Demo);
        auto screen = openClearance("260114");
        // A second clerk, on a separate connection, clears the notice first, so this screen's save
        // is refused.
        auto other = t.newUser("E0102");
        other->sqlconnection().execute(
            "Radiology..spRadio_ClearPatientForDischarge '260114','MI','E0102', ''");
        ScriptedPrompts prompts;
        // The expected text is a fixed lead line plus the server's own reason, built from the
        // stored ClearDate in convert style 100, so the date matches the server's formatting.
        prompts.expect("Tavrix MRI",
                       "Admission 260114 was not cleared for discharge.\n\n" +
                           t.scalar("SELECT 'Admission 260114 was already cleared for discharge on ' "
                                    "|| convert(varchar(20), ClearDate, 100) || ' by E0102.' FROM "
                                    "RADIOLOGY..tbDischargeClearance WHERE IDNum = '260114'"));
        QTest::mouseClick(screen->findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // After the refusal the screen stays open with Save still enabled.
        QVERIFY(screen->isVisible());
        QVERIFY(screen->findChild<QPushButton*>("cmdSave")->isEnabled());
    }
};

// The test class is declared in this source file, so its meta-object code comes from the generated
// .moc file included after this.
TAVRIX_TEST_MAIN(TestDischargeNotice)
#include "tst_dischargenotice.moc"

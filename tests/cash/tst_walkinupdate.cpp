// The walk-in master file update: the statements sent, a record shown as
// stored, the age counted in calendar years, the list refreshed after a save,
// and a save the server refuses leaving the entry as it was.

#include "cash/frmWalkInUpdate.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/StartedComponents.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/DateBox.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// screen is declared first, so the initialisers that call box() and button() already find it
// built. A name with no matching child gives a null pointer.
struct WalkIn {
    frmWalkInUpdate screen;
    QTabWidget* tabs = screen.findChild<QTabWidget*>("tabWalkIn");
    QLineEdit* search = box("txtSearch");
    Ui::ListGrid* grid = screen.findChild<Ui::ListGrid*>("grdList");
    QPushButton* edit = button("cmdEdit");
    QPushButton* save = button("cmdSave");
    Ui::DateBox* birth = screen.findChild<Ui::DateBox*>("dtpBirthDate");
    QComboBox* sex = screen.findChild<QComboBox*>("cboSex");
    QComboBox* civil = screen.findChild<QComboBox*>("cboCivilStatus");

    // The window is shown and made active before any key or focus check; a failed QVERIFY returns
    // from the constructor only.
    WalkIn() {
        screen.show();
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
    }
    QLineEdit* box(const char* name) { return screen.findChild<QLineEdit*>(name); }
    QPushButton* button(const char* name) { return screen.findChild<QPushButton*>(name); }

    // The box is cleared first so the old search text does not join the new one. The Return sends
    // the listing statement.
    void find(const QString& text) {
        search->clear();
        search->setFocus();
        QTest::keyClicks(search, text);
        QTest::keyClick(search, Qt::Key_Return);
    }
    // Finds the walk-in by last name and opens the one with this hospital number.
    void open(const QString& lastName, const QString& hospNum) {
        // The last row whose column 1 matches becomes current; if none matches, Edit acts on
        // whatever row was current.
        find(lastName);
        for (int r = 0; r < grid->dataRows(); ++r)
            if (grid->text(r, 1) == hospNum)
                grid->setCurrentDataRow(r);
        QTest::mouseClick(edit, Qt::LeftButton);
    }
    // Clearing and putting the cursor at 0 makes the digits fill the mask from its first place.
    // "1231" fills month and day and leaves the year blank, shown as "12/31/____".
    void typeBirthDate(const QString& digits) {
        birth->setFocus();
        birth->clear();
        birth->setCursorPosition(0);
        QTest::keyClicks(birth, digits);
    }
    // Select-all makes the typed text replace the whole box. No Return is pressed, so no Enter
    // step follows.
    void retype(const char* name, const QString& text) {
        QLineEdit* b = box(name);
        b->selectAll();
        QTest::keyClicks(b, text);
    }
};

const QString kUpdated = QStringLiteral("Patient's information has been updated.");

} // namespace

class TestWalkInUpdate : public QObject {
    Q_OBJECT

private slots:
    // Typed in lower case, searched in capitals; the hospital number loads; the
    // update sends the entry as shown: the birth date "mm/dd/yyyy" or empty,
    // the sex's letter and the civil status's position, and what was loaded
    // and not typed over as it is stored (an address in mixed case too).
    void statements_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("birthDigits"); // "" leaves the birth date as loaded
        QTest::addColumn<int>("sex");
        QTest::addColumn<int>("civil");
        QTest::addColumn<QString>("update");
        // The first row types no date, so the fifth argument is '' and the age is sent as loaded,
        // '47'. The second row types 03041977, sent as '03/04/1977', with sex index 1 sent as 'F'
        // and civil index 3 as '3'. The third row sends the stored '07/19/1979' with an empty
        // stored age.
        QTest::newRow("no birth date: empty fifth argument")
            << "domingo"
            << "T000003"
            << "" << 0 << 2
            << "PATIENT_DATA..spGlobal_UpdateWalkIn "
               "'T000003','DOMINGO','FERDINAND','LACUESTA','','47','M','2',"
               "'Purok 7','Sambag','5001'";
        QTest::newRow("female, widow, a birth date typed")
            << "dom"
            << "T000003"
            << "03041977" << 1 << 3
            << "PATIENT_DATA..spGlobal_UpdateWalkIn "
               "'T000003','DOMINGO','FERDINAND','LACUESTA','03/04/1977','47',"
               "'F','3','Purok 7','Sambag','5001'";
        QTest::newRow("stored birth date, child")
            << "beltran"
            << "T000001"
            << "" << 0 << 0
            << "PATIENT_DATA..spGlobal_UpdateWalkIn "
               "'T000001','BELTRAN','ARNOLD','MACASA','07/19/1979','','M','0',"
               "'12 Zamora Street','Concepcion','5000'";
    }
    void statements() {
        QFETCH(QString, typed);
        QFETCH(QString, hospNum);
        QFETCH(QString, birthDigits);
        QFETCH(int, sex);
        QFETCH(int, civil);
        QFETCH(QString, update);
        TestSession t(TestSession::Data::Demo);
        WalkIn w;
        t.clearLog();
        w.find(typed);
        // The search is sent in capitals with '0' first, e.g. "dom" becomes 'DOM'.
        QCOMPARE(t.log(), QStringList{"PATIENT_DATA..spGlobal_ListWalkIn '0','" + typed.toUpper() + "'"});
        // After a search that lists someone, Edit is enabled and focus stays in the search box.
        QVERIFY(w.edit->isEnabled());
        QVERIFY(w.search->hasFocus());
        for (int r = 0; r < w.grid->dataRows(); ++r)
            if (w.grid->text(r, 1) == hospNum)
                w.grid->setCurrentDataRow(r);
        t.clearLog();
        QTest::mouseClick(w.edit, Qt::LeftButton);
        // Edit sends a single load statement for the current row, moves to tab 1 and puts focus on
        // the last name.
        QCOMPARE(t.log(), QStringList{"PATIENT_DATA..spGlobal_LoadWalkIn '" + hospNum + "'"});
        QCOMPARE(w.tabs->currentIndex(), 1);
        QVERIFY(w.box("txtLastName")->hasFocus());
        if (!birthDigits.isEmpty()) {
            w.typeBirthDate(birthDigits);
            // 2024 - 1977 is the age stored: no message.
            w.screen.today = [] { return QDate(2024, 6, 1); };
            // The injected today is read when Return is pressed in the birth box, which is when
            // the age is checked.
            QTest::keyClick(w.birth, Qt::Key_Return);
        }
        w.sex->setCurrentIndex(sex);
        w.civil->setCurrentIndex(civil);
        t.clearLog();
        ScriptedPrompts prompts;
        prompts.expect(Ui::Message{kUpdated, Ui::appTitle(), Ui::Icon::Information, Ui::Buttons::Ok, {}},
                       Ui::Answer::Ok);
        QTest::mouseClick(w.save, Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QVERIFY(!t.log().isEmpty());
        // Only the first statement is compared, because the save logs more afterwards
        // (refreshAfterSaving shows the relisting).
        QCOMPARE(t.log().first(), update);
    }

    // What the clerk types or pastes goes in capitals; the rest of the box, and
    // every box he leaves alone, as stored.
    void typedTextInCapitals_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("at"); // the cursor's place; -1: the whole text selected
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("address"); // street and barangay as sent
        // "12 Zamora Street" is 16 characters long, so 16 is its end and 3 is just after "12 ".
        // "Concepcion" is 10 characters, so 10 is its end. In each row only the inserted part
        // turns into capitals.
        QTest::newRow("nothing typed")
            << "txtStreet" << 0 << "" << false << "'12 Zamora Street','Concepcion'";
        QTest::newRow("typed after the text")
            << "txtStreet" << 16 << " cor. rizal" << false << "'12 Zamora Street COR. RIZAL','Concepcion'";
        QTest::newRow("typed inside the text")
            << "txtStreet" << 3 << "new " << false << "'12 NEW Zamora Street','Concepcion'";
        QTest::newRow("typed over the whole text")
            << "txtBarangay" << -1 << "san jose" << false << "'12 Zamora Street','SAN JOSE'";
        QTest::newRow("pasted after the text")
            << "txtBarangay" << 10 << " proper" << true << "'12 Zamora Street','Concepcion PROPER'";
    }
    void typedTextInCapitals() {
        QFETCH(QString, box);
        QFETCH(int, at);
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(QString, address);
        TestSession t(TestSession::Data::Demo);
        WalkIn w;
        w.open("BELTRAN", "T000001");
        // The column holds the widget name as a QString; findChild here takes it as Latin-1 bytes.
        QLineEdit* b = w.box(box.toLatin1().constData());
        b->setFocus();
        if (at < 0)
            b->selectAll();
        else
            b->setCursorPosition(at);
        // Pasting with Ctrl+V goes through the clipboard, so capitals apply to pasted text as well
        // as to key presses.
        if (pasted) {
            QApplication::clipboard()->setText(typed);
            QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(b, typed);
        }
        ScriptedPrompts prompts;
        prompts.expect(Ui::appTitle(), kUpdated);
        t.clearLog();
        QTest::mouseClick(w.save, Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // value(0) returns an empty string when nothing was logged, so the comparison fails
        // instead of reading past the list. Every field not typed over is sent as loaded.
        QCOMPARE(t.log().value(0),
                 "PATIENT_DATA..spGlobal_UpdateWalkIn 'T000001','BELTRAN','ARNOLD','MACASA',"
                 "'07/19/1979','','M','2'," +
                     address + ",'5000'");
    }

    // A record shows as stored; no civil status opens as "SINGLE", a sex other
    // than "M" (empty too) as "FEMALE", no birth date as an empty picker.
    void filling_data() {
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("civil");
        // The rows cover a missing birth date (empty text, stored age 47), a missing civil status
        // shown as "SINGLE", and an empty sex shown as "FEMALE". The last row has a 29 February
        // birth date, which is shown as stored.
        QTest::newRow("no birth date, married man") << "DOMINGO"
                                                    << "T000003"
                                                    << ""
                                                    << "47"
                                                    << "MALE"
                                                    << "MARRIED";
        QTest::newRow("no civil status, F") << "ESTRADA"
                                            << "T000004"
                                            << "11/11/1968"
                                            << ""
                                            << "FEMALE"
                                            << "SINGLE";
        QTest::newRow("empty sex") << "GALLARDO"
                                   << "T000006"
                                   << "02/29/1984"
                                   << ""
                                   << "FEMALE"
                                   << "SINGLE";
    }
    void filling() {
        QFETCH(QString, lastName);
        QFETCH(QString, hospNum);
        QFETCH(QString, birth);
        QFETCH(QString, age);
        QFETCH(QString, sex);
        QFETCH(QString, civil);
        TestSession t(TestSession::Data::Demo);
        // The expected town is built from the master's zip code joined to the address table. With
        // no matching address the LEFT JOIN yields NULL, which coalesce turns into '', so the box
        // must then be empty.
        const QString stored =
            t.scalar("SELECT coalesce(a.Town || ', ' || a.Province, '') FROM PATIENT_DATA..tbMaster "
                     "m LEFT JOIN BUILD_FILE..tbCoAddress a ON a.ZipCode = m.ZipCode WHERE "
                     "m.HospNum = '" +
                     hospNum + "'");
        WalkIn w;
        w.open(lastName, hospNum);
        QCOMPARE(w.box("txtHospNum")->text(), hospNum);
        QCOMPARE(w.box("txtLastName")->text(), lastName);
        QCOMPARE(w.birth->dateText(), birth);
        QCOMPARE(w.box("txtAge")->text(), age);
        QCOMPARE(w.sex->currentText(), sex);
        QCOMPARE(w.civil->currentText(), civil);
        QCOMPARE(w.box("txtTown")->text(), stored);
    }

    // Calendar years between birth and today: 12/31/2000 on 01/01/2024 is 24.
    void ageCheck_data() {
        QTest::addColumn<QString>("ageBefore");
        QTest::addColumn<bool>("told");
        // Both an empty age and 23 differ from the 24 counted by year, so both get the prompt;
        // only an age of 24 already in the box is left without one.
        QTest::newRow("empty age") << "" << true;
        QTest::newRow("completed years") << "23" << true;
        QTest::newRow("equal age: no message") << "24" << false;
    }
    void ageCheck() {
        QFETCH(QString, ageBefore);
        QFETCH(bool, told);
        TestSession t(TestSession::Data::Demo);
        WalkIn w;
        // The injected today must be in place before the birth date is entered; the age written
        // after opening replaces the loaded one.
        w.screen.today = [] { return QDate(2024, 1, 1); };
        w.open("DOMINGO", "T000003");
        w.box("txtAge")->setText(ageBefore);
        w.typeBirthDate("12312000");
        ScriptedPrompts prompts;
        if (told)
            prompts.expect(Ui::Message{"The patient's age will be updated to 24.",
                                       Ui::appTitle(),
                                       Ui::Icon::None,
                                       Ui::Buttons::Ok,
                                       {}},
                           Ui::Answer::Ok);
        // The age prompt has no icon. In every row the box ends at 24 and focus moves on to the
        // sex list.
        QTest::keyClick(w.birth, Qt::Key_Return);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(w.box("txtAge")->text(), QStringLiteral("24"));
        QVERIFY(w.sex->hasFocus());
    }

    // A half-typed birth date is not left behind by Enter, nor saved.
    void halfABirthDate() {
        TestSession t(TestSession::Data::Demo);
        WalkIn w;
        w.open("DOMINGO", "T000003");
        w.typeBirthDate("1231");
        ScriptedPrompts prompts;
        prompts.expect(Ui::appTitle(), "The birth date 12/31/____ is not a date.");
        // Enter on an incomplete date shows it with the mask's blanks and keeps focus in the box.
        // Save shows the same prompt, and the empty log proves nothing was sent.
        QTest::keyClick(w.birth, Qt::Key_Return);
        VERIFY_PROMPTS(prompts);
        QVERIFY(w.birth->hasFocus());
        t.clearLog();
        prompts.expect(Ui::appTitle(), "The birth date 12/31/____ is not a date.");
        QTest::mouseClick(w.save, Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QVERIFY(t.log().isEmpty());
    }

    // Enter walks the entry in the clerk's order, ending in the address code.
    void enterOrder() {
        TestSession t(TestSession::Data::Demo);
        WalkIn w;
        w.open("BELTRAN", "T000001");
        const QStringList order{"txtLastName",    "txtFirstName", "txtMiddleName", "dtpBirthDate", "cboSex",
                                "cboCivilStatus", "txtStreet",    "txtBarangay",   "txtZipCode"};
        QWidget* at = w.screen.findChild<QWidget*>(order.first());
        at->setFocus();
        w.screen.today = [] { return QDate(2025, 7, 1); }; // 46, as stored nowhere: the message comes
        ScriptedPrompts prompts;
        prompts.expect(Ui::appTitle(), "The patient's age will be updated to 46.");
        // Each Return from the focused widget must land on the next name in the list. The step out
        // of the birth date runs the age check, whose single prompt is scripted above.
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
        }
        VERIFY_PROMPTS(prompts);
    }

    // Enter in the code box looks the code up; a pick fills code and town and
    // goes on to "&Save", not back to the search box.
    void addressLookUp() {
        TestSession t(TestSession::Data::Demo);
        StartedComponents components(t.db());
        WalkIn w;
        w.open("BELTRAN", "T000001");
        QLineEdit* code = w.box("txtZipCode");
        code->setFocus();
        code->selectAll();
        QTest::keyClicks(code, "5021");
        QTest::keyClick(code, Qt::Key_Return);
        // The town is read from the address table, as "Town, Province", for the code typed.
        const QString town = t.scalar("SELECT Town || ', ' || Province FROM BUILD_FILE..tbCoAddress WHERE "
                                      "ZipCode = '5021'");
        QVERIFY(!town.isEmpty());
        QCOMPARE(code->text(), QStringLiteral("5021"));
        QCOMPARE(w.box("txtTown")->text(), town);
        // A pick leaves focus on Save rather than going back to the search box.
        QVERIFY(w.save->hasFocus());

        // The focus sits on "&Save" so that the clerk's next Enter saves.
        ScriptedPrompts prompts;
        prompts.expect(Ui::appTitle(), kUpdated);
        // Return on the focused Save button saves. The stored zip code becomes 5021 and the screen
        // returns to tab 0.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(t.scalar("SELECT ZipCode FROM PATIENT_DATA..tbMaster WHERE HospNum = 'T000001'"),
                 QStringLiteral("5021"));
        QCOMPARE(w.tabs->currentIndex(), 0);
    }

    // After a save the entry is emptied and the same search lists the new
    // names; an apostrophe arrives intact.
    void refreshAfterSaving() {
        TestSession t(TestSession::Data::Demo);
        WalkIn w;
        w.open("CRUZ", "T000002");
        // Lower-case text with an apostrophe is typed. It is stored and listed as "MA. D'ANGELA",
        // so the apostrophe survives the statement and the text is put in capitals.
        w.retype("txtFirstName", "ma. d'angela");
        ScriptedPrompts prompts;
        prompts.expect(Ui::appTitle(), kUpdated);
        t.clearLog();
        QTest::mouseClick(w.save, Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // The last statement logged is the listing with the same search word, so the grid shows
        // the saved name.
        QCOMPARE(t.log().last(), QStringLiteral("PATIENT_DATA..spGlobal_ListWalkIn '0','CRUZ'"));
        QCOMPARE(w.tabs->currentIndex(), 0);
        QCOMPARE(w.grid->text(0, 3), QStringLiteral("MA. D'ANGELA"));
        QCOMPARE(t.scalar("SELECT FirstName FROM PATIENT_DATA..tbMaster WHERE HospNum = 'T000002'"),
                 QStringLiteral("MA. D'ANGELA"));
        for (const char* name :
             {"txtHospNum", "txtLastName", "txtFirstName", "txtAge", "txtStreet", "txtZipCode", "txtTown"})
            QVERIFY2(w.box(name)->text().isEmpty(), name);
        // The birth picker is reset to today's date rather than left empty.
        QCOMPARE(w.birth->date(), QDate::currentDate());
    }

    // Nothing loaded: the server refuses, the screen says so and stays.
    void saveWithNothingLoaded() {
        TestSession t(TestSession::Data::Demo);
        WalkIn w;
        // Tab 1 is opened without Edit, so no hospital number is loaded and the server refuses the
        // update.
        w.tabs->setCurrentIndex(1);
        w.retype("txtLastName", "SOMEONE");
        ScriptedPrompts prompts;
        prompts.expect(
            Ui::Message{"The walk-in patient was not updated; nothing was changed.\n\nNo walk-in patient "
                        "is loaded.",
                        Ui::appTitle(),
                        Ui::Icon::Critical,
                        Ui::Buttons::Ok,
                        {}},
            Ui::Answer::Ok);
        QTest::mouseClick(w.save, Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // After the refusal the tab stays at 1 and the typed name is kept, so nothing the clerk
        // entered is lost.
        QCOMPARE(w.tabs->currentIndex(), 1);
        QCOMPARE(w.box("txtLastName")->text(), QStringLiteral("SOMEONE"));
    }

    // A search that finds nothing disables "&Edit" and says so (an apostrophe included);
    // a double-click then loads nothing; typing again or a search that finds someone
    // takes the notice away.
    void searchFindingNothing() {
        TestSession t(TestSession::Data::Demo);
        WalkIn w;
        QLabel* notice = w.screen.findChild<QLabel*>("lblNotice");
        QVERIFY(notice);
        w.find("DOMINGO");
        QVERIFY(w.edit->isEnabled());
        QVERIFY(notice->text().isEmpty());
        w.find("O'BRIEN");
        // The notice quotes the search text, apostrophe included.
        QCOMPARE(notice->text(), QStringLiteral("No walk-in patient matches 'O'BRIEN'."));
        // Any edit of the search text, here a single Backspace, clears the notice.
        QTest::keyClick(w.search, Qt::Key_Backspace);
        QVERIFY(notice->text().isEmpty());
        w.find("ZZZ");
        QCOMPARE(notice->text(), QStringLiteral("No walk-in patient matches 'ZZZ'."));
        QVERIFY(w.search->hasFocus());
        QVERIFY(!w.edit->isEnabled());
        QCOMPARE(w.grid->dataRows(), 0);
        t.clearLog();
        // A double-click inside the empty grid's viewport and a Return on the grid must send
        // nothing and leave tab 0 showing.
        QTest::mouseDClick(w.grid->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QTest::keyClick(w.grid, Qt::Key_Return);
        QVERIFY(t.log().isEmpty());
        QCOMPARE(w.tabs->currentIndex(), 0);
        w.find("DOMINGO");
        QVERIFY(notice->text().isEmpty());
    }
};

TAVRIX_TEST_MAIN(TestWalkInUpdate)
#include "tst_walkinupdate.moc"

// The interpretation templates' upkeep on the demo hospital, with the
// program's own search components: the listing and its search box, New, Edit,
// Save and Cancel with their messages, the section picker and the typing ring.

#include "components/frmLookup.h"
#include "results/TypingRing.h"
#include "results/frmInterpretBuild.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/StartedComponents.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/ListGrid.h"
#include "ui/Twips.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// Drives the interpretation-template screen against the demo database and checks both what the
// user sees and the SQL text the session logs. Each test builds a fresh Fixture, so the opening
// listing query is always the first logged statement. Tests call clearLog just before the step
// under test, so the log then holds only that step's statements. Expected messages are queued in
// ScriptedPrompts with their answers before the click that raises them, and are checked afterwards
// with VERIFY_PROMPTS. kList is that listing call: %1 takes the search text as sent, so the
// opening listing sends an empty string between the quotes.
const QString kList = QStringLiteral("RADIOLOGY..spRadio_ViewInterpretation 'MI','%1'");

// Builds the Ok-only information message under the application title, so a test can match the
// screen's notices field by field.
Ui::Message info(const QString& text) {
    return {text, Ui::appTitle(), Ui::Icon::Information, Ui::Buttons::Ok, {}};
}

// The Yes/No question expected whenever an open entry would be dropped: by Cancel, by Esc in the
// text, or by New over it.
const Ui::Message kDropEntry{"Current entry will not be saved! Do you want to continue?",
                             Ui::appTitle(),
                             Ui::Icon::Question,
                             Ui::Buttons::YesNo,
                             {}};

// The demo hospital, its search components and the screen, shown with its list read.
struct Fixture {
    // Members are built in declaration order: the session first, then the components that take its
    // database, then the screen. By the time the constructor body runs, the log already holds the
    // opening listing.
    TestSession t{TestSession::Data::Demo};
    StartedComponents components{t.db()};
    frmInterpretBuild screen;

    Fixture() {
        screen.show();
        screen.activateWindow();
        // Waits for activation so that later key clicks reach the screen. If activation fails,
        // QVERIFY records the failure and returns from the constructor early.
        QVERIFY(QTest::qWaitForWindowActive(&screen));
    }

    // Finds a named child of type T. A missing name aborts the whole run through qFatal instead of
    // returning null, so callers use the pointer without checking it.
    template <class T = QWidget> T* get(const QString& name) {
        T* w = screen.findChild<T*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    Ui::ListGrid* grid() { return get<Ui::ListGrid>("grdTable"); }
    QLineEdit* box(const QString& name) { return get<QLineEdit>(name); }
    QPlainTextEdit* text() { return get<QPlainTextEdit>("txtInterpretation"); }
    int tab() { return get<QTabWidget>("tabBuild")->currentIndex(); }
    void click(const QString& button) { QTest::mouseClick(get<QPushButton>(button), Qt::LeftButton); }

    // Column 1 of each data row, in display order. Tests compare whole lists, so the order of the
    // rows counts.
    QStringList codes() {
        QStringList out;
        for (int r = 0; r < grid()->dataRows(); ++r)
            out << grid()->text(r, 1);
        return out;
    }
    // Returns -1 when the code is not listed, as QList::indexOf does. The cast narrows indexOf's
    // qsizetype result to int.
    int rowOf(const QString& code) { return static_cast<int>(codes().indexOf(code)); }
    void select(const QString& code) { grid()->setCurrentDataRow(rowOf(code)); }
    // Reads one column of a stored template directly from the table, bypassing the screen. The
    // column text is pasted into the SELECT, so an expression such as a concatenation works as
    // well (addNew uses one).
    QString stored(const QString& code, const QString& column) {
        return t.scalar("SELECT " + column + " FROM RADIOLOGY..tbMRIInterpretation WHERE Code = '" + code +
                        "'");
    }
};

// The section list seeded as the screen asks, where the user types and takes the row.
void pickSectionInList(ScriptedPrompts& prompts, const QString& typed, QString* seed = nullptr) {
    // Registers a handler for the next modal named frmSectionList, so it must be called before the
    // click that opens the list. The handler shows the dialog and, when seed is given, records the
    // box's starting text. It then types, presses Return, and hands back the dialog's result as
    // the modal's outcome.
    prompts.expectModal("frmSectionList", [typed, seed](QDialog& d) {
        auto& list = static_cast<frmLookup&>(d);
        d.show();
        if (seed)
            *seed = list.searchBox()->text();
        QTest::keyClicks(list.searchBox(), typed);
        QTest::keyClick(list.searchBox(), Qt::Key_Return);
        return d.result();
    });
}

} // namespace

// Qt Test runs each private slot as a test function. A slot named x_data supplies the rows, and x
// runs once per row.
class TestInterpretBuild : public QObject {
    Q_OBJECT

private slots:
    // The whole list on opening; typing searches with the box's text as typed
    // (upper case, quotes intact); text the program puts there does not.
    void listing() {
        Fixture f;
        // On opening, exactly one statement is logged: the listing with an empty search.
        QCOMPARE(f.t.log(), QStringList{kList.arg("")});
        QCOMPARE(f.tab(), int(frmInterpretBuild::ListingTab));
        QCOMPARE(f.codes(),
                 (QStringList{"MI0004", "MI0008", "MI0002", "MI0006", "MI0001", "MI0003", "MI0005"}));
        // The code column has a fixed width. Only a lower bound is checked for the description
        // column, because it stretches.
        QCOMPARE(f.grid()->columnWidth(1), Ui::twips(1000));
        QVERIFY(f.grid()->columnWidth(2) >= Ui::twips(5500)); // the description takes what is left

        f.t.clearLog();
        // keyClicks sends one key at a time, so each keystroke runs its own search. That gives six
        // queries for "bell's". The box upper-cases what is typed, and the query doubles the
        // apostrophe ("BELL''") while the box keeps a single one.
        QTest::keyClicks(f.box("txtSearch"), "bell's");
        QCOMPARE(f.box("txtSearch")->text(), QStringLiteral("BELL'S"));
        QCOMPARE(f.t.log(), (QStringList{kList.arg("B"), kList.arg("BE"), kList.arg("BEL"), kList.arg("BELL"),
                                         kList.arg("BELL''"), kList.arg("BELL''S")}));
        QCOMPARE(f.codes(), QStringList{"MI0008"});
        QCOMPARE(f.grid()->text(0, 2), QStringLiteral("BELL'S PALSY"));

        f.t.clearLog();
        // Setting the text from code sends no query; only Refresh then sends the box's text.
        f.box("txtSearch")->setText(QStringLiteral("NORMAL"));
        QVERIFY(f.t.log().isEmpty());
        f.click("cmdRefresh");
        QCOMPARE(f.t.log(), QStringList{kList.arg("NORMAL")});
        QCOMPARE(f.codes(), (QStringList{"MI0006", "MI0001", "MI0003"}));
    }

    // A search that matches nothing says so under the list; Edit then has nothing to
    // open; a search that matches again takes the notice away.
    void searchFindingNothing() {
        Fixture f;
        auto* notice = f.screen.findChild<QLabel*>("lblNotice");
        QVERIFY(notice);
        QVERIFY(notice->text().isEmpty());
        // The notice repeats the search as the box holds it: upper case, with a single apostrophe.
        QTest::keyClicks(f.box("txtSearch"), "o'x");
        QCOMPARE(f.grid()->dataRows(), 0);
        QCOMPARE(notice->text(), QStringLiteral("No template matches 'O'X'."));
        f.t.clearLog();
        // With no rows, Edit sends nothing and the listing tab stays current.
        f.click("cmdEdit");
        QVERIFY(f.t.log().isEmpty());
        QCOMPARE(f.tab(), int(frmInterpretBuild::ListingTab));
        // Three Backspaces empty the box, and the empty search lists all seven templates again.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(f.box("txtSearch"), Qt::Key_Backspace);
        QCOMPARE(f.grid()->dataRows(), 7);
        QVERIFY(notice->text().isEmpty());
    }

    // Down goes to the grid's top visible row, Up on the first row back to the
    // box, and Enter in the grid edits the current row.
    void keysBetweenBoxAndGrid() {
        Fixture f;
        auto* search = f.box("txtSearch");
        search->setFocus();
        // Down from the box enters the grid on row 0.
        QTest::keyClick(search, Qt::Key_Down);
        QVERIFY(f.grid()->hasFocus());
        QCOMPARE(f.grid()->currentDataRow(), 0);
        QTest::keyClick(f.grid(), Qt::Key_Down);
        QCOMPARE(f.grid()->currentDataRow(), 1);
        // The first Up moves from row 1 to row 0 and stays in the grid. Only the second Up,
        // pressed on row 0, returns focus to the box.
        QTest::keyClick(f.grid(), Qt::Key_Up);
        QVERIFY(f.grid()->hasFocus());
        QTest::keyClick(f.grid(), Qt::Key_Up);
        QVERIFY(search->hasFocus());

        // Down enters again at row 0. One more Down gives row 1, which in the listing order is
        // MI0008.
        QTest::keyClick(search, Qt::Key_Down);
        QTest::keyClick(f.grid(), Qt::Key_Down); // MI0008, BELL'S PALSY
        f.t.clearLog();
        QTest::keyClick(f.grid(), Qt::Key_Return);
        // Only the first logged statement is checked: the read of the chosen code, written with
        // its trailing space.
        QCOMPARE(f.t.log().value(0),
                 QStringLiteral("Select * from Radiology..tbMRIInterpretation where Code = 'MI0008' "));
        QCOMPARE(f.tab(), int(frmInterpretBuild::EditTab));
        QCOMPARE(f.box("txtCode")->text(), QStringLiteral("MI0008"));
    }

    // Edit shows the stored template with its section (its backquotes as the
    // apostrophes they stand for), and Save changes it: the section stays,
    // the text's apostrophes go as backquotes.
    void editThenSaveKeepsTheSection() {
        Fixture f;
        // Centre of MI0008's description cell. A click selects the row, and the double-click on
        // the same point opens it for editing.
        const QPoint cell = f.grid()->visualItemRect(f.grid()->item(f.rowOf("MI0008"), 2)).center();
        QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(f.grid()->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(f.tab(), int(frmInterpretBuild::EditTab));
        QCOMPARE(f.box("txtCode")->text(), QStringLiteral("MI0008"));
        QCOMPARE(f.box("txtDescription")->text(), QStringLiteral("BELL'S PALSY"));
        // The section code and the section name sit in separate boxes, joined here with a space
        // for a single comparison.
        QCOMPARE(f.box("txtSectionID")->text() + " " + f.box("txtSection")->text(),
                 QStringLiteral("NR NEURO MRI"));
        QVERIFY(f.text()->toPlainText().endsWith("Findings consistent with a right Bell's palsy."));
        QVERIFY(f.get<QPushButton>("cmdSave")->isEnabled());

        auto* description = f.box("txtDescription");
        description->setText(QStringLiteral("BELL'S PALSY (RIGHT)"));
        f.text()->setPlainText(QStringLiteral("The right facial nerve's segments enhance."));
        ScriptedPrompts prompts;
        // Queued before the click, because the message appears during Save.
        prompts.expect(info("The entry has been saved."), Ui::Answer::Ok);
        f.t.clearLog();
        f.click("cmdSave");
        VERIFY_PROMPTS(prompts);
        // The update call doubles the apostrophe in the description for SQL, but turns the text's
        // apostrophe into a backquote. The section code NR is sent back unchanged. The listing is
        // then read again with an empty search.
        QCOMPARE(f.t.log(),
                 (QStringList{"RADIOLOGY..spRadio_UpdateInterpret 'MI','MI0008','BELL''S PALSY (RIGHT)',"
                              "'NR','The right facial nerve`s segments enhance.'",
                              kList.arg("")}));
        QCOMPARE(f.stored("MI0008", "SectionID"), QStringLiteral("NR"));
        QCOMPARE(f.stored("MI0008", "Interpretation"),
                 QStringLiteral("The right facial nerve`s segments enhance."));
        QCOMPARE(f.tab(), int(frmInterpretBuild::ListingTab));
        // After a save, every edit field is empty, so the next New or Edit starts clean.
        for (const char* name : {"txtCode", "txtDescription", "txtSectionID", "txtSection"})
            QVERIFY2(f.box(name)->text().isEmpty(), qPrintable(name));
        QVERIFY(f.text()->toPlainText().isEmpty());
        // The reloaded grid already shows the new description.
        QCOMPARE(f.grid()->text(f.rowOf("MI0008"), 2), QStringLiteral("BELL'S PALSY (RIGHT)"));
    }

    // A template saved as it was opened is stored exactly as it was.
    void unchangedTemplateIsStoredAsItWas() {
        Fixture f;
        // The stored text holds backquotes, while the screen shows apostrophes. Saving turns them
        // back, so the sent text and the stored value end up identical to before.
        const QString before = f.stored("MI0008", "Interpretation");
        QVERIFY(before.contains("Bell`s"));
        f.select("MI0008");
        f.click("cmdEdit");
        QVERIFY(!f.text()->toPlainText().contains(u'`'));
        ScriptedPrompts prompts;
        prompts.expect(info("The entry has been saved."), Ui::Answer::Ok);
        f.t.clearLog();
        f.click("cmdSave");
        VERIFY_PROMPTS(prompts);
        QCOMPARE(f.t.log().value(0),
                 "RADIOLOGY..spRadio_UpdateInterpret 'MI','MI0008','BELL''S PALSY','NR','" + before + "'");
        QCOMPARE(f.stored("MI0008", "Interpretation"), before);
    }

    // New, a section from "..." or Enter on a typed code, a text typed or
    // pasted with an apostrophe: the server gives the next free code.
    void addNew_data() {
        // Two rows cover two of the four combinations: typed text with the section from the list,
        // and pasted text with the section by its code.
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<bool>("sectionByEnter");
        QTest::newRow("typed text, section from the whole list") << false << false;
        QTest::newRow("pasted text, section by its code") << true << true;
    }
    void addNew() {
        QFETCH(bool, pasted);
        QFETCH(bool, sectionByEnter);
        Fixture f;
        f.click("cmdNew");
        QCOMPARE(f.tab(), int(frmInterpretBuild::EditTab));
        // New fills the code box with NEW and puts focus on the description. Save stays disabled
        // because the text is still empty.
        QCOMPARE(f.box("txtCode")->text(), QStringLiteral("NEW"));
        QVERIFY(f.box("txtDescription")->hasFocus());
        QVERIFY(!f.get<QPushButton>("cmdSave")->isEnabled());
        QTest::keyClicks(f.box("txtDescription"), "NORMAL MRI ORBITS");

        ScriptedPrompts prompts;
        QString seed = "not asked";
        if (sectionByEnter) {
            QTest::keyClicks(f.box("txtSectionID"), "nr");
            QTest::keyClick(f.box("txtSectionID"), Qt::Key_Return); // one section's code: no list
        } else {
            // The list path: the handler types NR and takes that row, and seed records the search
            // box's text at opening.
            pickSectionInList(prompts, "NR", &seed);
            f.click("cmdSection");
        }
        VERIFY_PROMPTS(prompts);
        // seed stays "not asked" when no list appeared. It is empty when the list opened with an
        // empty search box.
        QCOMPARE(seed, sectionByEnter ? "not asked" : "");
        QCOMPARE(f.box("txtSectionID")->text() + " " + f.box("txtSection")->text(),
                 QStringLiteral("NR NEURO MRI"));

        const QString words = QStringLiteral("The patient's globes and optic nerves are normal.");
        if (pasted) {
            QGuiApplication::clipboard()->setText(words);
            f.text()->setFocus();
            // Ctrl+V pastes the clipboard into the text box. Both paths must leave exactly the
            // same text.
            QTest::keyClick(f.text(), Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(f.text(), words);
        }
        QCOMPARE(f.text()->toPlainText(), words);
        QVERIFY(f.get<QPushButton>("cmdSave")->isEnabled());

        prompts.expect(info("The entry has been saved."), Ui::Answer::Ok);
        f.t.clearLog();
        f.click("cmdSave");
        VERIFY_PROMPTS(prompts);
        // The insert call sends NEW as the code, and the apostrophe goes as a backquote. The
        // server assigns MI0007, which is checked next by reading the row.
        QCOMPARE(f.t.log().value(0),
                 QStringLiteral("RADIOLOGY..spRadio_InsertInterpret 'MI','NEW','NORMAL MRI "
                                "ORBITS','NR','The patient`s globes and optic nerves are "
                                "normal.'"));
        // One concatenated expression checks three columns in a single read.
        QCOMPARE(f.stored("MI0007", "Description || '|' || SectionID || '|' || Interpretation"),
                 QStringLiteral("NORMAL MRI ORBITS|NR|The patient`s globes and optic nerves are normal."));
        QCOMPARE(f.tab(), int(frmInterpretBuild::ListingTab));
        QVERIFY(f.rowOf("MI0007") >= 0);
    }

    // Save is open only while there is text; with no template chosen it says so.
    void saveNeedsTextAndACode() {
        Fixture f;
        auto* save = f.get<QPushButton>("cmdSave");
        // Switching tabs directly reaches the edit tab with no template chosen.
        f.get<QTabWidget>("tabBuild")->setCurrentIndex(frmInterpretBuild::EditTab);
        QVERIFY(!save->isEnabled());
        // Save follows whether the text is empty: one character enables it, and Backspace over
        // that character disables it again.
        QTest::keyClicks(f.text(), "x");
        QVERIFY(save->isEnabled());
        QTest::keyClick(f.text(), Qt::Key_Backspace);
        QVERIFY(!save->isEnabled());
        QTest::keyClicks(f.text(), "Text without a template.");
        ScriptedPrompts prompts;
        // With no code, Save only shows the notice. Nothing is sent, and the text stays in the
        // box.
        prompts.expect(info("Please select an interpretation first."), Ui::Answer::Ok);
        f.t.clearLog();
        f.click("cmdSave");
        VERIFY_PROMPTS(prompts);
        QVERIFY(f.t.log().isEmpty());
        QCOMPARE(f.text()->toPlainText(), QStringLiteral("Text without a template."));
    }

    // Edit needs a row, and a row with a code.
    void editNeedsARowWithACode() {
        Fixture f;
        // A row whose code is two spaces, inserted through the session behind the screen's back.
        // It appears in the grid only after the listing is read again.
        f.t.run("INSERT INTO RADIOLOGY..tbMRIInterpretation (Code, RevenueID, Description, SectionID, "
                "Interpretation) VALUES ('  ', 'MI', 'AAA UNCODED', 'NR', 'Text.')");
        // SPLEEN matches nothing, so Edit has no row to open and sends nothing.
        QTest::keyClicks(f.box("txtSearch"), "SPLEEN");
        QCOMPARE(f.grid()->dataRows(), 0);
        f.t.clearLog();
        f.click("cmdEdit");
        QVERIFY(f.t.log().isEmpty());
        QCOMPARE(f.tab(), int(frmInterpretBuild::ListingTab));

        // Clearing the box and pressing Refresh lists every row, including the uncoded one that
        // select then picks.
        f.box("txtSearch")->clear();
        f.click("cmdRefresh");
        f.select("  ");
        ScriptedPrompts prompts;
        // A blank code is refused with a message before any query is sent.
        prompts.expect(info("Item Code is not distinquished. Unable to continue."), Ui::Answer::Ok);
        f.t.clearLog();
        f.click("cmdEdit");
        VERIFY_PROMPTS(prompts);
        QVERIFY(f.t.log().isEmpty());
        QCOMPARE(f.tab(), int(frmInterpretBuild::ListingTab));
    }

    // Cancel asks while a template is open: No keeps it, Yes drops it and lists again.
    // Esc in the text asks the same instead of closing the screen over the entry.
    void cancel_data() {
        // open: a New entry is typed first. answer -1 means no question is expected. kept: the
        // entry should survive. escape: Esc is pressed in the text instead of clicking Cancel.
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("escape");
        QTest::newRow("No keeps the entry") << true << int(Ui::Answer::No) << true << false;
        QTest::newRow("Yes drops it") << true << int(Ui::Answer::Yes) << false << false;
        QTest::newRow("nothing open: no question") << false << -1 << false << false;
        QTest::newRow("Esc, No keeps the entry") << true << int(Ui::Answer::No) << true << true;
        QTest::newRow("Esc, Yes drops it") << true << int(Ui::Answer::Yes) << false << true;
    }
    void cancel() {
        QFETCH(bool, open);
        QFETCH(int, answer);
        QFETCH(bool, kept);
        QFETCH(bool, escape);
        Fixture f;
        if (open) {
            f.click("cmdNew");
            QTest::keyClicks(f.box("txtDescription"), "HALF TYPED");
            QTest::keyClicks(f.text(), "Some text.");
        } else {
            // With nothing open, the edit tab is simply shown empty. Cancel then asks nothing and
            // returns to the listing.
            f.get<QTabWidget>("tabBuild")->setCurrentIndex(frmInterpretBuild::EditTab);
        }
        ScriptedPrompts prompts;
        if (answer >= 0)
            prompts.expect(kDropEntry, Ui::Answer(answer));
        f.t.clearLog();
        if (escape)
            QTest::keyClick(f.text(), Qt::Key_Escape);
        else
            f.click("cmdCancel");
        VERIFY_PROMPTS(prompts);
        // The screen stays open in every row, Esc included.
        QVERIFY(f.screen.isVisible());
        QCOMPARE(f.tab(), int(kept ? frmInterpretBuild::EditTab : frmInterpretBuild::ListingTab));
        QCOMPARE(f.box("txtDescription")->text(), kept ? "HALF TYPED" : "");
        QCOMPARE(f.text()->toPlainText(), kept ? "Some text." : "");
        // Dropping the entry reads the listing again with an empty search, while keeping it sends
        // nothing.
        QCOMPARE(f.t.log(), kept ? QStringList{} : QStringList{kList.arg("")});
    }

    // New and Edit over a template being typed ask before dropping it.
    void newOverAnOpenEntryAsks() {
        Fixture f;
        f.select("MI0003");
        f.click("cmdEdit");
        f.text()->setPlainText(QStringLiteral("Changed but not saved."));
        ScriptedPrompts prompts;
        // No leaves the edited template and its unsaved text in place. Yes then lets New start a
        // fresh NEW entry with empty text.
        prompts.expect(kDropEntry, Ui::Answer::No);
        f.click("cmdNew");
        VERIFY_PROMPTS(prompts);
        QCOMPARE(f.box("txtCode")->text(), QStringLiteral("MI0003"));
        QCOMPARE(f.text()->toPlainText(), QStringLiteral("Changed but not saved."));
        prompts.expect(kDropEntry, Ui::Answer::Yes);
        f.click("cmdNew");
        VERIFY_PROMPTS(prompts);
        QCOMPARE(f.box("txtCode")->text(), QStringLiteral("NEW"));
        QVERIFY(f.text()->toPlainText().isEmpty());
    }

    // A template deleted at another workstation while it was being edited:
    // the change is refused and everything typed stays on the screen.
    void changeOfADeletedTemplateFails() {
        Fixture f;
        f.select("MI0005");
        f.click("cmdEdit");
        f.text()->setPlainText(QStringLiteral("Partial-thickness tear."));
        // A second session deletes the row over its own connection while this screen still has it
        // open.
        auto other = f.t.newUser();
        other->sqlconnection().execute("DELETE FROM RADIOLOGY..tbMRIInterpretation WHERE Code = 'MI0005'");
        ScriptedPrompts prompts;
        // The critical message names the template that was not saved, then gives the reason after
        // a blank line.
        prompts.expect(
            {"Template MI0005 was not saved.\n\nThere is no interpretation template MI0005 to change.",
             Ui::appTitle(),
             Ui::Icon::Critical,
             Ui::Buttons::Ok,
             {}},
            Ui::Answer::Ok);
        f.click("cmdSave");
        VERIFY_PROMPTS(prompts);
        // After the failure, the edit tab, the code and the typed text all remain. The row stays
        // deleted, with a count of 0.
        QCOMPARE(f.tab(), int(frmInterpretBuild::EditTab));
        QCOMPARE(f.box("txtCode")->text(), QStringLiteral("MI0005"));
        QCOMPARE(f.text()->toPlainText(), QStringLiteral("Partial-thickness tear."));
        QCOMPARE(f.t.scalar("SELECT count(*) FROM RADIOLOGY..tbMRIInterpretation WHERE Code = 'MI0005'"),
                 "0");
    }

    // The picture beside the text: nothing before the first key, one image
    // forward per character, one back for "." and Backspace, round both ways.
    void typingRing_data() {
        // image is the picture expected after the keys, and 0 means no picture.
        QTest::addColumn<QString>("keys"); // '<' stands for Backspace
        QTest::addColumn<int>("image");
        QTest::newRow("nothing typed") << "" << 0;
        QTest::newRow("first character") << "T" << 1;
        QTest::newRow("forward") << "The" << 3;
        // "The patient " is twelve characters, which gives image 12.
        QTest::newRow("twelve") << "The patient " << 12;
        // The thirteenth character wraps round to image 1.
        QTest::newRow("after the twelfth the first") << "The patient i" << 1;
        // "No mass" is seven characters, which gives 7; the full stop steps back to 6.
        QTest::newRow("full stop steps back") << "No mass." << 6;
        // Three characters give 3, and Backspace steps back to 2.
        QTest::newRow("backspace steps back") << "Noo<" << 2;
        // One character gives 1, and Backspace wraps back to 12.
        QTest::newRow("before the first the twelfth") << "N<" << 12;
        // From no picture, a full stop still shows the first image rather than stepping back.
        QTest::newRow("a first full stop shows the first") << "." << 1;
        // 1, then 12 after one Backspace, then 11 after the second.
        QTest::newRow("back round twice") << "N<<" << 11;
    }
    void typingRing() {
        QFETCH(QString, keys);
        QFETCH(int, image);
        Fixture f;
        f.click("cmdNew");
        auto* ring = f.get<TypingRing>("img");
        QVERIFY(ring->pixmap().isNull());
        f.text()->setFocus();
        // Each character is sent on its own, so each one is a separate key event.
        for (const QChar c : keys) {
            if (c == u'<')
                QTest::keyClick(f.text(), Qt::Key_Backspace);
            else
                QTest::keyClicks(f.text(), QString(c));
        }
        QCOMPARE(ring->image(), image);
        // The pixmap is null exactly when the image is 0. Otherwise it must match drawImage's
        // picture pixel for pixel.
        QCOMPARE(ring->pixmap().isNull(), image == 0);
        if (image > 0)
            QCOMPARE(ring->pixmap().toImage(), TypingRing::drawImage(image).toImage());
    }

    // Twelve images, no two alike.
    void typingRingImagesDiffer() {
        // Each drawn image is compared with every earlier one, so every pair is checked once.
        QList<QImage> images;
        for (int n = 1; n <= TypingRing::Images; ++n) {
            const QImage image = TypingRing::drawImage(n).toImage();
            QVERIFY(!image.isNull());
            for (const QImage& earlier : images)
                QVERIFY(image != earlier);
            images << image;
        }
    }
};

// The moc output is included after this because the Q_OBJECT class is declared in this source
// file.
TAVRIX_TEST_MAIN(TestInterpretBuild)
#include "tst_interpretbuild.moc"

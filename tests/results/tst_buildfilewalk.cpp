// The Build File commands from the main window, on the demo hospital with the
// program's own components: a new template NORMAL MRI ORBITS in section NR,
// saved and edited again; Result Entry puts its text into request 26000008
// with F8; DELA CRUZ becomes the default radiologist and the next result entry
// starts with him. Both tabs of the templates' screen and the default
// radiologist's screen are rendered to PNG for a person to look at.

#include "app/MainScreensFactory.h"
#include "app/frmMain.h"
#include "components/ComponentSet.h"
#include "components/frmLookup.h"
#include "data/Connection.h"
#include "data/SessionContext.h"
#include "results/ResultEditor.h"
#include "tests/support/MainWindowWalk.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "tests/support/WalkShots.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// Used before each main-window step, so that clicks and keys after a closed modal screen reach the
// main window.
void activate(QWidget& window) {
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// A missing control stops the run at once with its name, instead of failing later on a null
// pointer.
template <class T = QWidget> T* control(QWidget& screen, const QString& name) {
    T* w = screen.findChild<T*>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

void click(QWidget& screen, const QString& button) {
    QTest::mouseClick(control<QPushButton>(screen, button), Qt::LeftButton);
}

// In a look-up list: narrow it by typing, then Enter takes the highlighted row.
std::function<int(QDialog&)> typeAndTake(const QString& typed) {
    // The look-up is made application-modal and shown before typing. Enter takes the highlighted
    // row, and the dialog's result is returned. With empty text, as for the doctor search, the row
    // already highlighted is taken.
    return [typed](QDialog& d) {
        auto& list = static_cast<frmLookup&>(d);
        d.setWindowModality(Qt::ApplicationModal);
        d.show();
        QTest::keyClicks(list.searchBox(), typed);
        QTest::keyClick(list.searchBox(), Qt::Key_Return);
        return d.result();
    };
}

// Returns the data row whose column 1 holds the code, or -1 when none does.
int rowOf(Ui::ListGrid* grid, const QString& code) {
    for (int r = 0; r < grid->dataRows(); ++r)
        if (grid->text(r, 1) == code)
            return r;
    return -1;
}

// The confirmation each Save shows under the program's title. It is queued twice, once per save of
// the template.
Ui::Message saved() {
    return {"The entry has been saved.", Ui::appTitle(), Ui::Icon::Information, Ui::Buttons::Ok, {}};
}

} // namespace

class TestBuildFileWalk : public QObject {
    Q_OBJECT

private slots:
    void templateThenDefaultRadiologist() {
        MainWindowWalk walk;
        frmMain& window = walk.window;
        TestSession& t = walk.t;
        ScriptedPrompts prompts;
        QVERIFY(walk.activate());
        window.chooseGroup(4); // Build File

        const QString text = QStringLiteral("The globes are normal in size and signal. The optic nerves' "
                                            "course and calibre are normal.");
        // Differs from text only in its last word. The edit below turns "normal." into
        // "unremarkable." by pressing Backspace seven times, the length of "normal.".
        const QString changed = QStringLiteral("The globes are normal in size and signal. The optic nerves' "
                                               "course and calibre are unremarkable.");

        // ---- "Interpretation": New, section NR from "...", Save; Edit, a word changed, Save.
        QStringList listed;
        // Handlers are consumed in the order the screens appear: this build screen, the section
        // list that cmdSection opens, then the two save messages.
        prompts.expectModal("frmInterpretBuild", [&](QDialog& screen) {
            screen.show();
            auto* grid = control<Ui::ListGrid>(screen, "grdTable");
            snap(screen, "buildfile-interpretation-listing.png");
            click(screen, "cmdNew");
            QTest::keyClicks(control<QLineEdit>(screen, "txtDescription"), "NORMAL MRI ORBITS");
            click(screen, "cmdSection");
            QTest::keyClicks(control<QPlainTextEdit>(screen, "txtInterpretation"), text);
            snap(screen, "buildfile-interpretation-add.png");
            click(screen, "cmdSave");
            for (int r = 0; r < grid->dataRows(); ++r)
                listed << grid->text(r, 1);
            // The new template's code MI0007 is made current before Edit, and its section must
            // come back as NEURO MRI, picked earlier by typing "NR".
            grid->setCurrentDataRow(rowOf(grid, "MI0007"));
            snap(screen, "buildfile-interpretation-saved.png");
            click(screen, "cmdEdit");
            // The QCOMPARE sits in a void lambda because QCOMPARE returns from its function on
            // failure, while the handler must return an int. The lambdas at the later checks
            // follow the same pattern.
            [&] {
                QCOMPARE(control<QLineEdit>(screen, "txtSection")->text(), QStringLiteral("NEURO MRI"));
            }();
            auto* editor = control<QPlainTextEdit>(screen, "txtInterpretation");
            editor->moveCursor(QTextCursor::End);
            for (int i = 0; i < int(QStringLiteral("normal.").size()); ++i)
                QTest::keyClick(editor, Qt::Key_Backspace);
            QTest::keyClicks(editor, "unremarkable.");
            snap(screen, "buildfile-interpretation-edit.png");
            click(screen, "cmdSave");
            click(screen, "cmdClose");
            return screen.result();
        });
        prompts.expectModal("frmSectionList", typeAndTake("NR"));
        prompts.expect(saved(), Ui::Answer::Ok);
        prompts.expect(saved(), Ui::Answer::Ok);
        QTest::mouseClick(control<QToolButton>(window, "cmdInterpretation"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QVERIFY(listed.contains("MI0007"));
        // The stored interpretation has the apostrophe of "nerves'" as a backtick, so the expected
        // text gets the same replacement.
        QCOMPARE(t.scalar("SELECT Description || '|' || SectionID || '|' || Interpretation FROM "
                          "RADIOLOGY..tbMRIInterpretation WHERE Code = 'MI0007'"),
                 "NORMAL MRI ORBITS|NR|" + QString(changed).replace(u'\'', u'`'));

        // ---- "Result Entry": request 26000008, then F8 takes MI0007's text.
        activate(window);
        QString result;
        prompts.expectModal("frmEntry", [&](QDialog& entry) {
            // Modal as the program shows it, so the main window's own F8 stays asleep.
            entry.setWindowModality(Qt::ApplicationModal);
            entry.show();
            auto* surname = control<QLineEdit>(entry, "txtSname");
            QTest::keyClicks(surname, "26000008");
            QTest::keyClick(surname, Qt::Key_Return);
            [&] { QCOMPARE(control<QLineEdit>(entry, "txtTransNo")->text(), QStringLiteral("26000008")); }();
            // F8 opens the interpretation list, where "ORBITS" narrows it to the new template.
            QTest::keyClick(control<ResultEditor>(entry, "txtInterpret"), Qt::Key_F8);
            result = control<ResultEditor>(entry, "txtInterpret")->text();
            snap(entry, "buildfile-entry-coded.png");
            // Cancel asks "Abandon current entry?", which is answered Yes.
            click(entry, "cmdCancel");
            return entry.result();
        });
        prompts.expectModal("frmInterpretationList", typeAndTake("ORBITS"));
        prompts.expect(Ui::appTitle(), "Abandon current entry?", Ui::Answer::Yes);
        window.chooseGroup(2); // Results
        QTest::mouseClick(control<QToolButton>(window, "cmdResultEntry"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // The request's own text stays first. The template follows on its own line with the
        // apostrophe back, although the table holds a backtick.
        QVERIFY2(result.startsWith("MRI BRAIN PLAIN"), qPrintable(result));
        QVERIFY2(result.endsWith("\n" + changed), qPrintable(result)); // shown as typed, on its own line

        // ---- "Default Radiologist": DELA CRUZ's surname, Tab, 2002 picked, Save.
        activate(window);
        QString shownAfterPick;
        prompts.expectModal("frmDefaultRadio", [&](QDialog& screen) {
            screen.show();
            screen.activateWindow();
            [&] { QVERIFY(QTest::qWaitForWindowActive(&screen)); }();
            snap(screen, "buildfile-default-radiologist-opened.png");
            auto* surname = control<QLineEdit>(screen, "txtSname");
            // The surname is selected first, so the typed name replaces the current default's
            // instead of adding to it.
            surname->selectAll();
            QTest::keyClicks(surname, "DELA CRUZ");
            QTest::keyClick(surname, Qt::Key_Tab);
            shownAfterPick = control<QLineEdit>(screen, "txtCode")->text() + " " +
                             control<QLineEdit>(screen, "txtFname")->text() + " " +
                             control<QLineEdit>(screen, "txtMname")->text();
            snap(screen, "buildfile-default-radiologist-picked.png");
            click(screen, "cmdOk");
            return screen.result();
        });
        // Tab in the surname box opens the doctor search. Enter then takes the highlighted row
        // without narrowing.
        prompts.expectModal("frmDoctorSearch", typeAndTake(QString()));
        window.chooseGroup(4);
        QTest::mouseClick(control<QToolButton>(window, "cmdDefaultRadiologist"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // Picking fills the code and the first and middle names: 2002 ANTONIO BAUTISTA.
        QCOMPARE(shownAfterPick, QStringLiteral("2002 ANTONIO BAUTISTA"));
        // After the save, the table holds exactly one default radiologist.
        QCOMPARE(t.scalar("SELECT count(*) || ' ' || Code || ' ' || LastName || ', ' || FirstName || ' ' || "
                          "MiddleName FROM RADIOLOGY..tbMRIDefaultRadiologist"),
                 QStringLiteral("1 2002 DELA CRUZ, ANTONIO BAUTISTA"));

        // ---- A new Result Entry starts with the new default.
        activate(window);
        QString radiologist;
        prompts.expectModal("frmEntry", [&](QDialog& entry) {
            entry.show();
            // The new entry shows the default's code, then the name first-name-first, as "2002
            // ANTONIO DELA CRUZ".
            radiologist = control<QLineEdit>(entry, "txtRadioID")->text() + " " +
                          control<QLineEdit>(entry, "txtRadio")->text();
            click(entry, "cmdCancel");
            return entry.result();
        });
        window.chooseGroup(2);
        QTest::mouseClick(control<QToolButton>(window, "cmdResultEntry"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(radiologist, QStringLiteral("2002 ANTONIO DELA CRUZ"));
    }
};

TAVRIX_TEST_MAIN(TestBuildFileWalk)
#include "tst_buildfilewalk.moc"

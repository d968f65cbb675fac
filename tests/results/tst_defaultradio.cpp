// The default radiologist screen on the demo hospital, with the doctor search
// answered by the test: the row it opens with, the doctor found on leaving the
// surname box, Save with the session's values, Close, an empty table and a
// default changed at another workstation meanwhile.

#include "data/Connection.h"
#include "data/SessionContext.h"
#include "results/BuildFileStatements.h"
#include "results/frmDefaultRadio.h"
#include "results/frmEntry.h"
#include "tests/support/Fakes.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

const DoctorRecord kDelaCruz{"2002", "DELA CRUZ", "ANTONIO", "BAUTISTA"};
const QString kReyesRow = QStringLiteral("2001|REYES|MARIA LOURDES|SANTOS");

// The demo hospital with the doctor search of the test, the session's default
// as start-up loaded it, and the screen shown.
struct Fixture {
    TestSession t{TestSession::Data::Demo};
    FakeComponents fakes{t.db()};
    std::unique_ptr<frmDefaultRadio> screen;

    explicit Fixture(const QString& setUp = {}) {
        t.run(setUp);
        auto& s = SessionContext::instance();
        s.DefaultRadiologistCode = QStringLiteral("2001");
        s.DefaultRadiologistName = QStringLiteral("MARIA LOURDES SANTOS REYES");
        screen = std::make_unique<frmDefaultRadio>();
        screen->show();
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    }

    QLineEdit* box(const QString& name) { return screen->findChild<QLineEdit*>(name); }
    QPushButton* button(const QString& name) { return screen->findChild<QPushButton*>(name); }
    QString boxes() {
        return QStringList{box("txtCode")->text(), box("txtSname")->text(), box("txtFname")->text(),
                           box("txtMname")->text()}
            .join(u'|');
    }
    QString table() {
        return t.scalar("SELECT group_concat(Code || '|' || LastName || '|' || FirstName || '|' || "
                        "isnull(MiddleName, ''), ';') FROM RADIOLOGY..tbMRIDefaultRadiologist");
    }
    QStringList searches() const { return fakes.codeSearch.calls; }
    void typeSurname(const QString& text) {
        auto* surname = box("txtSname");
        surname->setFocus();
        surname->selectAll();
        QTest::keyClicks(surname, text);
    }
};

QString session() {
    const auto& s = SessionContext::instance();
    return s.DefaultRadiologistCode + "|" + s.DefaultRadiologistName;
}

} // namespace

class TestDefaultRadio : public QObject {
    Q_OBJECT

private slots:
    // The row as stored, a null column as empty text; the focus in the surname box.
    void opening_data() {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("shown");
        QTest::newRow("demo default") << "" << kReyesRow;
        QTest::newRow("no middle name") << "UPDATE RADIOLOGY..tbMRIDefaultRadiologist SET MiddleName = NULL"
                                        << "2001|REYES|MARIA LOURDES|";
        QTest::newRow("empty table") << "DELETE FROM RADIOLOGY..tbMRIDefaultRadiologist"
                                     << "|||";
    }
    void opening() {
        QFETCH(QString, setUp);
        QFETCH(QString, shown);
        Fixture f(setUp);
        QCOMPARE(f.t.log(), QStringList{"SELECT * FROM RADIOLOGY..tbMRIDefaultRadiologist"});
        QCOMPARE(f.boxes(), shown);
        QVERIFY(f.box("txtSname")->hasFocus());
        QVERIFY(f.box("txtCode")->isReadOnly() && f.box("txtFname")->isReadOnly() &&
                f.box("txtMname")->isReadOnly());
        QVERIFY(f.screen->windowFlags().testFlag(Qt::FramelessWindowHint));
    }

    // Leaving the box (Tab, or Enter as Tab) searches with the surname in capitals;
    // a pick fills the four boxes, no pick leaves them as they were.
    void leavingTheSurnameBox_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("picked");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Tab, a pick") << int(Qt::Key_Tab) << true << "2002|DELA CRUZ|ANTONIO|BAUTISTA";
        QTest::newRow("Enter, a pick") << int(Qt::Key_Return) << true << "2002|DELA CRUZ|ANTONIO|BAUTISTA";
        QTest::newRow("Tab, no pick") << int(Qt::Key_Tab) << false << "2001|DELA|MARIA LOURDES|SANTOS";
    }
    void leavingTheSurnameBox() {
        QFETCH(int, key);
        QFETCH(bool, picked);
        QFETCH(QString, shown);
        Fixture f;
        f.fakes.codeSearch.picks.push_back(picked ? std::optional(kDelaCruz) : std::nullopt);
        f.typeSurname("dela");
        QTest::keyClick(f.box("txtSname"), Qt::Key(key));
        QCOMPARE(f.searches(), QStringList{"DELA|1|"});
        QCOMPARE(f.boxes(), shown);
        QVERIFY(f.box("txtFname")->hasFocus());
        QCOMPARE(f.table(), kReyesRow);
    }

    // A surname no doctor has: the whole list is offered, and closing it
    // leaves the boxes as they were.
    void surnameOfNoDoctor() {
        Fixture f;
        f.typeSurname("ZZZ");
        QTest::keyClick(f.box("txtSname"), Qt::Key_Tab);
        QCOMPARE(f.searches(), (QStringList{"ZZZ|1|", "|1|"}));
        QCOMPARE(f.boxes(), QStringLiteral("2001|ZZZ|MARIA LOURDES|SANTOS"));
    }

    // Save writes the row in place and makes it the session's default; a
    // result entry opened afterwards starts with it.
    void save() {
        Fixture f;
        f.fakes.codeSearch.picks.push_back(kDelaCruz);
        f.typeSurname("DELA");
        QTest::keyClick(f.box("txtSname"), Qt::Key_Tab);
        f.t.clearLog();
        QTest::mouseClick(f.button("cmdOk"), Qt::LeftButton);
        QCOMPARE(f.screen->result(), int(QDialog::Accepted));
        QVERIFY(!f.screen->isVisible());
        QCOMPARE(f.t.log().value(0), QStringLiteral("SELECT * FROM RADIOLOGY..tbmriDefaultRadiologist"));
        QCOMPARE(f.table(), QStringLiteral("2002|DELA CRUZ|ANTONIO|BAUTISTA"));
        QCOMPARE(session(), QStringLiteral("2002|ANTONIO DELA CRUZ"));

        frmEntry entry;
        QCOMPARE(entry.findChild<QLineEdit*>("txtRadioID")->text(), QStringLiteral("2002"));
        QCOMPARE(entry.findChild<QLineEdit*>("txtRadio")->text(), QStringLiteral("ANTONIO DELA CRUZ"));
    }

    // A surname typed and Save clicked at once: the check of leaving the box
    // does not run, but Save finds the doctor first; without a pick nothing is written.
    void saveStraightAfterTyping_data() {
        QTest::addColumn<bool>("picked");
        QTest::newRow("a pick") << true;
        QTest::newRow("no pick") << false;
    }
    void saveStraightAfterTyping() {
        QFETCH(bool, picked);
        Fixture f;
        f.fakes.codeSearch.picks.push_back(picked ? std::optional(kDelaCruz) : std::nullopt);
        f.typeSurname("DELA CRUZ");
        QTest::mouseClick(f.button("cmdOk"), Qt::LeftButton);
        QCOMPARE(f.searches(), QStringList{"DELA CRUZ|1|"});
        QCOMPARE(f.table(), picked ? "2002|DELA CRUZ|ANTONIO|BAUTISTA" : kReyesRow);
        QCOMPARE(session(), picked ? "2002|ANTONIO DELA CRUZ" : "2001|MARIA LOURDES SANTOS REYES");
        QCOMPARE(f.screen->isVisible(), !picked);
        if (!picked)
            QCOMPARE(f.boxes(), QStringLiteral("2001|DELA CRUZ|MARIA LOURDES|SANTOS"));
    }

    // The doctor shown, untouched: Save writes him without asking anyone.
    void saveOfTheShownDoctor() {
        Fixture f;
        QTest::mouseClick(f.button("cmdOk"), Qt::LeftButton);
        QVERIFY(f.searches().isEmpty());
        QCOMPARE(f.table(), kReyesRow);
        QCOMPARE(session(),
                 QStringLiteral("2001|MARIA LOURDES REYES")); // no middle name until the next start
    }

    void closeWritesNothing() {
        Fixture f;
        f.typeSurname("DELA CRUZ");
        f.t.clearLog();
        QTest::mouseClick(f.button("cmdClose"), Qt::LeftButton);
        QVERIFY(!f.screen->isVisible());
        QCOMPARE(f.screen->result(), int(QDialog::Rejected));
        QVERIFY(f.searches().isEmpty());
        QVERIFY(f.t.log().isEmpty());
        QCOMPARE(f.table(), kReyesRow);
        QCOMPARE(session(), QStringLiteral("2001|MARIA LOURDES SANTOS REYES"));
    }

    // An empty table: Save puts in its one row.
    void emptyTable() {
        Fixture f("DELETE FROM RADIOLOGY..tbMRIDefaultRadiologist");
        f.fakes.codeSearch.picks.push_back(kDelaCruz);
        f.typeSurname("DELA");
        QTest::keyClick(f.box("txtSname"), Qt::Key_Tab);
        QTest::mouseClick(f.button("cmdOk"), Qt::LeftButton);
        QCOMPARE(f.table(), QStringLiteral("2002|DELA CRUZ|ANTONIO|BAUTISTA"));
        QCOMPARE(session(), QStringLiteral("2002|ANTONIO DELA CRUZ"));
        QVERIFY(!f.screen->isVisible());
    }

    // The first row of an empty table, quotes intact; once a row is there the
    // insert adds nothing (two workstations saving into an empty table at once).
    void insertOnlyIntoAnEmptyTable() {
        TestSession t(TestSession::Data::Demo);
        const QString insert =
            BuildFileStatements::insertDefaultRadiologist({"1011", "D'ANGELO", "MARCO", "PEREZ"});
        t.db().execute(insert);
        QCOMPARE(t.db().rowsAffected(), 0);
        QCOMPARE(t.scalar("SELECT count(*) || ' ' || Code FROM RADIOLOGY..tbMRIDefaultRadiologist"),
                 "1 2001");
        t.run("DELETE FROM RADIOLOGY..tbMRIDefaultRadiologist");
        t.db().execute(insert);
        QCOMPARE(t.db().rowsAffected(), 1);
        QCOMPARE(
            t.scalar(
                "SELECT count(*) || ' ' || Code || ' ' || LastName FROM RADIOLOGY..tbMRIDefaultRadiologist"),
            "1 1011 D'ANGELO");
    }

    // Another workstation saved a default after this screen opened (or filled
    // the empty table): Save says so, writes nothing and keeps the screen.
    void changedAtAnotherWorkstation_data() {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("kept");
        QTest::newRow("row changed")
            << ""
            << "UPDATE RADIOLOGY..tbMRIDefaultRadiologist SET Code = '2003', "
               "LastName = 'VILLANUEVA', FirstName = 'CARMEN', MiddleName = 'ROSARIO'"
            << "2003|VILLANUEVA|CARMEN|ROSARIO";
        QTest::newRow("empty table filled")
            << "DELETE FROM RADIOLOGY..tbMRIDefaultRadiologist"
            << "INSERT INTO RADIOLOGY..tbMRIDefaultRadiologist (Code, LastName, "
               "FirstName, MiddleName) VALUES ('2003', 'VILLANUEVA', 'CARMEN', "
               "'ROSARIO')"
            << "2003|VILLANUEVA|CARMEN|ROSARIO";
    }
    void changedAtAnotherWorkstation() {
        QFETCH(QString, setUp);
        QFETCH(QString, meanwhile);
        QFETCH(QString, kept);
        Fixture f(setUp);
        f.fakes.codeSearch.picks.push_back(kDelaCruz);
        f.typeSurname("DELA");
        QTest::keyClick(f.box("txtSname"), Qt::Key_Tab);
        f.t.newUser()->sqlconnection().execute(meanwhile);
        ScriptedPrompts prompts;
        prompts.expect({"The default radiologist was not saved.\n\nAnother workstation changed the default "
                        "radiologist after this screen was opened. Close the screen and open it again to see "
                        "the new default.",
                        Ui::appTitle(),
                        Ui::Icon::Critical,
                        Ui::Buttons::Ok,
                        {}},
                       Ui::Answer::Ok);
        QTest::mouseClick(f.button("cmdOk"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(f.table(), kept);
        QVERIFY(f.screen->isVisible());
        QCOMPARE(f.boxes(), QStringLiteral("2002|DELA CRUZ|ANTONIO|BAUTISTA"));
        QCOMPARE(session(), QStringLiteral("2001|MARIA LOURDES SANTOS REYES"));
    }
};

TAVRIX_TEST_MAIN(TestDefaultRadio)
#include "tst_defaultradio.moc"

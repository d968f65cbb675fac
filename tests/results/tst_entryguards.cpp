// Result entry never stores what it did not show or check: a request with a
// stored result is not loaded, the department's radiologist stays for the
// next patient, an ICD code refused for the patient's sex leaves its row
// however the box is left, and a look-up that finds nothing says so in the
// screen.

#include "data/StoredProcs.h"
#include "results/frmEntry.h"
#include "tests/results/EntryFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/StartedComponents.h"
#include "tests/support/TestMain.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

QString stored(TestSession& t, const QString& requestNum) {
    return t.scalar(
        "SELECT count(*) || '|' || isnull(Interpretation, '') || '|' || isnull(Remarks, '') || '|' || "
        "isnull(TranscribedByID, '') || '|' || isnull(RadCode, '') FROM RADIOLOGY..tbMRIResult "
        "WHERE RequestNum = '" +
        requestNum + "'");
}

bool sent(const QStringList& log, const QString& start) {
    for (const QString& s : log)
        if (s.startsWith(start))
            return true;
    return false;
}

void showAndActivate(QWidget& w) {
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

QString notice(QWidget& screen) {
    return control<QLabel>(screen, "lblNotice")->text();
}

} // namespace

class TestEntryGuards : public QObject {
    Q_OBJECT

private slots:
    // Entry loads only requests waiting for their result: a saved or verified
    // one is refused in one sentence, and no command can reach it.
    void storedResultIsNotLoaded_data() {
        QTest::addColumn<QString>("requestNum");
        QTest::addColumn<int>("key");
        QTest::newRow("saved, Enter") << "26000004" << int(Qt::Key_Return);
        QTest::newRow("saved, F12") << "26000004" << int(Qt::Key_F12);
        QTest::newRow("verified, Enter") << "26000001" << int(Qt::Key_Return);
    }
    void storedResultIsNotLoaded() {
        QFETCH(QString, requestNum);
        QFETCH(int, key);
        EntryFixture fx;
        const QString before = stored(fx.t, requestNum);
        QVERIFY(before.startsWith("1|"));
        frmEntry f;
        showAndActivate(f);
        ScriptedPrompts prompts;
        prompts.expect(
            {"Request " + requestNum +
                 " already has a stored result; open it from Inquiry / Retrieve (F12) to change it.",
             Ui::appTitle(),
             Ui::Icon::Information,
             Ui::Buttons::Ok,
             {}},
            Ui::Answer::Ok);
        findRequest(f, requestNum, Qt::Key(key));
        VERIFY_PROMPTS(prompts);
        QVERIFY(!f.requestLoaded());
        QVERIFY(control<QLineEdit>(f, "txtTransNo")->text().isEmpty());
        QVERIFY(control<QLineEdit>(f, "txtFname")->text().isEmpty());
        QCOMPARE(control<QLineEdit>(f, "txtSname")->text(), requestNum);
        QVERIFY(!control<QLineEdit>(f, "txtSname")->isReadOnly());
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(f, "txtSname"));
        for (const char* command :
             {"cmdSave", "cmdPrint", "cmdSaveVerify", "cmdPrintVerify", "cmdDirectPrintVerify"})
            QVERIFY2(!control(f, command)->isEnabled(), command);
        fx.t.clearLog();
        for (Qt::Key k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6})
            QTest::keyClick(control(f, "txtSname"), k);
        QVERIFY(!sent(fx.t.log(), "RADIOLOGY..spMRI_SaveResult2"));
        QCOMPARE(stored(fx.t, requestNum), before);
    }

    // After a save the department's radiologist is on the screen again: the
    // second result of the same admission is read by the radiologist too,
    // without the question about a missing one.
    void secondResultKeepsTheDefaultRadiologist() {
        EntryFixture fx;
        frmEntry f;
        findRequest(f, "26000008");
        QTest::keyClick(control(f, "txtInterpret"), Qt::Key_F5);
        QCOMPARE(control<QLineEdit>(f, "txtRadioID")->text(), QStringLiteral("2001"));
        QCOMPARE(control<QLineEdit>(f, "txtRadio")->text(), QStringLiteral("MARIA LOURDES SANTOS REYES"));
        findRequest(f, "26000009"); // the same admission's other exam
        QTest::keyClick(control(f, "txtInterpret"), Qt::Key_F5);
        QCOMPARE(fx.t.scalar("SELECT group_concat(RequestNum || ':' || RadCode) FROM RADIOLOGY..tbMRIResult "
                             "WHERE RequestNum IN ('26000008', '26000009')"),
                 QStringLiteral("26000008:2001,26000009:2001"));
    }

    // N40 is for male patients only; the patient is female. Whichever way the
    // box is left, the warning comes once and the code never reaches the row
    // that is stored.
    void icdCodeRefusedForTheSexLeavesTheRow_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Enter") << "enter";
        QTest::newRow("Tab") << "tab";
        QTest::newRow("a click in the next box") << "click";
        QTest::newRow("Save clicked") << "save";
        QTest::newRow("F3 (Save/Verify)") << "f3";
    }
    void icdCodeRefusedForTheSexLeavesTheRow() {
        QFETCH(QString, way);
        EntryFixture fx;
        frmEntry f;
        showAndActivate(f);
        findRequest(f, "26000007");
        QTest::keyClick(control(f, "txtInterpret"), Qt::Key_F9);
        auto* code = control<QLineEdit>(f, "txtICDCode(0)");
        QCOMPARE(QApplication::focusWidget(), code);
        QTest::keyClicks(code, "N40");
        ScriptedPrompts prompts;
        prompts.expect({"ICD code N40 is only applied to male patients...",
                        Ui::appTitle(),
                        Ui::Icon::Warning,
                        Ui::Buttons::Ok,
                        {}},
                       Ui::Answer::Ok);
        fx.t.clearLog();
        if (way == "enter")
            QTest::keyClick(code, Qt::Key_Return);
        else if (way == "tab")
            QTest::keyClick(code, Qt::Key_Tab);
        else if (way == "click")
            QTest::mouseClick(control(f, "txtICDCode(1)"), Qt::LeftButton);
        else if (way == "save")
            QTest::mouseClick(control(f, "cmdSave"), Qt::LeftButton);
        else
            QTest::keyClick(code, Qt::Key_F3);
        VERIFY_PROMPTS(prompts);
        QVERIFY(code->text().isEmpty());
        QVERIFY(!control(f, "txtICDDescription(0)")->isEnabled());
        QVERIFY(!sent(fx.t.log(), "RADIOLOGY..spMRI_SaveResult2")); // a command stops at the warning
        QCOMPARE(control<QLineEdit>(f, "txtTransNo")->text(), QStringLiteral("26000007"));

        QTest::keyClick(control(f, "txtInterpret"), Qt::Key_F5);
        QVERIFY(sent(fx.t.log(), "RADIOLOGY..spMRI_SaveResult2"));
        QCOMPARE(
            fx.t.scalar("SELECT count(*) FROM RADIOLOGY..tbXRICD10 WHERE IDNum = '260104' AND DiagnosisID = "
                        "'N40'"),
            QStringLiteral("0"));
    }

    // Every look-up of the screen that finds nothing says so in the screen,
    // with the focus left where the text can be corrected.
    void nothingFoundIsTold_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("told");
        QTest::newRow("ICD-10 code") << "txtICDCode(3)"
                                     << "Q99.ZZ"
                                     << "No ICD-10 code matches 'Q99.ZZ'.";
        QTest::newRow("ICD-10 word") << "txtICDCode(3)"
                                     << "ZEBRA"
                                     << "No ICD-10 code matches 'ZEBRA'.";
        QTest::newRow("Enter on an empty file number") << "txtXrayNo"
                                                       << ""
                                                       << "No film file matches 'PEÑAFLOR'.";
    }
    void nothingFoundIsTold() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, told);
        TestSession t(TestSession::Data::Demo);
        StartedComponents components(t.db());
        StoredProcs::LoadDefaultRadiologist();
        frmEntry f;
        showAndActivate(f);
        findRequest(f, "26000010"); // PEÑAFLOR: no film file on record
        QVERIFY(control<QLineEdit>(f, "txtXrayNo")->text().isEmpty());
        QVERIFY(notice(f).isEmpty());
        auto* field = control<QLineEdit>(f, box);
        if (box.startsWith("txtICDCode"))
            QTest::keyClick(field, Qt::Key_F9);
        field->setFocus();
        QTest::keyClicks(field, typed);
        ScriptedPrompts prompts; // no message box, no list
        QTest::keyClick(field, Qt::Key_Return);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(notice(f), told);
        QVERIFY(control(f, "lblNotice")->isVisible());
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->text(), typed);
    }

    // A surname no waiting request has: the search dialog says so over an empty list.
    void requestSearchWithoutMatchSaysSo() {
        EntryFixture fx;
        frmEntry f;
        ScriptedPrompts prompts;
        prompts.expectModal("frmSearchRequest", [](QDialog& d) {
            d.show();
            auto* grid = d.findChild<QTableWidget*>("grdTable");
            auto* search = d.findChild<QLineEdit*>("txtSearch");
            [&] {
                QCOMPARE(d.findChild<QLabel*>("lblNotice")->text(),
                         QStringLiteral("No request matches 'ZZZ'."));
                QCOMPARE(grid->rowCount(), 0);
                QVERIFY(!d.findChild<QPushButton*>("cmdSelect")->isEnabled());
            }();
            search->clear();
            QTest::keyClicks(search, "P");
            QTest::keyClick(search, Qt::Key_Return);
            [&] {
                QVERIFY(d.findChild<QLabel*>("lblNotice")->text().isEmpty());
                QVERIFY(grid->rowCount() > 0);
            }();
            search->clear();
            QTest::keyClicks(search, "QQQ");
            QTest::keyClick(search, Qt::Key_Return);
            [&] {
                // The earlier rows would read as matches under the notice.
                QCOMPARE(d.findChild<QLabel*>("lblNotice")->text(),
                         QStringLiteral("No request matches 'QQQ'."));
                QCOMPARE(grid->rowCount(), 0);
            }();
            d.findChild<QPushButton*>("cmdClose")->click();
            return d.result();
        });
        findRequest(f, "ZZZ");
        VERIFY_PROMPTS(prompts);
        QVERIFY(!f.requestLoaded());
    }

    // A word of the diagnosis finds it in the list; the code picked there is checked as a typed one.
    void icdWordFindsTheDiagnosis() {
        TestSession t(TestSession::Data::Demo);
        StartedComponents components(t.db());
        StoredProcs::LoadDefaultRadiologist();
        frmEntry f;
        findRequest(f, "26000007"); // a female patient
        auto* code = control<QLineEdit>(f, "txtICDCode(0)");
        QTest::keyClicks(code, "cyst");
        ScriptedPrompts prompts;
        QStringList listed;
        prompts.expectModal("frmICDSearch", [&listed](QDialog& d) {
            d.show();
            auto* grid = d.findChild<QTableWidget*>("grdList");
            for (int r = 0; r < grid->rowCount(); ++r)
                listed << grid->item(r, 0)->text();
            QTest::keyClick(grid, Qt::Key_Return);
            return d.result();
        });
        prompts.expect(Ui::appTitle(), "N83.2 - OTHER AND UNSPECIFIED OVARIAN CYSTS", Ui::Answer::Ok);
        QTest::keyClick(code, Qt::Key_Return);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(listed, QStringList{"N83.2"});
        QCOMPARE(code->text(), QStringLiteral("N83.2"));
        QCOMPARE(control<QPlainTextEdit>(f, "txtICDDescription(0)")->toPlainText(),
                 QStringLiteral("OTHER AND UNSPECIFIED OVARIAN CYSTS"));
    }
};

TAVRIX_TEST_MAIN(TestEntryGuards)
#include "tst_entryguards.moc"

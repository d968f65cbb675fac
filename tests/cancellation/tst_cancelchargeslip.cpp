// Charge slip cancellation: the calls each line makes, in grid order, the
// in-patient and out-patient rule, the paid-slip refusal, and a slip that is
// cancelled all or nothing.

#include "cancellation/frmCancelChargeSlip.h"
#include "data/SqlText.h"
#include "tests/support/Fakes.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/ListGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace tavrix;
using namespace tavrix::test;

namespace {

std::unique_ptr<frmCancelChargeSlip> openSlip(const QString& hospNum, const QString& idNum,
                                              const QString& slip) {
    auto screen = std::make_unique<frmCancelChargeSlip>();
    screen->HospNum = hospNum;
    screen->IDNum = idNum;
    screen->RefNum = slip;
    screen->TransDate = QStringLiteral("03/05/2026");
    screen->show();
    return screen;
}

void clickCancel(frmCancelChargeSlip& screen) {
    QTest::mouseClick(screen.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
}

// The question before a slip is cancelled, answered Yes; resultLines name the
// exams whose result exists, as the question lists them.
ScriptedPrompts& expectQuestion(ScriptedPrompts& prompts, const QString& slip,
                                const QStringList& resultLines = {}) {
    return prompts.expect({"Cancel charge slip " + slip + "?" +
                               (resultLines.isEmpty() ? QString() : "\n\n" + resultLines.join(u'\n')),
                           "Tavrix MRI", Ui::Icon::Question, Ui::Buttons::YesNo, Ui::Answer::No},
                          Ui::Answer::Yes);
}

QString slipResults(const QString& slip) {
    return "RADIOLOGY..spMRI_SlipResults '" + slip + "'";
}

const Ui::Message kCompleted{
    "Charge slip cancellation completed.", "Tavrix MRI", Ui::Icon::Information, Ui::Buttons::Ok, {}};

// A slip of an admission or registration numbered idNum: an exam, a reader's
// fee and a supply whose stock location is missing.
void addSlip(TestSession& t, const QString& idNum) {
    const QString id = idNum.trimmed();
    t.run(SqlText::build(
        u"INSERT INTO RADIOLOGY..tbMRIRequest (RequestNum, RefNum, RevenueID, PatientType, HospNum, IDNum, "
        u"ItemID, "
        u"Description, Quantity, Amount, DoctorID, TransDate, Status) VALUES "
        u"('27000001', 'C7001S', 'MI', 'I', '000101', '{}', 'MRI001', 'MRI BRAIN PLAIN', 1, 5000, '1001', "
        u"getdate(), 'W'), "
        u"('27000002', 'C7001S', 'MD', 'I', '000101', '{}', '2001', 'DR. READER', 1, 1500, '1001', "
        u"getdate(), 'X'), "
        u"('27000003', 'C7001S', 'MS', 'I', '000101', '{}', '10004', 'SUPPLY WITHOUT LOCATION', 2, 30, "
        u"'1001', "
        u"getdate(), 'X')",
        {id, id, id}));
}

QString slipStatuses(TestSession& t, const QString& slip) {
    return t.scalar(
        SqlText::build(u"SELECT group_concat(Status, '') FROM (SELECT Status FROM RADIOLOGY..tbMRIRequest "
                       u"WHERE RefNum = '{}' ORDER BY RequestNum)",
                       {slip}));
}

} // namespace

class TestCancelChargeSlip : public QObject {
    Q_OBJECT

private slots:
    // C996S holds one line of each kind: the exam, the reader's fee, the
    // supply and the medicine go in grid order, the stock returned before
    // each stock line's request is cancelled.
    void everyLineInGridOrder() {
        TestSession t(TestSession::Data::Demo);
        FakeComponents fakes(t.db());
        auto screen = openSlip("000112", "260112", "C996S");
        QCOMPARE(screen->findChild<QLineEdit*>("txtSname")->text(), QStringLiteral("PEÑAFLOR"));
        QCOMPARE(screen->findChild<QLineEdit*>("txtCSlip")->text(), QStringLiteral("C996S"));
        QCOMPARE(screen->findChild<QLineEdit*>("txtTransDate")->text(), QStringLiteral("03/05/2026"));
        Ui::ListGrid* grid = screen->grid();
        QCOMPARE(grid->dataRows(), 4);
        QCOMPARE(grid->horizontalHeaderItem(3)->text(), QStringLiteral("Description"));
        for (int c : {0, 1, 6, 7, 8})
            QVERIFY2(c == 0 ? grid->columnWidth(0) == 13 : grid->isColumnHidden(c),
                     qPrintable(QString::number(c)));
        QCOMPARE(grid->columnWidth(2), 100); // 1500 twips
        grid->setCurrentDataRow(2);          // whichever row is selected, the whole slip goes

        t.clearLog();
        ScriptedPrompts prompts;
        expectQuestion(prompts, "C996S");
        prompts.expect(kCompleted, Ui::Answer::Ok);
        clickCancel(*screen);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(screen->result(), int(QDialog::Accepted));
        QCOMPARE(
            t.log(),
            (QStringList{
                slipResults("C996S"),
                "RADIOLOGY..spMRI_InCancellation '26000010','260112','MRI003','10350.00','C996S','E0101'",
                "RADIOLOGY..spMRI_DoctorChargeCancel 'I','C996S','260112','2004','-1500.00','E0101'",
                FakeDrug::stockCardStatement("000112", "260112", "10006", "C996S", -1, -35, "MRISUP"),
                "RADIOLOGY..spRadio_CancelRequestOnly 'MI','26000020'",
                FakeDrug::stockCardStatement("000112", "260112", "20004", "C996S", -1, -65, "MRIPHA"),
                "RADIOLOGY..spRadio_CancelRequestOnly 'MI','26000021'"}));
        // The stock return's own arguments: inventory code twice, no reference, no room.
        const QVariantList card = fakes.drugInfo.fake.lastStockCard;
        QCOMPARE(card.mid(0, 3), (QVariantList{"000112", "260112", "20004"}));
        QCOMPARE(card.mid(4),
                 (QVariantList{"C996S", -1.0, 0.0, -65.0, "E0101", "PRN", "", "MRIPHA", "", "", 0.0, "PHA",
                               "PHA", "", "<default>", "<default>", "<default>", "O"}));
        QCOMPARE(slipStatuses(t, "C996S"), QStringLiteral("RRRR"));
    }

    // A number is an admission (I), anything else an out-patient's
    // registration (O); the number goes as shown, blanks and all. A supply
    // without a stock location makes no call at all.
    void inOrOutPatient_data() {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("examProcedure");
        QTest::addColumn<QString>("type");
        QTest::newRow("admission") << "12345"
                                   << "spMRI_InCancellation"
                                   << "I";
        QTest::newRow("admission with blanks") << " 12345 "
                                               << "spMRI_InCancellation"
                                               << "I";
        QTest::newRow("out-patient") << "OPD-1"
                                     << "spMRI_OutCancellation"
                                     << "O";
    }
    void inOrOutPatient() {
        QFETCH(QString, idNum);
        QFETCH(QString, examProcedure);
        QFETCH(QString, type);
        TestSession t(TestSession::Data::Demo);
        FakeComponents fakes(t.db());
        addSlip(t, idNum);
        auto screen = openSlip("000101", idNum, "C7001S");
        QCOMPARE(screen->grid()->dataRows(), 3);
        t.clearLog();
        ScriptedPrompts prompts;
        expectQuestion(prompts, "C7001S");
        prompts.expect(kCompleted, Ui::Answer::Ok);
        clickCancel(*screen);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(t.log(), (QStringList{slipResults("C7001S"),
                                       "RADIOLOGY.." + examProcedure + " '27000001','" + idNum +
                                           "','MRI001','5000.00','C7001S','E0101'",
                                       "RADIOLOGY..spMRI_DoctorChargeCancel '" + type + "','C7001S','" +
                                           idNum + "','2001','-1500.00','E0101'"}));
        QVERIFY(fakes.drugInfo.fake.stockCards.isEmpty());
        QCOMPARE(slipStatuses(t, "C7001S"), QStringLiteral("RRX"));
    }

    // A slip paid at the cashier is refused, by the slip number as shown;
    // the test is case-sensitive, as the receipt numbers are written.
    void paidSlip_data() {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<bool>("refused");
        QTest::newRow("receipt number") << "OR12345" << true;
        QTest::newRow("receipt number with a blank before it") << " OR12345" << true;
        QTest::newRow("lower case is not a receipt") << "or12345" << false;
    }
    void paidSlip() {
        QFETCH(QString, slip);
        QFETCH(bool, refused);
        TestSession t(TestSession::Data::Demo);
        FakeComponents fakes(t.db());
        auto screen = openSlip("000101", "260101", slip);
        t.clearLog();
        ScriptedPrompts prompts;
        if (refused)
            prompts.expect(
                {"Cannot cancel paid charges.", "Message", Ui::Icon::Information, Ui::Buttons::Ok, {}},
                Ui::Answer::Ok);
        else
            expectQuestion(prompts, slip).expect(kCompleted, Ui::Answer::Ok); // no lines: nothing to reverse
        clickCancel(*screen);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(t.log(), refused ? QStringList() : QStringList{slipResults(slip)});
        QCOMPARE(screen->isVisible(), refused);
    }

    // A slip with no lines left still ends with the completion message.
    void emptySlip() {
        TestSession t(TestSession::Data::Demo);
        FakeComponents fakes(t.db());
        auto screen = openSlip("000121", "OPD260201", "C5S");
        QCOMPARE(screen->grid()->dataRows(), 0);
        t.clearLog();
        ScriptedPrompts prompts;
        expectQuestion(prompts, "C5S");
        prompts.expect(kCompleted, Ui::Answer::Ok);
        clickCancel(*screen);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(t.log(), QStringList{slipResults("C5S")});
        QVERIFY(!screen->isVisible());
    }

    // Lines that could not be read are never reported as cancelled.
    void unreadSlipCannotBeCancelled() {
        TestSession t(TestSession::Data::Demo);
        FakeComponents fakes(t.db());
        auto& session = SessionContext::instance();
        CurrentUser* user = session.currentUser;
        session.currentUser = nullptr; // the connection is gone
        ScriptedPrompts prompts;
        const QString gone = "\n\nNobody is logged in: there is no connection to the server.";
        prompts.expect("Tavrix MRI", "The patient of hospital number 000112 could not be read." + gone)
            .expect("Tavrix MRI", "The lines of charge slip C996S could not be read." + gone);
        auto screen = openSlip("000112", "260112", "C996S");
        VERIFY_PROMPTS(prompts);
        session.currentUser = user;
        auto* cancel = screen->findChild<QPushButton*>("cmdSave");
        QVERIFY(!cancel->isEnabled());
        QTest::keyClick(screen.get(), Qt::Key_C, Qt::AltModifier);
        QVERIFY(screen->isVisible());
        QCOMPARE(slipStatuses(t, "C996S"), QStringLiteral("WXXX"));
    }

    // When the third call fails, or the server refuses the fourth (the
    // supply was cancelled at another workstation meanwhile), nothing of the
    // slip stays cancelled: no bill row, no stock return, no completion
    // message, and the clerk is told which line failed.
    void failingLineCancelsNothing_data() {
        QTest::addColumn<bool>("stockFails");
        QTest::addColumn<QString>("reason");
        QTest::newRow("third call: the stock return") << true << "Stock card is locked.";
        QTest::newRow("fourth call: the supply's request")
            << false << "Request 26000020 (10006) of charge slip C996S is already cancelled.";
    }
    void failingLineCancelsNothing() {
        QFETCH(bool, stockFails);
        QFETCH(QString, reason);
        TestSession t(TestSession::Data::Demo);
        FakeComponents fakes(t.db());
        auto screen = openSlip("000112", "260112", "C996S");
        const QString charges = "SELECT count(*) || ':' || sum(Amount) FROM BILLING..tbPatientCharges";
        const QString cards = "SELECT count(*) FROM BUILD_FILE..tbInvStockCard";
        if (stockFails) {
            fakes.drugInfo.fake.failStockCard = reason;
        } else {
            auto other = t.newUser("E0102");
            other->sqlconnection().execute("RADIOLOGY..spRadio_CancelRequestOnly 'MI','26000020'");
        }
        const QString chargesBefore = t.scalar(charges);
        const QString cardsBefore = t.scalar(cards);
        const QString statusesBefore = slipStatuses(t, "C996S");

        ScriptedPrompts prompts;
        expectQuestion(prompts, "C996S");
        prompts.expect(
            {"Line 3 of charge slip C996S (10006 HEADPHONE COVER, DISPOSABLE) could not be cancelled. "
             "Nothing of the slip was cancelled.\n\n" +
                 reason,
             "Tavrix MRI",
             Ui::Icon::Critical,
             Ui::Buttons::Ok,
             {}},
            Ui::Answer::Ok);
        clickCancel(*screen);
        VERIFY_PROMPTS(prompts);
        QVERIFY(screen->isVisible());
        QCOMPARE(screen->grid()->dataRows(), 4);
        QCOMPARE(screen->grid()->currentDataRow(), 2);
        QCOMPARE(slipStatuses(t, "C996S"), statusesBefore);
        QCOMPARE(t.scalar(charges), chargesBefore);
        QCOMPARE(t.scalar(cards), cardsBefore);
    }

    // A slip whose exam has a result: the question names the request and
    // whether its report is verified, No is its default and cancels nothing;
    // Yes cancels it, recorded with who did it, and the report stays.
    void slipWithAResultAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No keeps the slip") << false;
        QTest::newRow("Yes cancels it") << true;
    }
    void slipWithAResultAsksFirst() {
        QFETCH(bool, yes);
        TestSession t(TestSession::Data::Demo);
        FakeComponents fakes(t.db());
        const ResultSet line = t.db().execute("SELECT RefNum, HospNum, IDNum FROM RADIOLOGY..tbMRIRequest "
                                              "WHERE RequestNum = '26000001'");
        const QString slip = line.text(0, 0);
        auto screen = openSlip(line.text(0, 1), line.text(0, 2), slip);
        const QString before = slipStatuses(t, slip);
        ScriptedPrompts prompts;
        prompts.expect({"Cancel charge slip " + slip + "?\n\nThe result of request 26000001 is verified.",
                        "Tavrix MRI", Ui::Icon::Question, Ui::Buttons::YesNo, Ui::Answer::No},
                       yes ? Ui::Answer::Yes : Ui::Answer::No);
        if (yes)
            prompts.expect(kCompleted, Ui::Answer::Ok);
        clickCancel(*screen);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(screen->isVisible(), !yes);
        if (yes)
            QCOMPARE(t.scalar("SELECT Status || ':' || CancelledBy FROM RADIOLOGY..tbMRIRequest "
                              "WHERE RequestNum = '26000001'"),
                     QStringLiteral("R:E0101"));
        else
            QCOMPARE(slipStatuses(t, slip), before);
        QCOMPARE(t.scalar("SELECT VerifyByID FROM RADIOLOGY..tbMRIResult WHERE RequestNum = '26000001'"),
                 QStringLiteral("E0102"));
    }
};

TAVRIX_TEST_MAIN(TestCancelChargeSlip)
#include "tst_cancelchargeslip.moc"

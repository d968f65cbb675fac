// The audit trail as the server keeps it, on either engine: every kind of
// change leaves its event with the logged-in user, whatever statement made
// it; nobody writes the trail but the server; a row changed behind the
// server's back is found by the chain check.
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"

#include "data/AuditEvents.h"
#include "data/DbError.h"
#include "server/AuditTrail.h"
#include "server/Database.h"
#include "server/PgDatabase.h"

#include <QtTest>

using namespace tavrix;
using tavrix::test::TestSession;

namespace {

// This is the scramble of "demo", the same as in scramblePassword's "demo" row. It is sent as is,
// so init logs in as DEMO.
constexpr const char* kPassword = "A55B975D81"; // DEMO's scrambled password

// One trail row as text, with its fields in the order eventsAfter selects the columns.
struct Event {
    QString kind, record, user, employee, before, after;
};

} // namespace

// t_ holds a fresh demo session for each test function. init makes it and logs in DEMO, and
// cleanup destroys it, so no event or lock carries over between functions.
class TestAuditTrail : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSession> t_;

    // Each test reads the highest AuditID before acting and then looks only at events after it.
    qint64 lastId() {
        return t_->scalar(QStringLiteral("SELECT max(AuditID) FROM RADIOLOGY..tbMRIAuditTrail")).toLongLong();
    }

    // The events are returned in AuditID order, the order the server appended them.
    QList<Event> eventsAfter(qint64 id) {
        const ResultSet rs = t_->db().execute(
            QStringLiteral("SELECT EventKind, RecordNum, UserID, EmployeeID, Before, After FROM "
                           "RADIOLOGY..tbMRIAuditTrail WHERE AuditID > %1 ORDER BY AuditID")
                .arg(id));
        QList<Event> out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const ResultRow row = rs.row(r);
            // The braces fill Event in member order: kind, record, user, employee, before, after.
            out.append({row.text(QStringLiteral("EventKind")), row.text(QStringLiteral("RecordNum")),
                        row.text(QStringLiteral("UserID")), row.text(QStringLiteral("EmployeeID")),
                        row.text(QStringLiteral("Before")), row.text(QStringLiteral("After"))});
        }
        return out;
    }

    // The chain is checked over a second connection to the same store, PostgreSQL on the
    // department server and the embedded Database otherwise. The lambda captures db by reference,
    // which works because verify runs while db is still alive.
    server::AuditTrail::Check check() {
        if (TestSession::onDepartmentServer()) {
            auto db = server::PgDatabase::open(t_->path().toStdString(), {}, {});
            return server::AuditTrail::verify([&](const std::string& sql) { return db->execute(sql); });
        }
        auto db = server::Database::open(t_->path().toStdString());
        return server::AuditTrail::verify([&](const std::string& sql) { return db->execute(sql); });
    }

private slots:
    void init() {
        // The log-in must return rows. The events that follow are then expected to carry user DEMO
        // and employee E0101.
        t_ = std::make_unique<TestSession>(TestSession::Data::Demo);
        QVERIFY(!t_->db()
                     .execute(QStringLiteral("PASSWORD..spPass_CheckLogin 'DEMO','%1'").arg(kPassword))
                     .isEmpty());
    }
    // The session is reset here so each init starts from new demo data.
    void cleanup() { t_.reset(); }

    // Each change, by a procedure or by a statement of the workstation's own,
    // leaves its events: how many of the kind, on which record, what it said
    // before and after, and who did it.
    void eachChangeLeavesItsEvent_data() {
        QTest::addColumn<QString>("statements");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // statements is split on ';' and each part runs on its own. before and after only have to
        // be contained in the event's texts, so an empty one matches anything. A count of 0
        // asserts that no event of that kind appears.
        QTest::newRow("result edited")
            << "RADIOLOGY..spMRI_SaveRetrieve2 '26000004','E0101','','New findings','No "
               "remarks','',''"
            << "Result edited" << 1 << "26000004"
            << "Remarks:"
            << "New findings";
        // 26000001 is already verified by E0102 in the demo data, so saving it again counts as an
        // amendment and not as an edit.
        QTest::newRow("verified result amended")
            << "RADIOLOGY..spMRI_SaveRetrieve2 '26000001','E0101','','Amended text','','',''"
            << "Result amended after verification" << 1 << "26000001"
            << "Verified by: E0102"
            << "Amended text";
        // A bare UPDATE from the workstation's own connection must leave the same event as the
        // procedure does.
        QTest::newRow("result changed by a bare statement")
            << "UPDATE RADIOLOGY..tbMRIResult SET Interpretation = 'Typed over' WHERE RequestNum = '26000001'"
            << "Result amended after verification" << 1 << "26000001"
            << "Interpretation:"
            << "Typed over";
        QTest::newRow("verified") << "RADIOLOGY..spMRI_VerifyResult '26000004','E0101','12/13/2026'"
                                  << "Result verified" << 1 << "26000004"
                                  << ""
                                  << "Verified by E0101";
        QTest::newRow("verification replaced")
            << "UPDATE RADIOLOGY..tbMRIResult SET VerifyByID = 'E0101' WHERE RequestNum = '26000001'"
            << "Verification replaced" << 1 << "26000001"
            << "Verified by E0102"
            << "Verified by E0101";
        QTest::newRow("slip cancelled, line by line")
            << "UPDATE RADIOLOGY..tbMRIRequest SET Status = 'R' WHERE RefNum = 'C991S'"
            << "Slip cancelled" << 1 << "C991S"
            << ""
            << "Slip C991S";
        QTest::newRow("a line of it")
            << "UPDATE RADIOLOGY..tbMRIRequest SET Status = 'R' WHERE RequestNum = '26000001'"
            << "Line cancelled" << 1 << "26000001"
            << "Status Y"
            << "Slip C991S";
        // Two lines with the same RefNum must give one event, not one per line.
        QTest::newRow("assessment saved, once for its lines")
            << "INSERT INTO BILLING..tbCashAssessment (RefNum, PatientName, AssessDate, RevenueID, ItemID, "
               "Quantity, Amount, UserID) VALUES ('A-T1', 'DELA CRUZ, JUAN', getdate(), 'MI', 'MRI01', 1, "
               "100, "
               "'E0101');INSERT INTO BILLING..tbCashAssessment (RefNum, PatientName, AssessDate, RevenueID, "
               "ItemID, Quantity, Amount, UserID) VALUES ('A-T1', 'DELA CRUZ, JUAN', getdate(), 'MI', "
               "'MRI02', "
               "1, 200, 'E0101')"
            << "Assessment saved" << 1 << "A-T1"
            << ""
            << "DELA CRUZ, JUAN";
        QTest::newRow("assessment revoked")
            << "INSERT INTO BILLING..tbCashAssessment (RefNum, PatientName, AssessDate, RevenueID, ItemID, "
               "Quantity, Amount, UserID) VALUES ('A-T2', 'X', getdate(), 'MI', 'MRI01', 1, 100, 'E0101');"
               "UPDATE BILLING..tbCashAssessment SET Status = 'R' WHERE RefNum = 'A-T2'"
            << "Assessment revoked" << 1 << "A-T2"
            << ""
            << "MRI01";
        QTest::newRow("receipt taken up")
            << "INSERT INTO BILLING..tbCashReceipt (ORNumber, HospNum, PaidDate) VALUES ('OR-T1', 'H1', "
               "getdate());INSERT INTO BILLING..tbCashReceiptDetail (ORNumber, LineNo, RevenueID, ItemID, "
               "Description) VALUES ('OR-T1', 1, 'MI', 'MRI01', 'MRI BRAIN');"
               "RADIOLOGY..spMRI_CashUpdate 'OR-T1','MRI01','MI'"
            << "Cash receipt taken up" << 1 << "OR-T1"
            << ""
            << "MRI BRAIN";
        // The empty record means the record number is not compared for this row.
        QTest::newRow("ward request revoked")
            << "INSERT INTO RADIOLOGY..tbNurseRequest (RevenueID, PatientType, HospNum, IDNum, ItemID, "
               "RequestRef, "
               "RequestDate) VALUES ('MI', 'I', 'H1', 'ADM-T1', 'MRI01', 'WR-T1', getdate());"
               "UPDATE RADIOLOGY..tbNurseRequest SET Status = 'R' WHERE IDNum = 'ADM-T1'"
            << "Ward request revoked" << 1 << ""
            << ""
            << "WR-T1";
        QTest::newRow("template added") << "INSERT INTO RADIOLOGY..tbMRIInterpretation (Code, Description, "
                                           "Interpretation) VALUES ('T-1', 'Knee', 'Normal knee.')"
                                        << "Template added" << 1 << "T-1"
                                        << ""
                                        << "Normal knee.";
        QTest::newRow("template changed") << "INSERT INTO RADIOLOGY..tbMRIInterpretation (Code, Description, "
                                             "Interpretation) VALUES ('T-1', "
                                             "'Knee', 'Normal knee.');UPDATE RADIOLOGY..tbMRIInterpretation "
                                             "SET Interpretation = 'Torn ACL.' "
                                             "WHERE Code = 'T-1'"
                                          << "Template changed" << 1 << "T-1"
                                          << "Normal knee."
                                          << "Torn ACL.";
        QTest::newRow("template deleted")
            << "INSERT INTO RADIOLOGY..tbMRIInterpretation (Code, Description, Interpretation) VALUES "
               "('T-1', "
               "'Knee', 'Normal knee.');DELETE FROM RADIOLOGY..tbMRIInterpretation WHERE Code = 'T-1'"
            << "Template deleted" << 1 << "T-1"
            << "Normal knee."
            << "";
        QTest::newRow("default radiologist")
            << "DELETE FROM RADIOLOGY..tbMRIDefaultRadiologist;INSERT INTO "
               "RADIOLOGY..tbMRIDefaultRadiologist "
               "(Code, LastName, FirstName, MiddleName) VALUES ('D1', 'REYES', 'JOSE', 'M')"
            << "Default radiologist changed" << 1 << "D1"
            << ""
            << "D1 REYES, JOSE M";
        QTest::newRow("verified result printed") << "RADIOLOGY..spMRI_AuditResultPrint '26000001','printed'"
                                                 << "Result printed after verification" << 1 << "26000001"
                                                 << ""
                                                 << "Printed, verified by E0102";
        // Printing an unverified result records nothing: a count of 0 for the print kind.
        QTest::newRow("an unverified one is no event")
            << "RADIOLOGY..spMRI_AuditResultPrint '26000004','previewed'"
            << "Result printed after verification" << 0 << ""
            << ""
            << "";
        // Setting Remarks to itself changes no value, so no amendment event may appear.
        QTest::newRow("an unchanged result is no event")
            << "UPDATE RADIOLOGY..tbMRIResult SET Remarks = Remarks WHERE RequestNum = '26000001'"
            << "Result amended after verification" << 0 << ""
            << ""
            << "";
    }
    void eachChangeLeavesItsEvent() {
        QFETCH(QString, statements);
        QFETCH(QString, kind);
        QFETCH(int, count);
        QFETCH(QString, record);
        QFETCH(QString, before);
        QFETCH(QString, after);
        const qint64 from = lastId();
        // The split is on every ';', so no statement in the data can carry one inside a literal.
        for (const QString& s : statements.split(u';'))
            t_->db().execute(s);
        QList<Event> ofKind;
        // Only events of the row's kind are counted. Other kinds the same statements may cause are
        // ignored.
        for (const Event& e : eventsAfter(from))
            if (e.kind == kind)
                ofKind.append(e);
        QCOMPARE(ofKind.size(), count);
        for (const Event& e : ofKind) {
            if (!record.isEmpty())
                QCOMPARE(e.record, record);
            // Every event names the DEMO log-in from init, even one made by a bare statement.
            QCOMPARE(e.user, QStringLiteral("DEMO"));
            QCOMPARE(e.employee, QStringLiteral("E0101"));
            QVERIFY2(e.before.contains(before), qPrintable(e.before));
            QVERIFY2(e.after.contains(after), qPrintable(e.after));
        }
        // After each kind of change the chain must still verify, with describe giving the reason
        // if it does not.
        const auto c = check();
        QVERIFY2(c.intact, server::AuditTrail::describe(c).c_str());
    }

    // A wrong password is refused and counted; the fifth in a row locks the
    // user ID out. Both are events, naming the user ID that was tried.
    void refusedLogInsAndLockOut() {
        const qint64 from = lastId();
        // Five wrong passwords for NURSE1: each one is a refused event, and the fifth also locks
        // the ID out, giving 5 refusals and 1 lock-out.
        for (int i = 0; i < 5; ++i)
            t_->db().execute(QStringLiteral("PASSWORD..spPass_CheckLogin 'NURSE1','WRONG'"));
        int refused = 0, locked = 0;
        for (const Event& e : eventsAfter(from)) {
            // Every event after from must name NURSE1, the ID that was tried, even though DEMO is
            // the one logged in.
            QCOMPARE(e.record, QStringLiteral("NURSE1"));
            refused += e.kind == QLatin1String("Log-in refused");
            locked += e.kind == QLatin1String("User locked out");
        }
        QCOMPARE(refused, 5);
        QCOMPARE(locked, 1);
    }

    // Nobody writes the trail but the server, nor claims to be someone else.
    void workstationCannotWriteTheTrail_data() {
        QTest::addColumn<QString>("statement");
        QTest::newRow("insert")
            << "INSERT INTO RADIOLOGY..tbMRIAuditTrail (AuditID, EventDate, EventKind, Digest) "
               "VALUES (999, getdate(), 'Result saved', 'x')";
        QTest::newRow("update") << "UPDATE RADIOLOGY..tbMRIAuditTrail SET UserID = 'SOMEONE'";
        QTest::newRow("delete") << "DELETE FROM RADIOLOGY..tbMRIAuditTrail";
        QTest::newRow("through the append view")
            << "INSERT INTO RADIOLOGY..vwMRIAuditAppend (EventKind) VALUES ('Result saved')";
        QTest::newRow("claiming a log-in") << "SELECT remember_login('OTHER', 'E0999')";
        QTest::newRow("the server's append") << "SELECT tavrix_audit_append('Result saved', '1', '', '', '')";
    }
    void workstationCannotWriteTheTrail() {
        QFETCH(QString, statement);
        // Only the department server has the tavrix_ functions, so the row that calls one is
        // skipped on the embedded engine.
        if (statement.contains(QLatin1String("tavrix_")) && !TestSession::onDepartmentServer())
            QSKIP("the embedded server appends in its triggers, through no function");
        // One event is made first so that the count, the highest ID and the highest user in the
        // snapshot are all filled in.
        t_->db().execute(QStringLiteral("UPDATE RADIOLOGY..tbMRIResult SET Remarks = 'one event' WHERE "
                                        "RequestNum = '26000004'"));
        // The snapshot joins the count, the highest AuditID and the highest UserID into one text,
        // so any insert, update or delete changes it.
        const QString before = t_->scalar(QStringLiteral(
            "SELECT count(*) || '/' || max(AuditID) || '/' || max(UserID) FROM RADIOLOGY..tbMRIAuditTrail"));
        try {
            t_->db().execute(statement);
            QFAIL("the statement went through");
        } catch (const DbError& e) {
            // Every refused statement must fail with the same error number, 229.
            QCOMPARE(e.number(), 229);
        }
        // The failed statement must leave the trail exactly as it was.
        QCOMPARE(t_->scalar(QStringLiteral("SELECT count(*) || '/' || max(AuditID) || '/' || max(UserID) "
                                           "FROM RADIOLOGY..tbMRIAuditTrail")),
                 before);
        t_->db().execute(QStringLiteral(
            "UPDATE RADIOLOGY..tbMRIResult SET Remarks = 'two' WHERE RequestNum = '26000004'"));
        // The next real change is still recorded under DEMO, so a refused claim to be OTHER took
        // no effect. eventsAfter(lastId() - 1) returns just the newest event.
        QCOMPARE(eventsAfter(lastId() - 1).value(0).user, QStringLiteral("DEMO"));
    }

    // What the scanner's worklist keeps is not taken back by a workstation's
    // statement, on either engine: a UID stays, a step stays.
    void worklistRowsStay_data() {
        QTest::addColumn<QString>("statement");
        // 0 means the statement must go through, and any other value is the error number expected.
        QTest::addColumn<int>("number"); // 0: allowed
        QTest::newRow("a UID made") << "INSERT INTO RADIOLOGY..tbMRIStudyUID (RequestNum, StudyInstanceUID, "
                                       "CreatedDate) VALUES ('26000007', '1.2.3.9', getdate())"
                                    << 0;
        QTest::newRow("a UID changed")
            << "UPDATE RADIOLOGY..tbMRIStudyUID SET StudyInstanceUID = '9.9' WHERE RequestNum = '26000004'"
            << 229;
        QTest::newRow("a UID removed") << "DELETE FROM RADIOLOGY..tbMRIStudyUID" << 229;
        QTest::newRow("a step completed")
            << "UPDATE RADIOLOGY..tbMRIPerformedStep SET Status = 'COMPLETED' WHERE StepUID = '1.1'" << 0;
        QTest::newRow("a step removed")
            << "DELETE FROM RADIOLOGY..tbMRIPerformedStep WHERE StepUID = '1.1'" << 229;
    }
    void worklistRowsStay() {
        QFETCH(QString, statement);
        QFETCH(int, number);
        // Each row starts from one UID and one in-progress step for 26000004.
        t_->run(QStringLiteral(
            "INSERT INTO RADIOLOGY..tbMRIStudyUID (RequestNum, StudyInstanceUID, CreatedDate) "
            "VALUES ('26000004', '1.2.3.4', getdate());"
            "INSERT INTO RADIOLOGY..tbMRIPerformedStep (StepUID, RequestNum, Status, UpdatedDate) "
            "VALUES ('1.1', '26000004', 'IN PROGRESS', getdate())"));
        int got = 0;
        try {
            t_->db().execute(statement);
        } catch (const DbError& e) {
            got = e.number();
        }
        // got stays 0 when the statement goes through.
        QCOMPARE(got, number);
        // Whatever the row does, the UID of 26000004 and the single step remain. The allowed rows
        // only add a UID for another request or change the step's status.
        QCOMPARE(t_->scalar(
                     QStringLiteral("SELECT StudyInstanceUID FROM RADIOLOGY..tbMRIStudyUID WHERE RequestNum "
                                    "= '26000004'")),
                 QStringLiteral("1.2.3.4"));
        QCOMPARE(t_->scalar(QStringLiteral("SELECT count(*) FROM RADIOLOGY..tbMRIPerformedStep")),
                 QStringLiteral("1"));
    }

    // Changed, removed or slipped in behind the server's back: the chain check
    // names the first event that no longer fits.
    void tamperingIsFound_data() {
        QTest::addColumn<QString>("tampering");
        QTest::addColumn<qint64>("brokenAt");
        QTest::newRow("a text changed")
            << "UPDATE %1 SET After = 'Normal study.' WHERE AuditID = 2" << qint64(2);
        QTest::newRow("the user changed") << "UPDATE %1 SET UserID = 'NURSE1' WHERE AuditID = 1" << qint64(1);
        QTest::newRow("an event removed") << "DELETE FROM %1 WHERE AuditID = 2" << qint64(3);
        QTest::newRow("an event put in")
            << "UPDATE %1 SET AuditID = AuditID + 10 WHERE AuditID >= 2; INSERT INTO %1 (AuditID, EventDate, "
               "UserID, EmployeeID, Workstation, EventKind, RecordNum, IDNum, Before, After, Digest) SELECT "
               "2, "
               "EventDate, UserID, EmployeeID, Workstation, EventKind, RecordNum, IDNum, Before, After, "
               "Digest FROM "
               "%1 WHERE AuditID = 1"
            << qint64(2);
    }
    void tamperingIsFound() {
        QFETCH(QString, tampering);
        QFETCH(qint64, brokenAt);
        // Three remarks changes give the fresh trail exactly three events, which the tampering
        // rows address as AuditIDs 1 to 3.
        for (const char* text : {"first", "second", "third"})
            t_->db().execute(
                QStringLiteral("UPDATE RADIOLOGY..tbMRIResult SET Remarks = '%1' WHERE RequestNum = "
                               "'26000004'")
                    .arg(QLatin1String(text)));
        QVERIFY(check().intact);
        QCOMPARE(check().events, qint64(3));
        // This is the trail's table as the owner sees it: lower-case on the department server,
        // mixed case on the embedded engine.
        const QString table = TestSession::onDepartmentServer()
                                  ? QStringLiteral("radiology__tbmriaudittrail")
                                  : QStringLiteral("RADIOLOGY__tbMRIAuditTrail");
        // The workstation's own check must also pass before the tampering.
        QVERIFY(AuditEvents::checkChain(t_->db()).intact);
        // The tampering runs as the owner, since the workstation's connection is refused any write
        // to the trail.
        t_->runAsOwner(tampering.arg(table));
        const auto c = check();
        QVERIFY(!c.intact);
        QCOMPARE(c.brokenAt, brokenAt);
        // The workstation's own check, through its connection, finds the same.
        const AuditEvents::ChainCheck seen = AuditEvents::checkChain(t_->db());
        QVERIFY(!seen.intact);
        QVERIFY2(
            seen.sentence.startsWith(QStringLiteral("The audit trail is broken at event %1:").arg(brokenAt)),
            qPrintable(seen.sentence));
    }

    // A session the server ended: the next one is still the same user's, and
    // nobody else can take a log-in over without its token.
    void userOutlivesALostConnection() {
        // Only the department server has a session that can be ended from outside.
        if (!TestSession::onDepartmentServer())
            QSKIP("the embedded server has no session to lose");
        // Every other backend on this database is ended, including the session's own connection.
        t_->runAsOwner("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                       "WHERE datname = current_database() AND pid <> pg_backend_pid()");
        // The first statement after this may fail with 10054. If it does not throw, nothing is
        // checked here.
        try {
            t_->db().execute(QStringLiteral("SELECT 1"));
        } catch (const DbError& e) {
            QCOMPARE(e.number(), 10054);
        }
        const qint64 from = lastId();
        // The first change after reconnecting must still be recorded under DEMO.
        t_->db().execute(QStringLiteral(
            "UPDATE RADIOLOGY..tbMRIResult SET Remarks = 'after' WHERE RequestNum = '26000004'"));
        QCOMPARE(eventsAfter(from).value(0).user, QStringLiteral("DEMO"));
        // A second workstation that never logged in cannot claim the log-in by guessing.
        auto other = TestSession::open(t_->path());
        qint64 affected = 0;
        try {
            other->execute(QStringLiteral("SELECT tavrix_resume_login('00')"), affected);
            QFAIL("the server's function was reached");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), 229);
        }
    }

    // A change and its event are one: when the change is undone, so is its event.
    void eventGoesWithItsTransaction() {
        const qint64 from = lastId();
        // Inside the transaction the new event is visible to the same connection. After rollback,
        // both the change and its event are gone.
        t_->db().beginTransaction();
        t_->db().execute(
            QStringLiteral("UPDATE RADIOLOGY..tbMRIResult SET Remarks = 'undone' WHERE RequestNum = "
                           "'26000004'"));
        QCOMPARE(eventsAfter(from).size(), 1);
        t_->db().rollbackTransaction();
        QCOMPARE(eventsAfter(from).size(), 0);
        QCOMPARE(t_->scalar(
                     QStringLiteral("SELECT count(*) FROM RADIOLOGY..tbMRIResult WHERE Remarks = 'undone'")),
                 QStringLiteral("0"));
    }
};

TAVRIX_TEST_MAIN(TestAuditTrail)
#include "tst_audit_trail.moc"

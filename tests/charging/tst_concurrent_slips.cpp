// Several workstations posting charge slips at once on one database: eight
// processes post their slips side by side, each drawing its own slip number
// and posting an exam, a reader's fee and a supply in one transaction. No
// number may be handed out twice, and every slip posted must be there whole:
// its request lines, its bill rows and its stock card, nothing of any other.

#include "charging/InChargePosting.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/StoredProcs.h"
#include "tests/support/StartedComponents.h"
#include "tests/support/TestSession.h"

#include <QProcess>
#include <QtTest>

#include <map>
#include <set>

using namespace tavrix;
using tavrix::test::sessionPoster;
using tavrix::test::TestSession;

namespace {

constexpr int kWorkers = 8;
constexpr int kSlipsEach = 100;

// One slip's lines as the in-patient screen hands them to the posting.
QList<InChargePosting::Line> slipLines() {
    InChargePosting::Line exam{1, "MI", "MRI009", "MRI SHOULDER", "1", "9000.00", "", "", ""};
    InChargePosting::Line fee{2, "MD", "2001", "DR. REYES, MARIA LOURDES", "1", "1500.00", "", "", ""};
    InChargePosting::Line supply{3,  "MS",     "10002", "SYRINGE 10CC DISPOSABLE", "2", "60.00",
                                 "", "MRISUP", "CSR"};
    return {exam, fee, supply};
}

} // namespace

class TestConcurrentSlips : public QObject {
    Q_OBJECT

private slots:
    void workstationsPostAtOnce() {
        TestSession t(TestSession::Data::Demo);
        const qint64 firstSlip = t.scalar("SELECT CSlip FROM RADIOLOGY..tbMRIRequestNum").toLongLong();
        const int requestsBefore = t.scalar("SELECT count(*) FROM RADIOLOGY..tbMRIRequest").toInt();
        const int chargesBefore = t.scalar("SELECT count(*) FROM BILLING..tbPatientCharges").toInt();
        const int cardsBefore = t.scalar("SELECT count(*) FROM BUILD_FILE..tbInvStockCard").toInt();

        QList<QProcess*> workers;
        for (int i = 0; i < kWorkers; ++i) {
            auto* p = new QProcess(this);
            p->setProcessChannelMode(QProcess::SeparateChannels);
            p->start(QCoreApplication::applicationFilePath(),
                     {"--post-slips", t.path(), QString::number(kSlipsEach)});
            workers << p;
        }
        QStringList posted, failed;
        for (QProcess* p : workers) {
            QVERIFY(p->waitForFinished(30 * 60 * 1000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
            for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
                if (line.startsWith("POSTED "))
                    posted << QString::fromLatin1(line.mid(7));
                else if (!line.isEmpty())
                    failed << QString::fromLatin1(line);
            }
        }
        // Writers wait for each other: none is turned away.
        QVERIFY2(failed.isEmpty(), qPrintable(failed.mid(0, 5).join(u'\n')));
        QCOMPARE(posted.size(), kWorkers * kSlipsEach);
        const std::set<QString> unique(posted.begin(), posted.end());
        QCOMPARE(int(unique.size()), posted.size());
        QCOMPARE(t.scalar("SELECT CSlip FROM RADIOLOGY..tbMRIRequestNum").toLongLong(),
                 firstSlip + posted.size());

        // Every slip whole: three request lines, three bill rows of the same
        // amounts, one stock card; and nothing besides the slips posted.
        const auto slipsOf = [&](const QString& statement) {
            std::map<QString, QString> out; // slip -> what it holds
            const ResultSet rs = t.db().execute(statement);
            for (int r = 0; r < rs.rowCount(); ++r)
                out[rs.text(r, 0)] = rs.text(r, 1);
            return out;
        };
        const auto requests =
            slipsOf("SELECT RefNum, count(*) || ' ' || count(DISTINCT RequestNum) || ' ' || "
                    "CAST(sum(Amount) AS INTEGER) FROM RADIOLOGY..tbMRIRequest GROUP BY RefNum");
        const auto charges = slipsOf("SELECT c.RefNum, count(*) FROM BILLING..tbPatientCharges c "
                                     "JOIN RADIOLOGY..tbMRIRequest r ON r.RequestNum = c.RequestNum "
                                     "AND r.RefNum = c.RefNum AND r.Amount = c.Amount GROUP BY c.RefNum");
        const auto cards = slipsOf("SELECT RefNum, count(*) FROM BUILD_FILE..tbInvStockCard GROUP BY RefNum");
        for (const QString& slip : posted) {
            QCOMPARE(requests.count(slip) ? requests.at(slip) : QString(), QStringLiteral("3 3 10560"));
            QCOMPARE(charges.count(slip) ? charges.at(slip) : QString(), QStringLiteral("3"));
            QCOMPARE(cards.count(slip) ? cards.at(slip) : QString(), QStringLiteral("1"));
        }
        const int slips = int(posted.size());
        QCOMPARE(t.scalar("SELECT count(*) FROM RADIOLOGY..tbMRIRequest").toInt(),
                 requestsBefore + 3 * slips);
        QCOMPARE(t.scalar("SELECT count(*) FROM BILLING..tbPatientCharges").toInt(),
                 chargesBefore + 3 * slips);
        QCOMPARE(t.scalar("SELECT count(*) FROM BUILD_FILE..tbInvStockCard").toInt(), cardsBefore + slips);
    }

    // One workstation posts a slip; another, on its own connection, finds its
    // exam for result entry at once.
    void anotherWorkstationSeesTheSlipAtOnce() {
        TestSession t(TestSession::Data::Demo);
        test::StartedComponents components(t.db());
        auto reader = t.newUser(QStringLiteral("E0102"), QStringLiteral("MARIA L. REYES"));
        const QString slip = StoredProcs::NextChargeSlipNumber();
        const QString search = "RADIOLOGY..spMRI_SearchRequest '0','MI','" + slip + "'";
        QCOMPARE(reader->sqlconnection().execute(search).rowCount(), 0);
        InChargePosting::post(sessionPoster(), slip, {"000104", "260104", "1006", "401"}, slipLines());
        const ResultSet found = reader->sqlconnection().execute(search);
        QCOMPARE(found.rowCount(), 1);
        QCOMPARE(found.text(0, "ExamID") + ' ' + found.text(0, "Status") + ' ' + found.text(0, "IDNum"),
                 QStringLiteral("MRI009 W 260104"));
    }
};

// Worker mode: post N slips for one admission, one line of output per slip.
static int postSlips(const QString& path, int count) {
    test::TestCurrentUser user;
    user.sqlconnection().open(TestSession::open(path));
    user.setEmployee("E0101", "worker");
    auto& session = SessionContext::instance();
    session.currentUser = &user;
    session.RevenueID = QStringLiteral("MI");
    test::StartedComponents components(user.sqlconnection());
    QTextStream out(stdout);
    const QList<InChargePosting::Line> lines = slipLines();
    for (int i = 0; i < count; ++i) {
        // A colleague's save never makes a draw fail: a refused draw is a failure.
        QString slip;
        try {
            slip = StoredProcs::NextChargeSlipNumber();
        } catch (const DbError& e) {
            out << "FAILED drawing a number: " << e.message() << Qt::endl;
            continue;
        }
        try {
            InChargePosting::post(sessionPoster(), slip, {"000104", "260104", "1006", "401"}, lines);
            out << "POSTED " << slip << Qt::endl;
        } catch (const DbError& e) {
            out << "FAILED " << slip << ": " << e.message() << Qt::endl;
        }
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 4 && QByteArray(argv[1]) == "--post-slips") {
        QCoreApplication app(argc, argv);
        return postSlips(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    }
    QApplication app(argc, argv);
    TestConcurrentSlips tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_concurrent_slips.moc"

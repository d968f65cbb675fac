// The worklist's own rules: DICOM date keys and patterns as the standard reads
// them, Study Instance UIDs that stay the same, and the C-ECHO the main window
// asks with.
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "worklist/WorklistQuery.h"
#include "worklist/WorklistService.h"

#include <QtTest>

#include <atomic>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace tavrix;

namespace {

// A loopback port nobody listens on now.
quint16 freePort() {
    // Binding to port 0 on loopback lets the kernel choose a free port, getsockname reads back
    // which one, and closing the socket releases it; any failed step returns 0.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    quint16 port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

} // namespace

class TestWorklist : public QObject {
    Q_OBJECT

private slots:
    // An empty key reads as any day with both dates null, and an open end leaves its side null.
    // Text with other dashes, a lone dash or an impossible day such as February 30 is refused.
    void dateKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("any day") << "" << true << QDate() << QDate();
        QTest::newRow("one day") << "20261213" << true << QDate(2026, 12, 13) << QDate(2026, 12, 13);
        QTest::newRow("a range") << "20261201-20261231" << true << QDate(2026, 12, 1) << QDate(2026, 12, 31);
        QTest::newRow("up to a day") << "-20261213" << true << QDate() << QDate(2026, 12, 13);
        QTest::newRow("from a day") << "20261201-" << true << QDate(2026, 12, 1) << QDate();
        QTest::newRow("no date") << "2026-12-13" << false << QDate() << QDate();
        QTest::newRow("a dash alone") << "-" << false << QDate() << QDate();
        QTest::newRow("February 30") << "20260230" << false << QDate() << QDate();
    }
    void dateKeys() {
        QFETCH(QString, key);
        QFETCH(bool, read);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QDate f, t;
        QCOMPARE(Worklist::readDateRange(key, f, t), read);
        // After a refused key the outputs are not compared, so their values are then left open.
        if (read) {
            QCOMPARE(f, from);
            QCOMPARE(t, to);
        }
    }

    // Empty and "*" match anything, and case is ignored even for accented letters. "?" stands for
    // one character, a pattern without wildcards must match the whole value, and regex characters
    // such as "." stay plain text.
    void patterns_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("matches");
        QTest::newRow("universal") << ""
                                   << "PEÑAFLOR^JOSÉ^MIGUEL" << true;
        QTest::newRow("star alone") << "*"
                                    << "X" << true;
        QTest::newRow("prefix with accents") << "peñ*"
                                             << "PEÑAFLOR^JOSÉ^MIGUEL" << true;
        QTest::newRow("one character") << "O?BRIEN*"
                                       << "O'BRIEN^PATRICK^JAMES" << true;
        QTest::newRow("exact, other name") << "PEÑAFLOR"
                                           << "PEÑAFLOR^JOSÉ^MIGUEL" << false;
        QTest::newRow("regex characters are text") << "O.BRIEN*"
                                                   << "OXBRIEN^P" << false;
    }
    void patterns() {
        QFETCH(QString, pattern);
        QFETCH(QString, value);
        QFETCH(bool, matches);
        QCOMPARE(Worklist::matches(pattern, value), matches);
    }

    // A request's UID is the same at every query; two requests differ; a
    // hospital's own root is followed by the request's digits.
    void studyUids() {
        // Asking twice for the same request must give the same UID, so a repeated query names the
        // same study.
        const QString a = Worklist::studyUid(QStringLiteral("2.25"), QStringLiteral("26000010"));
        QCOMPARE(Worklist::studyUid(QStringLiteral("2.25"), QStringLiteral("26000010")), a);
        QVERIFY(a != Worklist::studyUid(QStringLiteral("2.25"), QStringLiteral("26000011")));
        // 64 characters is the DICOM limit for a UID; with the 2.25 root only the prefix is
        // checked here.
        QVERIFY(a.startsWith(QLatin1String("2.25.")) && a.size() <= 64);
        // For any other root, the request number follows the root after a dot: 1.2.3 and 26000010
        // give 1.2.3.26000010.
        QCOMPARE(Worklist::studyUid(QStringLiteral("1.2.3"), QStringLiteral("26000010")),
                 QStringLiteral("1.2.3.26000010"));
    }

    // The main window's question: answered while a service listens, not
    // after it stopped, and quickly either way.
    void echo() {
        test::TestSession t(test::TestSession::Data::Demo);
        const quint16 port = freePort();
        QVERIFY(port != 0);
        Worklist::ServiceSettings settings;
        settings.port = port;
        std::atomic<bool> done{false};
        // The service runs on its own thread. join below waits for serve to return by itself, and
        // done records that it did.
        std::thread service([&] {
            Worklist::serve(
                t.db(), settings, [](const QString&) {}, [] { return true; });
            done = true;
        });
        bool answered = false;
        // Up to 50 tries, 50 ms apart, give about 2.5 s of waiting for the service to start
        // listening before the test gives up.
        for (int i = 0; i < 50 && !answered; ++i) {
            answered = Worklist::echo(QStringLiteral("127.0.0.1"), port, QStringLiteral("TAVRIX_MRI"), 2);
            if (!answered)
                QThread::msleep(50);
        }
        // Joining before any QVERIFY can return keeps the thread from outliving t, settings and
        // done, which it holds by reference.
        service.join();
        QVERIFY(answered);
        QVERIFY(done);
        QElapsedTimer clock;
        clock.start();
        QString why;
        // With serve returned nothing listens on the port, so the echo must fail and fill why with
        // a reason.
        QVERIFY(!Worklist::echo(QStringLiteral("127.0.0.1"), port, QStringLiteral("TAVRIX_MRI"), 2, &why));
        QVERIFY(!why.isEmpty());
        // The refusal must come within 3 s, so a stopped service does not hold up the caller.
        QVERIFY(clock.elapsed() < 3000);
    }
};

TAVRIX_TEST_MAIN(TestWorklist)
#include "tst_worklist.moc"

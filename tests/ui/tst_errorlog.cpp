// The error log in the user's data folder: one line per error that ended an
// action, whatever the texts hold, written by the one error report of the
// screens, and kept from growing without end.

#include "data/DbError.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "ui/ErrorLog.h"
#include "ui/Prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

QStringList logLines(const QString& file = Ui::ErrorLog::path()) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void removeLogs() {
    QFile::remove(Ui::ErrorLog::path());
    QFile::remove(Ui::ErrorLog::path() + ".1");
    QDir(Ui::ErrorLog::path()).removeRecursively(); // a test may have put a folder in the file's place
}

} // namespace

class TestErrorLog : public QObject {
    Q_OBJECT

private slots:
    void init() { removeLogs(); }
    void cleanup() { removeLogs(); }

    void lineHoldsWhenNumberWhatAndMessage_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        const QString at = QStringLiteral("2025-03-04 09:05:07 | ");
        QTest::newRow("server error")
            << "Saving the result failed." << 2627 << "Violation of PRIMARY KEY constraint 'PK_tbMRIResult'."
            << at + "error 2627 | Saving the result failed. | Violation of PRIMARY "
                    "KEY constraint 'PK_tbMRIResult'.";
        QTest::newRow("line breaks kept on one line")
            << "Charge slip C1001S was not saved.\nLine 2 (MI MRI009 MRI SHOULDER) could not be posted:"
            << 50000 << "Not enough stock.\r\n\r\n  Ask the pharmacy.  "
            << at + "error 50000 | Charge slip C1001S was not saved. / Line 2 (MI MRI009 MRI SHOULDER) could "
                    "not be posted: | Not enough stock. / Ask the pharmacy.";
        QTest::newRow("not from the server")
            << "Producing the report X.rpt" << 0 << "the file is missing."
            << at + "error 0 | Producing the report X.rpt | the file is missing.";
        QTest::newRow("names with apostrophes and accents")
            << "Finding O'BRIEN" << 3 << "PEÑAFLOR | O'BRIEN"
            << at + "error 3 | Finding O'BRIEN | PEÑAFLOR | O'BRIEN";
    }
    void lineHoldsWhenNumberWhatAndMessage() {
        QFETCH(QString, what);
        QFETCH(int, number);
        QFETCH(QString, message);
        QFETCH(QString, expected);
        const QDateTime when(QDate(2025, 3, 4), QTime(9, 5, 7));
        QCOMPARE(Ui::ErrorLog::line(what, number, message, when), expected);
        Ui::ErrorLog::write(what, number, message, when);
        QCOMPARE(logLines(), QStringList{expected});
    }

    // Every failed action told through the screens' one error report lands in
    // the log, the earlier ones kept.
    void reportedErrorsAreAppended() {
        ScriptedPrompts prompts;
        prompts.expect(Ui::appTitle(), "Saving the result failed.\n\nthe database is locked");
        prompts.expect(Ui::appTitle(), "Posting the charge slip failed.\n\nUNIQUE constraint failed");
        Ui::reportError("Saving the result failed.",
                        DbError(5, "the database is locked", "RADIOLOGY..spX 'a'"));
        Ui::reportError("Posting the charge slip failed.", DbError(2627, "UNIQUE constraint failed"));
        VERIFY_PROMPTS(prompts);
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].endsWith(" | error 5 | Saving the result failed. | the database is locked"),
                 qPrintable(lines[0]));
        QVERIFY2(
            lines[1].endsWith(" | error 2627 | Posting the charge slip failed. | UNIQUE constraint failed"),
            qPrintable(lines[1]));
        // The time is the workstation's, to the second.
        const QDateTime when = QDateTime::fromString(lines[0].left(19), "yyyy-MM-dd HH:mm:ss");
        QVERIFY(when.isValid());
        QVERIFY(qAbs(when.secsTo(QDateTime::currentDateTime())) < 60);
        // The statement may carry a patient's name: it stays out of a file meant to be sent.
        QVERIFY(!lines[0].contains("spX"));
    }

    // A full log moves aside (replacing the one moved before) and a new one starts.
    void fullLogMovesAside() {
        QDir().mkpath(QFileInfo(Ui::ErrorLog::path()).absolutePath());
        {
            QFile old(Ui::ErrorLog::path() + ".1");
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the oldest errors\n");
            QFile full(Ui::ErrorLog::path());
            QVERIFY(full.open(QIODevice::WriteOnly));
            full.write(QByteArray(Ui::ErrorLog::MaxBytes, 'x') + "\nlast line of the full log\n");
        }
        Ui::ErrorLog::write("Saving failed.", 1, "disk error");
        QCOMPARE(logLines().size(), 1);
        QVERIFY(logLines().first().endsWith("| error 1 | Saving failed. | disk error"));
        QCOMPARE(logLines(Ui::ErrorLog::path() + ".1").last(), QStringLiteral("last line of the full log"));

        // A log below the limit just grows.
        Ui::ErrorLog::write("Saving failed again.", 1, "disk error");
        QCOMPARE(logLines().size(), 2);
    }

    // A log that cannot be written never keeps the clerk from reading what failed.
    void unwritableLogStillShowsTheMessage() {
        QVERIFY(QDir().mkpath(Ui::ErrorLog::path())); // a folder where the file should be
        ScriptedPrompts prompts;
        prompts.expect(Ui::appTitle(), "Saving the result failed.\n\nthe database is locked");
        Ui::reportError("Saving the result failed.", DbError(5, "the database is locked"));
        VERIFY_PROMPTS(prompts);
        QVERIFY(QFileInfo(Ui::ErrorLog::path()).isDir());
    }
};

TAVRIX_TEST_MAIN(TestErrorLog)
#include "tst_errorlog.moc"

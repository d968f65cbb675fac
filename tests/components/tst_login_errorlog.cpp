// A database the log-in cannot open is an error the hospital's IT must see:
// it lands in the error log with the path, beside the message to the clerk.

#include "components/LoginCurrentUser.h"
#include "components/frmLogin.h"
#include "tests/support/TestMain.h"
#include "ui/ErrorLog.h"
#include "ui/Settings.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavrix;

class TestLoginErrorLog : public QObject {
    Q_OBJECT

private slots:
    void unopenableDatabaseIsLogged_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::newRow("missing") << "elsewhere.db" << QByteArray();
        QTest::newRow("not a database") << "notes.db" << QByteArray("these are notes, not a hospital\n");
    }
    void unopenableDatabaseIsLogged() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFile::remove(Ui::ErrorLog::path());
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        Ui::Settings().setLastDatabase(path);

        // The clerk's message itself is checked by the log-in's own tests: here it is read as it comes.
        struct Clerk : Ui::PromptResponder {
            QList<Ui::Message> seen;
            Ui::Answer answer(const Ui::Message& m) override {
                seen << m;
                return Ui::Answer::Ok;
            }
            int runModal(QDialog& d) override {
                d.findChild<QLineEdit*>("txtUserID")->setText("DEMO");
                d.findChild<QLineEdit*>("txtPassword")->setText("demo");
                d.findChild<QAbstractButton*>("cmdOK")->click();
                if (d.result() != QDialog::Accepted)
                    d.findChild<QAbstractButton*>("cmdCancel")->click();
                return d.result();
            }
        } clerk;
        Ui::PromptResponder* before = Ui::responder();
        Ui::setResponder(&clerk);
        LoginCurrentUser user;
        user.ShowMain();
        Ui::setResponder(before);
        QCOMPARE(clerk.seen.size(), 1);
        QVERIFY(clerk.seen.first().text.startsWith("The database cannot be opened:\n"));
        const QString shown = clerk.seen.first().text.section(u'\n', 1);
        QVERIFY(!user.Connected());
        QCOMPARE(QFile::exists(path), !content.isEmpty()); // nothing made in a wrong place

        QFile log(Ui::ErrorLog::path());
        QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(" | error 0 | Opening the database " + path + " | " + shown),
                 qPrintable(lines.first() + "\nshown: " + shown));
    }
};

TAVRIX_TEST_MAIN(TestLoginErrorLog)
#include "tst_login_errorlog.moc"

// A field whose leave check refuses, and the command buttons around it: the
// click that tried to leave the field never presses its button, and a command
// can check the field itself when it was reached without leaving it.

#include "tests/support/TestMain.h"
#include "ui/LeaveCheck.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace tavrix;

namespace {

// A code box whose check takes only "OK", and a Save button that counts its clicks.
struct Form {
    QDialog dialog;
    QLineEdit* code = new QLineEdit(&dialog);
    QPushButton* save = new QPushButton(QStringLiteral("&Save"), &dialog);
    int checks = 0;
    int saves = 0;

    Form() {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(code);
        layout->addWidget(save);
        Ui::LeaveCheck::install(code, [this] {
            ++checks;
            return code->text() == QLatin1String("OK");
        });
        QObject::connect(save, &QPushButton::clicked, [this] { ++saves; });
    }
    bool show() {
        dialog.show();
        dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&dialog))
            return false;
        code->setFocus(Qt::OtherFocusReason);
        return code->hasFocus();
    }
};

} // namespace

class TestLeaveCheckCommands : public QObject {
    Q_OBJECT

private slots:
    // A click on Save leaves the box: refused, the click is spent and the box keeps the
    // focus; the next click, once the code is right, presses Save.
    void refusedClickPressesNothing() {
        Form f;
        QVERIFY(f.show());
        QTest::keyClicks(f.code, "BAD");
        QTest::mouseClick(f.save, Qt::LeftButton);
        QCOMPARE(f.checks, 1);
        QCOMPARE(f.saves, 0);
        QVERIFY(f.code->hasFocus());
        f.code->setText("OK");
        QTest::mouseClick(f.save, Qt::LeftButton);
        QCOMPARE(f.checks, 2);
        QCOMPARE(f.saves, 1);
    }

    // confirm() checks a field that changed since its check passed, and only then.
    void confirmChecksWhatChanged_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("leftFirst");
        QTest::addColumn<int>("checks");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("never left, good") << "OK" << false << 1 << true;
        QTest::newRow("never left, bad") << "BAD" << false << 1 << false;
        QTest::newRow("left with a good code: no second check") << "OK" << true << 1 << true;
        QTest::newRow("left with a bad code: checked again") << "BAD" << true << 2 << false;
    }
    void confirmChecksWhatChanged() {
        QFETCH(QString, typed);
        QFETCH(bool, leftFirst);
        QFETCH(int, checks);
        QFETCH(bool, confirmed);
        Form f;
        QVERIFY(f.show());
        QTest::keyClicks(f.code, typed);
        if (leftFirst)
            QTest::keyClick(f.code, Qt::Key_Tab);
        f.save->setFocus(Qt::OtherFocusReason); // wherever the focus went meanwhile
        QCOMPARE(Ui::LeaveCheck::confirm(f.code), confirmed);
        QCOMPARE(f.checks, checks);
        QCOMPARE(f.code->hasFocus(), !confirmed);

        // A change after a passed check is checked again.
        f.code->setText("BAD");
        QVERIFY(!Ui::LeaveCheck::confirm(f.code));
        QCOMPARE(f.checks, checks + 1);
    }
};

TAVRIX_TEST_MAIN(TestLeaveCheckCommands)
#include "tst_leavecheck_commands.moc"

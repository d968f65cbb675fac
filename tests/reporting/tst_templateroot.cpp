// Where the program finds its templates: beside it in a build tree (or a copy
// on a workstation), under share/tavrix-mri when it is installed in bin/.

#include "reporting/Reports.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavrix;

class TestTemplateRoot : public QObject {
    Q_OBJECT

private slots:
    void rootOfTheTemplates_data() {
        QTest::addColumn<QStringList>("folders"); // made under the tree
        QTest::addColumn<QString>("expected");    // relative to the tree
        QTest::newRow("build tree") << QStringList{"bin/Report"} << "bin";
        QTest::newRow("installed") << QStringList{"bin", "share/tavrix-mri/Report"} << "share/tavrix-mri";
        QTest::newRow("beside the program wins")
            << QStringList{"bin/Report", "share/tavrix-mri/Report"} << "bin";
        QTest::newRow("share folder without templates")
            << QStringList{"bin", "share/tavrix-mri/other"} << "bin";
        QTest::newRow("no templates anywhere") << QStringList{"bin"} << "bin";
    }
    void rootOfTheTemplates() {
        QFETCH(QStringList, folders);
        QFETCH(QString, expected);
        QTemporaryDir tree;
        for (const QString& f : folders)
            QVERIFY(QDir(tree.path()).mkpath(f));
        QCOMPARE(QDir::cleanPath(Reports::templateRoot(tree.filePath("bin"))),
                 QDir::cleanPath(tree.filePath(expected)));
    }

    // The templates the program names, under the root an installed program finds,
    // in every letter case the screens write them.
    void installedTemplatesAreFound() {
        QTemporaryDir tree;
        QVERIFY(QDir(tree.path()).mkpath("bin"));
        QVERIFY(QDir(tree.path()).mkpath("share/tavrix-mri/Report"));
        for (const QString& file : {QStringLiteral("share/tavrix-mri/Report/ChargeSlip.rpt"),
                                    QStringLiteral("share/tavrix-mri/CensusAll.rpt")}) {
            QFile f(tree.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        Reports::setProgramFolder(Reports::templateRoot(tree.filePath("bin")));
        const QString slip = Reports::programPath("\\report\\chargeslip.rpt");
        const QString census = Reports::programPath("\\CensusAll.rpt");
        Reports::setProgramFolder({});
        QCOMPARE(QDir::cleanPath(QDir::fromNativeSeparators(slip)),
                 QDir::cleanPath(tree.filePath("share/tavrix-mri/Report/ChargeSlip.rpt")));
        QCOMPARE(QDir::cleanPath(QDir::fromNativeSeparators(census)),
                 QDir::cleanPath(tree.filePath("share/tavrix-mri/CensusAll.rpt")));
    }
};

TAVRIX_TEST_MAIN(TestTemplateRoot)
#include "tst_templateroot.moc"

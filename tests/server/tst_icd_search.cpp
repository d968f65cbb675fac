// The ICD-10 list as the search component asks for it: a code by its start,
// a diagnosis by the start of any of its words, the best matches first, and
// a typed text taken as text, never as a pattern.

#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"

#include <QtTest>

using namespace tavrix;
using tavrix::test::TestSession;

class TestIcdSearch : public QObject {
    Q_OBJECT

private slots:
    void codesByStartDiagnosesByWord_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("codes");
        QTest::newRow("a word inside the diagnosis") << "CYST"
                                                     << "N83.2"; // not POLYCYSTIC, CHOLECYSTITIS
        QTest::newRow("lower case") << "cyst"
                                    << "N83.2";
        QTest::newRow("a word in brackets") << "MENINGIOMA"
                                            << "D32.0";
        QTest::newRow("a word after a comma") << "CURRENT"
                                              << "S83.2";
        QTest::newRow("two diagnoses") << "MENISCUS"
                                       << "M23.2,S83.2";
        QTest::newRow("diagnoses that begin with it first") << "CERVI"
                                                            << "M50.1,M54.2,C53.9";
        QTest::newRow("a code by its start") << "M5"
                                             << "M50.1,M51.1,M54.2,M54.5";
        QTest::newRow("the exact code first") << "N40"
                                              << "N40";
        QTest::newRow("an underscore is a character") << "OF_"
                                                      << "";
        QTest::newRow("a percent sign is a character") << "100%"
                                                       << "";
        QTest::newRow("the middle of a word is no match") << "YSTS"
                                                          << "";
    }
    void codesByStartDiagnosesByWord() {
        QFETCH(QString, filter);
        QFETCH(QString, codes);
        TestSession t(TestSession::Data::Demo);
        const ResultSet rows = t.db().execute("BUILD_FILE..spICD_Search '" + filter + "'");
        QStringList found;
        for (int r = 0; r < rows.rowCount(); ++r)
            found << rows.text(r, "Code");
        QCOMPARE(found.join(u','), codes);
    }
};

TAVRIX_TEST_MAIN(TestIcdSearch)
#include "tst_icd_search.moc"

// Every procedure file runs on both engines: on the department server each of
// their statements must be accepted as written (a procedure a test does not
// call would otherwise fail first in a hospital).

#include "data/ConnectionBackend.h"
#include "server/PgDatabase.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"

#include <QtTest>

using namespace tavrix;
using tavrix::test::TestSession;

class TestPortableProcedures : public QObject {
    Q_OBJECT

private slots:
    void everyStatementPrepares() {
        if (!TestSession::onDepartmentServer())
            QSKIP("runs on the department server (TAVRIX_TEST_SERVER); the embedded server prepares each "
                  "procedure when it is first called");
        TestSession t;
        auto db = server::PgDatabase::open(t.path().toStdString(), {}, {});
        const std::vector<std::string> errors = db->prepareAllProcedures();
        QStringList shown;
        for (const auto& e : errors)
            shown << QString::fromStdString(e);
        QVERIFY2(errors.empty(), qPrintable(shown.join(u'\n')));
    }
};

TAVRIX_TEST_MAIN(TestPortableProcedures)
#include "tst_portable_procedures.moc"

// Renders the charging list window with the demo hospital to PNG files:
// render_charging <folder>.

#include "charging/frmSearch.h"
#include "data/SessionContext.h"
#include "data/SqlText.h"
#include "tests/support/TestSession.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace tavrix;

// Takes the output folder as its only argument, falling back to the working directory, and writes
// one picture of the revenue-code search window there.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // mkpath also creates missing parent folders and succeeds when the folder already exists, so
    // the save below has a place to write.
    QDir().mkpath(folder);
    test::TestSession session(test::TestSession::Data::Demo);
    SessionContext::instance().HospitalCompany = QStringLiteral("ST. ANSELM MEDICAL CENTER");

    frmSearch search;
    search.SearchCaption = QStringLiteral("Revenue Codes");
    search.Criteria = QStringLiteral("M");
    search.Query =
        SqlText::build(u"radiology..spRadio_SearchRevenueCodes '{}','0','##'", {QStringLiteral("MI")});
    search.show();
    // The short wait runs the event loop so the shown window lays out and paints before grab
    // captures it.
    QTest::qWait(50);
    search.grab().save(QDir(folder).filePath(QStringLiteral("frmSearch.png")));
    return 0;
}

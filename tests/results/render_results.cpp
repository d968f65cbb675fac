// Renders the result screens with the demo hospital to PNG files, and the
// printed result to PDF: render_results <folder>.

#include "data/Connection.h"
#include "data/SessionContext.h"
#include "data/StoredProcs.h"
#include "reporting/ReportDocument.h"
#include "reporting/Reports.h"
#include "results/frmEntry.h"
#include "results/frmPrevious.h"
#include "results/frmSearchRequest.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/StartedComponents.h"
#include "tests/support/TestSession.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

using namespace tavrix;

namespace {

// Shows the widget and processes pending events before grab(), so the image has its laid-out,
// painted state. save() picks PNG from the file suffix.
void save(QWidget& w, const QString& path) {
    w.show();
    QApplication::processEvents();
    w.grab().save(path);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The first argument names the output folder, or "render" when none is given. mkpath creates
    // it and any parents, and also succeeds when it already exists.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("render");
    QDir().mkpath(folder);
    test::TestSession t(test::TestSession::Data::Demo);
    test::StartedComponents components(t.db());
    StoredProcs::LoadDefaultRadiologist();
    test::ScriptedPrompts prompts; // answers OK to the ICD questions below
    // Two OK answers are queued, one for each of the two ICD codes entered in the loop below, and
    // they are used in order.
    for (int i = 0; i < 2; ++i)
        prompts.expect(QString(), QString(), Ui::Answer::Ok);

    frmEntry empty;
    save(empty, folder + "/frmEntry-empty.png");

    frmSearchRequest search;
    // The title, criteria and query are set before save() shows the search screen.
    search.FormTitle = QStringLiteral("Requests for Result Entry");
    search.Criteria = QStringLiteral("P");
    search.Query = QStringLiteral("RADIOLOGY..spMRI_SearchRequest '@A','MI','@B'");
    save(search, folder + "/frmSearchRequest.png");

    frmEntry f;
    f.show();
    auto* surname = f.findChild<QLineEdit*>("txtSname");
    QTest::keyClicks(surname, "26000011");
    // F12 after the request number, instead of Return, loads the request.
    QTest::keyClick(surname, Qt::Key_F12);
    auto* editor = f.findChild<QTextEdit*>("txtInterpret");
    // The cursor moves to the end and two Returns follow, so the typed findings go after the
    // existing text, set apart by a blank line.
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "The anterior cruciate ligament is discontinuous with surrounding oedema. "
                             "Bone bruises of the lateral femoral condyle. Moderate joint effusion.");
    for (int row : {0, 1}) {
        // The ICD boxes are named with their row index, for example "txtICDCode(0)".
        auto* code = f.findChild<QLineEdit*>(QStringLiteral("txtICDCode(%1)").arg(row));
        QTest::keyClicks(code, row == 0 ? "S83.5" : "M23.2");
        QTest::keyClick(code, Qt::Key_Return);
    }
    save(f, folder + "/frmEntry-loaded.png");
    auto* tabs = f.findChild<QTabWidget*>("tabResult");
    // Index 3 is the page saved as frmEntry-icd.png, and index 1 is the remarks page.
    tabs->setCurrentIndex(3);
    save(f, folder + "/frmEntry-icd.png");
    QTest::keyClick(f.findChild<QLineEdit*>("txtICDCode(0)"), Qt::Key_F11);
    save(f, folder + "/frmEntry-icd-enlarged.png");
    // A second F11 on the same box undoes the enlargement before the remarks shot.
    QTest::keyClick(f.findChild<QLineEdit*>("txtICDCode(0)"), Qt::Key_F11);
    tabs->setCurrentIndex(1);
    save(f, folder + "/frmEntry-remarks.png");

    frmPrevious previous;
    // Hospital and file numbers are set before the list is shown and a result is viewed.
    previous.strHospNum = QStringLiteral("000103");
    previous.strFileNo = QStringLiteral("M25-00871");
    save(previous, folder + "/frmPrevious-list.png");
    previous.viewResult();
    QApplication::processEvents();
    save(previous, folder + "/frmPrevious-result.png");
    previous.chooseDepartment(frmPrevious::DosData);
    save(previous, folder + "/frmPrevious-dos.png");

    for (const char* request : {"26000001", "26000012"}) {
        // Each request's result report is opened and given the request number as its only
        // parameter, then exported to PDF. The report is released once, after the loop.
        auto document = Reports::OpenCurrentReport(Reports::programPath("\\Report\\MRIResult.rpt"));
        document->setParameterValues({QString::fromLatin1(request)});
        document->exportPdf(folder + "/MRIResult-" + request + ".pdf");
    }
    Reports::ReleaseCurrentReport();
    return 0;
}

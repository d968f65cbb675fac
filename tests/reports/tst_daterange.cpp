// The date-range dialog: which template each code prints with which values,
// modal or beside the main window; the dates it refuses; a report that cannot
// be produced.

#include "data/SessionContext.h"
#include "data/ValueText.h"
#include "reporting/ReportDocument.h"
#include "reporting/Reports.h"
#include "reporting/frmReport.h"
#include "reports/frmDateRange.h"
#include "tests/support/ReportPreviews.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/DateBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// hospital() puts these into the session. They come back as the Hospital and Address fields of
// every report.
const QString kHospital = QStringLiteral("ST. ANSELM MEDICAL CENTER");
const QString kAddress = QStringLiteral("1200 Mabini Street, Jaro, Iloilo City");

// Call this after TestSession is built and before clicking Ok, so the report fields find the
// values.
void hospital() {
    auto& s = SessionContext::instance();
    s.HospitalCompany = kHospital;
    s.HospitalAddress = kAddress;
}

// What a preview showed, as the tests compare it.
struct Shown {
    // shownBy fills these members with a braced list in declaration order: caption, templateFile,
    // fields, radiology, pageList, findText, firstPage. Reordering them here would misassign its
    // values.
    QString caption, templateFile;
    QStringList fields;
    bool radiology = false, pageList = true, findText = false;
    QString firstPage;
};

// Only the template's file name is kept, so results compare the same whatever folder the templates
// come from. fieldsOf and loggedOnTo come from the ReportPreviews support header.
Shown shownBy(const frmReport& preview) {
    const auto doc = preview.reportSource();
    return {preview.windowTitle(),
            QFileInfo(doc->templatePath()).fileName(),
            fieldsOf(*doc),
            loggedOnTo(*doc, QStringLiteral("RADIOLOGY")),
            preview.viewerOption(frmReport::PageList),
            preview.viewerOption(frmReport::FindText),
            doc->pageText(0)};
}

// The box is cleared and the cursor moved to its start so the digits fill the mask from its first
// slot. For example, "03312024" shows as "03/31/2024".
void typeDate(Ui::DateBox* box, const QString& digits) {
    box->clear();
    box->setCursorPosition(0);
    QTest::keyClicks(box, digits);
}

// A word printed on a page of a PDF, where pdftotext finds it (points from the top left).
struct PrintedWord {
    // A zero-based page index.
    int page;
    QRectF box;
    QString text;
};

// Runs pdftotext with -bbox, writing its HTML to standard output ("-"), and waits up to 30
// seconds. The pattern matches either a page start or a word with its four coordinates. The page
// counter starts at -1, so the first "<page " makes it 0. Word text is entity-decoded through
// QTextDocumentFragment, so "&amp;" becomes "&".
QList<PrintedWord> printedWords(const QString& pdf) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    tool.waitForFinished(30000);
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    static const QRegularExpression item(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PrintedWord> words;
    int page = -1;
    for (const QRegularExpressionMatch& m : item.globalMatch(html)) {
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        // xMin,yMin is the top-left corner and xMax,yMax the bottom-right. y grows downward, so a
        // larger top means lower on the page.
        words << PrintedWord{page,
                             QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                    QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                             QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText()};
    }
    return words;
}

// ReportCode and PatientType are set right after the screen is built, before it is shown and
// before Ok reads them.
struct Dialog {
    frmDateRange screen;
    Ui::DateBox* start;
    Ui::DateBox* end;
    QPushButton* ok;
    QPushButton* cancel;
    explicit Dialog(const QString& code, const QString& patientType = {}) {
        screen.ReportCode = code;
        screen.PatientType = patientType;
        start = screen.findChild<Ui::DateBox*>("mskRange1");
        end = screen.findChild<Ui::DateBox*>("mskRange2");
        ok = screen.findChild<QPushButton*>("cmdOk");
        cancel = screen.findChild<QPushButton*>("cmdCancel");
    }
    // Returns whether the window became active. Tests that type keys or move focus need that, so
    // callers QVERIFY it.
    bool show() {
        screen.show();
        screen.activateWindow();
        return QTest::qWaitForWindowActive(&screen);
    }
};

} // namespace

class TestDateRange : public QObject {
    Q_OBJECT

private slots:
    // Reports that open beside the main window leave previews behind. They are closed before and
    // after each test so openPreviews() sees only the current test's preview. The program folder
    // is reset so a test that points it at a temporary folder does not affect the next test.
    void init() { closePreviews(); }
    void cleanup() {
        closePreviews();
        Reports::setProgramFolder(QString());
    }

    void opensOnTheMonth_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // monthOf gives the first and last day of the given date's month. For example, 10 Feb 2024
        // gives 02/01 to 02/29 because 2024 is a leap year, and 28 Feb 2023 gives 02/28.
        QTest::newRow("31 January") << QDate(2025, 1, 31) << "01/01/2025"
                                    << "01/31/2025";
        QTest::newRow("leap February") << QDate(2024, 2, 10) << "02/01/2024"
                                       << "02/29/2024";
        QTest::newRow("February") << QDate(2023, 2, 28) << "02/01/2023"
                                  << "02/28/2023";
        QTest::newRow("December, into the next year") << QDate(2025, 12, 1) << "12/01/2025"
                                                      << "12/31/2025";
    }
    void opensOnTheMonth() {
        QFETCH(QDate, today);
        QFETCH(QString, first);
        QFETCH(QString, last);
        // The two days come back as a pair and are unpacked here.
        const auto [from, to] = frmDateRange::monthOf(today);
        QCOMPARE(ValueText::usDate(from), first);
        QCOMPARE(ValueText::usDate(to), last);

        // The dialog itself opens on the month of the workstation's clock.
        TestSession t(TestSession::Data::Demo);
        Dialog d(QStringLiteral("MONTH"));
        // The dialog reads the real clock, so the expected dates come from today's month rather
        // than fixed values.
        const auto [thisFirst, thisLast] = frmDateRange::monthOf(QDate::currentDate());
        QCOMPARE(d.start->text(), ValueText::usDate(thisFirst));
        QCOMPARE(d.end->text(), ValueText::usDate(thisLast));
        QCOMPARE(d.screen.windowTitle(), QStringLiteral("Reports"));
    }

    // Each code, in two letter cases: its template, log-on, values, caption,
    // and whether the dialog waits for the preview or closes beside it.
    void printsTheChosenReport_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("patientType");
        QTest::addColumn<QString>("templateFile");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("printed");

        // The list is in the template's parameter order; the comparison with shown.fields depends
        // on that order.
        const QStringList month{"StartDate=03/01/2024", "EndDate=03/31/2024", "Hospital=" + kHospital,
                                "Address=" + kAddress};
        // Each code appears in two letter cases, which shows the dialog matches codes without
        // regard to case.
        QTest::newRow("MONTH") << "MONTH"
                               << ""
                               << "MonthlyReport.rpt"
                               << "MonthlyReport" << true << month << "From 03/01/2024 to 03/31/2024";
        QTest::newRow("month") << "month"
                               << ""
                               << "MonthlyReport.rpt"
                               << "MonthlyReport" << true << month << "From 03/01/2024 to 03/31/2024";

        const QStringList stat{"StartDate=03/01/2024", "EndDate=03/31/2024", "RevenueID=MI",
                               "Hospital=" + kHospital, "Address=" + kAddress};
        QTest::newRow("stat") << "stat"
                              << ""
                              << "MRIStatistical.rpt"
                              << "Statistical Report" << true << stat << "From 03/01/2024 to 03/31/2024";
        QTest::newRow("STAT") << "STAT"
                              << ""
                              << "MRIStatistical.rpt"
                              << "Statistical Report" << true << stat << "From 03/01/2024 to 03/31/2024";

        const QStringList doctors{
            "Hospital=" + kHospital, "Address=" + kAddress, "DepartmentTitle=MAGNETIC RESONANCE IMAGING",
            "StartDate=03/01/2024",  "EndDate=03/31/2024",  "RevenueID=MI"};
        QTest::newRow("DocContribution")
            << "DocContribution"
            << ""
            << "DoctorsContribution.rpt"
            << "Doctors Contribution Report" << true << doctors << "MAGNETIC RESONANCE IMAGING";
        QTest::newRow("DOCCONTRIBUTION")
            << "DOCCONTRIBUTION"
            << ""
            << "DoctorsContribution.rpt"
            << "Doctors Contribution Report" << true << doctors << "MAGNETIC RESONANCE IMAGING";

        // The audit's field names keep their "@" prefix. Title is the plain field that
        // fieldsAreMatchedByTheirExactNames checks.
        const QStringList audit{"Hospital=" + kHospital, "Address=" + kAddress,    "@FirstDay=03/01/2024",
                                "@LastDay=03/31/2024",   "Title=MRI Audit Report", "@RevenueID=MI"};
        QTest::newRow("audit") << "audit"
                               << ""
                               << "MRIAudit.rpt"
                               << "Audit Report" << false << audit << "MRI Audit Report";
        QTest::newRow("Audit") << "Audit"
                               << ""
                               << "MRIAudit.rpt"
                               << "Audit Report" << false << audit << "MRI Audit Report";

        // The expected title depends on the patient type: "I" gives the in-patient title and any
        // other type, including empty, gives the out-patient one. The type itself is passed
        // through unchanged.
        auto logbook = [](const QString& title, const QString& type) {
            return QStringList{"Hospital=" + kHospital, "Address=" + kAddress,  "@StartDate=03/01/2024",
                               "@EndDate=03/31/2024",   "ReportTitle=" + title, "@PatientType=" + type};
        };
        QTest::newRow("Logbook, in-patients")
            << "Logbook"
            << "I"
            << "rptMRILogbook.rpt"
            << "MRI LOGBOOK" << false << logbook("MRI In-Patient Logbook Report", "I")
            << "MRI In-Patient Logbook Report";
        QTest::newRow("LOGBOOK, out-patients")
            << "LOGBOOK"
            << "O"
            << "rptMRILogbook.rpt"
            << "MRI LOGBOOK" << false << logbook("MRI Out-Patient Logbook Report", "O")
            << "MRI Out-Patient Logbook Report";
        QTest::newRow("logbook of no patient type: the out-patients' title")
            << "logbook"
            << ""
            << "rptMRILogbook.rpt"
            << "MRI LOGBOOK" << false << logbook("MRI Out-Patient Logbook Report", "")
            << "MRI Out-Patient Logbook Report";
    }
    void printsTheChosenReport() {
        QFETCH(QString, code);
        QFETCH(QString, patientType);
        QFETCH(QString, templateFile);
        QFETCH(QString, caption);
        QFETCH(bool, modal);
        QFETCH(QStringList, fields);
        QFETCH(QString, printed);
        TestSession t(TestSession::Data::Demo);
        hospital();
        Dialog d(code, patientType);
        QVERIFY(d.show());
        typeDate(d.start, "03012024");
        typeDate(d.end, "03312024");

        ScriptedPrompts prompts;
        Shown shown;
        // Only modal reports are expected as prompts. Non-modal ones open without blocking and are
        // found afterwards through openPreviews().
        if (modal)
            prompts.expectModal("frmReport", [&](QDialog& dialog) {
                shown = shownBy(static_cast<frmReport&>(dialog));
                return int(QDialog::Rejected);
            });
        QTest::mouseClick(d.ok, Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        if (!modal) {
            const QList<frmReport*> previews = openPreviews();
            QCOMPARE(previews.size(), 1);
            shown = shownBy(*previews[0]);
            QVERIFY(previews[0]->isVisible());
            // The preview must stay visible and not be modal, so it can sit beside the main
            // window.
            QVERIFY(!previews[0]->isModal());
        }
        QCOMPARE(shown.caption, caption);
        QCOMPARE(shown.templateFile, templateFile);
        QCOMPARE(shown.fields, fields);
        QVERIFY(shown.radiology);
        QVERIFY2(shown.firstPage.contains(printed), qPrintable(shown.firstPage.left(400)));
        // A modal report leaves the dialog up with its dates for another run;
        // the audit and the logbooks close it, their preview staying beside the main window.
        QCOMPARE(d.screen.isVisible(), modal);
        QCOMPARE(d.start->text(), QStringLiteral("03/01/2024"));
        if (!modal) {
            // Closing for a non-modal report counts as Accepted, not Rejected.
            QCOMPARE(d.screen.result(), int(QDialog::Accepted));
            QVERIFY(!shown.pageList);
            QVERIFY(shown.findText);
        }
    }

    // The audit on paper: a date and its time never part over two lines, and
    // a slip number (an official receipt's is the longest) ends well clear of
    // the encoder's column; for the demo's clerk, and for one whose long name
    // must wrap in the "Cancelled by" column.
    void auditKeepsItsColumns_data() {
        // Empty names leave the demo clerk as is; the second row renames E0101 so the name is long
        // enough to wrap.
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("lastName");
        QTest::newRow("the demo's clerk") << ""
                                          << "";
        QTest::newRow("a clerk with a long name") << "MARIA LOURDES CONCEPCION"
                                                  << "VILLANUEVA-DELA CRUZ";
    }
    void auditKeepsItsColumns() {
        QFETCH(QString, firstName);
        QFETCH(QString, lastName);
        // The test is skipped when pdftotext is not installed, because the words are read through
        // it.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        TestSession t(TestSession::Data::Demo);
        hospital();
        // The rename runs as the database owner, before the dialog reads anything.
        if (!firstName.isEmpty()) // E0101 charged the demo's lines and cancelled C1000S's ankle
            t.runAsOwner("UPDATE PASSWORD__tbPasswordMain SET FirstName = '" + firstName + "', LastName = '" +
                         lastName + "' WHERE EmployeeID = 'E0101'");
        Dialog d("AUDIT");
        QVERIFY(d.show());
        // The range from 2000 to 2099 takes in every demo line, so the server's row count below
        // can be compared with the printed rows.
        typeDate(d.start, "01012000");
        typeDate(d.end, "12312099");
        QTest::mouseClick(d.ok, Qt::LeftButton);
        const QList<frmReport*> previews = openPreviews();
        QCOMPARE(previews.size(), 1);
        QTemporaryDir folder;
        const QString pdf = folder.filePath("audit.pdf");
        // The exported PDF is what pdftotext reads, so positions are those of the printed page.
        previews[0]->reportSource()->exportPdf(pdf);

        const QList<PrintedWord> words = printedWords(pdf);
        static const QRegularExpression date(QStringLiteral(R"(^\d\d/\d\d/\d{4}$)"));
        static const QRegularExpression hhmm(QStringLiteral(R"(^\d\d:\d\d$)"));
        int rows = 0, receipts = 0, times = 0;
        // Pages are numbered 0 to the last word's page.
        for (int page = 0; page <= words.last().page; ++page) {
            // The table's rows on this page: under its heading, above the totals or the footer.
            QList<PrintedWord> onPage;
            for (const PrintedWord& w : words)
                if (w.page == page)
                    onPage << w;
            // The "Encoder" heading marks the column edge and the top of the table. Each page must
            // have it.
            const auto heading = std::find_if(onPage.begin(), onPage.end(),
                                              [](const PrintedWord& w) { return w.text == u"Encoder"; });
            QVERIFY2(heading != onPage.end(), qPrintable(QString::number(page)));
            const QRectF encoder = heading->box;
            // The table's bottom starts at the top of the page's last word (the footer). It is
            // raised to "Charged:" or "Printed" when either appears higher.
            double bottom = onPage.last().box.top();
            for (const PrintedWord& w : onPage)
                if (w.text == u"Charged:" || w.text == u"Printed")
                    bottom = std::min(bottom, w.box.top());
            for (qsizetype i = 0; i < onPage.size(); ++i) {
                const PrintedWord& w = onPage[i];
                // Only words strictly below the heading and above that bottom belong to the table.
                if (w.box.top() <= encoder.bottom() || w.box.top() >= bottom)
                    continue;
                if (w.box.left() < encoder.left()) {
                    // Date · Slip: 3 mm of paper at least before the encoder.
                    QVERIFY2(w.box.right() <= encoder.left() - 8.5, qPrintable(w.text));
                    // The "·" between date and slip appears once per line, so it counts rows.
                    // Words starting "OR-" are official receipt numbers.
                    rows += w.text == u"·" ? 1 : 0;
                    receipts += w.text.startsWith(u"OR-") ? 1 : 0;
                }
                // Each AM or PM must follow a date and then an hh:mm time, with all three tops
                // within 1 point, meaning on one line.
                if (w.text == u"AM" || w.text == u"PM") {
                    // Its date and time just before it, on the same line.
                    const bool whole = i >= 2 && date.match(onPage[i - 2].text).hasMatch() &&
                                       hhmm.match(onPage[i - 1].text).hasMatch() &&
                                       qAbs(onPage[i - 2].box.top() - w.box.top()) < 1 &&
                                       qAbs(onPage[i - 1].box.top() - w.box.top()) < 1;
                    QVERIFY2(whole, qPrintable(QStringLiteral("%1 on page %2 at %3")
                                                   .arg(w.text)
                                                   .arg(page + 1)
                                                   .arg(w.box.top())));
                    ++times;
                }
            }
        }
        // The server's own rows for the same range and revenue code are the count the printout
        // must match.
        const ResultSet lines = t.db().execute("REPORTS..spRpt_MRIAudit '01/01/2000', '12/31/2099', 'MI'");
        int cancelled = 0;
        // A line counts as cancelled when its CancelDate text is not empty.
        for (int r = 0; r < lines.rowCount(); ++r)
            cancelled += lines.text(r, "CancelDate").isEmpty() ? 0 : 1;
        QVERIFY(cancelled > 0);
        QCOMPARE(rows, lines.rowCount());
        QVERIFY(receipts > 0);
        // For example, 6 lines with 2 cancellations must print 8 AM/PM stamps.
        QCOMPARE(times, rows + cancelled); // each line's charge, and each cancellation
    }

    // The audit's title goes to the field named exactly "Title", however the
    // template spells its other fields.
    void fieldsAreMatchedByTheirExactNames() {
        TestSession t(TestSession::Data::Demo);
        hospital();
        QTemporaryDir folder;
        // The audit template is copied into an otherwise empty "Report" folder, with a "TITLE"
        // parameter inserted before "Title". The program folder then points there, so the dialog
        // reads this copy; cleanup resets the folder.
        QDir().mkpath(folder.filePath("Report"));
        QFile source(Reports::programPath("\\Report\\MRIAudit.rpt"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(source.readAll());
        text.replace(R"(<parameter name="Title" type="text"/>)",
                     R"(<parameter name="TITLE" type="text"/><parameter name="Title" type="text"/>)");
        QFile copy(folder.filePath("Report/MRIAudit.rpt"));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(text.toUtf8());
        copy.close();
        Reports::setProgramFolder(folder.path());

        Dialog d("AUDIT");
        QVERIFY(d.show());
        QTest::mouseClick(d.ok, Qt::LeftButton);
        const QList<frmReport*> previews = openPreviews();
        QCOMPARE(previews.size(), 1);
        const auto doc = previews[0]->reportSource();
        // The upper-case field stays unset, while the title goes only to "Title".
        QVERIFY(!doc->parameterValue("TITLE").isValid());
        QCOMPARE(doc->parameterValue("Title").toString(), QStringLiteral("MRI Audit Report"));
    }

    void endingBeforeBeginning_data() {
        QTest::addColumn<QString>("startDigits");
        QTest::addColumn<QString>("endDigits");
        QTest::addColumn<bool>("refused");
        // The first two rows must be refused; the same day on both ends is accepted and previews.
        QTest::newRow("a day before") << "03052024"
                                      << "03042024" << true;
        QTest::newRow("a year before") << "01012025"
                                       << "12312024" << true;
        QTest::newRow("the same day") << "03052024"
                                      << "03052024" << false;
    }
    void endingBeforeBeginning() {
        QFETCH(QString, startDigits);
        QFETCH(QString, endDigits);
        QFETCH(bool, refused);
        TestSession t(TestSession::Data::Demo);
        hospital();
        Dialog d("MONTH");
        QVERIFY(d.show());
        typeDate(d.start, startDigits);
        typeDate(d.end, endDigits);
        // The texts are saved so the test can check that neither box changes, whether the report
        // is refused or previewed.
        const QString start = d.start->text(), end = d.end->text();
        ScriptedPrompts prompts;
        // A refused range gives a warning with Ok. Otherwise a modal preview opens and is closed
        // at once.
        if (refused)
            prompts.expect(Ui::Message{"The ending date must be equal or greater than ending date.",
                                       Ui::appTitle(),
                                       Ui::Icon::Warning,
                                       Ui::Buttons::Ok,
                                       {}},
                           Ui::Answer::Ok);
        else
            prompts.expectModal("frmReport", [](QDialog&) { return int(QDialog::Rejected); });
        QTest::mouseClick(d.ok, Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // Either way the dialog stays up with both dates as typed.
        QVERIFY(d.screen.isVisible());
        QCOMPARE(d.start->text(), start);
        QCOMPARE(d.end->text(), end);
    }

    // A date that is no date keeps the focus in its box; "&Cancel" leaves anyway.
    void aDateThatIsNoDate_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("shown");
        QTest::newRow("30 February") << "mskRange1"
                                     << "02302024"
                                     << "02/30/2024";
        // Typing only "123" leaves the mask's "_" placeholders, and the message quotes them as
        // shown.
        QTest::newRow("half a date") << "mskRange2"
                                     << "123"
                                     << "12/3_/____";
        QTest::newRow("month 13") << "mskRange1"
                                  << "13012024"
                                  << "13/01/2024";
    }
    void aDateThatIsNoDate() {
        QFETCH(QString, box);
        QFETCH(QString, digits);
        QFETCH(QString, shown);
        TestSession t(TestSession::Data::Demo);
        hospital();
        Dialog d("MONTH");
        QVERIFY(d.show());
        auto* field = d.screen.findChild<Ui::DateBox*>(box);
        field->setFocus();
        typeDate(field, digits);
        // The message quotes the box's text exactly as the mask shows it.
        const Ui::Message invalid{
            "Invalid date " + shown + ".", Ui::appTitle(), Ui::Icon::Critical, Ui::Buttons::Ok, {}};
        ScriptedPrompts prompts;
        prompts.expect(invalid, Ui::Answer::Ok);
        // Tabbing out makes the box check its date. After the message the focus must still be in
        // that box.
        QTest::keyClick(field, Qt::Key_Tab);
        VERIFY_PROMPTS(prompts);
        QVERIFY(field->hasFocus());

        // "&Ok" by its key, the focus still in the box: the date is read again, nothing printed.
        prompts.expect(invalid, Ui::Answer::Ok);
        // Alt+O reaches the Ok button through its "&Ok" shortcut. QTRY waits because the
        // shortcut's click is animated and the second message comes later.
        QTest::keyClick(field, Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(prompts.messages().size(), 2); // the button's animated click
        VERIFY_PROMPTS(prompts);
        QVERIFY(d.screen.isVisible());

        // Cancel closes the dialog as Rejected even though the date in the box is invalid.
        QTest::mouseClick(d.cancel, Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QVERIFY(!d.screen.isVisible());
        QCOMPARE(d.screen.result(), int(QDialog::Rejected));
    }

    // Enter moves on from each box.
    void enterMovesOn() {
        TestSession t(TestSession::Data::Demo);
        Dialog d("MONTH");
        QVERIFY(d.show());
        d.start->setFocus();
        // Return from the start box moves to the end box, and from there to Ok.
        QTest::keyClick(d.start, Qt::Key_Return);
        QVERIFY(d.end->hasFocus());
        QTest::keyClick(d.end, Qt::Key_Return);
        QVERIFY(d.ok->hasFocus());
    }

    // A template that is missing: the statistical and doctors' reports look
    // for it first and say so; the others are told as a report that cannot
    // be produced. Either way nothing prints and the dialog stays with its dates.
    void aMissingTemplate_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("relative");
        // fileCheck marks the two reports that look for their file first and show the title with
        // the version. The others fail when the report is produced and show the plain title.
        QTest::addColumn<bool>("fileCheck");
        QTest::newRow("statistical") << "stat"
                                     << "Report/MRIStatistical.rpt" << true;
        QTest::newRow("doctors' contribution") << "DocContribution"
                                               << "Report/DoctorsContribution.rpt" << true;
        QTest::newRow("monthly") << "MONTH"
                                 << "Report/MonthlyReport.rpt" << false;
        QTest::newRow("audit") << "audit"
                               << "Report/MRIAudit.rpt" << false;
        QTest::newRow("logbook") << "Logbook"
                                 << "Report/rptMRILogbook.rpt" << false;
    }
    void aMissingTemplate() {
        QFETCH(QString, code);
        QFETCH(QString, relative);
        QFETCH(bool, fileCheck);
        TestSession t(TestSession::Data::Demo);
        hospital();
        // The temporary folder has an empty "Report" subfolder, so the program folder resolves but
        // no template exists.
        QTemporaryDir folder;
        QDir().mkpath(folder.filePath("Report"));
        Reports::setProgramFolder(folder.path());
        // The messages show the path with native separators.
        const QString path = QDir::toNativeSeparators(folder.filePath(relative));
        // Patient type "I" is given to every row; the expected messages do not depend on it.
        Dialog d(code, "I");
        QVERIFY(d.show());
        ScriptedPrompts prompts;
        if (fileCheck)
            prompts.expect(
                Ui::Message{"The file " + path + " does not exists. Please inform Technical Support.",
                            Ui::appTitleWithVersion(),
                            Ui::Icon::Critical,
                            Ui::Buttons::Ok,
                            {}},
                Ui::Answer::Ok);
        else
            prompts.expect(Ui::Message{"The report " + path +
                                           " could not be produced: the template file does not exist.",
                                       Ui::appTitle(),
                                       Ui::Icon::Critical,
                                       Ui::Buttons::Ok,
                                       {}},
                           Ui::Answer::Ok);
        QTest::mouseClick(d.ok, Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QVERIFY(d.screen.isVisible());
        QVERIFY(openPreviews().isEmpty());
        // The start box still holds the first day of the current month, untouched since the dialog
        // opened.
        QCOMPARE(d.start->text(), ValueText::usDate(frmDateRange::monthOf(QDate::currentDate()).first));
    }

    void anUnknownCodePrintsNothing() {
        TestSession t(TestSession::Data::Demo);
        hospital();
        // "WEEK" is not one of the codes the dialog handles.
        Dialog d("WEEK");
        QVERIFY(d.show());
        t.clearLog();
        // Clicking Ok must produce no message, no preview and no server call, and the dialog must
        // stay open.
        ScriptedPrompts prompts; // nothing expected: any message or preview fails
        QTest::mouseClick(d.ok, Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QVERIFY(prompts.modals().isEmpty());
        QVERIFY(t.log().isEmpty());
        QVERIFY(d.screen.isVisible());
    }
};

TAVRIX_TEST_MAIN(TestDateRange)
#include "tst_daterange.moc"

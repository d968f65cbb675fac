// The report engine: parameter fields, data sets, groups and sums, paging with
// repeated table headers and "Page k of n", escaping, failures, the preview
// window and direct printing; and the department's own templates on the demo
// hospital.

#include "data/SessionContext.h"
#include "reporting/DirectPrintCapture.h"
#include "reporting/ReportDocument.h"
#include "reporting/ReportError.h"
#include "reporting/ReportPageView.h"
#include "reporting/Reports.h"
#include "reporting/frmReport.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavrix;
using test::ScriptedPrompts;
using test::TestSession;

namespace {

// A register of charge lines: parameters of every type, a data set grouped by
// department with subtotals, a grand total, a repeated table header and page numbers.
const char* kRegister = R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Register">
  <page size="A5" margins="10" font-size="9"/>
  <parameters>
    <parameter name="Title" type="text"/>
    <parameter name="Copies" type="number"/>
    <parameter name="Day" type="date" format="date:MMMM d, yyyy"/>
    <parameter name="Until" type="datetime"/>
    <parameter name="Note" type="text"/>
  </parameters>
  <dataset name="lines" location="REPORTS.dbo.tbChargeSlip">
    <statement>SELECT RevenueID, ItemID, Description, Amount FROM REPORTS..tbChargeSlip WHERE UserID = '{$user}' AND Description &lt;&gt; '{Title}' ORDER BY RevenueID, LineID</statement>
    <format column="Amount" as="amount"/>
    <sum column="Amount"/>
    <group name="byDept" by="RevenueID"/>
  </dataset>
  <header><p>{{param.Title}}</p></header>
  <body>
    <h3>{{param.Title}} of {{param.Day}} [{{param.Note}}] copies {{param.Copies}} until {{param.Until}}</h3>
    <table width="100%" cellspacing="0" cellpadding="2" border="1">
      <thead><tr><th>Item code</th><th>Description</th><th>Amount</th></tr></thead>
      <tbody>
      {{#lines.byDept}}
        <tr data-keep-with-next="1"><td colspan="3">Department {{RevenueID}}</td></tr>
        {{#rows}}<tr><td>{{ItemID}}</td><td>{{Description}}</td><td align="right">{{Amount}}</td></tr>
        {{/rows}}
        <tr data-keep-with-previous="1"><td colspan="3">Subtotal {{RevenueID}}: {{sum.Amount}} in {{count}} lines</td></tr>
      {{/lines.byDept}}
      </tbody>
      <tfoot><tr><td colspan="3">Grand total: {{lines.sum.Amount}} in {{lines.count}} lines</td></tr></tfoot>
    </table>
  </body>
  <footer><p>Page {{page}} of {{pages}}</p></footer>
</report>
)";

class ReportFixture {
public:
    // Runs on a schema-only test session and sets the hospital company and address on the
    // process-wide SessionContext. The fixture never restores them. The preview test reads the
    // company back through the document's hospitalCompanyText.
    ReportFixture() : session_(TestSession::Data::SchemaOnly) {
        auto& s = SessionContext::instance();
        s.HospitalCompany = QStringLiteral("ST. ANSELM MEDICAL CENTER");
        s.HospitalAddress = QStringLiteral("1200 Mabini Street");
    }
    TestSession& session() { return session_; }
    // Writes the text as UTF-8 into the fixture's temporary directory. It returns the path even
    // when the file could not be opened, so a failed write shows up later as a template that does
    // not open, not here.
    QString write(const QString& name, const QString& text) {
        const QString path = dir_.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(text.toUtf8());
        return path;
    }
    // Rewrites the register template under the same name on each call. Its statement keeps {Title}
    // inside quotes, which the failure rows require of every placeholder, and it filters on the
    // session's user through {$user}.
    QString registerTemplate() { return write(QStringLiteral("Register.rpt"), QString::fromUtf8(kRegister)); }
    // Lines of the current user, in departments of the given sizes; amounts vary.
    void addLines(const QList<QPair<QString, int>>& departments) {
        // All inserts go through one connection inside a single transaction, so they commit
        // together before any report reads them.
        Connection& db = session_.db();
        db.beginTransaction();
        // The counter runs across departments, so item codes and descriptions are unique for the
        // whole call: {MD,2},{MI,1} gives IT0 and IT1 in MD and IT2 in MI.
        int n = 0;
        for (const auto& [dept, count] : departments)
            for (int i = 0; i < count; ++i, ++n)
                db.execute(
                    QStringLiteral("INSERT INTO REPORTS..tbChargeSlip (UserID, ItemID, Description, Amount, "
                                   "RevenueID) VALUES ('E0101', 'IT%1', 'LINE %1', '%2', '%3')")
                        .arg(n)
                        .arg(double(100 + (n * 37) % 900) + 0.25 * (n % 4), 0, 'f', 2)
                        .arg(dept));
        db.commitTransaction();
        // Clearing the log after the commit leaves only the statements issued afterwards, so a
        // test that reads log().last() sees the report's own query.
        session_.clearLog();
    }
    // Only builds the path and creates no file; the missing-file failure row relies on this.
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    TestSession session_;
    QTemporaryDir dir_;
};

// Returns the document whatever open reports; failures surface when the test reads from it. A
// shared_ptr is used because frmReport::setReportSource takes one.
std::shared_ptr<ReportDocument> openDocument(const QString& path) {
    auto doc = std::make_shared<ReportDocument>();
    doc->open(path);
    return doc;
}

// Strips thousands separators before parsing, so "10,015.00" becomes 10015.0.
double amount(const QString& text) {
    return QString(text).remove(u',').toDouble();
}

// Runs pdftotext with -layout, writing to standard output ("-"), and waits at most 30 seconds. If
// the tool is absent or slow, the result is whatever was read, possibly empty, which is why
// callers check findExecutable first. pdftotext separates pages with form feeds, and the tool test
// splits on them.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Qt Test class whose slots run one by one, each _data slot feeding rows to its namesake. Each
// test builds its own fixture or session, so database rows never carry over; only the
// SessionContext values set by the fixture persist.
class TestReporting : public QObject {
    Q_OBJECT

private slots:
    // Three rows: the strings screens pass, the same values already typed, and a short list that
    // leaves Day, Until and Note unset.
    void parametersByNameAndByPositionGiveTheSameOutput_data() {
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("texts as screens pass them") << QVariantList{
            QStringLiteral("DAILY REGISTER"), QStringLiteral("2"), QStringLiteral("03/22/2005"),
            QStringLiteral("03/22/2005 2:30 PM"), QStringLiteral("first")};
        QTest::newRow("typed values")
            << QVariantList{QStringLiteral("DAILY REGISTER"), 2, QDate(2005, 3, 22),
                            QDateTime(QDate(2005, 3, 22), QTime(14, 30)), QStringLiteral("first")};
        QTest::newRow("fewer values than fields")
            << QVariantList{QStringLiteral("DAILY REGISTER"), QStringLiteral("2")};
    }
    // Fills one document with setParameterValues and a second field by field with setParameter.
    // Identical page texts show that positional filling converts values and leaves the trailing
    // fields unset exactly as named filling does.
    void parametersByNameAndByPositionGiveTheSameOutput() {
        QFETCH(QVariantList, values);
        ReportFixture f;
        f.addLines({{QStringLiteral("MI"), 3}});
        auto byPosition = openDocument(f.registerTemplate());
        byPosition->setParameterValues(values);
        auto byName = openDocument(f.registerTemplate());
        const auto fields = byName->parameterFields();
        for (const auto& field : fields)
            if (field.position < values.size())
                QVERIFY(byName->setParameter(field.name, values[field.position]));
        const QStringList a = byPosition->pageTexts(), b = byName->pageTexts();
        QCOMPARE(a, b);
        QVERIFY(a.first().contains(QStringLiteral("DAILY REGISTER")));
        // Holds both for the text "2" and for the integer 2, so a number field prints either form
        // the same way.
        QVERIFY(a.first().contains(QStringLiteral("copies 2")));
    }

    // The stored column is what parameterValue must return, and the shown column is a fragment of
    // the first page. An invalid QVariant in the empty-text row means the field stays unset.
    void dateFieldsTakeTheValueAsADate_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date from text") << "Day" << QVariant(QStringLiteral("03/22/2005"))
                                        << QVariant(QDate(2005, 3, 22)) << "of March 22, 2005";
        // A date-time given to a date field keeps only its day, and the Day field's date format
        // spells out the month name.
        QTest::newRow("date from a date and time: the day")
            << "Day" << QVariant(QDateTime(QDate(2024, 3, 5), QTime(10, 15))) << QVariant(QDate(2024, 3, 5))
            << "of March 5, 2024";
        // Until has no format attribute, so its text comes from the engine's default date-time
        // format, which this row expects with a two-digit hour.
        QTest::newRow("date-time keeps the time")
            << "Until" << QVariant(QStringLiteral("03/22/2005 2:30 PM"))
            << QVariant(QDateTime(QDate(2005, 3, 22), QTime(14, 30))) << "until 03/22/2005 02:30 PM";
        // With Day and Note unset, "of {{param.Day}} [{{param.Note}}]" prints as "of []", so the
        // fragment "of [" proves Day printed empty.
        QTest::newRow("empty text leaves the field unset")
            << "Day" << QVariant(QString()) << QVariant() << "of [";
    }
    void dateFieldsTakeTheValueAsADate() {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        ReportFixture f;
        auto doc = openDocument(f.registerTemplate());
        // Stays -1 if the field name is not found; setParameter then returns false and the check
        // on the next line fails.
        int position = -1;
        for (const auto& p : doc->parameterFields())
            if (p.name == field)
                position = p.position;
        QVERIFY(doc->setParameter(position, value)); // by position, as PreviewReport fills them
        QCOMPARE(doc->parameterValue(field), stored);
        QVERIFY2(doc->pageText(0).contains(shown), qPrintable(doc->pageText(0)));
    }

    // Two failure modes are pinned here. A value a typed field cannot convert throws ReportError,
    // while a name or position with no field returns false. Position 9 lies past the template's
    // five fields.
    void aValueThatIsNoDateIsRefused() {
        ReportFixture f;
        auto doc = openDocument(f.registerTemplate());
        QVERIFY_THROWS_EXCEPTION(ReportError,
                                 doc->setParameter(QStringLiteral("Day"), QStringLiteral("soon")));
        QVERIFY_THROWS_EXCEPTION(ReportError,
                                 doc->setParameter(QStringLiteral("Copies"), QStringLiteral("two")));
        QVERIFY(!doc->setParameter(QStringLiteral("NoSuchField"), QStringLiteral("x")));
        QVERIFY(!doc->setParameter(9, QStringLiteral("past the fields")));
    }

    // Only Title is set. Day, Note, Copies and Until all print empty, and the expected text has
    // single spaces where their values sat.
    void aFieldNeverSetPrintsEmpty() {
        ReportFixture f;
        auto doc = openDocument(f.registerTemplate());
        doc->setParameter(0, QStringLiteral("REGISTER"));
        QVERIFY(doc->pageText(0).contains(QStringLiteral("REGISTER of [] copies until")));
    }

    // 245 lines over three departments on A5 pages must fill at least five pages. Each page is
    // checked for the repeated table header, a last line reading "Page k of n", and a body that
    // does not end on a department heading.
    void everyPageCarriesTheTableHeaderAndItsNumber() {
        ReportFixture f;
        f.addLines({{QStringLiteral("MD"), 70}, {QStringLiteral("MI"), 150}, {QStringLiteral("MS"), 25}});
        auto doc = openDocument(f.registerTemplate());
        doc->setParameter(0, QStringLiteral("REGISTER"));
        const QStringList pages = doc->pageTexts();
        QVERIFY2(pages.size() >= 5, qPrintable(QString::number(pages.size())));
        int lines = 0;
        for (int k = 0; k < pages.size(); ++k) {
            const QStringList text = pages[k].split(u'\n');
            QVERIFY2(text.contains(QStringLiteral("Item code")), qPrintable(pages[k]));
            // The footer is the last text line of each page, and its n must equal the total page
            // count, so the page total is known before any page is printed.
            QCOMPARE(text.last(), QStringLiteral("Page %1 of %2").arg(k + 1).arg(pages.size()));
            // Each description cell comes out as its own text line, so counting "LINE n" lines
            // counts printed charge lines.
            lines += static_cast<int>(text.filter(QRegularExpression(QStringLiteral("^LINE \\d+$"))).size());
            // A department's heading never ends a page: it stays with its first line.
            const QStringList body = text.mid(0, text.size() - 1);
            QVERIFY2(!body.last().startsWith(QLatin1String("Department")), qPrintable(pages[k]));
        }
        // 70 + 150 + 25 = 245: no line is lost or repeated at page breaks, even though headers
        // repeat.
        QCOMPARE(lines, 245); // every line once
        // pageCount must agree with the number of texts pageTexts produced.
        QCOMPARE(doc->pageCount(), pages.size());
    }

    void subtotalsAddUpToTheGrandTotal() {
        ReportFixture f;
        // Department sizes include a group of one line (MZ), which still needs its own heading and
        // subtotal.
        f.addLines({{QStringLiteral("MD"), 12},
                    {QStringLiteral("MI"), 40},
                    {QStringLiteral("MS"), 7},
                    {QStringLiteral("MZ"), 1}});
        auto doc = openDocument(f.registerTemplate());
        const QString all = doc->pageTexts().join(u'\n');
        // Captures the department, the formatted amount with thousands separators, and the line
        // count of each subtotal row.
        static const QRegularExpression subtotal(
            QStringLiteral(R"(Subtotal (\w+): ([\d,]+\.\d\d) in (\d+) lines)"));
        double sum = 0;
        int count = 0, groups = 0;
        for (auto it = subtotal.globalMatch(all); it.hasNext();) {
            const auto m = it.next();
            sum += amount(m.captured(2));
            count += m.captured(3).toInt();
            ++groups;
        }
        QCOMPARE(groups, 4);
        const auto grand =
            QRegularExpression(QStringLiteral(R"(Grand total: ([\d,]+\.\d\d) in (\d+) lines)")).match(all);
        QVERIFY(grand.hasMatch());
        // The grand total must equal the sum of the printed subtotals, after the separators are
        // stripped by amount().
        QCOMPARE(amount(grand.captured(1)), sum);
        QCOMPARE(grand.captured(2).toInt(), count);
        // 12 + 40 + 7 + 1 = 60 lines in all.
        QCOMPARE(count, 60);
        // In the schema-only session the table holds only the fixture's lines, so the server's sum
        // over all rows must match what the report printed.
        const double server =
            f.session()
                .scalar(QStringLiteral("SELECT sum(CAST(Amount AS REAL)) FROM REPORTS..tbChargeSlip"))
                .toDouble();
        QCOMPARE(sum, server);
    }

    // Each row is printed once as a parameter value and once as data. It covers HTML markup,
    // ampersands and entities, both quote kinds, and mustache syntax that must not be expanded a
    // second time.
    void textPrintsLiterally_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("markup") << "<b>BOLD</b> <img src=x>";
        QTest::newRow("ampersand and entities") << "A & B &amp; &lt;C&gt;";
        QTest::newRow("quotes") << "O'BRIEN \"PAT\"";
        QTest::newRow("mustache in data") << "{{param.Title}} {{#x}}";
    }
    void textPrintsLiterally() {
        QFETCH(QString, text);
        ReportFixture f;
        // Single quotes are doubled for the SQL literal, so O'BRIEN is inserted as O''BRIEN and
        // stored with one quote.
        f.session().db().execute(
            QStringLiteral("INSERT INTO REPORTS..tbChargeSlip (UserID, ItemID, Description, "
                           "Amount, RevenueID) VALUES ('E0101', 'X1', '%1', '1', 'MI')")
                .arg(QString(text).replace(u'\'', QLatin1String("''"))));
        auto doc = openDocument(f.registerTemplate());
        doc->setParameter(QStringLiteral("Note"), text);
        // Title feeds the data set's WHERE clause as Description <> '{Title}', so its quotes test
        // how a parameter is placed inside a quoted literal.
        doc->setParameter(QStringLiteral("Title"), QStringLiteral("IT'S ' OR '1'='1"));
        const QString page = doc->pageText(0);
        // The Note parameter must appear between its brackets exactly as given.
        QVERIFY2(page.contains(QStringLiteral("[") + text + QStringLiteral("]")), qPrintable(page));
        // The inserted description must stand alone as one text line, unchanged.
        QVERIFY2(page.split(u'\n').contains(text), qPrintable(page));
        // The quote in the parameter stays inside its literal: one statement, the row still found.
        QVERIFY(f.session().log().last().contains(QStringLiteral("Description <> 'IT''S '' OR ''1''=''1'")));
    }

    // Six rows, each naming a template file, its content, and the problem text after the common
    // prefix. An empty content means the file is never written.
    void failuresNameTheTemplateAndLeaveTheScreenAlone_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("problem");
        QTest::newRow("missing file") << "Missing.rpt" << QString() << "the template file does not exist.";
        QTest::newRow("not XML")
            << "Broken.rpt"
            << "<report><body><p>unclosed</body></report>"
            << "the template does not parse: Opening and ending tag mismatch. (line 1, column 32).";
        QTest::newRow("placeholder outside quotes")
            << "Raw.rpt"
            << "<report><parameters><parameter name='Key'/></parameters><dataset name='d'><statement>"
               "SELECT 1 FROM REPORTS..tbChargeSlip WHERE UserID = "
               "{Key}</statement></dataset><body/></report>"
            << "data set \"d\": the placeholder {Key} must stand inside quotes.";
        QTest::newRow("unknown parameter") << "Unknown.rpt"
                                           << "<report><dataset name='d'><statement>REPORTS..spX "
                                              "'{Nobody}'</statement></dataset><body/></report>"
                                           << "data set \"d\": {Nobody} names no parameter field.";
        QTest::newRow("body that does not parse")
            << "Mustache.rpt"
            << "<report><body>{{#open}} never closed</body></report>"
            << "the body does not parse: Unclosed section \"open\" at 0.";
        QTest::newRow("failing data set")
            << "Fails.rpt"
            << "<report><dataset name='lines'><statement>SELECT x FROM "
               "RADIOLOGY..tbNoSuchTable</statement></dataset>"
               "<body/></report>"
            << "the data set \"lines\" failed: Invalid object name 'RADIOLOGY..tbNoSuchTable'. "
               "(statement: SELECT x FROM RADIOLOGY..tbNoSuchTable)";
    }
    void failuresNameTheTemplateAndLeaveTheScreenAlone() {
        QFETCH(QString, file);
        QFETCH(QString, content);
        QFETCH(QString, problem);
        ReportFixture f;
        const QString path = content.isEmpty() ? f.path(file) : f.write(file, content);
        // Both the preview and the direct print must show this same text, naming the template's
        // full path.
        const QString text = QStringLiteral("The report %1 could not be produced: %2").arg(path, problem);
        {
            // The preview path must show one critical message with an Ok button, open no window,
            // and leave no current report.
            ScriptedPrompts prompts;
            prompts.expect(Ui::Message{text, Ui::appTitle(), Ui::Icon::Critical, Ui::Buttons::Ok, {}},
                           Ui::Answer::Ok);
            QVERIFY(
                !Reports::PreviewReport(QStringLiteral("RADIOLOGY"), path, QStringLiteral("X"), false, {}));
            VERIFY_PROMPTS(prompts); // the message, and no preview window
            QVERIFY(!Reports::CurrentReport());
        }
        {
            // The direct-print path shows the message with the application title and must capture
            // no print.
            DirectPrintCapture capture;
            ScriptedPrompts prompts;
            prompts.expect(Ui::appTitle(), text);
            QVERIFY(!Reports::PrintReportDirect(path, QStringLiteral("RADIOLOGY"), {}));
            VERIFY_PROMPTS(prompts);
            QVERIFY(capture.prints().isEmpty());
        }
    }

    // tables() lists data sets by name, and tableLocation returns their location attribute.
    // SetTableLogOn swaps only the database part, so "REPORTS.dbo.tbChargeSlip" becomes
    // "RADIOLOGY.dbo.tbChargeSlip". An unknown data set name returns false.
    void logOnReplacesTheDatabasePartOfEachTable() {
        ReportFixture f;
        auto doc = openDocument(f.registerTemplate());
        QCOMPARE(doc->tables(), QStringList{QStringLiteral("lines")});
        QCOMPARE(doc->tableLocation(QStringLiteral("lines")), QStringLiteral("REPORTS.dbo.tbChargeSlip"));
        QVERIFY(doc->SetTableLogOn(QStringLiteral("lines"), QStringLiteral("RADIOLOGY")));
        QCOMPARE(doc->tableLocation(QStringLiteral("lines")), QStringLiteral("RADIOLOGY.dbo.tbChargeSlip"));
        QVERIFY(!doc->SetTableLogOn(QStringLiteral("other"), QStringLiteral("RADIOLOGY")));
    }

    // The preview opens modal with the caller's caption and the document, and
    // keeps that document after CurrentReport is released or reused.
    void previewShowsTheDocumentModal() {
        ReportFixture f;
        // 120 lines give at least three pages, so next, last and first can move to different
        // pages.
        f.addLines({{QStringLiteral("MI"), 120}});
        const QString path = f.registerTemplate();
        // A second template, opened as the current report while the preview is up, checks that the
        // preview keeps its own document.
        const QString other =
            f.write(QStringLiteral("Other.rpt"), QStringLiteral("<report><body>other</body></report>"));
        ScriptedPrompts prompts;
        // expectModal intercepts the modal frmReport. The lambda's return value becomes the
        // dialog's result, and 0 is the same value as QDialog::Rejected.
        prompts.expectModal(QStringLiteral("frmReport"), [&](QDialog& d) {
            auto* w = qobject_cast<frmReport*>(&d);
            if (!w)
                return 0;
            w->show();
            // QCOMPARE and QVERIFY return from their enclosing function on failure, and that
            // function must return void. The checks therefore run in an inner void lambda, while
            // the outer one still returns an int.
            [&] {
                QCOMPARE(w->windowTitle(), QStringLiteral("LINES"));
                QVERIFY(w->windowState() & Qt::WindowMaximized);
                QVERIFY(!Reports::CurrentReport()); // released; the preview holds its own
                Reports::OpenCurrentReport(other);  // another screen prints meanwhile
                auto doc = w->reportSource();
                QCOMPARE(doc->templatePath(), path);
                QCOMPARE(doc->text(ReportDocument::hospitalCompanyText()),
                         QStringLiteral("ST. ANSELM MEDICAL CENTER"));
                // The third positional value, a text, was converted into a date for the Day field.
                QCOMPARE(doc->parameterValue(QStringLiteral("Day")), QVariant(QDate(2005, 3, 22)));
                QVERIFY(!w->view()->pageImage(0).isNull());
                const int pages = doc->pageCount();
                QVERIFY(pages >= 3);
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnNext")), Qt::LeftButton);
                QCOMPARE(w->currentPage(), 1);
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnLast")), Qt::LeftButton);
                QCOMPARE(w->currentPage(), pages - 1);
                // On the last page the label reads "Page n of n", with both numbers equal to
                // pageCount.
                QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblPage"))->text(),
                         QStringLiteral("Page %1 of %1").arg(pages));
                QVERIFY(doc->pageText(pages - 1).contains(QStringLiteral("Grand total")));
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnFirst")), Qt::LeftButton);
                QCOMPARE(w->currentPage(), 0);
                // The pages follow the window's width.
                w->resize(900, 700);
                const QImage narrow = w->view()->pageImage(0);
                w->resize(1300, 900);
                QVERIFY(w->view()->pageImage(0).width() > narrow.width());
                QVERIFY(w->findChild<QListWidget*>(QStringLiteral("lstPages"))->isVisible());
            }();
            // Rejected closes the dialog; PreviewReport still reports success because the preview
            // opened.
            return int(QDialog::Rejected);
        });
        // The arguments are the database, the template, the caption, a flag, and positional values
        // that fill Title, Copies and Day in that order.
        QVERIFY(Reports::PreviewReport(QStringLiteral("REPORTS"), path, QStringLiteral("LINES"), false,
                                       {QStringLiteral("REGISTER"), 1, QStringLiteral("03/22/2005")}));
        VERIFY_PROMPTS(prompts);
    }

    void previewCaptionDefaultsToReportWindow() {
        ReportFixture f;
        ScriptedPrompts prompts;
        QString caption;
        prompts.expectModal(QStringLiteral("frmReport"), [&](QDialog& d) {
            caption = d.windowTitle();
            return int(QDialog::Rejected);
        });
        // An empty caption falls back to "Report Window".
        QVERIFY(
            Reports::PreviewReport(QStringLiteral("REPORTS"), f.registerTemplate(), QString(), false, {}));
        VERIFY_PROMPTS(prompts);
        QCOMPARE(caption, QStringLiteral("Report Window"));
    }

    void viewerOptionsShowAndHideTheirFeatures() {
        ReportFixture f;
        // Uses the window directly, without PreviewReport. The options are set before viewReport.
        frmReport w;
        w.setReportSource(openDocument(f.registerTemplate()));
        w.setViewerOption(frmReport::PageList, false);
        w.setViewerOption(frmReport::FindText, true);
        w.setViewerOption(frmReport::PrintFocus, true);
        QVERIFY(w.viewReport());
        // The window must be shown, because isVisible is false for widgets whose window is hidden.
        w.show();
        QVERIFY(!w.findChild<QListWidget*>(QStringLiteral("lstPages"))->isVisible());
        QVERIFY(w.findChild<QWidget*>(QStringLiteral("txtFind"))->isVisible());
        // PrintFocus makes the print button the dialog's default button.
        QVERIFY(w.findChild<QPushButton*>(QStringLiteral("btnPrint"))->isDefault());
    }

    void directPrintsCanBeCapturedAsPdf() {
        ReportFixture f;
        f.addLines({{QStringLiteral("MI"), 4}});
        // The capture records each direct print with a PDF path and page texts. A ScriptedPrompts
        // object with no expectations fails if any message or window appears.
        DirectPrintCapture capture;
        ScriptedPrompts prompts; // no message, no window
        QVERIFY(Reports::PrintReportDirect(f.registerTemplate(), QStringLiteral("RADIOLOGY"),
                                           {QStringLiteral("SLIP")}));
        VERIFY_PROMPTS(prompts);
        QCOMPARE(capture.prints().size(), 1);
        const auto& print = capture.prints().first();
        QVERIFY(QFile::exists(print.pdfPath));
        QVERIFY(print.pageTexts.first().contains(QStringLiteral("SLIP")));
        // Skipping after the earlier checks keeps them in force on machines without pdftotext.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QVERIFY(pdfText(print.pdfPath).contains(QStringLiteral("Grand total: ")));
    }

    void directPrintWithoutPrinterOffersThePreview() {
        // This runs only on a workstation with no default printer.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this workstation has a printer");
        ReportFixture f;
        const QString path = f.registerTemplate();
        ScriptedPrompts prompts;
        prompts.expect(Ui::appTitle(),
                       QStringLiteral("No printer is set up on this workstation, so \"Register\" "
                                      "cannot be printed directly.\nThe report opens in the preview "
                                      "window, where you can save it as a PDF file or print it once "
                                      "a printer is ready."));
        bool saved = false;
        // Inside the preview, the document must still be open and able to export a PDF, so nothing
        // is lost when direct printing falls back.
        prompts.expectModal(QStringLiteral("frmReport"), [&](QDialog& d) {
            auto* w = qobject_cast<frmReport*>(&d);
            saved = w && w->reportSource()->isOpen();
            if (saved) {
                w->reportSource()->exportPdf(f.path(QStringLiteral("kept.pdf")));
                saved = QFile::exists(f.path(QStringLiteral("kept.pdf")));
            }
            return int(QDialog::Rejected);
        });
        // Direct printing returns false even though the report reached the preview.
        QVERIFY(!Reports::PrintReportDirect(path, QStringLiteral("RADIOLOGY"), {QStringLiteral("SLIP")}));
        VERIFY_PROMPTS(prompts);
        QVERIFY(saved);
    }

    // A row taller than a page is cut at the page's foot instead of looping.
    void rowTallerThanAPageStillPrints() {
        ReportFixture f;
        QString tall;
        // 120 "part i" lines in one cell on an A6 page with 5-unit margins are far taller than a
        // page.
        for (int i = 0; i < 120; ++i)
            tall += QStringLiteral("part %1<br/>").arg(i);
        const QString path = f.write(
            QStringLiteral("Tall.rpt"),
            QStringLiteral(
                "<report><page size='A6' margins='5'/><body><table border='1'><thead><tr><th>H</th></tr>"
                "</thead><tr><td>%1</td></tr><tr><td>after</td></tr></table><p>end</p></body></report>")
                .arg(tall));
        auto doc = openDocument(path);
        const QStringList pages = doc->pageTexts();
        // At least three pages, the final paragraph on the last page, and the last part present
        // mean the row was split across pages rather than dropped.
        QVERIFY(pages.size() >= 3);
        QVERIFY(pages.last().contains(QStringLiteral("end")));
        QVERIFY(pages.join(u'\n').contains(QStringLiteral("part 119")));
    }

    // The charge slip reads the same lines whether a screen names the slip by
    // position or, as the duplicate screen does, by name.
    void chargeSlipByPositionAndByName() {
        TestSession t(TestSession::Data::Demo);
        // Paths are given relative to the program with backslashes.
        const QString slip = Reports::programPath(QStringLiteral("\\Report\\ChargeSlip.rpt"));
        auto entry = openDocument(slip);
        entry->setParameterValues({QStringLiteral("C991S"), QStringLiteral("260101"), QStringLiteral("MI")});
        auto duplicate = openDocument(slip);
        // Fields are matched by upper-cased name, so letter case in the template does not matter.
        // Both the reference and the cost-centre fields get the same code.
        for (const auto& field : duplicate->parameterFields()) {
            const QString n = field.name.toUpper();
            if (n == u"@REFNUM" || n == u"COSTCENTERNUM")
                duplicate->setParameter(field.name, QStringLiteral("C991S"));
            else if (n == u"@IDNUM")
                duplicate->setParameter(field.name, QStringLiteral("260101"));
            else if (n == u"CHARGEDATE")
                duplicate->setParameter(field.name, QDate(2024, 3, 5));
        }
        const QString a = entry->pageText(0), b = duplicate->pageText(0);
        // Both documents must show the same slip number, patient, examination lines and formatted
        // total.
        for (const QString& expected :
             {QStringLiteral("No. C991S"), QStringLiteral("DELA PAZ, ROBERTO SANTOS"),
              QStringLiteral("MRI BRAIN PLAIN"), QStringLiteral("EAR PLUGS (PAIR)"),
              QStringLiteral("10,015.00")}) {
            QVERIFY2(a.contains(expected), qPrintable(a));
            QVERIFY2(b.contains(expected), qPrintable(b));
        }
        // The duplicate marking is required on the by-name document only.
        QVERIFY(b.contains(QStringLiteral("DUPLICATE")) && !a.contains(QStringLiteral("DUPLICATE")));
        // A cancelled line is not on the slip.
        auto cancelled = openDocument(slip);
        cancelled->setParameterValues(
            {QStringLiteral("C1000S"), QStringLiteral("OPD260201"), QStringLiteral("MI")});
        const QString c = cancelled->pageText(0);
        QVERIFY(c.contains(QStringLiteral("MRI SHOULDER")) && !c.contains(QStringLiteral("MRI ANKLE")));
        QVERIFY(c.contains(QStringLiteral("OPD No.")));
    }

    void resultReportShowsTheVerifiedResult() {
        TestSession t(TestSession::Data::Demo);
        const QString path =
            Reports::programPath(QStringLiteral("\\report\\mriresult.rpt")); // any letter case
        auto verified = openDocument(path);
        // The result report takes one positional value, the result number.
        verified->setParameterValues({QStringLiteral("26000001")});
        const QString a = verified->pageTexts().join(u'\n');
        for (const QString& expected :
             {QStringLiteral("DELA PAZ, ROBERTO SANTOS"), QStringLiteral("MRI BRAIN PLAIN"),
              QStringLiteral("I63.9"), QStringLiteral("CEREBRAL INFARCTION, UNSPECIFIED"),
              QStringLiteral("R42"), QStringLiteral("MARIA LOURDES S. REYES, M.D., FPCR"),
              QStringLiteral("BENJAMIN L. TAN, M.D., FPCR"),
              QStringLiteral("Verified by MARIA LOURDES REYES on"), QStringLiteral("DR. RAMON AQUINO")})
            QVERIFY2(a.contains(expected), qPrintable(expected + u'\n' + a));
        // A second result, not yet verified, must show its text and the pending marking but no
        // verifier line.
        auto pending = openDocument(path);
        pending->setParameterValues({QStringLiteral("26000004")});
        const QString b = pending->pageTexts().join(u'\n');
        QVERIFY2(b.contains(QStringLiteral("explain the patient's headache")),
                 qPrintable(b)); // stored with a backquote
        QVERIFY(b.contains(QStringLiteral("NOT YET VERIFIED")));
        QVERIFY(!b.contains(QStringLiteral("Verified by")));
    }

    // The sample template through the command-line tool, read back from the PDF.
    void toolRendersTheSampleToPdf() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        TestSession t(TestSession::Data::Demo);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sample.pdf"));
        QProcess tool;
        // The command-line tool takes the session's database path and the template, then named
        // options. --value is given an empty string, and each --param is a name=value pair.
        tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tavrix-report"),
                   {t.path(), Reports::programPath(QStringLiteral("\\Report\\Sample.rpt")),
                    QStringLiteral("--user"), QStringLiteral("E0101"), QStringLiteral("--value"), QString(),
                    QStringLiteral("--param"), QStringLiteral("PreparedBy=ANA SANTIAGO"),
                    QStringLiteral("--param"), QStringLiteral("AsOf=03/22/2025"), QStringLiteral("--pdf"),
                    pdf});
        // Up to 60 seconds are allowed. A nonzero exit code fails before the PDF is read.
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        // Pages are split on the form feeds pdftotext writes; SkipEmptyParts drops the empty piece
        // after the final feed.
        const QStringList pages = pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
        QVERIFY(pages.size() >= 5);
        QVERIFY(pages.first().contains(QStringLiteral("MRI RATE SCHEDULE BY ROOM")));
        QVERIFY(pages.first().contains(QStringLiteral("All stations · as of March 22, 2025")));
        // With -layout, columns are padded with varying runs of spaces, so the header is matched
        // with \s+ between column names.
        static const QRegularExpression header(QStringLiteral(R"(Code\s+Examination\s+Section\s+Rate)"));
        for (int k = 0; k < pages.size(); ++k) {
            QVERIFY2(header.match(pages[k]).hasMatch(), qPrintable(pages[k]));
            QVERIFY(pages[k].contains(QStringLiteral("Page %1 of %2").arg(k + 1).arg(pages.size())));
        }
        const QString all = pages.join(u'\n');
        // The room subtotal and the grand total check grouping and counting through the PDF path
        // as well.
        QVERIFY(all.contains(QStringLiteral("Room 101: 25 examinations")));
        QVERIFY(all.contains(QStringLiteral("Grand total: 375 room rates")));
        QVERIFY(all.contains(QStringLiteral("Prepared by: ANA SANTIAGO")));
    }
};

TAVRIX_TEST_MAIN(TestReporting)
#include "tst_reporting.moc"

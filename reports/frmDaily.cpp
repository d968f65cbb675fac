/*
 * Asks for one day and previews that day's census, in-patient or out-patient by the session's
 * DailyReportMode. runReport reads the date box once. If the text parses, it is turned into a
 * normalised date; otherwise the raw text is passed on. The in-patient path runs a preparing
 * statement before its preview and labels the report with the text as typed. The out-patient path
 * previews its template with the date as its only positional value.
 */
#include "reports/frmDaily.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/ValueText.h"
#include "data/components/CurrentUser.h"
#include "reporting/NamedPreview.h"
#include "reporting/Reports.h"
#include "reports/DepartmentReportStatements.h"
#include "ui/BusyCursor.h"
#include "ui/DateBox.h"
#include "ui/Form.h"
#include "ui/FormRows.h"
#include "ui/Prompts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrix {

namespace {
const QString kDailyDatabase = QStringLiteral("RADIOLOGY");
}

frmDaily::frmDaily(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmDaily"));
    setWindowTitle(QStringLiteral("Report Generation"));

    auto* fraDate = Ui::Form::group(QString(), QStringLiteral("fraDate"), this);
    auto* rows = new Ui::FormRows(fraDate);
    // No check of its own: what is typed goes to the server, which refuses what is no date.
    mskRange1_ = new Ui::DateBox(QStringLiteral("mskRange1"), fraDate);
    rows->add(QStringLiteral("Enter Date (mm/dd/yyyy)"), mskRange1_);

    cmdOk_ = Ui::Form::button(QStringLiteral("&Ok"), QStringLiteral("cmdOk"), this);
    cmdCancel_ = Ui::Form::button(QStringLiteral("&Cancel"), QStringLiteral("cmdCancel"), this);

    QVBoxLayout* content = body(QStringLiteral("Daily Census"));
    content->addWidget(fraDate);
    content->addLayout(commandRow({cmdOk_, cmdCancel_}));

    // Starting on today lets Ok alone print today's census.
    mskRange1_->setDate(QDate::currentDate());
    // Return in the box moves the focus on rather than running the report.
    connect(mskRange1_, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(cmdOk_, &QPushButton::clicked, this, &frmDaily::runReport);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmDaily::reject);
}

void frmDaily::runReport() {
    const QString boxText = mskRange1_->text();
    const QDate day = Ui::DateBox::parse(boxText);
    // The text as typed still labels the title, fields and messages. Only the statement and the
    // positional value get this normalised form.
    const QString date = day.isValid() ? ValueText::usDate(day) : boxText;
    // The match is exact and case-sensitive, so any other mode, including an empty one, takes the
    // out-patient branch.
    if (session().DailyReportMode == QLatin1String("IN"))
        inPatientCensus(boxText, date);
    else
        outPatientCensus(date);
}

void frmDaily::inPatientCensus(const QString& boxText, const QString& date) {
    const CurrentUser* user = session().currentUser;
    Reports::ReportRequest report;
    // The statement fills the data the template reads, keyed by the date and the session's
    // employee code. It is handed to the request as prepare, with notPrepared as its failure text.
    report.prepare = [&] {
        db().execute(DepartmentReportStatements::dailyIn(date, session().employeeCode()));
    };
    report.notPrepared =
        QStringLiteral("The in-patient daily census of %1 could not be prepared.").arg(boxText);
    report.preview = {Reports::programPath(QStringLiteral("\\Report\\DailyReport.rpt")),
                      kDailyDatabase,
                      QStringLiteral("DAILY CENSUS REPORT ( ") + boxText + u')',
                      {{QStringLiteral("ENCODER"), user ? user->EmployeeName() : QString()},
                       {QStringLiteral("REPORTDATE"), boxText}},
                      Reports::FieldMatch::UpperCase,
                      {}};
    report.hospitalFields = true;
    Reports::show(report, this); // a failure leaves the dialog with its date
}

void frmDaily::outPatientCensus(const QString& date) {
    // The date is the template's only positional value.
    Reports::PreviewReport(kDailyDatabase,
                           Reports::programPath(QStringLiteral("\\Report\\OutDailyReport.rpt")),
                           QStringLiteral("OPD Daily Report"), false, {date});
}

} // namespace tavrix

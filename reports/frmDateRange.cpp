/*
 * Collects a first and last day and previews the management report named by ReportCode, which the
 * opener sets. Both boxes start on the current month and carry a leave check that reports
 * unreadable text. runReport checks both dates and their order again, then dispatches on the
 * upper-cased code. Some codes preview modally through previewByPosition, which leaves the dialog
 * up with its dates. The audit and logbook previews open beside the main window through
 * previewBesideTheMainWindow, which closes the dialog only when the preview was shown.
 */
#include "reports/frmDateRange.h"

#include "data/ModFunc.h"
#include "data/SessionContext.h"
#include "reporting/NamedPreview.h"
#include "reporting/Reports.h"
#include "ui/BusyCursor.h"
#include "ui/DateBox.h"
#include "ui/Form.h"
#include "ui/FormRows.h"
#include "ui/LeaveCheck.h"
#include "ui/Prompts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrix {

namespace {

const QString kDatabase = QStringLiteral("RADIOLOGY");

} // namespace

frmDateRange::frmDateRange(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmDateRange"));
    setWindowTitle(QStringLiteral("Reports"));

    auto* fraDates = Ui::Form::group(QString(), QStringLiteral("fraDates"), this);
    auto* rows = new Ui::FormRows(fraDates);
    mskRange1_ = new Ui::DateBox(QStringLiteral("mskRange1"), fraDates);
    mskRange2_ = new Ui::DateBox(QStringLiteral("mskRange2"), fraDates);
    rows->add(QStringLiteral("Beginning Date of the report"), mskRange1_);
    rows->add(QStringLiteral("Ending Date of the report"), mskRange2_);

    cmdOk_ = Ui::Form::button(QStringLiteral("&Ok"), QStringLiteral("cmdOk"), this);
    cmdCancel_ = Ui::Form::button(QStringLiteral("&Cancel"), QStringLiteral("cmdCancel"), this);
    Ui::LeaveCheck::bypass(cmdCancel_); // abandoning never asks for a date first

    QVBoxLayout* content = body(QStringLiteral("Report Generation"));
    content->addWidget(fraDates);
    content->addLayout(commandRow({cmdOk_, cmdCancel_}));

    // Defaults to the whole current month; see monthOf.
    const auto [first, last] = monthOf(QDate::currentDate());
    mskRange1_->setDate(first);
    mskRange2_->setDate(last);
    for (Ui::DateBox* box : {mskRange1_, mskRange2_}) {
        // Every box reports unreadable text in the wording of invalidDate, the same wording
        // datesReadable uses.
        box->setLeaveCheck(invalidDate);
        connect(box, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    }
    connect(cmdOk_, &QPushButton::clicked, this, &frmDateRange::runReport);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmDateRange::reject);
}

QString frmDateRange::invalidDate(const QString& shown) {
    // For example, shown text "13/40/2024" gives "Invalid date 13/40/2024.".
    return QStringLiteral("Invalid date ") + shown + u'.';
}

std::pair<QDate, QDate> frmDateRange::monthOf(const QDate& day) {
    // Worked example: 2024-02-14 gives first 2024-02-01. addMonths(1) gives 2024-03-01, and
    // addDays(-1) gives 2024-02-29, so leap years come out right.
    const QDate first(day.year(), day.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

// The leave check does not run when "&Ok" is reached by its key with the
// focus still in a box, so the dates are read here once more.
bool frmDateRange::datesReadable(Ui::DateBox* first, Ui::DateBox* last) {
    // The first box is checked before the last, and checking stops at the first failure, so only
    // one message is shown and the focus lands on that box.
    for (Ui::DateBox* box : {first, last})
        if (!box->hasDate()) {
            Ui::message(invalidDate(box->shownText()), Ui::appTitle(), Ui::Icon::Critical);
            box->setFocus();
            return false;
        }
    return true;
}

bool frmDateRange::templateThere(const QString& path) {
    // The check looks at the file itself, so a missing template is reported by path before any
    // preview is tried.
    if (ModFunc::CheckFileExists(path))
        return true;
    Ui::message(QStringLiteral("The file ") + path +
                    QStringLiteral(" does not exists. Please inform Technical Support."),
                Ui::appTitleWithVersion(), Ui::Icon::Critical);
    return false;
}

void frmDateRange::runReport() {
    if (!datesReadable(mskRange1_, mskRange2_))
        return;
    // Compared only after both boxes proved readable. Equal dates pass, so a one-day span is
    // allowed.
    if (mskRange2_->date() < mskRange1_->date()) {
        Ui::message(QStringLiteral("The ending date must be equal or greater than ending date."),
                    Ui::appTitle(), Ui::Icon::Warning);
        return;
    }
    const auto& s = session();
    // The report values get the box text as shown, not the parsed QDate.
    const QString start = mskRange1_->text();
    const QString end = mskRange2_->text();
    // Upper-casing makes the code case-insensitive. A code matching no branch, including an empty
    // one, shows nothing and leaves the dialog as it is.
    const QString code = ReportCode.toUpper();

    if (code == QLatin1String("LOGBOOK")) {
        // Only exactly "I" gives the in-patient title. Any other PatientType, including an empty
        // one, gives the out-patient title, while the raw value still goes to @PatientType.
        const QString title = PatientType == QLatin1String("I")
                                  ? QStringLiteral("MRI In-Patient Logbook Report")
                                  : QStringLiteral("MRI Out-Patient Logbook Report");
        previewBesideTheMainWindow(QStringLiteral("\\Report\\rptMRILogbook.rpt"),
                                   QStringLiteral("MRI LOGBOOK"),
                                   {{QStringLiteral("Hospital"), s.HospitalCompany},
                                    {QStringLiteral("Address"), s.HospitalAddress},
                                    {QStringLiteral("@StartDate"), start},
                                    {QStringLiteral("@EndDate"), end},
                                    {QStringLiteral("ReportTitle"), title},
                                    {QStringLiteral("@PatientType"), PatientType}});
    } else if (code == QLatin1String("MONTH")) {
        // Positional values must follow the template's parameter order: start, end, company,
        // address.
        previewByPosition(QStringLiteral("\\Report\\MonthlyReport.rpt"), QStringLiteral("MonthlyReport"),
                          {start, end, s.HospitalCompany, s.HospitalAddress});
    } else if (code == QLatin1String("AUDIT")) {
        previewBesideTheMainWindow(QStringLiteral("\\Report\\MRIAudit.rpt"), QStringLiteral("Audit Report"),
                                   {{QStringLiteral("Hospital"), s.HospitalCompany},
                                    {QStringLiteral("Address"), s.HospitalAddress},
                                    {QStringLiteral("@FirstDay"), start},
                                    {QStringLiteral("@LastDay"), end},
                                    {QStringLiteral("Title"), QStringLiteral("MRI Audit Report")},
                                    {QStringLiteral("@RevenueID"), s.RevenueID}});
    } else if (code == QLatin1String("STAT")) {
        // The path is built here only for the existence check. previewByPosition builds it again
        // from the same relative name, so both must change together.
        const QString path = Reports::programPath(QStringLiteral("\\Report\\MRIStatistical.rpt"));
        if (templateThere(path))
            previewByPosition(QStringLiteral("\\Report\\MRIStatistical.rpt"),
                              QStringLiteral("Statistical Report"),
                              {start, end, s.RevenueID, s.HospitalCompany, s.HospitalAddress});
    } else if (code == QLatin1String("DOCCONTRIBUTION")) {
        const QString path = Reports::programPath(QStringLiteral("\\Report\\DoctorsContribution.rpt"));
        if (templateThere(path))
            previewByPosition(QStringLiteral("\\Report\\DoctorsContribution.rpt"),
                              QStringLiteral("Doctors Contribution Report"),
                              {s.HospitalCompany, s.HospitalAddress,
                               QStringLiteral("MAGNETIC RESONANCE IMAGING"), start, end, s.RevenueID});
    }
    // Any other code prints nothing.
}

// Modal: when the preview closes the dialog is still up with its dates.
void frmDateRange::previewByPosition(const QString& relative, const QString& caption,
                                     const QVariantList& values) {
    // The false flag and the positional values are passed through unchanged for every report on
    // this path.
    Reports::PreviewReport(kDatabase, Reports::programPath(relative), caption, false, values);
}

void frmDateRange::previewBesideTheMainWindow(const QString& relative, const QString& caption,
                                              const QList<std::pair<QString, QVariant>>& fields) {
    Reports::ReportRequest report;
    report.preview = {Reports::programPath(relative), kDatabase, caption, fields, Reports::FieldMatch::Exact,
                      {{frmReport::FindText, true}}};
    report.show = Reports::ReportRequest::Show::Beside;
    // The preview is parented to the main window rather than to this dialog, so that closing this
    // dialog on success does not take the preview with it.
    if (Reports::show(report, parentWidget()))
        accept(); // else told; the dialog stays with its dates
}

} // namespace tavrix

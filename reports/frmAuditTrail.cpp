/*
 * A dialog that collects a span of days, an optional user, event kind and record number, and shows
 * the audit trail report with them as its parameters. The span defaults to the current month.
 * print checks the dates before handing the request to Reports::show, and the dialog stays open
 * afterwards for another choice.
 */
#include "reports/frmAuditTrail.h"

#include "data/AuditEvents.h"
#include "data/SessionContext.h"
#include "reporting/NamedPreview.h"
#include "reporting/Reports.h"
#include "reports/frmDateRange.h"
#include "ui/DateBox.h"
#include "ui/Form.h"
#include "ui/FormRows.h"
#include "ui/LeaveCheck.h"
#include "ui/Prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrix {

namespace {

// The first combo entry stands for every kind; print sends an empty @EventKind when it is chosen.
const QString kAllEvents = QStringLiteral("(every kind)");

} // namespace

frmAuditTrail::frmAuditTrail(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmAuditTrail"));
    setWindowTitle(QStringLiteral("Audit Trail"));

    auto* fraChoice = Ui::Form::group(QString(), QStringLiteral("fraChoice"), this);
    auto* rows = new Ui::FormRows(fraChoice);
    from_ = new Ui::DateBox(QStringLiteral("mskFrom"), fraChoice);
    to_ = new Ui::DateBox(QStringLiteral("mskTo"), fraChoice);
    user_ = Ui::Form::box(QStringLiteral("txtUserID"), fraChoice, 20, true);
    kind_ = new QComboBox(fraChoice);
    kind_->setObjectName(QStringLiteral("cboEventKind"));
    kind_->addItem(kAllEvents);
    kind_->addItems(AuditEvents::kinds());
    record_ = Ui::Form::box(QStringLiteral("txtRecordNum"), fraChoice, 30, true);
    rows->add(QStringLiteral("From"), from_);
    rows->add(QStringLiteral("To"), to_);
    rows->add(QStringLiteral("User ID (empty: everybody)"), user_);
    rows->add(QStringLiteral("Event"), kind_);
    rows->add(QStringLiteral("Request, slip, assessment or receipt No. (empty: all)"), record_);

    auto* cmdPrint = Ui::Form::button(QStringLiteral("&Print"), QStringLiteral("cmdPrint"), this);
    auto* cmdCancel = Ui::Form::button(QStringLiteral("&Cancel"), QStringLiteral("cmdCancel"), this);
    Ui::LeaveCheck::bypass(cmdCancel);

    QVBoxLayout* content = body(QStringLiteral("Audit Trail Report"));
    content->addWidget(fraChoice);
    content->addLayout(commandRow({cmdPrint, cmdCancel}));

    // monthOf gives the first and last days of the month, so both boxes start on the current
    // month.
    const auto [first, last] = frmDateRange::monthOf(QDate::currentDate());
    from_->setDate(first);
    to_->setDate(last);
    // Each date box runs the shared invalid-date check on leaving, and Enter moves on to the next
    // field.
    for (Ui::DateBox* box : {from_, to_}) {
        box->setLeaveCheck(frmDateRange::invalidDate);
        connect(box, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    }
    connect(cmdPrint, &QPushButton::clicked, this, &frmAuditTrail::print);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAuditTrail::reject);
}

// Checks that both dates are readable before comparing them. A span of a single day is allowed; a
// last day before the first is refused and the focus returns to the last day.
void frmAuditTrail::print() {
    if (!frmDateRange::datesReadable(from_, to_))
        return;
    if (to_->date() < from_->date()) {
        Ui::message(QStringLiteral("The last day must be the same as the first day or later."),
                    Ui::appTitle(), Ui::Icon::Warning);
        to_->setFocus();
        return;
    }
    Reports::ReportRequest report;
    // User and record are trimmed, and left empty when not given, which the labels describe as no
    // restriction. The preview opens with its find box on and matches fields exactly.
    report.preview = {
        Reports::programPath(QStringLiteral("\\Report\\MRIAuditTrail.rpt")),
        QStringLiteral("RADIOLOGY"),
        QStringLiteral("Audit Trail"),
        {{QStringLiteral("@FirstDay"), from_->text()},
         {QStringLiteral("@LastDay"), to_->text()},
         {QStringLiteral("@UserID"), user_->text().trimmed()},
         {QStringLiteral("@EventKind"), kind_->currentIndex() > 0 ? kind_->currentText() : QString()},
         {QStringLiteral("@RecordNum"), record_->text().trimmed()}},
        Reports::FieldMatch::Exact,
        {{frmReport::FindText, true}}};
    report.hospitalFields = true;
    Reports::show(report, this); // told when it fails; the dialog stays with its choice
}

} // namespace tavrix

#include "cash/AssessmentSlip.h"

#include "data/Connection.h"
#include "data/SessionContext.h"
#include "data/StoredProcs.h"
#include "data/ValueText.h"
#include "data/components/CurrentUser.h"
#include "reporting/Reports.h"

#include <QDateTime>
#include <QTime>

namespace tavrix::AssessmentSlip {

namespace {

// The fields both slips fill alike; the caller adds its title, patient and remarks.
QHash<QString, QVariant> commonFields() {
    const auto& session = SessionContext::instance();
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute())); // to the minute
    QHash<QString, QVariant> v;
    for (const char* empty : {"COMPANY", "ADMNO", "TIN", "HOSPNUM", "DOCTOR", "REMARKS"})
        v.insert(QLatin1String(empty), QString());
    v.insert(QStringLiteral("ISSUER"), session.currentUser ? session.currentUser->EmployeeName() : QString());
    v.insert(QStringLiteral("USERID"), session.employeeCode());
    v.insert(QStringLiteral("CHARGEDATE"), now);
    v.insert(QStringLiteral("HOSPITAL"), session.HospitalCompany);
    v.insert(QStringLiteral("ADDRESS"), session.HospitalAddress);
    v.insert(QStringLiteral("ROOMNUM"), QStringLiteral("OPD"));
    return v;
}

} // namespace

void dumpLines(const QList<SlipLineValues>& lines) {
    Connection& db = SessionContext::instance().connection();
    StoredProcs::ClearChargeSlipDump();
    for (const SlipLineValues& line : lines)
        db.execute(AssessmentStatements::slipLine(line));
}

void dumpSavedLines(const QString& assessmentNumber) {
    auto& session = SessionContext::instance();
    Connection& db = session.connection();
    StoredProcs::ClearChargeSlipDump();
    const ResultSet lines = db.execute(AssessmentStatements::reprintLines(assessmentNumber));
    for (int r = 0; r < lines.rowCount(); ++r) {
        const ResultRow line = lines.row(r);
        SlipLineValues v;
        v.code = line.text(QStringLiteral("Code"));
        v.description = line.text(QStringLiteral("Description"));
        v.quantity = line.text(QStringLiteral("Quantity"));
        v.amount = line.text(QStringLiteral("Amount"));
        v.unitPrice =
            unitPrice(line.number(QStringLiteral("Quantity")), line.number(QStringLiteral("Amount")));
        v.user = session.employeeCode();
        db.execute(AssessmentStatements::slipLine(v));
    }
}

QString unitPrice(double quantity, double amount) {
    return QString::number(quantity == 0 ? amount : amount / quantity, 'g', 15);
}

Reports::NamedPreview slip(const QString& assessmentNumber, const QString& patient, bool portable) {
    Reports::NamedPreview slip;
    slip.database = QStringLiteral("RADIOLOGY");
    slip.templatePath = Reports::programPath(QStringLiteral("\\Report\\AssessSlip.rpt"));
    slip.values = commonFields();
    slip.values.insert(QStringLiteral("TITLE"), assessmentNumber);
    slip.values.insert(QStringLiteral("PATIENT"), patient);
    slip.values.insert(QStringLiteral("REMARKS"), portable ? QStringLiteral("PORTABLE") : QString());
    return slip;
}

Reports::NamedPreview reprint(const QString& assessmentNumber, const QString& patient) {
    Reports::NamedPreview slip;
    slip.database = QStringLiteral("REPORTS");
    slip.templatePath = Reports::programPath(QStringLiteral("\\Report\\Reprint AssessSlip.rpt"));
    slip.caption = QStringLiteral("Assessment Slip ") + assessmentNumber;
    slip.printFocus = true;
    slip.values = commonFields();
    slip.values.insert(QStringLiteral("TITLE"), QStringLiteral(" MRI ASSESSMENT NO. ") + assessmentNumber);
    slip.values.insert(QStringLiteral("PATIENT"), patient);
    return slip;
}

bool print(const QString& assessmentNumber, const QString& patient, bool portable) {
    return Reports::PrintByName(slip(assessmentNumber, patient, portable));
}

bool previewReprint(const QString& assessmentNumber, const QString& patient) {
    return Reports::PreviewByName(reprint(assessmentNumber, patient));
}

} // namespace tavrix::AssessmentSlip

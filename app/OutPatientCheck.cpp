/*
 * Lets the clerk pick an out-patient and runs the checks that must pass before charges are posted.
 * The patient is returned only when every check passes. Each refusal shows its own message and
 * returns nothing.
 */
#include "app/OutPatientCheck.h"

#include "data/Connection.h"
#include "data/SessionContext.h"
#include "data/SqlText.h"
#include "data/StoredProcs.h"
#include "data/components/RadiologySearch.h"
#include "ui/Prompts.h"

namespace tavrix {

std::optional<PatientRecord> runOutPatientChargeChecks() {
    auto& session = SessionContext::instance();
    // Nothing is returned without the search component, or when the listing ends without a choice.
    if (!session.radiologySearch ||
        !session.radiologySearch->PatientListing(QString(), RadiologySearch::OutPatients, true))
        return std::nullopt;
    const PatientRecord patient = session.radiologySearch->Outpatient;

    // A billing date equal to the server's date marks a closed account; an empty billing date
    // skips this check.
    if (!patient.BillingDate.isEmpty() && patient.BillingDate == StoredProcs::GetServerDateText()) {
        Ui::message(
            QStringLiteral("Cannot post charges because the patient's account has already been closed. ") +
                u'\n' + QStringLiteral("Please contact BILLING DEPARTMENT for further instructions."),
            QStringLiteral("Closed Bill"), Ui::Icon::Warning);
        return std::nullopt;
    }
    // Equal hospital and account numbers mark a personal account, which must go through cash
    // assessment instead.
    if (patient.HospitalNumber == patient.AccountNum) {
        Ui::message(QStringLiteral("Patient") + QChar(96) +
                        QStringLiteral("s with Personal Account is Not Allowed.") + u'\n' +
                        QStringLiteral("Please Use Cash Assessment Entry Option for this Patient."),
                    QStringLiteral("Message"), Ui::Icon::Information);
        return std::nullopt;
    }
    const ResultSet rs = session.connection().execute(
        SqlText::build(u"SELECT OPDStatus FROM PATIENT_DATA..tbOutPatient WHERE IdNum = '{}'",
                       {patient.IdNumber.trimmed()}));
    // A missing out-patient row is treated the same as status R: the registration counts as
    // revoked.
    if (rs.isEmpty() || rs.first().text("OPDStatus").trimmed() == QLatin1String("R")) {
        Ui::message(QStringLiteral("Registration for the selected patient is revoked."),
                    QStringLiteral("Message"), Ui::Icon::Information);
        return std::nullopt;
    }
    return patient;
}

} // namespace tavrix

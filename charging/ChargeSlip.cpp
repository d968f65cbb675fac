/*
 * Clears the previous dump lines, then shows the ChargeSlip.rpt preview. A failed clear does not
 * stop the preview.
 */
#include "charging/ChargeSlip.h"

#include "data/DbError.h"
#include "data/StoredProcs.h"
#include "reporting/Reports.h"
#include "ui/BusyCursor.h"
#include "ui/ErrorLog.h"
#include "ui/Prompts.h"

namespace tavrix::ChargeSlip {

bool print(const QString& slipNumber, const QString& patientKey, const QString& revenueId) {
    try {
        // The busy cursor lasts only for the clear, not for the preview.
        Ui::BusyCursor busy;
        StoredProcs::ClearChargeSlipDump();
    } catch (const DbError& e) {
        // The save has gone through: say what failed and still show the slip.
        Ui::ErrorLog::write(QStringLiteral("Clearing the previous charge slip lines"), e.number(),
                            e.message());
        Ui::message(QStringLiteral("The previous charge slip lines could not be cleared:\n") + e.message(),
                    Ui::appTitle(), Ui::Icon::Warning);
    }
    // The result is the preview's alone, so a failed clear can still return true.
    return Reports::PreviewReport(
        QStringLiteral("RADIOLOGY"), Reports::programPath(QStringLiteral("\\Report\\ChargeSlip.rpt")),
        QStringLiteral("CHARGESLIP"), false, {slipNumber, patientKey.trimmed(), revenueId});
}

} // namespace tavrix::ChargeSlip

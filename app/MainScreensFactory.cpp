/*
 * Fills every member of MainScreens with a callable that opens its screen over the main window, so
 * no command is left disabled for want of a screen. Most members come from openModal, and the
 * pending-request list opens modeless. The rest set the screen's inputs before running it modally,
 * such as the registration that passed the out-patient checks or a request number picked first.
 * Each call builds a fresh screen, so nothing carries over between openings.
 */
#include "app/MainScreensFactory.h"

#include "cancellation/frmCancelChargeSlip.h"
#include "cancellation/frmClearPatient.h"
#include "cancellation/frmDischargeNotice.h"
#include "cancellation/frmRequestStatus.h"
#include "cancellation/frmVerifySlip.h"
#include "cash/clsOutpatientSearch.h"
#include "cash/frmAssess.h"
#include "cash/frmAssessStatus.h"
#include "cash/frmCashList.h"
#include "cash/frmScheduling.h"
#include "cash/frmWalkInUpdate.h"
#include "charging/frmInPatient.h"
#include "charging/frmNursingRequest.h"
#include "charging/frmOutPatient.h"
#include "data/SessionContext.h"
#include "reports/frmAuditTrail.h"
#include "reports/frmCensus.h"
#include "reports/frmDaily.h"
#include "reports/frmDateRange.h"
#include "reports/frmLedger.h"
#include "reports/frmReprint.h"
#include "results/PickResultCode.h"
#include "results/clsRequestSearch.h"
#include "results/frmDefaultRadio.h"
#include "results/frmEntry.h"
#include "results/frmInterpretBuild.h"
#include "results/frmRetrieve.h"
#include "results/frmVerificationList.h"

namespace tavrix {

MainScreens mainScreens(QWidget* mainWindow) {
    MainScreens screens;
    screens.inPatient = openModal<frmInPatient>(mainWindow);
    // Receives a patient that has already passed the out-patient charge checks and copies its
    // registration into the screen before it runs.
    screens.outPatient = [mainWindow](const PatientRecord& registration) {
        frmOutPatient screen(mainWindow);
        screen.fillRegistration(registration);
        Ui::runModal(screen);
    };
    // Modeless, so the clerk can keep the pending-request list up beside the main window.
    screens.nursingRequest = openModeless<frmNursingRequest>(mainWindow);
    screens.resultEntry = openModal<frmEntry>(mainWindow);
    screens.reprint = [mainWindow] {
        frmReprint screen(mainWindow);
        // The reprint screen looks up out-patients through clsOutpatientSearch::find, handed to it
        // as a function.
        screen.outPatientSearch = &clsOutpatientSearch::find;
        Ui::runModal(screen);
    };
    screens.retrieve = [mainWindow] {
        const QString requestNum = PickResultCode(mainWindow);
        // An empty request number means the clerk chose none, and the result screen is not opened.
        if (requestNum.isEmpty())
            return;
        frmRetrieve screen(mainWindow);
        screen.RequestNum = requestNum;
        Ui::runModal(screen);
    };
    screens.verification = openModal<frmVerificationList>(mainWindow);
    screens.interpretation = openModal<frmInterpretBuild>(mainWindow);
    screens.defaultRadiologist = openModal<frmDefaultRadio>(mainWindow);
    screens.requestCancellation = [mainWindow] {
        const SessionContext& session = SessionContext::instance();
        // The search runs on the session's connection and for its revenue ID, in cancel mode.
        clsRequestSearch search(session.connection());
        search.RevenueID = session.RevenueID;
        search.CancelMode = true;
        // "a" never matches a request exactly, so the clerk always chooses in the list.
        if (!search.Validate(QStringLiteral("a"), mainWindow))
            return;
        // Reached only after a validated choice: the charge slip screen gets the chosen request's
        // hospital, ID and reference numbers and its transaction date, with an empty room ID.
        frmCancelChargeSlip screen(mainWindow);
        screen.HospNum = search.HospNum;
        screen.IDNum = search.IDNum;
        screen.RefNum = search.RefNum;
        screen.TransDate = search.TransDate;
        screen.RoomID = QString();
        Ui::runModal(screen);
    };
    screens.requestStatus = openModal<frmRequestStatus>(mainWindow);
    screens.verifySlip = openModal<frmVerifySlip>(mainWindow);
    screens.dischargeNotice = [mainWindow](QString* idNum) {
        frmDischargeNotice screen(mainWindow);
        Ui::runModal(screen);
        *idNum = screen.IDNum;
        return screen.Valid;
    };
    screens.clearPatient = [mainWindow](const QString& idNum) {
        frmClearPatient screen(mainWindow);
        screen.IDNum = idNum;
        Ui::runModal(screen);
    };
    screens.cashList = openModal<frmCashList>(mainWindow);
    // Both values are set on the screen before it runs, e.g. "Logbook" with "I" for the in-patient
    // logbook or "MONTH" with an empty type.
    screens.dateRange = [mainWindow](const QString& reportCode, const QString& patientType) {
        frmDateRange screen(mainWindow);
        screen.ReportCode = reportCode;
        screen.PatientType = patientType;
        Ui::runModal(screen);
    };
    screens.daily = openModal<frmDaily>(mainWindow);
    screens.census = openModal<frmCensus>(mainWindow);
    screens.ledger = openModal<frmLedger>(mainWindow);
    screens.assessment = openModal<frmAssess>(mainWindow);
    screens.assessStatus = openModal<frmAssessStatus>(mainWindow);
    screens.auditTrail = openModal<frmAuditTrail>(mainWindow);
    screens.walkInUpdate = openModal<frmWalkInUpdate>(mainWindow);
    screens.scheduling = openModal<frmScheduling>(mainWindow);
    return screens;
}

} // namespace tavrix

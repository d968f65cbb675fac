#include "app/MainScreensFactory.h"

#include "charging/frmInPatient.h"
#include "reports/frmCensus.h"
#include "reports/frmDaily.h"
#include "reports/frmDateRange.h"
#include "reports/frmLedger.h"
#include "results/frmEntry.h"

namespace tavrix {

MainScreens mainScreens(QWidget* mainWindow) {
    MainScreens screens;
    screens.inPatient = openModal<frmInPatient>(mainWindow);
    screens.resultEntry = openModal<frmEntry>(mainWindow);
    screens.dateRange = [mainWindow](const QString& reportCode, const QString& patientType) {
        frmDateRange screen(mainWindow);
        screen.ReportCode = reportCode;
        screen.PatientType = patientType;
        Ui::runModal(screen);
    };
    screens.daily = openModal<frmDaily>(mainWindow);
    screens.census = openModal<frmCensus>(mainWindow);
    screens.ledger = openModal<frmLedger>(mainWindow);
    return screens;
}

} // namespace tavrix

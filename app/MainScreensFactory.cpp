#include "app/MainScreensFactory.h"

#include "charging/frmInPatient.h"
#include "reports/frmReprint.h"
#include "results/frmEntry.h"

namespace tavrix {

MainScreens mainScreens(QWidget* mainWindow) {
    MainScreens screens;
    screens.inPatient = openModal<frmInPatient>(mainWindow);
    screens.resultEntry = openModal<frmEntry>(mainWindow);
    screens.reprint = openModal<frmReprint>(mainWindow);
    return screens;
}

} // namespace tavrix

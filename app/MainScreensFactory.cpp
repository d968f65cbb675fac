#include "app/MainScreensFactory.h"

#include "cash/frmCashList.h"
#include "charging/frmInPatient.h"
#include "results/frmEntry.h"

namespace tavrix {

MainScreens mainScreens(QWidget* mainWindow) {
    MainScreens screens;
    screens.inPatient = openModal<frmInPatient>(mainWindow);
    screens.resultEntry = openModal<frmEntry>(mainWindow);
    screens.cashList = openModal<frmCashList>(mainWindow);
    return screens;
}

} // namespace tavrix

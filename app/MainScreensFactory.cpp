#include "app/MainScreensFactory.h"

#include "charging/frmInPatient.h"
#include "reports/frmReprint.h"
#include "results/PickResultCode.h"
#include "results/frmEntry.h"
#include "results/frmRetrieve.h"
#include "results/frmVerificationList.h"

namespace tavrix {

MainScreens mainScreens(QWidget* mainWindow) {
    MainScreens screens;
    screens.inPatient = openModal<frmInPatient>(mainWindow);
    screens.resultEntry = openModal<frmEntry>(mainWindow);
    screens.reprint = openModal<frmReprint>(mainWindow);
    screens.retrieve = [mainWindow] {
        const QString requestNum = PickResultCode(mainWindow);
        if (requestNum.isEmpty())
            return;
        frmRetrieve screen(mainWindow);
        screen.RequestNum = requestNum;
        Ui::runModal(screen);
    };
    screens.verification = openModal<frmVerificationList>(mainWindow);
    return screens;
}

} // namespace tavrix

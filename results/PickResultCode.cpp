/*
 * Runs two modal pickers in turn, passing the first picker's choice into the second.
 */
#include "results/PickResultCode.h"

#include "results/frmResultMaster.h"
#include "results/frmResultsFile.h"
#include "ui/Prompts.h"

namespace tavrix {

QString PickResultCode(QWidget* parent) {
    frmResultMaster master(parent);
    Ui::runModal(master);
    if (!master.Valid)
        return {};
    frmResultsFile file(parent);
    // The first picker's ResultCode and RecordName seed the second picker's HospNum and
    // PatientName.
    file.HospNum = master.ResultCode;
    file.PatientName = master.RecordName;
    Ui::runModal(file);
    return file.Valid ? file.ResultCode : QString();
}

} // namespace tavrix

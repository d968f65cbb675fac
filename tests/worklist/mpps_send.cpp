// mpps_send: a scanner's performed procedure step report, sent with DCMTK as a
// scanner sends it (N-CREATE when the exam starts, N-SET when it ends).
//   mpps_send HOST PORT CALLING_AE CALLED_AE start|complete|stop STEP_UID ACCESSION
// Prints the status the service answered; exits 0 when it was Success.
#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcuid.h>
#include <dcmtk/dcmnet/scu.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Makes DcmSCU's protected calls for sending a raw DIMSE message and reading a command back
// public, so main can build the N-CREATE or N-SET request itself.
class Scanner : public DcmSCU {
public:
    using DcmSCU::receiveDIMSECommand;
    using DcmSCU::sendDIMSEMessage;
};

} // namespace

int main(int argc, char** argv) {
    // Seven arguments plus the program name. Any other count prints the usage and exits 2, while
    // network and status failures exit 1.
    if (argc != 8) {
        std::fprintf(
            stderr,
            "usage: mpps_send HOST PORT CALLING_AE CALLED_AE start|complete|stop STEP_UID ACCESSION\n");
        return 2;
    }
    const std::string what = argv[5];
    Scanner scu;
    scu.setAETitle(argv[3]);
    scu.setPeerHostName(argv[1]);
    // std::atoi gives 0 for text that is not a number, and the cast to Uint16 keeps only the low
    // 16 bits, so 70000 becomes 4464.
    scu.setPeerPort(static_cast<Uint16>(std::atoi(argv[2])));
    scu.setPeerAETitle(argv[4]);
    OFList<OFString> syntaxes;
    syntaxes.push_back(UID_LittleEndianExplicitTransferSyntax);
    syntaxes.push_back(UID_LittleEndianImplicitTransferSyntax);
    scu.addPresentationContext(UID_ModalityPerformedProcedureStepSOPClass, syntaxes);
    // The || stops after a failed initNetwork, so negotiation is tried only on a ready network;
    // either failure exits 1.
    if (scu.initNetwork().bad() || scu.negotiateAssociation().bad()) {
        std::fprintf(stderr, "mpps_send: no association\n");
        return 1;
    }
    const T_ASC_PresentationContextID presID =
        scu.findPresentationContextID(UID_ModalityPerformedProcedureStepSOPClass, "");
    DcmDataset data;
    T_DIMSE_Message req;
    // Zeroing the whole message leaves every field not set below at zero, including the option
    // bits and the unused UID strings.
    std::memset(&req, 0, sizeof req);
    // Only "start" sends N-CREATE; "complete", "stop" and any other word send N-SET for the same
    // instance UID.
    if (what == "start") {
        req.CommandField = DIMSE_N_CREATE_RQ;
        T_DIMSE_N_CreateRQ& r = req.msg.NCreateRQ;
        r.MessageID = 1;
        OFStandard::strlcpy(r.AffectedSOPClassUID, UID_ModalityPerformedProcedureStepSOPClass,
                            sizeof r.AffectedSOPClassUID);
        // The step UID from the command line becomes the new instance's UID; strlcpy cuts it to
        // the buffer size and keeps it terminated.
        OFStandard::strlcpy(r.AffectedSOPInstanceUID, argv[6], sizeof r.AffectedSOPInstanceUID);
        r.opts = O_NCREATE_AFFECTEDSOPINSTANCEUID;
        r.DataSetType = DIMSE_DATASET_PRESENT;
        data.putAndInsertString(DCM_PerformedProcedureStepStatus, "IN PROGRESS");
        data.putAndInsertString(DCM_PerformedProcedureStepStartDate, "20261213");
        data.putAndInsertString(DcmTagKey(0x0040, 0x0245), "104200");
        data.putAndInsertString(DCM_Modality, "MR");
        DcmItem* step = nullptr;
        // Item number -2 asks DCMTK for a new item appended to the sequence, which then carries
        // the accession number.
        data.findOrCreateSequenceItem(DCM_ScheduledStepAttributesSequence, step, -2);
        step->putAndInsertString(DCM_AccessionNumber, argv[7]);
    } else {
        req.CommandField = DIMSE_N_SET_RQ;
        T_DIMSE_N_SetRQ& r = req.msg.NSetRQ;
        r.MessageID = 1;
        OFStandard::strlcpy(r.RequestedSOPClassUID, UID_ModalityPerformedProcedureStepSOPClass,
                            sizeof r.RequestedSOPClassUID);
        OFStandard::strlcpy(r.RequestedSOPInstanceUID, argv[6], sizeof r.RequestedSOPInstanceUID);
        r.DataSetType = DIMSE_DATASET_PRESENT;
        // Only "stop" reports DISCONTINUED and adds a reason; every other N-SET word reports
        // COMPLETED.
        data.putAndInsertString(DCM_PerformedProcedureStepStatus,
                                what == "stop" ? "DISCONTINUED" : "COMPLETED");
        data.putAndInsertString(DCM_PerformedProcedureStepEndDate, "20261213");
        data.putAndInsertString(DcmTagKey(0x0040, 0x0251), "110500");
        if (what == "stop") {
            DcmItem* reason = nullptr;
            data.findOrCreateSequenceItem(DCM_PerformedProcedureStepDiscontinuationReasonCodeSequence, reason,
                                          -2);
            reason->putAndInsertString(DCM_CodeMeaning, "Patient refused");
        }
    }
    if (scu.sendDIMSEMessage(presID, &req, &data).bad()) {
        std::fprintf(stderr, "mpps_send: not sent\n");
        return 1;
    }
    T_DIMSE_Message rsp;
    DcmDataset* detail = nullptr;
    T_ASC_PresentationContextID rspID = 0;
    // Reads the service's response command; detail receives any status detail dataset, which is
    // not used and is freed.
    if (scu.receiveDIMSECommand(&rspID, &rsp, &detail).bad()) {
        std::fprintf(stderr, "mpps_send: no answer\n");
        return 1;
    }
    delete detail;
    // The response union is read through the member that matches the request, since start expects
    // an N-CREATE answer and the others an N-SET answer.
    const Uint16 status = what == "start" ? rsp.msg.NCreateRSP.DimseStatus : rsp.msg.NSetRSP.DimseStatus;
    std::printf("status 0x%04x\n", status);
    scu.releaseAssociation();
    // Status 0 is Success; warning and failure statuses alike exit 1 after the code is printed.
    return status == 0 ? 0 : 1;
}

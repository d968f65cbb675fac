/*
 * Runs a DICOM service for a scanner on DCMTK: Scp answers Modality Worklist C-FIND queries and
 * stores the scanner's N-CREATE and N-SET performed-step reports, and leaves every other command,
 * C-ECHO among them, to DcmSCP. A C-FIND runs readKeys, then statement and items against the
 * database, then keepStudyUid for any new UID, and finally Answer, which writes each item back in
 * the query's character set with only the attributes the query named. Scp holds references to the
 * connection, settings and callbacks given to serve, so these must outlive it. serve blocks in
 * listen until stop() ends it, and echo is a separate client that sends one C-ECHO to test a peer.
 */
#include "worklist/WorklistService.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "server/ServerError.h"
#include "worklist/WorklistQuery.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcsequen.h>
#include <dcmtk/dcmdata/dcuid.h>
#include <dcmtk/dcmnet/diutil.h>
#include <dcmtk/dcmnet/scp.h>
#include <dcmtk/dcmnet/scu.h>
#include <dcmtk/oflog/oflog.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstring>

#include <memory>

namespace tavrix::Worklist {

namespace {

// A value as the query's character set writes it: Latin-1 for ISO_IR 100,
// else UTF-8 (which plain ASCII is too).
QString text(DcmItem* item, const DcmTagKey& tag, bool latin1 = false) {
    // Returns an empty string when the item is null or the tag is absent. A multi-valued element
    // comes back as one string with its values joined by backslashes.
    OFString v;
    if (item && item->findAndGetOFStringArray(tag, v).good())
        return (latin1 ? QString::fromLatin1(v.c_str()) : QString::fromUtf8(v.c_str())).trimmed();
    return {};
}

bool asksLatin1(DcmDataset* query) {
    // The comparison is exact after trimming, so any other value gives UTF-8, a multi-valued one
    // or a missing one included.
    return text(query, DCM_SpecificCharacterSet) == QLatin1String("ISO_IR 100");
}

// The matching keys of a worklist query; false when a key cannot be read.
bool readKeys(DcmDataset* query, Keys& keys) {
    const bool latin1 = asksLatin1(query);
    // Only the patient name is decoded by the query's character set; the ID and accession keys are
    // read as UTF-8.
    keys.patientName = text(query, DCM_PatientName, latin1);
    keys.patientId = text(query, DCM_PatientID);
    keys.accessionNumber = text(query, DCM_AccessionNumber);
    DcmItem* step = nullptr;
    // Only the first item of the scheduled step sequence is read. Without that sequence, modality,
    // station and dates stay empty or invalid, and so match everything.
    if (query->findAndGetSequenceItem(DCM_ScheduledProcedureStepSequence, step, 0).good() && step) {
        keys.modality = text(step, DCM_Modality);
        keys.stationAeTitle = text(step, DCM_ScheduledStationAETitle);
        // An unreadable date key fails the whole query, and the caller answers it with an
        // identifier error instead of a list.
        if (!readDateRange(text(step, DCM_ScheduledProcedureStepStartDate), keys.from, keys.to))
            return false;
    }
    return true;
}

// What the scanner asked for, answered in the character set it asked for:
// Latin-1 for ISO_IR 100, else UTF-8 (ISO_IR 192), so that the names keep
// the hospital's accents.
class Answer {
public:
    // query_ and queryStep_ point into the query dataset, so an Answer must not outlive it.
    explicit Answer(DcmDataset* query) : query_(query) {
        latin1_ = asksLatin1(query);
        // When the query has no scheduled step sequence, queryStep_ stays null and of() adds no
        // sequence to the answers.
        query->findAndGetSequenceItem(DCM_ScheduledProcedureStepSequence, queryStep_, 0);
    }

    std::unique_ptr<DcmDataset> of(const Item& i) const {
        auto ds = std::make_unique<DcmDataset>();
        // The answer declares its own character set whether or not the query asked for the tag, so
        // put()'s byte encoding is always labelled.
        ds->putAndInsertString(DCM_SpecificCharacterSet, latin1_ ? "ISO_IR 100" : "ISO_IR 192");
        // For family "DOE", given "JANE" and no middle name, this writes "DOE^JANE^".
        put(ds.get(), query_, DCM_PatientName, i.familyName + u'^' + i.givenName + u'^' + i.middleName);
        put(ds.get(), query_, DCM_PatientID, i.patientId);
        put(ds.get(), query_, DCM_PatientBirthDate, i.birthDate);
        put(ds.get(), query_, DCM_PatientSex, i.sex);
        put(ds.get(), query_, DCM_AdmissionID, i.admissionId);
        put(ds.get(), query_, DCM_CurrentPatientLocation, i.location);
        put(ds.get(), query_, DCM_ReferringPhysicianName,
            i.referringFamily.isEmpty() ? QString() : i.referringFamily + u'^' + i.referringGiven);
        put(ds.get(), query_, DCM_AccessionNumber, i.accessionNumber);
        put(ds.get(), query_, DCM_RequestedProcedureID, i.examCode);
        put(ds.get(), query_, DCM_RequestedProcedureDescription, i.examName);
        put(ds.get(), query_, DCM_StudyInstanceUID, i.studyInstanceUid);
        if (queryStep_) {
            DcmItem* step = nullptr;
            // Index -2 makes DCMTK append a new item, so each answer carries exactly one scheduled
            // step.
            if (ds->findOrCreateSequenceItem(DCM_ScheduledProcedureStepSequence, step, -2).good() && step) {
                // The modality is always written as "MR", whatever modality the query asked for.
                put(step, queryStep_, DCM_Modality, QStringLiteral("MR"));
                put(step, queryStep_, DCM_ScheduledStationAETitle, station_);
                put(step, queryStep_, DCM_ScheduledProcedureStepStartDate, i.startDate);
                put(step, queryStep_, DCM_ScheduledProcedureStepStartTime, i.startTime);
                put(step, queryStep_, DCM_ScheduledProcedureStepID, i.accessionNumber);
                put(step, queryStep_, DCM_ScheduledProcedureStepDescription, i.examName);
            }
        }
        return ds;
    }

    void setStation(const QString& station) { station_ = station; }

private:
    // Only the attributes the query names are returned, as a worklist answers.
    void put(DcmItem* into, DcmItem* asked, const DcmTagKey& tag, const QString& value) const {
        // A tag the query did not name is left out. A tag it named with an empty value is filled
        // here, since that asks for a return value.
        if (!asked || !asked->tagExists(tag))
            return;
        // The value's bytes follow the character set declared on the answer, so the two must
        // change together.
        const QByteArray bytes = latin1_ ? value.toLatin1() : value.toUtf8();
        into->putAndInsertString(tag, bytes.constData());
    }

    DcmDataset* query_;
    DcmItem* queryStep_ = nullptr;
    bool latin1_ = false;
    QString station_;
};

// An N-CREATE or N-SET response (the two have the same fields) for the step the request named.
template <class Response>
void fillResponse(Response& r, Uint16 messageId, const char* sopClass, const char* sopInstance,
                  Uint16 status) {
    // Used with both N-CREATE and N-SET responses, the template needs only that both have these
    // members. The fixed-size UID arrays are filled with strlcpy, which truncates rather than
    // overflows.
    r.MessageIDBeingRespondedTo = messageId;
    OFStandard::strlcpy(r.AffectedSOPClassUID, sopClass, sizeof r.AffectedSOPClassUID);
    OFStandard::strlcpy(r.AffectedSOPInstanceUID, sopInstance, sizeof r.AffectedSOPInstanceUID);
    r.DimseStatus = status;
    // No dataset follows the response; only the status is returned.
    r.DataSetType = DIMSE_DATASET_NULL;
}

class Scp : public DcmSCP {
public:
    // The members hold references to these arguments, so the caller must keep them alive while the
    // Scp runs (serve's parameters do).
    Scp(Connection& db, const ServiceSettings& settings, const std::function<void(const QString&)>& log,
        const std::function<bool()>& stop)
        : db_(db), settings_(settings), log_(log), stop_(stop) {}

protected:
    OFBool checkCallingAETitleAccepted(const OFString& callingAE) override {
        const QString ae = QString::fromLatin1(callingAE.c_str()).trimmed();
        // An empty allowed list accepts any calling AE title. Otherwise the trimmed title must
        // appear in it exactly, letter case included.
        const bool ok = settings_.allowed.isEmpty() || settings_.allowed.contains(ae);
        if (!ok)
            log_(QStringLiteral("refused the association of %1: not an allowed AE title").arg(ae));
        return ok;
    }

    // An empty stop function counts as false, so the service keeps listening until listen itself
    // fails.
    OFBool stopAfterCurrentAssociation() override { return stop_ && stop_(); }

    OFCondition handleIncomingCommand(T_DIMSE_Message* msg, const DcmPresentationContextInfo& info) override {
        // Performed-step reports are routed before the C-FIND check, and every other command
        // reaches the base class.
        if (msg->CommandField == DIMSE_N_CREATE_RQ || msg->CommandField == DIMSE_N_SET_RQ)
            return performedStep(msg, info);
        if (msg->CommandField != DIMSE_C_FIND_RQ)
            return DcmSCP::handleIncomingCommand(msg, info);
        T_DIMSE_C_FindRQ& request = msg->msg.CFindRQ;
        DcmDataset* query = nullptr;
        OFCondition cond = receiveFINDRequest(request, info.presentationContextID, query);
        if (cond.bad())
            return cond;
        // The unique_ptr takes ownership of the received query, so every return path below frees
        // it.
        std::unique_ptr<DcmDataset> owned(query);
        QElapsedTimer clock;
        clock.start();
        const QString who = QString::fromLatin1(getPeerAETitle().c_str());
        // A C-FIND under any SOP class other than the worklist model is refused with a status, and
        // the association stays open.
        if (std::string(request.AffectedSOPClassUID) != UID_FINDModalityWorklistInformationModel) {
            log_(QStringLiteral("%1: C-FIND of another model refused").arg(who));
            return sendFINDResponse(info.presentationContextID, request.MessageID,
                                    request.AffectedSOPClassUID, nullptr,
                                    STATUS_FIND_Refused_SOPClassNotSupported);
        }
        Keys keys;
        if (!query || !readKeys(query, keys)) {
            log_(QStringLiteral("%1: a worklist query that cannot be read").arg(who));
            return sendFINDResponse(info.presentationContextID, request.MessageID,
                                    request.AffectedSOPClassUID, nullptr,
                                    STATUS_FIND_Failed_IdentifierDoesNotMatchSOPClass);
        }
        QList<Item> found;
        try {
            // A database failure here leaves found empty, and the scanner gets UnableToProcess
            // instead of a partial list.
            found = items(db_.execute(statement(keys)), keys, settings_.stationAeTitle, settings_.uidRoot);
        } catch (const DbError& e) {
            log_(QStringLiteral("%1: the worklist could not be read: %2").arg(who, e.message()));
            return sendFINDResponse(info.presentationContextID, request.MessageID,
                                    request.AffectedSOPClassUID, nullptr, STATUS_FIND_Failed_UnableToProcess);
        }
        // New UIDs are kept, in one transaction, before the scanner sees them,
        // so each is the one at every query.
        if (std::any_of(found.begin(), found.end(), [](const Item& i) { return i.newStudyUid; })) {
            try {
                // If any insert fails, the rollback below drops every UID of this query. The items
                // are still sent with their new UIDs, and only the log records the failure.
                db_.beginTransaction();
                for (const Item& i : found)
                    if (i.newStudyUid)
                        db_.execute(keepStudyUid(i));
                db_.commitTransaction();
            } catch (const DbError& e) {
                // The transaction may not have started when beginTransaction itself throws, so
                // rollback is called only inside one.
                if (db_.inTransaction())
                    db_.rollbackTransaction();
                log_(QStringLiteral("%1: the new Study Instance UIDs could not be kept: %2")
                         .arg(who, e.message()));
            }
        }
        Answer answer(query);
        answer.setStation(settings_.stationAeTitle);
        for (const Item& i : found) {
            // Each item is its own Pending response. A failed send ends the exchange without the
            // final Success.
            const std::unique_ptr<DcmDataset> ds = answer.of(i);
            cond = sendFINDResponse(info.presentationContextID, request.MessageID,
                                    request.AffectedSOPClassUID, ds.get(), STATUS_Pending);
            if (cond.bad())
                return cond;
        }
        log_(QStringLiteral("%1: worklist query answered with %2 item(s) in %3 ms")
                 .arg(who)
                 .arg(found.size())
                 .arg(clock.elapsed()));
        // The final Success response, which carries no dataset, tells the scanner the list is
        // complete.
        return sendFINDResponse(info.presentationContextID, request.MessageID, request.AffectedSOPClassUID,
                                nullptr, STATUS_Success);
    }

private:
    // The scanner's report of an examination: N-CREATE when it starts, N-SET
    // when it is completed or stopped. Kept beside the request; answered with
    // a DICOM status, never by dropping the association.
    OFCondition performedStep(T_DIMSE_Message* msg, const DcmPresentationContextInfo& info) {
        const bool create = msg->CommandField == DIMSE_N_CREATE_RQ;
        T_ASC_PresentationContextID presID = info.presentationContextID;
        DcmDataset* received = nullptr;
        // The dataset is received before anything is checked, so the scanner's data is read off
        // the association even when it is then rejected.
        OFCondition cond = receiveDIMSEDataset(&presID, &received);
        std::unique_ptr<DcmDataset> data(received);
        if (cond.bad())
            return cond;
        const QString who = QString::fromLatin1(getPeerAETitle().c_str());
        PerformedStep step;
        // N-CREATE names the new step's UID as its affected instance, and N-SET names the one it
        // changes as its requested instance.
        step.uid = QString::fromLatin1(create ? msg->msg.NCreateRQ.AffectedSOPInstanceUID
                                              : msg->msg.NSetRQ.RequestedSOPInstanceUID);
        // Upper-casing accepts "completed" as well as "COMPLETED".
        step.status = text(data.get(), DCM_PerformedProcedureStepStatus).toUpper();
        step.stationAeTitle = who;
        const QString date = text(data.get(), create ? DCM_PerformedProcedureStepStartDate
                                                     : DCM_PerformedProcedureStepEndDate);
        const QString time = text(data.get(), create ? DcmTagKey(0x0040, 0x0245) : DcmTagKey(0x0040, 0x0251));
        step.at = QDateTime(QDate::fromString(date, QStringLiteral("yyyyMMdd")),
                            QTime::fromString(time.left(6), QStringLiteral("HHmmss")));
        if (!step.at.isValid())
            step.at = QDateTime::currentDateTime();
        DcmItem* attributes = nullptr;
        if (data && data->findAndGetSequenceItem(DCM_ScheduledStepAttributesSequence, attributes, 0).good())
            step.requestNum = text(attributes, DCM_AccessionNumber);
        DcmItem* reason = nullptr;
        if (data && data->findAndGetSequenceItem(DCM_PerformedProcedureStepDiscontinuationReasonCodeSequence,
                                                 reason, 0)
                        .good())
            step.reason = text(reason, DCM_CodeMeaning);
        Uint16 status = STATUS_N_Success;
        // A create must be IN PROGRESS and name an accession number. A set must be COMPLETED or
        // DISCONTINUED, or carry no status at all.
        const bool known = create ? step.status == QLatin1String("IN PROGRESS") && !step.requestNum.isEmpty()
                                  : step.status == QLatin1String("COMPLETED") ||
                                        step.status == QLatin1String("DISCONTINUED") || step.status.isEmpty();
        if (step.uid.isEmpty() || !known) {
            status = STATUS_N_InvalidAttributeValue;
        } else if (!step.status.isEmpty()) {
            try {
                db_.execute(create ? stepStarted(step) : stepChanged(step));
                // Zero rows changed means the step is unknown or already final, since stepChanged
                // changes only a step still in progress.
                if (!create && db_.rowsAffected() == 0)
                    status = STATUS_N_InvalidSOPInstance; // unknown, or final already
            } catch (const DbError& e) {
                log_(QStringLiteral("%1: the performed step %2 could not be stored: %3")
                         .arg(who, step.uid, e.message()));
                // A constraint violation on a create is taken as a step UID already stored, and is
                // answered as a duplicate instance.
                status = create && e.number() == server::ErrorNumber::ConstraintViolation
                             ? STATUS_N_DuplicateSOPInstance
                             : STATUS_N_ProcessingFailure;
            }
        }
        log_(QStringLiteral("%1: performed step %2 of request %3: %4 (status 0x%5)")
                 .arg(who, step.uid, step.requestNum.isEmpty() ? QStringLiteral("?") : step.requestNum,
                      step.status.isEmpty() ? QStringLiteral("(unchanged)") : step.status)
                 .arg(status, 4, 16, QLatin1Char('0')));
        T_DIMSE_Message rsp;
        // Zeroing the message leaves every field and option not set below empty.
        std::memset(&rsp, 0, sizeof rsp);
        if (create) {
            rsp.CommandField = DIMSE_N_CREATE_RSP;
            fillResponse(rsp.msg.NCreateRSP, msg->msg.NCreateRQ.MessageID,
                         msg->msg.NCreateRQ.AffectedSOPClassUID, msg->msg.NCreateRQ.AffectedSOPInstanceUID,
                         status);
            // The opts flags are what make DCMTK send the class and instance UIDs filled by
            // fillResponse.
            rsp.msg.NCreateRSP.opts = O_NCREATE_AFFECTEDSOPCLASSUID | O_NCREATE_AFFECTEDSOPINSTANCEUID;
        } else {
            rsp.CommandField = DIMSE_N_SET_RSP;
            fillResponse(rsp.msg.NSetRSP, msg->msg.NSetRQ.MessageID, msg->msg.NSetRQ.RequestedSOPClassUID,
                         msg->msg.NSetRQ.RequestedSOPInstanceUID, status);
            rsp.msg.NSetRSP.opts = O_NSET_AFFECTEDSOPCLASSUID | O_NSET_AFFECTEDSOPINSTANCEUID;
        }
        // The response goes on the presentation context the dataset arrived on, with no dataset
        // attached.
        return sendDIMSEMessage(presID, &rsp, nullptr);
    }

    Connection& db_;
    const ServiceSettings& settings_;
    const std::function<void(const QString&)>& log_;
    const std::function<bool()>& stop_;
};

} // namespace

bool echo(const QString& host, quint16 port, const QString& calledAeTitle, int timeoutSeconds, QString* why) {
    // Only fatal DCMTK messages are logged, so a failed echo does not write the library's own
    // output.
    OFLog::configure(OFLogger::FATAL_LOG_LEVEL);
    DcmSCU scu;
    scu.setAETitle("TAVRIX_WS");
    scu.setPeerHostName(host.toLatin1().constData());
    scu.setPeerPort(port);
    scu.setPeerAETitle(calledAeTitle.toLatin1().constData());
    scu.setConnectionTimeout(timeoutSeconds);
    scu.setACSETimeout(static_cast<Uint32>(timeoutSeconds));
    scu.setDIMSETimeout(static_cast<Uint32>(timeoutSeconds));
    scu.setDIMSEBlockingMode(DIMSE_NONBLOCKING);
    OFList<OFString> syntaxes;
    // Only implicit little endian is offered, which every DICOM peer must accept.
    syntaxes.push_back(UID_LittleEndianImplicitTransferSyntax);
    scu.addPresentationContext(UID_VerificationSOPClass, syntaxes);
    OFCondition cond = scu.initNetwork();
    if (cond.good())
        cond = scu.negotiateAssociation();
    if (cond.good())
        cond = scu.sendECHORequest(0);
    // The association is released even when the echo itself failed, as long as one was made.
    if (scu.isConnected())
        scu.releaseAssociation();
    if (cond.bad() && why)
        *why = QString::fromLatin1(cond.text());
    return cond.good();
}

QString serve(Connection& db, const ServiceSettings& settings, const std::function<void(const QString&)>& log,
              const std::function<bool()>& stop) {
    OFLog::configure(OFLogger::FATAL_LOG_LEVEL);
    Scp scp(db, settings, log, stop);
    scp.setAETitle(settings.aeTitle.toLatin1().constData());
    scp.setPort(settings.port);
    scp.setConnectionBlockingMode(DUL_BLOCK);
    OFList<OFString> syntaxes;
    // The three transfer syntaxes are offered for each of the three SOP classes below, explicit
    // little endian first.
    syntaxes.push_back(UID_LittleEndianExplicitTransferSyntax);
    syntaxes.push_back(UID_BigEndianExplicitTransferSyntax);
    syntaxes.push_back(UID_LittleEndianImplicitTransferSyntax);
    scp.addPresentationContext(UID_VerificationSOPClass, syntaxes);
    scp.addPresentationContext(UID_FINDModalityWorklistInformationModel, syntaxes);
    scp.addPresentationContext(UID_ModalityPerformedProcedureStepSOPClass, syntaxes);
    // listen blocks here, answering associations one by one until stopAfterCurrentAssociation
    // returns true or listening fails.
    const OFCondition cond = scp.listen();
    return cond.good() ? QString() : QString::fromLatin1(cond.text());
}

} // namespace tavrix::Worklist

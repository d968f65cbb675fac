#pragma once

#include <QString>

namespace tavrix {

class Connection;
class CurrentUser;
class CodeSearch;
class IcdSearch;
class RadiologySearch;
class SuppliesList;
class DrugInfo;

// The process-wide values set at start-up that every screen reads. Screens
// get it read-only; the few values that change while the user works change
// through the setters below, and only start-up writes the rest.
class SessionContext {
public:
    static SessionContext& instance();

    CurrentUser* currentUser = nullptr;
    CodeSearch* codeSearch = nullptr;
    IcdSearch* icdSearch = nullptr;
    RadiologySearch* radiologySearch = nullptr;
    SuppliesList* suppliesList = nullptr;
    DrugInfo* drugInfo = nullptr;

    QString HospitalCompany;
    QString HospitalAddress;
    QString HospitalTitle;
    QString RevenueID;
    bool IncludeDoctorFee = false;
    QString DefaultRadiologistCode;
    QString DefaultRadiologistName;
    QString EmployeeName;
    QString PasswordDeptCode; // nothing sets it: always empty
    QString ModalityName;     // nothing sets it: always empty
    QString ModalityCode;     // nothing sets it: always empty
    QString DailyReportMode;
    QString FoundRoomClassID; // the room class of the last confined patient the assessment look-up found

    // The user's connection; throws DbError when nobody is logged in.
    Connection& connection() const;
    QString employeeCode() const;

    // The radiologist the result screens start with, as last chosen.
    void setDefaultRadiologist(const QString& code, const QString& name);
    // What the next daily report covers: "IN" in-patients, out-patients otherwise.
    void setDailyReportMode(const QString& mode);
    // Set by each assessment look-up that finds a patient.
    void setFoundRoomClassID(const QString& roomClassId);

    void reset(); // back to the state before start-up

private:
    SessionContext() = default;
};

} // namespace tavrix

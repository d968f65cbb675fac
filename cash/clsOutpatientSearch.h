#pragma once

#include "data/components/Records.h"

#include <optional>

#include <QString>

class QWidget;

namespace tavrix {

class Connection;
class ResultRow;

// Turns what the clerk typed (an out-patient admission number, or part of a
// name) into one registration with its patient: the number first, and when
// that does not give exactly one registration, the "Registered Outpatients"
// list. The properties keep their values until a look-up succeeds.
class clsOutpatientSearch {
public:
    explicit clsOutpatientSearch(Connection& db) : db_(db) {}

    // True when a registration was found or chosen. Database errors pass to the caller.
    bool ValidatePatient(const QString& admissionNumber, QWidget* dialogParent = nullptr);
    // The same, for a screen of another subsystem that is handed the search:
    // the registration found or chosen, or nothing.
    static std::optional<PatientRecord> find(Connection& db, const QString& admissionNumber,
                                             QWidget* dialogParent);

    QString IdNumber; // the registration's admission (OPD) number
    QString HospitalNumber;
    QString LastName, FirstName, MiddleName;
    QString AccountNum, Company;
    QString AdmDate, AdmTime; // "MM/dd/yyyy", "hh:mmAM"
    QString DcrDate, DcrTime; // empty while not discharged
    QString BillingDate;
    QString CivilStatus; // "1" (single) when none was recorded
    QString Sex, BirthDate, Age;
    QString HouseStreet, Barangay, Town, Province;

private:
    void take(const ResultRow& row);

    Connection& db_;
};

} // namespace tavrix

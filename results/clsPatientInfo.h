#pragma once

#include <QString>

namespace tavrix {

class Connection;

// A patient looked up by hospital number. The outputs keep their values until
// the next successful search; a patient not found leaves them as they were.
class clsPatientInfo {
public:
    explicit clsPatientInfo(Connection& db) : db_(db) {}

    bool Search(const QString& hospNum); // DbError passes to the caller

    QString HospNum, LastName, FirstName, MiddleName;
    QString CivilStatus; // "0" to "5"
    QString Sex;
    QString BirthDate; // the workstation's regional short date, the year in four digits
    QString Age;
    QString XRayNum, UltraNum, CTNum; // film numbers in the X-ray, ultrasound and CT departments
    QString TelNum, HouseStreet, Barangay, ZipCode, Town, Province;

private:
    Connection& db_;
};

} // namespace tavrix

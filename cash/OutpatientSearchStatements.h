#pragma once

#include <QString>

namespace tavrix {

// What the registered out-patient list is asked for.
struct RegisteredOPDQuery {
    enum class Type { LastName, AdmissionNumber };
    bool currentOnly = false; // registrations without a discharge date only
    Type type = Type::LastName;
    QString text;
};

// The statements of the registered out-patient search, each from its values.
namespace OutpatientSearchStatements {

QString registeredOPD(const RegisteredOPDQuery& q);
// One registration by its admission number, current or not: what the search takes.
QString registration(const QString& admissionNumber);

} // namespace OutpatientSearchStatements
} // namespace tavrix

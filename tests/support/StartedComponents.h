#pragma once

#include "components/ComponentSet.h"
#include "data/Connection.h"
#include "data/SessionContext.h"

namespace tavrix::test {

// The program's own six components, connected to a test's database the way
// start-up connects them (the hospital's name read from the server first),
// and taken out of the session again at the end. For tests that walk through
// the real dialogs; they link the components library.
struct StartedComponents {
    explicit StartedComponents(Connection& db) : set(createComponents()) {
        auto& s = SessionContext::instance();
        const ResultSet hospital = db.execute(QStringLiteral("select * from PATIENT_DATA..tbHospitalInfo"));
        if (!hospital.isEmpty()) {
            s.HospitalCompany = hospital.first().text("Company");
            s.HospitalAddress = hospital.first().text("Address1");
            s.HospitalTitle = hospital.first().text("Title");
        }
        check = connectComponents(set, db);
        db.clearLog();
    }
    ~StartedComponents() { disconnectComponents(set); }
    StartedComponents(const StartedComponents&) = delete;
    StartedComponents& operator=(const StartedComponents&) = delete;

    ComponentSet set;
    ComponentCheck check = ComponentCheck::Ready;
};

} // namespace tavrix::test

#pragma once

// The charge entry tests' ground: a fresh demo hospital, the department's
// options as start-up sets them, the stand-in components and scripted prompts,
// with what the tests read back from the server.

#include "data/SessionContext.h"
#include "data/ValueText.h"
#include "tests/support/Fakes.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestSession.h"

namespace tavrix::test {

struct ChargingDemo {
    TestSession t{TestSession::Data::Demo};
    bool options = [] {
        SessionContext::instance().IncludeDoctorFee = true;
        SessionContext::instance().HospitalCompany = QStringLiteral("ST. ANSELM MEDICAL CENTER");
        return true;
    }();
    FakeComponents fakes{t.db()};
    ScriptedPrompts prompts;

    // The exam's rate in the given rate column, as an amount.
    QString rate(const QString& exam, const QString& column) {
        return ValueText::amount(t.scalar("SELECT " + column +
                                          " FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenueID = '" +
                                          exam + "'")
                                     .toDouble());
    }
    int count(const QString& statement) { return t.scalar(statement).toInt(); }
    // The statement log from the first posting statement on.
    QStringList postingLog() const {
        QStringList out;
        bool started = false;
        for (const QString& s : t.log()) {
            started = started || s.startsWith("RADIOLOGY..spMRI_") || s.startsWith("RADIOLOGY..spRadio_") ||
                      s.startsWith("INSERT INTO BUILD_FILE..tbInvStockCard");
            if (started)
                out << s;
        }
        return out;
    }
};

} // namespace tavrix::test

#pragma once

#include "server/Value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix::server::AuditTrail {

// Where the events are kept, as statements name it.
inline constexpr const char* Table = "RADIOLOGY..tbMRIAuditTrail";

// One event's fields in the order the chain's digest takes them.
struct Event {
    std::int64_t id = 0;
    std::string date, userId, employeeId, workstation, kind, record, idNum, before, after;
};

// SHA-256 (lower-case hex) of the previous event's digest and this event:
// every field as its length in bytes, ':' and the bytes, so no field's text
// can pass for a neighbour's. The department server computes the same bytes
// in tavrix_audit_append.
std::string digest(std::string_view previous, const Event& event);

// SHA-256 (lower-case hex) of a text: what the triggers' DDL is recognised by.
std::string fingerprint(std::string_view text);

// The kinds of event the triggers record, in a fixed order.
std::vector<std::string> kinds();

// The triggers that write the trail, as DDL of each engine: the embedded
// server's (an append view with its INSTEAD OF trigger, and one trigger per
// audited table and change) and the department server's (one trigger function
// per table and change calling tavrix_audit_append). Both come from one table
// of rules, so the engines record the same events.
std::string embeddedTriggers();
std::string departmentTriggers();
// The name every audit trigger (and the append view's) begins with.
inline constexpr std::string_view TriggerPrefix = "audit_";

// Walks the chain in order, a page at a time through run (a SELECT on either
// engine). Intact when every digest matches; otherwise the first event that
// does not, and why.
struct Check {
    bool intact = true;
    std::int64_t events = 0;
    std::int64_t brokenAt = 0; // the AuditID of the first event that fails
    std::string problem;
    std::string lastDigest; // to note down: a trail cut short at its end keeps a valid chain
};
Check verify(const std::function<Result(const std::string&)>& run);

// The sentence tavrix-sql and the workstation show for a check.
std::string describe(const Check& check);

} // namespace tavrix::server::AuditTrail

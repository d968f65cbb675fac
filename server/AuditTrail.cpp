/*
 * Turns one table of audit rules into trigger DDL for two engines and checks the hash chain those
 * triggers leave behind. byTrigger groups the rules by table and change, and each engine's
 * generator emits one trigger per group in which every rule becomes an append guarded by its own
 * condition. On the embedded engine every append goes through a view whose INSTEAD OF trigger
 * numbers the event, stamps it and chains its digest. digest and fingerprint are the shared
 * hashing, and audit_digest in Database.cpp calls digest, so verify recomputes exactly what the
 * triggers stored.
 */
#include "server/AuditTrail.h"

#include "server/PgText.h"
#include "server/Tokenizer.h"
#include "server/Translator.h"

#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace tavrix::server::AuditTrail {

namespace {

// One kind of event: which change of which table records it, when, and what
// it says. Expressions are the embedded server's statement text over the
// changed row (NEW, OLD); the department server's form is translated from it.
struct Rule {
    const char* table;
    const char* change; // INSERT, UPDATE or DELETE
    const char* kind;
    // A SQL condition placed after WHERE in the generated append; "1 = 1" records every change of
    // that kind, and a false condition appends nothing.
    const char* when;
    const char* record;
    const char* idNum;
    // An SQL expression, not a value; "''" stands for an empty side, as when nothing existed
    // before an insert.
    const char* before;
    const char* after;
};

// What a result says, as the History shows it before and after a change.
#define RESULT_TEXT(X)                                                                                       \
    "'Radiologist: ' || ifnull(" X ".RadCode, '') || char(10) || 'Co-radiologist: ' || ifnull(" X            \
    ".CoRadiologistID, '') || char(10) || 'Referring physician: ' || ifnull(" X                              \
    ".DoctorID, '') || char(10) "                                                                            \
    "|| 'Verified by: ' || ifnull(" X ".VerifyByID, '') || char(10) || 'Interpretation:' || char(10) || "    \
    "ifnull(" X ".Interpretation, '') || char(10) || 'Remarks:' || char(10) || ifnull(" X ".Remarks, '')"
// Compares through ifnull so that NULL turned into '' is no change; VerifyByID and VerifyDate are
// left out, so a bare verification is caught only by the verification rules below.
#define RESULT_CHANGED                                                                                       \
    "(ifnull(OLD.RadCode, '') <> ifnull(NEW.RadCode, '') OR ifnull(OLD.CoRadiologistID, '') <> "             \
    "ifnull(NEW.CoRadiologistID, '') OR ifnull(OLD.DoctorID, '') <> ifnull(NEW.DoctorID, '') OR "            \
    "ifnull(OLD.Interpretation, '') <> ifnull(NEW.Interpretation, '') OR ifnull(OLD.Remarks, '') <> "        \
    "ifnull(NEW.Remarks, ''))"
#define VERIFICATION(X)                                                                                      \
    "'Verified by ' || ifnull(" X ".VerifyByID, '') || ' on ' || ifnull(" X ".VerifyDate, '')"
#define TEMPLATE_TEXT(X) "ifnull(" X ".Description, '') || char(10) || ifnull(" X ".Interpretation, '')"
#define RADIOLOGIST(X)                                                                                       \
    "ifnull(" X ".Code, '') || ' ' || ifnull(" X ".LastName, '') || ', ' || ifnull(" X ".FirstName, '') "    \
    "|| ' ' || ifnull(" X ".MiddleName, '')"
#define SLIP_LINE                                                                                            \
    "'Slip ' || NEW.RefNum || ', ' || NEW.ItemID || ' ' || ifnull(NEW.Description, '') || ', quantity ' || " \
    "NEW.Quantity || ', amount ' || NEW.Amount"
// True only while the trail holds no event of this kind for this record, so a slip or assessment
// written as several rows is recorded once.
#define ONCE(KIND, RECORD)                                                                                   \
    "NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIAuditTrail t WHERE t.RecordNum = " RECORD " "                 \
    "AND t.EventKind = '" KIND "')"

// Rules of one table and change keep this order inside their trigger: an UPDATE that edits an
// unverified result and verifies it in one go appends "Result edited" and then "Result verified".
// Any change here changes the generated DDL and so its fingerprint, which applyAuditTriggers uses
// to rebuild the triggers.
constexpr Rule kRules[] = {
    {"RADIOLOGY..tbMRIResult", "INSERT", "Result saved", "1 = 1", "NEW.RequestNum", "NEW.IDNum", "''",
     RESULT_TEXT("NEW")},
    {"RADIOLOGY..tbMRIResult", "UPDATE", "Result edited",
     RESULT_CHANGED " AND ifnull(OLD.VerifyByID, '') = ''", "NEW.RequestNum", "NEW.IDNum", RESULT_TEXT("OLD"),
     RESULT_TEXT("NEW")},
    {"RADIOLOGY..tbMRIResult", "UPDATE", "Result amended after verification",
     RESULT_CHANGED " AND ifnull(OLD.VerifyByID, '') <> ''", "NEW.RequestNum", "NEW.IDNum",
     RESULT_TEXT("OLD"), RESULT_TEXT("NEW")},
    {"RADIOLOGY..tbMRIResult", "UPDATE", "Result verified",
     "ifnull(OLD.VerifyByID, '') = '' AND ifnull(NEW.VerifyByID, '') <> ''", "NEW.RequestNum", "NEW.IDNum",
     "''", VERIFICATION("NEW")},
    {"RADIOLOGY..tbMRIResult", "UPDATE", "Verification replaced",
     "ifnull(OLD.VerifyByID, '') <> '' AND ifnull(NEW.VerifyByID, '') <> '' AND (OLD.VerifyByID <> "
     "NEW.VerifyByID OR ifnull(OLD.VerifyDate, '') <> ifnull(NEW.VerifyDate, ''))",
     "NEW.RequestNum", "NEW.IDNum", VERIFICATION("OLD"), VERIFICATION("NEW")},
    {"RADIOLOGY..tbMRIResult", "UPDATE", "Verification removed",
     "ifnull(OLD.VerifyByID, '') <> '' AND ifnull(NEW.VerifyByID, '') = ''", "NEW.RequestNum", "NEW.IDNum",
     VERIFICATION("OLD"), "''"},
    {"RADIOLOGY..tbMRIResult", "DELETE", "Result deleted", "1 = 1", "OLD.RequestNum", "OLD.IDNum",
     RESULT_TEXT("OLD"), "''"},
    {"RADIOLOGY..tbMRIRequest", "UPDATE", "Line cancelled", "OLD.Status <> 'R' AND NEW.Status = 'R'",
     "NEW.RequestNum", "NEW.IDNum", "'Status ' || OLD.Status", SLIP_LINE},
    // Once per slip, when its last line goes; the trail itself says whether it
    // has been written, since one engine runs a row's trigger at once and the
    // other after the whole statement.
    {"RADIOLOGY..tbMRIRequest", "UPDATE", "Slip cancelled",
     "OLD.Status <> 'R' AND NEW.Status = 'R' AND NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIRequest q "
     "WHERE q.RefNum = NEW.RefNum AND q.Status <> 'R') AND " ONCE("Slip cancelled", "NEW.RefNum"),
     "NEW.RefNum", "NEW.IDNum", "''",
     "'Slip ' || NEW.RefNum || ' cancelled by ' || ifnull(NEW.CancelledBy, '')"},
    {"BILLING..tbCashAssessment", "INSERT", "Assessment saved", ONCE("Assessment saved", "NEW.RefNum"),
     "NEW.RefNum", "NEW.IDNum", "''",
     "'Patient ' || ifnull(NEW.PatientName, '') || ', hospital number ' || ifnull(NEW.HospNum, '')"},
    {"BILLING..tbCashAssessment", "UPDATE", "Assessment revoked", "OLD.Status <> 'R' AND NEW.Status = 'R'",
     "NEW.RefNum", "NEW.IDNum", "''",
     "'Line ' || NEW.TransNum || ', ' || ifnull(NEW.ItemID, '') || ', amount ' || ifnull(NEW.Amount, 0)"},
    {"BILLING..tbCashReceiptDetail", "UPDATE", "Cash receipt taken up", "OLD.Served = 0 AND NEW.Served = 1",
     "NEW.ORNumber", "(SELECT r.IDNum FROM BILLING..tbCashReceipt r WHERE r.ORNumber = NEW.ORNumber)", "''",
     "'Line ' || NEW.LineNo || ', ' || NEW.ItemID || ' ' || ifnull(NEW.Description, '')"},
    {"RADIOLOGY..tbNurseRequest", "UPDATE", "Ward request served", "OLD.Status = 'P' AND NEW.Status = 'S'",
     "CAST(NEW.RequestID AS TEXT)", "NEW.IDNum", "''",
     "'Reference ' || ifnull(NEW.RequestRef, '') || ', ' || NEW.ItemID || ', served by ' || "
     "ifnull(NEW.ServedBy, '')"},
    {"RADIOLOGY..tbNurseRequest", "UPDATE", "Ward request revoked", "OLD.Status = 'P' AND NEW.Status = 'R'",
     "CAST(NEW.RequestID AS TEXT)", "NEW.IDNum", "''",
     "'Reference ' || ifnull(NEW.RequestRef, '') || ', ' || NEW.ItemID"},
    {"RADIOLOGY..tbMRIInterpretation", "INSERT", "Template added", "1 = 1", "NEW.Code", "''", "''",
     TEMPLATE_TEXT("NEW")},
    {"RADIOLOGY..tbMRIInterpretation", "UPDATE", "Template changed",
     "ifnull(OLD.Description, '') <> ifnull(NEW.Description, '') OR ifnull(OLD.Interpretation, '') <> "
     "ifnull(NEW.Interpretation, '') OR ifnull(OLD.Code, '') <> ifnull(NEW.Code, '')",
     "NEW.Code", "''", TEMPLATE_TEXT("OLD"), TEMPLATE_TEXT("NEW")},
    {"RADIOLOGY..tbMRIInterpretation", "DELETE", "Template deleted", "1 = 1", "OLD.Code", "''",
     TEMPLATE_TEXT("OLD"), "''"},
    {"RADIOLOGY..tbMRIDefaultRadiologist", "INSERT", "Default radiologist changed", "1 = 1", "NEW.Code", "''",
     "''", RADIOLOGIST("NEW")},
    {"RADIOLOGY..tbMRIDefaultRadiologist", "UPDATE", "Default radiologist changed",
     RADIOLOGIST("OLD") " <> " RADIOLOGIST("NEW"), "NEW.Code", "''", RADIOLOGIST("OLD"), RADIOLOGIST("NEW")},
    {"PASSWORD..tbPasswordAttempt", "UPDATE", "Log-in refused", "NEW.Refusals > OLD.Refusals", "NEW.UserID",
     "''", "''", "'Refused checks in a row: ' || NEW.Refusals"},
    {"PASSWORD..tbPasswordAttempt", "UPDATE", "User locked out",
     "ifnull(NEW.LockedUntil, '') > ifnull(OLD.LockedUntil, '')", "NEW.UserID", "''", "''",
     "'No log-in until ' || NEW.LockedUntil"},
};

// Storage names and the engine's words; translate is the department server's step on top.
std::string embedded(const std::string& text) {
    // Only the names and engine words are translated; the embedded server runs the result as it
    // stands.
    std::vector<Token> tokens = tokenize(text);
    translateNames(tokens);
    return joinTokens(tokens);
}

std::string department(const std::string& text) {
    std::vector<Token> tokens = tokenize(text);
    translateNames(tokens);
    // Same as embedded, then toPostgres rewrites the tokens for the department server.
    return joinTokens(toPostgres(std::move(tokens)));
}

// The rules by audited table and change, in a fixed order.
std::map<std::pair<std::string, std::string>, std::vector<const Rule*>> byTrigger() {
    // std::map orders the keys by table and then change name, so the DDL comes out the same on
    // every run and its fingerprint stays stable; the pointers refer to the static kRules array.
    std::map<std::pair<std::string, std::string>, std::vector<const Rule*>> out;
    for (const Rule& r : kRules)
        out[{r.table, r.change}].push_back(&r);
    return out;
}

std::string lower(std::string s) {
    return toLower(s);
}

// Length-prefixed framing: "abc" becomes "3:abc;" and an empty field "0:;", so two neighbouring
// fields cannot swap bytes without changing the hashed text.
void field(std::string& out, std::string_view value) {
    out += std::to_string(value.size());
    out += ':';
    out += value;
    out += ';';
}

} // namespace

std::string fingerprint(std::string_view text) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> sum{};
    // Hashes the raw bytes, so the caller's text must already be exactly what both engines
    // produce.
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), sum.data());
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * sum.size());
    // High nibble first, two characters per byte: 0xa5 becomes "a5", which gives 64 characters in
    // all.
    for (const unsigned char c : sum) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

// Eleven fields in a fixed order: previous, id, date, user, employee, workstation, kind, record,
// idNum, before, after. This is the same order audit_digest receives its arguments, and the first
// event's previous is empty.
std::string digest(std::string_view previous, const Event& e) {
    std::string bytes;
    // The id enters the hash as decimal text, so 7 is hashed as "1:7;".
    const std::string id = std::to_string(e.id);
    for (const std::string_view f :
         {previous, std::string_view(id), std::string_view(e.date), std::string_view(e.userId),
          std::string_view(e.employeeId), std::string_view(e.workstation), std::string_view(e.kind),
          std::string_view(e.record), std::string_view(e.idNum), std::string_view(e.before),
          std::string_view(e.after)})
        field(bytes, f);
    return fingerprint(bytes);
}

// Keeps each kind at its first appearance; "Default radiologist changed" has an INSERT rule and an
// UPDATE rule but is listed once, so the 21 rules give 20 kinds.
std::vector<std::string> kinds() {
    std::vector<std::string> out;
    for (const Rule& r : kRules)
        if (std::find(out.begin(), out.end(), r.kind) == out.end())
            out.emplace_back(r.kind);
    return out;
}

std::string embeddedTriggers() {
    const std::string trail = embedded(Table);
    // The view has no rows of its own (WHERE 0). Its trigger takes the next AuditID as max + 1, or
    // 1 on an empty trail, and takes previous as the last row's Digest, or '' when there is none.
    const std::string view = embedded("RADIOLOGY..vwMRIAuditAppend");
    // Every event goes through the view, so that numbering, clock, identity and
    // digest are written once.
    std::string ddl =
        "CREATE VIEW " + view +
        " AS SELECT '' AS EventKind, '' AS RecordNum, '' AS IDNum, '' AS Before, '' AS After "
        "WHERE 0;\n"
        "CREATE TRIGGER audit_append INSTEAD OF INSERT ON " +
        view + " BEGIN\n  INSERT INTO " + trail +
        " (AuditID, EventDate, UserID, EmployeeID, Workstation, EventKind, RecordNum, IDNum, Before, "
        "After, Digest)\n  SELECT n.id, n.at, audit_user(), audit_employee(), audit_workstation(), "
        "NEW.EventKind, ifnull(NEW.RecordNum, ''), ifnull(NEW.IDNum, ''), ifnull(NEW.Before, ''), "
        "ifnull(NEW.After, ''),\n    audit_digest(n.prev, n.id, n.at, audit_user(), audit_employee(), "
        "audit_workstation(), NEW.EventKind, ifnull(NEW.RecordNum, ''), ifnull(NEW.IDNum, ''), "
        "ifnull(NEW.Before, ''), ifnull(NEW.After, ''))\n  FROM (SELECT ifnull((SELECT max(AuditID) FROM " +
        trail + "), 0) + 1 AS id, getdate() AS at, ifnull((SELECT Digest FROM " + trail +
        " ORDER BY AuditID DESC LIMIT 1), '') AS prev) n;\nEND;\n";
    // One AFTER trigger per audited table and change. Its name begins with "audit_", which the
    // Database authorizer requires before it lets anything write the trail or the view.
    for (const auto& [key, rules] : byTrigger()) {
        // Lower-cased inside the trigger name, so a change to the letter case of a table name
        // still gives the same trigger name.
        const std::string table = embedded(key.first);
        ddl += "CREATE TRIGGER audit_" + lower(table) + "_" + lower(key.second) + " AFTER " + key.second +
               " ON " + table + " FOR EACH ROW BEGIN\n";
        // The whole INSERT, including each rule's expressions and the table names inside ONCE
        // subqueries, goes through embedded so that every name is translated.
        for (const Rule* r : rules)
            ddl += embedded(
                std::string("  INSERT INTO RADIOLOGY..vwMRIAuditAppend (EventKind, RecordNum, IDNum, "
                            "Before, After) SELECT '") +
                r->kind + "', " + r->record + ", " + r->idNum + ", " + r->before + ", " + r->after +
                " WHERE " + r->when + ";\n");
        ddl += "END;\n";
    }
    return ddl;
}

// Each group becomes a trigger function plus a trigger. The function is SECURITY DEFINER with a
// fixed search_path and is revoked from PUBLIC. The trigger is dropped and created again, so the
// DDL can be run more than once.
std::string departmentTriggers() {
    std::string ddl;
    for (const auto& [key, rules] : byTrigger()) {
        const std::string table = lower(department(key.first));
        // Each function is named after its table and change, while the trigger is named only after
        // the change, so audit_update appears once on each table.
        const std::string function = "audit_" + table + "_" + lower(key.second);
        ddl += "CREATE OR REPLACE FUNCTION " + function +
               "() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_catalog AS "
               "$audit$\nBEGIN\n";
        // PERFORM with a WHERE clause calls tavrix_audit_append only when the rule's condition
        // holds. Every value is cast to text, matching the text fields the digest takes.
        for (const Rule* r : rules)
            ddl += department(std::string("  PERFORM tavrix_audit_append('") + r->kind + "', CAST(" +
                              r->record + " AS TEXT), CAST(" + r->idNum + " AS TEXT), CAST(" + r->before +
                              " AS TEXT), CAST(" + r->after + " AS TEXT)) WHERE " + r->when + ";\n");
        // The return value of an AFTER row trigger is ignored, so NULL is enough.
        ddl += "  RETURN NULL;\nEND $audit$;\n"
               "REVOKE ALL ON FUNCTION " +
               function + "() FROM PUBLIC;\nDROP TRIGGER IF EXISTS audit_" + lower(key.second) + " ON " +
               table + ";\nCREATE TRIGGER audit_" + lower(key.second) + " AFTER " + key.second + " ON " +
               table + " FOR EACH ROW EXECUTE FUNCTION " + function + "();\n";
    }
    return ddl;
}

// Reads the trail in AuditID order, 20000 rows at a time, keyed on the last id seen, and expects
// ids 1, 2, 3 with no gaps.
Check verify(const std::function<Result(const std::string&)>& run) {
    Check check;
    std::string previous;
    std::int64_t after = 0;
    constexpr int kPage = 20000;
    for (;;) {
        const Result page = run("SELECT AuditID, EventDate, UserID, EmployeeID, Workstation, EventKind, "
                                "RecordNum, IDNum, Before, "
                                "After, Digest FROM " +
                                std::string(Table) + " WHERE AuditID > " + std::to_string(after) +
                                " ORDER BY AuditID LIMIT " + std::to_string(kPage));
        for (const std::vector<Value>& row : page.rows) {
            const auto text = [&](int i) -> const std::string& {
                return row[static_cast<std::size_t>(i)].text;
            };
            Event e;
            const Value& id = row[0];
            // An id that arrives as text is parsed with stoll.
            e.id = id.kind == Value::Kind::Integer ? id.integer : std::stoll(id.text);
            e.date = text(1);
            e.userId = text(2);
            e.employeeId = text(3);
            e.workstation = text(4);
            e.kind = text(5);
            e.record = text(6);
            e.idNum = text(7);
            e.before = text(8);
            e.after = text(9);
            ++check.events;
            // Only the first fault is recorded. With after = 3, an id of 5 reports "event 4 is
            // missing before it", while an id of 3 or lower reports that it is out of order.
            if (e.id != after + 1 && check.intact) {
                check.intact = false;
                check.brokenAt = e.id;
                check.problem = e.id > after + 1
                                    ? "event " + std::to_string(after + 1) + " is missing before it"
                                    : "it is out of order";
            }
            // Digests are compared only while the chain is still intact, and the later events are
            // still counted.
            if (check.intact && digest(previous, e) != text(10)) {
                check.intact = false;
                check.brokenAt = e.id;
                check.problem = "its digest does not match its contents and the event before it (" + e.date +
                                ", " + e.kind + ", " + e.record + ")";
            }
            // Chains on from the stored digest rather than the recomputed one, so a single altered
            // event breaks the chain at that event alone.
            previous = text(10);
            after = e.id;
        }
        // A short page ends the walk; a trail of exactly 20000 rows takes one more, empty query.
        if (static_cast<int>(page.rows.size()) < kPage)
            break;
    }
    // Stays empty when the trail has no events.
    check.lastDigest = previous;
    return check;
}

std::string describe(const Check& check) {
    // An empty trail still counts as intact: 0 events, shown with "(none)" as the last digest.
    if (check.intact)
        return "The audit trail is intact: " + std::to_string(check.events) + " events, the last digest " +
               (check.lastDigest.empty() ? std::string("(none)") : check.lastDigest) + ".";
    return "The audit trail is broken at event " + std::to_string(check.brokenAt) + ": " + check.problem +
           ".";
}

} // namespace tavrix::server::AuditTrail

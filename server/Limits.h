#pragma once

#include <cstdint>

// What one call may cost the server. The server runs inside the workstation's
// process: a statement that took all its memory or ran on for minutes would end
// or freeze the clerk's session. Each limit fails the statement with a clear
// error long before the machine suffers. docs/server.md lists these lines.
namespace tavrix::server::Limit {
constexpr std::int64_t StatementBytes = 1'048'576;    // longest statement text one call may send
constexpr std::int64_t TranslatedBytes = 4'194'304;   // longest statement the engine prepares
constexpr std::int64_t ValueBytes = 16'777'216;       // longest text or binary value, or stored row
constexpr std::int64_t ResultBytes = 134'217'728;     // largest result set one call may return
constexpr std::int64_t HeapBytes = 268'435'456;       // memory the engine may hold in all
constexpr std::int64_t ExpressionDepth = 1'000;       // deepest nesting of an expression
constexpr std::int64_t TriggerDepth = 10;             // deepest chain of triggers firing triggers
constexpr std::int64_t CachedStatementBytes = 65'536; // longest ad-hoc text kept prepared for reuse
constexpr std::int64_t FreeRefusals = 4;              // refused password checks of a user ID before it waits
constexpr std::int64_t FirstWaitSeconds = 30;         // the first wait; each further refusal doubles it
constexpr std::int64_t LongestWaitSeconds = 900;      // the longest wait
} // namespace tavrix::server::Limit

-- Who changed what, and when: one row per change of a result, a verification,
-- a cancellation, an assessment, a receipt's take-up, a ward request, a
-- template, the default radiologist, and per refused log-in. The server
-- writes it in the same transaction as the change (the audit triggers);
-- workstations only read it. Digest chains each row to the one before it, so
-- a row changed, removed or slipped in behind the server's back shows.
CREATE TABLE RADIOLOGY..tbMRIAuditTrail (
    AuditID      INTEGER NOT NULL PRIMARY KEY,  -- the chain's order, from 1
    EventDate    DATETIME NOT NULL,             -- the server's clock
    UserID       TEXT COLLATE NOCASE,           -- who was logged in on the connection
    EmployeeID   TEXT COLLATE NOCASE,
    Workstation  TEXT,                          -- the workstation's host name
    EventKind    TEXT NOT NULL,
    RecordNum    TEXT COLLATE NOCASE,           -- request, slip, assessment, receipt, ...
    IDNum        TEXT COLLATE NOCASE,           -- the admission or OPD number
    Before       TEXT,
    After        TEXT,
    Digest       TEXT NOT NULL                  -- SHA-256 of the previous row's digest and this row
);
CREATE INDEX RADIOLOGY..ixAuditRecord ON RADIOLOGY..tbMRIAuditTrail(RecordNum, AuditID);
CREATE INDEX RADIOLOGY..ixAuditDate ON RADIOLOGY..tbMRIAuditTrail(EventDate);

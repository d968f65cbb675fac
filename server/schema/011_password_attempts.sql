-------------------------------------------------------------------------------
-- PASSWORD: refused password checks
-------------------------------------------------------------------------------
-- The server's own count of each user ID's refused password checks in a row
-- (the log-in and the edit-rights check together), so that a script guessing
-- passwords gains nothing over the log-in dialog. Workstations cannot read or
-- change it. A row is kept for any user ID typed, known or not, so that the
-- waits tell nothing about which user IDs exist.
CREATE TABLE PASSWORD..tbPasswordAttempt (
    UserID       TEXT PRIMARY KEY COLLATE NOCASE, -- the user ID as typed
    Matched      INTEGER NOT NULL DEFAULT 0,      -- 1 when the last check passed
    Refusals     INTEGER NOT NULL DEFAULT 0,      -- refused checks since the last one that passed
    LockedUntil  DATETIME,                        -- no check of this user ID before then
    LastAttempt  DATETIME NOT NULL                -- when the last check ran
);

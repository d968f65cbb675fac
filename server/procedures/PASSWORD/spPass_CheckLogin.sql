-- PASSWORD..spPass_CheckLogin
-- Checks a user's log-in. The password arrives scrambled and is compared with
-- the stored salted hash; the server never keeps it in a form that can be read back.
-- Refused checks of a user ID in a row are counted together with the edit-rights
-- check (RADIOLOGY..spMRI_CheckIfCanVerify): from the fifth on, the user ID waits
-- 30 seconds, then twice as long after each further refusal, 15 minutes at most,
-- and an attempt during the wait is refused at once (error 50000 saying how long
-- to wait). A log-in that passes clears the count and brings a hash of the older
-- form up to the current one.
-- @UserID: the user's log-in ID
-- @Password: the scrambled password
-- returns: EmployeeID, LastName, FirstName, MiddleName, Initial, Station, DeptCode, EmployeeName (no row: refused)

-- While the user ID waits, nothing is checked.
-- when: (SELECT LockedUntil FROM PASSWORD..tbPasswordAttempt WHERE UserID = @UserID) > getdate()
SELECT raise_error('Too many refused attempts for this user ID: try again in '
                   || CASE WHEN w.Secs <= 90
                           THEN w.Secs || CASE WHEN w.Secs = 1 THEN ' second.' ELSE ' seconds.' END
                           ELSE ((w.Secs + 59) / 60) || ' minutes.' END)
FROM (SELECT seconds_between(getdate(), LockedUntil) AS Secs
      FROM PASSWORD..tbPasswordAttempt WHERE UserID = @UserID) w;

-- Refusals a day old are forgotten.
DELETE FROM PASSWORD..tbPasswordAttempt
WHERE LastAttempt < add_seconds(getdate(), -86400) AND isnull(LockedUntil, '') < getdate();

INSERT INTO PASSWORD..tbPasswordAttempt (UserID, Matched, Refusals, LastAttempt)
VALUES (@UserID, 0, 0, getdate())
ON CONFLICT (UserID) DO NOTHING;

-- The one costly comparison with the stored hash, kept with the attempt. It
-- runs for an unknown user ID too, so that the answer takes as long.
UPDATE PASSWORD..tbPasswordAttempt
SET Matched = (SELECT CASE WHEN password_matches(@Password, m.PasswordSalt, m.PasswordHash) = 1
                            AND m.Active = 1 THEN 1 ELSE 0 END
               FROM (SELECT 1 AS One) t
               LEFT JOIN PASSWORD..tbPasswordMain m ON m.UserID = @UserID),
    LastAttempt = getdate()
WHERE UserID = @UserID;

UPDATE PASSWORD..tbPasswordAttempt
SET Refusals = CASE WHEN Matched = 1 THEN 0 ELSE Refusals + 1 END,
    LockedUntil = CASE WHEN Matched = 0 AND refusal_wait(Refusals + 1) > 0
                       THEN add_seconds(getdate(), refusal_wait(Refusals + 1)) END
WHERE UserID = @UserID;

-- A hash of an older form (or older parameters) is made anew while the password is known good.
UPDATE PASSWORD..tbPasswordMain SET PasswordSalt = new_salt()
WHERE UserID = @UserID AND password_is_current(PasswordHash) = 0
  AND EXISTS (SELECT 1 FROM PASSWORD..tbPasswordAttempt a WHERE a.UserID = @UserID AND a.Matched = 1);
UPDATE PASSWORD..tbPasswordMain SET PasswordHash = hash_password(@Password, PasswordSalt)
WHERE UserID = @UserID AND password_is_current(PasswordHash) = 0
  AND EXISTS (SELECT 1 FROM PASSWORD..tbPasswordAttempt a WHERE a.UserID = @UserID AND a.Matched = 1);

-- The connection now belongs to this user: the audit trail names them from here on.
SELECT remember_login(UserID, EmployeeID)
FROM PASSWORD..tbPasswordMain
WHERE UserID = @UserID AND Active = 1
  AND EXISTS (SELECT 1 FROM PASSWORD..tbPasswordAttempt a WHERE a.UserID = @UserID AND a.Matched = 1);

SELECT EmployeeID, LastName, FirstName, MiddleName, Initial, Station, DeptCode,
       FirstName || CASE WHEN isnull(MiddleName, '') <> '' THEN ' ' || substr(MiddleName, 1, 1) || '.' ELSE '' END
                 || ' ' || LastName AS EmployeeName
FROM PASSWORD..tbPasswordMain
WHERE UserID = @UserID AND Active = 1
  AND EXISTS (SELECT 1 FROM PASSWORD..tbPasswordAttempt a WHERE a.UserID = @UserID AND a.Matched = 1);

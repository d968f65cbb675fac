-- RADIOLOGY..spMRI_CheckIfCanVerify
-- The edit-rights check before a verified result is changed: an active user
-- who may verify results (CanVerify), with the right password, of the given
-- department (an empty department means any). The password arrives scrambled.
-- Any check without a row counts as a refusal of that user ID, together with
-- the log-in's (PASSWORD..spPass_CheckLogin): from the fifth in a row the user
-- ID waits, 30 seconds doubling to 15 minutes at most, and an attempt during
-- the wait is refused at once (error 50000 saying how long to wait).
-- @DeptCode: the department password code ('' for any department)
-- @UserID: the user's log-in ID
-- @Password: the scrambled password
-- returns: EmployeeID, VerifyName (no row: refused)

-- While the user ID waits, nothing is checked.
-- when: (SELECT LockedUntil FROM PASSWORD..tbPasswordAttempt WHERE UserID = @UserID) > getdate()
SELECT raise_error('Too many refused attempts for this user ID: try again in '
                   || CASE WHEN w.Secs <= 90
                           THEN w.Secs || CASE WHEN w.Secs = 1 THEN ' second.' ELSE ' seconds.' END
                           ELSE ((w.Secs + 59) / 60) || ' minutes.' END)
FROM (SELECT seconds_between(getdate(), LockedUntil) AS Secs
      FROM PASSWORD..tbPasswordAttempt WHERE UserID = @UserID) w;

INSERT INTO PASSWORD..tbPasswordAttempt (UserID, Matched, Refusals, LastAttempt)
VALUES (@UserID, 0, 0, getdate())
ON CONFLICT (UserID) DO NOTHING;

-- The one costly comparison with the stored hash, kept with the attempt. It
-- runs for an unknown user ID too, so that the answer takes as long.
UPDATE PASSWORD..tbPasswordAttempt
SET Matched = (SELECT CASE WHEN password_matches(@Password, m.PasswordSalt, m.PasswordHash) = 1
                            AND m.Active = 1 AND m.CanVerify = 1
                            AND (@DeptCode = '' OR m.DeptCode = @DeptCode) THEN 1 ELSE 0 END
               FROM (SELECT 1 AS One) t
               LEFT JOIN PASSWORD..tbPasswordMain m ON m.UserID = @UserID),
    LastAttempt = getdate()
WHERE UserID = @UserID;

UPDATE PASSWORD..tbPasswordAttempt
SET Refusals = CASE WHEN Matched = 1 THEN 0 ELSE Refusals + 1 END,
    LockedUntil = CASE WHEN Matched = 0 AND refusal_wait(Refusals + 1) > 0
                       THEN add_seconds(getdate(), refusal_wait(Refusals + 1)) END
WHERE UserID = @UserID;

SELECT EmployeeID,
       FirstName || CASE WHEN isnull(MiddleName, '') <> '' THEN ' ' || substr(MiddleName, 1, 1) || '.' ELSE '' END
                 || ' ' || LastName AS VerifyName
FROM PASSWORD..tbPasswordMain
WHERE UserID = @UserID AND Active = 1
  AND EXISTS (SELECT 1 FROM PASSWORD..tbPasswordAttempt a WHERE a.UserID = @UserID AND a.Matched = 1);

-- RADIOLOGY..spMRI_MayVerify
-- Whether a user may verify results: an active user with the verify right.
-- The verification list asks before it opens a result to verify.
-- @EmployeeID: the user's employee code
-- returns: MayVerify (1 or 0)
SELECT CASE WHEN EXISTS (SELECT 1 FROM PASSWORD..tbPasswordMain
                         WHERE EmployeeID = @EmployeeID AND Active = 1 AND CanVerify = 1)
            THEN 1 ELSE 0 END AS MayVerify;

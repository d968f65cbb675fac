-- RADIOLOGY..spMRI_CheckIfCanVerify
-- The department server's own form of the edit-rights check: the check runs in
-- tavrix_check_password with the owner's rights (the workstations' role may
-- neither read the password hashes nor touch the attempt count). Same
-- arguments, columns, refusals and waits as the embedded server's.
-- @DeptCode: the department password code ('' for any department)
-- @UserID: the user's log-in ID
-- @Password: the scrambled password
-- returns: EmployeeID, VerifyName (no row: refused)
SELECT m.EmployeeID,
       m.FirstName || CASE WHEN isnull(m.MiddleName, '') <> '' THEN ' ' || substr(m.MiddleName, 1, 1) || '.' ELSE '' END
                   || ' ' || m.LastName AS VerifyName
FROM (SELECT tavrix_check_password(@UserID, @Password, @DeptCode, 1, 0) AS Passed) c
JOIN PASSWORD..tbPasswordMain m ON c.Passed = 1 AND m.UserID = @UserID AND m.Active = 1;

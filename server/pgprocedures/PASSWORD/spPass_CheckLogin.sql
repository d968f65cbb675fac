-- PASSWORD..spPass_CheckLogin
-- The department server's own form of the log-in check: the check itself runs
-- in tavrix_check_password with the owner's rights, since the workstations'
-- role may neither read the password hashes nor touch the attempt count.
-- Same arguments, columns, refusals and waits as the embedded server's.
-- @UserID: the user's log-in ID
-- @Password: the scrambled password
-- returns: EmployeeID, LastName, FirstName, MiddleName, Initial, Station, DeptCode, EmployeeName (no row: refused)
SELECT m.EmployeeID, m.LastName, m.FirstName, m.MiddleName, m.Initial, m.Station, m.DeptCode,
       m.FirstName || CASE WHEN isnull(m.MiddleName, '') <> '' THEN ' ' || substr(m.MiddleName, 1, 1) || '.' ELSE '' END
                   || ' ' || m.LastName AS EmployeeName
FROM (SELECT tavrix_check_password(@UserID, @Password, '', 0, 1) AS Passed) c
JOIN PASSWORD..tbPasswordMain m ON c.Passed = 1 AND m.UserID = @UserID AND m.Active = 1;

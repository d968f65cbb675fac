-- PASSWORD..spPass_GetUserName
-- An employee's name by employee code, also of one no longer active (a
-- verifier stays named on the results they verified).
-- @EmployeeID: employee code
-- returns: LastName, FirstName, MiddleName (no row when there is no such employee)
SELECT LastName, isnull(FirstName, '') AS FirstName, isnull(MiddleName, '') AS MiddleName
FROM PASSWORD..tbPasswordMain
WHERE EmployeeID = trim(@EmployeeID);

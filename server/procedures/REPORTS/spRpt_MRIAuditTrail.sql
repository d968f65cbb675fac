-- REPORTS..spRpt_MRIAuditTrail
-- The audit trail over a span of days, oldest first: when, what, which record,
-- who (user ID, employee and name) and where, and what the change left
-- (what an event removed, when it left nothing). Optionally one user, one
-- kind of event, one record (request, slip, assessment, receipt). Both days
-- whole; a date that cannot be read is refused.
-- @FirstDay: the first day, mm/dd/yyyy
-- @LastDay: the last day, mm/dd/yyyy
-- @UserID = '': only this user's events; '' for everybody
-- @EventKind = '': only events of this kind; '' for every kind
-- @RecordNum = '': only the events of this record; '' for all
-- returns: AuditID, EventDate, EventKind, RecordNum, IDNum, UserID, EmployeeID, EmployeeName, Workstation, Details
-- when: parse_date(@FirstDay) IS NULL OR parse_date(@LastDay) IS NULL
SELECT raise_error('The audit trail report needs a first and a last day as mm/dd/yyyy: "' || coalesce(@FirstDay, '')
                   || '" to "' || coalesce(@LastDay, '') || '" cannot be read as dates.');
SELECT t.AuditID, t.EventDate, t.EventKind, t.RecordNum, t.IDNum, t.UserID, t.EmployeeID,
       coalesce((SELECT e.FirstName || ' ' || e.LastName FROM PASSWORD..tbPasswordMain e
                 WHERE e.EmployeeID = t.EmployeeID), '') AS EmployeeName,
       t.Workstation,
       substr(replace(CASE WHEN t.After <> '' THEN t.After ELSE t.Before END, char(10), ' / '), 1, 200) AS Details
FROM RADIOLOGY..tbMRIAuditTrail t
WHERE t.EventDate >= parse_date(@FirstDay) AND t.EventDate < datetime(parse_date(@LastDay), '+1 day')
  AND (@UserID = '' OR t.UserID = @UserID)
  AND (@EventKind = '' OR t.EventKind = @EventKind)
  AND (@RecordNum = '' OR t.RecordNum = @RecordNum)
ORDER BY t.AuditID;

-- REPORTS..spRpt_MRIMonthly
-- The monthly transaction report: every line of the span that was not
-- cancelled, in the department's four kinds of charges (MI examinations, MD
-- readers' fees, MS supplies, MZ medicines), department by department in that
-- order, then as charged. The span is of the lines' transaction dates, both
-- days whole; a date that cannot be read is refused.
-- @StartDate: the first day, mm/dd/yyyy
-- @EndDate: the last day, mm/dd/yyyy
-- returns: RevenueID, Department, TransDate, RefNum, RequestNum, PatientName, HospNum, IDNum, PatientType, ItemID, Description, Quantity, Amount
-- when: parse_date(@StartDate) IS NULL OR parse_date(@EndDate) IS NULL
SELECT raise_error('The monthly report needs a first and a last day as mm/dd/yyyy: "' || coalesce(@StartDate, '') || '" to "' || coalesce(@EndDate, '') || '" cannot be read as dates.');
SELECT q.RevenueID, q.RevenueID || '-' || coalesce(rc.ItemName, q.RevenueID) AS Department,
       q.TransDate, q.RefNum, q.RequestNum,
       coalesce(m.LastName || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, ''), q.HospNum) AS PatientName,
       q.HospNum, q.IDNum, q.PatientType, q.ItemID, coalesce(q.Description, '') AS Description,
       q.Quantity, q.Amount
FROM RADIOLOGY..tbMRIRequest q
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = q.HospNum
LEFT JOIN BUILD_FILE..tbCoRevenueCode rc ON rc.RevenueID = q.RevenueID
WHERE q.RevenueID IN ('MI', 'MD', 'MS', 'MZ') AND q.Status <> 'R'
  AND q.TransDate >= parse_date(@StartDate) AND q.TransDate < date(parse_date(@EndDate), '+1 day')
ORDER BY CASE q.RevenueID WHEN 'MI' THEN 1 WHEN 'MD' THEN 2 WHEN 'MS' THEN 3 ELSE 4 END,
         q.TransDate, q.RequestNum;

-- REPORTS..spRpt_MRIAudit
-- The audit report: every line the department charged in a span of days,
-- cancelled ones too: who charged it, who cancelled it and when, and what it
-- left on the patient's bill (charges less reversals; nothing for cash
-- patients, who paid at the cashier). The department's lines are its
-- examinations and the readers' fees (MD), supplies (MS) and medicines (MZ)
-- charged with them. The span is of the lines' transaction dates, both days
-- whole; a date that cannot be read is refused.
-- @StartDate: the first day, mm/dd/yyyy
-- @EndDate: the last day, mm/dd/yyyy
-- @RevenueID: the department (MI)
-- returns: TransDate, RefNum, RequestNum, RevenueID, PatientName, PatientType, ItemID, Description, Amount, EncoderName, Status, State, Cancelled, CancelledByName, CancelDate, CancelledAmount, NetAmount, NetOnBill
-- when: parse_date(@StartDate) IS NULL OR parse_date(@EndDate) IS NULL
SELECT raise_error('The audit report needs a first and a last day as mm/dd/yyyy: "' || coalesce(@StartDate, '') || '" to "' || coalesce(@EndDate, '') || '" cannot be read as dates.');
SELECT q.TransDate, q.RefNum, q.RequestNum, q.RevenueID,
       coalesce(m.LastName || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, ''), q.HospNum) AS PatientName,
       q.PatientType, q.ItemID, coalesce(q.Description, '') AS Description, q.Amount,
       coalesce(enc.FirstName || ' ' || enc.LastName, q.UserID, '') AS EncoderName,
       q.Status,
       CASE WHEN q.Status = 'R' THEN 'CANCELLED'
            WHEN q.RevenueID <> @RevenueID THEN 'POSTED'
            WHEN q.Status = 'W' THEN 'WAITING' WHEN q.Status = 'X' THEN 'RESULT SAVED'
            WHEN q.Status = 'Y' THEN 'VERIFIED' ELSE q.Status END AS State,
       CASE WHEN q.Status = 'R' THEN 'Y' ELSE '' END AS Cancelled,
       CASE WHEN q.Status = 'R' THEN coalesce(can.FirstName || ' ' || can.LastName, q.CancelledBy, '') ELSE '' END AS CancelledByName,
       CASE WHEN q.Status = 'R' THEN q.CancelDate END AS CancelDate,
       CASE WHEN q.Status = 'R' THEN q.Amount ELSE 0 END AS CancelledAmount,
       CASE WHEN q.Status = 'R' THEN 0 ELSE q.Amount END AS NetAmount,
       CASE WHEN q.PatientType IN ('I', 'O')
            THEN coalesce((SELECT sum(c.Amount) FROM BILLING..tbPatientCharges c WHERE c.RequestNum = q.RequestNum), 0)
       END AS NetOnBill
FROM RADIOLOGY..tbMRIRequest q
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = q.HospNum
LEFT JOIN PASSWORD..tbPasswordMain enc ON enc.EmployeeID = q.UserID
LEFT JOIN PASSWORD..tbPasswordMain can ON can.EmployeeID = q.CancelledBy
WHERE q.RevenueID IN (@RevenueID, 'MD', 'MS', 'MZ')
  AND q.TransDate >= parse_date(@StartDate) AND q.TransDate < date(parse_date(@EndDate), '+1 day')
ORDER BY q.TransDate, q.RefNum, q.RequestNum;

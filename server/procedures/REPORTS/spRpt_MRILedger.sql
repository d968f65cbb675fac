-- REPORTS..spRpt_MRILedger
-- The patient's MRI ledger as the user last prepared it with
-- RADIOLOGY..spMRI_Ledger, in date order with the balance after each line.
-- The patient's name and numbers come along for a heading the screen did not give.
-- @UserID: employee code of the user printing
-- returns: TransDate, RefNum, RequestNum, RevenueID, ItemID, Description, Quantity, Amount, Entry, Reversal, Balance, PatientType, IDNum, HospNum, PatientName
SELECT l.TransDate, l.RefNum, l.RequestNum, l.RevenueID, l.ItemID, l.Description, l.Quantity, l.Amount, l.Entry,
       CASE WHEN l.Entry = 'REVERSAL' THEN 'Y' ELSE '' END AS Reversal,
       sum(l.Amount) OVER (ORDER BY l.TransDate, l.LineID ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS Balance,
       l.PatientType, l.IDNum, l.HospNum,
       coalesce(m.LastName || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, ''), l.HospNum) AS PatientName
FROM REPORTS..tbMRILedger l
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = l.HospNum
WHERE l.UserID = @UserID
ORDER BY l.TransDate, l.LineID;

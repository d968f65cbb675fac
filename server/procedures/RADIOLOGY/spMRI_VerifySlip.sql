-- RADIOLOGY..spMRI_VerifySlip
-- Everything a charge slip holds, for the clerk to check a printed slip:
-- every line, cancelled ones too, examinations first, with its state in
-- words, then the patient, the admission or OPD number, when it was charged
-- and who charged it. Blanks around the slip number are ignored.
-- @RefNum: charge slip number as typed
-- returns: Request #, Code, Description, Qty, Amount, Status, Patient, Adm./OPD #, Date, Encoder (no row for an unknown slip)
SELECT r.RequestNum AS "Request #", r.ItemID AS "Code", coalesce(r.Description, '') AS "Description",
       r.Quantity AS "Qty", printf('%.2f', r.Amount) AS "Amount",
       CASE WHEN r.Status = 'R' THEN 'CANCELLED'
            WHEN r.RevenueID <> 'MI' THEN 'CHARGED'
            WHEN r.Status = 'W' THEN 'WAITING FOR RESULT'
            WHEN r.Status = 'X' THEN 'RESULT SAVED'
            WHEN r.Status = 'Y' THEN 'RESULT VERIFIED'
            ELSE r.Status END AS "Status",
       m.LastName || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, '') AS "Patient",
       r.IDNum AS "Adm./OPD #", r.TransDate AS "Date",
       coalesce(e.FirstName || ' ' || e.LastName, r.UserID, '') AS "Encoder"
FROM RADIOLOGY..tbMRIRequest r
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = r.HospNum
LEFT JOIN PASSWORD..tbPasswordMain e ON e.EmployeeID = r.UserID
WHERE r.RefNum = trim(@RefNum)
ORDER BY CASE r.RevenueID WHEN 'MI' THEN 0 WHEN 'MD' THEN 1 WHEN 'MS' THEN 2 WHEN 'MZ' THEN 3 ELSE 4 END,
         r.RequestNum;

-- RADIOLOGY..spRadio_LoadDischargeNotice
-- The discharge notices the department has to answer, newest first: those
-- of patients it charged during the admission (a line not cancelled), not
-- cleared yet, and, while the patient has not left, those it cleared already
-- (ClearDate is empty until the department clears the patient).
-- @RevenueID: the department
-- returns: PatientName, RoomID, IDNum, DischargeNurse, NoticeDate, ClearDate, HospNum, UserID
SELECT m.LastName || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, '') AS PatientName,
       coalesce(p.RoomID, '') AS RoomID, n.IDNum, coalesce(n.DischargeNurse, '') AS DischargeNurse,
       n.NoticeDate, c.ClearDate, p.HospNum, c.UserID
FROM PATIENT_DATA..tbDischargeNotice n
JOIN PATIENT_DATA..tbPatient p ON p.IDNum = n.IDNum
JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum
LEFT JOIN RADIOLOGY..tbDischargeClearance c ON c.IDNum = n.IDNum AND c.RevenueID = @RevenueID
WHERE EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIRequest r WHERE r.IDNum = n.IDNum AND r.Status <> 'R')
  AND (c.IDNum IS NULL OR p.DcrDate IS NULL)
ORDER BY n.NoticeDate DESC, n.IDNum;

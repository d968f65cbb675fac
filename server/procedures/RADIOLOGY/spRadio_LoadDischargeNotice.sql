-- RADIOLOGY..spRadio_LoadDischargeNotice
-- The discharge notices the department has to answer, newest first: those
-- of patients it charged during the admission or registration (a line not
-- cancelled), not cleared yet, and, while the patient has not left, those it
-- cleared already (ClearDate is empty until the department clears the
-- patient). Out-patients' notices show the room as OPD.
-- @RevenueID: the department
-- returns: PatientName, RoomID, IDNum, DischargeNurse, NoticeDate, ClearDate, HospNum, UserID
SELECT coalesce(m.LastName || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, ''), '') AS PatientName,
       CASE WHEN p.IDNum IS NOT NULL THEN coalesce(p.RoomID, '') WHEN o.IdNum IS NOT NULL THEN 'OPD' ELSE '' END AS RoomID,
       n.IDNum, coalesce(n.DischargeNurse, '') AS DischargeNurse, n.NoticeDate, c.ClearDate,
       coalesce(p.HospNum, o.HospNum, '') AS HospNum, c.UserID
FROM PATIENT_DATA..tbDischargeNotice n
LEFT JOIN PATIENT_DATA..tbPatient p ON p.IDNum = n.IDNum
LEFT JOIN PATIENT_DATA..tbOutPatient o ON o.IdNum = n.IDNum
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = coalesce(p.HospNum, o.HospNum)
LEFT JOIN RADIOLOGY..tbDischargeClearance c ON c.IDNum = n.IDNum AND c.RevenueID = @RevenueID
WHERE EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIRequest r WHERE r.IDNum = n.IDNum AND r.Status <> 'R')
  AND (c.IDNum IS NULL OR coalesce(p.DcrDate, o.DcrDate) IS NULL)
ORDER BY n.NoticeDate DESC, n.IDNum;

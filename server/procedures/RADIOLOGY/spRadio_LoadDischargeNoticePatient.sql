-- RADIOLOGY..spRadio_LoadDischargeNoticePatient
-- One discharge notice with the patient, the admission and the department's
-- clearance: UserID, ClearDate and ClearRemarks are empty (NULL) until the
-- department clears the patient; then UserID reads "(code) name" of who
-- cleared, as the clearance screen shows the user about to clear. Remarks
-- stored with backquotes read back with apostrophes. An out-patient's notice
-- gives the registration's date and OPD as the room.
-- @IDNum: admission number
-- @RevenueID: the department
-- returns: LastName, FirstName, MiddleName, HospNum, IDNum, AdmDate, RoomID, Doctor, NoticeDate, OrderedDate, DischargeNurse, Remarks, UserID, ClearDate, ClearRemarks (no row when the admission has no notice)
SELECT coalesce(m.LastName, '') AS LastName, coalesce(m.FirstName, '') AS FirstName,
       coalesce(m.MiddleName, '') AS MiddleName, coalesce(p.HospNum, o.HospNum, '') AS HospNum, n.IDNum,
       coalesce(p.AdmDate, o.AdmDate) AS AdmDate,
       CASE WHEN p.IDNum IS NOT NULL THEN coalesce(p.RoomID, '') WHEN o.IdNum IS NOT NULL THEN 'OPD' ELSE '' END AS RoomID,
       CASE WHEN d.DoctorID IS NULL THEN '' ELSE 'DR. ' || coalesce(d.FirstName, '') || ' ' || d.LastName END AS Doctor,
       n.NoticeDate, n.OrderedDate, coalesce(n.DischargeNurse, '') AS DischargeNurse,
       replace(coalesce(n.Remarks, ''), '`', '''') AS Remarks,
       CASE WHEN c.IDNum IS NULL THEN NULL
            ELSE '(' || coalesce(c.UserID, '') || ') '
                 || coalesce(e.FirstName || CASE WHEN coalesce(e.MiddleName, '') <> '' THEN ' ' || substr(e.MiddleName, 1, 1) || '.' ELSE '' END
                             || ' ' || e.LastName, '') END AS UserID,
       c.ClearDate,
       CASE WHEN c.IDNum IS NULL THEN NULL ELSE replace(coalesce(c.ClearRemarks, ''), '`', '''') END AS ClearRemarks
FROM PATIENT_DATA..tbDischargeNotice n
LEFT JOIN PATIENT_DATA..tbPatient p ON p.IDNum = n.IDNum
LEFT JOIN PATIENT_DATA..tbOutPatient o ON o.IdNum = n.IDNum
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = coalesce(p.HospNum, o.HospNum)
LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = coalesce(p.AttendingDrID, o.DoctorID)
LEFT JOIN RADIOLOGY..tbDischargeClearance c ON c.IDNum = n.IDNum AND c.RevenueID = @RevenueID
LEFT JOIN PASSWORD..tbPasswordMain e ON e.EmployeeID = c.UserID
WHERE n.IDNum = trim(@IDNum);

-- REPORTS..spRpt_RequestForm
-- The printed request form of a ward's or clinic's MRI request: one row per
-- exam asked for under the request's reference, with the patient, the
-- requesting doctor and nurse, when it was sent and the ward's remarks
-- (backquotes read back as apostrophes). Revoked and already charged exams
-- are listed with their state (empty while pending), so a reprint says what
-- became of them.
-- @PatientKey: the admission or OPD number
-- @Reference: the request's reference
-- @RevenueID = 'MI': the department the request was sent to
-- returns: RequestID, HospNum, IDNum, PatientType, PatientClass, KeyLabel, PatientName, Sex, Age, BirthDate, RoomID, Station, DoctorName, RequestingNurse, RequestDate, Reference, ItemID, Exam, Quantity, Remarks, State (no row when no such request was sent)
SELECT n.RequestID, n.HospNum, n.IDNum, n.PatientType,
       CASE WHEN n.PatientType = 'I' THEN 'IN-PATIENT' ELSE 'OUT-PATIENT' END AS PatientClass,
       CASE WHEN n.PatientType = 'I' THEN 'Admission No.' ELSE 'OPD No.' END AS KeyLabel,
       m.LastName || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, '') AS PatientName,
       CASE coalesce(m.Sex, '') WHEN 'M' THEN 'Male' WHEN 'F' THEN 'Female' ELSE '' END AS Sex,
       coalesce(CAST(age_years(m.BirthDate) AS TEXT), m.Age, '') AS Age,
       m.BirthDate,
       CASE WHEN n.PatientType = 'I' THEN coalesce(p.RoomID, '') ELSE 'OPD' END AS RoomID,
       CASE WHEN n.PatientType = 'I' THEN coalesce(s.Station, '') ELSE 'OUT-PATIENT DEPARTMENT' END AS Station,
       CASE WHEN d.DoctorID IS NULL THEN '' ELSE 'DR. ' || coalesce(d.FirstName, '') || ' ' || d.LastName END AS DoctorName,
       coalesce(n.RequestingNurse, '') AS RequestingNurse,
       n.RequestDate, coalesce(n.RequestRef, '') AS Reference,
       n.ItemID, coalesce(e.OtherRevenue, n.ItemID) AS Exam, n.Quantity,
       replace(coalesce(n.Remarks, ''), '`', '''') AS Remarks,
       CASE n.Status WHEN 'P' THEN '' WHEN 'S' THEN 'CHARGED' WHEN 'R' THEN 'REVOKED' ELSE n.Status END AS State
FROM RADIOLOGY..tbNurseRequest n
JOIN PATIENT_DATA..tbMaster m ON m.HospNum = n.HospNum
LEFT JOIN BUILD_FILE..tbCoOtherRevenue e ON e.OtherRevenueID = n.ItemID
LEFT JOIN PATIENT_DATA..tbPatient p ON n.PatientType = 'I' AND p.IDNum = n.IDNum
LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID
LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID
LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = n.DoctorID
WHERE n.IDNum = trim(@PatientKey) AND coalesce(n.RequestRef, '') = trim(@Reference)
  AND n.RevenueID = coalesce(nullif(trim(@RevenueID), ''), 'MI')
ORDER BY n.RequestID;

-- REPORTS..spRpt_MRILogbook
-- The MRI logbook: every examination of a span of days that was not
-- cancelled, of in-patients (type I) or else of out-patients and cash
-- patients, in the order it was charged, with the radiologist and film file
-- number once a result is stored. The span is of the lines' transaction
-- dates, both days whole; a date that cannot be read is refused.
-- @StartDate: the first day, mm/dd/yyyy
-- @EndDate: the last day, mm/dd/yyyy
-- @PatientType: I for in-patients; anything else for out-patients and cash patients
-- returns: TransDate, RefNum, RequestNum, PatientName, HospNum, IDNum, PatientType, PatientClass, RoomID, ItemID, Exam, DoctorName, RadiologistName, FileNum, Status, State
-- when: parse_date(@StartDate) IS NULL OR parse_date(@EndDate) IS NULL
SELECT raise_error('The logbook needs a first and a last day as mm/dd/yyyy: "' || coalesce(@StartDate, '') || '" to "' || coalesce(@EndDate, '') || '" cannot be read as dates.');
SELECT q.TransDate, q.RefNum, q.RequestNum,
       coalesce(m.LastName || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, ''), q.HospNum) AS PatientName,
       q.HospNum, q.IDNum, q.PatientType,
       CASE q.PatientType WHEN 'I' THEN 'IN' WHEN 'O' THEN 'OPD' ELSE 'CASH' END AS PatientClass,
       coalesce(q.RoomID, '') AS RoomID, q.ItemID, coalesce(q.Description, q.ItemID) AS Exam,
       coalesce('DR. ' || d.FirstName || ' ' || d.LastName, '') AS DoctorName,
       coalesce('DR. ' || rad.FirstName || ' ' || rad.LastName, '') AS RadiologistName,
       coalesce(r.FileNum, '') AS FileNum, q.Status,
       CASE q.Status WHEN 'W' THEN 'WAITING' WHEN 'X' THEN 'RESULT SAVED' WHEN 'Y' THEN 'VERIFIED' ELSE q.Status END AS State
FROM RADIOLOGY..tbMRIRequest q
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = q.HospNum
LEFT JOIN RADIOLOGY..tbMRIResult r ON r.RequestNum = q.RequestNum
LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = q.DoctorID
LEFT JOIN BUILD_FILE..tbCoDoctor rad ON rad.DoctorID = r.RadCode
WHERE q.RevenueID = 'MI' AND q.Status <> 'R'
  AND q.TransDate >= parse_date(@StartDate) AND q.TransDate < date(parse_date(@EndDate), '+1 day')
  AND (CASE WHEN upper(coalesce(@PatientType, '')) = 'I' THEN q.PatientType = 'I'
            ELSE q.PatientType IN ('O', 'C') END)
ORDER BY q.TransDate, q.RequestNum;

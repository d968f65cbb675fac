-- REPORTS..spRpt_OutDaily
-- The out-patient daily census: the day's MRI examinations of registered
-- out-patients and cash patients, cancelled ones left out, as charged. The
-- number shown is the OPD number of an out-patient and the official receipt
-- of a cash patient. A date that cannot be read is refused.
-- @ReportDate: the day, mm/dd/yyyy
-- returns: TransDate, RefNum, RequestNum, PatientName, HospNum, PatientType, PatientClass, KeyNumber, ItemID, Exam, DoctorName, Quantity, Amount, State
-- when: parse_date(@ReportDate) IS NULL
SELECT raise_error('The daily census date "' || coalesce(@ReportDate, '') || '" is not a date (mm/dd/yyyy).');
SELECT q.TransDate, q.RefNum, q.RequestNum,
       coalesce(m.LastName || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, ''), q.HospNum) AS PatientName,
       q.HospNum, q.PatientType,
       CASE q.PatientType WHEN 'O' THEN 'OPD' ELSE 'CASH' END AS PatientClass,
       CASE q.PatientType WHEN 'O' THEN q.IDNum ELSE q.RefNum END AS KeyNumber,
       q.ItemID, coalesce(q.Description, q.ItemID) AS Exam,
       coalesce('DR. ' || d.FirstName || ' ' || d.LastName, '') AS DoctorName,
       q.Quantity, q.Amount,
       CASE q.Status WHEN 'W' THEN 'WAITING' WHEN 'X' THEN 'RESULT SAVED' WHEN 'Y' THEN 'VERIFIED' ELSE q.Status END AS State
FROM RADIOLOGY..tbMRIRequest q
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = q.HospNum
LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = q.DoctorID
WHERE q.RevenueID = 'MI' AND q.PatientType IN ('O', 'C') AND q.Status <> 'R'
  AND q.TransDate >= parse_date(@ReportDate) AND q.TransDate < date(parse_date(@ReportDate), '+1 day')
ORDER BY q.TransDate, q.RequestNum;

-- REPORTS..spRpt_DoctorsContribution
-- The doctors' contribution report: the examinations of a span of days that
-- each requesting doctor sent to the department, cancelled ones left out,
-- doctor by doctor in the order of their names. Exams without a requesting
-- doctor come last. The span is of the lines' transaction dates, both days
-- whole; a date that cannot be read is refused.
-- @StartDate: the first day, mm/dd/yyyy
-- @EndDate: the last day, mm/dd/yyyy
-- @RevenueID: the department of the examinations (MI)
-- returns: DoctorID, DoctorName, TransDate, RefNum, RequestNum, PatientName, PatientType, ItemID, Exam, Amount
-- when: parse_date(@StartDate) IS NULL OR parse_date(@EndDate) IS NULL
SELECT raise_error('The doctors'' contribution report needs a first and a last day as mm/dd/yyyy: "' || coalesce(@StartDate, '') || '" to "' || coalesce(@EndDate, '') || '" cannot be read as dates.');
SELECT coalesce(q.DoctorID, '') AS DoctorID,
       coalesce('DR. ' || d.FirstName || ' ' || d.LastName,
                CASE WHEN coalesce(q.DoctorID, '') = '' THEN 'NO REQUESTING DOCTOR' ELSE 'DOCTOR ' || q.DoctorID END) AS DoctorName,
       q.TransDate, q.RefNum, q.RequestNum,
       coalesce(m.LastName || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, ''), q.HospNum) AS PatientName,
       q.PatientType, q.ItemID, coalesce(q.Description, q.ItemID) AS Exam, q.Amount
FROM RADIOLOGY..tbMRIRequest q
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = q.HospNum
LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = q.DoctorID
WHERE q.RevenueID = @RevenueID AND q.Status <> 'R'
  AND q.TransDate >= parse_date(@StartDate) AND q.TransDate < date(parse_date(@EndDate), '+1 day')
ORDER BY CASE WHEN d.DoctorID IS NULL THEN 1 ELSE 0 END, d.LastName, d.FirstName, coalesce(q.DoctorID, ''),
         q.TransDate, q.RequestNum;

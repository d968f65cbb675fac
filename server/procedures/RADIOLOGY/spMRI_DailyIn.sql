-- RADIOLOGY..spMRI_DailyIn
-- Prepares the in-patient daily census of one user: replaces the user's rows
-- of REPORTS..tbMRIDailyIn with the day's MRI examinations of admitted
-- patients (cancelled ones left out), each with the station of its room. A
-- date that cannot be read is refused, and the user's earlier rows stay.
-- @ReportDate: the day, mm/dd/yyyy
-- @UserID: employee code of the user printing
-- returns: Lines (how many rows were prepared)
-- when: parse_date(@ReportDate) IS NULL
SELECT raise_error('The daily census date "' || coalesce(@ReportDate, '') || '" is not a date (mm/dd/yyyy).');
-- when: trim(coalesce(@UserID, '')) = ''
SELECT raise_error('The daily census is prepared for a user: no employee code was given.');
DELETE FROM REPORTS..tbMRIDailyIn WHERE UserID = @UserID;
INSERT INTO REPORTS..tbMRIDailyIn (UserID, ReportDate, RequestNum, RefNum, TransDate, HospNum, IDNum, PatientName,
                                   RoomID, StationID, Station, ItemID, Exam, DoctorName, Quantity, Amount, Status,
                                   State, EncoderName, PreparedDate)
SELECT @UserID, date(parse_date(@ReportDate)), q.RequestNum, q.RefNum, q.TransDate, q.HospNum, q.IDNum,
       coalesce(m.LastName || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, ''), q.HospNum),
       coalesce(q.RoomID, ''), coalesce(rm.StationID, ''), coalesce(st.Station, 'NO STATION'),
       q.ItemID, coalesce(q.Description, q.ItemID),
       coalesce('DR. ' || d.FirstName || ' ' || d.LastName, ''),
       q.Quantity, q.Amount, q.Status,
       CASE q.Status WHEN 'W' THEN 'WAITING' WHEN 'X' THEN 'RESULT SAVED' WHEN 'Y' THEN 'VERIFIED' ELSE q.Status END,
       coalesce(e.FirstName || ' ' || e.LastName, q.UserID, ''),
       getdate()
FROM RADIOLOGY..tbMRIRequest q
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = q.HospNum
LEFT JOIN BUILD_FILE..tbCoRoom rm ON rm.RoomID = q.RoomID
LEFT JOIN BUILD_FILE..tbCoStation st ON st.StationID = rm.StationID
LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = q.DoctorID
LEFT JOIN PASSWORD..tbPasswordMain e ON e.EmployeeID = q.UserID
WHERE q.RevenueID = 'MI' AND q.PatientType = 'I' AND q.Status <> 'R'
  AND q.TransDate >= parse_date(@ReportDate) AND q.TransDate < date(parse_date(@ReportDate), '+1 day')
ORDER BY coalesce(st.Station, 'NO STATION'), q.TransDate, q.RequestNum;
SELECT count(*) AS Lines FROM REPORTS..tbMRIDailyIn WHERE UserID = @UserID;

-- The appointment book as the day list and the schedule report read it.

-- One booking with its patient, exam and clerk spelled out. TimeOfDay
-- ("hh:mm:ss", 24 hours) orders a day's bookings: ScheduleTime is kept as the
-- workstation shows it ("2:30:00 PM"), which does not sort.
CREATE VIEW RADIOLOGY..vwMRIScheduleBooking AS
SELECT s.SeqNum, s.RevenueID, s.ScheduleDate, coalesce(s.ScheduleTime, '') AS ScheduleTime,
       coalesce(substr(parse_date('01/01/2000 ' || s.ScheduleTime), 12), '') AS TimeOfDay,
       coalesce(s.HospNum, '') AS HospNum, coalesce(s.IDNum, '') AS IDNum, coalesce(s.RefNum, '') AS RefNum,
       coalesce(s.ExamID, '') AS ExamID, coalesce(o.OtherRevenue, '') AS Exam,
       coalesce(m.LastName, '') AS LastName, coalesce(m.FirstName, '') AS FirstName,
       coalesce(m.MiddleName, '') AS MiddleName,
       CASE WHEN m.HospNum IS NULL THEN ''
            ELSE m.LastName || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, '') END AS PatientName,
       ltrim(coalesce(', ' || nullif(trim(m.HouseStreet), ''), '') || coalesce(', ' || nullif(trim(m.Barangay), ''), '')
             || coalesce(', ' || nullif(trim(a.Town), ''), '') || coalesce(', ' || nullif(trim(a.Province), ''), ''),
             ', ') AS Address,
       coalesce(nullif(trim(m.Age), ''), CAST(age_years(m.BirthDate) AS TEXT), '') AS Age,
       coalesce(m.Sex, '') AS Sex,
       coalesce(s.UserID, '') AS UserID,
       coalesce(nullif(trim(coalesce(p.FirstName, '') || ' ' || coalesce(p.LastName, '')), ''), s.UserID, '') AS BookedBy
FROM RADIOLOGY..tbMRISchedule s
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = s.HospNum
LEFT JOIN BUILD_FILE..tbCoAddress a ON a.ZipCode = m.ZipCode
LEFT JOIN BUILD_FILE..tbCoOtherRevenue o ON o.OtherRevenueID = s.ExamID
LEFT JOIN PASSWORD..tbPasswordMain p ON p.EmployeeID = s.UserID;

-- A walk-in whose sex was never recorded, and more bookings: a third today
-- (9:00 AM, 10:00 AM and 2:00 PM, which do not sort as text), one of
-- yesterday and one of another department that the MRI book leaves out.
INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, TelNum, AccountNum) VALUES
 ('T000006', 'GALLARDO', 'NENITA', 'REYES', '', '1984-02-29 00:00:00', '1', '18 Rizal Street', 'Poblacion', '5028', NULL, NULL);

INSERT INTO RADIOLOGY..tbMRISchedule (RevenueID, ScheduleDate, ScheduleTime, HospNum, IDNum, RefNum, ExamID, UserID, CreatedDate) VALUES
 ('MI', date(getdate()), '10:00:00 AM', '000127', 'OPD260207', '', 'MRI011', 'E0103', datetime(getdate(), '-2 days')),
 ('MI', date(getdate(), '-1 days'), '1:30:00 PM', 'T000006', 'T000006', '', 'MRI018', 'E0101', datetime(getdate(), '-4 days')),
 ('CT', date(getdate()), '11:00:00 AM', '000124', 'OPD260204', '', 'CT001', 'E0101', datetime(getdate(), '-1 days'));

-- RADIOLOGY..spMRI_GetSchedule
-- The department's bookings of one day in time order. A date the server
-- cannot read (a two-digit year, say) is refused rather than shown as a day
-- without bookings.
-- @RevenueID: the department
-- @ScheduleDate: the day, m/d/yyyy
-- returns: Date, Time, Hosp. No., Adm. No., Patient Name, Exam ID, Exam, Booked By, Seq. No., Address, Age/Gender, Last Name, First Name, Middle Name
-- when: parse_date(@ScheduleDate) IS NULL
SELECT raise_error('The schedule date "' || @ScheduleDate || '" is not a date (m/d/yyyy).');
SELECT date(ScheduleDate) AS "Date", ScheduleTime AS "Time", HospNum AS "Hosp. No.", IDNum AS "Adm. No.",
       PatientName AS "Patient Name", ExamID AS "Exam ID", Exam, BookedBy AS "Booked By", SeqNum AS "Seq. No.",
       Address, Age || CASE WHEN Age <> '' AND Sex <> '' THEN ' / ' ELSE '' END || Sex AS "Age/Gender",
       LastName AS "Last Name", FirstName AS "First Name", MiddleName AS "Middle Name"
FROM RADIOLOGY..vwMRIScheduleBooking
WHERE RevenueID = @RevenueID
  AND ScheduleDate >= date(parse_date(@ScheduleDate))
  AND ScheduleDate < date(parse_date(@ScheduleDate), '+1 day')
ORDER BY TimeOfDay, SeqNum;

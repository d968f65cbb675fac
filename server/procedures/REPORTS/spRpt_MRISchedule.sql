-- REPORTS..spRpt_MRISchedule
-- The department's bookings of a period, by day and time, for the schedule
-- report. A start after the end gives no rows.
-- @RevenueID: the department
-- @StartDate: the first day, mm/dd/yyyy
-- @EndDate: the last day, mm/dd/yyyy
-- returns: ScheduleDate, ScheduleTime, PatientName, HospNum, IDNum, ExamID, Exam, BookedBy, SeqNum
SELECT date(ScheduleDate) AS ScheduleDate, ScheduleTime, PatientName, HospNum, IDNum, ExamID, Exam, BookedBy, SeqNum
FROM RADIOLOGY..vwMRIScheduleBooking
WHERE RevenueID = @RevenueID
  AND ScheduleDate >= date(parse_date(@StartDate))
  AND ScheduleDate < date(parse_date(@EndDate), '+1 day')
ORDER BY ScheduleDate, TimeOfDay, SeqNum;

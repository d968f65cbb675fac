-- The scanner's worklist reads the department's waiting examinations at
-- every query, and each one's booking in the appointment book.
CREATE INDEX RADIOLOGY..ixRequestWorklist ON RADIOLOGY..tbMRIRequest(TransDate) WHERE Status = 'W';
CREATE INDEX RADIOLOGY..ixScheduleExam ON RADIOLOGY..tbMRISchedule(HospNum, ExamID, ScheduleDate);

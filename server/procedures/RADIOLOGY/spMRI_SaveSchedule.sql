-- RADIOLOGY..spMRI_SaveSchedule
-- Books a patient for an exam at a date and time ("0" or an empty sequence
-- number), or changes the booking of that sequence number in the department;
-- a changed booking keeps who booked it. The time is kept as "h:mm:ss AM".
-- Double bookings are allowed: the department decides at the desk. Refused:
-- a booking without hospital number or exam, a patient or exam not on file,
-- a date or time the server cannot read, and a sequence number that is no
-- booking of the department.
-- @SeqNum: the booking's sequence number, "0" or empty for a new one
-- @ScheduleDate: the day, m/d/yyyy
-- @ScheduleTime: the time, h:mm:ss AM
-- @HospNum: hospital number
-- @IDNum: admission or OPD number
-- @RefNum: reference (the screen sends it empty)
-- @ExamID: exam code
-- @UserID: employee code of the clerk
-- @RevenueID: the department
-- returns: SeqNum
-- when: trim(@HospNum) = '' OR trim(@ExamID) = ''
SELECT raise_error('A booking needs a patient and an exam.');
-- when: NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbMaster WHERE HospNum = trim(@HospNum))
SELECT raise_error('Patient ' || trim(@HospNum) || ' is not on file.');
-- when: NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenueID = trim(@ExamID))
SELECT raise_error('Exam ' || trim(@ExamID) || ' is not in the catalogue.');
-- when: parse_date(@ScheduleDate) IS NULL
SELECT raise_error('The schedule date "' || @ScheduleDate || '" is not a date (m/d/yyyy).');
-- when: trim(@ScheduleTime) = '' OR parse_date('01/01/2000 ' || trim(@ScheduleTime)) IS NULL
SELECT raise_error('The schedule time "' || @ScheduleTime || '" is not a time (h:mm:ss AM).');
-- when: trim(@SeqNum) NOT IN ('', '0') AND NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbMRISchedule WHERE SeqNum = trim(@SeqNum) AND RevenueID = trim(@RevenueID))
SELECT raise_error('Booking ' || trim(@SeqNum) || ' is not on file.');
-- when: trim(@SeqNum) IN ('', '0')
INSERT INTO RADIOLOGY..tbMRISchedule (RevenueID, ScheduleDate, ScheduleTime, HospNum, IDNum, RefNum, ExamID, UserID,
                                      CreatedDate)
SELECT trim(@RevenueID), date(parse_date(@ScheduleDate)),
       CASE WHEN CAST(substr(t, 12, 2) AS INTEGER) % 12 = 0 THEN 12 ELSE CAST(substr(t, 12, 2) AS INTEGER) % 12 END
           || substr(t, 14, 6) || CASE WHEN CAST(substr(t, 12, 2) AS INTEGER) < 12 THEN ' AM' ELSE ' PM' END,
       trim(@HospNum), trim(@IDNum), trim(@RefNum), trim(@ExamID), trim(@UserID), getdate()
FROM (SELECT parse_date('01/01/2000 ' || trim(@ScheduleTime)) AS t) x;
-- when: trim(@SeqNum) NOT IN ('', '0')
UPDATE RADIOLOGY..tbMRISchedule
SET ScheduleDate = date(parse_date(@ScheduleDate)),
    ScheduleTime = (SELECT CASE WHEN CAST(substr(t, 12, 2) AS INTEGER) % 12 = 0 THEN 12
                                ELSE CAST(substr(t, 12, 2) AS INTEGER) % 12 END
                           || substr(t, 14, 6) || CASE WHEN CAST(substr(t, 12, 2) AS INTEGER) < 12 THEN ' AM' ELSE ' PM' END
                    FROM (SELECT parse_date('01/01/2000 ' || trim(@ScheduleTime)) AS t) x),
    HospNum = trim(@HospNum), IDNum = trim(@IDNum), RefNum = trim(@RefNum), ExamID = trim(@ExamID)
WHERE SeqNum = trim(@SeqNum) AND RevenueID = trim(@RevenueID);
-- when: trim(@SeqNum) IN ('', '0')
SELECT max(SeqNum) AS SeqNum FROM RADIOLOGY..tbMRISchedule;
-- when: trim(@SeqNum) NOT IN ('', '0')
SELECT CAST(trim(@SeqNum) AS INTEGER) AS SeqNum;

-- REPORTS..spRpt_DailyIn
-- The in-patient daily census as the user last prepared it with
-- RADIOLOGY..spMRI_DailyIn: station by station, then as charged.
-- @UserID: employee code of the user printing
-- returns: ReportDate, StationID, Station, TransDate, RefNum, RequestNum, HospNum, IDNum, PatientName, RoomID, ItemID, Exam, DoctorName, Quantity, Amount, Status, State, EncoderName
SELECT ReportDate, StationID, Station, TransDate, RefNum, RequestNum, HospNum, IDNum, PatientName, RoomID,
       ItemID, Exam, DoctorName, Quantity, Amount, Status, State, EncoderName
FROM REPORTS..tbMRIDailyIn
WHERE UserID = @UserID
ORDER BY CASE WHEN StationID = '' THEN 1 ELSE 0 END, Station, StationID, TransDate, LineID;

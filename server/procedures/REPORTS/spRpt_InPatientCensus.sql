-- REPORTS..spRpt_InPatientCensus
-- The in-patient census: every patient admitted now (not discharged), with
-- room, station, admission, attending doctor and how many MRI examinations
-- of the stay were charged (cancelled ones left out). Arranged by name, or
-- station by station and by name within a station.
-- @Arrangement: NAME (alphabetical) or STATION (by station); anything else is alphabetical
-- returns: StationID, Station, PatientName, IDNum, HospNum, RoomID, AdmDate, AttendingDoctor, AccountNum, MRIExams, BillClosed
SELECT coalesce(r.StationID, '') AS StationID, coalesce(s.Station, 'NO STATION') AS Station,
       m.LastName || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, '') AS PatientName,
       p.IDNum, p.HospNum, coalesce(p.RoomID, '') AS RoomID, p.AdmDate,
       coalesce('DR. ' || d.FirstName || ' ' || d.LastName, '') AS AttendingDoctor,
       coalesce(p.AccountNum, '') AS AccountNum,
       (SELECT count(*) FROM RADIOLOGY..tbMRIRequest q
        WHERE q.IDNum = p.IDNum AND q.RevenueID = 'MI' AND q.Status <> 'R') AS MRIExams,
       CASE WHEN p.BillingDate IS NOT NULL THEN 'Y' ELSE 'N' END AS BillClosed
FROM PATIENT_DATA..tbPatient p
JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum
LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID
LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID
LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = p.AttendingDrID
WHERE p.DcrDate IS NULL
ORDER BY CASE WHEN upper(coalesce(@Arrangement, '')) = 'STATION'
              THEN CASE WHEN r.StationID IS NULL THEN '~' ELSE coalesce(s.Station, '') || '|' || r.StationID END
              ELSE '' END,
         m.LastName, m.FirstName, m.MiddleName, p.IDNum;

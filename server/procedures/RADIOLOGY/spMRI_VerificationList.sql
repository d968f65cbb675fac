-- RADIOLOGY..spMRI_VerificationList
-- The MRI results stored but not yet verified, of the patients whose surname
-- begins with the text (a backquote counts as an apostrophe), by surname. The
-- verification screen reads the columns by name; their order is the list's.
-- @LastName: the start of the surname ('' lists every unverified result)
-- returns: HospNum, RequestNum, LastName, FirstName, MiddleName, ExamID, Exam, IDNum, TransDate, Films, RoomID, AttendingDoctor, Sex, BirthDate, CivilStatus, Age, AdmDate, FileNum, ResultDate, Radiologist
SELECT res.HospNum, res.RequestNum, m.LastName, isnull(m.FirstName, '') AS FirstName,
       isnull(m.MiddleName, '') AS MiddleName, r.ItemID AS ExamID,
       coalesce(nullif(trim(res.TestTaken), ''), r.Description, '') AS Exam,
       res.IDNum, r.TransDate,
       CASE WHEN is_numeric(r.Film1) = 1 THEN CAST(r.Film1 AS INTEGER) ELSE 0 END
           + CASE WHEN is_numeric(r.Film2) = 1 THEN CAST(r.Film2 AS INTEGER) ELSE 0 END
           + CASE WHEN is_numeric(r.Film3) = 1 THEN CAST(r.Film3 AS INTEGER) ELSE 0 END
           + CASE WHEN is_numeric(r.Film4) = 1 THEN CAST(r.Film4 AS INTEGER) ELSE 0 END
           + CASE WHEN is_numeric(r.Film5) = 1 THEN CAST(r.Film5 AS INTEGER) ELSE 0 END
           + CASE WHEN is_numeric(r.Film6) = 1 THEN CAST(r.Film6 AS INTEGER) ELSE 0 END
           + CASE WHEN is_numeric(r.Film7) = 1 THEN CAST(r.Film7 AS INTEGER) ELSE 0 END AS Films,
       isnull(res.RoomID, isnull(r.RoomID, '')) AS RoomID,
       isnull((SELECT 'DR. ' || trim(isnull(d.FirstName, '') || ' ' || d.LastName) FROM BUILD_FILE..tbCoDoctor d
               WHERE d.DoctorID = coalesce(p.AttendingDrID, o.DoctorID, res.DoctorID)), '') AS AttendingDoctor,
       isnull(m.Sex, '') AS Sex, m.BirthDate, isnull(m.CivilStatus, '') AS CivilStatus,
       coalesce(nullif(m.Age, ''), CAST(age_years(m.BirthDate) AS TEXT), '') AS Age,
       coalesce(p.AdmDate, o.AdmDate) AS AdmDate, isnull(res.FileNum, '') AS FileNum, res.ResultDate,
       isnull((SELECT trim(isnull(d.FirstName, '') || CASE WHEN isnull(d.MiddleName, '') <> '' THEN ' ' || d.MiddleName ELSE '' END
                           || ' ' || d.LastName)
               FROM BUILD_FILE..tbCoDoctor d WHERE d.DoctorID = res.RadCode), '') AS Radiologist
FROM RADIOLOGY..tbMRIResult res
JOIN RADIOLOGY..tbMRIRequest r ON r.RequestNum = res.RequestNum
JOIN PATIENT_DATA..tbMaster m ON m.HospNum = res.HospNum
LEFT JOIN PATIENT_DATA..tbPatient p ON p.IDNum = res.IDNum
LEFT JOIN PATIENT_DATA..tbOutPatient o ON o.IdNum = res.IDNum
WHERE (res.VerifyByID IS NULL OR res.VerifyByID = '') AND r.RevenueID = 'MI' AND r.Status <> 'R'
  AND m.LastName >= replace(trim(@LastName), '`', '''')
  AND m.LastName < replace(trim(@LastName), '`', '''') || char(1114111)
ORDER BY m.LastName, m.FirstName, m.MiddleName, r.TransDate, res.RequestNum;

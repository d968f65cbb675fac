-- RADIOLOGY..spMRI_InquiryResult
-- The stored result of a request for result retrieval, with the names of its
-- referring physician and radiologist (first, middle and last name; empty
-- when the code is not in the doctors' file). The texts come from
-- RADIOLOGY..spMRI_InquiryInterpret.
-- @RequestNum: request number
-- returns: ControlNum, Examination, ResultDate, DoctorID, Doctor, RadiologistID, Radiologist, FileNum, RoomID, TransDate, TranscribedByID, VerifyByID, Remarks, CoRadiologistID (no row when no result is stored)
SELECT isnull(res.ControlNum, '') AS ControlNum,
       coalesce(nullif(trim(res.TestTaken), ''), r.Description, res.ExamID, '') AS Examination,
       res.ResultDate, isnull(res.DoctorID, '') AS DoctorID,
       isnull((SELECT trim(isnull(d.FirstName, '') || CASE WHEN isnull(d.MiddleName, '') <> '' THEN ' ' || d.MiddleName ELSE '' END
                           || ' ' || d.LastName)
               FROM BUILD_FILE..tbCoDoctor d WHERE d.DoctorID = res.DoctorID), '') AS Doctor,
       isnull(res.RadCode, '') AS RadiologistID,
       isnull((SELECT trim(isnull(d.FirstName, '') || CASE WHEN isnull(d.MiddleName, '') <> '' THEN ' ' || d.MiddleName ELSE '' END
                           || ' ' || d.LastName)
               FROM BUILD_FILE..tbCoDoctor d WHERE d.DoctorID = res.RadCode), '') AS Radiologist,
       isnull(res.FileNum, '') AS FileNum, isnull(res.RoomID, '') AS RoomID, coalesce(res.TransDate, r.TransDate) AS TransDate,
       isnull(res.TranscribedByID, '') AS TranscribedByID, isnull(res.VerifyByID, '') AS VerifyByID,
       isnull(res.Remarks, '') AS Remarks, isnull(res.CoRadiologistID, '') AS CoRadiologistID
FROM RADIOLOGY..tbMRIResult res
LEFT JOIN RADIOLOGY..tbMRIRequest r ON r.RequestNum = res.RequestNum
WHERE res.RequestNum = trim(@RequestNum);

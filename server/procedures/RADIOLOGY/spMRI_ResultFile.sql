-- RADIOLOGY..spMRI_ResultFile
-- A patient's stored results in a department, newest first, for the result
-- inquiry. Results of cancelled requests cannot be reopened and are left out.
-- @HospNum: hospital number
-- @RevenueID: the department of the examinations
-- returns: RequestNum, Result Date (mm/dd/yyyy), Verified (the verification date, mm/dd/yyyy, or YES when it was not recorded; empty while not verified), Examination
SELECT res.RequestNum,
       isnull(tsql_convert('varchar(10)', res.ResultDate, 101), '') AS "Result Date",
       CASE WHEN isnull(res.VerifyByID, '') = '' THEN ''
            ELSE isnull(tsql_convert('varchar(10)', res.VerifyDate, 101), 'YES') END AS "Verified",
       coalesce(nullif(trim(res.TestTaken), ''), r.Description, res.ExamID, '') AS Examination
FROM RADIOLOGY..tbMRIResult res
JOIN RADIOLOGY..tbMRIRequest r ON r.RequestNum = res.RequestNum
WHERE res.HospNum = @HospNum AND r.RevenueID = @RevenueID AND r.Status <> 'R'
ORDER BY res.ResultDate DESC, r.TransDate DESC, res.RequestNum DESC;

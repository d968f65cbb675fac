-- RADIOLOGY..spMRI_SlipResults
-- The examinations of a charge slip that have a stored result, so that the
-- clerk is told before cancelling the slip that a report exists (and whether
-- it is signed): cancelling unbills the exam, the report stays.
-- @RefNum: charge slip number
-- returns: RequestNum, Verified (1 when the result is verified)
SELECT q.RequestNum AS RequestNum,
       CASE WHEN isnull(r.VerifyByID, '') <> '' THEN 1 ELSE 0 END AS Verified
FROM RADIOLOGY..tbMRIRequest q
JOIN RADIOLOGY..tbMRIResult r ON r.RequestNum = q.RequestNum
WHERE q.RefNum = trim(@RefNum) AND q.Status <> 'R'
ORDER BY q.RequestNum;
